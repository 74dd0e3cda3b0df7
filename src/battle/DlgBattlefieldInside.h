#pragma once
// The bodies of the battlefield information panels. Dialog 161, inside
// dialog 160: the city's buildings' lives, its troop granary, the view
// level and the own troops on the battlefield. Dialog 165, inside dialog
// 164: the replay's step, the round and the own troops.
#include <string>

#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// The own troops of the battle record as rows: the hero's name, then the
// soldier type with the count, apart ("Archers x1200"); the number of rows.
int FillOwnTroopList(CCtrlList& list);

class CDlgBattlefieldInside : public CMyDialog {
 public:
  enum {
    IDD = 161,
    IDC_MARKET = 1002,
    IDC_WALL = 1004,
    IDC_GRANARY = 1006,
    IDC_INN = 1008,
    IDC_TOWER = 1010,
    IDC_VIEW = 1012,
    IDC_COUNT = 1014,
    IDC_LIST = 1015,
  };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  CCtrlStatic m_stText[14];  // 1001 to 1014
  CMyListCtrl m_list;
  CMyUIImage m_img[2];
};

class CDlgBattlefieldInside1 : public CMyDialog {
 public:
  enum { IDD = 165, IDC_STEP = 1002, IDC_ROUND = 1004, IDC_COUNT = 1006, IDC_LIST = 1007, IDC_IMG = 1008 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  int Step() const { return m_step; }

  CCtrlStatic m_stText[6];  // 1001 to 1006
  CMyListCtrl m_list;
  CMyUIImage m_img;

 private:
  int m_step = 0;
};
