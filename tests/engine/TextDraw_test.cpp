// CMyBitmap's text half: fonts from the settings files, drawing in the five
// styles, measuring, lead bytes and batching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/Ani.h"
#include "engine/BaseFunc.h"
#include "engine/FontEngine.h"
#include "engine/FontStream.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"

namespace textdraw_test {

constexpr const char* kFace = "fonts/simsun.ttc";
// "中文测试" in GBK and as wide text.
const char* const kGbk = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";
const wchar_t* const kWide = L"\u4E2D\u6587\u6D4B\u8BD5";
constexpr K5_POS kNoOffset{0, 0};

class TextDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    ASSERT_TRUE(testsupport::StartEngineDevice());
  }
  void StartFonts() { ASSERT_TRUE(CMyBitmap::GameFontCreate()); }
  static K5_SIZE Measure(const char* text, int size) {
    return CMyBitmap::CalcuTextExtent(text, kFace, size, nullptr, 0);
  }
};

TEST_F(TextDrawTest, TheDefaultFontComesFromTheSettingsFile) {
  StartFonts();
  EXPECT_EQ(CMyBitmap::GetFontSize(), 14);
  EXPECT_STREQ(CMyBitmap::GetDefaultFontName(), kFace);
  EXPECT_EQ(QueryTextureFontSize(20), 32);
}

struct FontIniCase {
  const char* name;
  const char* fontIni;     // null: no file
  const char* codePage;    // null: no file
  bool created;
  int size;
  int levelOf40;
  const char* logged;
};

void PrintTo(const FontIniCase& c, std::ostream* os) { *os << c.name; }

class FontSettingsTest : public TextDrawTest, public ::testing::WithParamInterface<FontIniCase> {};

