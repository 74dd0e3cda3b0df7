/*
 * Checks the conversion between UTF-8 and wide text in both directions, including malformed input,
 * which becomes U+FFFD instead of failing. Decode and Encode wrap the C-style functions for the
 * tests; the expected values need a wchar_t wide enough for U+1F600.
 */
#include "core/Utf8Convert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SharedProcess.h"

namespace utf8convert_test {

// The converter hands over a malloc-style buffer that the caller must release with free, so the
// text is copied out first.
std::wstring Decode(const std::string& bytes) {
  wchar_t* w = ConvertUtf8ToUnicode(bytes.c_str());
  std::wstring out(w);
  std::free(w);
  return out;
}

std::string Encode(const std::wstring& text) {
  char* s = ConvertUnicodeToUtf8(text.c_str());
  std::string out(s);
  std::free(s);
  return out;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::wstring expected;
};

SHARES_A_PROCESS(Utf8Convert);

TEST(Utf8Convert, Decoding) {
  const DecodeCase cases[] = {
      {"ascii", "Ab", L"Ab"},
      {"two bytes", "\xD0\x96", L"\x0416"},
      {"three bytes", "\xE4\xBD\xA0", L"\x4F60"},
      {"four bytes", "\xF0\x9F\x98\x80", L"\x1F600"},
      {"stray continuation", "a\x80z", L"a\xFFFDz"},
      {"cut short at the end", "x\xE4\xBD", L"x\xFFFD"},
      {"cut short by ascii", "\xE4" "A", L"\xFFFD" L"A"},
      {"overlong", "\xC0\xAF\xE0\x80\xAF", L"\xFFFD\xFFFD\xFFFD"},  // C0, AF, then E0 80 AF as one
      {"surrogate", "\xED\xA0\x80", L"\xFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\xFFFD"},
      {"lead byte FF", "\xFF", L"\xFFFD"},
      {"empty", "", L""},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.name;

  // Null gives an allocated empty text, not a null pointer, and the caller still frees it.
  wchar_t* fromNull = ConvertUtf8ToUnicode1(nullptr);
  ASSERT_NE(fromNull, nullptr);
  EXPECT_EQ(fromNull[0], L'\0');
  std::free(fromNull);
}

TEST(Utf8Convert, EncodingIsStandardAndRoundTrips) {
  EXPECT_EQ(Encode(L"\x00E9"), "\xC3\xA9");
  EXPECT_EQ(Encode(L"A\x4F60"), "A\xE4\xBD\xA0");
  EXPECT_EQ(Encode(L"\x1F600"), "\xF0\x9F\x98\x80");
  // A lone surrogate and a value past U+10FFFF have no UTF-8 form; both come out as EF BF BD, the
  // encoding of U+FFFD.
  EXPECT_EQ(Encode(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(Encode(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
  // Mixes sequences of one, three, four and two bytes.
  const std::string text = "name \xE5\x9F\x8E \xF0\x9F\x98\x80 \xC3\xA9";
  EXPECT_EQ(Encode(Decode(text)), text);
  char* fromNull = ConvertUnicodeToUtf8(nullptr);
  ASSERT_NE(fromNull, nullptr);
  EXPECT_EQ(fromNull[0], '\0');
  std::free(fromNull);
}

}  // namespace utf8convert_test
