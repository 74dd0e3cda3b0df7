/*
 * Logs the player in with a stored or typed account. Pressing enter sends a passport request,
 * whose outcome arrives in newNetPackage; a granted passport fills the global current account and
 * opens the server list. The account is stored only when the game server later answers that the
 * login succeeded. Two flags tell these stages apart: m_bPassportPending while the passport is
 * awaited, and m_pendingAccount.waiting while the game server's answer is. Stored accounts are
 * reached from the combo box through m_vecRowMap, which turns a row into an account index.
 */
#include "hud/DlgSysLogin.h"

#include <json/json.h>

#include <cstdio>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/net/PassportReply.h"
#include "core/ShellServices.h"
#include "core/scenes/LoadingLayer.h"
#include "engine/BaseFunc.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgSysLogin, CDlgSysLogin::IDD);

int g_GameVersion = 0;

namespace {

constexpr int kTextNoAccount = 57000085;
constexpr int kTextPassportFailed = 57000086;
constexpr int kTextBadAccountName = 13400008;
constexpr int kTextPassportRefused = 13400009;
constexpr int kTextPlainPassportAddress = 13400010;
constexpr int kTextPassportUnreadable = 13400011;
constexpr int kOpLoginReply = 6;
constexpr int kDlgCreateRole = 135;
constexpr int kCodeRoleName = 0;


}  // namespace

void CDlgSysLogin::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_1, m_img[0]);
  DDX_Control(data, IDC_IMG_2, m_img[1]);
  DDX_Control(data, IDC_IMG_3, m_img[2]);
  DDX_Control(data, IDC_COMBO_ACCOUNT, m_comboAccount);
  DDX_Control(data, IDC_EDIT_PASSWORD, m_editPassword);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_IMG_4, m_img[3]);
  DDX_Control(data, IDC_CHECK_REMEMBER, m_chkRemember);
  DDX_Control(data, IDC_CHECK_AUTOLOGIN, m_chkAutoLogin);
  DDX_Control(data, IDC_BTN_REGISTER, m_btnRegister);
  DDX_Control(data, IDC_BTN_ENTER, m_btnEnter);
  DDX_Control(data, IDC_STATIC_PASSWORD_LABEL, m_stPasswordLabel);
}

void CDlgSysLogin::BindEvent() {
  m_btnRegister.m_OnClick.bind(this, &CDlgSysLogin::OnBtnregisterClick);
  m_btnEnter.m_OnClick.bind(this, &CDlgSysLogin::OnBtnenterClick);
  m_comboAccount.m_OnSelChanged.bind(this, &CDlgSysLogin::OnComboBoxChanged);
  m_comboAccount.m_OnItemRemoved.bind(this, &CDlgSysLogin::OnComboBoxRemoveItem);
}

bool CDlgSysLogin::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editPassword.m_bPassword = true;
  // The player types a new account here as well as picking a stored one: the
  // field takes the keyboard and follows its caret like any typed field.
  m_comboAccount.SetComboReadOnly(false);
  LogMsg("accounts: %s", CUserAccounts::FilePath().c_str());
  m_strAccount.clear();
  m_strPassword.clear();
  bool autoLogin = false;
  if (m_accounts.Load()) {
    autoLogin = m_accounts.AutoLogin();
    const std::vector<USERACCOUNT>& accounts = m_accounts.Accounts();
    for (size_t i = 0; i < accounts.size(); ++i) {
      m_comboAccount.Append(accounts[i].name.c_str());
    }
  }
  // Current counts from 1, so 2 picks the account at index 1; a value of 0 or past the end
  // preselects nobody and leaves both boxes empty.
  const int current = m_accounts.Current();
  const bool preselected = current >= 1 && current <= static_cast<int>(m_accounts.Accounts().size());
  if (preselected) {
    m_strAccount = m_accounts.Accounts()[current - 1].name;
    m_strPassword = m_accounts.Accounts()[current - 1].password;
  }
  // The boxes have to be filled before the automatic login below, because OnBtnenterClick reads
  // the account and password back from them.
  m_comboAccount.SetWindowText(m_strAccount.c_str());
  m_editPassword.SetWindowText(m_strPassword.c_str());
  m_chkRemember.SetChecked(true);
  m_comboAccount.SetNotifyCtrl(this);
  Reset();
  if (autoLogin) {
    m_chkAutoLogin.SetChecked(true);
    // Without a kept secret the player types the password: an empty one
    // would log in as a platform account.
    if (preselected && m_accounts.CanLogInAlone(current)) OnBtnenterClick();
  }
  return true;
}

