// Resupply between two troops against the scripted server: the target asks
// for the limits, whose reply sets both sides up from the battle record;
// the sliders divide each quantity within the soldier limits; a number
// typed into the left soldier edit moves the slider once the finger lifts;
// swapping troops of one owner and two soldier types, refused when they do
// not fit; and the request carries what left the acting troop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/BattleDialogTestSupport.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "army/ArmyTroop.h"
#include "army/DlgResSupply.h"
#include "battle/ArmyObj.h"
#include "core/MultLangController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "platform/JsonGet.h"

namespace resupply_test {

namespace bd = battledlgtest;

bf_troops WithRes(bf_troops t, int wood, int stone, int iron, int crop) {
  t.res[0] = wood;
  t.res[1] = stone;
  t.res[2] = iron;
  t.res[3] = crop;
  return t;
}

class ResupplyTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    // 41 and 42 one owner and type; 43 the same owner, another type; 44
    // another owner; 45 no soldiers.
    bd::Record({WithRes(bd::Troop(41, 501, bd::kOwnUser, L"Ada", 1, 300), 10, 20, 30, 1200),
                WithRes(bd::Troop(42, 502, bd::kOwnUser, L"Bo", 1, 200), 1, 2, 3, 40),
                WithRes(bd::Troop(43, 503, bd::kOwnUser, L"Cy", 2, 100), 0, 0, 0, 500),
                WithRes(bd::Troop(44, 504, 77, L"Di", 1, 100), 5, 5, 5, 60),
                WithRes(bd::Troop(45, 505, bd::kOwnUser, L"Ed", 1, 0), 0, 0, 0, 90)});
    SOLDIER_INFO foot;
    foot.iID = 1;
    foot.dCarry = 10;
    foot.dConsume = 2;
    SOLDIER_INFO idle;
    idle.iID = 2;
    idle.dCarry = 5;
    idle.dConsume = 0;
    Vela_GLOBAL_DATA::s_mapSoldierInfo = {{1, foot}, {2, idle}};
    supply = hudtest::Make<CDlgResSupply>(CDlgResSupply::IDD);
    ASSERT_NE(supply, nullptr);
    sides = &supply->m_dlgSides;
  }
  void Open(int troop, int target, int soldierMax = 400, int targetSoldierMax = 350) {
    IUI* ui = GetUI();
    ui->SetParam(supply->GetHandle(), 0, HeroParam(troop));
    ui->SetShow(supply->GetHandle(), true, true);
    ui->SetParam(supply->GetHandle(), 1, HeroParam(target));
    herotest::Reply(R"({"op":910,"carryMax":5000,"targetCarryMax":4000,"soldierMax":)" + std::to_string(soldierMax) +
                    R"(,"targetSoldierMax":)" + std::to_string(targetSoldierMax) + "}");
  }
  static std::string Edit(const CCtrlEdit& edit) { return edit.GetText(); }
  std::string Days(int days) { return std::to_string(days) + getSysResManager()->GetIniString(57, 213, 1); }
  void Paint() {
    const K5_POS origin{0, 0};
    const K5_RECT rect{0, 0, 10, 10};
    sides->DoPaintForeground(origin, rect, rect, origin);
    supply->DoPaintForeground(origin, rect, rect, origin);
  }

  CDlgResSupply* supply = nullptr;
  CDlgResSupplyInside* sides = nullptr;
};

SHARES_A_PROCESS(ResupplyTest);

