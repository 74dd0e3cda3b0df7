// The edit control: splitting GB18030 text into items, wrapping, links,
// the caret and touches, password stars, scrolling and the text the native
// field gives back.
#include "ui/CtrlEdit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "ui/CtrlImage.h"

namespace ctrledit_test {

using namespace uitest;

constexpr int kSize = 20;  // single bytes measure 10 pixels, characters 20

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dlg.m_log = &m_log;
    Place(m_dlg, 1, {0, 0, 800, 600}, nullptr);
    Place(m_edit, 2, {10, 10, 110, 110}, &m_dlg);  // 100 x 100
    m_edit.m_attDefault.size = kSize;
  }
  std::vector<std::string> ItemTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < m_edit.GetItemCount(); ++i) texts.push_back(m_edit.GetItem(i)->text);
    return texts;
  }
  std::vector<std::string> TextCalls() {
    std::vector<std::string> texts;
    for (const std::string& call : m_r.Take()) {
      if (call.rfind("text ", 0) == 0) texts.push_back(call);
    }
    return texts;
  }

  testsupport::RecordingUIRenderer m_r;
  Log m_log;
  LoggingDlg m_dlg;
  CCtrlEdit m_edit;
};

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> items;
};

class EditSplitTest : public EditTest, public ::testing::WithParamInterface<SplitCase> {};

SHARES_A_PROCESS(EditSplitTest);

