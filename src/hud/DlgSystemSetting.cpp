/*
 * Connects the buttons of the system menu to the platform's services, the settings dialog and the
 * log-out. Logging out takes two steps: the click asks through SysMessageBox and keeps the id of
 * the question, and MessageBoxCallBack acts once that question is confirmed. The menu starts
 * hidden, with its slide set to one second.
 */
#include "hud/DlgSystemSetting.h"

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/ShellServices.h"
#include "core/SystemDirector.h"
#include "hud/DlgMainSetting.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgSystemSetting, CDlgSystemSetting::IDD);

namespace {

constexpr int kTextLogoutQuestion = 53027001;
constexpr int kSlideMs = 1000;

}  // namespace

void CDlgSystemSetting::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_RECHARGE, m_btnRecharge);
  DDX_Control(data, IDC_BTN_SETTINGS, m_btnSettings);
  DDX_Control(data, IDC_BTN_ASSIST, m_btnAssist);
  DDX_Control(data, IDC_BTN_LOGOUT, m_btnLogout);
  DDX_Control(data, IDC_BTN_PLATFORM, m_btnPlatform);
  DDX_Control(data, IDC_BTN_OFFICIAL, m_btnOfficial);
  DDX_Control(data, IDC_BTN_SERVICE, m_btnService);
  DDX_Control(data, IDC_BTN_VOICE, m_btnVoice);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
}

void CDlgSystemSetting::BindEvent() {
  m_btnRecharge.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnRechargeClick);
  m_btnSettings.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnSettingsClick);
  m_btnLogout.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnLogoutClick);
  m_btnPlatform.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnPlatformClick);
  m_btnOfficial.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnOfficialClick);
  m_btnService.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnServiceClick);
  m_btnClose.m_OnClick.bind(this, &CDlgSystemSetting::OnBtnCloseClick);
}

bool CDlgSystemSetting::OnInitDialog() {
  CMyDialog::OnInitDialog();
  SetVisible(false);
  m_bSlide = true;
  m_nSlideDir = enSLIDE_LEFT;
  m_nSlideTime = kSlideMs;
  return true;
}

void CDlgSystemSetting::OnBtnRechargeClick() {
  // For a language type other than 0 the click does nothing.
  if (get_VerLanguageType() == 0) EnterRvRecharge();
}

void CDlgSystemSetting::OnBtnSettingsClick() {
  // The menu hides itself first, so it does not stay open beside the settings frame.
  SetShow(false);
  GetUI()->SetShow(GetUI()->CreateDialog(CDlgMainSetting::IDD, 0), true, true);
}

void CDlgSystemSetting::OnBtnLogoutClick() { m_nLogoutMsgId = SysMessageBox(HudText(kTextLogoutQuestion), 1, this); }

void CDlgSystemSetting::MessageBoxCallBack(int msgId, int button) {
  // Cancel and the close button both answer 0, so only a confirm gets through. The id must be that
  // of the latest log-out question.
  if (button != 1 || msgId != m_nLogoutMsgId) return;
  // The session ends first, then the dialogs go, then the login scene starts. This menu is a
  // dialog too, so nothing after releaseAllDialog uses a member.
  getNetDataCenter()->LoginOut();
  GetUI()->releaseAllDialog();
  CSystemDirector::setActiveScene(SCENE_LOGIN);
}

void CDlgSystemSetting::OnBtnPlatformClick() { EnterRvPlatForm(); }
void CDlgSystemSetting::OnBtnOfficialClick() { EnterGameCenter(); }
void CDlgSystemSetting::OnBtnServiceClick() { EnterRvUserFeedBack(); }