TEST_F(ResupplyTest, TheLimitsReplySetsUpBothSidesAndTheSoldierSliderKeepsToTheLimits) {
  Open(41, 42);
  EXPECT_EQ(Bodies(909), (std::vector<std::string>{R"({"troopID":41,"targetID":42})"}));
  EXPECT_EQ(Text(supply->m_stLeftLoad), "1260/5000");
  EXPECT_EQ(Text(supply->m_stRightLoad), "46/4000");
  EXPECT_EQ(Text(supply->m_stLeftDays), Days(2));
  EXPECT_EQ(Text(supply->m_stRightDays), Days(0));
  EXPECT_EQ(Text(sides->m_left.hero), "Ada");
  EXPECT_EQ(Text(sides->m_right.hero), "Bo");
  EXPECT_EQ(Text(sides->m_left.soldiers), "300/400");
  EXPECT_EQ(Edit(sides->m_left.resEdit[3]), "1200");
  EXPECT_FALSE(sides->m_btnSwap.IsVisible());
  ASSERT_TRUE(sides->m_sldSoldiers.IsVisible());
  EXPECT_FALSE(sides->m_left.soldierEdit.m_bReadOnly);
  EXPECT_EQ(sides->m_sldSoldiers.m_nMax, 500);
  EXPECT_EQ(sides->m_sldSoldiers.GetValue(), 300);

  // The right side holds at most 350: 100 on the left becomes 150.
  sides->m_sldSoldiers.UserDragTo(100);
  EXPECT_EQ(Edit(sides->m_left.soldierEdit), "150");
  EXPECT_EQ(Edit(sides->m_right.soldierEdit), "350");
  EXPECT_EQ(Text(sides->m_left.soldiers), "150/400");
  EXPECT_EQ(Text(sides->m_right.soldiers), "350/350");
  // The left side holds at most 400.
  sides->m_sldSoldiers.UserDragTo(480);
  EXPECT_EQ(Edit(sides->m_left.soldierEdit), "400");
  EXPECT_EQ(Edit(sides->m_right.soldierEdit), "100");

  // Once the finger is lifted the slider shows what the edits hold.
  TOUCH_EVENT_INFO lifted{};
  lifted.iState = TOUCH_ENDED;
  getSysEvents()->setLastTouchEvent(lifted);
  Paint();
  EXPECT_EQ(sides->m_sldSoldiers.GetValue(), 400);
  // A number typed into the left edit, likewise.
  sides->m_left.soldierEdit.SetWindowText("220");
  Paint();
  EXPECT_EQ(sides->m_sldSoldiers.GetValue(), 220);
  // The totals follow the edits: 400 soldiers carry 4000, eat 800 a day.
  sides->m_sldSoldiers.UserDragTo(400);
  Paint();
  EXPECT_EQ(Text(supply->m_stLeftLoad), "1260/4000");
  // One round in the singular.
  EXPECT_EQ(Text(supply->m_stLeftDays), "1 round");
  EXPECT_EQ(Text(supply->m_stRightDays), Days(0));
}

TEST_F(ResupplyTest, TheRequestCarriesWhatLeftTheActingTroop) {
  Open(41, 42);
  Mark();
  supply->OnBtnconfirmClick();
  EXPECT_EQ(Bodies(905), (std::vector<std::string>{
                             R"({"op":905,"troopID":41,"targetID":42,"resource":[0,0,0,0,0],"exchangeTroop":false})"}));
  EXPECT_FALSE(supply->IsVisible());

  Open(41, 42);
  // Wood slider at 0: the whole wood goes right.
  sides->m_sldRes[0].UserDragTo(0);
  EXPECT_EQ(Edit(sides->m_left.resEdit[0]), "0");
  EXPECT_EQ(Edit(sides->m_right.resEdit[0]), "11");
  sides->m_sldRes[3].UserDragTo(1000);
  EXPECT_EQ(Edit(sides->m_right.resEdit[3]), "240");
  sides->m_sldSoldiers.UserDragTo(250);
  Mark();
  supply->OnBtnconfirmClick();
  EXPECT_EQ(Bodies(905),
            (std::vector<std::string>{
                R"({"op":905,"troopID":41,"targetID":42,"resource":[10,0,0,200,50],"exchangeTroop":false})"}));
}

TEST_F(ResupplyTest, TroopsOfTwoTypesSwapAndSwappingTwiceRestoresThem) {
  Open(41, 43, 400, 350);
  ASSERT_TRUE(sides->m_btnSwap.IsVisible());
  EXPECT_FALSE(sides->m_sldSoldiers.IsVisible());
  EXPECT_TRUE(sides->m_left.soldierEdit.m_bReadOnly);
  EXPECT_EQ(Text(supply->m_stRightDays), "--" + std::string(getSysResManager()->GetIniString(57, 213, 1)));
  sides->OnBtnswapClick();
  EXPECT_TRUE(sides->IsSwapped());
  EXPECT_EQ(Text(sides->m_left.hero), "Cy");
  EXPECT_EQ(Text(sides->m_right.hero), "Ada");
  Paint();
  EXPECT_EQ(supply->LeftCapacity(), 500);
  EXPECT_EQ(Text(supply->m_stLeftLoad), "500/500");
  sides->OnBtnswapClick();
  EXPECT_FALSE(sides->IsSwapped());
  EXPECT_EQ(Text(sides->m_left.hero), "Ada");
  Paint();
  EXPECT_EQ(supply->LeftCapacity(), 3000);
  Mark();
  supply->OnBtnconfirmClick();
  EXPECT_EQ(Bodies(905), (std::vector<std::string>{
                             R"({"op":905,"troopID":41,"targetID":43,"resource":[0,0,0,0,0],"exchangeTroop":false})"}));
}

TEST_F(ResupplyTest, ASwapThatDoesNotFitIsRefusedNamingBothHeroes) {
  std::string want;
  // The target holds at most 250 of the left troop's 300.
  Open(41, 43, 400, 250);
  sides->OnBtnswapClick();
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53021801, {"Ada", "Cy"}, want);
  EXPECT_EQ(alerts->texts.back(), want);
  EXPECT_FALSE(sides->IsSwapped());
  EXPECT_EQ(Text(sides->m_left.hero), "Ada");
  // The acting troop holds at most 50 of the target's 100.
  Open(41, 43, 50, 400);
  sides->OnBtnswapClick();
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53021801, {"Cy", "Ada"}, want);
  EXPECT_EQ(alerts->texts.back(), want);
  EXPECT_FALSE(sides->IsSwapped());
}

