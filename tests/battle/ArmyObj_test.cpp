// The troops on the battlefield, on the test clock: tables and sprites of
// the sample bundle, figures placed for each direction, one troop drawn per
// crossing, formations, a walk in legs of 500 ms, loss numbers, and a troop
// killed by its loss.
#include "battle/ArmyObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "core/Action.h"
#include "core/GlobalData.h"

namespace armyobj_test {

constexpr int kOwnUser = 7;

bf_troops Troop(int troopId, int owner, int x, int y, int soldiers, int formation = 0) {
  bf_troops t;
  t.troopID = troopId;
  t.ownerID = owner;
  t.crossX = x;
  t.crossY = y;
  t.soldierNum = soldiers;
  t.soldierType = 1 + troopId % 6;
  t.formationID = formation;
  return t;
}

class ArmyObjTest : public ::testing::Test {
 protected:
  ArmyObjTest() : follow(164) {
    Vela_GLOBAL_DATA::s_CurUser.iUserID = kOwnUser;
    armies = std::make_unique<CArmyObj>(screen.map);
    armies->SetDynamicFocus(false);
    // Crossing (x, y) stands at (91 x, 91 y).
    for (int x = 0; x < 19; ++x)
      for (int y = 0; y < 19; ++y) armies->SetCellPos(x, y, CMyPos{91 * x, 91 * y});
  }
  ~ArmyObjTest() override {
    armies.reset();
    Vela_GLOBAL_DATA::s_CurUser.iUserID = 0;
  }
  // Adds and places a troop on its crossing.
  void Add(bf_troops troop) {
    records.push_back(std::make_unique<bf_troops>(troop));
    armies->AddArmy(troop.troopID, records.back().get());
    armies->SetBGPos(troop.troopID, CMyPos{91 * troop.crossX, 91 * troop.crossY});
  }
  ArmyInfo& Army(int troopId) {
    ArmyInfo* army = armies->GetArmyInfo(troopId);
    EXPECT_NE(army, nullptr) << troopId;
    static ArmyInfo none;
    return army ? *army : none;
  }
  // One frame of the grid's calls, ms later.
  void Frame(int ms) {
    platform::ClockAdvanceMs(ms);
    IActionManager::ProcessAllActions();
    testsupport::BeginFrame();
    armies->Process();
    armies->Show();
    testsupport::PresentFrame();
  }
  bool Finished(int state) {
    bool finished = false;
    return armies->IsMovieStateFinish(state, finished) && finished;
  }

  battletest::BattleScreen screen;
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> follow;
  std::vector<std::unique_ptr<bf_troops>> records;
  std::unique_ptr<CArmyObj> armies;
};

SHARES_A_PROCESS(ArmyObjTest);

TEST_F(ArmyObjTest, TablesAndSpritesOfTheBundleAreLoaded) {
  ASSERT_TRUE(screen.started);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapSoldierInfo.size(), 8u);
  // Archers: a soldier carries 2 and eats a little crop a round.
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapSoldierInfo[3].dCarry, 2.0);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapSoldierInfo[3].dConsume, 0.014);
  ASSERT_EQ(armies->GetEffects().count(2001), 1u);
  const army_effect& fire = armies->GetEffects().at(2001);
  EXPECT_EQ(fire.frame, 8);
  EXPECT_FLOAT_EQ(fire.aniTime, 0.8f);
  EXPECT_EQ(fire.direction, 1);
  ASSERT_EQ(fire.cells.size(), 2u);
  EXPECT_EQ(fire.cells[1].x, -1);
  EXPECT_EQ(armies->GetLossNotices().at(10012).frames, (std::vector<int>{0, -1}));
  EXPECT_EQ(armies->GetSkillNotices().count(2001), 1u);
  EXPECT_EQ(armies->GetFormations().size(), 4u);
  // The follow box of the information dialog is told about the troops.
  ASSERT_NE(follow.Get(), nullptr);
  ASSERT_EQ(follow.Get()->params.size(), 1u);
  EXPECT_EQ(follow.Get()->params[0].first, 99);
}

