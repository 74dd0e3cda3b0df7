// The bundle step's checks of the language files, of the layouts' texts and
// of the pictures, run on small fixtures as the build runs them: each fault
// stops the step with a line that names where it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/ImageDecode.h"

namespace bundle_checks_test {

using Outcome = testsupport::CommandOutcome;

// Runs a bundle step on a fixture: root/assets and root/src beside it,
// root/out the bundle's App folder.
Outcome RunStep(const std::string& step, const std::string& root) {
  std::filesystem::create_directories(root + "/assets");
  return testsupport::RunCommand(testsupport::Python() + " " + testsupport::SourceDir() + "/tools/" + step +
                                 " --assets " + root + "/assets --out " + root + "/out --tools-bin " +
                                 testsupport::BinaryDir() + " 2>&1");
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
    {"mark_without_reason", "out += \"\\xA3\\xBC\";  // not a language text\n",
     "src/battle/Dlg.cpp:2: a comment says \"not a language text\" without saying why"},
    // English words the player would read, written in the code.
    {"caption", "void F() {\n  m_btn.SetWindowTextWithUTF8(\"Cancel\");\n}\n",
     "src/battle/Dlg.cpp:3: \"Cancel\" is an English text drawn or alerted from the code"},
    {"formatted_alert",
     "void F(int n) {\n  char t[64];\n  std::snprintf(t, sizeof t, \"Error: %d\", n);\n  ShowUsrAlertMsg_UTF8(t);\n}\n",
     "src/battle/Dlg.cpp:4: \"Error: %d\" is an English text drawn or alerted"},
    {"returned_then_drawn",
     "std::string Line(int p) {\n  char line[32];\n  snprintf(line, sizeof(line), \"Loading %d%%\", p);\n"
     "  return line;\n}\n\nvoid Draw() {\n  wchar_t* w = ConvertUtf8ToUnicode(Line(5).c_str());\n"
     "  DrawCentred(w, 10);\n}\n",
     "src/battle/Dlg.cpp:4: \"Loading %d%%\" is an English text drawn or alerted"},
    {"joined_into_a_caption", "void F(int lv) {\n  m_st.SetWindowText((\" (Level \" + std::to_string(lv) + \")\").c_str());\n}\n",
     "src/battle/Dlg.cpp:3: \" (Level \""},
    // Keys, numbers and texts that never reach the screen are no texts.
    {"keys_and_numbers",
     "void F(const Json::Value& reply) {\n  m_st.SetWindowTextWithUTF8(jsonget::String(reply, \"name\").c_str());\n"
     "  const Json::Value& list = reply[\"list\"];\n  m_st.SetWindowText(list.asCString());\n"
     "  char t[16];\n  std::snprintf(t, sizeof t, \"%d/%d\", 1, 2);\n  m_st.SetWindowText(t);\n}\n",
     nullptr},
    {"logged_only", "void F() {\n  char t[64];\n  std::snprintf(t, sizeof t, \"store: no list %s\", \"x\");\n  LogMsg(t);\n}\n",
     nullptr},
    {"marked_with_reason", "void F() {\n  // not a language text: the level mark of every language\n  m_st.SetWindowText(\"Lv.\");\n}\n",
     nullptr},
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
                                     "20000002\t\tOne two three four five six seven eight nine ten\n"
                                     "20000003\t\tPassword\n"));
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
    // A label narrowed below its one word: the word is cut between its
    // letters, and the check names the label rather than stopping.
    {"word_cut_between_letters", "[500-1012]\nw=150\nh=56\ntext=20000003\nbreak=1\nfontSize=26\n",
     "[500-1012]\nw=20\nh=56\ntext=20000003\nbreak=1\nfontSize=26\n",
     "gui.ini (480x320): hud/dlgtest.ini [500-1012]: \"Password\" (lang_en.txt) takes"},
    {"edit_font", "[500-1002]\nw=200\nh=56\npwd=1\nfontSize=24\n", "[500-1002]\nw=94\nh=23\npwd=1\nfontSize=24\n",
     "gui.ini (480x320): hud/dlgtest.ini [500-1002]: the edit's font of 24 px is taller than the edit (23)"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, TextFitCheck, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The step that draws stretched frame pictures at the sizes the layouts use:
// a two-frame rim (like a button's states), a one-frame plate of one colour
// inside its border (drawn by the toolkit's nine-square where it can be),
// a picture that is no frame, and the rim with a mark on its middle (a drop
// button's arrow: a large one, and a small one for a button too small for
// it).
class SizedFrames : public ::testing::Test {
 protected:
  static std::vector<uint8_t> Picture(int width, int height, int border, const std::vector<uint32_t>& rims,
                                      uint32_t fill) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int frame = x / (width / static_cast<int>(rims.size()));
        const int fx = x % (width / static_cast<int>(rims.size()));
        const int fw = width / static_cast<int>(rims.size());
        const bool edge = fx < border || y < border || fx >= fw - border || y >= height - border;
        // The top left corner texel marks the corner, so a copy shows where it went.
        const uint32_t c = fx == 0 && y == 0 ? 0x102030FFu : edge ? rims[static_cast<size_t>(frame)] : fill;
        rgba.insert(rgba.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
      }
    return rgba;
  }
  void SetUp() override {
    root = testsupport::DocDir() + "/sized";
    out = root + "/out";
    ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/rim.png", 16, 8,
                                          Picture(16, 8, 2, {0xC08020FFu, 0x808080FFu}, 0x203060FFu)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/plate.png", 12, 12, Picture(12, 12, 2, {0xC08020FFu}, 0x203060FFu)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/pic.png", 4, 4, Picture(4, 4, 1, {0xFF0000FFu}, 0x00FF00FFu)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/big.png", 6, 4, Picture(6, 4, 0, {0xFF0000FFu}, 0xFF0000FFu)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/small.png", 2, 2, Picture(2, 2, 0, {0xFFFFFFFFu}, 0xFFFFFFFFu)));
    ASSERT_TRUE(testsupport::WriteFile(out + "/ani/ui.ani",
                                       "; images\n[rim]\nFrameAmount=2\nFrame0=data/ui/rim.png,0,0,8,8\n"
                                       "Frame1=data/ui/rim.png,8,0,8,8\n;nine=2,2,2,2\n"
                                       "[plate]\nFrameAmount=1\nFrame0=data/ui/plate.png\n;nine=2,2,2,2\n"
                                       "[pic]\nFrameAmount=1\nFrame0=data/ui/pic.png\n"
                                       "[drop]\nFrameAmount=2\nFrame0=data/ui/rim.png,0,0,8,8\n"
                                       "Frame1=data/ui/rim.png,8,0,8,8\n;nine=2,2,2,2\n;mark=big,small\n"
                                       "[big]\nFrameAmount=1\nFrame0=data/ui/big.png\n"
                                       "[small]\nFrameAmount=1\nFrame0=data/ui/small.png\n"));
    const std::string layout =
        "[500-1]\nw=20\nh=10\nAni=rim\naniStretch=1\n"
        "[500-2]\nw=40\nh=30\nAni=plate\naniStretch=1\ntext=1\n"
        "[500-3]\nw=5\nh=5\nAni=plate\naniStretch=1\n"
        "[500-4]\nw=8\nh=8\nAni=rim\naniStretch=1\n"
        "[500-5]\nw=30\nh=30\nAni=pic\naniStretch=1\n"
        "[500-6]\nw=100\nh=30\ndropBtnWidth=20\nborderSize=2\neditBgAni=plate\ndropDownAni=rim\n"
        "[500-7]\nw=100\nh=30\ndropBtnWidth=20\nborderSize=2\neditBgAni=plate\ndropDownAni=drop\n"
        "[500-8]\nw=8\nh=8\nAni=drop\naniStretch=1\n";
    ASSERT_TRUE(testsupport::WriteFile(out + "/ini/gui_hd.ini", layout));
    ASSERT_TRUE(testsupport::WriteFile(out + "/ini/gui.ini", layout));
  }
  std::string root, out;
};

