/*
 * Shows exploit, repute and a page count, and steers the reward page embedded in it. A list reply
 * sets the figures and the number of pages; the rewards themselves are kept by m_dlgInside, so a
 * page change calls its UpdateDate and sends nothing. When an exchange result is accepted, the
 * list is asked for again, which brings the figures up to date and returns to page 1.
 */
#include "battle/DlgExchange.h"

#include <cstdio>

#include "battle/ActivityCommon.h"
#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgExchange, CDlgExchange::IDD);

void CDlgExchange::DoDataExchange(void* data) {
  for (int k = 0; k < 4; ++k) DDX_Control(data, kImageIds[k], m_imgDeco[k]);
  for (int k = 0; k < 3; ++k) DDX_Control(data, kLabelIds[k], m_stLabels[k]);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_REPUTE, m_stRepute);
  DDX_Control(data, IDC_STATIC_EXPLOIT, m_stExploit);
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_BTN_FIRST + k, m_btnPages[k]);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_EDIT_PAGE, m_editPage);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_DLG_INSIDE, m_dlgInside);
}

void CDlgExchange::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgExchange::OnBtnHelpClick);
  m_btnClose.m_OnClick.bind(this, &CDlgExchange::OnBtnCloseClick);
  m_btnPages[0].m_OnClick.bind(this, &CDlgExchange::OnBtnFirstPageClick);
  m_btnPages[1].m_OnClick.bind(this, &CDlgExchange::OnBtnPreviousClick);
  m_btnPages[2].m_OnClick.bind(this, &CDlgExchange::OnBtnNextClick);
  m_btnPages[3].m_OnClick.bind(this, &CDlgExchange::OnBtnLastPageClick);
  m_btnGo.m_OnClick.bind(this, &CDlgExchange::OnBtnGoClick);
}

bool CDlgExchange::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nPage = 1;
  return true;
}

void CDlgExchange::SetParam(int code, void*) {
  if (code == 0) getNetDataCenter()->SendOP(kOpList, nullptr);
}

void CDlgExchange::ShowPage(int page) {
  // The page never goes below 1, also with an empty list.
  if (page < 1) page = 1;
  // Compared after the clamp, so Previous on page 1 asks for 0, becomes 1 and redraws nothing.
  // Last does the same for an empty list, where m_nPages is 0.
  if (page == m_nPage) return;
  m_nPage = page;
  m_dlgInside.UpdateDate(m_nPage);
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", m_nPage, m_nPages);
  m_stPage.SetWindowText(text);
}

void CDlgExchange::OnBtnFirstPageClick() { ShowPage(1); }
void CDlgExchange::OnBtnPreviousClick() { ShowPage(m_nPage - 1); }
void CDlgExchange::OnBtnNextClick() {
  if (m_nPage < m_nPages) ShowPage(m_nPage + 1);
}
void CDlgExchange::OnBtnLastPageClick() { ShowPage(m_nPages); }

void CDlgExchange::newNetPackage(void* packet) {
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // A packet without an op is dropped here and does not reach the base class either.
  if (jsonget::Member(reply, "op").isNull()) return;
  const int op = jsonget::as::Int(reply, "op");
  if (op == kOpListReply) {
    m_stExploit.SetWindowText(jsonget::as::Text(reply, "exploit").c_str());
    m_stRepute.SetWindowText(jsonget::as::Text(reply, "repute").c_str());
    const Json::Value& rewards = jsonget::Member(reply, "rewards");
    const int count = rewards.isArray() ? static_cast<int>(rewards.size()) : 0;
    // Rounds up to whole pages of four: 9 rewards give 2 + 1 = 3 pages, 8 give 2, and none give 0,
    // shown as 1/0.
    m_nPages = count / CDlgExchangeInside::kRows + (count % CDlgExchangeInside::kRows ? 1 : 0);
    // Set directly, not through ShowPage, which would return early when page 1 is already shown
    // and leave an old page count in the text.
    m_nPage = 1;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", m_nPage, m_nPages);
    m_stPage.SetWindowText(text);
  } else if (activity::IsResult(reply, kOpExchange, 0)) {
    getNetDataCenter()->SendOP(kOpList, nullptr);
  }
  CMyDialog::newNetPackage(packet);
}
