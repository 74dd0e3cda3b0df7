#include "ui/TString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SharedProcess.h"

namespace tstring_test {

SHARES_A_PROCESS(TString);

TEST(TString, SecondToStringFormatsHoursMinutesSeconds) {
  const std::pair<unsigned, const char*> cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {360000, "100:00:00"}, {4294967295u, "1193046:28:15"}};
  for (const auto& c : cases) EXPECT_STREQ(CTString::SecondToString(c.first), c.second) << c.first;
}

struct SplitCase {
  const char* text;
  std::vector<std::string> pieces;
  int result;
};

TEST(TString, SplitCharCutsAtSeparator) {
  const SplitCase cases[] = {
      {"a,,b", {"a", "", "b"}, 1}, {",a", {"a"}, 1}, {"a,", {"a"}, 1},    {"abc", {"abc"}, 0},
      {"", {}, 0},                 {",", {}, 0},     {",,a", {"", "a"}, 1}, {"x,yz", {"x", "yz"}, 1},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> parts;
    EXPECT_EQ(CTString(c.text).SplitChar(parts, ','), c.result) << c.text;
    EXPECT_EQ(parts, c.pieces) << c.text;
  }
  // Pieces are appended to what the vector already holds.
  std::vector<std::string> parts{"old"};
  CTString text;
  EXPECT_EQ(text.SetString("p;q"), 3);
  EXPECT_EQ(text.SplitChar(parts, ';'), 1);
  EXPECT_EQ(parts, (std::vector<std::string>{"old", "p", "q"}));
}

TEST(TString, ConvertsBetweenUtf8AndGb18030) {
  const std::string utf8 = "A\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80";  // A, U+4E2D, U+6587, U+1F600
  const std::string gb = CTString::UTF82GB(utf8.c_str());
  EXPECT_EQ(gb.substr(0, 5), "A\xD6\xD0\xCE\xC4");
  EXPECT_EQ(gb.size(), 9u);  // the emoji takes a four-byte form
  EXPECT_EQ(CTString::GB2UTF8(gb.c_str()), utf8);

  EXPECT_EQ(CTString::UTF82GB(""), "");
  EXPECT_EQ(CTString::UTF82GB(nullptr), "");
  EXPECT_EQ(CTString::GB2UTF8(nullptr), "");
  // Conversion stops at an invalid byte and keeps what came before it.
  EXPECT_EQ(CTString::UTF82GB("ab\xFF" "cd"), "ab");
  EXPECT_EQ(CTString::GB2UTF8("ab\xD6"), "ab");
}

struct DecodeCase {
  std::string bytes;
  std::vector<wchar_t> units;
};

// Each text sits in a heap block of exactly its size, so that reading past
// the terminator is caught by the address sanitizer.
std::unique_ptr<char[]> ExactCopy(const std::string& s) {
  std::unique_ptr<char[]> copy(new char[s.size() + 1]);
  std::memcpy(copy.get(), s.c_str(), s.size() + 1);
  return copy;
}

TEST(TString, DecodersAgreeOnValidAndStopAtCutShortForms) {
  const DecodeCase cases[] = {
      {"", {}},
      {"Az", {L'A', L'z'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE4\xB8\xAD", {0x4E2D}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z", {L'a', 0xE9, 0x4E2D, 0x1F600, L'z'}},
      // Cut short by the end of the text: decoding ends there.
      {"a\xC3", {L'a'}},
      {"a\xE4\xB8", {L'a'}},
      {"ab\xF0\x9F\x98", {L'a', L'b'}},
      {"\xF0", {}},
      // An overlong zero ends the text like the terminator does.
      {"a\xC0\x80" "b", {L'a'}},
  };
  for (const DecodeCase& c : cases) {
    const auto text = ExactCopy(c.bytes);
    std::wstring wide = L"old";
    EXPECT_EQ(CTString::UTF8ConvertToUnicode(text.get(), wide), 0);
    EXPECT_EQ(std::vector<wchar_t>(wide.begin(), wide.end()), c.units) << c.bytes;

    wchar_t* array = CTString::Utf8ToUnicode1(text.get());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(std::vector<wchar_t>(array, array + std::wcslen(array)), c.units) << c.bytes;
    std::free(array);
  }
}

TEST(TString, DecodersOnInvalidBytesStayInsideTheText) {
  // Stray continuation and out-of-range lead bytes take a longer form; with
  // too few bytes left the decoding ends instead of reading on.
  const char* texts[] = {"\x80", "\xBF\xBF", "a\xF8\x88\x80\x80", "\xFF\xFF\xFF", "\xE4" "a"};
  for (const char* t : texts) {
    const auto text = ExactCopy(t);
    std::wstring wide;
    EXPECT_EQ(CTString::UTF8ConvertToUnicode(text.get(), wide), 0);
    EXPECT_LE(wide.size(), std::strlen(t));
    std::free(CTString::Utf8ToUnicode1(text.get()));
  }
  std::wstring wide;
  CTString::UTF8ConvertToUnicode(ExactCopy("\x80\x81\x82\x83\x84").get(), wide);
  EXPECT_EQ(wide, std::wstring(1, static_cast<wchar_t>(0x420C4)));
}

TEST(TString, NullTexts) {
  std::wstring wide = L"kept";
  EXPECT_EQ(CTString::UTF8ConvertToUnicode(nullptr, wide), -1);
  EXPECT_EQ(wide, L"kept");
  wchar_t* array = CTString::Utf8ToUnicode1(nullptr);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array[0], L'\0');
  std::free(array);
  EXPECT_EQ(CTString(nullptr).SetString(nullptr), 0);
}

}  // namespace tstring_test