// A figure offset (10, 20) of a troop square at (X, Y), by the troop's
// direction, then moved by (9, 6).
struct PlaceCase {
  int direction;
  CMyPos figure;
};

class ArmyPlaceTest : public ArmyObjTest, public ::testing::WithParamInterface<PlaceCase> {};

SHARES_A_PROCESS(ArmyPlaceTest);

TEST_P(ArmyPlaceTest, FiguresTurnWithTheTroop) {
  Add(Troop(31, 1, 3, 4, 50, 3));  // formation 3: (10, 20) hero, (30, 20), a stray pair
  Army(31).direction = GetParam().direction;
  armies->SetBGPos(31, CMyPos{1000, 500});
  ASSERT_EQ(Army(31).lineup.size(), 2u);
  const CMyPos at = Army(31).lineup[0].soldier->GetWorldPos();
  EXPECT_EQ(at.x, GetParam().figure.x);
  EXPECT_EQ(at.y, GetParam().figure.y);
}

INSTANTIATE_TEST_SUITE_P(Directions, ArmyPlaceTest,
                         ::testing::Values(PlaceCase{4, {1019, 526}}, PlaceCase{1, {1029, 541}},
                                           PlaceCase{2, {1034, 516}}, PlaceCase{3, {1044, 526}}));

TEST_F(ArmyObjTest, OneTroopShowsOnACrossingAndTheOwnOneWins) {
  Add(Troop(31, 1, 3, 4, 50));
  Add(Troop(32, 2, 3, 4, 50));         // a second troop on the crossing hides
  Add(Troop(33, 3, 5, 5, 0));          // a troop without soldiers hides
  EXPECT_TRUE(Army(31).visible);
  EXPECT_FALSE(Army(32).visible);
  EXPECT_FALSE(Army(33).visible);
  Add(Troop(34, kOwnUser, 3, 4, 50));  // the user's own troop shows over all
  EXPECT_FALSE(Army(31).visible);
  EXPECT_TRUE(Army(34).visible);
  Add(Troop(35, 4, 3, 4, 50));
  EXPECT_FALSE(Army(35).visible);
  EXPECT_TRUE(armies->ThroughPosFindArmy(3, 4));
  EXPECT_FALSE(armies->ThroughPosFindArmy(5, 5));

  // Revealing another troop there prefers the user's own.
  armies->SetCurPosArmyVisible(31, 3, 4, 1, true);
  EXPECT_TRUE(Army(31).visible);
  EXPECT_FALSE(Army(34).visible);
  Army(31).visible = false;
  armies->SetCurPosArmyShow(3, 4, true);
  EXPECT_TRUE(Army(34).visible);

  // The draw list: visible troops by id, the step's actor last.
  Add(Troop(20, 5, 8, 8, 10));
  battle_steps step;
  step.actor.troopID = 20;
  armies->SetMovieState(1, step);
  EXPECT_EQ(armies->GetDrawList(), (std::vector<int>{34, 20}));
  EXPECT_FALSE(armies->SetArmyState(ARMY_HIT, 99));
  EXPECT_TRUE(armies->SetArmyState(ARMY_HIT, -1));
  EXPECT_EQ(Army(31).state, ARMY_HIT);
}

TEST_F(ArmyObjTest, FormationsGiveTheirFiguresAndUnknownOnesAreTheFirst) {
  Add(Troop(31, 1, 1, 1, 50, 3));  // a line of 8 values: 2 figures
  EXPECT_EQ(Army(31).figureCount, 2);
  EXPECT_EQ(Army(31).figures, 2);
  Add(Troop(32, 1, 2, 2, 50, 1));
  EXPECT_EQ(Army(32).figureCount, 7);
  Add(Troop(33, 1, 3, 3, 50, 4));  // beyond the table
  EXPECT_EQ(Army(33).figureCount, 5);
  EXPECT_EQ(records.back()->formationID, 0);  // the record is mended too
  Add(Troop(34, 1, 4, 4, 50, -2));
  EXPECT_EQ(Army(34).figureCount, 5);
  EXPECT_EQ(records.back()->formationID, 0);
}

