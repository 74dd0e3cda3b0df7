// The recorded battle replayed by the grid frame by frame on the test
// clock, with the scripted server taking its requests: per step the movie
// states, the soldiers after the losses, the header bar's troops and share
// and the step number given to the information dialog; after the last step
// the countdown drawn over the field while it runs and the polls for the
// next round every 5 s. Two runs
// give the same trace and the same requests; a suppression replay (op
// 10042) is not polled for.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../heroes/HeroTestSupport.h"
#include "BattleFixtures.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "battle/DlgBattlefieldHead1.h"
#include "ui/UI.h"

namespace recordedbattle_test {

namespace bf = battlefixtures;

struct Trace {
  std::vector<std::vector<int>> states;              // per step, in order
  std::vector<std::map<int, int>> afterLosses;        // soldiers as states 10 and 19 end
  std::vector<std::pair<std::string, std::string>> heads;  // header texts as each step starts
  std::vector<int> shares;                            // share as each step starts, then at the end
  std::vector<int> countdown;                         // the seconds left drawn, each once
  std::vector<std::string> alerts;
  bool operator==(const Trace& o) const {
    return states == o.states && afterLosses == o.afterLosses && heads == o.heads && shares == o.shares &&
           countdown == o.countdown && alerts == o.alerts;
  }
};

class RecordedBattleTest : public herotest::ServerSuite {
 protected:
  RecordedBattleTest() : info(164) {}
  void SetUp() override {
    herotest::ServerSuite::SetUp();
    ASSERT_TRUE(screen.started);
    bf::SetUpGame();
    head = hudtest::Make<CDlgbattlefield_head1>(CDlgbattlefield_head1::IDD);
    ASSERT_NE(head, nullptr);
    g_BattleTopDlg = head->GetHandle();
  }
  void TearDown() override {
    grid.reset();
    g_BattleTopDlg = 0;
    herotest::ServerSuite::TearDown();
  }

  // Replays a reply from the round's start until 12 s after its end.
  Trace Run(const Json::Value& reply) {
    grid = std::make_unique<CCrossObj>(screen.map);
    grid->SetMapID(2);
    bf::SetWorldTime(0);
    bf::Load(reply);
    grid->SetBattleJson(&Vela_GLOBAL_DATA::m_battleJson);
    grid->GetArmyObj()->SetDynamicFocus(false);
    herotest::ClearAlert();
    Trace t;
    grid->SetStateListener([this, &t](int step, int state) {
      if (step >= 3 || state < 1 || state > 20) return;
      if (static_cast<int>(t.states.size()) != step + 1) {
        t.states.emplace_back();
        t.heads.emplace_back();
        t.shares.emplace_back();
      }
      t.states.back().push_back(state);
      if (state == 2) {
        // The start state has told the header bar of the step.
        t.heads.back() = {head->m_stActorName.GetWindowText(), head->m_stTargetName.GetWindowText()};
        t.shares.back() = head->Share();
      }
      if (state == 11 || state == 14 || state == 20) {
        // Losses of states 10 and 19 are shown by now.
        const int last = t.states.back().size() > 1 ? t.states.back()[t.states.back().size() - 2] : 0;
        if (last == 10 || last == 19) t.afterLosses.push_back(bf::Soldiers(*grid));
      }
    });
    while (WORLD_TIME::GetCurrentWorldTime() < bf::kEtime + 12) {
      bf::Frame(*grid, 100);
      const int left = grid->CountdownLeft();
      if (left > 0 && (t.countdown.empty() || t.countdown.back() != left)) t.countdown.push_back(left);
      const std::string alert = herotest::Alert();
      if (!alert.empty()) t.alerts.push_back(alert);
      herotest::ClearAlert();
    }
    t.shares.push_back(head->Share());
    return t;
  }
  std::vector<std::string> PollBodies() {
    std::vector<std::string> out;
    for (const herotest::Request& r : Requests()) {
      if (r.op == 1001) out.push_back(Json::FastWriter().write(r.body));
    }
    return out;
  }

