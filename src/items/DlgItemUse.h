#pragma once
// The item use target chooser (dialog 215): lists what a bag item can be
// used on, the player's manors (row dialog 216) or heroes (row dialog
// 217), each row with one button that sends the use itself. The hero army
// page also opens it, item-less, so that a hero without a troop picks the
// manor in which his troop is woven.
#include <json/json.h>

#include <vector>

#include "items/BagItems.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBagListInside1;
class CDlgBagListInside2;

class CDlgItemUse : public CMyDialog {
 public:
  enum {
    IDD = 215,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_LIST = 1004,
    IDC_STATIC_TITLE = 1005,
  };
  enum { kModeHeroPicksManor = 1, kModeManor = 2, kModeHero = 3 };
  enum { kOpManorList = 701, kOpManorListReply = 702, kOpHeroList = 401, kOpHeroListReply = 402 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void ParseFarms(const Json::Value& reply);
  void ParseHeros(const Json::Value& reply);
  void DisableUseBtn(int piecesLeft);

  int Mode() const { return m_nMode; }
  int PiecesLeft() const { return m_nPieces; }
  const std::vector<CDlgBagListInside1*>& ManorRows() const { return m_manorRows; }
  const std::vector<CDlgBagListInside2*>& HeroRows() const { return m_heroRows; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;  // what the rows offer: manors or heroes
  CMyUIButton m_btnClose;
  CMyListCtrl m_list;

 private:
  void ClearRows();

  int m_nCell = 0;
  bag_items m_item;
  int m_nPieces = 0;
  int m_nHeroId = -1;
  bool m_bHeroPicksManor = false;
  int m_nMode = 0;
  std::vector<CDlgBagListInside1*> m_manorRows;
  std::vector<CDlgBagListInside2*> m_heroRows;
};
