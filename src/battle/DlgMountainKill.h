#pragma once
// The mountain's fight tab (dialog 128): the city's idle heroes; confirm
// takes the chosen one to a suppression battle on the battle map, which
// asks for the difficulty.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"

class CDlgMountain_Kill : public CMyDialog {
 public:
  enum { IDD = 128, IDC_ST_1036 = 1036, IDC_ST_1037 = 1037, IDC_LIST_HEROES = 1038 };
  enum { kCodeCity = 0, kCodeConfirm = 1 };
  enum { kOpHeroList = 402 };
  enum { kBattleCodeSuppress = 3 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void OnSelChange() {}

  int GetCityID() const { return m_nCityID; }

  CCtrlStatic m_st1036;
  CCtrlStatic m_st1037;
  CMyListCtrl m_listHeroes;

 private:
  void Fight();

  int m_nCityID = 0;
  // Hero and city handed to the battle scene; kept here, as the scene
  // reads them after the call.
  int m_fight[2] = {0, 0};
};
