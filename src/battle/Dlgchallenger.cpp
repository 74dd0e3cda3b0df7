/*
 * Shows one page of the challenger ladder and sends the player's requests about it. SetParam with
 * code 0 and the page buttons ask for a page; newNetPackage passes the reply to TakeLadder, which
 * rebuilds the list and the texts. m_ids holds the player id of each list row in the same order,
 * and a challenge looks its target up there. The page numbers and the settlement time come from
 * m_pages, which takes in each ladder reply.
 */
#include "battle/Dlgchallenger.h"

#include <cstdio>
#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/WorldTime.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgchallenger, CDlgchallenger::IDD);

void CDlgchallenger::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  // These ids have gaps, so they come from a table, unlike the four page buttons below, which are
  // counted up from 1022.
  for (int k = 0; k < kLabels; ++k) DDX_Control(data, kLabelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_STATIC_CHALLENGES, m_stChallenges);
  DDX_Control(data, IDC_STATIC_RANK, m_stRank);
  DDX_Control(data, IDC_STATIC_REPUTE, m_stRepute);
  DDX_Control(data, IDC_STATIC_CHANGE, m_stChange);
  DDX_Control(data, IDC_STATIC_EXPLOIT, m_stExploit);
  DDX_Control(data, IDC_BTN_SIGNUP, m_btnSignUp);
  DDX_Control(data, IDC_BTN_EXCHANGE, m_btnExchange);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_RECORDS, m_btnRecords);
  DDX_Control(data, IDC_BTN_ARMY, m_btnArmy);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_BTN_FIRST + k, m_btnPages[k]);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_BTN_CHALLENGE, m_btnChallenge);
  DDX_Control(data, IDC_STATIC_STATE, m_stState);
  DDX_Control(data, IDC_STATIC_NEXT, m_stNext);
}

void CDlgchallenger::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgchallenger::OnBtncloseClick);
  // Sign-up and help share one empty handler, so clicking them does nothing.
  m_btnSignUp.m_OnClick.bind(this, &CDlgchallenger::OnBtnIdleClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgchallenger::OnBtnIdleClick);
  m_btnExchange.m_OnClick.bind(this, &CDlgchallenger::OnBtnexchangeClick);
  m_btnRecords.m_OnClick.bind(this, &CDlgchallenger::OnBtnrecordClick);
  m_btnArmy.m_OnClick.bind(this, &CDlgchallenger::OnBtnArmyClick);
  m_btnPages[0].m_OnClick.bind(this, &CDlgchallenger::OnBtnFirstPageClick);
  m_btnPages[1].m_OnClick.bind(this, &CDlgchallenger::OnBtnPreviousClick);
  m_btnPages[2].m_OnClick.bind(this, &CDlgchallenger::OnBtnNextClick);
  m_btnPages[3].m_OnClick.bind(this, &CDlgchallenger::OnBtnLastPageClick);
  m_btnChallenge.m_OnClick.bind(this, &CDlgchallenger::OnBtnChallengeBtnClick);
}

void CDlgchallenger::SetParam(int code, void*) {
  if (code == 0) getNetDataCenter()->SendOP(kOpLadder, nullptr);
}

// A page of 0 or less sends nothing, which lets the page buttons pass on whatever m_pages gives
// them. The list stays as it is until the reply arrives.
void CDlgchallenger::AskPage(int page) {
  if (page > 0 && CRVLog::Format("{\"page\":%d}", page)) getNetDataCenter()->SendOP(kOpLadder, CRVLog::tmpBuffer());
}

void CDlgchallenger::OnBtnFirstPageClick() { AskPage(1); }
void CDlgchallenger::OnBtnPreviousClick() { AskPage(m_pages.Previous()); }
void CDlgchallenger::OnBtnNextClick() { AskPage(m_pages.Next()); }
void CDlgchallenger::OnBtnLastPageClick() { AskPage(m_pages.Last()); }

void CDlgchallenger::OnBtnChallengeBtnClick() {
  const int row = m_list.GetSelRow();
  // No selection or a row without an id ends here, before m_ids is indexed.
  if (row < 0 || row >= static_cast<int>(m_ids.size())) return;
  // Type 2 marks a ladder challenge, where the tower dialog sends type 1 under the same op. The id
  // is the player's and not the row or rank: if row 2 holds id 5014, 5014 is sent.
  if (CRVLog::Format("{\"type\":2,\"id\":%d}", m_ids[row])) {
    getNetDataCenter()->SendOP(kOpChallenge, CRVLog::tmpBuffer());
  }
}

