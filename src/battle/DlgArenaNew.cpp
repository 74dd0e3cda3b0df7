/*
 * Wires up a frame dialog whose only own action is closing; the entry page is a member dialog
 * bound to a control like the rest, and network packets are ignored here.
 */
#include "battle/DlgArenaNew.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgArenaNew, CDlgArenaNew::IDD);

void CDlgArenaNew::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_1004, m_img1004);
  DDX_Control(data, IDC_DLG_INSIDE, m_dlgInside);
}

void CDlgArenaNew::BindEvent() { m_btnClose.m_OnClick.bind(this, &CDlgArenaNew::OnBtnCloseClick); }

bool CDlgArenaNew::OnInitDialog() { return CMyDialog::OnInitDialog(); }

void CDlgArenaNew::newNetPackage(void*) {}
