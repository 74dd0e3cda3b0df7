// Reading the hero record: the keys that come in several forms, the list
// colours, a bag page's page state and the tooltip's hide count.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "SharedProcess.h"
#include "heroes/HeroRecord.h"
#include "heroes/HeroTip.h"
#include "items/PageInfo.h"
#include "platform/JsonGet.h"

namespace hero_record_test {

// A parse failure is reported with its text but does not stop the test, because a gtest ASSERT
// cannot be used in a function that returns a value.
Json::Value Value(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), v)) << text;
  return v;
}

struct StepCase {
  const char* json;
  const char* text;
};

class HeroStepTest : public ::testing::TestWithParam<StepCase> {};

SHARES_A_PROCESS(HeroStepTest);

TEST_P(HeroStepTest, AStepShowsItsSignAndAFractionOnlyWhenItHasOne) {
  EXPECT_EQ(HeroStepText(Value(GetParam().json)), GetParam().text) << GetParam().json;
}

// Zero takes a plus sign, and 2.0 loses its fraction because the value decides, not the spelling.
// Anything that is not a number, even quoted digits, gives an empty text.
INSTANTIATE_TEST_SUITE_P(Steps, HeroStepTest,
                         ::testing::Values(StepCase{"2", "+2"}, StepCase{"0", "+0"}, StepCase{"-3", "-3"},
                                           StepCase{"0.5", "+0.5"}, StepCase{"1.5", "+1.5"},
                                           StepCase{"-0.25", "-0.25"}, StepCase{"2.0", "+2"},
                                           StepCase{"\"2\"", ""}, StepCase{"null", ""}));

SHARES_A_PROCESS(HeroRecordTest);

TEST(HeroRecordTest, EndTimeGivenAsDigitsIntegerOrFloatingIsTheSameInstant) {
  EXPECT_EQ(HeroEndTime(Value(R"({"endTime":"1700000065"})")), 1700000065);
  EXPECT_EQ(HeroEndTime(Value(R"({"endTime":1700000065})")), 1700000065);
  // The fraction is cut off, not rounded: .75 would otherwise give 1700000066.
  EXPECT_EQ(HeroEndTime(Value(R"({"endTime":1700000065.75})")), 1700000065);
  // Zero stands for no end time, and a negative or absent one comes back the same way.
  EXPECT_EQ(HeroEndTime(Value(R"({"endTime":0})")), 0);
  EXPECT_EQ(HeroEndTime(Value(R"({"endTime":-5})")), 0);
  EXPECT_EQ(HeroEndTime(Value(R"({})")), 0);
}

TEST(HeroRecordTest, ABagTabIdIsReadFromDigitsOrAnInteger) {
  int id = -1;
  EXPECT_TRUE(BagTabId(Value(R"({"id":"3"})"), id));
  EXPECT_EQ(id, 3);
  EXPECT_TRUE(BagTabId(Value(R"({"id":4})"), id));
  EXPECT_EQ(id, 4);
  // Trailing letters, an empty text, an array and an absent key are all refused, and id must keep
  // what the caller put in it.
  for (const char* bad : {R"({"id":"3a"})", R"({"id":""})", R"({"id":[3]})", R"({})"}) {
    id = -1;
    EXPECT_FALSE(BagTabId(Value(bad), id)) << bad;
    EXPECT_EQ(id, -1);
  }
}

TEST(HeroRecordTest, TheRowOfAReplyAndTheIntegersOfARecord) {
  const Json::Value reply = Value(R"({"heroes":[{"id":7,"lv":"12"},{"id":8}]})");
  EXPECT_EQ(jsonget::Int(HeroAt(reply, 1), "id"), 8);
  // Rows run from 0 to 1 here; an index outside them gives a null value instead of failing.
  EXPECT_TRUE(HeroAt(reply, 2).isNull());
  EXPECT_TRUE(HeroAt(reply, -1).isNull());
  // An object with a key "0" is not taken for a list.
  EXPECT_TRUE(HeroAt(Value(R"({"heroes":{"0":{}}})"), 0).isNull());
  int level = -1;
  EXPECT_FALSE(HeroInt(HeroAt(reply, 0), "lv", level));  // text is no integer here
  EXPECT_EQ(level, -1);
  EXPECT_TRUE(HeroInt(HeroAt(reply, 0), "id", level));
  EXPECT_EQ(level, 7);
}

TEST(HeroRecordTest, APageStateTakesOnlyTheIntegersOfItsReply) {
  page_info page;
  EXPECT_EQ(page.now, 1);
  // With pageInfo an array the whole reply is refused, so even the valid tabID of 3 is not stored.
  EXPECT_FALSE(ReadPageInfo(Value(R"({"tabID":3,"pageInfo":[1]})"), page));
  EXPECT_EQ(page.tabID, 0);
  EXPECT_TRUE(ReadPageInfo(
      Value(R"({"tabID":3,"subTabID":"1","pageInfo":{"max":4,"now":2,"perpage":12,"total":"40"}})"), page));
  EXPECT_EQ(page.max, 4);
  EXPECT_EQ(page.now, 2);
  EXPECT_EQ(page.perpage, 12);
  // A total given as text does not fail the call; the field just keeps its default, as subTabID
  // does below.
  EXPECT_EQ(page.total, 0);
  EXPECT_EQ(page.tabID, 3);
  EXPECT_EQ(page.subTabID, 0);
}

TEST(HeroRecordTest, TheTooltipGoesOnceMoreThanTwoSecondsAreCountedFromTheLastRelease) {
  CTipHideTimer timer;
  EXPECT_FALSE(timer.Due(5000));  // not released
  timer.Release(1000);
  // Released at 1000, so 1000 ms are counted here and 2000 at the next call.
  EXPECT_FALSE(timer.Due(2000));
  EXPECT_FALSE(timer.Due(3000));  // 2000 counted: not more
  timer.Press();
  EXPECT_FALSE(timer.Due(9000));  // pressed again: no counting
  timer.Release(9000);
  // The second touch's tip stays its whole two seconds: nothing counted
  // after the first release carries over.
  EXPECT_FALSE(timer.Due(9001));
  EXPECT_FALSE(timer.Due(11000));
  // 11001 - 9000 = 2001, the first value above the 2000 limit.
  EXPECT_TRUE(timer.Due(11001));
  // Coming due also resets the timer, so it will not come due again until the next Release.
  EXPECT_EQ(timer.Counted(), 0u);
  EXPECT_FALSE(timer.IsReleased());
}

}  // namespace hero_record_test
