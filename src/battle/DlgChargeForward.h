#pragma once
// Charge forward (dialog 145), a sign-up battle activity: a page of the
// ranking of those who took part, the player's sign-up state and button,
// and the ways to the activity's troops and war records.
#include <json/json.h>

#include "battle/ActivityCommon.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgChargeForward : public CMyDialog {
 public:
  enum {
    IDD = 145,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_STATUS = 1008,
    IDC_BTN_SIGNUP = 1009,
    IDC_LIST = 1010,
    IDC_BTN_RECORDS = 1011,
    IDC_BTN_NOTE = 1012,
    IDC_BTN_TROOPS = 1013,
    IDC_BTN_HELP = 1016,
    IDC_BTN_FIRST = 1018,
    IDC_BTN_PREVIOUS = 1019,
    IDC_BTN_NEXT = 1020,
    IDC_BTN_LAST = 1021,
    IDC_STATIC_PAGE = 1022,
  };
  static constexpr int kLabelIds[] = {1002, 1003, 1004, 1005, 1006, 1007, 1014, 1015, 1017};
  enum { kLabels = 9 };
  enum { kOpRanking = 1009, kOpRankingReply = 1010, kOpSignUp = 1025, kOpHeroList = 401 };
  enum { kDlgWeave = 298, kCodeWeaveMode = 4, kWeaveModeCharge = 6, kDlgRecords = 244, kCodeRecords = 2 };
  // The sign-up states' texts: open, signed up, closed.
  enum { kTextOpen = 57060034, kTextSignedUp = 57060035, kTextClosed = 57060036 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: ask for the ranking at the server's page.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnSignUpBtnClick();
  void OnBtnFirstPageClick();
  void OnBtnPreviousClick();
  void OnBtnNextClick();
  void OnBtnLastPageClick();
  void OnBtnarrayClick();
  void OnBtnReportClick();
  void OnBtnIdleClick() {}

  int Page() const { return m_pages.now; }

  CMyUIButton m_btnClose;
  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stStatus;
  CMyUIButton m_btnSignUp;
  CMyListCtrl m_list;
  CMyUIButton m_btnRecords;
  CMyUIButton m_btnNote;
  CMyUIButton m_btnTroops;
  CMyUIButton m_btnHelp;
  CMyUIButton m_btnPages[4];  // first, previous, next, last
  CCtrlStatic m_stPage;

 private:
  void TakeRanking(const Json::Value& reply);
  void AskPage(int page);

  int m_hWeave = -1;
  activity::ServerPages m_pages;
};