void CDlgchallenger::OnBtnArmyClick() { activity::OpenWeaveList(m_hWeave, kWeaveModeLadder); }

void CDlgchallenger::OnBtnexchangeClick() {
  IUI* ui = GetUI();
  // The dialog is created on the first click and its handle reused afterwards; 0 or less counts as
  // not created yet.
  if (m_hExchange <= 0) m_hExchange = ui->CreateDialog(kDlgExchange, 0);
  ui->SetShow(m_hExchange, true, true);
  ui->SetParam(m_hExchange, 0, nullptr);
}

void CDlgchallenger::OnBtnrecordClick() { activity::OpenInFront(kDlgRecords, kCodeRecords); }

// Replaces the whole page. The list and m_ids are cleared and filled together, one id per inserted
// row, because a challenge relies on both having the same order.
void CDlgchallenger::TakeLadder(const Json::Value& reply) {
  namespace as = jsonget::as;
  m_list.ClearAllItems();
  m_ids.clear();
  const Json::Value& ranks = jsonget::Member(reply, "ranks");
  // Without an array of ranks the list stays empty, but the texts below are still filled.
  if (ranks.isArray()) {
    for (const Json::Value& rank : ranks) {
      const int row = m_list.InsertRow();
      m_list.SetColValue(row, 0, std::to_string(as::Int(rank, "rankNum")).c_str(), false);
      m_list.SetColValueWithUTF8(row, 2, (as::Text(rank, "oddsRatio") + "%").c_str(), false);
      m_list.SetColValue(row, 3, std::to_string(as::Int(rank, "repute")).c_str(), false);
      m_list.SetColValueWithUTF8(row, 1, as::Text(rank, "userName").c_str(), false);
      m_ids.push_back(as::Int(rank, "id"));
    }
  }
  m_stChange.SetWindowText(std::to_string(as::Int(reply, "reputeChange")).c_str());
  m_stRepute.SetWindowText(std::to_string(as::Int(reply, "repute")).c_str());
  m_stRank.SetWindowTextWithUTF8(as::Text(reply, "myRank").c_str());
  const Json::Value& info = jsonget::Member(reply, "pageInfo");
  char text[48];
  // The same buffer serves both pairs in turn; two ints with the slash and the end mark need at
  // most 24 of its 48 bytes.
  std::snprintf(text, sizeof text, "%d/%d", as::Int(info, "now"), as::Int(info, "max"));
  m_stPage.SetWindowText(text);
  std::snprintf(text, sizeof text, "%d/%d", as::Int(reply, "challengeNum"), as::Int(reply, "challengeCount"));
  m_stChallenges.SetWindowText(text);
  m_stExploit.SetWindowTextWithUTF8(as::Text(reply, "exploit").c_str());
  // Must come before UpdateTime, which reads nextTime from m_pages and not from this reply.
  m_pages.Take(reply);
  UpdateTime();
}

// Called once per ladder reply, so the state doesn't change by itself when the time passes. The
// settlement counts as past only when now is greater than next; at equality the time still shows.
void CDlgchallenger::UpdateTime() {
  const int now = WORLD_TIME::GetCurrentWorldTime();
  const int next = WORLD_TIME::Zoned(HeldIntOfReal(jsonget::as::Double(m_pages.kept, "nextTime")));
  IMultLangController* lang = getIMultLangController();
  if (now > next) {
    m_stState.SetWindowTextWithUTF8(lang->get_SysResStringByID(kTextSettled));
    m_stNext.SetWindowText("");
  } else {
    m_stState.SetWindowTextWithUTF8(lang->get_SysResStringByID(kTextNextSettlement));
    m_stNext.SetWindowText(activity::ShortTime(next).c_str());
  }
}

void CDlgchallenger::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = jsonget::as::Int(reply, "op");
  if (op == kOpLadderReply) {
    TakeLadder(reply);
  } else if (op == 104) {
    // A challenge answered, taken or refused, and an accepted exchange
    // change the ladder: it is asked again.
    const int cop = jsonget::as::Int(reply, "c_op");
    // For a challenge the op alone is enough, whatever its result, while an exchange must also
    // carry result 0. The new request names no page.
    if (cop == kOpChallenge || activity::IsResult(reply, kOpExchange, 0)) {
      getNetDataCenter()->SendOP(kOpLadder, nullptr);
    }
  }
}