TEST_P(FontSettingsTest, ReadsOrRefusesTheSettings) {
  const FontIniCase& c = GetParam();
  std::remove((testsupport::AppDir() + "/ini/font.ini").c_str());
  std::remove((testsupport::AppDir() + "/ini/codepage.ini").c_str());
  if (c.fontIni) testsupport::WriteFile(testsupport::AppDir() + "/ini/font.ini", c.fontIni);
  if (c.codePage) testsupport::WriteFile(testsupport::AppDir() + "/ini/codepage.ini", c.codePage);
  Font_ClearFontSizeLevels();
  EXPECT_EQ(CMyBitmap::GameFontCreate(), c.created);
  if (c.created) {
    EXPECT_EQ(CMyBitmap::GetFontSize(), c.size);
    EXPECT_EQ(QueryTextureFontSize(40), c.levelOf40);
  }
  if (c.logged) {
    EXPECT_NE(testsupport::ReadTodaysLog().find(c.logged), std::string::npos) << c.logged;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontSettingsTest,
    ::testing::Values(
        FontIniCase{"Missing", nullptr, nullptr, false, 0, 0, "/ini/font.ini open error."},
        FontIniCase{"NoSpace", "fonts/simsun.ttc", nullptr, false, 0, 0, "Wrong Font.ini settings!"},
        FontIniCase{"ZeroSize", "fonts/simsun.ttc 0\n", nullptr, true, 12, 64, "Wrong Font.ini settings!"},
        FontIniCase{"MissingFace", "fonts/absent.ttf 12", nullptr, false, 0, 0, "Can not find font: [fonts/absent.ttf 12]"},
        FontIniCase{"OwnLevels", "fonts/simsun.ttc 20", "936\n24\n0\n48\n", true, 20, 48, nullptr},
        FontIniCase{"NoLevelsGiven", "fonts/simsun.ttc 20", "936\n", true, 20, 64, nullptr}),
    [](const ::testing::TestParamInfo<FontIniCase>& info) { return info.param.name; });

TEST_F(TextDrawTest, ExtentCoversTheWidestLineAndEveryLine) {
  StartFonts();
  // Two characters, a newline, four characters, in size 16.
  const K5_SIZE both = Measure("\xD6\xD0\xCE\xC4\n\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4", 16);
  EXPECT_EQ(both.height, 16 + 4 + 16);
  EXPECT_EQ(both.width, Measure(kGbk, 16).width);
  EXPECT_GT(both.width, 0);
  const K5_SIZE one = Measure("A", 16);
  EXPECT_EQ(one.height, 16);
  EXPECT_EQ(Measure("A\n", 16).height, 36);
  EXPECT_EQ(Measure("", 16).width, 0);
  EXPECT_EQ(Measure(nullptr, 16).height, 0);
  EXPECT_EQ(CMyBitmap::CalcuTextExtentW(kWide, kFace, 16, nullptr, 0).width, Measure(kGbk, 16).width);
}

bool FontFaceIsFixedWidth(int size) {
  K5Font* font = nullptr;
  if (!Font_Create(&font, kFace, size, false)) return false;
  const bool fixed = font->fixedWidth;
  Font_Release(&font);
  return fixed;
}

TEST_F(TextDrawTest, ShowStringKeepsAFixedPitchOnlyInAFixedWidthFace) {
  StartFonts();
  CMyBitmap::Begin3D();
  auto show = [](const char* text) {
    return CMyBitmap::ShowString(0, 0, 0xFFFFFFFF, text, kFace, 12, true, 0, 0, kNoOffset);
  };
  // The bundle's face is proportional: its glyphs keep their own advances
  // (the half-cell pitch, 6 pixels, would put "i" far from "A" and the next
  // glyph over a "W"); a fixed-width face would advance by its cell.
  ASSERT_FALSE(FontFaceIsFixedWidth(12));
  EXPECT_EQ(show("A"), Measure("A", 12).width);
  EXPECT_EQ(show("\xD6\xD0"), Measure("\xD6\xD0", 12).width);
  EXPECT_EQ(show("Ai\xD6\xD0"), Measure("Ai\xD6\xD0", 12).width);
  // ShowStringEx takes the glyphs' own advances.
  const K5_SIZE own = CMyBitmap::ShowStringEx(0, 0, 0xFFFFFFFF, "Ai", kFace, 12, true, 0, 0, kNoOffset);
  EXPECT_EQ(own.width, Measure("A", 12).width + Measure("i", 12).width);
  CMyBitmap::End3D();
}

// The login screen's network sign: "WIFI" by ShowString in its green with a
// black outline, at its size on either screen. Each letter must stand apart:
// columns holding the letters' green (blended into the outline at the edges
// of small glyphs) come in four runs, W the widest.
struct SignCase {
  int size;
  K5_POS offset;
};

class NetworkSignTest : public TextDrawTest, public ::testing::WithParamInterface<SignCase> {};

SHARES_A_PROCESS(NetworkSignTest);

TEST_P(NetworkSignTest, EveryLetterOfTheSignShows) {
  StartFonts();
  // [first, last] columns of each run of the sign's green.
  const auto runsOf = [](const char* text) {
    testsupport::BeginFrame();
    CMyBitmap::ShowString(10, 10, 0xFF36AB12, text, kFace, GetParam().size, true, 2, 0xFF000000, GetParam().offset);
    const testsupport::Frame frame = testsupport::PresentFrame();
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < 200; ++x) {
      bool lit = false;
      for (int y = 0; y < 60 && !lit; ++y) {
        const uint32_t p = frame.At(x, y);
        const uint32_t r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
        lit = g >= 0x50 && g > 2 * r && g > 2 * b;
      }
      if (!lit) continue;
      if (!runs.empty() && runs.back().second == x - 1) {
        runs.back().second = x;
      } else {
        runs.emplace_back(x, x);
      }
    }
    return runs;
  };
  const std::vector<std::pair<int, int>> w = runsOf("W");
  ASSERT_EQ(w.size(), 1u);
  const std::vector<std::pair<int, int>> sign = runsOf("WIFI");
  ASSERT_EQ(sign.size(), 4u) << "W, I, F, I at size " << GetParam().size;
  // The next letter's outline may darken the W's faint last column, no more.
  EXPECT_EQ(sign[0].first, w[0].first);
  EXPECT_GE(sign[0].second, w[0].second - 1) << "the W is whole";
}

