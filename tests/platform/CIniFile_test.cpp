/*
 * Pins how CIniFile parses, looks up, changes and saves ini text. A table of small inputs runs
 * through one parameterised test, and single tests then cover merging, error texts, number
 * conversion, raw lines and saving. Each input goes through a real file in the documents folder,
 * and saved results are read back from disk as bytes. GetLastError holds the text of the latest
 * failure, so it is checked directly after the call that failed.
 */
#include "platform/CIniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace cinifile_test {

// EXPECT is used because a fatal ASSERT can only stand in a function returning void; after a
// failed write the path is still returned.
std::string Fixture(const std::string& name, const std::string& text) {
  std::string path = testsupport::DocDir() + "/" + name;
  EXPECT_TRUE(testsupport::WriteFile(path, text));
  return path;
}

struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* expected;  // null: the key must be missing
};

class CIniFileRead : public ::testing::TestWithParam<ReadCase> {};

SHARES_A_PROCESS(CIniFileRead);

// FindValue tells a missing key (null) from an empty value, while GetValue gives an empty string
// for both, so each case asks both.
TEST_P(CIniFileRead, FindsTheValue) {
  const ReadCase& c = GetParam();
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(Fixture("case.ini", c.text)));
  const CIniFile::Value* v = ini.FindValue(c.section, c.key);
  if (c.expected) {
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->value, c.expected);
    EXPECT_STREQ(ini.GetValue(c.section, c.key), c.expected);
  } else {
    EXPECT_EQ(v, nullptr);
    EXPECT_STREQ(ini.GetValue(c.section, c.key), "");
  }
}

// Some cases look up a neighbour of the line they test. ValueKeepsBlockOpener asks for k on the
// next line, which would be swallowed if the opener inside the url began a comment.
// BlockCommentSpansLines shows that the rest of the closing line is dropped too, so k=3 is not
// found.
const ReadCase kReadCases[] = {
    {"TrimmedKeyAndValue", "[user]\n name = John Smith \n", "user", "name", "John Smith"},
    {"CrLfLines", "[user]\r\nname=a\r\n", "user", "name", "a"},
    {"ValueKeepsDoubleSlash", "[net]\npath=a//b\n", "net", "path", "a//b"},
    {"ValueKeepsBlockOpener", "[net]\nurl=http://h/*x\nk=1\n", "net", "k", "1"},
    {"FirstEqualsSplits", "[s]\nk = a = b\n", "s", "k", "a = b"},
    {"EmptyKey", "[s]\n=v\n", "s", "", "v"},
    {"HeaderTrimmedTailIgnored", "[ main ] trailing\nk=v\n", "main", "k", "v"},
    {"LaterValueWins", "[s]\nkey=1\nkey=2\n", "s", "key", "2"},
    {"PairsBeforeAnyHeader", "k=v\n[s]\nx=1\n", "", "k", "v"},
    {"HeaderWithoutCloseIsSkipped", "[s]\n[t\nk=v\n", "s", "k", "v"},
    {"LineComment", "[s]\n// k=1\n", "s", "k", nullptr},
    {"BlockCommentSpansLines", "[s]\n/* start\nk=1\nend */ k=3\nj=2\n", "s", "k", nullptr},
    {"LineAfterBlockComment", "[s]\n/* start\nk=1\nend */\nj=2\n", "s", "j", "2"},
    {"OneLineBlockCommentEndsThere", "[s]\n/* note */\nk=1\n", "s", "k", "1"},
    {"RawLineIsNoKey", "[s]\nflag\n", "s", "", nullptr},
    {"NoFinalNewline", "[s]\nk=v", "s", "k", "v"},
};

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CIniFileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(CIniFile);

