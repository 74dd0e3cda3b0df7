#pragma once
// The account login box (dialog 134), the game's first screen: choose a
// stored account or type one, type the password (none for a platform
// account), and enter: the passport is fetched (beside the frames, under the
// request wait), the account remembered and the server list opened.
#include <string>
#include <vector>

#include "hud/DlgSysMessageBox.h"
#include "hud/UserAccounts.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// 100 after a login with a password, 130 after one without.
extern int g_GameVersion;

class CDlgSysLogin : public CMyDialog, public IMessageBoxDelegate, public IRemoveItemNotify {
 public:
  enum {
    IDD = 134,
    IDC_IMG_1 = 1001,
    IDC_IMG_2 = 1002,
    IDC_IMG_3 = 1003,
    IDC_COMBO_ACCOUNT = 1004,
    IDC_EDIT_PASSWORD = 1005,
    IDC_STATIC_LABEL = 1006,
    IDC_IMG_4 = 1007,
    IDC_CHECK_REMEMBER = 1008,
    IDC_CHECK_AUTOLOGIN = 1009,
    IDC_BTN_REGISTER = 1010,
    IDC_BTN_ENTER = 1011,
    IDC_STATIC_PASSWORD_LABEL = 1012,  // the password box had no word beside it
  };
  enum { kVersionPassword = 100, kVersionPlatform = 130 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // The passport reply; every other packet is ignored.
  void newNetPackage(void* packet) override;

  void MessageBoxCallBack(int msgId, int button) override;
  void NotifyRemoveItem(std::vector<int> rows) override;
  void Reset() override;

  void OnBtnregisterClick();
  void OnBtnenterClick();
  void OnComboBoxChanged();
  void OnComboBoxRemoveItem(unsigned row, long unused);

  const CUserAccounts& GetAccounts() const { return m_accounts; }
  const std::vector<int>& GetRowMap() const { return m_vecRowMap; }

  CMyUIImage m_img[4];
  CCtrlComboBox m_comboAccount;
  CCtrlEdit m_editPassword;
  CCtrlStatic m_stLabel;
  CCtrlStatic m_stPasswordLabel;
  CCtrlCheckBox m_chkRemember;
  CCtrlCheckBox m_chkAutoLogin;
  CMyUIButton m_btnRegister;
  CMyUIButton m_btnEnter;

 private:
  std::string m_strAccount;   // GB18030
  std::string m_strPassword;  // GB18030
  CUserAccounts m_accounts;
  std::vector<int> m_vecRowMap;
  // A passport request runs and its outcome is still to come.
  bool m_bPassportPending = false;
  // Why the passport request gave none (an INetDataCenter::PassportFailure),
  // in a message box.
  void ShowPassportFailure(int failure);
  // The account of a granted passport, kept until the game server accepts
  // the login (op 6, "ret" 0): only then is it remembered.
  struct PendingAccount {
    bool waiting = false;
    std::string name;      // GB18030
    std::string password;  // GB18030
    bool autoLogin = false;
  };
  PendingAccount m_pendingAccount;
  void RememberPendingAccount();
};