TEST_P(EditSplitTest, OneItemPerCharacter) {
  m_edit.m_bMultiLine = true;
  m_edit.SetWindowText(GetParam().text.c_str());
  EXPECT_EQ(ItemTexts(), GetParam().items);
  EXPECT_EQ(m_edit.GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditSplitTest,
    ::testing::Values(SplitCase{"Ascii", "ab", {"a", "b"}},
                      SplitCase{"TwoByte", "\xC4\xE3" "a", {"\xC4\xE3", "a"}},
                      SplitCase{"FourByte", "\x81\x30\x81\x30" "b", {"\x81\x30\x81\x30", "b"}},
                      SplitCase{"LoneLeadAtEnd", "a\xC4", {"a", "\xC4"}},
                      SplitCase{"LeadBeforeAscii", "\xC4" "a", {"\xC4" "a"}},
                      SplitCase{"LineBreaks", "a\nb\r", {"a", "\n", "b", "\r"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

SHARES_A_PROCESS(EditTest);

TEST_F(EditTest, ItemsAreMeasuredInTheirOwnAttribute) {
  m_edit.SetWindowText("a\xC4\xE3\n");
  EXPECT_EQ(m_edit.GetItem(0)->width, kSize / 2);
  EXPECT_EQ(m_edit.GetItem(1)->width, kSize);
  EXPECT_EQ(m_edit.GetItem(2)->width, 0);
  EXPECT_EQ(m_edit.GetItem(2)->height, kSize);
  m_edit.SetSel(3, 3);
  m_edit.Replace("b", 0xFF0000, 30, nullptr, 0);
  EXPECT_EQ(m_edit.GetItem(3)->width, 15);
  EXPECT_EQ(m_edit.GetItem(3)->att->colour, 0xFF0000u);
}

TEST_F(EditTest, MultiLineWrapsAtTheWidthAndAtLineBreaks) {
  m_edit.m_bMultiLine = true;
  m_edit.SetClientRect({10, 10, 126, 126});  // 100 x 100 inside its margins of 8
  ASSERT_EQ(m_edit.TextInset().x, 8);
  // Ten pixels each in 100: the tenth character would fill the line exactly
  // and so goes to the next one.
  m_edit.SetWindowText("abcdefghijklmnop\nq");
  ASSERT_EQ(m_edit.GetLineCount(), 3);
  EXPECT_EQ(m_edit.GetLine(0)->end, 9);
  EXPECT_EQ(m_edit.GetLine(1)->first, 9);
  EXPECT_EQ(m_edit.GetLine(1)->end, 17);  // up to and with the line break
  EXPECT_EQ(m_edit.GetLine(1)->top, kSize + m_edit.m_nLineSpace);
  EXPECT_EQ(m_edit.GetLine(2)->first, 17);
}

struct WrapCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

class EditWrapTest : public EditTest, public ::testing::WithParamInterface<WrapCase> {};

SHARES_A_PROCESS(EditWrapTest);

// Nine single bytes fit a line of 100 pixels, four double-byte characters.
TEST_P(EditWrapTest, SpacedWordsStayWhole) {
  m_edit.m_bMultiLine = true;
  m_edit.SetClientRect({10, 10, 126, 126});  // 100 x 100 inside its margins of 8
  ASSERT_EQ(m_edit.TextInset().x, 8);
  m_edit.SetWindowText(GetParam().text.c_str());
  std::vector<std::string> lines;
  for (int l = 0; l < m_edit.GetLineCount(); ++l) {
    std::string line;
    for (int i = m_edit.GetLine(l)->first; i < m_edit.GetLine(l)->end; ++i) line += m_edit.GetItem(i)->text;
    lines.push_back(line);
    EXPECT_LE(m_edit.GetLine(l)->width, 100) << line;
  }
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditWrapTest,
    ::testing::Values(WrapCase{"WordGoesWhole", "an hourglass", {"an ", "hourglass"}},
                      WrapCase{"BlankEndsAFullLine", "abcdefghi jk", {"abcdefghi ", "jk"}},
                      WrapCase{"WordLongerThanALine", "a abcdefghijkl", {"a abcdefg", "hijkl"}},
                      WrapCase{"WordFillingALine", "a abcdefghij", {"a abcdefg", "hij"}},
                      WrapCase{"WordJustFittingALine", "a abcdefghi", {"a ", "abcdefghi"}},
                      WrapCase{"WordFromTheLineStart", "abcdefghijkl", {"abcdefghi", "jkl"}},
                      WrapCase{"ChineseAnywhere", "\xC4\xE3\xC4\xE3 \xC4\xE3\xC4\xE3\xC4\xE3",
                               {"\xC4\xE3\xC4\xE3 \xC4\xE3\xC4\xE3", "\xC4\xE3"}},
                      WrapCase{"LineBreakFirst", "ab cd\nefghijk lm", {"ab cd\n", "efghijk ", "lm"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST_F(EditTest, ACharacterWiderThanTheLineStillGetsALine) {
  m_edit.m_bMultiLine = true;
  m_edit.m_attDefault.size = 300;
  m_edit.SetWindowText("\xC4\xE3\xC4\xE3");
  ASSERT_EQ(m_edit.GetLineCount(), 2);
  EXPECT_EQ(m_edit.GetLine(0)->end, 1);
}

TEST_F(EditTest, SingleLineRefusesALoneLineBreakButKeepsOneInsideAText) {
  EXPECT_EQ(m_edit.Replace("\n", kCaptionColor, 0, nullptr, 0), 0);
  EXPECT_EQ(m_edit.GetItemCount(), 0);
  EXPECT_EQ(m_edit.Replace("a\nb", kCaptionColor, 0, nullptr, 0), 3);
  EXPECT_EQ(m_edit.GetLineCount(), 1);
  EXPECT_EQ(m_edit.GetItem(1)->width, 0);
}

TEST_F(EditTest, TypingInsideALinkDissolvesItButTypingAfterItDoesNot) {
  m_edit.SetWindowText("hello");
  ASSERT_EQ(m_edit.SetLinkAtt(0, 5, "event:player-7", 0x00FF00, 0xFF0000), 1);
  m_edit.SetSel(4, 4);  // after the last item of the link
  m_edit.Replace("!", kCaptionColor, 0, nullptr, 0);
  EXPECT_STREQ(m_edit.GetHref(0), "event:player-7");
  EXPECT_EQ(m_edit.GetHref(5), nullptr);

  m_edit.SetSel(1, 1);  // between "e" and "l"
  m_edit.Replace("x", kCaptionColor, 0, nullptr, 0);
  for (int i = 0; i < m_edit.GetItemCount(); ++i) EXPECT_EQ(m_edit.GetHref(i), nullptr) << i;
}

TEST_F(EditTest, LinksNeedTwoItemsAndGiveTheirTextCutToTheBuffer) {
  m_edit.SetWindowText("abcdef");
  EXPECT_EQ(m_edit.SetLinkAtt(2, 1, "x", 0, 0), 0);
  EXPECT_EQ(m_edit.SetLinkAtt(9, 2, "x", 0, 0), 0);
  EXPECT_EQ(m_edit.SetLinkAtt(1, 2, nullptr, 0, 0), 0);
  ASSERT_EQ(m_edit.SetLinkAtt(0, 6, "x", 0, 0), 1);
  char buf[5];
  EXPECT_EQ(m_edit.GetLinkText(3, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(m_edit.GetLinkText(3, nullptr, 5), 0);
  EXPECT_EQ(m_edit.GetLinkText(3, buf, 0), 0);
}

TEST_F(EditTest, ALinkIsDrawnUnderlinedInItsColourAndATouchOnItReportsTheHref) {
  m_edit.m_bReadOnly = true;  // rich text, as a chat line or a mail is
  m_edit.ReplaceLink("ab", "event:city-3", 0x00FF00, 0xFF0000, 0, nullptr);
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  const std::vector<std::string> calls = m_r.Take();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
    return c.rfind("text 'ab' at 10,10 colour 00FF00 size 20 ", 0) == 0;
  }));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "line 10,33-30,33"), calls.end());

  m_log.clear();
  Down(15, 15);
  Up(15, 15);
  EXPECT_NE(std::find(m_log.begin(), m_log.end(), "ref14:2"), m_log.end());
}

TEST_F(EditTest, ALineHoldsTheDescendersBelowTheBaseline) {
  m_r.descent = 5;  // the face reaches 5 pixels below the baseline at size 20
  m_edit.m_bReadOnly = true;
  m_edit.SetWindowText("Windy");
  ASSERT_EQ(m_edit.GetLineCount(), 1);
  EXPECT_EQ(m_edit.GetLine(0)->height, kSize + 5);
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  const std::vector<std::string> calls = m_r.Take();
  // Drawn at the line's top, the text's baseline is 20 below it and the
  // clip reaches the descenders' 5 pixels further, and the pixel of the
  // outline below them.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.rfind("text 'Windy' at 10,10 ", 0) == 0; }));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "clip 10,10,62,36"), calls.end()) << ::testing::PrintToString(calls);
}

// A field the player types into keeps a margin inside its frame on both
// sides and centres its line in its height; a touch finds the characters
// where it draws them; a text longer than the field scrolls within the
// margins to keep the caret in view. Read-only text starts at the corner.
TEST_F(EditTest, AnInputFieldKeepsAMarginAndCentresItsLine) {
  m_edit.SetClientRect({10, 10, 110, 50});  // 100 x 40
  m_edit.SetWindowText("ab");
  const K5_POS inset = m_edit.TextInset();
  EXPECT_GE(inset.x, 4);
  EXPECT_EQ(inset.y, (40 - kSize) / 2);
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  std::vector<std::string> calls = m_r.Take();
  const std::string at = "text 'ab' at " + std::to_string(10 + inset.x) + "," + std::to_string(10 + inset.y) + " ";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(at, 0) == 0; }))
      << ::testing::PrintToString(calls);
  // Inside "b", as drawn: the caret goes after it.
  EXPECT_EQ(m_edit.GetCharIndexWithCntPoint({inset.x + 15, inset.y + 5}), 1);
  EXPECT_EQ(m_edit.GetCharIndexWithCntPoint({inset.x + 5, inset.y + 5}), 0);

  m_edit.SetWindowText("abcdefghijklmn");  // 140 pixels, the caret after them
  const int caret = m_edit.GetCaretPos().x - m_edit.GetViewPos().x;
  EXPECT_GT(m_edit.GetViewPos().x, 0);
  EXPECT_GE(caret, 0);
  EXPECT_LE(caret + 2, 100 - 2 * inset.x);
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  calls = m_r.Take();
  // The outline beside the last letter shown lies in the margin's inner
  // pixel, clear of the frame's rim: the clip ends a pixel into the margin,
  // and begins a pixel above the line for the outline over its capitals.
  const std::string clip = "clip " + std::to_string(10 + inset.x) + "," + std::to_string(10 + inset.y - 1) + "," +
                           std::to_string(110 - inset.x + 1) + ",";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(clip, 0) == 0; }))
      << ::testing::PrintToString(calls);

  m_edit.m_bReadOnly = true;
  EXPECT_EQ(m_edit.TextInset().x, 0);
  EXPECT_EQ(m_edit.TextInset().y, 0);
}

