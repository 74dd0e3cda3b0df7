/*
 * Checks the engine's basic helpers: the dated log, the string hash and lower-casing, the
 * millisecond time and the lock. Log tests set the folder first, since nothing is written without
 * one, then log at a fixed date and compare the whole file; each uses different dates and so
 * different files. The time test drives the platform clock by hand and gives it back at the end.
 */
#include "SharedProcess.h"
#include "engine/BaseFunc.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "PackageFixtures.h"
#include "TestRoot.h"
#include "platform/Clock.h"

namespace basefunc_test {

// std::tm counts years from 1900 and months from 0, so March 2027 is stored as 127 and 2. The
// fields not set here stay zero.
std::tm Date(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// BaseFuncFreshTest: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(BaseFuncTest);

// Month and day are unpadded in the file name but padded to two digits in the stamp. Messages of
// one day are appended to the same file.
TEST(BaseFuncFreshTest, LogGoesToTheDaysFileWithPaddedTimes) {
  SetLogFolderPath(testsupport::DocDir());
  LogMsgAt(Date(2027, 3, 5, 7, 4, 9), "open file %s failed.", "ini/package.ini");
  LogMsgAt(Date(2027, 3, 5, 23, 59, 59), "second");
  EXPECT_EQ(testsupport::ReadFile(testsupport::DocDir() + "/K5_2027_3_5.log"),
            "open file ini/package.ini failed. -- 2027-03-05 07:04:09\n"
            "second -- 2027-03-05 23:59:59\n");

  // Only two seconds after the last message, but past midnight, so it belongs in a new file.
  LogMsgAt(Date(2027, 3, 6, 0, 0, 1), "next day");
  EXPECT_EQ(testsupport::ReadFile(testsupport::DocDir() + "/K5_2027_3_6.log"),
            "next day -- 2027-03-06 00:00:01\n");
}

TEST(BaseFuncFreshTest, TheDaysLogIsThePlayersAlone) {
  SetLogFolderPath(testsupport::DocDir());
  LogMsgAt(Date(2027, 4, 1, 1, 2, 3), "private");
  struct stat info {};
  ASSERT_EQ(stat((testsupport::DocDir() + "/K5_2027_4_1.log").c_str(), &info), 0);
  // The mask keeps the nine permission bits; 0600 lets the owner read and write and gives group
  // and others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A message logged with an empty folder is dropped, not held back: once the folder is set, the
// file contains only "kept".
TEST(BaseFuncFreshTest, NothingIsWrittenBeforeTheLogFolderIsSet) {
  SetLogFolderPath("");
  LogMsgAt(Date(2028, 3, 5, 1, 2, 3), "lost");
  SetLogFolderPath(testsupport::DocDir());
  LogMsgAt(Date(2028, 3, 5, 1, 2, 3), "kept");
  EXPECT_EQ(testsupport::ReadFile(testsupport::DocDir() + "/K5_2028_3_5.log"), "kept -- 2028-03-05 01:02:03\n");
}

// The message is cut to 1023 characters before the stamp is added, so the stamp survives whole.
TEST(BaseFuncFreshTest, OverlongMessageIsCutNotOverrun) {
  SetLogFolderPath(testsupport::DocDir());
  const std::string huge(5000, 'x');
  LogMsgAt(Date(2027, 1, 2, 3, 4, 5), "%s", huge.c_str());
  EXPECT_EQ(testsupport::ReadFile(testsupport::DocDir() + "/K5_2027_1_2.log"),
            std::string(1023, 'x') + " -- 2027-01-02 03:04:05\n");
}

TEST(BaseFuncTest, LogMsgUsesTodaysFile) {
  SetLogFolderPath(testsupport::DocDir());
  LogMsg("hello %d", 42);
  // rfind() from position 0 tests for a prefix; the stamp that follows depends on the real time.
  EXPECT_EQ(pkgtest::TodaysLog().rfind("hello 42 -- ", 0), 0u);
}

// The hash starts at 0 and multiplies by 33 before adding each byte, so "ab" gives 97 * 33 + 98 =
// 3299.
TEST(BaseFuncTest, Str2IDAndStrlwr) {
  EXPECT_EQ(Str2ID(""), 0u);
  EXPECT_EQ(Str2ID(nullptr), 0u);
  EXPECT_EQ(Str2ID("a"), 97u);
  EXPECT_EQ(Str2ID("ab"), 97u * 33u + 98u);
  // Bytes count as unsigned: 0xFF adds 255, not -1.
  EXPECT_EQ(Str2ID("\xff"), 255u);
  // Wraps modulo 2^32.
  uint32_t expected = 0;
  for (char c : std::string("a rather long name that overflows")) expected = expected * 33u + static_cast<unsigned char>(c);
  EXPECT_EQ(Str2ID("a rather long name that overflows"), expected);

  // strlwr() edits in place, so this must be an array and not a literal. Bytes above ASCII have to
  // stay as they are.
  char text[] = "Data\\UI\\Main.ANI \xC4\xE3";
  EXPECT_STREQ(strlwr(text), "data\\ui\\main.ani \xC4\xE3");
}

TEST(BaseFuncTest, TimeFollowsTheClockAndWraps) {
  platform::ClockUseManual(100000, 250000);
  const uint32_t start = TimeGetTime();
  platform::ClockAdvanceMs(1500);
  EXPECT_EQ(TimeGetTime() - start, 1500u);
  // Microseconds below a millisecond do not count; the sum carries.
  platform::ClockUseManual(100001, 750999);
  // 100001.750999 s less 100000.250000 s is 1500.999 ms, which reads as 1500.
  EXPECT_EQ(TimeGetTime() - start, 1500u);
  // After 2^32 ms (about 49.7 days) the reading comes round again.
  platform::ClockAdvanceMs(int64_t{1} << 32);
  EXPECT_EQ(TimeGetTime() - start, 1500u);
  // The clock is shared by the whole process, so later tests would otherwise run on the frozen
  // time.
  platform::ClockUseReal();
}

// The inner lock is taken while the same thread already holds the outer one. A lock that is not
// reentrant would hang here instead of failing.
TEST(BaseFuncTest, LockIsReentrant) {
  CMyCs cs;
  cs.Lock();
  {
    CMyCsLock inner(cs);
  }
  cs.Unlock();
  cs.Destroy();
  SUCCEED();
}

}  // namespace basefunc_test