SHARES_A_PROCESS(SizedFrames);

TEST_F(SizedFrames, StretchedFramesAreDrawnToSize) {
  const Outcome got = RunStep("gen_62_sized.py", root);
  ASSERT_EQ(got.status, 0) << got.said;
  const std::string layout = testsupport::ReadFile(out + "/ini/gui_hd.ini");
  EXPECT_NE(layout.find("[500-1]\nw=20\nh=10\nAni=rim@20x10\naniStretch=1\n"), std::string::npos) << layout;
  EXPECT_NE(layout.find("[500-2]\nw=40\nh=30\nlayerani=plate\ntext=1\n"), std::string::npos) << layout;
  EXPECT_NE(layout.find("Ani=plate@5x5"), std::string::npos) << layout;
  EXPECT_NE(layout.find("[500-4]\nw=8\nh=8\nAni=rim\n"), std::string::npos) << layout;
  EXPECT_NE(layout.find("[500-5]\nw=30\nh=30\nAni=pic\n"), std::string::npos) << layout;
  EXPECT_NE(layout.find("editBgAni=plate@76x26\ndropDownAni=rim@20x26"), std::string::npos) << layout;
  const std::string ani = testsupport::ReadFile(out + "/ani/ui.ani");
  for (const char* name : {"[rim@20x10]", "[plate@5x5]", "[plate@76x26]", "[rim@20x26]"})
    EXPECT_NE(ani.find(name), std::string::npos) << name;

  // The rim at 20 x 10: both frames side by side, each corner where it
  // belongs and the border two texels wide all round.
  Image_Init();
  DecodedImage image;
  ASSERT_TRUE(Image_DecodeFile(out + "/data/ui/sized/rim_20x10.png", image));
  const DecodedLevel& level = image.levels.front();
  ASSERT_EQ(level.width, 40u);
  ASSERT_EQ(level.height, 10u);
  const auto at = [&](int x, int y) {
    const uint8_t* p = &level.data[(static_cast<size_t>(y) * level.width + static_cast<size_t>(x)) * 4];
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  };
  EXPECT_EQ(at(0, 0), 0x102030FFu);
  EXPECT_EQ(at(20, 0), 0x102030FFu);
  for (int x : {1, 10, 18, 19}) EXPECT_EQ(at(x, 9), 0xC08020FFu) << x;
  for (int y : {1, 5, 9}) EXPECT_EQ(at(39, y), 0x808080FFu) << y;
  for (int x : {2, 9, 17}) EXPECT_EQ(at(x, 5), 0x203060FFu) << x;

  // The marked rim, also at its own size: the large mark in the middle of a
  // button it fits in, a pressed frame's one texel lower; the small one where
  // the large would cover the border.
  EXPECT_NE(layout.find("dropDownAni=drop@20x26"), std::string::npos) << layout;
  EXPECT_NE(layout.find("Ani=drop@8x8"), std::string::npos) << layout;
  DecodedImage drop;
  ASSERT_TRUE(Image_DecodeFile(out + "/data/ui/sized/drop_20x26.png", drop));
  const DecodedLevel& dl = drop.levels.front();
  ASSERT_EQ(dl.width, 40u);
  const auto dropAt = [&](int x, int y) {
    const uint8_t* p = &dl.data[(static_cast<size_t>(y) * dl.width + static_cast<size_t>(x)) * 4];
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  };
  for (int x : {8, 12}) {  // the mark's first texel is its corner's
    EXPECT_EQ(dropAt(x, 11), 0xFF0000FFu) << x;  // rows 11 to 14
    EXPECT_EQ(dropAt(x, 10), 0x203060FFu) << x;
    EXPECT_EQ(dropAt(20 + x, 15), 0xFF0000FFu) << x;  // pressed: rows 12 to 15
    EXPECT_EQ(dropAt(20 + x, 11), 0x203060FFu) << x;
  }
  EXPECT_EQ(dropAt(6, 12), 0x203060FFu);
  DecodedImage small;
  ASSERT_TRUE(Image_DecodeFile(out + "/data/ui/sized/drop_8x8.png", small));
  const DecodedLevel& sl = small.levels.front();
  ASSERT_EQ(sl.width, 16u);
  const uint8_t* centre = &sl.data[(4u * sl.width + 4u) * 4];
  EXPECT_EQ(centre[0], 0xFF);
  EXPECT_EQ(centre[1], 0xFF);  // white: the small mark

  // A second run over its own output changes nothing.
  const Outcome again = RunStep("gen_62_sized.py", root);
  ASSERT_EQ(again.status, 0) << again.said;
  EXPECT_EQ(testsupport::ReadFile(out + "/ani/ui.ani"), ani);
  EXPECT_EQ(testsupport::ReadFile(out + "/ini/gui_hd.ini"), layout);
}

