/*
 * Checks the text helpers of the toolkit: converting between character sets into a caller's
 * buffer, opening files by loose or bundle path, testing for digits and decoding character
 * references. Each test stands alone. The conversion tests fill the buffer with 'Z' first, so that
 * a missing terminator or a write past the given size shows.
 */
#include "ui/UITextTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace uitexttools_test {

SHARES_A_PROCESS(UITextTools);

TEST(UITextTools, CodeConvertTerminatesGb18030Text) {
  const char utf8[] = "ab\xE4\xB8\xAD\xE6\x96\x87xy";  // 10 bytes
  char out[33];
  std::memset(out, 'Z', sizeof out);
  // The length of 10 leaves out the terminator, so the function has to add its own. The two
  // Chinese characters shrink from three bytes to two each, which makes 8 bytes of output.
  ASSERT_TRUE(Code_Convert("UTF-8", "GB18030", utf8, 10, out, sizeof out));
  EXPECT_STREQ(out, "ab\xD6\xD0\xCE\xC4xy");

  char back[33];
  ASSERT_TRUE(Code_Convert("GB18030", "UTF-8", out, static_cast<int>(std::strlen(out)), back, sizeof back));
  EXPECT_STREQ(back, utf8);
}

struct FailCase {
  const char* name;
  const char* from;
  const char* in;
  // Smaller than the real buffer of 20 bytes, so that the byte just past it can be checked.
  int outSize;
  const char* kept;  // what stays in out
};

// On failure the output keeps the whole characters converted so far, and the terminator counts
// towards the size. With 4 bytes "abcdef" keeps "abc"; "ab" and a two-byte character would need 5,
// so that character is dropped whole rather than halved.
TEST(UITextTools, CodeConvertFailuresKeepATerminatedPrefix) {
  const FailCase cases[] = {
      {"does not fit", "UTF-8", "abcdef", 4, "abc"},
      {"last character does not fit", "UTF-8", "ab\xE4\xB8\xAD", 4, "ab"},
      {"invalid byte", "UTF-8", "ab\xFF" "cd", 16, "ab"},
      {"cut-short character", "UTF-8", "ab\xE4\xB8", 16, "ab"},
      {"unknown character set", "NO-SUCH-SET", "abc", 16, ""},
  };
  for (const FailCase& c : cases) {
    char out[20];
    std::memset(out, 'Z', sizeof out);
    EXPECT_FALSE(Code_Convert(c.from, "GB18030", c.in, static_cast<int>(std::strlen(c.in)), out, c.outSize))
        << c.name;
    EXPECT_STREQ(out, c.kept) << c.name;
    EXPECT_EQ(out[c.outSize], 'Z') << c.name << ": wrote past outSize";
  }
  char out[4] = "abc";
  EXPECT_FALSE(Code_Convert("UTF-8", "GB18030", "x", 1, nullptr, 4));
  EXPECT_FALSE(Code_Convert("UTF-8", "GB18030", "x", 1, out, 0));
  // With no buffer or a size of 0 there is no room even for a terminator, so the earlier content
  // must stay.
  EXPECT_STREQ(out, "abc");
  EXPECT_FALSE(Code_Convert("UTF-8", "GB18030", nullptr, 3, out, sizeof out));
  // Empty input is a success, unlike null input, and replaces "abc" with an empty string.
  EXPECT_TRUE(Code_Convert("UTF-8", "GB18030", "", 0, out, sizeof out));
  EXPECT_STREQ(out, "");
}

TEST(UITextTools, CQfopenFallsBackToTheBundle) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/qfopen_probe.ini", "bundle"));
  const std::string loose = testsupport::DocDir() + "/loose.txt";
  ASSERT_TRUE(testsupport::WriteFile(loose, "loose"));

  // The first two paths differ in their separator and must reach the same file in the bundle.
  const std::pair<const char*, const char*> cases[] = {
      {"ini/qfopen_probe.ini", "bundle"}, {"ini\\qfopen_probe.ini", "bundle"}, {loose.c_str(), "loose"}};
  for (const auto& c : cases) {
    FILE* f = CQfopen(c.first, "r");
    ASSERT_NE(f, nullptr) << c.first;
    // Zeroed and read one byte short, so the text is terminated whatever the file holds.
    char text[16] = {};
    EXPECT_GT(std::fread(text, 1, sizeof text - 1, f), 0u);
    EXPECT_STREQ(text, c.second);
    std::fclose(f);
  }
  EXPECT_EQ(CQfopen("ini/no_such_file.ini", "r"), nullptr);
  EXPECT_EQ(CQfopen(nullptr, "r"), nullptr);
  EXPECT_EQ(CQfopen("ini/qfopen_probe.ini", nullptr), nullptr);
  EXPECT_EQ(GetCurrentExePath(), testsupport::AppDir());
}

TEST(UITextTools, IsDigitOnlyForAsciiDigits) {
  // Runs through all 256 byte values, as those from 128 up turn negative where char is signed.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(IsDigit(static_cast<char>(b)), b >= '0' && b <= '9') << b;
}

TEST(UITextTools, CharacterReferencesGiveTheirCharacterAndAnythingElseStays) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"&lt;b&gt;&amp;&quot;&apos;", "<b>&\"'"},
      {"&#91;1#x&#35;]", "[1#x#]"},
      {"&#x5b;&#X5D;&#32;", "[] "},
      // Typed references, written with their "&" escaped, read once.
      {"&amp;lt;", "&lt;"},
      // Not references: no ";", no digits, past printable ASCII, a control
      // byte, too many digits, an unknown name, a lone "&".
      {"&lt &#; &#x; &#200; &#10; &#00065; &nbsp; a & b", "&lt &#; &#x; &#200; &#10; &#00065; &nbsp; a & b"},
      {"&", "&"},
      {"&#", "&#"},
      {"&#6", "&#6"},
      // GB18030 around a reference keeps its bytes.
      {"\xB0\xA1&lt;\x81\x30\x81\x30", "\xB0\xA1<\x81\x30\x81\x30"},
  };
  // The text is decoded in a single pass, so "&amp;lt;" ends as "&lt;" and not as "<". The inputs
  // that break off, such as "&#6", check that a reference without its end comes out unchanged.
  for (const auto& c : cases) EXPECT_EQ(DecodeCharRefs(c.in), c.out) << c.in;
}

}  // namespace uitexttools_test
