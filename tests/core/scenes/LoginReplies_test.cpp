// The login road's reply pieces: the role-creation trigger in both
// encodings, and the own user record with its derived flags.
#include <gtest/gtest.h>

#include <string>

#include "SharedProcess.h"
#include "core/GameRecords.h"
#include "core/MultLangController.h"
#include "core/scenes/LoginReplies.h"

namespace loginreplies_test {

struct ErrCase {
  std::string errstr;
  bool missing;
  const char* why;
};

class MissingPlayerTest : public ::testing::TestWithParam<ErrCase> {
 protected:
  // The player's language is English: its file names a missing player too.
  void SetUp() override {
    for (size_t i = 0; i < getIMultLangController()->GetLanguages().size(); ++i) {
      if (getIMultLangController()->GetLanguages()[i].iniFileName == "lang_en.txt")
        getIMultLangController()->SetCurLangID(static_cast<int>(i));
    }
  }
};

SHARES_A_PROCESS(MissingPlayerTest);

TEST_P(MissingPlayerTest, MatchesTheTextInEitherEncoding) {
  EXPECT_EQ(GetParam().missing, IsMissingPlayerError(GetParam().errstr)) << GetParam().why;
}

// "玩家不存在" as UTF-8 and as GB18030 bytes.
const std::string kUtf8 = "\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x8D\xE5\xAD\x98\xE5\x9C\xA8";
const std::string kGb = "\xCD\xE6\xBC\xD2\xB2\xBB\xB4\xE6\xD4\xDA";

INSTANTIATE_TEST_SUITE_P(
    Texts, MissingPlayerTest,
    ::testing::Values(ErrCase{kUtf8, true, "UTF-8 alone"}, ErrCase{"error: " + kUtf8 + " (201)", true, "UTF-8 inside"},
                      ErrCase{kGb, true, "GB18030 alone"}, ErrCase{"x" + kGb, true, "GB18030 after ASCII"},
                      // "乕" (81 5B) then the text: still found at a character start.
                      ErrCase{"\x81\x5B" + kGb, true, "GB18030 after a two-byte character"},
                      ErrCase{"Player does not exist", true, "the player's language (English here)"},
                      ErrCase{"", false, "empty"}, ErrCase{"server busy", false, "another error"},
                      ErrCase{kUtf8.substr(0, 9), false, "only part of the text"},
                      // A lead byte before it: the bytes start on second bytes.
                      ErrCase{"\xB0" + kGb, false, "bytes across character edges"}));

SHARES_A_PROCESS(OwnUserRecordTest);

TEST(OwnUserRecordTest, CopiesKeysAndDerivedFlags) {
  Json::Value reply;
  Json::Reader().parse(R"({"op":202,"id":10001,"icon":3,"coin":5000.5,"capitalID":101,
      "freebuyResourceNum":2,"capitalPos":[300,200],"nickname":"Lord","sex":1,"nation":"North",
      "nationID":4,"corpsID":7,"droit":9,"official":"Duke","guideStep":999,"canSkipTask":1,
      "haveLotGold":2,"accountType":1,"refreshType":1,"nextRefreshEquipTimeA":60,
      "nextRefreshEquipTimeB":"70","heroNumMax":8})",
                       reply);
  USER_INFO user;
  user.bLoginMark = true;
  ReadOwnUserRecord(reply, user);
  EXPECT_EQ(10001, user.iUserID);
  EXPECT_DOUBLE_EQ(5000.5, user.dCoin);
  EXPECT_EQ(300, user.iCapitalX);
  EXPECT_EQ(200, user.iCapitalY);
  EXPECT_EQ("Lord", user.strNickname);
  EXPECT_EQ(4, user.iNationID);
  EXPECT_TRUE(user.bKing);
  EXPECT_TRUE(user.bCanSkipTask);
  EXPECT_TRUE(user.bHaveLotGold);
  EXPECT_TRUE(user.bLoginHaveLotGold);
  EXPECT_FALSE(user.bLoginMark);
  EXPECT_TRUE(user.bRefreshType);
  EXPECT_EQ(70, user.iNextRefreshEquipTimeB);
  EXPECT_EQ(8, user.iHeroNumMax);

  // A record with missing or mistyped keys reads as zeros, never throws.
  Json::Value odd;
  Json::Reader().parse(R"({"op":202,"capitalPos":"x","nickname":[1],"droit":"9"})", odd);
  ReadOwnUserRecord(odd, user);
  EXPECT_EQ(0, user.iCapitalX);
  EXPECT_EQ("", user.strNickname);
  EXPECT_TRUE(user.bKing);
}

}  // namespace loginreplies_test
