/*
 * Connects the popup's controls and passes the typed reason to the receiver set through
 * SetInputCallBack; it sends nothing to the server itself.
 */
#include "nation/DlgSellOneself.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgSellOneself, CDlgSellOneself::IDD);

void CDlgSellOneself::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_IMG_EDIT, m_imgEdit);
  DDX_Control(data, IDC_EDIT_REASON, m_editReason);
  DDX_Control(data, IDC_BTN_HAND_IN, m_btnHandIn);
}

void CDlgSellOneself::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgSellOneself::OnBtnCloseBtnClick);
  m_btnHandIn.m_OnClick.bind(this, &CDlgSellOneself::OnBtnHandInBtnClick);
}

void CDlgSellOneself::OnBtnHandInBtnClick() {
  // Without a receiver, or when the receiver refuses the reason, the popup stays open with the
  // text still in it.
  if (m_pCallback && m_pCallback->OnInputFinished(m_editReason.GetText().c_str())) SetShow(false);
}
