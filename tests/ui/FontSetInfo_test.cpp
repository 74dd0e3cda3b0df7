/*
 * Checks how the interface font settings are put together from two optional files in the app's ini
 * folder, FontSetting.ini and font.ini, with a built-in font when neither exists. The fixture
 * deletes both files, a test writes the one it needs, and only then calls GetFontSetInfo. That
 * order matters because the settings are read once, at the first call, and kept for the rest of
 * the process.
 */
#include "ui/FontSetInfo.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "RecordingUIRenderer.h"
#include "TestRoot.h"

namespace fontsetinfo_test {

// Each test runs in a process of its own, so the settings are read afresh.
class FontSetInfoTest : public ::testing::Test {
 protected:
  // A file left by an earlier test would be picked up as settings. The result of remove is ignored
  // because a file that is already missing is just as good.
  void SetUp() override {
    std::remove((testsupport::AppDir() + "/ini/FontSetting.ini").c_str());
    std::remove((testsupport::AppDir() + "/ini/font.ini").c_str());
  }
  void Write(const char* name, const std::string& text) {
    ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/" + name, text));
  }
  testsupport::RecordingUIRenderer m_r;
};

struct SizeCase {
  const char* value;
  int size;
};

class ChatFontSizeTest : public FontSetInfoTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ChatFontSizeTest, GivesTheWindowFontSize) {
  Write("FontSetting.ini", std::string("ChatFontSize=") + GetParam().value + "\n");
  EXPECT_EQ(GetFontSetInfo()->nFontSize, GetParam().size);
}

// A size of 0 and a text that is no number both give 16, while 18 is taken as it stands.
INSTANTIATE_TEST_SUITE_P(Values, ChatFontSizeTest,
                         ::testing::Values(SizeCase{"0", 16}, SizeCase{"18", 18}, SizeCase{"x", 16}));

TEST_F(FontSetInfoTest, ReadsTheSettingsFileWithItsFixedStyle) {
  Write("FontSetting.ini",
        "; interface fonts\r\n"
        "guifont=fonts\\simhei.ttc\r\n"
        "GUIFontShadow=1\r\n"
        "GUIFontShadowColor=ff0000\r\n"
        "ChatFontShadowColor=80ff00\r\n"
        "Antialias=1\r\n"
        "no equals sign here\r\n"
        ";ChatFont=commented.ttc\r\n");
  const UITypes::FONT_SET_INFO* info = GetFontSetInfo();
  // The key is found although the file spells it in lower case, and the backslash of the path
  // becomes a slash.
  EXPECT_STREQ(info->szGUIFont, "fonts/simhei.ttc");
  EXPECT_STREQ(info->szChatFont, "fonts/simhei.ttc");  // an empty chat font takes the GUI font
  EXPECT_TRUE(info->bGUIShadow);
  EXPECT_TRUE(info->bAlpha);
  EXPECT_EQ(info->nTextStyle, 2);
  EXPECT_EQ(info->dwSecondColor, 0xFF000000u);
  EXPECT_EQ(info->dwChatShadowColor, 0x80FF00u);
  EXPECT_EQ(info->nShadowX, 1);
  // Without a ChatFontSize line the size is 14, not the 16 that an unusable value gives.
  EXPECT_EQ(info->nFontSize, 14);
}

TEST_F(FontSetInfoTest, FallsBackToTheEngineFontFile) {
  Write("font.ini", "fonts/other.ttc 20\n");
  const UITypes::FONT_SET_INFO* info = GetFontSetInfo();
  EXPECT_STREQ(info->szGUIFont, "fonts/other.ttc");
  EXPECT_STREQ(info->szChatFont, "fonts/other.ttc");
  EXPECT_EQ(info->nFontSize, 20);
}

TEST_F(FontSetInfoTest, WithoutSettingsFilesUsesTheDefaultFont) {
  const UITypes::FONT_SET_INFO* info = GetFontSetInfo();
  EXPECT_STREQ(info->szGUIFont, "fonts/default.ttf");
  EXPECT_EQ(info->nFontSize, 14);
  Write("FontSetting.ini", "GUIFont=late.ttc\n");  // read once: later files change nothing
  EXPECT_STREQ(GetFontSetInfo()->szGUIFont, "fonts/default.ttf");
}

TEST_F(FontSetInfoTest, OverlongFaceNamesAreCut) {
  Write("FontSetting.ini", "GUIFont=" + std::string(400, 'f') + "\n");
  // Of 400 letters the first 255 are kept.
  EXPECT_EQ(std::string(GetFontSetInfo()->szGUIFont), std::string(255, 'f'));
}

}  // namespace fontsetinfo_test