// The pictures a player meets beside their names: the manor's building
// kinds are drawn as the language file names them, and the picture check
// refuses a set whose things share a picture and a flat block where a layout
// names a picture.
// Frame n of a strip of frames w wide: its RGBA bytes, row by row.
std::vector<uint8_t> Frame(const DecodedLevel& level, unsigned n, unsigned w) {
  std::vector<uint8_t> out;
  for (unsigned y = 0; y < level.height; ++y) {
    const auto row = level.data.begin() + static_cast<std::ptrdiff_t>((y * level.width + n * w) * 4);
    out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(w * 4));
  }
  return out;
}

bool Decode(const std::string& path, DecodedLevel& level) {
  Image_Init();
  DecodedImage image;
  if (!Image_DecodeFile(path, image) || image.levels.empty() || image.format != 0x1908) return false;
  level = image.levels.front();
  return true;
}

// The language file with the names of two building kinds swapped, or one
// renamed.
std::string LanguageWith(const std::vector<std::pair<std::string, std::string>>& names) {
  std::ifstream in(testsupport::SourceDir() + "/assets/ini/lang_en.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string out, line;
  while (std::getline(text, line)) {
    for (const auto& [id, name] : names) {
      if (line.rfind(id + "\t", 0) == 0) line = id + "\t\t" + name + (line.back() == '\r' ? "\r" : "");
    }
    out += line + "\n";
  }
  return out;
}

// The chooser, the plots and the queue name a kind by the language file
// (21000001 + kind x 100); the pictures were drawn in an order of their own,
// so that a farm showed a hut and logs, a sawmill stones. With the names of
// kinds 2 and 3 swapped their pictures swap, and the others stay.
TEST(ManorArt, EachBuildingKindIsDrawnAsItsNameSays) {
  DecodedLevel shipped;
  ASSERT_TRUE(Decode(testsupport::AppDir() + "/data/atlas/buildings.png", shipped));
  ASSERT_EQ(shipped.width, 80u * 13);

  const std::string root = testsupport::DocDir() + "/manor";
  ASSERT_TRUE(testsupport::WriteFile(root + "/assets/ini/lang_en.txt",
                                     LanguageWith({{"21000201", "Sawmill"}, {"21000301", "Farm"}})));
  const Outcome got = RunStep("gen_48_manor.py", root);
  ASSERT_EQ(got.status, 0) << got.said;
  DecodedLevel swapped;
  ASSERT_TRUE(Decode(root + "/out/data/atlas/buildings.png", swapped));
  ASSERT_EQ(swapped.width, shipped.width);
  EXPECT_EQ(Frame(swapped, 1, 80), Frame(shipped, 2, 80)) << "kind 2, named Sawmill";
  EXPECT_EQ(Frame(swapped, 2, 80), Frame(shipped, 1, 80)) << "kind 3, named Farm";
  for (unsigned n : {0u, 3u, 4u, 7u, 12u}) EXPECT_EQ(Frame(swapped, n, 80), Frame(shipped, n, 80)) << n;

  // A kind whose name no drawing shows stops the step, naming it.
  ASSERT_TRUE(testsupport::WriteFile(root + "/assets/ini/lang_en.txt", LanguageWith({{"21000501", "Lighthouse"}})));
  const Outcome unknown = RunStep("gen_48_manor.py", root);
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.said.find("building kind 5 is named 'Lighthouse'"), std::string::npos) << unknown.said;
}

