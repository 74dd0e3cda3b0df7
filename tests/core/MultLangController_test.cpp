#include "SharedProcess.h"
#include "core/MultLangController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestRoot.h"

namespace multlangcontroller_test {

const std::string kBom = "\xEF\xBB\xBF";

// Replaces the bundle's language list with one language whose file is given.
void WriteLanguage(const std::string& fileName, const std::string& content) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/languagelst.ini",
                                     "[total]\nLanguageCount=2\n[Lang0]\nShowText=Test\niniFileName=" + fileName +
                                         "\n[Lang1]\nShowText=Other\niniFileName=other.txt\n"));
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/" + fileName, content));
}

// MultLangFresh: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(MultLang);

TEST(MultLangFresh, BundleLanguagesLoad) {
  IMultLangController lang;
  ASSERT_EQ(lang.GetLanguages().size(), 3u);
  lang.SetCurLangID(2);
  EXPECT_STREQ(lang.getSysResStringIniFileName(), "lang_en.txt");
  EXPECT_STREQ(lang.get_SysResStringByID(57000044), "OK");
  EXPECT_STREQ(lang.get_SysResStringByID(19000103), "Village");  // the first line, after its BOM
  EXPECT_STREQ(lang.get_SysResStringByID(12345678), "");
}

TEST(MultLang, LineRules) {
  const std::string longText(6000, 'x');
  WriteLanguage("t.txt",
                "short\r\n" +                                   // under 9 bytes: skipped, BOM not yet looked for
                    kBom + "11111111\t\tfirst\r\n" +              // the first accepted line: BOM dropped
                    "22222222xx\r\n" +                            // exactly 10 bytes: empty text
                    "33333333x\n" +                               // exactly 9 bytes: empty text
                    "4444444\n" +                                 // 8 bytes: skipped
                    "57000044\t\tOK\r\n" +                        // id, two separators, text
                    "55555555\t\t" + longText + "99999999\t\ttail\n" +  // one long line, never split
                    "57000044\t\tagain\n");                       // a later line replaces the text
  IMultLangController lang;
  lang.SetCurLangID(0);
  EXPECT_STREQ(lang.get_SysResStringByID(11111111), "first");
  EXPECT_STREQ(lang.get_SysResStringByID(22222222), "");
  EXPECT_STREQ(lang.get_SysResStringByID(33333333), "");
  EXPECT_STREQ(lang.get_SysResStringByID(4444444), "");
  EXPECT_STREQ(lang.get_SysResStringByID(57000044), "again");
  EXPECT_EQ(std::string(lang.get_SysResStringByID(55555555)), longText + "99999999\t\ttail");
  EXPECT_STREQ(lang.get_SysResStringByID(99999999), "");
}

TEST(MultLang, AFileWithoutBomKeepsItsFirstId) {
  WriteLanguage("t.txt", "12345678\t\tplain\n");
  IMultLangController lang;
  lang.SetCurLangID(0);
  EXPECT_STREQ(lang.get_SysResStringByID(12345678), "plain");
}

TEST(MultLang, SelectionAndMissingFiles) {
  WriteLanguage("t.txt", "12345678\t\tone\n");
  IMultLangController lang;
  lang.SetCurLangID(0);
  EXPECT_STREQ(lang.get_SysResStringByID(12345678), "one");
  // The same index again does not re-read the file.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/t.txt", "12345678\t\ttwo\n"));
  lang.SetCurLangID(0);
  EXPECT_STREQ(lang.get_SysResStringByID(12345678), "one");
  // A language whose file is missing leaves the table as it was.
  lang.SetCurLangID(1);
  EXPECT_STREQ(lang.get_SysResStringByID(12345678), "one");
  // An index without a language has no file name and reads nothing.
  lang.SetCurLangID(7);
  EXPECT_STREQ(lang.getSysResStringIniFileName(), "");
  lang.SetCurLangID(0);
  EXPECT_STREQ(lang.get_SysResStringByID(12345678), "two");
}

TEST(MultLang, NoLanguageList) {
  ASSERT_EQ(std::remove((testsupport::AppDir() + "/ini/languagelst.ini").c_str()), 0);
  IMultLangController lang;
  EXPECT_TRUE(lang.GetLanguages().empty());
  lang.SetCurLangID(0);
  EXPECT_STREQ(lang.get_SysResStringByID(57000044), "");
}

TEST(MultLang, Placeholders) {
  WriteLanguage("t.txt",
                "10000001\t\t{2} of {1}\n"
                "10000002\t\t{1}, {3}, {0}, {99999999999999999999}\n"
                "10000003\t\tno placeholder\n");
  IMultLangController lang;
  lang.SetCurLangID(0);
  std::string out = "stale";
  EXPECT_TRUE(lang.get_MultiLangWordByIDWithRepStrs(10000001, {"a", "b"}, out));
  EXPECT_EQ(out, "b of a");
  EXPECT_TRUE(lang.get_MultiLangWordByIDWithRepStrs(10000002, {"{2}", "b"}, out));
  EXPECT_EQ(out, "{2}, {3}, {0}, {99999999999999999999}");
  EXPECT_FALSE(lang.get_MultiLangWordByIDWithRepStrs(10000003, {"a"}, out));
  EXPECT_EQ(out, "no placeholder");
  EXPECT_FALSE(lang.get_MultiLangWordByIDWithRepStrs(10000009, {"a"}, out));
  EXPECT_EQ(out, "");
}

TEST(MultLang, TrimColorInfo) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a[3#red#]b", "aredb"},
      {"[1#x#][22#y#]", "xy"},
      {"[x#y#]", "[x#y#]"},
      {"[1#unclosed", "[1#unclosed"},
      {"[1#a#b#]c", "a#bc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    IMultLangController::TrimColorInfo(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  std::string huge;
  for (int i = 0; i < 20000; ++i) huge += "[1#ab#]";
  IMultLangController::TrimColorInfo(huge);
  EXPECT_EQ(huge.size(), 40000u);
}

}  // namespace multlangcontroller_test