INSTANTIATE_TEST_SUITE_P(Screens, NetworkSignTest,
                         ::testing::Values(SignCase{25, K5_POS{2, 2}}, SignCase{11, K5_POS{1, 1}}),
                         [](const ::testing::TestParamInfo<SignCase>& info) {
                           return "Size" + std::to_string(info.param.size);
                         });

// Outlined text at the small screen's size: the next letter's outline
// leaves a round letter whole ("Overview" read "Cverview" when each glyph
// was drawn with its outline in turn). The O's light pixels all stay.
TEST_F(TextDrawTest, TheNextLettersOutlineLeavesALetterWhole) {
  StartFonts();
  const int right = 10 + Measure("O", 10).width;
  const auto lightInO = [&](const char* text) {
    testsupport::BeginFrame();
    CMyBitmap::ShowString(10, 10, 0xFFFFFFFF, text, kFace, 10, false, 2, 0xFF000000, kNoOffset);
    const testsupport::Frame frame = testsupport::PresentFrame();
    int light = 0;
    for (int x = 0; x < right; ++x) {
      for (int y = 0; y < 40; ++y) {
        const uint32_t p = frame.At(x, y);
        if ((p >> 24) >= 0xC0 && ((p >> 16) & 0xFF) >= 0xC0 && ((p >> 8) & 0xFF) >= 0xC0) ++light;
      }
    }
    return light;
  };
  const int alone = lightInO("O");
  ASSERT_GT(alone, 0);
  for (const char* text : {"Ov", "OK", "Overview"}) EXPECT_GE(lightInO(text), alone) << text;
}

// Outlined text as eight copies of it in the ring colour, each moved a pixel
// one way, then the text itself: what the outline style must show.
void ShowCopiesThenText(int x, int y, uint32_t ink, uint32_t ring, const char* text, int size, bool antialias) {
  for (const K5_POS move : {K5_POS{-1, 0}, K5_POS{1, 0}, K5_POS{0, -1}, K5_POS{0, 1}, K5_POS{-1, -1}, K5_POS{1, -1},
                            K5_POS{-1, 1}, K5_POS{1, 1}}) {
    CMyBitmap::ShowStringEx(x + move.x, y + move.y, ring, text, kFace, size, antialias, TEXT_STYLE_PLAIN, 0,
                            kNoOffset);
  }
  CMyBitmap::ShowStringEx(x, y, ink, text, kFace, size, antialias, TEXT_STYLE_PLAIN, 0, kNoOffset);
}

struct OutlineCase {
  const char* name;
  int size;
  bool antialias;
  uint32_t background;  // ARGB, 0 for none
  uint32_t ring;        // ARGB
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class OutlinePictureTest : public TextDrawTest, public ::testing::WithParamInterface<OutlineCase> {};

SHARES_A_PROCESS(OutlinePictureTest);

// An outline is drawn as one picture of the glyph moved by a pixel every
// way: it must show what the glyph's eight moved copies drawn one over
// another show, but for rounding: each of the copies' eight blends rounds to
// a whole colour level, which the one blend of the picture does once. A
// translucent ring is darker where the copies overlap, which one picture in
// its colour cannot show: it must stay eight copies.
TEST_P(OutlinePictureTest, ShowsWhatEightMovedCopiesShow) {
  const OutlineCase& c = GetParam();
  StartFonts();
  const char* const text = "Overview Wg \xD6\xD0";
  constexpr uint32_t kInk = 0xFFFFE080;
  const uint32_t kRing = c.ring;
  const auto draw = [&](bool copies) {
    testsupport::BeginFrame();
    const K5_RECT back{0, 0, 1024, 100};
    if (c.background != 0) CMyBitmap::ShowBlocks(&back, 1, c.background);
    if (copies) {
      ShowCopiesThenText(20, 20, kInk, kRing, text, c.size, c.antialias);
    } else {
      CMyBitmap::ShowStringEx(20, 20, kInk, text, kFace, c.size, c.antialias, TEXT_STYLE_OUTLINE, kRing,
                              kNoOffset);
    }
    return testsupport::PresentFrame();
  };
  const testsupport::Frame outlined = draw(false);
  const testsupport::Frame copies = draw(true);
  const int background = copies.Count(copies.At(0, 0) & 0xFFFFFF);
  ASSERT_GT(copies.width * copies.height - background, 20);
  int worst = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < copies.width; ++x) {
      for (int shift = 8; shift < 32; shift += 8) {
        const int a = static_cast<int>(outlined.At(x, y) >> shift & 0xFF);
        const int b = static_cast<int>(copies.At(x, y) >> shift & 0xFF);
        worst = std::max(worst, std::abs(a - b));
      }
    }
  }
  EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutlinePictureTest,
                         ::testing::Values(OutlineCase{"Small", 10, false, 0, 0xFF203060},
                                           OutlineCase{"Large", 32, false, 0, 0xFF203060},
                                           OutlineCase{"SmoothSmall", 11, true, 0xFF808080, 0xFF203060},
                                           OutlineCase{"SmoothLarge", 25, true, 0xFF40A040, 0xFF203060},
                                           OutlineCase{"TranslucentRing", 16, true, 0xFFC0C0C0, 0x80203060}),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

