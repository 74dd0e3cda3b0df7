#pragma once
// The march setup (dialog 190): the target city, every hero whose troop
// can march (one row dialog 191 each, with the travel information of the
// target), ticking heroes, the tactics of the ticked heroes, picking the
// target on the world map, and the checks before the confirmation
// (dialog 192).
#include <json/json.h>

#include <vector>

#include "army/DlgGoOutList.h"
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One row of the setup: the row dialog (owned by the list cell), the hero
// and troop, and whether the row was ticked when last counted.
struct sel_troops {
  CDlgGoOutList* row = nullptr;
  int heroId = -1;
  int troopId = -1;
  bool ticked = false;
};

class CDlgGoOut1 : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 190,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_MAP = 1010,
    IDC_LIST = 1012,
    IDC_CHECK_ALL = 1013,
    IDC_BTN_GO = 1015,
    IDC_BTN_TACTICS = 1016,
    IDC_CITY = 1017,
    IDC_BTN_HELP = 1019,
    IDC_COUNTER = 1020,
  };
  enum { kCodeReset = 0, kCodeRecount = 1, kCodeHero = 2, kCodeTarget = 110, kCodeHeroList = 401 };
  enum { kOpSelections = 421, kOpSelectionsReply = 422, kOpTravel = 425, kOpTravelReply = 426 };
  enum { kOpHeroList = 401, kOpHeroListReply = 402 };
  enum { kDlgConfirm = 192, kDlgTactics = 170, kSceneWorldMap = 1 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnmapClick();
  void OnCheckAllClick();
  void OnBtngoClick();
  void OnBtntacticsClick();
  void OnBtnhelpClick() {}

  // Refreshes the ticked flags from the rows' boxes; the number ticked.
  int CountSelected();
  int GetTargetCity() const { return m_targetCity; }
  int GetPreselectedHero() const { return m_preselectedHero; }
  const std::vector<army_goout>& Entries() const { return m_entries; }
  const std::vector<sel_troops>& Selections() const { return m_selections; }
  const std::vector<int>& TacticsHeroes() const { return m_tacticsHeroes; }
  CDlgGoOutList* Row(int i) const;

  CMyUIButton m_btnClose, m_btnMap, m_btnGo, m_btnTactics, m_btnHelp;
  CMyListCtrl m_list;
  CCtrlCheckBox m_chkAll;
  CCtrlStatic m_stCity, m_stCounter;
  CCtrlStatic m_stCaptions[3];
  CMyUIImage m_imgDecor[4];

 private:
  void BuildList(const Json::Value& reply);
  void MergeTravel();
  void ShowCounter(int ticked);

  int m_hConfirm = -1;
  std::vector<army_goout> m_entries;
  std::vector<sel_troops> m_selections;
  std::vector<int> m_tacticsHeroes;
  int m_targetCity = -1;
  int m_preselectedHero = -1;
  int m_tacticsQuestion = -1;
  Json::Value m_json422;
  Json::Value m_json426;
};
