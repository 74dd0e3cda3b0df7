/*
 * Runs a settings frame that creates a second dialog as its child and keeps the child's handle for
 * later calls. Closing hides the frame and, outside the login scene, opens the system menu. A
 * reset goes through a message box whose answer returns to MessageBoxCallBack, which rewrites the
 * shared settings, then reloads the page, saves and applies.
 */
#include "hud/DlgMainSetting.h"

#include "core/GlobalData.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "hud/DlgMainSettingInside.h"
#include "hud/DlgSystemSetting.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgMainSetting, CDlgMainSetting::IDD);

namespace {

constexpr int kTextClose = 57040051;
constexpr int kTextResetQuestion = 58000305;
constexpr int kTextResetConfirm = 57000048;
constexpr int kTextResetCancel = 57000049;
constexpr int kMainSettingSlideMs = 1000;

}  // namespace

void CDlgMainSetting::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_1, m_img1);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_2, m_img2);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_RESET, m_btnReset);
  DDX_Control(data, IDC_IMG_3, m_img3);
}

void CDlgMainSetting::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgMainSetting::OnBtnCloseClick);
  m_btnReset.m_OnClick.bind(this, &CDlgMainSetting::OnBtnResetClick);
}

bool CDlgMainSetting::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_btnClose.SetWindowTextWithUTF8(HudText(kTextClose));
  m_nInsideHandle = GetUI()->CreateDialog(CDlgMainSettingInside::IDD, GetHandle());
  GetUI()->SetShow(m_nInsideHandle, true, true);
  SetVisible(false);
  m_bSlide = true;
  m_nSlideDir = enSLIDE_RIGHT;
  m_nSlideTime = kMainSettingSlideMs;
  return true;
}

void CDlgMainSetting::SetShow(bool show) {
  CMyDialog::SetShow(show);
  // Hiding forwards nothing to the page; only a show does.
  if (show) GetUI()->SetShow(m_nInsideHandle, true, true);
}

void CDlgMainSetting::OnBtnCloseClick() {
  SetShow(false);
  ISceneController* scene = CSystemDirector::getActiveScene();
  // With no active scene the menu still opens, as only a known login scene returns early.
  if (scene && scene->getSceneID() == SCENE_LOGIN) return;
  GetUI()->SetShow(GetUI()->CreateDialog(CDlgSystemSetting::IDD, 0), true, true);
}

void CDlgMainSetting::OnBtnResetClick() {
  // The id is kept so the callback can tell this question from another box's answer.
  m_nResetMsgId =
      SysMessageBox(HudText(kTextResetQuestion), 1, this, HudText(kTextResetConfirm), HudText(kTextResetCancel));
}

void CDlgMainSetting::MessageBoxCallBack(int msgId, int button) {
  if (button != 1 || msgId != m_nResetMsgId) return;
  Vela_GLOBAL_DATA::s_SysSetting.init();
  // Must follow init(), because the page fills its controls from s_SysSetting.
  GetUI()->SetParam(m_nInsideHandle, CDlgMainSettingInside::kCodeLoad, nullptr);
  Vela_GLOBAL_DATA::SaveSysSetting();
  Vela_GLOBAL_DATA::ApplySysSetting();
}
