// The battlefield grid on the test field: its geometry, the troops of the
// recorded battle on their crossings and sides, the start of the replay at
// the record's "now" (catching up finished steps), the round banners, and
// the watchdog that carries a replay whose figures cannot finish their
// states to the round's end.
#include "battle/CrossObj.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "BattleFixtures.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "../hud/HudTestSupport.h"
#include "battle/DlgBattlefieldHead.h"
#include "SharedProcess.h"
#include "ui/UI.h"

namespace crossobj_test {

namespace bf = battlefixtures;

class CrossObjTest : public ::testing::Test {
 protected:
  CrossObjTest() : info(164) {}
  void SetUp() override {
    ASSERT_TRUE(screen.started);
    bf::SetUpGame();
    grid = std::make_unique<CCrossObj>(screen.map);
    grid->SetMapID(2);
  }
  void TearDown() override {
    grid.reset();
    g_BattleTopDlg = 0;
  }
  // Loads a reply and hands it to the grid; follow mode off, so that the
  // field's view stays where it is.
  void Give(const Json::Value& reply) {
    bf::Load(reply);
    grid->SetBattleJson(&Vela_GLOBAL_DATA::m_battleJson);
    if (grid->GetArmyObj()) grid->GetArmyObj()->SetDynamicFocus(false);
  }
  Json::Value Round(int nowOffset) {
    Json::Value r = bf::Fixture("round_1002.json");
    r["now"] = bf::kStime + nowOffset;
    return r;
  }
  // Runs frames of 100 ms until the replay starts (the 2 s start timer).
  void Start() {
    for (int i = 0; i < 25 && grid->GetTimerID() != 0; ++i) bf::Frame(*grid, 100);
  }

  battletest::BattleScreen screen;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> info;
  std::unique_ptr<CCrossObj> grid;
};

SHARES_A_PROCESS(CrossObjTest);

TEST_F(CrossObjTest, GridGeometryOnATwoThousandPixelMap) {
  EXPECT_EQ(grid->GetOrigin().x, 159);
  EXPECT_EQ(grid->GetOrigin().y, 159);
  const CMyPos last = grid->GetBGPosFromCross(18, 18);
  EXPECT_EQ(last.x, 1797);
  EXPECT_EQ(last.y, 1797);
  // A crossing far off the field, as a reply may give it, stays a field's
  // width beyond the edge.
  const CMyPos far = grid->GetBGPosFromCross(INT_MIN, INT_MAX);
  EXPECT_EQ(far.x, 159 - 91 * 19);
  EXPECT_EQ(far.y, 159 + 91 * 38);

  struct Snap {
    CMyPos point;
    CMyPos cross;
  };
  const Snap snaps[] = {
      {{159, 159}, {0, 0}},      // exactly on a crossing
      {{204, 159}, {0, 0}},      // 45 from (0, 0), 46 from (1, 0)
      {{205, 159}, {1, 0}},      // 46 and 45
      {{296, 272}, {1, 1}},      // as near (1, 1) as (2, 1): the smaller x
      {{272, 296}, {1, 1}},      // as near (1, 1) as (1, 2): the smaller y
      {{-500, 5000}, {0, 18}},   // off the grid: the nearest corner
  };
  for (const Snap& s : snaps) {
    const CMyPos c = grid->GetCrossFromBGPos(s.point.x, s.point.y);
    EXPECT_EQ(c.x, s.cross.x) << s.point.x << "," << s.point.y;
    EXPECT_EQ(c.y, s.cross.y) << s.point.x << "," << s.point.y;
  }
}

TEST_F(CrossObjTest, TroopsStandOnTheirCrossingsWithTheirSidesAndSquaresTakeTouches) {
  Give(bf::Fixture("battlefield_902.json"));
  CArmyObj* armies = grid->GetArmyObj();
  ASSERT_NE(armies, nullptr);
  const ArmyInfo* own = armies->GetArmyInfo(bf::kOwn);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->bgPos.x, 159 + 91 * 9);
  EXPECT_EQ(own->bgPos.y, 159 + 91 * 8);
  EXPECT_EQ(own->side, ARMY_OWN);
  EXPECT_EQ(armies->GetArmyInfo(bf::kDefender)->side, ARMY_DEFENDER);
  EXPECT_EQ(armies->GetArmyInfo(bf::kNoNation)->side, ARMY_ATTACKER);
  // Every crossing has its cell, row and column 0 included.
  cell_pos cell;
  ASSERT_TRUE(armies->GetCellPos(0, 0, &cell));
  EXPECT_EQ(cell.posX, 159);
  ASSERT_TRUE(armies->GetCellPos(18, 0, &cell));
  EXPECT_EQ(cell.posX, 1797);
  EXPECT_FALSE(armies->GetCellPos(19, 0, &cell));

