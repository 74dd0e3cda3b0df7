/*
 * Fills a ranking table from JSON replies and sends the player's paging and sign-up requests.
 * SetParam with code 0 asks for the ranking without naming a page; the page buttons take their
 * target from m_pages, which a ranking reply refreshes, and ask through AskPage. Page and sign-up
 * clicks change no control themselves: list, status text, sign-up button and page text are set in
 * TakeRanking, when the reply comes in. Other successful replies lead to a fresh ranking request,
 * so a sign-up becomes visible by way of that second round trip.
 */
#include "battle/DlgChargeForward.h"

#include <cstdio>
#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgChargeForward, CDlgChargeForward::IDD);

void CDlgChargeForward::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int k = 0; k < kLabels; ++k) DDX_Control(data, kLabelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_STATIC_STATUS, m_stStatus);
  DDX_Control(data, IDC_BTN_SIGNUP, m_btnSignUp);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_RECORDS, m_btnRecords);
  DDX_Control(data, IDC_BTN_NOTE, m_btnNote);
  DDX_Control(data, IDC_BTN_TROOPS, m_btnTroops);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  // The four buttons are found by counting up from IDC_BTN_FIRST, so their ids must stay
  // consecutive and in the order first, previous, next, last, which BindEvent relies on too.
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_BTN_FIRST + k, m_btnPages[k]);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
}

void CDlgChargeForward::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgChargeForward::OnBtncloseClick);
  m_btnSignUp.m_OnClick.bind(this, &CDlgChargeForward::OnBtnSignUpBtnClick);
  m_btnRecords.m_OnClick.bind(this, &CDlgChargeForward::OnBtnReportClick);
  m_btnNote.m_OnClick.bind(this, &CDlgChargeForward::OnBtnIdleClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgChargeForward::OnBtnIdleClick);
  m_btnTroops.m_OnClick.bind(this, &CDlgChargeForward::OnBtnarrayClick);
  m_btnPages[0].m_OnClick.bind(this, &CDlgChargeForward::OnBtnFirstPageClick);
  m_btnPages[1].m_OnClick.bind(this, &CDlgChargeForward::OnBtnPreviousClick);
  m_btnPages[2].m_OnClick.bind(this, &CDlgChargeForward::OnBtnNextClick);
  m_btnPages[3].m_OnClick.bind(this, &CDlgChargeForward::OnBtnLastPageClick);
}

void CDlgChargeForward::SetParam(int code, void*) {
  if (code == 0) getNetDataCenter()->SendOP(kOpRanking, nullptr);
}

void CDlgChargeForward::OnBtnSignUpBtnClick() { getNetDataCenter()->SendOP(kOpSignUp, nullptr); }

void CDlgChargeForward::AskPage(int page) {
  // A target of 0 or less sends nothing, and neither does a failed Format. The text lies in
  // CRVLog's shared buffer, so it is sent at once, before another Format can overwrite it.
  if (page > 0 && CRVLog::Format("{\"page\":%d}", page)) getNetDataCenter()->SendOP(kOpRanking, CRVLog::tmpBuffer());
}

void CDlgChargeForward::OnBtnFirstPageClick() { AskPage(1); }
void CDlgChargeForward::OnBtnPreviousClick() { AskPage(m_pages.Previous()); }
void CDlgChargeForward::OnBtnNextClick() { AskPage(m_pages.Next()); }
void CDlgChargeForward::OnBtnLastPageClick() { AskPage(m_pages.Last()); }

void CDlgChargeForward::OnBtnarrayClick() { activity::OpenWeaveList(m_hWeave, kWeaveModeCharge); }

void CDlgChargeForward::OnBtnReportClick() { activity::OpenInFront(kDlgRecords, kCodeRecords); }

void CDlgChargeForward::TakeRanking(const Json::Value& reply) {
  namespace as = jsonget::as;
  // Cleared first, because the rows of this reply would otherwise be added to those of the last
  // one.
  m_list.ClearAllItems();
  const Json::Value& ranks = jsonget::Member(reply, "ranks");
  if (ranks.isArray()) {
    for (const Json::Value& rank : ranks) {
      const int row = m_list.InsertRow();
      m_list.SetColValue(row, 0, std::to_string(as::Int(rank, "rankNum")).c_str(), false);
      const char* figures[] = {"killNum", "deadNum", "winNum", "loseNum"};
      for (int k = 0; k < 4; ++k) {
        // The four figures fill columns 2 to 5, so k = 0 puts killNum in column 2; columns 0 and 1
        // hold the rank and the name.
        m_list.SetColValue(row, 2 + k, std::to_string(as::Int(rank, figures[k])).c_str(), false);
      }
      m_list.SetColValueWithUTF8(row, 1, as::Text(rank, "userName").c_str(), false);
    }
  }
  IMultLangController* lang = getIMultLangController();
  switch (as::Int(reply, "status")) {
    case 1:
      m_stStatus.SetWindowTextWithUTF8(lang->get_SysResStringByID(kTextOpen));
      m_btnSignUp.SetStatus(enSTATUS_NORMAL);
      break;
    case 2:
      m_stStatus.SetWindowTextWithUTF8(lang->get_SysResStringByID(kTextSignedUp));
      m_btnSignUp.SetStatus(enSTATUS_DISABLED);
      break;
    case 3:
      m_stStatus.SetWindowTextWithUTF8(lang->get_SysResStringByID(kTextClosed));
      m_btnSignUp.SetStatus(enSTATUS_DISABLED);
      break;
    // A status other than 1 to 3 leaves the text and the button as they were.
    default: break;
  }
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d", as::Int(info, "now"), as::Int(info, "max"));
  m_stPage.SetWindowText(text);
  m_pages.Take(reply);
}

void CDlgChargeForward::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // Tested first and not answered with a request; if this reply went on to the success test, it
  // could ask for the ranking again and again.
  if (jsonget::as::Int(reply, "op") == kOpRankingReply) {
    TakeRanking(reply);
  } else if (activity::IsSuccess(reply)) {
    // Any request of the game that succeeds may change the ranking.
    getNetDataCenter()->SendOP(kOpRanking, nullptr);
  }
}