// A word whose next letter is the first on a fresh glyph texture: that
// letter's outline still goes under the letter before it (drawn texture by
// texture, it cut a notch into the letter).
TEST_F(TextDrawTest, AnOutlineOnTheNextGlyphTextureLeavesTheLetterBeforeWhole) {
  StartFonts();
  constexpr int kSize = 31;
  Measure("W", kSize);
  // Letters no other test draws at this size fill the glyph texture.
  const uint32_t textures = Font_GetStats().texturesCreated;
  for (uint32_t c = 0x4E00; Font_GetStats().texturesCreated == textures; ++c) {
    const wchar_t wide[2] = {static_cast<wchar_t>(c), 0};
    ASSERT_LT(c, 0x4F00u);
    CMyBitmap::CalcuTextExtentW(wide, kFace, kSize, nullptr, 0);
  }
  const auto draw = [&](bool copies) {
    testsupport::BeginFrame();
    if (copies) {
      ShowCopiesThenText(20, 20, 0xFFFFFFFF, 0xFF000000, "WV", kSize, false);
    } else {
      CMyBitmap::ShowStringEx(20, 20, 0xFFFFFFFF, "WV", kFace, kSize, false, TEXT_STYLE_OUTLINE, 0xFF000000,
                              kNoOffset);
    }
    return testsupport::PresentFrame();
  };
  const testsupport::Frame copies = draw(true);
  const testsupport::Frame outlined = draw(false);
  EXPECT_GT(Font_GetStats().texturesCreated, textures);
  EXPECT_EQ(outlined.Count(0xFFFFFF), copies.Count(0xFFFFFF));
  EXPECT_EQ(outlined.Count(0x000000), copies.Count(0x000000));
}

TEST_F(TextDrawTest, ATextEndingInALeadByteCountsItAsOneMissingCharacter) {
  StartFonts();
  EXPECT_EQ(Measure("A\xD6", 12).width, Measure("A", 12).width + 12);
  CMyBitmap::Begin3D();
  EXPECT_EQ(CMyBitmap::ShowStringEx(0, 0, 0xFFFFFFFF, "A\xD6", kFace, 12, true, 0, 0, kNoOffset).width,
            Measure("A", 12).width + 12);
  CMyBitmap::End3D();
  // A character no face has leaves a blank of the cell width.
  EXPECT_EQ(CMyBitmap::CalcuTextExtentW(L"\uE000", kFace, 12, nullptr, 0).width, 12);
}