// Text the player only reads starts at the corner of an edit that draws no
// frame (a description on its panel); one that draws a frame of its own
// keeps the margin a field keeps at its sides, so that its letters stay off
// the frame's rim, one line or wrapping, and wraps within it.
TEST_F(EditTest, ReadOnlyTextKeepsOffTheRimOfItsOwnFrame) {
  m_edit.m_bReadOnly = true;
  m_edit.SetClientRect({10, 10, 110, 50});  // 100 x 40
  m_edit.SetWindowText("ab");
  EXPECT_EQ(m_edit.TextInset().x, 0);
  m_edit.SetBgAni("cell", enBGMODE_STRETCH, 0);
  const K5_POS line = m_edit.TextInset();
  EXPECT_GE(line.x, 4);
  EXPECT_EQ(line.y, (40 - kSize) / 2);
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  const std::vector<std::string> calls = m_r.Take();
  const std::string at = "text 'ab' at " + std::to_string(10 + line.x) + "," + std::to_string(10 + line.y) + " ";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(at, 0) == 0; }))
      << ::testing::PrintToString(calls);

  m_edit.m_bMultiLine = true;
  m_edit.SetClientRect({10, 10, 110, 90});  // 100 x 80
  m_edit.SetWindowText("abcd efgh ijkl");
  const K5_POS round = m_edit.TextInset();
  EXPECT_GE(round.x, 4);
  EXPECT_EQ(round.y, 0);  // laid out for its height
  for (int i = 0; i < m_edit.GetLineCount(); ++i) EXPECT_LE(m_edit.GetLine(i)->width, 100 - 2 * round.x) << i;

  // As low as the small screen's choosers: the margin still clears the
  // frame's rim of 4 pixels and a pixel for a first letter's hook that
  // hangs left of its line ("Jade seal").
  m_edit.m_bMultiLine = false;
  m_edit.SetClientRect({10, 10, 110, 24});
  EXPECT_GE(m_edit.TextInset().x, 5);
}

