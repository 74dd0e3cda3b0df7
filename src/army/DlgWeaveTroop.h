#pragma once
// The troop weaving list (dialog 298): the player's heroes with the troops
// they lead, one row dialog (299) each, filled from the hero list reply
// (op 402) while the list is shown. Opened for the heroes of a city or for
// the troops fielded in an activity (the weave mode); every row's weave
// button opens the weaving editor. The list keeps its scroll place across a
// weave.
#include <json/json.h>

#include <vector>

#include "army/ArmyTroop.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgWeaveTroop : public CMyDialog {
 public:
  enum {
    IDD = 298,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_LIST = 1004,
    IDC_IMG_LIST_BG = 1005,
    IDC_STATIC_TITLE = 1006,
    IDC_STATIC_CITY_LABEL = 1007,
    IDC_STATIC_CITY = 1008,
    IDC_BTN_ACTIVITY = 1009,
  };
  enum {
    kCodeCity = 0,
    kCodeManor = 3,
    kCodeMode = 4,
    kCodeSaveScroll = 90,
    kCodeRestoreScroll = 91,
    kCodeReload = 401,
  };
  enum { kOpHeroList = 401, kOpHeroListReply = 402 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnactivityClick() {}

  int GetCityId() const { return m_nCityId; }
  int GetManorId() const { return m_nManorId; }
  int GetMode() const { return m_nMode; }
  const std::vector<hero_info>& Heroes() const { return m_heroes; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitle;
  CMyUIImage m_imgListBg;
  CMyUIButton m_btnClose;
  CMyListCtrl m_list;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stCityLabel;
  CCtrlStatic m_stCity;
  CMyUIButton m_btnActivity;

 private:
  void FillList(const Json::Value& reply);

  int m_nCityId = -1;
  int m_nManorId = -1;
  int m_nMode = -1;
  Json::Value m_json402;
  std::vector<hero_info> m_heroes;
  K5_POS m_ptSaved = {0, 0};
  bool m_bRestore = false;
};