// A control byte in a text (a player's name, a chat line) is drawn as
// nothing and takes no room.
TEST_F(TextDrawTest, AControlCharacterDrawsNothingAndTakesNoRoom) {
  StartFonts();
  EXPECT_EQ(Measure("A\x01\x1B\x7F" "B", 12).width, Measure("AB", 12).width);
  EXPECT_EQ(CMyBitmap::CalcuTextExtentW(L"A\x01" L"B", kFace, 12, nullptr, 0).width, Measure("AB", 12).width);
  testsupport::BeginFrame();
  CMyBitmap::ShowStringEx(10, 10, 0xFFFFFFFF, "\x01\x02\x1F", kFace, 12, false, 0, 0, kNoOffset);
  EXPECT_EQ(testsupport::PresentFrame().Count(0xFFFFFF), 0);
}

struct LeadCase {
  const char* text;
  int pos;
  bool lead;
};

class LeadByteTest : public TextDrawTest, public ::testing::WithParamInterface<LeadCase> {};

SHARES_A_PROCESS(LeadByteTest);

TEST_P(LeadByteTest, TellsLeadFromTrailBytes) {
  const LeadCase& c = GetParam();
  EXPECT_EQ(CMyBitmap::IsDBCSLeadByte(c.text, c.pos), c.lead) << c.pos;
}

void PrintTo(const LeadCase& c, std::ostream* os) { *os << (c.text ? "text" : "null") << " at " << c.pos; }

INSTANTIATE_TEST_SUITE_P(Cases, LeadByteTest,
                         ::testing::Values(LeadCase{"\xD6\xD0", 0, true}, LeadCase{"\xD6\xD0", 1, false},
                                           LeadCase{"a\xD6\xD0", 1, true}, LeadCase{"a\xD6\xD0", 2, false},
                                           // B2 after the lead byte B2 is a trail byte; the next B2 leads.
                                           LeadCase{"\xB2\xB2\xB2\xB2", 1, false}, LeadCase{"\xB2\xB2\xB2\xB2", 2, true},
                                           LeadCase{"ab", 1, false}, LeadCase{"\xD6\xD0", 2, false},
                                           LeadCase{"\xD6\xD0", -1, false}, LeadCase{nullptr, 0, false}));

// Stands in for the emotion icons: none exist.
class NoIcons : public IDataIcon {
 public:
  CAni* GetIconAni(int) override { return nullptr; }
};

TEST_F(TextDrawTest, EmotionEscapesMeasureAsIconsOnlyWithAnIconSource) {
  StartFonts();
  NoIcons icons;
  const int chars = Measure("#12", 16).width;
  EXPECT_EQ(chars, Measure("#", 16).width + Measure("1", 16).width + Measure("2", 16).width);
  EXPECT_EQ(CMyBitmap::CalcuTextExtent("#12", kFace, 16, &icons, 20).width, 20);
  EXPECT_EQ(CMyBitmap::CalcuTextExtent("#12", kFace, 16, &icons, 0).width, 16);
  EXPECT_EQ(CMyBitmap::CalcuTextExtent("a#12#1", kFace, 16, &icons, 20).width,
            Measure("a", 16).width + 20 + Measure("#1", 16).width);
  EXPECT_EQ(CMyBitmap::CalcuTextExtentW(L"#07", kFace, 16, &icons, 20).width, 20);
}

TEST_F(TextDrawTest, TheSameTextAsGbkAndAsWideTextDrawsTheSamePixels) {
  StartFonts();
  testsupport::BeginFrame();
  CMyBitmap::ShowStringEx(40, 40, 0xFFFFFFFF, kGbk, kFace, 24, true, 2, 0xFF000000, kNoOffset);
  const testsupport::Frame gbk = testsupport::PresentFrame();
  testsupport::BeginFrame();
  CMyBitmap::ShowStringW(40, 40, 0xFFFFFFFF, kWide, kFace, 24, true, 2, 0xFF000000, kNoOffset);
  const testsupport::Frame wide = testsupport::PresentFrame();
  EXPECT_GT(gbk.Count(0xFFFFFF), 50);
  EXPECT_EQ(gbk.rgba, wide.rgba);
}

