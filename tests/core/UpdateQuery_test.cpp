/*
 * Checks how the text of a server's reply is turned into an answer code and a download address. A
 * table of replies runs through ParseUpdateReply, covering precedence, missing addresses and the
 * length limit.
 */
#include "core/UpdateQuery.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"

namespace updatequery_test {

SHARES_A_PROCESS(UpdateReplyTest);

TEST(UpdateReplyTest, RepliesGiveTheirAnswerAndAddress) {
  struct Case {
    std::string reply;
    int answer;
    std::string url;
  };
  // The first 255 bytes hold the 250 fillers and only "UPDAT", so the word is never complete
  // within what is read.
  const std::string longReply = std::string(250, 'x') + "UPDATE a/b.zip";
  const Case cases[] = {
      {"UPDATE a/b.zip", kUpdateAnswerUpdate, "http://a/b.zip"},
      {"UPDATE 10.0.0.1:80 res a.zip", kUpdateAnswerUpdate, "http://10.0.0.1:80/res/a.zip"},
      {"READY", kUpdateAnswerReady, ""},
      {"--FAIL--", kUpdateAnswerFail, ""},
      {"UPDATE READY", kUpdateAnswerUpdate, "http://READY"},  // UPDATE is looked for first
      {"UPDATE", kUpdateAnswerNone, ""},                      // no address after it
      {"UPDATE ", kUpdateAnswerNone, ""},
      {"UPD", kUpdateAnswerNone, ""},
      {"", kUpdateAnswerNone, ""},
      {"hello", kUpdateAnswerNone, ""},
      {std::string("READY\0UPDATE x", 14), kUpdateAnswerReady, ""},  // the text ends at a zero byte
      {longReply, kUpdateAnswerNone, ""},                            // beyond the 255 bytes read
  };
  for (const Case& c : cases) {
    // An answer without an address has to empty this, not leave the old text.
    std::string url = "stale";
    EXPECT_EQ(ParseUpdateReply(c.reply.data(), c.reply.size(), &url), c.answer) << c.reply;
    EXPECT_EQ(url, c.url) << c.reply;
  }
  EXPECT_EQ(ParseUpdateReply(nullptr, 4, nullptr), kUpdateAnswerNone);
}

}  // namespace updatequery_test
