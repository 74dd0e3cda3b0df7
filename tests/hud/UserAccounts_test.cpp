// The account list in "user.ini": no secret ever written, the secret kept
// in the credential store, letter case, legacy files, removal, mode 0600,
// and automatic login driven by what the store holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "HudTestSupport.h"
#include "MemoryCredentialStore.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/NetDataCenter.h"
#include "hud/DlgSysLogin.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/UserAccounts.h"
#include "platform/CIniFile.h"
#include "platform/MainThreadQueue.h"

namespace useraccounts_test {

// Returns the account file as raw text, so a test can search all of it for a secret instead of
// only the keys an ini reader is asked for.
std::string FileText() { return testsupport::ReadFile(CUserAccounts::FilePath()); }

// UserAccountsFreshTest: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(UserAccountsTest);

// Walks one file through a first login, a second account and a repeat login. The first Load has to
// return false, so an account file left by an earlier test would upset it.
TEST(UserAccountsFreshTest, ALoginIsRememberedWithoutItsSecretInTheFile) {
  testsupport::MemoryCredentialStore store;
  CUserAccounts accounts;
  EXPECT_FALSE(accounts.Load());
  ASSERT_TRUE(accounts.Remember("Player", "s3cret", true));
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(CUserAccounts::FilePath()));
  EXPECT_EQ(ini.GetValueI("count", "count"), 1);
  EXPECT_EQ(ini.GetValueI("count", "current"), 1);
  EXPECT_EQ(ini.GetValueI("count", "autologin"), 1);
  EXPECT_STREQ(ini.GetValue("1", "username"), "Player");
  EXPECT_STREQ(ini.GetValue("1", "password"), "");
  EXPECT_EQ(ini.GetValueI("1", "platform"), 0);
  // The empty "password" key alone would not rule out the secret under some other key, so the
  // whole text is searched.
  EXPECT_EQ(FileText().find("s3cret"), std::string::npos);
  EXPECT_EQ(store.secrets["Player"], "s3cret");
  struct stat st;
  ASSERT_EQ(::stat(CUserAccounts::FilePath().c_str(), &st), 0);
  // st_mode also carries the file type; the mask keeps only the permission bits, and 0600 is read
  // and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Another letter case is the same account; a new password replaces the
  // kept one.
  ASSERT_TRUE(accounts.Remember("Other", "", false));
  ASSERT_TRUE(accounts.Remember("pLAYER", "n3w", false));
  // A second object reads the file back, so the checks below see what was saved and not what the
  // first object holds in memory.
  CUserAccounts reread;
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.Accounts().size(), 2u);
  // Current() counts rows from 1 while Accounts() is indexed from 0. "Other" went in as row 2, and
  // the repeat login of "pLAYER" brings the current row back to 1.
  EXPECT_EQ(reread.Current(), 1);
  EXPECT_EQ(reread.Accounts()[0].password, "n3w");
  // "Other" was remembered with an empty password, which marks it as a platform account; such an
  // account can log in alone although no secret is kept for it.
  EXPECT_TRUE(reread.Accounts()[1].platform);
  EXPECT_TRUE(reread.CanLogInAlone(2));
}

TEST(UserAccountsTest, ALegacySecretMovesToTheStoreAndLeavesTheFile) {
  testsupport::MemoryCredentialStore store;
  ASSERT_TRUE(testsupport::WriteFile(CUserAccounts::FilePath(),
                                     "[count]\ncount=1\ncurrent=1\nautologin=0\n[1]\nusername=old\npassword=clear\n"));
  CUserAccounts accounts;
  ASSERT_TRUE(accounts.Load());
  EXPECT_EQ(accounts.Accounts()[0].password, "clear");
  EXPECT_EQ(store.secrets["old"], "clear");
  // The file is searched only after this save, so the test proves that a save leaves the secret
  // out, not that Load by itself rewrites the file.
  ASSERT_TRUE(accounts.Remember("old", "clear", false));
  EXPECT_EQ(FileText().find("clear"), std::string::npos);
}

// The count in the file is only a claim: with 100000 announced and two sections present, the list
// must end at two rows and not be padded with empty ones.
TEST(UserAccountsTest, ACountPastTheFilesSectionsReadsOnlyWhatIsThere) {
  testsupport::MemoryCredentialStore store;
  ASSERT_TRUE(testsupport::WriteFile(CUserAccounts::FilePath(),
                                     "[count]\ncount=100000\ncurrent=1\n[1]\nusername=one\n[2]\nusername=two\n"));
  CUserAccounts accounts;
  ASSERT_TRUE(accounts.Load());
  ASSERT_EQ(accounts.Accounts().size(), 2u);
  EXPECT_EQ(accounts.Accounts()[1].name, "two");
}

