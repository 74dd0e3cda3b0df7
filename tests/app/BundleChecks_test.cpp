// The bundle step's checks of the language files and of the layouts' texts,
// run on small fixtures as the build runs them: each fault stops the step
// with a line that names where it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace bundle_checks_test {

struct Outcome {
  int status = -1;
  std::string said;
};

// Runs a bundle step on a fixture: root/assets and root/src beside it,
// root/out the bundle's App folder.
Outcome RunStep(const std::string& step, const std::string& root) {
  std::filesystem::create_directories(root + "/assets");
  const std::string command = testsupport::Python() + " " + testsupport::SourceDir() + "/tools/" + step + " --assets " + root +
                              "/assets --out " + root + "/out --tools-bin " + testsupport::BinaryDir() + " 2>&1";
  Outcome outcome;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return outcome;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) outcome.said += buf;
  const int status = pclose(p);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// The step passed, or it failed saying the fault (when one is given).
void ExpectOutcome(const Outcome& got, const char* fault) {
  if (!fault) {
    EXPECT_EQ(got.status, 0) << got.said;
    return;
  }
  EXPECT_NE(got.status, 0);
  EXPECT_NE(got.said.find(fault), std::string::npos) << got.said;
}

const char kLanguageList[] = "[Lang0]\niniFileName=lang_a.txt\n[Lang1]\niniFileName=lang_b.txt\n";

struct LangCase {
  const char* name;
  const char* fileA;
  const char* fileB;
  const char* fault;  // null: the step passes
};

class LanguageCheck : public ::testing::TestWithParam<LangCase> {};

SHARES_A_PROCESS(LanguageCheck);

TEST_P(LanguageCheck, RefusesRepeatedAndMissingIds) {
  const LangCase& c = GetParam();
  const std::string root = testsupport::DocDir() + "/lang_" + c.name;
  ASSERT_TRUE(testsupport::WriteFile(root + "/src/hud/Dlg.cpp",
                                     "// kTextInComment = 12000009; is no use\n"
                                     "constexpr int kTextHello = 12000001;\n"
                                     "constexpr int kTextRowBase = 12000100;  // only added to\n"
                                     "constexpr int kTextLeft = 10;  // a place\n"
                                     "const char* t = HudText(12000002);\n"
                                     "const char* u = GetIniString(12, 0, 3);\n"));
  ASSERT_TRUE(testsupport::WriteFile(root + "/out/ini/languagelst.ini", kLanguageList));
  ASSERT_TRUE(testsupport::WriteFile(root + "/out/ini/lang_a.txt", c.fileA));
  ASSERT_TRUE(testsupport::WriteFile(root + "/out/ini/lang_b.txt", c.fileB));
  const Outcome got = RunStep("gen_05_langcheck.py", root);
  ExpectOutcome(got, c.fault);
}

const char kAllThree[] = "12000001\t\tHello\n12000002\t\tWorld\n12000003\t\tKey\n";

const LangCase kLangCases[] = {
    {"complete", kAllThree, kAllThree, nullptr},
    {"repeated", "12000001\t\tHello\n12000002\t\tWorld\n12000001\t\tHello again\n12000003\t\tKey\n", kAllThree,
     "lang_a.txt:3: text id 12000001 again (first at line 1)"},
    {"lookup_missing", kAllThree, "12000001\t\tHello\n12000003\t\tKey\n",
     "src/hud/Dlg.cpp:5: text id 12000002 (HudText(12000002)) is missing from lang_b.txt"},
    {"constant_missing", "12000002\t\tWorld\n12000003\t\tKey\n", kAllThree,
     "src/hud/Dlg.cpp:2: text id 12000001 (kTextHello) is missing from lang_a.txt"},
    {"key_missing", kAllThree, "12000001\t\tHello\n12000002\t\tWorld\n",
     "src/hud/Dlg.cpp:6: text id 12000003 (GetIniString(12, 0, 3)) is missing from lang_b.txt"},
};

INSTANTIATE_TEST_SUITE_P(Files, LanguageCheck, ::testing::ValuesIn(kLangCases),
                         [](const ::testing::TestParamInfo<LangCase>& info) { return std::string(info.param.name); });

struct LiteralCase {
  const char* name;
  const char* code;   // src/battle/Dlg.cpp
  const char* fault;  // null: the step passes
};

class LiteralCheck : public ::testing::TestWithParam<LiteralCase> {};

SHARES_A_PROCESS(LiteralCheck);

TEST_P(LiteralCheck, RefusesTextsWrittenInTheCode) {
  const LiteralCase& c = GetParam();
  const std::string root = testsupport::DocDir() + "/literal_" + c.name;
  ASSERT_TRUE(testsupport::WriteFile(root + "/src/battle/Dlg.cpp", std::string("int a = 0;\n") + c.code));
  ASSERT_TRUE(testsupport::WriteFile(root + "/out/ini/languagelst.ini", kLanguageList));
  ASSERT_TRUE(testsupport::WriteFile(root + "/out/ini/lang_a.txt", kAllThree));
  ASSERT_TRUE(testsupport::WriteFile(root + "/out/ini/lang_b.txt", kAllThree));
  const Outcome got = RunStep("gen_05_langcheck.py", root);
  ExpectOutcome(got, c.fault);
}