// Text the player only reads on an edit that draws no frame starts at the
// box's edge: its lines wrap short of the box by the outline drawn beside
// the letters, so that a full line keeps its outline inside the box. A
// word that fits the box but not with its outline goes to the next line.
TEST_F(EditTest, ReadOnlyLinesLeaveRoomForTheOutlineBesideThem) {
  m_r.inks = true;  // the letters fill their advance
  m_edit.m_bReadOnly = true;
  m_edit.m_bMultiLine = true;
  m_edit.SetClientRect({10, 10, 111, 90});  // 101 x 80
  m_edit.SetWindowText("abcd efghi");       // ten pixels a letter: 100 in all
  ASSERT_EQ(m_edit.TextInset().x, 0);
  ASSERT_EQ(m_edit.GetLineCount(), 2);
  EXPECT_EQ(m_edit.GetLine(1)->first, 5);
  for (int i = 0; i < m_edit.GetLineCount(); ++i) EXPECT_LE(m_edit.GetLine(i)->width, 101 - 2) << i;
  m_edit.SetWindowText("abcd efgh");  // 90: room for the outline
  EXPECT_EQ(m_edit.GetLineCount(), 1);
}

// The letters are drawn run by run, and a run's letters can reach past the
// sum of its letters' widths: a line whose run, so measured, leaves no room
// for the outline beside it breaks, where the sum alone said it fitted.
TEST_F(EditTest, ReadOnlyLinesMeasureTheRunTheirLastLetterIsDrawnIn) {
  m_r.inks = true;
  m_r.overhang = 1;
  m_edit.m_bReadOnly = true;
  m_edit.m_bMultiLine = true;
  m_edit.SetClientRect({10, 10, 102, 90});  // 92: the letters' 90 and the outline, not a pixel more
  m_edit.SetWindowText("abcd efgh");
  ASSERT_EQ(m_edit.TextInset().x, 0);
  EXPECT_EQ(m_edit.GetLineCount(), 2);
  m_r.overhang = 0;
  m_edit.SetWindowText("abcd efgh");
  EXPECT_EQ(m_edit.GetLineCount(), 1);
}

// A line the player only reads, as tall as its box with the letters
// filling its top and left, moves in by the outline's pixel above and
// beside them, though the line and the space below it are taller than the
// box; one scrolled sideways (a strip of news moving through) moves down
// all the same, and stays across where the scrolling puts it.
TEST_F(EditTest, AOneLineTextAsTallAsItsBoxKeepsItsOutlineInside) {
  m_r.inks = true;   // the letters cover the line's top 20 pixels
  m_r.descent = 2;   // the line is 22 high
  m_edit.m_bReadOnly = true;
  m_edit.SetClientRect({10, 10, 110, 32});  // 100 x 22
  m_edit.SetWindowText("ab");
  ASSERT_EQ(m_edit.GetLine(0)->height, 22);
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  std::vector<std::string> calls = TextCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rfind("text 'ab' at 11,11 ", 0), 0u) << calls[0];

  m_edit.SetViewPos({-40, 0});
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  calls = TextCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rfind("text 'ab' at 50,11 ", 0), 0u) << calls[0];
}

// A wrapping field the player types into keeps the margin all round: its
// lines start inside it and wrap before the right margin.
TEST_F(EditTest, AWrappingFieldKeepsAMarginAllRound) {
  m_edit.m_bMultiLine = true;
  m_edit.SetClientRect({10, 10, 110, 90});  // 100 x 80
  m_edit.SetWindowText("abcd efgh ijkl");   // ten pixels a letter
  const K5_POS inset = m_edit.TextInset();
  EXPECT_GE(inset.x, 4);
  EXPECT_EQ(inset.y, inset.x);
  ASSERT_GT(m_edit.GetLineCount(), 2);
  for (int i = 0; i < m_edit.GetLineCount(); ++i) EXPECT_LE(m_edit.GetLine(i)->width, 100 - 2 * inset.x) << i;
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  const std::vector<std::string> calls = m_r.Take();
  const std::string at = " at " + std::to_string(10 + inset.x) + "," + std::to_string(10 + inset.y) + " ";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [&](const std::string& c) { return c.rfind("text 'abcd", 0) == 0 && c.find(at) != std::string::npos; }))
      << ::testing::PrintToString(calls);
}

