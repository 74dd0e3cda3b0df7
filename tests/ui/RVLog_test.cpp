/*
 * Checks the helpers that build JSON texts: Format fills one shared buffer that is read back
 * through tmpBuffer, and JsonEscape prepares a string to stand between quotes in such a text. A
 * later Format call replaces the buffer's contents, even when it fails, so a text must be used
 * before the next call. The last test joins both helpers and parses the result back.
 */
#include "ui/RVLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SharedProcess.h"
#include "platform/JsonGet.h"

namespace rvlog_test {

SHARES_A_PROCESS(RVLog);

TEST(RVLog, FormatFillsTheScratchBuffer) {
  ASSERT_TRUE(CRVLog::Format("{\"op\":%d,\"cityID\":%d}", 703, 12));
  EXPECT_STREQ(CRVLog::tmpBuffer(), "{\"op\":703,\"cityID\":12}");

  // One byte is left for the closing zero.
  const std::string longest(CRVLog::kBufferSize - 1, 'x');
  ASSERT_TRUE(CRVLog::Format("%s", longest.c_str()));
  EXPECT_EQ(CRVLog::tmpBuffer(), longest);
}

TEST(RVLog, FormatRefusesATextThatDoesNotFit) {
  ASSERT_TRUE(CRVLog::Format("previous"));
  // The fixed part of the format adds 11 characters, so the whole text is kBufferSize + 1 long.
  const std::string tooLong(CRVLog::kBufferSize - 10, 'x');
  EXPECT_FALSE(CRVLog::Format("{\"name\":\"%s\"}", tooLong.c_str()));
  EXPECT_STREQ(CRVLog::tmpBuffer(), "");  // nothing cut off is left to send
}

TEST(RVLog, JsonEscapeEscapesQuotesBackslashesAndControls) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"a\\b", "a\\\\b"},
      {"l1\nl2\r\t\b\f", "l1\\nl2\\r\\t\\b\\f"},
      {std::string("\x01\x1f\x7f", 3), "\\u0001\\u001f\x7f"},
      {std::string("nul\0end", 7), "nul\\u0000end"},
      {"\xE4\xB8\xAD\xFF", "\xE4\xB8\xAD\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CRVLog::JsonEscape(c.first), c.second);
  EXPECT_EQ(CRVLog::JsonEscape(static_cast<const char*>(nullptr)), "");
}

TEST(RVLog, EscapedTextParsesBackToItself) {
  std::string every;
  for (int b = 0; b < 0x80; ++b) every += static_cast<char>(b);
  every += "\xE4\xB8\xAD\xE6\x96\x87";
  ASSERT_TRUE(CRVLog::Format("{\"op\":1,\"name\":\"%s\"}", CRVLog::JsonEscape(every).c_str()));
  Json::Value v;
  // strlen is enough although the name holds a zero byte, because escaping has turned that byte
  // into plain characters.
  ASSERT_TRUE(jsonget::Parse(CRVLog::tmpBuffer(), std::strlen(CRVLog::tmpBuffer()), v));
  EXPECT_EQ(jsonget::String(v, "name"), every);
}

}  // namespace rvlog_test