// A fixture bundle: atlas 47 (the build chooser's kinds) of twelve frames
// and a layout naming one picture.
struct Shape {
  int x0, y0, x1, y1;
  uint32_t colour;
};

std::vector<uint8_t> Strip(const std::vector<Shape>& frames, int w, int h) {
  const int count = static_cast<int>(frames.size());
  std::vector<uint8_t> rgba(static_cast<size_t>(w * count * h) * 4, 0);
  for (int f = 0; f < count; ++f) {
    const Shape& s = frames[static_cast<size_t>(f)];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool in = x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1;
        const uint32_t c = in ? s.colour : 0x304060FFu;
        uint8_t* p = &rgba[static_cast<size_t>((y * w * count + f * w + x) * 4)];
        p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
      }
  }
  return rgba;
}

struct CheckCase {
  const char* name;
  // Frames 1 to 12 of the chooser: frame k a box of its own unless the case
  // changes it.
  int changed;       // the frame the case changes (0: none)
  Shape shape;       // what it becomes
  // The picture the layout names, 20 x 20 (a 20 x 3 rule when its name ends
  // in "rule"); one whose name starts with "slot" is the server list's
  // entry's instead (frame 0 with a server, 2 without), beside "pic".
  const char* ani;
  const char* fault; // null: the step passes
};

Shape Own(int k) { return Shape{2 + k, 2 + k % 3, 30 - k, 20 + k % 5, 0xE0C040FFu}; }