TEST_F(TextDrawTest, AScrambledFontDrawsLikeItsPlainFile) {
  StartFonts();
  std::string bytes = testsupport::ReadFile(testsupport::AppDir() + "/" + kFace);
  ASSERT_GT(bytes.size(), 128u);
  FontScramble(bytes, FontScrambleByte());
  const std::string scrambled = testsupport::DocDir() + "/fonts/simsun.TZY";
  ASSERT_TRUE(testsupport::WriteFile(scrambled, bytes));
  const auto draw = [](const char* face) {
    testsupport::BeginFrame();
    CMyBitmap::ShowStringEx(40, 40, 0xFFFFFFFF, kGbk, face, 24, true, 0, 0, kNoOffset);
    return testsupport::PresentFrame();
  };
  const testsupport::Frame plain = draw(kFace);
  const testsupport::Frame unscrambled = draw(scrambled.c_str());
  EXPECT_GT(plain.Count(0xFFFFFF), 50);
  EXPECT_EQ(plain.rgba, unscrambled.rgba);
}

TEST_F(TextDrawTest, WithoutAntialiasColoursBecomeOpaque) {
  StartFonts();
  testsupport::BeginFrame();
  CMyBitmap::ShowStringEx(100, 100, 0x00FF0000, kGbk, kFace, 24, false, 0, 0, kNoOffset);
  const testsupport::Frame frame = testsupport::PresentFrame();
  EXPECT_GT(frame.Count(0xFF0000), 50);
  const testsupport::Frame::Box box = frame.BoxOf(0xFF0000);
  EXPECT_GE(box.left, 100);
  EXPECT_GE(box.top, 100);
  EXPECT_LE(box.bottom, 100 + 24 + 4);
}

TEST_F(TextDrawTest, StylesAddShadowOutlineAndCornerColours) {
  StartFonts();
  const auto draw = [](int style, K5_POS offset) {
    testsupport::BeginFrame();
    CMyBitmap::ShowStringEx(200, 200, 0xFFFFFFFF, "H", kFace, 32, false, style, 0xFF0000FF, offset);
    return testsupport::PresentFrame();
  };
  const testsupport::Frame plain = draw(0, kNoOffset);
  const testsupport::Frame::Box glyph = plain.BoxOf(0xFFFFFF);
  ASSERT_GT(glyph.right, glyph.left);
  EXPECT_EQ(plain.Count(0x0000FF), 0);

  const testsupport::Frame shadow = draw(1, K5_POS{5, 6});
  const testsupport::Frame::Box dark = shadow.BoxOf(0x0000FF);
  EXPECT_EQ(dark.right, glyph.right + 5);
  EXPECT_EQ(dark.bottom, glyph.bottom + 6);

  const testsupport::Frame outline = draw(2, kNoOffset);
  const testsupport::Frame::Box ring = outline.BoxOf(0x0000FF);
  EXPECT_EQ(ring.left, glyph.left - 1);
  EXPECT_EQ(ring.top, glyph.top - 1);
  EXPECT_EQ(ring.right, glyph.right + 1);
  EXPECT_EQ(ring.bottom, glyph.bottom + 1);
  EXPECT_EQ(outline.Count(0xFFFFFF), plain.Count(0xFFFFFF));

  const testsupport::Frame extruded = draw(3, K5_POS{2, 1});
  EXPECT_EQ(extruded.BoxOf(0x0000FF).right, glyph.right + 2);
  EXPECT_EQ(extruded.BoxOf(0x0000FF).bottom, glyph.bottom + 1);

  const uint32_t saved[4] = {g_clrTextCorners[0], g_clrTextCorners[1], g_clrTextCorners[2], g_clrTextCorners[3]};
  for (uint32_t& corner : g_clrTextCorners) corner = 0xFF00FF00;
  const testsupport::Frame corners = draw(4, kNoOffset);
  for (int i = 0; i < 4; ++i) g_clrTextCorners[i] = saved[i];
  EXPECT_EQ(corners.Count(0x00FF00), plain.Count(0xFFFFFF));
  EXPECT_EQ(corners.Count(0xFFFFFF), 0);
}

