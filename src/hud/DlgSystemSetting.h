/*
 * Declares a menu that is also the delegate of its own message box, so the log-out answer comes
 * back to the object that asked. It takes nothing from server replies.
 */
#pragma once
// The system menu of the running game (dialog 313): settings, log-out after
// a question, and the platform's pages and top-up.
#include "hud/DlgSysMessageBox.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// The message box keeps a plain pointer to this object while the question is open, so the menu has
// to outlive it.
class CDlgSystemSetting : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 313,
    IDC_BTN_RECHARGE = 1001,
    IDC_BTN_SETTINGS = 1002,
    IDC_BTN_ASSIST = 1003,
    IDC_BTN_LOGOUT = 1004,
    IDC_BTN_PLATFORM = 1005,
    IDC_BTN_OFFICIAL = 1006,
    IDC_BTN_SERVICE = 1007,
    IDC_BTN_VOICE = 1008,
    IDC_BTN_CLOSE = 1009,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnRechargeClick();
  void OnBtnSettingsClick();
  void OnBtnLogoutClick();
  void OnBtnPlatformClick();
  void OnBtnOfficialClick();
  void OnBtnServiceClick();
  void OnBtnCloseClick() { SetShow(false); }

  CMyUIButton m_btnRecharge;
  CMyUIButton m_btnSettings;
  CMyUIButton m_btnAssist;
  CMyUIButton m_btnLogout;
  CMyUIButton m_btnPlatform;
  CMyUIButton m_btnOfficial;
  CMyUIButton m_btnService;
  CMyUIButton m_btnVoice;
  CMyUIButton m_btnClose;

 private:
  // The id of the last log-out question. It is 0 until one is asked, which matches no box, as ids
  // start at 1.
  int m_nLogoutMsgId = 0;
};
