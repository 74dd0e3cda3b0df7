#pragma once
// The stored accounts of the login box: the file "user.ini" of the
// documents folder lists them (names as typed, the one used last, the
// automatic login switch) and never holds a password; passwords live in the
// credential store under the account's UTF-8 name. A file of an older client
// that still holds a password has it moved to the store when read and
// blanked when the file is next written.
#include <string>
#include <vector>

class CIniFile;

struct USERACCOUNT {
  std::string name;      // GB18030, as typed
  std::string password;  // GB18030; only in memory
  bool platform = false;  // logs in through the platform id, without a password
};

class CUserAccounts {
 public:
  // "<documents>/user.ini".
  static std::string FilePath();

  // Reads the file (a missing one is an empty list; passwords come from the
  // store). False when the file is missing.
  bool Load();
  // The 1-based position of the first account whose name equals name
  // without regard to ASCII letter case; 0 when none does.
  int Find(const std::string& name) const;
  // Remembers a successful login: a new account is appended, a known one
  // becomes current; a non-empty password that differs from the kept one
  // replaces it in the store. Writes the file.
  bool Remember(const std::string& name, const std::string& password, bool autoLogin);
  // Removes the accounts at the given 0-based positions, one after the
  // other, and writes the file (sections past the new count stay, unread).
  bool RemoveAt(const std::vector<int>& positions);
  // The password kept for record i (1-based): true when there is one to
  // log in with, or the account logs in without one.
  bool CanLogInAlone(int index) const;

  const std::vector<USERACCOUNT>& Accounts() const { return m_accounts; }
  int Current() const { return m_nCurrent; }
  bool AutoLogin() const { return m_bAutoLogin; }

  // Account names the file could not hold: control characters or square
  // brackets would break its sections.
  static bool IsStorableName(const std::string& name);

 private:
  bool Write(CIniFile& ini);
  void WriteRecords(CIniFile& ini);

  std::vector<USERACCOUNT> m_accounts;
  int m_nCurrent = 1;
  bool m_bAutoLogin = false;
};
