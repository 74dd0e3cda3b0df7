// Chat markup: colour runs, font tags, links, line breaks and bold tags
// into runs; runs into an edit; an edit's content back into markup; the
// GB18030 trail byte that is no opener; a long hostile text; the
// explanation of input box 341.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgEditInput2.h"

namespace chatmarkup_test {

namespace chat_markup_test {

using chattest::Describe;
using chattest::DescribeEdit;

// The colour outside every run in these tests, apart from the table's
// default 0xd2c2b2.
constexpr unsigned kOutside = 0x808080;

// Each test gets a fresh parser and the test table, in which 3 is 00ff00, 5 is ffcc00 and 7 is
// 112233, while 4 has no entry. Parse replaces the parser's runs, ParseToEdit puts runs into an
// edit, and GenFormatStrWithEdit turns an edit's content back into markup. The table must be
// loaded before any of these, since both directions translate between indices and colours.
class ChatMarkupTest : public ::testing::Test {
 protected:
  void SetUp() override { chattest::LoadTable(chattest::kTable); }
  hudtest::Screen screen;
  CChatHtml parse;
};

// An expected run is its colour in hex, then for a link "@" and the target, then the text; "-"
// stands for a missing target or text.
struct ParseCase {
  const char* name;
  std::string markup;
  std::vector<std::string> runs;
};

class ChatParseTest : public ChatMarkupTest, public ::testing::WithParamInterface<ParseCase> {};

SHARES_A_PROCESS(ChatParseTest);

TEST_P(ChatParseTest, GivesTheRuns) {
  // kOutside differs from the table's default, so a run that fell back to the default for an
  // unknown index can be told from text outside every run.
  parse.Parse(GetParam().markup, kOutside);
  EXPECT_EQ(Describe(parse.GetObjs()), GetParam().runs) << GetParam().markup;
}

// Openers stack their colours. In NestedRunsReturnToTheOuterColour, index 3 colours b, index 7
// colours c, the first closer brings back 3 for d and the second brings back the outside colour
// for e. A link's text ends at the first tag or opener after it: with an opener straight after the
// link tag, the link run has no text and Ann becomes plain coloured text. Break tags become
// newlines within the run, but the form with a space before the slash shows as written. Bold tags
// vanish yet still split the runs.
const ParseCase kParseCases[] = {
    {"Plain", "hello", {"808080 hello"}},
    {"BracketWithoutDigits", "[#x", {"808080 [#x"}},
    {"UnknownIndexTakesTheTableDefault", "[4#red#]x", {"d2c2b2 red", "808080 x"}},
    {"IndexTooLargeForAnyTable", "[99999999999#x", {"d2c2b2 x"}},
    {"LeadingZeros", "[007#x", {"112233 x"}},
    {"UpperCaseTableColour", "[5#gold", {"ffcc00 gold"}},
    {"HashThenBracketBelongsToTheOpener", "[3#]", {"00ff00 ]"}},
    {"NestedRunsReturnToTheOuterColour", "a[3#b[7#c#]d#]e",
     {"808080 a", "00ff00 b", "112233 c", "00ff00 d", "808080 e"}},
    // Two closers empty the stack; afterwards a closer changes nothing.
    {"SurplusClosers", "[3#a#]#][7#b#]c", {"00ff00 a", "112233 b", "112233 c"}},
    {"UnclosedRunLastsToTheEnd", "x[3#abc", {"808080 x", "00ff00 abc"}},
    {"FontColours", "<font color='0xFF0000'>r</font><FONT COLOR=\"#00FF00\">g</font>x",
     {"ff0000 r", "00ff00 g", "808080 x"}},
    {"UnreadableFontColourKeepsTheColour", "[3#<font color='red'>a</font>b", {"00ff00 a", "00ff00 b"}},
    {"UpperCaseClosingFontTagClosesNothing", "<font color='#ff0000'>r</FONT>s", {"ff0000 r", "ff0000 s"}},
    {"Link", "<a href='event:player-7'>Ann</a>", {"808080 @event:player-7 Ann"}},
    {"LinkInAColourRun", "[5#<A HREF='event:hero-2'>Bo</a>#]", {"ffcc00 @event:hero-2 Bo"}},
    {"LinkWhoseFirstContentIsAnOpener", "<a href='e'>[3#Ann#]</a>", {"808080 @e -", "00ff00 Ann"}},
    {"LinkWithoutHref", "<a>Ann</a><a href=''>Bo</a>", {"808080 @- Ann", "808080 @- Bo"}},
    {"LinkTextSplitByATag", "<a href='e'>An<i>n</i></a>x", {"808080 @e An", "808080 <i>", "808080 n", "808080 x"}},
    {"LinkWithoutClosingTag", "<a href='e'>Ann", {"808080 @e Ann"}},
    {"UnknownTagShowsAsWritten", "<i>it</i>", {"808080 <i>", "808080 it"}},
    {"LineBreaks", "a<br>b<BR//>c<br />d", {"808080 a\nb\nc", "808080 <br />", "808080 d"}},
    {"BoldIsDropped", "<b>x</b><B/>y", {"808080 x", "808080 y"}},
    {"EntitiesStayAsWritten", "a&amp;b", {"808080 a&amp;b"}},
    // 0x81 0x5B is one character; its "[" opens nothing.
    {"Gb18030TrailByteIsNoOpener", "\x81[12#x", {"808080 \x81[12#x"}},
    {"OpenerAfterAFourByteCharacter", "\x81\x30\x81\x30[3#x", {"808080 \x81\x30\x81\x30", "00ff00 x"}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Markup, ChatParseTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

SHARES_A_PROCESS(ChatMarkupTest);

// Each form first parses a text that gives runs, so the empty text has to clear them and not
// merely add none.
TEST_F(ChatMarkupTest, AnEmptyTextLeavesNoRunsInEitherForm) {
  parse.Parse("a[3#b", kOutside);
  ASSERT_EQ(parse.GetObjs().size(), 2u);
  parse.Parse("", kOutside);
  EXPECT_TRUE(parse.GetObjs().empty());
  parse.ParseWithUTF8("a", kOutside);
  ASSERT_EQ(parse.GetObjs().size(), 1u);
  parse.ParseWithUTF8("", kOutside);
  EXPECT_TRUE(parse.GetObjs().empty());
}

// The runs hold GB18030 bytes whichever form was called: the three UTF-8 bytes E7 BA A2 become the
// two bytes BA EC.
TEST_F(ChatMarkupTest, Utf8TextIsParsedAsGb18030) {
  parse.ParseWithUTF8("\xE7\xBA\xA2[3#\xE5\xAD\x97#]", kOutside);  // 红 and 字
  EXPECT_EQ(Describe(parse.GetObjs()),
            (std::vector<std::string>{"808080 \xBA\xEC", "00ff00 \xD7\xD6"}));
}

// The edit already holds "> " in the default colour, so the parsed a joins it in one described
// run. In the second link an opener comes before any text: the link itself is dropped, while "no"
// goes in as plain text in colour 3.
TEST_F(ChatMarkupTest, RunsGoIntoTheEditAtItsCaret) {
  CCtrlEdit edit;
  edit.Replace("> ", kChatDefaultColour, 0, nullptr, 0);
  parse.ParseToEdit("a[3#bc#]<a href='event:city-9'>Kor</a><a href='x'>[3#no#]</a><a>none</a>", edit,
                    kChatDefaultColour);
  // A link without text or target is not inserted.
  EXPECT_EQ(DescribeEdit(edit), (std::vector<std::string>{"d2c2b2 > a", "00ff00 bc", "d2c2b2 @event:city-9 Kor",
                                                          "00ff00 no"}));
  // The edit holds one item per character: "> abc" fills items 0 to 4, so item 5 is the first of
  // the link.
  EXPECT_EQ(edit.GetItem(5)->link->clickedColour, kChatDefaultColour);
}

// One piece appended to the edit, as plain text or as a link.
struct Segment {
  std::string text;
  unsigned colour;
  std::string href;  // empty: plain text
};

struct WriteCase {
  const char* name;
  std::vector<Segment> segments;
  std::string markup;
};

class ChatWriteTest : public ChatMarkupTest, public ::testing::WithParamInterface<WriteCase> {};

SHARES_A_PROCESS(ChatWriteTest);

// The edit is built from segments and not from markup, so the writer is checked apart from the
// parser.
TEST_P(ChatWriteTest, WritesTheEditBackAsMarkup) {
  CCtrlEdit edit;
  for (const Segment& s : GetParam().segments) {
    if (s.href.empty())
      parse.AppendText(edit, s.text, s.colour, 0, nullptr);
    else
      parse.AppendLink(edit, s.text, s.href, s.colour);
  }
  // The writer must replace what the string held; the EmptyEdit case would otherwise return
  // "stale".
  std::string markup = "stale";
  parse.GenFormatStrWithEdit(edit, markup);
  EXPECT_EQ(markup, GetParam().markup);
}

// A colour is written as its smallest index, so 00ff00 gives 3 although 9 has the same colour. A
// colour without an index is written with no opener and is therefore lost on the way back. A
// coloured link gets an opener and closer of its own, even next to a link of the same colour. A
// text run still open at the end gets no closer.
const WriteCase kWriteCases[] = {
    {"DefaultText", {{"plain", kChatDefaultColour, ""}}, "plain"},
    {"TextThenColouredThenColouredLink",
     {{"ab", kChatDefaultColour, ""}, {"cd", 0x00ff00, ""}, {"Bo", 0xffcc00, "event:hero-2"}},
     "ab[3#cd#][5#<a href='event:hero-2'>Bo</a>#]"},
    {"ColourChangeInsideARun", {{"ab", 0x00ff00, ""}, {"cd", 0x112233, ""}, {"e", kChatDefaultColour, ""}},
     "[3#ab#][7#cd#]e"},
    {"RunOpenAtTheEndStaysOpen", {{"x", kChatDefaultColour, ""}, {"ab", 0xffcc00, ""}}, "x[5#ab"},
    {"ColourWithoutIndexIsPlain", {{"ab", 0x123456, ""}, {"cd", 0x00ff00, ""}}, "ab[3#cd"},
    {"LinkWithoutIndexIsBare", {{"Ann", 0x123456, "event:player-1"}, {"!", kChatDefaultColour, ""}},
     "<a href='event:player-1'>Ann</a>!"},
    {"TwoLinksSideBySide", {{"Ann", 0x00ff00, "event:player-1"}, {"Bo", 0x00ff00, "event:player-2"}},
     "[3#<a href='event:player-1'>Ann</a>#][3#<a href='event:player-2'>Bo</a>#]"},
    {"EmptyEdit", {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Markup, ChatWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// The runs are compared and not the markup, because the written text may differ from the first:
// the writer closes the run of index 7 before the Corps link and opens it again for the link and
// for the tail.
TEST_F(ChatMarkupTest, MarkupThroughAnEditAndBackParsesToTheSameRuns) {
  const std::string markup =
      "Hi [3#green \xBA\xEC#] and [5#<a href='event:item-4'>Gold ring</a>#] then [7#dark <a "
      "href='event:corps-3'>Corps</a> tail";
  parse.Parse(markup, kChatDefaultColour);
  // Described now, because the later Parse replaces the parser's runs.
  const std::vector<std::string> runs = Describe(parse.GetObjs());
  CCtrlEdit edit;
  parse.ParseToEdit(markup, edit, kChatDefaultColour);
  std::string written;
  parse.GenFormatStrWithEdit(edit, written);
  parse.Parse(written, kChatDefaultColour);
  EXPECT_EQ(Describe(parse.GetObjs()), runs) << written;
}

// Hostile chat text: deep nesting, stray closers, unclosed links and tags,
// long digit runs and trail bytes, 100,000 characters in all. Its cost is
// linear; the test only shows that it parses and keeps its text.
TEST_F(ChatMarkupTest, AHundredThousandCharacterTextParses) {
  std::string text;
  const char* pieces[] = {"[12#", "<font color='#ff'>", "</x>", "#]", "<a href='e'>", "\x81[", "<br>", "[", "99",
                          "<i", "\xB0\xA1", "#", "<b>", "</font>"};
  // i * 7 modulo 14 alternates between 0 and 7, and i / 13 moves the pair on by one every 13
  // steps. The first 13 pieces alternate between numbers 0 and 7, the next 13 between 8 and 1, so
  // after seven such blocks all 14 pieces have been used.
  for (unsigned i = 0; text.size() < 100000; ++i) text += pieces[(i * 7 + i / 13) % 14];
  // The cut falls wherever 100,000 lies, which may be inside a tag or an opener.
  text.resize(100000);
  parse.Parse(text, kOutside);
  ASSERT_FALSE(parse.GetObjs().empty());
  size_t shown = 0;
  for (const structObj& run : parse.GetObjs()) shown += run.text ? run.text->size() : 0;
  // Some of the text is recognised markup, so the runs must hold fewer bytes than went in.
  EXPECT_LT(shown, text.size());

  // 20,000 openers of three characters are followed by 10,000 link closers of four, again 100,000
  // in all. None of it is text to show, so no run may come out.
  std::string nested;
  while (nested.size() < 60000) nested += "[3#";
  while (nested.size() < 100000) nested += "</a>";
  parse.Parse(nested, kOutside);
  EXPECT_TRUE(parse.GetObjs().empty());
}

// The parser is used through the CChatParse pointer and goes back through DeleteChatParse, which
// also accepts null.
TEST_F(ChatMarkupTest, FactoryMakesAParserAndDeletesIt) {
  CChatParse* made = CreateChatParse();
  ASSERT_NE(made, nullptr);
  made->Parse("[3#x", kOutside);
  EXPECT_EQ(Describe(made->GetObjs()), std::vector<std::string>{"00ff00 x"});
  DeleteChatParse(made);
  DeleteChatParse(nullptr);
}

SHARES_A_PROCESS(ChatMarkupIntroTest);

TEST(ChatMarkupIntroTest, InputBoxShowsItsExplanationAsChatMarkup) {
  hudtest::Screen screen;
  // Loaded explicitly, since an earlier test in the process may have left another table, and
  // before the box parses its text.
  LoadChatColorIndex(GUI_COLOR_FILE);  // the bundle's own table
  CDlgEditInput2* box = hudtest::Make<CDlgEditInput2>(CDlgEditInput2::IDD);
  ASSERT_NE(box, nullptr);
  box->SetIntroContent("Join [3#us#] <a href='event:corps-4'>now</a>");
  EXPECT_EQ(box->m_editIntro.GetText(), "Join us now");
  // The expected colour of index 3 is looked up, so the test does not depend on the value in the
  // bundle's table. The space between the coloured run and the link is a run of its own.
  EXPECT_EQ(DescribeEdit(box->m_editIntro),
            (std::vector<std::string>{"d2c2b2 Join ", chattest::Hex(GetColorWithIndex(3)) + " us", "d2c2b2  ",
                                      "d2c2b2 @event:corps-4 now"}));
}

}  // namespace chat_markup_test

}  // namespace chatmarkup_test
