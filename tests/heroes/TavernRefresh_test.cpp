// The tavern's refresh panel: rows by account, the own user record it
// writes, countdowns and prices, the buttons' requests and confirmations,
// and hiding on a touch outside.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "SharedProcess.h"
#include "TavernTestSupport.h"
#include "core/GlobalData.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "heroes/DlgCabaretRefresh.h"
#include "hud/HudText.h"

namespace tavern_refresh_test {

// Drives the panel with user records made relative to this fixed world time and reads back rows,
// countdowns, prices and sent requests. A reply writes the own user record, from which the panel
// works out the seconds left; the program clock then counts them down, and a timer tick brings the
// texts and buttons up to date. The clock is manual, so the tests move it and call OnTimer
// themselves.
constexpr int kWorldNow = 1700000000;

std::string OwnUser(int accountType, int gold, int a, int b, int c) {
  return "{\"op\":202,\"id\":10001,\"accountType\":" + std::to_string(accountType) +
         ",\"haveLotGold\":" + std::to_string(gold) + ",\"nextRefreshHeroTimeA\":" + std::to_string(a) +
         ",\"nextRefreshHeroTimeB\":" + std::to_string(b) + ",\"nextRefreshHeroTimeC\":" + std::to_string(c) + "}";
}

template <class Suite>
class RefreshT : public Suite {
 protected:
  void SetUp() override {
    Suite::SetUp();
    // Tests sharing a process share this global too, so a record written by a former test has to
    // go before the panel is made.
    Vela_GLOBAL_DATA::s_CurUser = USER_INFO();
    WORLD_TIME::s_LastWorldTimeTick = kWorldNow;
    // Ties kWorldNow to the present tick, from which world time runs on with the program clock. It
    // has to come after the suite's SetUp, which switches to the manual clock; a tick taken
    // earlier would belong to the other clock.
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    panel = hudtest::Make<CDlgCabaretRefresh>(CDlgCabaretRefresh::IDD);
    ASSERT_NE(panel, nullptr);
    panel->SetShow(true);
  }
  // A 202 whose rows run out in a, b and c seconds (0: no time).
  void Times(int accountType, int gold, int a, int b, int c) {
    herotest::Reply(OwnUser(accountType, gold, a ? kWorldNow + a : 0, b ? kWorldNow + b : 0, c ? kWorldNow + c : 0));
  }
  CDlgCabaretRefresh* panel = nullptr;
};
using RefreshTest = RefreshT<taverntest::ArtSuite>;
using RefreshRequestTest = RefreshT<taverntest::ServerSuite>;

SHARES_A_PROCESS(TavernSecondToHMS);

// Hours are not folded into days: 360000 seconds are 100 hours.
TEST(TavernSecondToHMS, SplitsSeconds) {
  struct Case {
    int seconds, h, m, s;
  };
  const Case cases[] = {{3661, 1, 1, 1}, {86399, 23, 59, 59}, {0, 0, 0, 0}, {59, 0, 0, 59}, {360000, 100, 0, 0}};
  for (const Case& c : cases) {
    int h = -1, m = -1, s = -1;
    SecondToHMS(c.seconds, h, m, s);
    EXPECT_EQ(h, c.h) << c.seconds;
    EXPECT_EQ(m, c.m) << c.seconds;
    EXPECT_EQ(s, c.s) << c.seconds;
  }
}

struct RowsCase {
  int accountType;
  int gold;
  bool second;
  bool third;
};
class RefreshRowsTest : public RefreshT<taverntest::ArtSuite>, public ::testing::WithParamInterface<RowsCase> {};

SHARES_A_PROCESS(RefreshRowsTest);

// The two conditions are independent: account type 1 shows the second row and a gold flag other
// than 0 the third, while the first is there in all four cases. A gold value of 5 counts as true
// just as 1 does.
TEST_P(RefreshRowsTest, RowsFollowTheAccountTypeAndTheGoldFlagAndTheRecordIsWritten) {
  const RowsCase& c = GetParam();
  Times(c.accountType, c.gold, 100, 200, 300);
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  EXPECT_EQ(user.iAccountType, c.accountType);
  EXPECT_EQ(user.bHaveLotGold, c.gold != 0);
  EXPECT_EQ(user.iNextRefreshHeroTimeA, kWorldNow + 100);
  EXPECT_EQ(user.iNextRefreshHeroTimeC, kWorldNow + 300);
  EXPECT_EQ(user.iUserID, 10001);
  for (CWndObject* w : {static_cast<CWndObject*>(&panel->m_stLabel[0]), static_cast<CWndObject*>(&panel->m_stTime[0]),
                        static_cast<CWndObject*>(&panel->m_btnExecute[0]),
                        static_cast<CWndObject*>(&panel->m_btnSpeedup[0])}) {
    EXPECT_TRUE(w->IsVisible());
  }
  for (int row = 1; row < 3; ++row) {
    const bool shown = row == 1 ? c.second : c.third;
    EXPECT_EQ(panel->m_stLabel[row].IsVisible(), shown) << row;
    EXPECT_EQ(panel->m_btnExecute[row].IsVisible(), shown) << row;
    EXPECT_EQ(panel->m_btnSpeedup[row].IsVisible(), shown) << row;
  }
  panel->OnTimer(0, nullptr);
  EXPECT_EQ(panel->m_stTime[1].IsVisible(), c.second);
  EXPECT_EQ(panel->m_stTime[2].IsVisible(), c.third);
}

INSTANTIATE_TEST_SUITE_P(Accounts, RefreshRowsTest,
                         ::testing::Values(RowsCase{2, 0, false, false}, RowsCase{1, 0, true, false},
                                           RowsCase{2, 1, false, true}, RowsCase{1, 5, true, true}));

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class RefreshFreshTest : public RefreshTest {};

SHARES_A_PROCESS(RefreshTest);

// A price step covers 21600 seconds, and a step begun is paid in full: 21600 seconds cost 1, 21601
// cost 2, 43201 cost 3 and 86399, one second short of four full steps, 4.
TEST_F(RefreshTest, CountdownsAndPricesOnBothSidesOfEachSixHours) {
  struct Case {
    int left;
    const char* shown;
    int price;
  };
  const Case cases[] = {{1, "00:00:01", 1},      {21600, "06:00:00", 1}, {21601, "06:00:01", 2},
                        {43200, "12:00:00", 2},  {43201, "12:00:01", 3}, {86399, "23:59:59", 4}};
  for (const Case& c : cases) {
    Times(1, 1, c.left, c.left, c.left);
    panel->OnTimer(0, nullptr);
    for (int row = 0; row < 3; ++row) {
      EXPECT_STREQ(panel->m_stTime[row].GetWindowText(), c.shown) << c.left;
      EXPECT_EQ(panel->GetSpeedGoldCount(row), c.price) << c.left;
      EXPECT_EQ(panel->m_btnSpeedup[row].GetStatus(), 2) << c.left;
      EXPECT_STREQ(panel->m_btnExecute[row].GetWindowText(), FillNumbers(HudText(57000126), {c.price}).c_str());
    }
  }
  // Counting down on the program clock.
  Times(1, 1, 21601, 0, 0);
  // One second takes 21601 to 21600, which is also where the price falls from 2 to 1; the tick
  // after it redraws the text.
  platform::ClockAdvanceMs(1000);
  panel->OnTimer(0, nullptr);
  EXPECT_STREQ(panel->m_stTime[0].GetWindowText(), "06:00:00");
  EXPECT_EQ(panel->GetSpeedGoldCount(0), 1);

  // Run out: the price of a free refresh, the refresh caption, speed-up on.
  // A time in the past keeps a stale negative remainder that still costs 1.
  herotest::Reply(OwnUser(1, 1, kWorldNow - 500, 0, kWorldNow - 50));
  EXPECT_EQ(panel->GetStoredRemaining(0), -501);  // a second has passed
  EXPECT_EQ(panel->GetStoredRemaining(1), 0);
  // This row's time is past too, yet 0 is stored: only the first row holds a negative value here.
  EXPECT_EQ(panel->GetStoredRemaining(2), 0);
  panel->OnTimer(0, nullptr);
  const char* prices[] = {"1%s", "10%s", "100%s"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(std::string(panel->m_stTime[row].GetWindowText()), FillTexts(prices[row], {HudText(57000083)}));
    EXPECT_EQ(panel->m_btnSpeedup[row].GetStatus(), 0);
    EXPECT_STREQ(panel->m_btnExecute[row].GetWindowText(), HudText(57000110));
    EXPECT_EQ(panel->GetSpeedGoldCount(row), 1);
  }
}

TEST_F(RefreshFreshTest, EqualRecordsKeepTheCountdownRunning) {
  Times(1, 0, 5000, 0, 0);
  const uint32_t at = panel->GetRecomputedAt();
  platform::ClockAdvanceMs(400);
  herotest::Reply(OwnUser(1, 0, kWorldNow + 5000, 0, 0));
  // An equal record must not restart the countdown, or the 400 ms already gone would be lost and
  // only 1.6 of the 2 seconds would count in the check below.
  EXPECT_EQ(panel->GetRecomputedAt(), at);
  platform::ClockAdvanceMs(1600);
  EXPECT_EQ(panel->Countdown(0, TimeGetTime()), 4998);
  // Code 0 recomputes only when asked to or for another account.
  Vela_GLOBAL_DATA::s_CurUser.iNextRefreshHeroTimeA = kWorldNow + 9000;
  panel->SetParam(0, HeroParam(57));
  EXPECT_EQ(panel->GetStoredRemaining(0), 8998);
  Vela_GLOBAL_DATA::s_CurUser.iNextRefreshHeroTimeA = kWorldNow + 7000;
  panel->SetParam(0, HeroParam(57));
  // Same account and nothing asked, so the new 7000 in the record is not taken in and the former
  // value stays.
  EXPECT_EQ(panel->GetStoredRemaining(0), 8998);
  panel->SetParam(3, nullptr);
  panel->SetParam(0, HeroParam(57));
  // After code 3 the same call does take the new time in: 7000 less the 2 seconds passed.
  EXPECT_EQ(panel->GetStoredRemaining(0), 6998);
}

TEST_F(RefreshTest, ATouchOutsideHidesThePanelAndOneInsideDoesNot) {
  const K5_RECT r = panel->GetClientRect();
  struct Case {
    int state, x, y;
    bool hides;
  };
  // The edges belong to the panel: a point on the right and bottom edge keeps it, while one step
  // past the left or the bottom edge hides it. Beginning and moving outside hide the panel, ending
  // there does not, even 50 units away.
  const Case cases[] = {{TOUCH_BEGAN, r.left + 5, r.top + 5, false}, {TOUCH_MOVED, r.right, r.bottom, false},
                        {TOUCH_ENDED, r.left - 50, r.top - 50, false}, {TOUCH_BEGAN, r.left - 1, r.top, true},
                        {TOUCH_MOVED, r.left, r.bottom + 1, true}};
  for (const Case& c : cases) {
    panel->SetShow(true);
    LastTouch(c.state, c.x, c.y);
    // The touch is merely stored by the line above; painting is what makes the panel look at it.
    panel->Paint({0, 0}, {0, 0, 1024, 768});
    EXPECT_EQ(panel->IsVisible(), !c.hides) << c.state << " " << c.x << "," << c.y;
  }
}

SHARES_A_PROCESS(RefreshRequestTest);

TEST_F(RefreshRequestTest, TheButtonsSpeedUpRefreshOrAskFirst) {
  Times(1, 1, 30000, 0, 0);
  panel->OnTimer(0, nullptr);
  panel->SetParam(1, HeroParam(1));  // a rare hero is on offer
  Mark();
  // Counting: the main button finishes it for gold at once, rare or not.
  hudtest::Click(panel->m_btnExecute[0]);
  ASSERT_TRUE(WaitRequests(441, 1));
  // 30000 seconds reach into the second step of 21600, hence gold 2. The type is the row's index
  // plus 2, as the types 3 and 4 below show.
  EXPECT_EQ(LastBody(441), herotest::Parse(R"({"gold":2,"type":2})"));

  // Run out, rare hero: a confirmation first; cancelling sends nothing.
  hudtest::Click(panel->m_btnExecute[1]);
  ASSERT_TRUE(Box()->IsVisible());
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), HudText(57000077));
  Box()->OnBtncancelClick();
  // Sent lets a marker request through first, so 0 means that nothing was sent and not that it is
  // still on its way.
  EXPECT_EQ(Sent(417), 0);
  hudtest::Click(panel->m_btnExecute[1]);
  Box()->OnBtnconfirm1Click();
  hudtest::Click(panel->m_btnSpeedup[2]);
  Box()->OnBtnconfirm1Click();
  ASSERT_TRUE(WaitRequests(417, 2));
  std::vector<Json::Value> bodies;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 417) bodies.push_back(r.body);
  }
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], herotest::Parse(R"({"type":3,"refreshAndSpeedUp":0})"));
  // The bodies stand in the order of the confirmed clicks. refreshAndSpeedUp tells the two buttons
  // apart: 0 for the main one, 1 for the speed-up.
  EXPECT_EQ(bodies[1], herotest::Parse(R"({"type":4,"refreshAndSpeedUp":1})"));

  // Without a rare hero they go at once.
  panel->SetParam(1, HeroParam(0));
  Mark();
  hudtest::Click(panel->m_btnExecute[2]);
  hudtest::Click(panel->m_btnSpeedup[1]);
  ASSERT_TRUE(WaitRequests(417, 2));
  EXPECT_EQ(LastBody(417), herotest::Parse(R"({"type":3,"refreshAndSpeedUp":1})"));
  // On a row that has run out the speed-up button sends 417 with its flag set, not 441.
  EXPECT_EQ(Count(441), 0);
}

TEST_F(RefreshTest, SlideCodesAndTheTimerOfTheCreatedPanel) {
  EXPECT_NE(panel->GetTimerId(), 0);
  panel->SetParam(1111, nullptr);
  // Off first, so that the true found after code 1112 is that code's doing.
  EXPECT_FALSE(panel->m_bSlide);
  panel->SetParam(1112, nullptr);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_TRUE(panel->m_bSlide);
  EXPECT_EQ(panel->m_nSlideDir, enSLIDE_BOTTOM);
  EXPECT_EQ(panel->m_nSlideTime, 700);
}

}  // namespace tavern_refresh_test