void CDlgSysLogin::OnComboBoxChanged() {
  int row = -1;
  int col = 0;
  m_comboAccount.GetSelPos(row, col);
  // The row is -1 when nothing is selected. Both the row and the index it maps to are checked, so
  // a selection without an account leaves the password box as it is.
  if (row < 0 || row >= static_cast<int>(m_vecRowMap.size())) return;
  const int index = m_vecRowMap[row];
  const std::vector<USERACCOUNT>& accounts = m_accounts.Accounts();
  if (index < 0 || index >= static_cast<int>(accounts.size())) return;
  m_strAccount = accounts[index].name;
  m_strPassword = accounts[index].password;
  m_editPassword.SetWindowText(m_strPassword.c_str());
}

void CDlgSysLogin::OnBtnregisterClick() { RegisterNewRole(); }

void CDlgSysLogin::OnBtnenterClick() {
  m_strAccount = m_comboAccount.GetText();
  m_editPassword.GetWindowText(m_strPassword);
  // Cleared before the checks, so that an attempt that stops at one of them leaves nothing pending
  // and a late reply to an earlier request is ignored.
  m_bPassportPending = false;
  if (m_strAccount.empty()) {
    SysMessageBox(HudText(kTextNoAccount), 0, nullptr);
    return;
  }
  // Tested before the request, so a name the account store would not take never leaves the dialog.
  if (!CUserAccounts::IsStorableName(m_strAccount)) {
    SysMessageBox(HudText(kTextBadAccountName), 0, nullptr);
    return;
  }
  const std::string account = CTString::GB2UTF8(m_strAccount.c_str());
  // The request runs beside the frames, under the request wait; its
  // outcome comes as a packet.
  int started = 0;
  // An empty password selects the other kind of request, which carries the account alone;
  // g_GameVersion records which kind was made last.
  if (!m_strPassword.empty()) {
    const std::string password = CTString::GB2UTF8(m_strPassword.c_str());
    started = getNetDataCenter()->RequestPassPortId(1, account.c_str(), password.c_str());
    g_GameVersion = kVersionPassword;
  } else {
    started = getNetDataCenter()->RequestPassPortId(2, account.c_str(), nullptr);
    g_GameVersion = kVersionPlatform;
  }
  // A request that did not start is reported at once, and m_bPassportPending stays false.
  if (!started) {
    ShowPassportFailure(getNetDataCenter()->LastPassportFailure());
    return;
  }
  m_bPassportPending = true;
}

void CDlgSysLogin::ShowPassportFailure(int failure) {
  // A refusal is the player's to mend; an unreachable service is not, nor
  // an answer that makes no sense, nor an address that would carry the
  // password readable.
  int text = kTextPassportFailed;
  // An unreachable service, like any value without a case here, keeps the general text set above.
  switch (failure) {
    case INetDataCenter::kPassportRefused: text = kTextPassportRefused; break;
    case INetDataCenter::kPassportPlainAddress: text = kTextPlainPassportAddress; break;
    case INetDataCenter::kPassportUnreadable: text = kTextPassportUnreadable; break;
    case INetDataCenter::kPassportUnreachable: break;
  }
  SysMessageBox(HudText(text), 0, nullptr);
  getLoadingLayer()->endLoading();
}