TEST(CIniFile, LongLineIsReadWhole) {
  std::string value(5000, 'x');
  // One different character among equal ones fixes a position, so pieces joined in the wrong order
  // would show even with the right length.
  value[2047] = 'y';
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(Fixture("long.ini", "[s]\nk=" + value + "\nnext=1\n")));
  EXPECT_EQ(ini.GetValue("s", "k"), value);
  EXPECT_STREQ(ini.GetValue("s", "next"), "1");
  // Two entries, k and next: no piece of the long line was kept as an entry of its own.
  EXPECT_EQ(ini.GetSections()[0].values.size(), 2u);
}

TEST(CIniFile, SectionsOfOneNameMergeAndSecondFileOverrides) {
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(Fixture("a.ini", "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\n")));
  // GetKeyAmount counts sections, not pairs: three headers with two names and three pairs give 2.
  EXPECT_EQ(ini.GetKeyAmount(), 2);
  EXPECT_STREQ(ini.GetValue("a", "x"), "1");
  EXPECT_STREQ(ini.GetValue("a", "z"), "3");

  // A second ReadFile adds to what is held: z goes from 3 to 30, x stays, and [c] makes three
  // sections.
  ASSERT_TRUE(ini.ReadFile(Fixture("b.ini", "[a]\nz=30\n[c]\nw=4\n")));
  EXPECT_EQ(ini.GetKeyAmount(), 3);
  EXPECT_STREQ(ini.GetValue("a", "x"), "1");
  EXPECT_STREQ(ini.GetValue("a", "z"), "30");
  EXPECT_STREQ(ini.GetValue("c", "w"), "4");
}

TEST(CIniFile, FailuresReportWhatIsMissing) {
  CIniFile ini;
  EXPECT_FALSE(ini.ReadFile(testsupport::DocDir() + "/missing.ini"));
  EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
  EXPECT_EQ(ini.GetKeyAmount(), 0);

  ASSERT_TRUE(ini.ReadFile(Fixture("s.ini", "[s]\nk=7\n")));
  EXPECT_STREQ(ini.GetValue("nosuch", "k"), "");
  // The error texts call a section a key and a key a value; a missing section gives this one.
  EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
  // A missing number reads as 0, just as a stored 0 would, so only the error text tells them
  // apart.
  EXPECT_EQ(ini.GetValueI("s", "nokey"), 0);
  EXPECT_EQ(ini.GetLastError(), "Unable to locate specified value.");
  EXPECT_EQ(ini.GetValueF("s", "nokey"), 0.0);
  EXPECT_EQ(ini.GetValueI("s", "k"), 7);
}

TEST(CIniFile, NumericGetters) {
  CIniFile ini;
  ini.SetValue("n", "lead", "12abc", true);
  // Values beyond the int range stop at its ends instead of wrapping. Trailing letters are
  // ignored, so 12abc gives 12, where ClientSettings gives 0.
  ini.SetValue("n", "big", "99999999999", true);
  ini.SetValue("n", "small", "-99999999999", true);
  ini.SetValue("n", "f", "1.5", true);
  ini.SetValueI("n", "i", -42, true);
  EXPECT_EQ(ini.GetValueI("n", "lead"), 12);
  EXPECT_EQ(ini.GetValueI("n", "big"), INT_MAX);
  EXPECT_EQ(ini.GetValueI("n", "small"), INT_MIN);
  EXPECT_DOUBLE_EQ(ini.GetValueF("n", "f"), 1.5);
  EXPECT_STREQ(ini.GetValue("n", "i"), "-42");
}

TEST(CIniFile, SetValueCreatesOnlyWhenAsked) {
  CIniFile ini;
  EXPECT_FALSE(ini.SetValue("s", "k", "v", false));
  EXPECT_FALSE(ini.SetValueLine("s", "raw", false));
  EXPECT_EQ(ini.GetKeyAmount(), 0);
  EXPECT_TRUE(ini.SetValue("s", "k", "v", true));
  // An existing section is not enough: without the create flag a new key is still refused.
  EXPECT_FALSE(ini.SetValue("s", "other", "v", false));
  EXPECT_TRUE(ini.SetValue("s", "k", "w", false));
  EXPECT_STREQ(ini.GetValue("s", "k"), "w");
  // The entry's whole line must change along with its value.
  EXPECT_EQ(ini.GetSections()[0].values[0].line, "k=w");
}

