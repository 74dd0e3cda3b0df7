/*
 * Checks how a text is cut into lines of at most a given number of characters. Two tables of cases
 * feed one parameterized test, which picks the function to call from the case's line limit. The
 * first table cuts the whole text, the second stops after some lines and expects an ellipsis where
 * text is left over. In both, a line ends at a space if one is in reach and otherwise at the
 * count, and the spaces around a break belong to neither line.
 */
#include "ui/TextLines.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"

namespace textlines_test {

using Lines = std::vector<std::wstring>;

// A case with a number of lines cuts only the first that many
// (CutTextFirstLines), one without every line (CutTextLines).
constexpr size_t kEvery = static_cast<size_t>(-1);

// Filled by position in the tables below, so the order of the fields matters. The limit comes last
// so that cases of the first table can leave it out.
struct CutCase {
  // Becomes the end of the test's name, so it must be unique within its table; "FitsWhole" may
  // stand in both because each table has its own prefix.
  const char* name;
  std::wstring text;
  // The most characters a line may hold; 0 expects no lines at all.
  size_t count;
  Lines expected;
  // A limit of 0 is a real one and expects no lines, which is why the default is the largest
  // size_t instead.
  size_t maxLines = kEvery;
};

class CutTextLinesTest : public ::testing::TestWithParam<CutCase> {};

SHARES_A_PROCESS(CutTextLinesTest);

TEST_P(CutTextLinesTest, Cuts) {
  const CutCase& c = GetParam();
  if (c.maxLines == kEvery) {
    EXPECT_EQ(CutTextLines(c.text, c.count), c.expected);
  } else {
    EXPECT_EQ(CutTextFirstLines(c.text, c.count, c.maxLines), c.expected);
  }
}

// 40 Chinese characters: any of them may end a line.
const std::wstring kChinese(40, L'\u57CE');

// At 18, "Cities under attack: City 102" would reach into "attack", so the line goes back to the
// space after "under" and the next one starts at "attack:". A word that fits a line of its own
// moves down whole, as the 18 letters after "is" do. A longer one fills the rest of the line
// instead: "is " leaves room for 15 of its 34 letters, then come 18, then the last 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, CutTextLinesTest,
    ::testing::Values(
        CutCase{"ChineseEveryCount", kChinese, 18,
                {kChinese.substr(0, 18), kChinese.substr(18, 18), kChinese.substr(36)}},
        CutCase{"ChineseWithTrailingSpaces", L"\u57CE\u5E02\u88AB\u653B\u51FB  ", 2,
                {L"\u57CE\u5E02", L"\u88AB\u653B", L"\u51FB"}},
        CutCase{"NoSpacesCutEveryCount", L"0123456789012345678901234567890123456789", 18,
                {L"012345678901234567", L"890123456789012345", L"6789"}},
        CutCase{"EnglishEndsAtTheLastSpace", L"Cities under attack: City 102", 18,
                {L"Cities under", L"attack: City 102"}},
        CutCase{"EnglishThreeLines", L"The equipment is strengthened and ready for war.", 18,
                {L"The equipment is", L"strengthened and", L"ready for war."}},
        CutCase{"SpaceRightAfterAFullLine", L"abcdefghijklmnopqr stu", 18, {L"abcdefghijklmnopqr", L"stu"}},
        CutCase{"WordLongerThanTheCount", L"Supercalifragilisticexpialidocious is long", 18,
                {L"Supercalifragilist", L"icexpialidocious", L"is long"}},
        CutCase{"LongWordAfterAShortOne", L"is Supercalifragilisticexpialidocious", 18,
                {L"is Supercalifragil", L"isticexpialidociou", L"s"}},
        CutCase{"WordOfAWholeLineMoves", L"is abcdefghijklmnopqr", 18, {L"is", L"abcdefghijklmnopqr"}},
        CutCase{"TrailingSpacesMakeNoLine", L"Player does not exist     ", 18, {L"Player does not", L"exist"}},
        CutCase{"ShortTextWithTrailingSpaces", L"Short   ", 18, {L"Short"}},
        CutCase{"RunsOfSpacesBetweenWords", L"one    two   three", 5, {L"one", L"two", L"three"}},
        CutCase{"LeadingSpacesOfASpacedText", L"   the map now", 7, {L"the map", L"now"}},
        // The notices cut what their markup leaves: "[2#Guild#] <font ...>joined</font>".
        CutCase{"MarkupAlreadyStripped", L"Guild joined the war of the north", 12,
                {L"Guild joined", L"the war of", L"the north"}},
        CutCase{"MixedChineseAndEnglish", L"\u5317\u65B9\u653B\u5360\u4E86 City 101", 8,
                {L"\u5317\u65B9\u653B\u5360\u4E86", L"City 101"}},
        CutCase{"FitsWhole", L"Short text", 18, {L"Short text"}},
        CutCase{"Empty", L"", 18, {}},
        CutCase{"OnlySpaces", L"    ", 18, {}},
        CutCase{"NoCount", L"text", 0, {}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Words of five letters and a space, as many as make 100,000 characters.
std::wstring Words(size_t length) {
  // The loop overshoots: 16,667 rounds make 100,002 characters, and the cut below brings them to
  // 100,000.
  std::wstring text;
  while (text.size() < length) text += L"abcde ";
  return text.substr(0, length);
}

// The ellipsis counts as a character of its line. "strengthened and" has 16 of 18, so it is added
// with nothing lost, while "three four" fills all 10 and becomes "three fou" and the ellipsis. A
// text that ends exactly with the last line, such as 36 characters in two lines of 18, gets none.
INSTANTIATE_TEST_SUITE_P(
    FirstLines, CutTextLinesTest,
    ::testing::Values(
        CutCase{"FitsWhole", L"Cities under attack: City 102", 18, {L"Cities under", L"attack: City 102"}, 4},
        CutCase{"FillsTheLinesExactly", kChinese.substr(0, 36), 18, {kChinese.substr(0, 18), kChinese.substr(18, 18)},
                2},
        // A full last line gives up its last character to the ellipsis.
        CutCase{"NoSpacesGoOn", kChinese, 18, {kChinese.substr(0, 18), kChinese.substr(18, 17) + L"\u2026"}, 2},
        CutCase{"WordsGoOn", L"The equipment is strengthened and ready for war.", 18,
                {L"The equipment is", L"strengthened and\u2026"}, 2},
        // Only spaces after the lines: nothing is left out.
        CutCase{"TrailingSpacesAreNoMore", L"one two      ", 3, {L"one", L"two"}, 2},
        CutCase{"HundredThousandWithSpaces", Words(100000), 18,
                {L"abcde abcde abcde", L"abcde abcde abcde", L"abcde abcde abcde", L"abcde abcde abcde\u2026"}, 4},
        CutCase{"HundredThousandWithout", std::wstring(100000, L'x'), 18,
                {std::wstring(18, L'x'), std::wstring(17, L'x') + L"\u2026"}, 2},
        // A line feed would be drawn a line lower, under the box's lines.
        CutCase{"LineFeedsAreSpaces", L"one\ntwo\r\nthree four five", 10, {L"one two", L"three fou\u2026"}, 2},
        CutCase{"NoLines", L"text", 18, {}, 0}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

}  // namespace textlines_test
