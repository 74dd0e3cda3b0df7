// The levy page inside the own information window and the nobility
// dialog, against the scripted server: the cool-down counted down tick by
// tick with the test clock and the world time, clearing it and forcing a
// levy through their confirm boxes, a levy result handled once, the salary,
// the ranks; the nobility table, the tribute item and its contribution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankingTestSupport.h"
#include "RecordingSound.h"
#include "SharedProcess.h"
#include "core/SysEvents.h"
#include "engine/BaseFunc.h"
#include "core/WorldTime.h"
#include "hud/DlgMainSource.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "social/DlgIndividualDraw.h"
#include "social/DlgManInfo.h"
#include "social/DlgUpNobility.h"

namespace levy_nobility_test {

constexpr int kNow = 1800000000;  // world seconds at the test's start

std::string LevyState(int num, int max, int ahead, bool salary) {
  return R"({"op":240,"salary":)" + std::string(salary ? "true" : "false") + R"(,"tax":{"num":)" +
         std::to_string(num) + R"(,"max":)" + std::to_string(max) +
         R"(,"coinYield":300,"tax":120,"forceLevyGold":15,"clearCDGold":4,"nextTime":)" +
         std::to_string(kNow + ahead) + "}}";
}

class LevyTest : public ranktest::Suite {
 protected:
  void SetUp() override {
    ranktest::Suite::SetUp();
    // The world clock: zone offset and the server's stamp taken now.
    WORLD_TIME::s_ZoneSec = 3600;
    WORLD_TIME::s_LastWorldTimeTick = kNow;
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    CDlgMainSource* bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    ASSERT_NE(bar, nullptr);
    hudtest::Click(bar->m_btnTael);
    host = hudtest::Make<CDlgManInfo>(CDlgManInfo::IDD);
    ASSERT_NE(host, nullptr);
    page = hudtest::Make<CDlgIndividualDraw>(CDlgIndividualDraw::IDD, host->GetHandle());
    ASSERT_NE(page, nullptr);
    Mark();
  }
  // A pass of the frame loop over the timers: a new timer's period starts.
  void Frame() { getSysEvents()->processTimer(static_cast<int>(TimeGetTime())); }
  // One second of the test clock and the timers it makes due.
  void Second() {
    platform::ClockAdvanceMs(1000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
  std::string Cooldown() { return ranktest::Text(page->m_stCooldown); }
  std::string LevyCaption() { return ranktest::Utf8(page->m_btnLevy.GetWindowText()); }

  CDlgManInfo* host = nullptr;
  CDlgIndividualDraw* page = nullptr;
};

TEST_F(LevyTest, TheCooldownCountsDownTickByTickUntilLevyLeviesAgain) {
  page->m_stCooldown.SetWindowText("before");
  herotest::Reply(LevyState(2, 5, 90, false));
  EXPECT_EQ(ranktest::Text(page->m_stLevies), "2/5");
  EXPECT_EQ(ranktest::Text(page->m_stYield), "300");
  EXPECT_EQ(ranktest::Text(page->m_stTax), "120");
  EXPECT_EQ(ranktest::Text(page->m_stForceNote), FillNumbers(HudText(57000047), {15}));
  EXPECT_EQ(LevyCaption(), HudText(55100401));
  EXPECT_FALSE(page->LevyReady());
  EXPECT_EQ(Cooldown(), "before");  // until the first tick
  Frame();
  EXPECT_EQ(Cooldown(), "before");
  Second();
  EXPECT_EQ(Cooldown(), "00:01:29");
  Second();
  EXPECT_EQ(Cooldown(), "00:01:28");
  // A second state during the countdown replaces the seconds (the world
  // clock has gone on 2.5 s), no second timer: one tick takes one second.
  platform::ClockAdvanceMs(500);
  herotest::Reply(LevyState(2, 5, 3661, false));
  EXPECT_EQ(page->Remaining(), 3659);
  Second();
  EXPECT_EQ(Cooldown(), "01:00:58");
  herotest::Reply(LevyState(2, 5, 6, false));
  EXPECT_EQ(page->Remaining(), 3);
  for (const char* shown : {"00:00:02", "00:00:01", "00:00:00"}) {
    Second();
    EXPECT_EQ(Cooldown(), shown);
  }
  EXPECT_FALSE(page->LevyReady());
  Second();
  EXPECT_EQ(Cooldown(), HudText(53011201));
  EXPECT_EQ(LevyCaption(), HudText(57000041));
  EXPECT_TRUE(page->LevyReady());
  EXPECT_FALSE(page->CountingDown());
  hudtest::Click(page->m_btnLevy);
  EXPECT_EQ(Bodies(241), (std::vector<Json::Value>{herotest::Parse(R"({"isForce":0})")}));
  // No own information seen yet: every state asks for it.
  EXPECT_EQ(Bodies(215).size(), 3u);
}

TEST_F(LevyTest, ClearingAndForcingGoThroughTheirConfirmBoxes) {
  herotest::Reply(LevyState(5, 5, 60, true));
  EXPECT_EQ(page->m_btnLevy.GetStatus(), enSTATUS_DISABLED);  // all levies done
  EXPECT_EQ(page->m_btnSalary.GetStatus(), enSTATUS_DISABLED);
  herotest::Reply(LevyState(1, 5, 60, false));
  EXPECT_EQ(page->m_btnSalary.GetStatus(), enSTATUS_NORMAL);

  hudtest::Click(page->m_btnLevy);  // cooling: asks to clear
  ASSERT_TRUE(Box()->isVisible());
  EXPECT_EQ(ranktest::Text(Box()->m_stMsg), FillNumbers(HudText(57000043), {4}));
  Box()->OnBtncancelClick();
  hudtest::Click(page->m_btnForce);
  EXPECT_EQ(ranktest::Text(Box()->m_stMsg), FillNumbers(HudText(57000046), {15}));
  Box()->OnBtncancelClick();
  EXPECT_TRUE(SettledOps() == (std::vector<int>{215, 215}));  // cancelled: nothing

  hudtest::Click(page->m_btnForce);
  Box()->OnBtnconfirm1Click();
  hudtest::Click(page->m_btnLevy);
  Box()->OnBtnconfirm1Click();
  EXPECT_EQ(SettledOps(), (std::vector<int>{215, 215, 241, 243}));
  EXPECT_EQ(Bodies(241)[0], herotest::Parse(R"({"isForce":1})"));

  // The clear succeeded: levying again, the own record asked for the gold.
  Mark();
  herotest::Reply(R"({"op":104,"ret":0,"c_op":243})");
  EXPECT_TRUE(page->LevyReady());
  EXPECT_FALSE(page->CountingDown());
  EXPECT_EQ(Cooldown(), HudText(53011201));
  EXPECT_EQ(SettledOps(), (std::vector<int>{201}));
  // A refused result changes nothing.
  herotest::Reply(R"({"op":104,"ret":3,"c_op":237,"errstr":"no"})");
  EXPECT_EQ(page->m_btnSalary.GetStatus(), enSTATUS_NORMAL);
  hudtest::Click(page->m_btnSalary);
  herotest::Reply(R"({"op":104,"ret":0,"c_op":237})");
  EXPECT_EQ(page->m_btnSalary.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(herotest::Alert(), HudText(57000040));
  EXPECT_EQ(SettledOps(), (std::vector<int>{201, 237}));
}

TEST_F(LevyTest, ALevyResultIsHandledOnceThoughThePageSitsInTheWindow) {
  testsupport::RecordingSound sound;
  herotest::Reply(LevyState(1, 5, 0, false));
  Mark();
  herotest::Reply(R"({"op":242,"corpsRes":7})");
  EXPECT_EQ(herotest::Alert(), FillNumbers(HudText(57000042), {120, 7}));
  int coins = 0;
  for (const auto& call : sound.Engine().Calls()) coins += call.find("coin.wav") != std::string::npos ? 1 : 0;
  EXPECT_EQ(coins, 1);
  EXPECT_EQ(SettledOps(), (std::vector<int>{201, 239}));
}

TEST_F(LevyTest, TheOwnInformationFillsTheRanksAndStopsTheAsking) {
  herotest::Reply(R"({"op":216,"id":7,"nobility":5})");  // another player's
  EXPECT_EQ(ranktest::Text(page->m_stRank), "");
  herotest::Reply(R"({"op":216,"id":42,"nobility":2})");
  EXPECT_EQ(ranktest::Text(page->m_stRank), HudText(32000202));
  EXPECT_EQ(ranktest::Text(page->m_stNextRank), HudText(32000302));
  EXPECT_EQ(ranktest::Text(page->m_stRankSalary), HudText(32000206));
  EXPECT_EQ(ranktest::Text(page->m_stNextSalary), HudText(32000306));
  herotest::Reply(LevyState(1, 5, 0, false));
  EXPECT_TRUE(SettledOps().empty());
}

class NobilityTest : public ranktest::Suite {
 protected:
  void SetUp() override {
    ranktest::Suite::SetUp();
    dlg = hudtest::Make<CDlgUpNobility>(CDlgUpNobility::IDD);
    ASSERT_NE(dlg, nullptr);
    Mark();
  }
  CDlgUpNobility* dlg = nullptr;
};

SHARES_A_PROCESS(NobilityTest);

TEST_F(NobilityTest, TheTableListsTheRanksHighestFirstAndOpeningAsksTheTributeItem) {
  ASSERT_EQ(dlg->m_list.GetRowCount(), 9);
  for (int row : {0, 8}) {
    const int rank = 8 - row;
    for (int col = 0; col < 7; ++col) {
      EXPECT_EQ(ranktest::Cell(dlg->m_list, row, col), HudText(32000001 + 100 * rank + col)) << row << "," << col;
    }
  }
  dlg->m_editNum.SetWindowText("12");
  dlg->SetParam(0, nullptr);
  EXPECT_EQ(dlg->m_editNum.GetText(), "0");
  EXPECT_EQ(SettledOps(), (std::vector<int>{201, 227}));

  herotest::Reply(R"({"op":202,"id":42,"nobility":8,"courtTribute":950})");
  EXPECT_EQ(ranktest::Text(dlg->m_stRank), HudText(32000802));
  // Beyond the last rank the requirement has no text.
  EXPECT_EQ(ranktest::Text(dlg->m_stProgress), "950/" + std::string(HudText(32000905)));
  herotest::Reply(R"({"op":202,"id":42,"nobility":2,"courtTribute":600})");
  EXPECT_EQ(ranktest::Text(dlg->m_stProgress), "600/" + std::string(HudText(32000305)));
}

TEST_F(NobilityTest, ContributingUsesTheTributeItemAndOnlyItsResultCounts) {
  herotest::Reply(R"({"op":228,"num":6,"id":3001})");
  EXPECT_EQ(ranktest::Text(dlg->m_stOwned), "6");
  EXPECT_EQ(dlg->m_editNum.GetText(), "6");
  EXPECT_EQ(dlg->m_editNum.GetMinValue(), 1);
  EXPECT_EQ(dlg->m_editNum.GetMaxValue(), 6);
  dlg->m_editNum.SetWindowText("2");
  hudtest::Click(dlg->m_btnContribute);
  hudtest::Click(dlg->m_btnMax);
  EXPECT_EQ(dlg->m_editNum.GetText(), "6");
  hudtest::Click(dlg->m_btnContribute);
  const std::vector<Json::Value> used = Bodies(1401);
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0], herotest::Parse(R"({"id":3001,"args":{"num":2}})"));
  EXPECT_EQ(used[1], herotest::Parse(R"({"id":3001,"args":{"num":6}})"));

  Mark();
  herotest::Reply(R"({"op":1402,"id":55,"num":1})");  // another item's use
  EXPECT_EQ(dlg->Owned(), 6);
  EXPECT_TRUE(SettledOps().empty());
  herotest::Reply(R"({"op":1402,"id":3001,"num":4})");
  EXPECT_EQ(ranktest::Text(dlg->m_stOwned), "4");
  EXPECT_EQ(dlg->m_editNum.GetText(), "4");
  EXPECT_EQ(dlg->m_editNum.GetMaxValue(), 4);
  EXPECT_EQ(SettledOps(), (std::vector<int>{201}));

  // Owning none: the edit shows 0 with limits 1 to 0, and the typed number
  // goes out unchanged.
  herotest::Reply(R"({"op":228,"num":0,"id":3001})");
  EXPECT_EQ(dlg->m_editNum.GetText(), "0");
  EXPECT_EQ(dlg->m_editNum.GetMaxValue(), 0);
  hudtest::Click(dlg->m_btnContribute);
  EXPECT_EQ(Bodies(1401).back(), herotest::Parse(R"({"id":3001,"args":{"num":0}})"));
}

}  // namespace levy_nobility_test