TEST_F(TextDrawTest, BatchedTextIsDrawnOnceAtTheEnd) {
  StartFonts();
  testsupport::BeginFrame();
  CMyBitmap::ShowString(10, 10, 0xFFFFFFFF, "warm", kFace, 14, true, 0, 0, kNoOffset);
  CMyBitmap::FontDrawBegin();
  const uint32_t calls = Font_GetStats().drawCalls;
  CMyBitmap::ShowString(10, 10, 0xFFFFFFFF, "one", kFace, 14, true, 0, 0, kNoOffset);
  CMyBitmap::ShowString(10, 40, 0xFFFFFFFF, "two", kFace, 14, true, 0, 0, kNoOffset);
  EXPECT_EQ(Font_GetStats().drawCalls, calls);
  CMyBitmap::FontDrawEnd();
  EXPECT_EQ(Font_GetStats().drawCalls, calls + 1);
  const testsupport::Frame frame = testsupport::PresentFrame();
  const testsupport::Frame::Box box = frame.BoxOf(0xFFFFFF);
  EXPECT_LT(box.top, 30);
  EXPECT_GT(box.bottom, 40);
}

TEST_F(TextDrawTest, StringsOfAFrameGoToGLTogether) {
  StartFonts();
  testsupport::BeginFrame();
  CMyBitmap::ShowString(10, 10, 0xFFFFFFFF, "warm", kFace, 14, true, 0, 0, kNoOffset);
  Device_FlushDraws();  // draws what waits
  const uint32_t calls = Font_GetStats().drawCalls;
  CMyBitmap::ShowString(10, 10, 0xFFFFFFFF, "one", kFace, 14, true, 0, 0, kNoOffset);
  CMyBitmap::ShowString(10, 40, 0xFFFFFFFF, "two", kFace, 14, true, 2, 0xFF0000FF, kNoOffset);
  EXPECT_EQ(Font_GetStats().drawCalls, calls);
  const testsupport::Frame frame = testsupport::PresentFrame();
  EXPECT_EQ(Font_GetStats().drawCalls, calls + 1);
  EXPECT_LT(frame.BoxOf(0xFFFFFF).top, 30);
  EXPECT_GT(frame.BoxOf(0xFFFFFF).bottom, 40);
  EXPECT_GT(frame.Count(0x0000FF), 0);
}

// Text waiting to go to GL keeps its place among the frame's draws: what is
// drawn after it covers it, whatever it is.
struct DrawOrderCase {
  const char* name;
  int first;  // a draw of kDraws
  int second;
};

class TextDrawOrderTest : public TextDrawTest, public ::testing::WithParamInterface<DrawOrderCase> {
 protected:
  // Opaque colours, over one another at (100, 100) and below.
  static void Draw(int which) {
    switch (which) {
      case 0:
        CMyBitmap::ShowStringEx(100, 100, 0xFFFF0000, "HHH", kFace, 40, false, 0, 0, kNoOffset);
        break;
      case 1:
        CMyBitmap::ShowStringEx(100, 100, 0xFF00FF00, "HHHHHH", kFace, 20, false, 2, 0xFF0000FF, kNoOffset);
        break;
      case 2:
        CMyBitmap::ShowBlock(100, 100, 130, 130, 0xFFFFFF00);
        break;
      case 4: {
        // A sprite drawn while text is the draw family, as a caller that
        // enters no family of its own does.
        CMyBitmap::ShowStringEx(600, 600, 0xFFFFFFFF, "x", kFace, 14, false, 0, 0, kNoOffset);
        K5Sprite* sprite = nullptr;
        ASSERT_TRUE(Sprite_Load(&sprite, "data/s/cyan.png", true));
        Sprite_SetTexCoord(sprite, nullptr, 120, 105, 30, 30);
        Sprite_Draw(sprite, 0);
        Sprite_Unload(&sprite);
        break;
      }
      case 5:
        CMyBitmap::PrepareSprite();
        for (int i = 0; i < 3; ++i) {
          K5Sprite* sprite = nullptr;
          ASSERT_TRUE(Sprite_Load(&sprite, "data/s/cyan.png", true));
          Sprite_SetTexCoord(sprite, nullptr, 100.0f + 25 * i, 100, 20, 40);
          Sprite_Draw(sprite, 0);
          Sprite_Unload(&sprite);
        }
        break;
      default:
        CMyBitmap::BeginClip(K5_RECT{100, 110, 400, 140});
        CMyBitmap::ShowStringEx(100, 110, 0xFFFF00FF, "HHH", kFace, 24, false, 0, 0, kNoOffset);
        CMyBitmap::EndClip();
        break;
    }
  }
  // A pixel in one of the colours drawn, not a blend of it at an edge.
  static bool Pure(uint32_t rgba) {
    const uint32_t rgb = rgba >> 8;
    return rgb == 0xFF0000 || rgb == 0x00FF00 || rgb == 0x0000FF || rgb == 0xFFFF00 || rgb == 0xFF00FF ||
           rgb == 0x00FFFF;
  }
  static testsupport::Frame Drawn(std::initializer_list<int> draws) {
    testsupport::BeginFrame();
    for (int which : draws) Draw(which);
    return testsupport::PresentFrame();
  }
};

