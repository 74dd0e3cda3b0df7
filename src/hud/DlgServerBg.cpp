/*
 * Frames the server list, which it creates as its child, and sets up the slide the frame appears
 * with. Both tabs go through ShowTabDialog with the same child handle, so either one hides the
 * list and shows it again.
 */
#include "hud/DlgServerBg.h"

#include "hud/DlgServerInsideBg.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgServerBg, CDlgServerBg::IDD);

void CDlgServerBg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_RECENTLY, m_btnRecently);
  DDX_Control(data, IDC_BTN_ALL, m_btnAll);
  DDX_Control(data, IDC_IMG, m_img);
}

void CDlgServerBg::BindEvent() {
  m_btnRecently.m_OnClick.bind(this, &CDlgServerBg::OnBtnRecentlyClick);
  m_btnAll.m_OnClick.bind(this, &CDlgServerBg::OnBtnAllClick);
}

bool CDlgServerBg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nInsideHandle = GetUI()->CreateDialog(CDlgServerInsideBg::IDD, GetHandle());
  // The list is shown inside a frame that stays hidden, so the frame's own visibility decides what
  // the player sees.
  ShowTabDialog(m_nInsideHandle);
  SetVisible(false);
  m_bSlide = true;
  m_nSlideDir = enSLIDE_RIGHT;
  m_nSlideTime = kSlideMs;
  return true;
}

// Codes other than these two change nothing.
void CDlgServerBg::SetParam(int code, void*) {
  if (code == kCodeSlideOff) {
    m_bSlide = false;
  } else if (code == kCodeHideSlideOn) {
    SetVisible(false);
    m_bSlide = true;
    m_nSlideDir = enSLIDE_RIGHT;
    m_nSlideTime = kSlideMs;
  }
}

void CDlgServerBg::OnCloseWindow() { GetUI()->SetShow(m_nInsideHandle, false, false); }

void CDlgServerBg::ShowTabDialog(int handle) {
  GetUI()->SetShow(m_nInsideHandle, false, false);
  GetUI()->SetShow(handle, true, false);
}
