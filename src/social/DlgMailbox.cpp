#include "social/DlgMailbox.h"

#include <string>

#include "core/INetDataCenter.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgmailbox, CDlgmailbox::IDD);

const int CDlgmailbox::kPageDialogs[CDlgmailbox::kPages] = {207, 208, 209, 210, 211};

void CDlgmailbox::DoDataExchange(void* data) {
  // Backgrounds first: controls are laid out in this order, later ones on top.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_1008, m_img1008);
  DDX_Control(data, IDC_IMG_1009, m_img1009);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int i = 0; i < kPages; ++i) DDX_Control(data, IDC_TAB_RECEIVED + i, m_tabButtons[i]);
  DDX_Control(data, IDC_STATIC_1010, m_st1010);
}

void CDlgmailbox::BindEvent() { m_btnClose.m_OnClick.bind(this, &CDlgmailbox::OnBtnCloseClick); }

bool CDlgmailbox::OnInitDialog() {
  CMyDialog::OnInitDialog();
  IUI* ui = GetUI();
  auto* manager = static_cast<CUI*>(ui);
  int shift = 0;  // the tabs after a missing one close up
  for (int page = 0; page < kPages; ++page) {
    m_hPages[page] = ui->CreateDialog(kPageDialogs[page], GetHandle());
    CMyDialog* dialog = m_hPages[page] > 0 ? manager->GetDlg(m_hPages[page]) : nullptr;
    CTabCtrlBtn& button = m_tabButtons[page];
    const K5_RECT rc = button.GetClientRect();
    if (!dialog) {
      // A page of an area not built: no tab to choose it by.
      m_hPages[page] = 0;
      button.SetVisible(false);
      if (page + 1 < kPages) shift += m_tabButtons[page + 1].GetClientRect().left - rc.left;
      continue;
    }
    if (shift != 0) button.SetClientRect({rc.left - shift, rc.top, rc.right - shift, rc.bottom});
    m_nTabOfPage[page] = m_tab.InsertItem(m_tab.GetItemCount(), dialog, &button);
  }
  m_tab.SetEvent(this);
  if (m_tab.GetItemCount() > 0) m_tab.SetCurSel(0);
  return true;
}

void CDlgmailbox::ClickTabBtn(bool changed, bool& allow) {
  if (!changed) {
    // Touching the current tab leaves an open mail open.
    allow = false;
    return;
  }
  IUI* ui = GetUI();
  const int reader = ui->CreateDialog(kDlgReader, GetHandle());
  if (reader > 0) ui->SetShow(reader, false, false);
  allow = true;
}

void CDlgmailbox::SelectPage(int page) {
  if (page < 0 || page >= kPages || m_nTabOfPage[page] < 0) return;
  m_tab.SetCurSel(m_nTabOfPage[page]);
}

int CDlgmailbox::CurrentPage() {
  for (int page = 0; page < kPages; ++page) {
    if (m_nTabOfPage[page] >= 0 && m_nTabOfPage[page] == m_tab.GetCurSel()) return page;
  }
  return -1;
}

void CDlgmailbox::SetParam(int code, void* data) {
  switch (code) {
    case kCodeReceived:
    case kCodeReceived2: SelectPage(kPageReceived); break;
    case kCodeSystem: SelectPage(kPageSystem); break;
    case kCodeReports: SelectPage(kPageReports); break;
    case kCodeWriting: SelectPage(kPageWriting); break;
    case kCodeWriteTo:
      SelectPage(kPageWriting);
      if (m_hPages[kPageWriting] > 0) GetUI()->SetParam(m_hPages[kPageWriting], kCodeWriteTo, data);
      break;
    default: break;
  }
}

void CDlgmailbox::newNetPackage(void* packet) {
  // The pages are in the manager's table and get every packet from it; the
  // base would hand each one to them a second time.
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (jsonget::Int(reply, "op") != kOpNewMail) return;
  const Json::Value& counts = jsonget::Member(reply, "newMailNums");
  if (!counts.isArray()) return;
  for (Json::ArrayIndex i = 0; i < counts.size(); ++i) {
    if (jsonget::ToInt(counts[i]) <= 0) continue;
    const std::string request = "{\"type\":" + std::to_string(i + 1) + ",\"page\":1}";
    getNetDataCenter()->SendOP(kOpList, request.c_str());
  }
}