TEST(CIniFile, RawLinesAreKeptAndNeverFound) {
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(Fixture("raw.ini", "[s]\nflag\n; a note / with slash\nk=1\n")));
  // Setting the empty key must not overwrite a raw line.
  EXPECT_FALSE(ini.SetValue("s", "", "x", false));
  EXPECT_TRUE(ini.SetValue("s", "", "x", true));
  EXPECT_TRUE(ini.WriteFile());
  // The raw line loses its text from the slash on, with the space before it, while the new empty
  // key lands at the section's end.
  EXPECT_EQ(testsupport::ReadFile(ini.GetPath()), "[s]\nflag\n; a note\nk=1\n=x\n");
}

TEST(CIniFile, WriteFileRoundTripsWithoutEchoingValues) {
  CIniFile ini;
  ini.SetPath(testsupport::DocDir() + "/user.ini");
  ini.SetValue("1", "username", "bob", true);
  ini.SetValue("1", "password", "s3cret-pw", true);
  ini.SetValue("count", "count", "1", true);
  // Setting a key again replaces it in place, so password stays in the first section's second
  // line.
  ini.SetValue("1", "password", "n3w-pw", true);

  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(ini.WriteFile());
  std::string printed = ::testing::internal::GetCapturedStdout();
  printed += ::testing::internal::GetCapturedStderr();
  // Both passwords contain these two letters and no key name does, so one search covers the old
  // and the new value.
  EXPECT_EQ(printed.find("pw"), std::string::npos);

  EXPECT_EQ(testsupport::ReadFile(ini.GetPath()),
            "[1]\nusername=bob\npassword=n3w-pw\n[count]\ncount=1\n");
  CIniFile again;
  ASSERT_TRUE(again.ReadFile(ini.GetPath()));
  EXPECT_STREQ(again.GetValue("1", "password"), "n3w-pw");
}

TEST(CIniFile, WriteFileReplacesWholeFileAndKeepsMode) {
  std::string path = Fixture("mode.ini", "[old]\nk=1\n");
  // A mode unlike the usual default shows whether the replaced file gets its old permissions back.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(path));
  ini.SetValue("old", "k", "2", true);
  ASSERT_TRUE(ini.WriteFile());
  EXPECT_EQ(testsupport::ReadFile(path), "[old]\nk=2\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left beside it.
  for (const auto& e : std::filesystem::directory_iterator(testsupport::DocDir()))
    EXPECT_EQ(e.path().filename().string().rfind("mode.ini.", 0), std::string::npos) << e.path();
}

TEST(CIniFile, WriteFileFailureIsReportedAndKeepsTheData) {
  std::string folder = testsupport::DocDir() + "/taken";
  std::filesystem::create_directories(folder);
  // Two ways to fail: a parent folder that does not exist, and a path that is itself a folder.
  for (const std::string& path : {testsupport::DocDir() + "/no/such/folder/x.ini", folder}) {
    CIniFile ini;
    ini.SetPath(path);
    ini.SetValue("s", "k", "v", true);
    EXPECT_FALSE(ini.WriteFile()) << path;
    EXPECT_EQ(ini.GetLastError(), "Unable to write ini file.");
    EXPECT_STREQ(ini.GetValue("s", "k"), "v");
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The dot in the prefix leaves out the folder itself and matches only leftovers named after it.
  for (const auto& e : std::filesystem::directory_iterator(testsupport::DocDir()))
    EXPECT_EQ(e.path().filename().string().rfind("taken.", 0), std::string::npos) << e.path();
}

TEST(CIniFile, ReadOnlyFileCanBeRead) {
  // Root can open the file whatever its mode, so the test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  std::string path = Fixture("ro.ini", "[s]\nk=v\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  CIniFile ini;
  EXPECT_TRUE(ini.ReadFile(path));
  EXPECT_STREQ(ini.GetValue("s", "k"), "v");
}

}  // namespace cinifile_test