TEST_P(TextDrawOrderTest, WhatIsDrawnLaterCoversIt) {
  StartFonts();
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/s/cyan.png", 8, 8,
                                        testsupport::SolidRgba(8, 8, 0x00FFFFFF)));
  const DrawOrderCase& c = GetParam();
  // The second's glyphs made first: their texture comes before the first's.
  const testsupport::Frame second = Drawn({c.second});
  const testsupport::Frame first = Drawn({c.first});
  const testsupport::Frame both = Drawn({c.first, c.second});
  int overlap = 0;
  for (int y = 90; y < 160; ++y) {
    for (int x = 90; x < 300; ++x) {
      // Where the second draw covers a pixel whole, it shows; where only the
      // first does, that shows.
      if (Pure(second.At(x, y))) {
        if ((first.At(x, y) >> 8) != 0) ++overlap;
        ASSERT_EQ(both.At(x, y), second.At(x, y)) << "at " << x << ", " << y;
      } else if (Pure(first.At(x, y)) && (second.At(x, y) >> 8) == 0) {
        ASSERT_EQ(both.At(x, y), first.At(x, y)) << "at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(overlap, 20);
}

INSTANTIATE_TEST_SUITE_P(Draws, TextDrawOrderTest,
                         ::testing::Values(DrawOrderCase{"BigTextThenSmallOutlined", 0, 1},
                                           DrawOrderCase{"SmallOutlinedThenBigText", 1, 0},
                                           DrawOrderCase{"TextThenBlock", 0, 2}, DrawOrderCase{"BlockThenText", 2, 1},
                                           DrawOrderCase{"TextThenClippedText", 1, 6},
                                           DrawOrderCase{"ClippedTextThenText", 6, 0},
                                           DrawOrderCase{"TextThenSpriteInTextMode", 0, 4},
                                           DrawOrderCase{"SpritesThenText", 5, 1},
                                           DrawOrderCase{"TextThenSprites", 1, 5}),
                         [](const ::testing::TestParamInfo<DrawOrderCase>& info) { return info.param.name; });

TEST_F(TextDrawTest, AMissingFontDrawsNothing) {
  StartFonts();
  testsupport::BeginFrame();
  const K5_SIZE size = CMyBitmap::ShowStringEx(0, 0, 0xFFFFFFFF, "x", "fonts/absent.ttf", 14, true, 0, 0, kNoOffset);
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(size.height, 0);
  EXPECT_EQ(testsupport::PresentFrame().Count(0xFFFFFF), 0);
  EXPECT_NE(testsupport::ReadTodaysLog().find("Can not find font: [fonts/absent.ttf 14]"), std::string::npos);
  // A missing face name takes the default font.
  EXPECT_EQ(CMyBitmap::CalcuTextExtent("x", nullptr, 14, nullptr, 0).width, Measure("x", 14).width);
}

}  // namespace textdraw_test