TEST_F(EditTest, APasswordEditDrawsAStarPerCharacterUpTo255) {
  m_edit.SetClientRect({10, 10, 3210, 110});  // wide enough to show every character
  m_edit.m_bPassword = true;
  m_edit.SetWindowText(std::string(300, 'x').c_str());
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  const std::vector<std::string> texts = TextCalls();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("'" + std::string(255, '*') + "'"), std::string::npos);
  EXPECT_EQ(texts[0].find(std::string(256, '*')), std::string::npos);
}

TEST_F(EditTest, TouchesPlaceTheCaret) {
  m_edit.m_bMultiLine = true;
  m_edit.SetWindowText("abcd\nef");
  const K5_POS in = m_edit.TextInset();  // the text starts inside the margins
  // Inside "b": the caret goes after it.
  EXPECT_EQ(m_edit.GetCharIndexWithCntPoint({in.x + 15, in.y + 5}), 1);
  // Right of the first line's text: after "d", before the line break.
  EXPECT_EQ(m_edit.GetCharIndexWithCntPoint({in.x + 80, in.y + 5}), 3);
  // Right of the last line: the end of the text.
  Down(10 + in.x + 80, 10 + in.y + 30);
  Up(10 + in.x + 80, 10 + in.y + 30);
  EXPECT_EQ(m_edit.GetCursor(), 6);
  EXPECT_EQ(m_edit.GetCaretPos().x, 20);
  EXPECT_EQ(m_edit.GetCaretPos().y, kSize + m_edit.m_nLineSpace);
}

TEST_F(EditTest, AReadOnlyEditKeepsItsCaretWhenTouched) {
  m_edit.m_bReadOnly = true;
  m_edit.SetWindowText("abcd");
  m_edit.SetSel(-1, -1);
  Down(15, 15);
  Up(15, 15);
  EXPECT_EQ(m_edit.GetCursor(), -1);
}

TEST_F(EditTest, ShortContentNeverScrollsAndLongContentFollowsTheCaret) {
  m_edit.m_bMultiLine = true;
  m_edit.SetWindowText("ab");
  m_edit.MouseDragHandler(&m_edit, 0, -40, nullptr);
  EXPECT_EQ(m_edit.GetViewPos().y, 0);

  m_edit.SetWindowText("1\n2\n3\n4\n5\n6");
  EXPECT_GT(m_edit.GetViewPos().y, 0);
  const int caretBottom = m_edit.GetCaretPos().y + m_edit.GetCaretHeight();
  EXPECT_LE(caretBottom - m_edit.GetViewPos().y, m_edit.GetHeight());
}

TEST_F(EditTest, TheNativeFieldsTextKeepsInlineWindowsAndTheUnchangedStart) {
  m_edit.m_bSpecialText = true;
  auto* icon = new CCtrlImage;
  icon->SetClientRect({0, 0, 16, 16});
  m_edit.ReplaceWithObj(icon, true);
  m_edit.Replace("abc", kCaptionColor, 0, nullptr, 0);
  ASSERT_EQ(icon->GetParent(), &m_edit);

  m_edit.SetSpecialWindowText("abcd");
  EXPECT_EQ(m_edit.GetText(), "abcd");
  EXPECT_TRUE(m_edit.GetItem(0)->isWindow);

  m_edit.SetSpecialWindowText("xy");
  EXPECT_EQ(m_edit.GetText(), "xy");
  EXPECT_TRUE(m_edit.GetItem(0)->isWindow);

  int changes = 0;
  m_edit.m_OnTextChanged.bind([&] { ++changes; });
  m_edit.SetSpecialWindowText("");
  EXPECT_EQ(m_edit.GetItemCount(), 0);
  EXPECT_EQ(changes, 1);
}

TEST_F(EditTest, ASelectionIsReplacedAndDrawnAsABlock) {
  m_edit.SetWindowText("abcd");
  m_edit.SetSel(1, 3);
  m_r.Take();
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  const std::vector<std::string> calls = m_r.Take();
  // Around "bc" by 2 pixels, where the field's margin puts the text.
  const K5_POS at = {10 + m_edit.TextInset().x, 10 + m_edit.TextInset().y};
  const std::string block = "block " + std::to_string(at.x + 8) + "," + std::to_string(at.y - 2) + "," +
                            std::to_string(at.x + 32) + "," + std::to_string(at.y + 22) + " colour FF000000";
  EXPECT_NE(std::find(calls.begin(), calls.end(), block), calls.end()) << ::testing::PrintToString(calls);
  m_edit.Replace("X", kCaptionColor, 0, nullptr, 0);
  EXPECT_EQ(m_edit.GetText(), "aXd");
  EXPECT_EQ(m_edit.GetCursor(), 1);
}

