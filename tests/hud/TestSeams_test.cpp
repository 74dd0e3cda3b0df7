// The seams later game areas test through: the record of floating alerts,
// the scripted answer to the shared message box and a fixed time zone.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "AlertRecord.h"
#include "FixedTimeZone.h"
#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "core/GameApp.h"
#include "hud/DlgSysMessageBox.h"

namespace testseams_test {

class Asker : public IMessageBoxDelegate {
 public:
  void MessageBoxCallBack(int msgId, int button) override {
    answers.emplace_back(msgId, button);
    // The first answer asks a second question at once.
    if (answers.size() == 1) second = SysMessageBox("And then?", 0, this);
  }
  std::vector<std::pair<int, int>> answers;
  int second = 0;
};

SHARES_A_PROCESS(TestSeams);

TEST(TestSeams, AlertsAreRecordedEvenWhenReplacedAtOnce) {
  hudtest::Screen screen;
  testsupport::AlertRecord alerts;
  ShowUsrAlertMsg_UTF8("first");
  ShowUsrAlertMsg(L"second \u4e00");
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{"first", "second \xe4\xb8\x80"}));
  EXPECT_EQ(g_UsrAlertMsg, L"second \u4e00");
}

TEST(TestSeams, ScriptedAnswersReachTheDelegateUnderTheIdItWasGiven) {
  hudtest::Screen screen;
  Asker asker;
  {
    testsupport::ScriptedMessageBox boxes;
    const int first = SysMessageBox("Leave the battle?", 1, &asker);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Leave the battle?");
    EXPECT_EQ(boxes.boxes[0].mode, 1);
    EXPECT_TRUE(asker.answers.empty());  // nothing is answered before the opener has its id

    ASSERT_TRUE(boxes.Answer(0));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    ASSERT_TRUE(boxes.Answer(1));
    EXPECT_FALSE(boxes.Answer(1));
    EXPECT_EQ(asker.answers, (std::vector<std::pair<int, int>>{{first, 0}, {asker.second, 1}}));
    EXPECT_NE(first, asker.second);
  }
  // The real box is back: it answers nobody until tapped.
  SysMessageBox("Shown", 0, &asker);
  EXPECT_EQ(asker.answers.size(), 2u);
}

TEST(TestSeams, AFixedZoneGivesTheSameLocalTimeEverywhere) {
  const time_t t = 1000;  // 00:16:40 UTC
  {
    testsupport::FixedTimeZone zone("UTC-8");
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(local.tm_hour, 8);
    EXPECT_EQ(local.tm_min, 16);
  }
  testsupport::FixedTimeZone utc("UTC0");
  std::tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_hour, 0);
}

}  // namespace testseams_test
