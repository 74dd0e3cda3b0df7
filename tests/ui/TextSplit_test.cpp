#include "ui/TextSplit.h"

#include <gtest/gtest.h>

#include "RecordingUIRenderer.h"
#include "SharedProcess.h"

namespace textsplit_test {

using Lines = std::vector<std::string>;

// Fixed widths at size 12: a single byte 6 pixels, a double-byte character
// 12; the default font size 12 makes the smallest limit 25.
class TextSplitTest : public ::testing::Test {
 protected:
  Lines Split(const char* text, int width, const char* language = "Chinese", bool moveDoubleByte = true,
              bool keepMarkers = false) {
    Lines lines;
    const int n = SplitText2MLine(text, "face", 12, width, &lines, language, ' ', moveDoubleByte, keepMarkers);
    EXPECT_EQ(n, static_cast<int>(lines.size()));
    return lines;
  }
  testsupport::RecordingUIRenderer m_r;
};

SHARES_A_PROCESS(TextSplitTest);

TEST_F(TextSplitTest, NothingToSplitGivesNoLines) {
  Lines lines = {"old"};
  EXPECT_EQ(SplitText2MLine("", "f", 12, 100, &lines, "English", ' ', true, false), 0);
  EXPECT_EQ(SplitText2MLine(nullptr, "f", 12, 100, &lines, "English", ' ', true, false), 0);
  EXPECT_EQ(SplitText2MLine("abc", "f", 12, 0, &lines, "English", ' ', true, false), 0);
  EXPECT_EQ(SplitText2MLine("abc", "f", 12, 100, nullptr, "English", ' ', true, false), 0);
}

struct SplitCase {
  const char* name;
  const char* text;
  int width;
  const char* language;
  bool moveDoubleByte;
  bool keepMarkers;
  Lines expected;
};

class SplitCases : public TextSplitTest, public ::testing::WithParamInterface<SplitCase> {};

SHARES_A_PROCESS(SplitCases);

TEST_P(SplitCases, Splits) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(Split(c.text, c.width, c.language, c.moveDoubleByte, c.keepMarkers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitCases,
    ::testing::Values(
        SplitCase{"ShortText", "short", 100, "English", true, false, {"short"}},
        SplitCase{"LineFeeds", "line one\r\nline two", 500, "English", true, false, {"line one", "line two"}},
        SplitCase{"TrailingLineFeedStays", "abc\n", 500, "English", true, false, {"abc\n"}},
        // The blank where the line is broken begins the next line.
        SplitCase{"EnglishBreaksBeforeABlank", "hello world foo", 50, "english", true, false,
                  {"hello", " world", " foo"}},
        // Words stay whole in a text with blanks in any language; one
        // without them breaks at the byte.
        SplitCase{"ASpacedTextBreaksBeforeABlankInAnyLanguage", "hello world foo", 50, "Chinese", true, false,
                  {"hello", " world", " foo"}},
        SplitCase{"OtherLanguagesBreakAtTheByte", "helloworldfoo", 50, "Chinese", true, false,
                  {"hellowor", "ldfoo"}},
        // A line begun where the last one broke keeps to the width as the
        // first does: the character it begins with counts from the start.
        SplitCase{"EveryLineBrokenAtTheByteKeepsToTheWidth", "abcdefghijklmnopqr", 50, "Chinese", true, false,
                  {"abcdefgh", "ijklmnop", "qr"}},
        SplitCase{"EveryLineBrokenAtABlankKeepsToTheWidth", "abcdefgh ijklm op q", 50, "English", true, false,
                  {"abcdefgh", " ijklm", " op q"}},
        SplitCase{"DoubleByteMovesDown", "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0", 40, "Chinese", true, false,
                  {"\xD6\xD0\xD6\xD0\xD6\xD0", "\xD6\xD0\xD6\xD0"}},
        SplitCase{"DoubleByteStays", "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0", 40, "Chinese", false, false,
                  {"\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0", "\xD6\xD0"}},
        // A character of four bytes (twice a two-byte one's width) is never
        // cut.
        SplitCase{"FourByteCharactersStayWhole", "\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30", 40,
                  "Chinese", true, false, {"\x81\x30\x81\x30", "\x81\x30\x81\x30", "\x81\x30\x81\x30"}},
        SplitCase{"MarkersStayWhole", "abcd#12", 30, "Chinese", true, true, {"abcd", "#12"}},
        SplitCase{"MarkersSplitWithoutKeepMarkers", "abcd#12", 30, "Chinese", true, false, {"abcd#", "12"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST_F(TextSplitTest, ACharacterWiderThanTheLineStillGetsALine) {
  m_r.fontSize = 0;  // no minimum width from the default font
  EXPECT_EQ(Split("\xD6\xD0\xD6\xD0", 5), (Lines{"\xD6\xD0", "\xD6\xD0"}));
  EXPECT_EQ(Split("abc", 2), (Lines{"a", "b", "c"}));
}

TEST_F(TextSplitTest, LongTextsHaveNoLimitOnLinesOrLineLength) {
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "ab ";
  const Lines lines = Split(text.c_str(), 30, "English");
  EXPECT_GT(lines.size(), 512u);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, text);

  const std::string wide(600, 'x');
  const std::string twoLines = wide + "\n" + wide;
  EXPECT_EQ(Split(twoLines.c_str(), 100000), (Lines{wide + "\n", wide}));
}

TEST_F(TextSplitTest, ATextCutInsideADoubleByteCharacterEndsCleanly) {
  const Lines lines = Split("abcdef\xD6", 25);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, "abcdef\xD6");
}

}  // namespace textsplit_test