TEST(UserAccountsTest, RemovingRowsOneAfterTheOtherAndClampingCurrent) {
  testsupport::MemoryCredentialStore store;
  CUserAccounts accounts;
  accounts.Remember("a", "1", false);
  accounts.Remember("b", "2", false);
  accounts.Remember("c", "3", false);  // current 3
  // Each index applies to the list the previous removal left: the first 0 takes out "a", which
  // moves "b" to row 0, and the second 0 takes out "b". Only "c" remains, so the current row 3 has
  // to come down to 1.
  ASSERT_TRUE(accounts.RemoveAt({0, 0}));
  CUserAccounts reread;
  reread.Load();
  ASSERT_EQ(reread.Accounts().size(), 1u);
  EXPECT_EQ(reread.Accounts()[0].name, "c");
  EXPECT_EQ(reread.Current(), 1);
  // The absent name is looked up with count, because indexing the map would insert an empty entry
  // for it.
  EXPECT_EQ(store.secrets.count("a"), 0u);
  EXPECT_EQ(store.secrets["c"], "3");
}

TEST(UserAccountsTest, NamesThatWouldBreakTheFileAreRefused) {
  // "\x81\x5b" is one GB18030 character whose second byte is "[".
  for (const char* bad : {"a[b", "a]b", "a\nb", "a\tb", "\x7f", "\x81\x5b"}) {
    EXPECT_FALSE(CUserAccounts::IsStorableName(bad)) << bad;
  }
  // A space, "@" and "." are allowed, and so is a two-byte character whose bytes both lie above
  // the ASCII range.
  for (const char* good : {"player", "pl ayer@x.y", "\xc4\xe3"}) EXPECT_TRUE(CUserAccounts::IsStorableName(good)) << good;
}

struct AutoCase {
  const char* name;
  bool storeAvailable;
  bool platform;
  bool tries;  // the login starts by itself
};

class AutoLoginTest : public ::testing::TestWithParam<AutoCase> {};

TEST_P(AutoLoginTest, AutomaticLoginStartsOnlyWithAKeptSecretOrAPlatformAccount) {
  const AutoCase& c = GetParam();
  testsupport::MemoryCredentialStore store(c.storeAvailable);
  // The secret goes into the map even when the store is made unavailable, so the "NoKeyring" case
  // shows that such a store is not used, rather than one that is merely empty.
  store.secrets["player"] = "pw";
  // The file and the store must be filled before the dialog is made, since the dialog shows the
  // account, and may start the login, without any further call from the test.
  ASSERT_TRUE(testsupport::WriteFile(CUserAccounts::FilePath(),
                                     std::string("[count]\ncount=1\ncurrent=1\nautologin=1\n[1]\nusername=player\n"
                                                 "password=\nplatform=") +
                                         (c.platform ? "1" : "0") + "\n"));
  hudtest::Screen screen;
  CDlgSysLogin* login = hudtest::Make<CDlgSysLogin>(CDlgSysLogin::IDD);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->m_comboAccount.GetText(), "player");
  EXPECT_TRUE(login->m_chkAutoLogin.GetChecked());
  std::string password;
  login->m_editPassword.GetWindowText(password);
  EXPECT_EQ(password, c.storeAvailable && !c.platform ? "pw" : "");
  // No passport service answers here: a login that started ends in the
  // failure notice once its outcome is handed on, as the frames do.
  CNetDataCenter& center = *static_cast<CNetDataCenter*>(getNetDataCenter());
  // The wait ends when no passport worker is left. The deadline keeps a stuck worker from hanging
  // the run; the checks below then decide the result.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (center.PassportWorkers() > 0 && std::chrono::steady_clock::now() < deadline) {
    platform::RunMainThreadTasks();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Json::Value reply;
  // Reading leaves the reply at the front of the queue, so it has to be removed separately or the
  // loop would never end.
  while (center.read_FrontNetData(reply)) {
    center.remove_FrontNetData();
    GetUI()->newNetPackage(&reply);
  }
  // Making the box does not show it, so its being visible is the sign that a login was started and
  // failed.
  EXPECT_EQ(hudtest::Make<CDlgSysMessageBox>(CDlgSysMessageBox::IDD)->IsVisible(), c.tries);
  EXPECT_EQ(g_GameVersion, c.tries ? (c.platform ? 130 : 100) : 0);
}

// The case name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Stores, AutoLoginTest,
                         ::testing::Values(AutoCase{"SecretKept", true, false, true},
                                           AutoCase{"NoKeyring", false, false, false},
                                           AutoCase{"PlatformAccount", false, true, true}),
                         [](const ::testing::TestParamInfo<AutoCase>& info) { return std::string(info.param.name); });

}  // namespace useraccounts_test
