#pragma once
// The hero list pane (dialog 173) of the hero screen: up to thirteen rows of
// name, level and state icon, drawn from the hero list reply the screen
// passes on. Picking a row tells the screen and its four pages which hero is
// selected (message 1 with the row, message 2 with the hero id) and tells
// the army page the manor of the city the hero's troop stands in.
#include <json/json.h>

#include <map>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgherolist : public CMyDialog {
 public:
  static constexpr int MAX_LIST = 13;
  static constexpr int ICON_STATUS = 10;
  enum {
    IDD = 173,
    IDC_IMG_BG = 1001,
    IDC_BTN_CHOOSE_FIRST = 1054,  // rows 1 to 13: 1054 to 1066
  };
  // SetParam codes; 2 to 6 take a window handle.
  enum {
    kCodeScreen = 2,
    kCodeDetail = 3,
    kCodeEquip = 4,
    kCodeSkill = 5,
    kCodeArmy = 6,
    kCodeSelect = 7,
    kCodeHeroList = 402,
    kCodeManorList = 702,
  };
  // Messages to the screen and the pages.
  enum { kMsgRow = 1, kMsgHeroId = 2 };
  // The army page's code for the manor id.
  static constexpr int kArmyCodeManor = 0;

  // Control ids of row r (0 to 12): name, level, state icon.
  static int NameId(int row) { return row == 0 ? 1002 : 1007 + 4 * (row - 1); }
  static int LevelId(int row) { return NameId(row) + (row == 0 ? 2 : 1); }
  static int IconId(int row) { return NameId(row) + (row == 0 ? 3 : 2); }
  // The separator under row r (0 to 11).
  static int SeparatorId(int row) { return row == 0 ? 1006 : 1010 + 4 * (row - 1); }

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  // Row n (1 to 13) chosen; a row without a hero changes nothing.
  void OnBtnchoosebtnClick(int row);

  int GetSelectedRow() const { return m_nSelRow; }
  int GetHeroCount() const { return m_nHeroCount; }
  int GetSelectedHeroId() const { return m_nSelHeroId; }
  int GetManorId() const { return m_nManorId; }
  int GetCityId() const { return m_nCityId; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stName[MAX_LIST];
  CCtrlStatic m_stLevel[MAX_LIST];
  CMyUIImage m_imgState[MAX_LIST];
  CMyUIImage m_imgSeparator[MAX_LIST - 1];
  CTabCtrlBtn m_btnChoose[MAX_LIST];
  CTabCtrl m_tab;

 private:
  void DrawHeroList(const Json::Value& reply);
  void ResetAllSubCtl();
  void UpdateAllSubDlg(int row);
  void SelectListBtn();
  void SendMsg(int handle, unsigned message, long value);

  int m_nSelRow = 0;
  int m_hScreen = -1;
  int m_hDetail = -1;
  int m_hEquip = -1;
  int m_hSkill = -1;
  int m_hArmy = -1;
  int m_nHeroCount = -1;
  int m_nSelHeroId = -1;
  Json::Value m_json402;
  std::map<int, int> m_heroCities;  // hero id -> troop city, -1 without
  std::map<int, int> m_cityManors;  // city id -> manor id
  int m_nManorId = -1;
  int m_nCityId = -1;
};