// The caret of an emptied edit stands before everything, so what is
// inserted next, and a link over it, start at the first item.
TEST_F(EditTest, TextInsertedIntoAnEmptiedEditStartsAtTheFirstItem) {
  m_edit.SetWindowText("old");
  m_edit.Clear();
  EXPECT_EQ(m_edit.GetCursor(), -1);
  m_edit.ReplaceLink("ab", "first", 0xFF, 0xFF, 0, nullptr);
  m_edit.Clear();
  m_edit.SetWindowText("cd");
  m_edit.ReplaceLink("ef", "second", 0xFF, 0xFF, 0, nullptr);
  EXPECT_EQ(m_edit.GetText(), "cdef");
  EXPECT_EQ(m_edit.GetCursor(), 3);
  EXPECT_EQ(m_edit.GetHref(1), nullptr);
  EXPECT_STREQ(m_edit.GetHref(2), "second");
  EXPECT_STREQ(m_edit.GetHref(3), "second");
}

TEST_F(EditTest, BadIndexesChangeNothing) {
  m_edit.SetWindowText("abc");
  EXPECT_EQ(m_edit.DeleteChar(-1, 1), 0);
  EXPECT_EQ(m_edit.DeleteChar(1, 3), 0);
  EXPECT_EQ(m_edit.DeleteChar(2, 1), 0);
  EXPECT_EQ(m_edit.GetHref(7), nullptr);
  EXPECT_EQ(m_edit.GetLineCharIndex(4), -1);
  m_edit.SetSel(2, 1);
  m_edit.SetSel(-3, 2);
  EXPECT_EQ(m_edit.GetText(), "abc");
}

// Deleting characters frees their link and attribute: nothing drawn or
// touched afterwards may still reach them or the items that went.
TEST_F(EditTest, DeletedCharactersLeaveNothingBehindToDrawOrTouch) {
  m_edit.m_bMultiLine = true;
  m_edit.SetWindowText("abcdefghijkl");
  m_edit.SetSel(12, 12);
  m_edit.ReplaceLink("xy", "href", 0xFF0000, 0x00FF00, 0, nullptr);
  ASSERT_GT(m_edit.GetLineCount(), 1);
  ASSERT_EQ(m_edit.DeleteChar(3, 13), 1);
  ASSERT_EQ(m_edit.GetItemCount(), 3);
  EXPECT_EQ(m_edit.GetLineCount(), 1);
  EXPECT_EQ(m_edit.GetLine(0)->end, 3);
  ASSERT_EQ(m_edit.GetVisibleItems().size(), 1u);
  EXPECT_EQ(m_edit.GetVisibleItems()[0].text, "abc");
  EXPECT_EQ(m_edit.GetText(), "abc");
  m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
  Down(90, 40);
  Up(90, 40);
  m_edit.SetSel(0, 2);
  EXPECT_EQ(m_edit.GetSelLen(), 2);
}

// Deleting part of a link and of a coloured run leaves the rest of each its
// link and its colour; what no character holds any more goes.
TEST_F(EditTest, DeletingPartOfARunKeepsTheRestOfItsLinkAndColour) {
  m_edit.ReplaceLink("abcd", "href", 0xFF0000, 0x00FF00, 0, nullptr);
  m_edit.Replace("efgh", 0x0000FF, 0, nullptr, 0);
  m_edit.Replace("ij", 0x00FF00, 0, nullptr, 0);
  ASSERT_EQ(m_edit.DeleteChar(2, 5), 1);
  ASSERT_EQ(m_edit.GetText(), "abghij");
  for (int i : {0, 1}) {
    EXPECT_STREQ(m_edit.GetHref(i), "href") << i;
    EXPECT_EQ(m_edit.GetItem(i)->att->colour, 0xFF0000u) << i;
  }
  for (int i : {2, 3}) {
    EXPECT_EQ(m_edit.GetHref(i), nullptr) << i;
    EXPECT_EQ(m_edit.GetItem(i)->att->colour, 0x0000FFu) << i;
  }
  ASSERT_EQ(m_edit.DeleteChar(0, 3), 1);
  EXPECT_EQ(m_edit.GetHref(0), nullptr);
  EXPECT_EQ(m_edit.GetItem(0)->att->colour, 0x00FF00u);
  m_edit.SetSel(1, 1);  // after the last character
  m_edit.ReplaceLink("kl", "other", 0xFF0000, 0x00FF00, 0, nullptr);
  ASSERT_EQ(m_edit.GetText(), "ijkl");
  EXPECT_STREQ(m_edit.GetHref(2), "other");
  EXPECT_EQ(m_edit.GetItem(2)->att->colour, 0xFF0000u);
}

