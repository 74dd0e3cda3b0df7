/*
 * Ties the two buttons to their members and binds their clicks to handlers that are empty in the
 * class.
 */
#include "battle/DlgTransFersWillQuit.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTransFersWillQuit, CDlgTransFersWillQuit::IDD);

void CDlgTransFersWillQuit::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_SAVE, m_btnSave);
  DDX_Control(data, IDC_BTN_EXIT, m_btnExit);
}

void CDlgTransFersWillQuit::BindEvent() {
  m_btnSave.m_OnClick.bind(this, &CDlgTransFersWillQuit::OnBtnSaveBtnClick);
  m_btnExit.m_OnClick.bind(this, &CDlgTransFersWillQuit::OnBtnExitBtnClick);
}