const CheckCase kCheckCases[] = {
    {"DistinctPictures", 0, {}, "pic", nullptr},
    {"TheSamePicture", 5, Own(4), "pic", "the build chooser's building kinds: pictures 4 and 5 are one drawing"},
    {"OneDrawingInOtherColours", 9, {Own(2).x0, Own(2).y0, Own(2).x1, Own(2).y1, 0x20E020FFu}, "pic",
     "the build chooser's building kinds: pictures 2 and 9 are one drawing"},
    {"AFlatKind", 7, {0, 0, 40, 30, 0x808080FFu}, "pic", "the build chooser's building kinds: picture 7 is one flat colour"},
    {"AFlatBlockInALayout", 0, {}, "block", "gui_hd.ini [500-1] Ani=block: frame 0 is one flat colour"},
    {"AOneColourRule", 0, {}, "rule", nullptr},
    {"ANothingFrame", 0, {}, "clear", nullptr},
    {"AnEmptyServerEntryOfItsOwn", 0, {}, "slotown", nullptr},
    {"AnEmptyServerEntryAsAGreyedButton", 0, {}, "slotgrey",
     "the server list: an entry with a server and an empty one: pictures 0 and 2 are one drawing"},
};

class PictureCheck : public ::testing::TestWithParam<CheckCase> {};

SHARES_A_PROCESS(PictureCheck);

TEST_P(PictureCheck, RefusesSharedPicturesAndFlatBlocks) {
  const CheckCase& c = GetParam();
  const std::string root = testsupport::DocDir() + "/check_" + c.name;
  const std::string out = root + "/out";
  std::vector<Shape> kinds = {{0, 0, 0, 0, 0}};
  for (int k = 1; k <= 12; ++k) kinds.push_back(k == c.changed ? c.shape : Own(k));
  ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/atlas/buildings.png", 40 * 13, 30, Strip(kinds, 40, 30)));
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/spriteatlas.ini",
                                     "[total]\ncount=47\n[00047]\nframewidth=40\nframeheight=30\nframecount=13\n"
                                     "srcfile=data/atlas/buildings.png\n"));
  ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/pic.png", 20, 20, Strip({Own(3)}, 20, 20)));
  ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/block.png", 20, 20, Strip({{0, 0, 20, 20, 0xC02020FFu}}, 20, 20)));
  ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/rule.png", 20, 3, Strip({{0, 0, 20, 3, 0xC0A040FFu}}, 20, 3)));
  ASSERT_TRUE(testsupport::WriteRgbaPng(out + "/data/ui/clear.png", 20, 20, std::vector<uint8_t>(20 * 20 * 4, 0)));
  // A server entry's frames: with a server, an empty socket of its own, and
  // the first greyed.
  ASSERT_TRUE(testsupport::WriteRgbaPng(
      out + "/data/ui/slot.png", 40 * 3, 30,
      Strip({Own(3), Own(4), {Own(3).x0, Own(3).y0, Own(3).x1, Own(3).y1, 0x808080FFu}}, 40, 30)));
  ASSERT_TRUE(testsupport::WriteFile(out + "/ani/ui.ani",
                                     "[slotown]\nFrameAmount=3\nFrame0=data/ui/slot.png,0,0,40,30\n"
                                     "Frame1=data/ui/slot.png,40,0,40,30\nFrame2=data/ui/slot.png,40,0,40,30\n"
                                     "[slotgrey]\nFrameAmount=3\nFrame0=data/ui/slot.png,0,0,40,30\n"
                                     "Frame1=data/ui/slot.png,40,0,40,30\nFrame2=data/ui/slot.png,80,0,40,30\n"
                                     "[pic]\nFrameAmount=1\nFrame0=data/ui/pic.png\n"
                                     "[block]\nFrameAmount=1\nFrame0=data/ui/block.png\n"
                                     "[rule]\nFrameAmount=1\nFrame0=data/ui/rule.png\n"
                                     "[clear]\nFrameAmount=1\nFrame0=data/ui/clear.png,0,0,20,20\n"));
  const bool slot = std::string(c.ani).rfind("slot", 0) == 0;
  ASSERT_TRUE(testsupport::WriteFile(out + "/ini/gui_hd.ini",
                                     std::string("[500-1]\nw=20\nh=20\nAni=") + (slot ? "pic" : c.ani) + "\n" +
                                         (slot ? std::string("[259-1030]\nw=40\nh=30\nAni=") + c.ani + "\n" : "")));

  ExpectOutcome(RunStep("gen_95_pictures.py", root), c.fault);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureCheck, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

}  // namespace bundle_checks_test