// A batch of insertions (the runs of one parsed text) is laid out once, and
// leaves the edit as inserting the runs one by one does: the same lines,
// caret, scroll position, text, and the same drawing. (It lays out once, for
// the final text: where a later run made the caret's line taller after the
// view had followed it there, run by run left that line partly hidden and
// the batch shows it whole, and a word a later run lengthened past a line's
// width is cut as one inserted whole would be. A parsed text is of one size.)
struct BatchCase {
  const char* name;
  bool multiLine;
  std::string before;  // the edit's text before the runs
  int caret;           // SetSel(caret, caret) before them; -2: none
  int selEnd;          // with a selection from caret to here, else -1
  int size;            // font size of the sized runs (0: the edit's own)
};

class EditBatchTest : public ::testing::TestWithParam<BatchCase> {
 protected:
  struct Piece {
    std::string text;
    const char* href;
    unsigned colour;
    int size;
  };
  std::vector<Piece> Pieces() const {
    std::vector<Piece> pieces;
    for (int i = 0; i < 24; ++i) {
      const int size = i % 7 == 3 ? GetParam().size : 0;
      pieces.push_back({"w" + std::to_string(i) + " ", nullptr, 0x00FF00u * (i % 3), size});
      if (i % 4 == 1) pieces.push_back({"\xC4\xE3name", "event:player-7", 0xFFCC00, 0});
      if (i % 5 == 2) pieces.push_back({"\n", nullptr, kCaptionColor, 0});
      if (i % 9 == 4) pieces.push_back({"averyveryverylongword", nullptr, kCaptionColor, 0});
    }
    return pieces;
  }
  void Fill(CCtrlEdit& edit) const {
    const BatchCase& c = GetParam();
    edit.m_bMultiLine = c.multiLine;
    edit.m_attDefault.size = kSize;
    edit.SetWindowText(c.before.c_str());
    if (c.caret != -2) edit.SetSel(c.caret, c.selEnd >= 0 ? c.selEnd : c.caret);
  }
  void Insert(CCtrlEdit& edit) const {
    for (const Piece& p : Pieces()) {
      if (p.href) {
        edit.ReplaceLink(p.text.c_str(), p.href, p.colour, p.colour, p.size, nullptr);
      } else {
        edit.Replace(p.text.c_str(), p.colour, p.size, nullptr, 0);
      }
    }
  }
  // Everything the edit shows and answers, and what it draws.
  std::vector<std::string> State(CCtrlDlg& dlg, CCtrlEdit& edit) {
    std::vector<std::string> state;
    for (int i = 0; i < edit.GetLineCount(); ++i) {
      const tagLineAtt& l = *edit.GetLine(i);
      state.push_back("line " + std::to_string(l.first) + "-" + std::to_string(l.end) + " top " +
                      std::to_string(l.top) + " " + std::to_string(l.width) + "x" + std::to_string(l.height));
    }
    int w = 0, h = 0;
    edit.GetContentSize(w, h);
    state.push_back("content " + std::to_string(w) + "x" + std::to_string(h));
    state.push_back("caret " + std::to_string(edit.GetCursor()) + "+" + std::to_string(edit.GetSelLen()) + " at " +
                    std::to_string(edit.GetCaretPos().x) + "," + std::to_string(edit.GetCaretPos().y) + " h " +
                    std::to_string(edit.GetCaretHeight()));
    state.push_back("view " + std::to_string(edit.GetViewPos().x) + "," + std::to_string(edit.GetViewPos().y));
    state.push_back("text " + edit.GetText());
    m_r.Take();
    dlg.Paint({0, 0}, {0, 0, 1024, 768});
    for (const std::string& call : m_r.Take()) state.push_back(call);
    return state;
  }

  testsupport::RecordingUIRenderer m_r;
};

SHARES_A_PROCESS(EditBatchTest);

