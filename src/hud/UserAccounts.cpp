/*
 * Keeps the login accounts in memory and mirrors them to an ini file, while passwords go to the
 * credential store. Load must run before Remember or RemoveAt, because both write the count from
 * the list in memory and would otherwise shorten the file's list. Remember and RemoveAt first read
 * the file again, change their values in it and hand it to Write, which rewrites the account
 * sections and blanks each password. Positions are 1-based in the file, in Find and in
 * CanLogInAlone, but 0-based in RemoveAt.
 */
#include "hud/UserAccounts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/AtomicWrite.h"
#include "platform/CIniFile.h"
#include "platform/CredentialStore.h"
#include "platform/Paths.h"
#include "ui/TString.h"

namespace {

const char kCount[] = "count";

// Store, Lookup and Remove must all use this same key, or a password would not be found again.
std::string StoreKey(const std::string& name) { return CTString::GB2UTF8(name.c_str()); }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for negative values, which bytes above 0x7F would be
    // where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string CUserAccounts::FilePath() { return platform::DocumentsDir() + "/user.ini"; }

bool CUserAccounts::IsStorableName(const std::string& name) {
  // Read as unsigned so that the bytes of multi-byte characters, 0x80 and up, do not fall below
  // 0x20 and get refused.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '[' || c == ']') return false;
  }
  return true;
}

bool CUserAccounts::Load() {
  // Emptied before the read, so a missing file leaves no accounts; the current position and the
  // login switch then keep their earlier values.
  m_accounts.clear();
  CIniFile ini;
  if (!ini.ReadFile(FilePath())) return false;
  m_nCurrent = ini.GetValueI(kCount, "current");
  m_bAutoLogin = ini.GetValueI(kCount, "autologin") == 1;
  // Each account has a section of its own: a count past the sections the
  // file holds is damage, and is not believed.
  int sections = 0;
  for (const CIniFile::Section& s : ini.GetSections()) sections += s.name != kCount ? 1 : 0;
  // With a count of 500 and three account sections, three are read; a negative count reads none.
  const int count = std::min(ini.GetValueI(kCount, kCount), sections);
  ICredentialStore* store = GetCredentialStore();
  for (int i = 1; i <= count; ++i) {
    const std::string section = std::to_string(i);
    USERACCOUNT account;
    account.name = ini.GetValue(section, "username");
    account.platform = ini.GetValueI(section, "platform") == 1;
    const std::string legacy = ini.GetValue(section, "password");
    if (!legacy.empty()) {
      // An older client kept it in clear; keep it only in the store.
      account.password = legacy;
      store->Store(StoreKey(account.name), legacy);
    } else if (!account.platform) {
      store->Lookup(StoreKey(account.name), account.password);
    }
    m_accounts.push_back(account);
  }
  return true;
}

int CUserAccounts::Find(const std::string& name) const {
  for (size_t i = 0; i < m_accounts.size(); ++i) {
    if (SameName(m_accounts[i].name, name)) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool CUserAccounts::CanLogInAlone(int index) const {
  if (index < 1 || index > static_cast<int>(m_accounts.size())) return false;
  const USERACCOUNT& account = m_accounts[index - 1];
  return account.platform || !account.password.empty();
}

bool CUserAccounts::Remember(const std::string& name, const std::string& password, bool autoLogin) {
  int index = Find(name);
  CIniFile ini;
  ini.ReadFile(FilePath());
  if (index == 0) {
    // A new account without a password becomes a platform account, the kind CanLogInAlone accepts
    // without one.
    m_accounts.push_back({name, password, password.empty()});
    index = static_cast<int>(m_accounts.size());
    ini.SetValueI(kCount, kCount, index, true);
  } else if (!password.empty() && m_accounts[index - 1].password != password) {
    m_accounts[index - 1].password = password;
  }
  // The key is the name as first kept, not as typed now: after "Anna", a login as "anna" still
  // stores under "Anna", where Load will look it up.
  if (!password.empty()) GetCredentialStore()->Store(StoreKey(m_accounts[index - 1].name), password);
  m_nCurrent = index;
  m_bAutoLogin = autoLogin;
  ini.SetValueI(kCount, "current", index, true);
  ini.SetValueI(kCount, "autologin", autoLogin ? 1 : 0, true);
  return Write(ini);
}

bool CUserAccounts::RemoveAt(const std::vector<int>& positions) {
  if (positions.empty()) return true;
  ICredentialStore* store = GetCredentialStore();
  // Each position counts in the list as the earlier removals left it, so the first two accounts
  // are {1, 0} or {0, 0}, not {0, 1}.
  for (int p : positions) {
    if (p < 0 || p >= static_cast<int>(m_accounts.size())) continue;
    const std::string name = m_accounts[p].name;
    m_accounts.erase(m_accounts.begin() + p);
    // The password stays while another account still matches the name.
    if (Find(name) == 0) store->Remove(StoreKey(name));
  }
  CIniFile ini;
  ini.ReadFile(FilePath());
  const int n = static_cast<int>(m_accounts.size());
  ini.SetValueI(kCount, kCount, n, true);
  // Keeps the current position inside the shortened list: with current 3 and two accounts left it
  // becomes 2, and with none left 0.
  if (n < ini.GetValueI(kCount, "current")) {
    ini.SetValueI(kCount, "current", n, true);
    m_nCurrent = n;
  }
  return Write(ini);
}

void CUserAccounts::WriteRecords(CIniFile& ini) {
  // Every known section is rewritten so that no password survives in clear.
  for (size_t i = 0; i < m_accounts.size(); ++i) {
    const std::string section = std::to_string(i + 1);
    ini.SetValue(section, "username", m_accounts[i].name, true);
    ini.SetValue(section, "password", "", true);
    ini.SetValueI(section, "platform", m_accounts[i].platform ? 1 : 0, true);
  }
  std::vector<std::string> names;
  // The names are copied first so that no section list is being walked while values are set.
  for (const CIniFile::Section& s : ini.GetSections()) names.push_back(s.name);
  for (const std::string& name : names) {
    // Reaches the sections past the present count too, which the first loop does not touch.
    if (*ini.GetValue(name, "password")) ini.SetValue(name, "password", "", false);
  }
}

bool CUserAccounts::Write(CIniFile& ini) {
  WriteRecords(ini);
  ini.SetPath(FilePath());
  const bool ok = ini.WriteFile();
  // Runs even after a failed write; the result tells only about the write.
  platform::RestrictToOwner(FilePath());
  return ok;
}