const LiteralCase kLiteralCases[] = {
    {"typed", "std::snprintf(t, n, \"\xE5\x9B\x9E\xE5\x90\x88%d\", s);\n",
     "src/battle/Dlg.cpp:2: \"\xE5\x9B\x9E\xE5\x90\x88%d\" is a text beyond ASCII written in the code"},
    {"gb18030_escape", "SetNumber(label, \"%d\\xC8\\xCB\", count);  // \"%d\xE4\xBA\xBA\"\n",
     "src/battle/Dlg.cpp:2: \"%d\\xC8\\xCB\" is a text beyond ASCII"},
    {"utf8_escape", "x = \"%s(%d\\xE4\\xBA\\xBA)\";\n", "src/battle/Dlg.cpp:2: \"%s(%d\\xE4\\xBA\\xBA)\""},
    {"unicode_escape", "w = L\"\\u4eba\";\n", "src/battle/Dlg.cpp:2: \"\\u4eba\""},
    {"octal_escape", "\n\"\\310\\313\";\n", "src/battle/Dlg.cpp:3: \"\\310\\313\""},
    {"raw", "r = R\"x(\xE4\xBA\xBA)x\";\n", "src/battle/Dlg.cpp:2: \"\xE4\xBA\xBA\""},
    {"ascii", "s = \"tab\\there \\x41 \\101 \\u0041 \\\"q\\\" \\\\\";\n", nullptr},
    {"comments", "// \"\xE4\xBA\xBA\" was the sign\n/* \"\xE4\xBA\xBA\"\n \"\xE4\xBA\xBA\" */ int b;\n", nullptr},
    {"character", "if (c == '\\xFF' || c == '\"') return;\n", nullptr},
    {"marked", "const char kBom[] = \"\\xEF\\xBB\\xBF\";  // not a language text: the byte-order mark\n", nullptr},
    {"marked_above", "// not a language text: the server's own words\nconst char k[] = \"\\xCD\\xE6\";\n", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Code, LiteralCheck, ::testing::ValuesIn(kLiteralCases),
                         [](const ::testing::TestParamInfo<LiteralCase>& info) { return std::string(info.param.name); });

struct FitCase {
  const char* name;
  const char* hdSection;     // the control in the large layout
  const char* smallSection;  // and in the small one
  const char* fault;         // null: the step passes
};

class TextFitCheck : public ::testing::TestWithParam<FitCase> {};

SHARES_A_PROCESS(TextFitCheck);

TEST_P(TextFitCheck, EachCaptionMustFitItsControl) {
  const FitCase& c = GetParam();
  const std::string root = testsupport::DocDir() + "/fit_" + c.name;
  const std::string out = root + "/out";
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/languagelst.ini", "[Lang0]\niniFileName=lang_en.txt\n"));
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/lang_en.txt",
                                     "\xEF\xBB\xBF" "20000001\t\tLog in automatically\n"
                                     "20000002\t\tOne two three four five six seven eight nine ten\n"));
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/font.ini", "fonts/simsun.ttc 14\n"));
  std::filesystem::create_directories(out + "/fonts");
  std::filesystem::copy_file(testsupport::AppDir() + "/fonts/simsun.ttc", out + "/fonts/simsun.ttc");
  const std::string head = "; ---- hud/dlgtest.ini\n[0-500]\nw=600\nh=400\n";
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/gui_hd.ini", head + c.hdSection));
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/gui.ini", head + c.smallSection));
  const Outcome got = RunStep("gen_61_textfit.py", root);
  ExpectOutcome(got, c.fault);
}

const FitCase kFitCases[] = {
    {"fits", "[500-1001]\nx=0\ny=0\nw=400\nh=40\ntext=20000001\nfontSize=22\n",
     "[500-1001]\nx=0\ny=0\nw=188\nh=17\ntext=20000001\nfontSize=10\n", nullptr},
    {"too_narrow_on_the_small_screen", "[500-1001]\nw=400\nh=40\ntext=20000001\nfontSize=22\n",
     "[500-1001]\nw=60\nh=17\ntext=20000001\nfontSize=10\n",
     "gui.ini (480x320): hud/dlgtest.ini [500-1001]: \"Log in automatically\" (lang_en.txt)"},
    {"font_taller_than_the_control", "[500-1001]\nw=400\nh=12\ntext=20000001\nfontSize=22\n",
     "[500-1001]\nw=188\nh=17\ntext=20000001\nfontSize=10\n", "gui_hd.ini (1024x768): hud/dlgtest.ini [500-1001]"},
    // A check box's caption starts at its left offset.
    {"check_box_offset", "[500-1001]\nw=400\nh=40\nAni=check\ntext=20000001\nleftOffset=300\n",
     "[500-1001]\nw=188\nh=17\nAni=check\ntext=20000001\nleftOffset=14\n", "the check box holds 100 x 40"},
    {"lines_fit", "[500-1001]\nw=200\nh=200\ntext=20000002\nbreak=1\nfontSize=20\n",
     "[500-1001]\nw=94\nh=83\ntext=20000002\nbreak=1\nfontSize=10\n", nullptr},
    {"too_many_lines", "[500-1001]\nw=200\nh=40\ntext=20000002\nbreak=1\nfontSize=20\n",
     "[500-1001]\nw=94\nh=83\ntext=20000002\nbreak=1\nfontSize=10\n", "lines of 20 px; the control is 40 high"},
    {"edit_font", "[500-1002]\nw=200\nh=56\npwd=1\nfontSize=24\n", "[500-1002]\nw=94\nh=23\npwd=1\nfontSize=24\n",
     "gui.ini (480x320): hud/dlgtest.ini [500-1002]: the edit's font of 24 px is taller than the edit (23)"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, TextFitCheck, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace bundle_checks_test