TEST_P(EditBatchTest, LaysOutOnceAsInsertingRunByRunWould) {
  LoggingDlg oneByOneDlg, batchedDlg;
  CCtrlEdit oneByOne, batched;
  Place(oneByOneDlg, 1, {0, 0, 800, 600}, nullptr);
  Place(oneByOne, 2, {10, 10, 110, 110}, &oneByOneDlg);
  Place(batchedDlg, 1, {0, 0, 800, 600}, nullptr);
  Place(batched, 2, {10, 10, 110, 110}, &batchedDlg);
  Fill(oneByOne);
  Fill(batched);
  Insert(oneByOne);
  int changes = 0;
  batched.m_OnTextChanged.bind([&] { ++changes; });
  {
    CCtrlEdit::Batch batch(batched);
    Insert(batched);
    CCtrlEdit::Batch inner(batched);
    EXPECT_EQ(changes, 0);
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(State(batchedDlg, batched), State(oneByOneDlg, oneByOne));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditBatchTest,
    ::testing::Values(BatchCase{"IntoAnEmptyEdit", true, "", -2, -1, 0},
                      BatchCase{"AfterTextThatScrolled", true, "1\n2\n3\n4\n5\n6", 11, -1, 0},
                      BatchCase{"InTheMiddle", true, "abc\ndef\nghi", 4, -1, 0},
                      BatchCase{"OverASelection", true, "abcdefghijkl", 2, 6, 0},
                      BatchCase{"SingleLine", false, "start", 5, -1, 0},
                      BatchCase{"SingleLineInTheMiddle", false, "start", 1, -1, 0},
                      BatchCase{"LinesOfOneHeight", true, "", -2, -1, kSize},
                      BatchCase{"ATallerFontEarlyInALine", true, "", -2, -1, kSize + 10}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace ctrledit_test

namespace ctrledit_test {

// A change lays out again only the lines from the one before the one it
// touches (a word it shortened may move up there), and keeps beside the
// lines before those what they sum to (where each line's text starts, the
// widest line, the content's height): after every kind of change, anywhere
// in the text, the edit's text, lines and content size are those of its
// whole text laid out at once (a deletion alone leaves the content size to
// its caller).
TEST_F(EditTest, ChangesAnywhereLeaveTheTextAndLinesOfTheWholeTextLaidOutAgain) {
  m_edit.m_bMultiLine = true;
  auto* picture = new CCtrlImage;
  picture->SetClientRect({0, 0, 30, 26});
  const auto check = [this](const char* step, bool sized = true) {
    SCOPED_TRACE(step);
    std::string whole;
    m_edit.GetWindowText(whole);
    EXPECT_EQ(m_edit.GetText(), whole);
    // Each line's items, top, height and width, then the content's size.
    const auto layout = [this, sized] {
      std::vector<std::vector<int>> lines;
      for (int i = 0; i < m_edit.GetLineCount(); ++i) {
        const tagLineAtt& l = *m_edit.GetLine(i);
        lines.push_back({l.first, l.end, l.top, l.height, l.width});
      }
      int w = 0, h = 0;
      m_edit.GetContentSize(w, h);
      if (sized) lines.push_back({w, h});
      return lines;
    };
    const std::vector<std::vector<int>> kept = layout();
    m_edit.ResetViewSize();  // every line laid out again from the first
    EXPECT_EQ(kept, layout());
  };
  const auto append = [this](const char* text, int size = 0) {
    m_edit.SetSel(m_edit.GetItemCount(), m_edit.GetItemCount());
    m_edit.Replace(text, 0x00FF00, size, nullptr, 0);
  };
  append("first line\n");
  check("one line");
  append("a longer second line that wraps\n");
  append("\xC4\xE3\xBA\xC3 third\n", 30);
  check("appended lines, one taller");
  m_edit.SetSel(3, 3);
  m_edit.Replace("INSERTED words\n", kCaptionColor, 0, nullptr, 0);
  check("inserted into the first line");
  m_edit.SetSel(m_edit.GetItemCount(), m_edit.GetItemCount());
  m_edit.ReplaceWithObj(picture, true);
  append(" after the picture\n");
  check("an inline window, then text");
  m_edit.SetSel(20, 30);
  m_edit.Replace("x", kCaptionColor, 0, nullptr, 0);
  check("a selection across lines replaced");
  m_edit.DeleteChar(0, 5);
  check("the start deleted", false);
  m_edit.DeleteChar(m_edit.GetItemCount() - 4, m_edit.GetItemCount() - 1);
  check("the end deleted", false);
  {
    CCtrlEdit::Batch batch(m_edit);
    m_edit.SetSel(2, 2);
    m_edit.Replace("batched\n", kCaptionColor, 0, nullptr, 0);
    append("and at the end\n");
    m_edit.DeleteChar(0, 0);
  }
  check("a batch of changes");
  m_edit.SetSel(0, -1);
  m_edit.Replace("", kCaptionColor, 0, nullptr, 0);
  check("all replaced by nothing");
  append("again\n");
  check("text into the emptied edit");
}

}  // namespace ctrledit_test
