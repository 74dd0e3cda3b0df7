/*
 * Runs the button that expands and collapses the chat view, and registers itself with that view as
 * the control it asks before showing or hiding. SetParam must deliver the view's handle first; an
 * expansion still pending is carried out at that moment.
 */
#include "social/DlgChatViewPop.h"

#include <cstdint>

#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgChatViewPop, CDlgChatViewPop::IDD);

void CDlgChatViewPop::DoDataExchange(void* data) { DDX_Control(data, IDC_BTN_EXPAND, m_btnExpand); }

void CDlgChatViewPop::BindEvent() { m_btnExpand.m_OnClick.bind(this, &CDlgChatViewPop::OnBtnexpandClick); }

bool CDlgChatViewPop::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The expand picture; the layout's alternative one is the collapse picture.
  m_btnExpand.PushAni();
  return true;
}

void CDlgChatViewPop::SetParam(int code, void* data) {
  const int handle = static_cast<int>(reinterpret_cast<intptr_t>(data));
  if (code == 100) {
    m_hChatView = handle;
    if (auto* view = dynamic_cast<CDlgChatView*>(static_cast<CUI*>(GetUI())->GetDlg(handle))) {
      view->SetChatViewControl(this);
    }
    if (m_bPendingExpand) {
      OnBtnexpandClick();
      m_bPendingExpand = false;
    }
  } else if (code == 200) {
    m_hSecond = handle;
  }
}

void CDlgChatViewPop::OnBtnexpandClick() {
  if (m_hChatView == -1) return;
  const bool wasExpanded = m_bExpanded;
  // Flipped before SetShow, because the view refuses a request that differs from its control's
  // status.
  m_bExpanded = !m_bExpanded;
  GetUI()->SetShow(m_hChatView, !wasExpanded, !wasExpanded);
  m_btnExpand.ExchangeAni();
}

void CDlgChatViewPop::Destroy() {
  SetShow(false);
  if (m_bExpanded) OnBtnexpandClick();
  m_bPendingExpand = true;
}