void CDlgSysLogin::newNetPackage(void* packet) {
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // Taken only while an account is waiting. A ret of 0 stores it and any other value drops it;
  // either way the wait ends, so one login stores its account at most once.
  if (m_pendingAccount.waiting && reply.isObject() && jsonget::Int(reply, "op") == kOpLoginReply) {
    // The game server's answer: an account is remembered only once its
    // login succeeded, never after a connection that failed.
    if (jsonget::Int(reply, "ret") == 0) RememberPendingAccount();
    m_pendingAccount.waiting = false;
    return;
  }
  if (m_bPassportPending && reply.isObject() && jsonget::Int(reply, "op") == kOpPassportFailed) {
    m_bPassportPending = false;
    ShowPassportFailure(jsonget::Int(reply, "failure"));
    return;
  }
  std::string passportId;
  if (!PassportIdGranted(reply, "passportId", &passportId) && !PassportIdGranted(reply, "user_id")) return;
  // A reply to a request that failed is no login.
  if (!m_bPassportPending) return;
  m_bPassportPending = false;

  // The account the request was made for, whatever the boxes hold now.
  const std::string& account = m_strAccount;
  const std::string& password = m_strPassword;
  // Copied, because m_strAccount and m_strPassword change with the next selection or press of
  // enter, which may come before the game server answers.
  m_pendingAccount.waiting = true;
  m_pendingAccount.name = account;
  m_pendingAccount.password = password;
  m_pendingAccount.autoLogin = m_chkAutoLogin.GetChecked();

  // Filled before the server list is opened, because that dialog's SetParam shows strAccount and
  // expects it in UTF-8.
  ACCOUNT_INFO& cur = Vela_GLOBAL_DATA::s_CurAccount;
  cur.strAccount = CTString::GB2UTF8(account.c_str());
  cur.strPassword = CTString::GB2UTF8(password.c_str());
  cur.strPassportID = passportId;

  const int handle = GetUI()->CreateDialog(CDlgServerInsideBg::IDD, 0);
  GetUI()->SetParam(handle, 0, nullptr);
}

void CDlgSysLogin::RememberPendingAccount() {
  const PendingAccount& a = m_pendingAccount;
  // Has to be asked before Remember, after which the name would no longer look new. Only a new
  // name gets another row in the combo box; a second row for a known one would put the box out of
  // step with the row map.
  const bool isNew = m_accounts.Find(a.name) == 0;
  m_accounts.Remember(a.name, a.password, a.autoLogin);
  if (isNew) {
    m_comboAccount.Append(a.name.c_str());
    Reset();
  }
}

void CDlgSysLogin::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  const int handle = GetUI()->CreateDialog(kDlgCreateRole, 0);
  GetUI()->SetShow(handle, true, true);
  std::string name = CTString::GB2UTF8(m_comboAccount.GetText().c_str());
  // The pointer leads into a local string, so it is good only until this method returns.
  GetUI()->SetParam(handle, kCodeRoleName, const_cast<char*>(name.c_str()));
  SetShow(false);
}

void CDlgSysLogin::OnComboBoxRemoveItem(unsigned row, long) {
  if (row < m_vecRowMap.size()) m_vecRowMap.erase(m_vecRowMap.begin() + row);
}

void CDlgSysLogin::NotifyRemoveItem(std::vector<int> rows) {
  if (rows.empty()) return;
  m_accounts.RemoveAt(rows);
}

// Gives one row to each account in stored order: three accounts make 0, 1, 2. It has to run after
// an account is added, because OnComboBoxChanged ignores a row that lies past the end of the map.
void CDlgSysLogin::Reset() {
  m_vecRowMap.clear();
  for (size_t i = 0; i < m_accounts.Accounts().size(); ++i) m_vecRowMap.push_back(static_cast<int>(i));
}