  battletest::BattleScreen screen;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> info;
  CDlgbattlefield_head1* head = nullptr;
  std::unique_ptr<CCrossObj> grid;
};

SHARES_A_PROCESS(RecordedBattleTest);

TEST_F(RecordedBattleTest, RoundReplaysStepByStepThenCountsDownAndPolls) {
  const Trace t = Run(bf::Fixture("round_1002.json"));
  // A walk and attack; an attack with a counter-attack that costs the actor
  // soldiers; a strike on a building.
  ASSERT_EQ(t.states.size(), 3u);
  EXPECT_EQ(t.states[0], (std::vector<int>{1, 2, 4, 6, 11, 9, 10, 20}));
  EXPECT_EQ(t.states[1], (std::vector<int>{1, 2, 6, 11, 9, 10, 14, 15, 18, 19, 20}));
  EXPECT_EQ(t.states[2], (std::vector<int>{1, 2, 5, 6, 11, 12, 13, 20}));
  const std::vector<std::map<int, int>> losses = {
      {{bf::kOwn, 1200}, {bf::kDefender, 780}, {bf::kNoNation, 300}},
      {{bf::kOwn, 1170}, {bf::kDefender, 580}, {bf::kNoNation, 300}},
      {{bf::kOwn, 1170}, {bf::kDefender, 580}, {bf::kNoNation, 250}},
  };
  EXPECT_EQ(t.afterLosses, losses);
  EXPECT_EQ(t.heads, (std::vector<std::pair<std::string, std::string>>{
                         {"Lady Wen", "Blade Han"}, {"Old Sun", "Blade Han"}, {"Blade Han", "--"}}));
  // 1500 of 2400 soldiers, 1500 of 2280, 1420 of 2000 are the attackers'.
  EXPECT_EQ(t.shares, (std::vector<int>{6, 6, 7, 7}));
  ASSERT_NE(info.Get(), nullptr);
  std::vector<int> steps;
  for (const auto& p : info.Get()->params) {
    if (p.first == 9) steps.push_back(p.second);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(grid->GetRound(), 2);

  // The round's last step has played out 24 s in; the round ends at 40 s:
  // every second of the countdown is drawn, none is left to a passing alert.
  std::vector<int> seconds;
  for (int s = 16; s >= 1; --s) seconds.push_back(s);
  EXPECT_EQ(t.countdown, seconds);
  EXPECT_TRUE(t.alerts.empty());
  ASSERT_TRUE(WaitRequests(1001, 3));
  const std::string poll = "{\"arrangMode\":1,\"cityID\":0,\"id\":7001,\"round\":2,\"step\":0,\"type\":2}\n";
  EXPECT_EQ(PollBodies(), (std::vector<std::string>{poll, poll, poll}));

  // The same record on the same clock steps gives the same run.
  Mark();
  const Trace again = Run(bf::Fixture("round_1002.json"));
  EXPECT_TRUE(again == t);
  ASSERT_TRUE(WaitRequests(1001, 3));
  EXPECT_EQ(PollBodies(), (std::vector<std::string>{poll, poll, poll}));
}

TEST_F(RecordedBattleTest, TheCountdownEndsWithTheBattleScene) {
  grid = std::make_unique<CCrossObj>(screen.map);
  grid->SetMapID(2);
  bf::SetWorldTime(0);
  bf::Load(bf::Fixture("round_1002.json"));
  grid->SetBattleJson(&Vela_GLOBAL_DATA::m_battleJson);
  grid->GetArmyObj()->SetDynamicFocus(false);
  herotest::ClearAlert();
  while (grid->CountdownLeft() == 0 && WORLD_TIME::GetCurrentWorldTime() < bf::kEtime) bf::Frame(*grid, 100);
  ASSERT_EQ(grid->CountdownLeft(), 16);
  // An alert of something else stays; the battle's countdown goes with it.
  ShowUsrAlertMsg_UTF8("Mail arrived");
  grid->LeaveActive();
  EXPECT_EQ(grid->CountdownLeft(), 0) << "the world map shows no countdown of the battle left";
  EXPECT_EQ(herotest::Alert(), "Mail arrived");
}

TEST_F(RecordedBattleTest, ASuppressionReplayIsNotPolledFor) {
  Json::Value reply = bf::Fixture("round_1002.json");
  reply["op"] = 10042;
  const Trace t = Run(reply);
  ASSERT_EQ(t.states.size(), 3u);
  EXPECT_EQ(t.states[2].back(), 20);
  EXPECT_TRUE(t.countdown.empty());
  EXPECT_TRUE(t.alerts.empty());
  // Whatever was sent has arrived once a request sent after it has.
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  EXPECT_TRUE(PollBodies().empty());
}

}  // namespace recordedbattle_test