TEST_F(ArmyObjTest, AWalkTakesLegsOfFiveHundredMillisecondsAndFinishesItsState) {
  Add(Troop(31, 1, 3, 4, 50));
  battle_steps step;
  step.actor.troopID = 31;
  step.actor.path = {{4, 4}, {4, 6}, {3, 6}};
  armies->SetMovieState(4, step);
  EXPECT_TRUE(armies->IsMoving());
  EXPECT_EQ(Army(31).state, ARMY_MOVING);
  std::vector<int> directions;
  for (int t = 100; t <= 1500; t += 100) {
    Frame(100);
    if (t % 500 == 400) directions.push_back(Army(31).direction);
    EXPECT_EQ(Finished(4), t >= 1500) << t << " ms";
  }
  EXPECT_EQ(directions, (std::vector<int>{4, 2, 3}));  // right, down, left
  EXPECT_EQ(Army(31).bgPos.x, 273);
  EXPECT_EQ(Army(31).bgPos.y, 546);
  EXPECT_TRUE(g_bActionFinish);
}

TEST_F(ArmyObjTest, LossNumbersShowASecondThenChangeTheSoldiers) {
  Add(Troop(31, 1, 3, 4, 100));
  Add(Troop(32, 1, 6, 6, 100));
  Add(Troop(33, 1, 9, 2, 100));
  battle_steps step;
  step.actor.troopID = 31;
  step.target.troopID = 32;
  step.losses.push_back(steps_v4{33, 5, {0, 0}});
  Army(32).change = -20;
  Army(33).change = 5;
  armies->SetMovieState(10, step);
  // One rising number per troop, centred on its square.
  const auto& notices = armies->GetSpriteEffect().GetEntries();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].x, 91 * 6 + 45 - 3 * 14 / 2);  // a minus and two digits, 14 wide each
  Frame(500);
  EXPECT_FALSE(Finished(10));
  EXPECT_EQ(Army(32).soldiers, 100);
  Frame(600);  // the numbers end while drawn; the next frame sees it
  EXPECT_FALSE(Finished(10));
  Frame(10);
  EXPECT_TRUE(Finished(10));
  EXPECT_EQ(Army(32).soldiers, 80);
  EXPECT_EQ(Army(33).soldiers, 105);
  Frame(100);
  EXPECT_EQ(Army(32).soldiers, 80);  // applied once

  Army(31).change = -30;
  armies->SetMovieState(19, step);
  Frame(900);
  Frame(200);
  EXPECT_FALSE(Finished(19));
  Frame(10);
  EXPECT_TRUE(Finished(19));
  EXPECT_EQ(Army(31).soldiers, 70);
}

TEST_F(ArmyObjTest, ATroopKilledByItsLossFadesAFigureEachFiftyMsAndRevealsTheNext) {
  Add(Troop(41, 1, 5, 5, 120));
  Add(Troop(42, 2, 5, 5, 80));
  ASSERT_FALSE(Army(42).visible);
  armies->ReSetShowArmy();
  battle_steps step;
  step.actor.troopID = 31;
  step.target.troopID = 41;
  Army(41).change = -150;  // more than it has
  armies->SetMovieState(10, step);
  Frame(1050);
  EXPECT_EQ(Army(41).soldiers, 120);
  Frame(10);  // the number has ended: the loss applies and a figure goes
  EXPECT_EQ(Army(41).soldiers, 0);
  EXPECT_TRUE(armies->IsDying());
  EXPECT_FALSE(Finished(10));
  std::vector<int> figures = {Army(41).figures};
  for (int i = 0; i < 6 && Army(41).figures > 0; ++i) {
    Frame(50);
    figures.push_back(Army(41).figures);
  }
  EXPECT_EQ(figures, (std::vector<int>{4, 3, 2, 1, 0}));
  Frame(50);
  EXPECT_TRUE(Finished(10));
  EXPECT_FALSE(Army(41).visible);
  EXPECT_TRUE(Army(42).visible);
  EXPECT_EQ(armies->GetDrawList(), (std::vector<int>{42}));
}

}  // namespace armyobj_test