TEST_F(ResupplyTest, TroopsOfTwoOwnersTradeOnlyCropAndASideWithoutSoldiersLastsNoDays) {
  Open(41, 44);
  EXPECT_FALSE(sides->m_btnSwap.IsVisible());
  EXPECT_FALSE(sides->m_sldSoldiers.IsVisible());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(sides->m_sldRes[i].IsVisible());
  ASSERT_TRUE(sides->m_sldRes[3].IsVisible());
  EXPECT_EQ(sides->m_sldRes[3].m_nMax, 1260);
  EXPECT_EQ(sides->m_sldRes[3].GetValue(), 1200);

  Open(41, 45);
  EXPECT_EQ(Text(supply->m_stRightDays), Days(0));
  sides->m_sldSoldiers.UserDragTo(300);
  Paint();
  EXPECT_EQ(Text(supply->m_stRightDays), Days(0));
}

// Rounds of crop of soldiers who eat less than one crop a round: what the
// hero's army page says of the same troop.
struct RoundsCase {
  const char* name;
  int soldiers;
  double eats;  // crop a soldier eats a round
  int crop;
  int rounds;
};

class ResupplyRoundsTest : public ResupplyTest, public ::testing::WithParamInterface<RoundsCase> {};

SHARES_A_PROCESS(ResupplyRoundsTest);

TEST_P(ResupplyRoundsTest, TheCropLastsWholeRoundsOfWhatItsSoldiersEat) {
  const RoundsCase& c = GetParam();
  SOLDIER_INFO sparing;
  sparing.iID = 3;
  sparing.dCarry = 2;
  sparing.dConsume = c.eats;
  Vela_GLOBAL_DATA::s_mapSoldierInfo[3] = sparing;
  bd::Record({WithRes(bd::Troop(46, 506, bd::kOwnUser, L"Wei", 3, c.soldiers), 100, 0, 50, c.crop),
              WithRes(bd::Troop(42, 502, bd::kOwnUser, L"Bo", 1, 200), 1, 2, 3, 40)});
  Open(46, 42);
  EXPECT_EQ(Text(supply->m_stLeftDays), Days(c.rounds));
  // The same after the sliders moved: the totals are counted again.
  sides->m_sldRes[0].UserDragTo(101);
  Paint();
  EXPECT_EQ(Text(supply->m_stLeftDays), Days(c.rounds));
  EXPECT_EQ(Text(supply->m_stLeftLoad), std::to_string(101 + 50 + c.crop) + "/" + std::to_string(2 * c.soldiers));
}

INSTANTIATE_TEST_SUITE_P(
    Troops, ResupplyRoundsTest,
    ::testing::Values(RoundsCase{"guards", 300, 0.02, 60, 10}, RoundsCase{"axemen", 720, 0.013, 80, 8},
                      // 35 x 0.02 is a hair over 0.7 in binary: 7 crop are still 10 rounds.
                      RoundsCase{"a_hair_short", 35, 0.02, 7, 10}, RoundsCase{"no_crop", 300, 0.02, 0, 0}),
    [](const ::testing::TestParamInfo<RoundsCase>& info) { return std::string(info.param.name); });

// The demo world's troops as the hero list gives them, counted by the
// client's own soldier table and rule: the rounds of crop and the load the
// resupply tells are those of the hero's army page.
TEST_F(ResupplyTest, TheDemosTroopsReadOnTheClientsTableAsTheWorldTellsThem) {
  Vela_GLOBAL_DATA::s_mapSoldierInfo.clear();
  CArmyObj::LoadSoldierTable();
  Json::Value demo;
  const std::string text = testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json");
  ASSERT_TRUE(jsonget::Parse(text.data(), text.size(), demo));
  const Json::Value& heroes = demo["replies"]["401"][0]["body"]["heroes"];
  int troops = 0;
  for (const Json::Value& hero : heroes) {
    const Json::Value& troop = hero["troop"];
    if (!troop.isObject()) continue;
    ++troops;
    const int type = troop["soldierID"].asInt();
    ASSERT_EQ(Vela_GLOBAL_DATA::s_mapSoldierInfo.count(type), 1u) << hero["name"].asString();
    const SOLDIER_INFO& table = Vela_GLOBAL_DATA::s_mapSoldierInfo.at(type);
    const int soldiers = troop["soldierNum"].asInt();
    EXPECT_EQ(CropRounds(troop["carrys"][3].asInt(), soldiers, table.dConsume), troop["forecastRound"].asInt())
        << hero["name"].asString();
    EXPECT_EQ(static_cast<int>(table.dCarry * soldiers), troop["carryMax"].asInt()) << hero["name"].asString();
  }
  EXPECT_GT(troops, 1);
}

}  // namespace resupply_test