  // A square takes touches on both its edges and nowhere beyond.
  const int x = own->bgPos.x, y = own->bgPos.y;
  EXPECT_EQ(grid->IsInArmyCross({x + 44, y + 44}), bf::kOwn);
  EXPECT_EQ(grid->IsInArmyCross({x, y}), bf::kOwn);
  EXPECT_EQ(grid->IsInArmyCross({x + 91, y + 91}), bf::kOwn);
  EXPECT_EQ(grid->IsInArmyCross({x + 92, y + 92}), 0);
  EXPECT_TRUE(grid->IsMyArmy(bf::kOwn));
  EXPECT_FALSE(grid->IsMyArmy(bf::kDefender));
}

// Where the first start timer begins the replay, by the record's "now".
struct StartCase {
  int nowOffset;     // seconds after "stime"
  int stepIndex;     // 0-based step replayed first
  int movieState;
  int ownSoldiers;   // after the steps applied at once
  int defenderSoldiers;
  int ownCrossX;
  int round;
};

class CrossObjStartTest : public CrossObjTest, public ::testing::WithParamInterface<StartCase> {};

SHARES_A_PROCESS(CrossObjStartTest);

TEST_P(CrossObjStartTest, FirstStartCatchesUpWithFinishedSteps) {
  const StartCase& c = GetParam();
  Give(Round(c.nowOffset));
  EXPECT_EQ(grid->GetMovieState(), CCrossObj::kStateRoundBanner);
  Start();
  EXPECT_EQ(grid->GetStepIndex(), c.stepIndex);
  EXPECT_EQ(grid->GetMovieState(), c.movieState);
  EXPECT_EQ(grid->GetRound(), c.round);
  const auto soldiers = bf::Soldiers(*grid);
  EXPECT_EQ(soldiers.at(bf::kOwn), c.ownSoldiers);
  EXPECT_EQ(soldiers.at(bf::kDefender), c.defenderSoldiers);
  EXPECT_EQ(grid->GetArmyObj()->GetArmyInfo(bf::kOwn)->cross.x, c.ownCrossX);

  // A later start replays from the first step.
  Give(Round(c.nowOffset));
  Start();
  EXPECT_EQ(grid->GetStepIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Now, CrossObjStartTest,
    // Without a glide the start state passes at once: the name banner shows.
    ::testing::Values(StartCase{0, 0, 2, 1200, 900, 9, 1},
                      // 12 s in: steps of 5 and 6 s are over, the third plays.
                      StartCase{12, 2, 2, 1170, 580, 6, 1},
                      // Past every step: all applied, the round's end waits.
                      StartCase{20, 3, CCrossObj::kStateEndOfStep, 1170, 580, 6, 2},
                      // At or after the round's end nothing is caught up.
                      StartCase{45, 0, 2, 1200, 900, 9, 1}));

TEST_F(CrossObjTest, FollowModeKeepsTheWalkingActorInTheViewsCentre) {
  Give(Round(0));
  grid->GetArmyObj()->SetDynamicFocus(true);
  bool walked = false;
  for (int i = 0; i < 200 && !(walked && grid->GetMovieState() != 4); ++i) {
    bf::Frame(*grid, 50);
    walked = walked || grid->GetMovieState() == 4;
  }
  ASSERT_TRUE(walked);
  const ArmyInfo* own = grid->GetArmyObj()->GetArmyInfo(bf::kOwn);
  CMyPos view;
  screen.map->GetViewPos(view);
  EXPECT_EQ(own->cross.x, 6);
  EXPECT_EQ(view.x, own->bgPos.x + 45);
  EXPECT_EQ(view.y, own->bgPos.y + 45);
}

TEST_F(CrossObjTest, StatusOneShowsTheWaitingBannerUntilTheNextRound) {
  Give(Round(0));
  Json::Value wait = bf::Fixture("round_1002.json");
  wait["status"] = 1;
  Give(wait);
  EXPECT_TRUE(grid->IsEndWait());
  EXPECT_EQ(grid->GetMovieState(), CCrossObj::kStateIdle);
  ASSERT_EQ(grid->GetNotices().count(CCrossObj::kNoticeWaitRound), 1u);
  Give(Round(0));
  EXPECT_FALSE(grid->IsEndWait());
}

TEST_F(CrossObjTest, WithoutTroopsNothingIsCaughtUp) {
  Json::Value bare = Round(12);
  bare["battlefield"]["troops"] = Json::Value(Json::arrayValue);
  Give(bare);
  EXPECT_EQ(grid->GetArmyObj(), nullptr);
  EXPECT_EQ(grid->CalcStepIndex(), 3);
  EXPECT_TRUE(grid->Process(nullptr));
}

TEST_F(CrossObjTest, AReplayWhoseFiguresCannotFinishStillReachesTheRoundsEnd) {
  // No figure sprites: attacks and hits that end with a figure's run never
  // end by themselves.
  grid.reset();
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ani/soldier/soldier.ani", "; none\n"));
  grid = std::make_unique<CCrossObj>(screen.map);
  grid->SetMapID(2);
  Give(Round(0));
  for (int i = 0; i < 1200 && grid->GetStepIndex() < 3; ++i) bf::Frame(*grid, 100);
  EXPECT_EQ(grid->GetStepIndex(), 3);
  EXPECT_EQ(grid->GetMovieState(), CCrossObj::kStateEndOfStep);
  EXPECT_EQ(bf::Soldiers(*grid).at(bf::kNoNation), 250);
}

TEST_F(CrossObjTest, TheHeaderBarCountsTheStepsTroopsAsTheFieldShowsThem) {
  CDlgbattlefield_head* head = hudtest::Make<CDlgbattlefield_head>(CDlgbattlefield_head::IDD);
  ASSERT_NE(head, nullptr);
  g_BattleTopDlg = head->GetHandle();
  Give(Round(0));
  // Every frame of the round's three steps: each troop the header names
  // has the soldiers its square on the field shows (the defender loses 120
  // in the first step and 200 in the second, the troop of no nation 50).
  int compared = 0;
  for (int i = 0; i < 1200 && grid->GetStepIndex() < 3; ++i) {
    bf::Frame(*grid, 100);
    const std::map<int, int> field = bf::Soldiers(*grid);
    for (int side = 0; side < 2; ++side) {
      const bf_troops* named = side == 0 ? head->Actor() : head->Target();
      const std::string shown = head->m_stSoldiers[side].GetWindowText();
      if (!named || shown == "--") continue;
      ++compared;
      ASSERT_EQ(shown, std::to_string(field.at(named->troopID)))
          << "step " << grid->GetStepIndex() + 1 << ", movie state " << grid->GetMovieState() << ", troop "
          << named->troopID << (side == 0 ? " (actor)" : " (target)");
    }
  }
  EXPECT_EQ(grid->GetStepIndex(), 3);
  EXPECT_GT(compared, 0);
  // The last step's actor is the defender, after both its losses.
  EXPECT_EQ(std::string(head->m_stSoldiers[0].GetWindowText()), "580");
}

}  // namespace crossobj_test
