#pragma once
// The challenger ladder (dialog 147): a page of players to challenge with
// their rank, odds and repute; the player's own rank and merit; the next
// settlement; and the ways to the ladder's troops, merit exchange and war
// records.
#include <json/json.h>

#include <vector>

#include "battle/ActivityCommon.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgchallenger : public CMyDialog {
 public:
  enum {
    IDD = 147,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_CHALLENGES = 1004,
    IDC_STATIC_RANK = 1006,
    IDC_STATIC_REPUTE = 1008,
    IDC_STATIC_CHANGE = 1010,
    IDC_STATIC_EXPLOIT = 1012,
    IDC_BTN_SIGNUP = 1013,
    IDC_BTN_EXCHANGE = 1014,
    IDC_LIST = 1015,
    IDC_BTN_RECORDS = 1016,
    IDC_BTN_ARMY = 1017,
    IDC_BTN_HELP = 1020,
    IDC_BTN_FIRST = 1022,
    IDC_BTN_PREVIOUS = 1023,
    IDC_BTN_NEXT = 1024,
    IDC_BTN_LAST = 1025,
    IDC_STATIC_PAGE = 1026,
    IDC_BTN_CHALLENGE = 1027,
    IDC_STATIC_STATE = 1028,
    IDC_STATIC_NEXT = 1029,
  };
  // The layout's own texts.
  static constexpr int kLabelIds[] = {1002, 1003, 1005, 1007, 1009, 1011, 1018, 1019, 1021};
  enum { kLabels = 9 };
  enum { kOpLadder = 1005, kOpLadderReply = 1006, kOpChallenge = 1019, kOpExchange = 1023, kOpHeroList = 401 };
  enum { kDlgWeave = 298, kCodeWeaveMode = 4, kWeaveModeLadder = 5, kDlgExchange = 149, kDlgRecords = 244,
         kCodeRecords = 1 };
  enum { kTextSettled = 57060037, kTextNextSettlement = 57060038 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: ask for the ladder at the server's page.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnFirstPageClick();
  void OnBtnPreviousClick();
  void OnBtnNextClick();
  void OnBtnLastPageClick();
  void OnBtnChallengeBtnClick();
  void OnBtnArmyClick();
  void OnBtnexchangeClick();
  void OnBtnrecordClick();
  void OnBtnIdleClick() {}

  int Page() const { return m_pages.now; }
  const std::vector<int>& Ids() const { return m_ids; }

  CMyUIButton m_btnClose;
  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stChallenges;
  CCtrlStatic m_stRank;
  CCtrlStatic m_stRepute;
  CCtrlStatic m_stChange;
  CCtrlStatic m_stExploit;
  CMyUIButton m_btnSignUp;
  CMyUIButton m_btnExchange;
  CMyListCtrl m_list;
  CMyUIButton m_btnRecords;
  CMyUIButton m_btnArmy;
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnPages[4];  // first, previous, next, last
  CCtrlStatic m_stPage;
  CMyUIButton m_btnChallenge;
  CCtrlStatic m_stState;
  CCtrlStatic m_stNext;

 private:
  void TakeLadder(const Json::Value& reply);
  void UpdateTime();
  void AskPage(int page);

  int m_hWeave = -1;
  int m_hExchange = 0;
  activity::ServerPages m_pages;
  std::vector<int> m_ids;
};
