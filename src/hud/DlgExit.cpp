/*
 * Runs the back button of the server screen, which starts hidden and slides to the left using the
 * server background's slide time. Its click swaps the server dialogs for the login dialogs and
 * then changes the scene.
 */
#include "hud/DlgExit.h"

#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/DlgServerBg.h"
#include "hud/DlgSysLogin.h"
#include "hud/DlgSysSetTip.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgExit, CDlgExit::IDD);

void CDlgExit::DoDataExchange(void* data) { DDX_Control(data, IDC_BTN_BACK, m_btnBack); }

void CDlgExit::BindEvent() { m_btnBack.m_OnClick.bind(this, &CDlgExit::OnBtnBackClick); }

bool CDlgExit::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SetVisible(false);
  m_bSlide = true;
  m_nSlideDir = enSLIDE_LEFT;
  m_nSlideTime = CDlgServerBg::kSlideMs;
  return true;
}

void CDlgExit::SetParam(int code, void*) {
  if (code == kCodeSlideOff) {
    // Only the flag changes; direction and time stay as they were. The other code sets up the same
    // state as OnInitDialog.
    m_bSlide = false;
  } else if (code == kCodeHideSlideOn) {
    SetVisible(false);
    m_bSlide = true;
    m_nSlideDir = enSLIDE_LEFT;
    m_nSlideTime = CDlgServerBg::kSlideMs;
  }
}

void CDlgExit::OnBtnBackClick() {
  IUI* ui = GetUI();
  // CreateDialog is called here for the handle that SetShow needs, even though the dialog is about
  // to be hidden.
  ui->SetShow(ui->CreateDialog(CDlgServerBg::IDD, 0), false, false);
  ui->SetShow(GetHandle(), false, false);
  ui->SetShow(ui->CreateDialog(CDlgSysLogin::IDD, 0), true, false);
  ui->SetShow(ui->CreateDialog(CDlgSysSetTip::IDD, 0), true, false);
  CSystemDirector::setActiveScene(SCENE_LOGIN);
}
