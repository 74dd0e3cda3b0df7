// Marching out against the scripted server: a target asks for the march
// selections and the travel times, whose reply asks for the hero list; the
// list keeps only the heroes whose troops can march; the checks before the
// confirmation stop in their order with their alert; the confirmation
// works out times, clocks and prices and sends the march byte for byte.
#include <gtest/gtest.h>

#include <json/json.h>

#include <ctime>
#include <string>
#include <vector>

#include "ArmyTestSupport.h"
#include "FixedTimeZone.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "army/DlgGoOut1.h"
#include "army/DlgGoOut2.h"
#include "army/DlgGoOutList.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "core/scenes/MainSceneController.h"
#include "engine/BaseFunc.h"
#include "heroes/DlgHeroArmy.h"
#include "hud/HudText.h"
#include "platform/Clock.h"

namespace march_test {

// Hero id with its troop: troop id = 100 + hero id.
Json::Value MarchHero(int id, int cityId, int soldiers, int status, int crop) {
  Json::Value hero = armytest::Hero(id, "H" + std::to_string(id));
  hero["troop"] = armytest::Troop(100 + id, cityId, 2, soldiers, 1);
  hero["troop"]["status"] = status;
  hero["troop"]["carrys"][3] = crop;
  return hero;
}

class MarchTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    setup = hudtest::Make<CDlgGoOut1>(CDlgGoOut1::IDD);
    ASSERT_NE(setup, nullptr);
  }
  void TearDown() override {
    IUI* ui = GetUI();
    ui->SetShow(setup->GetHandle(), false, false);
    ui->SetShow(ui->CreateDialog(CDlgGoOut2::IDD, 0), false, false);
    armytest::ArmySuiteT<true>::TearDown();
  }
  // Opens the setup for a target, as the city dialogs do, and answers with
  // selections holding city 7, the travel times and the hero list.
  void Open(int target, const std::vector<Json::Value>& heroes, const std::string& travel) {
    IUI* ui = GetUI();
    ui->SetShow(setup->GetHandle(), true, true);
    ui->SetParam(setup->GetHandle(), 0, nullptr);
    ui->SetParam(setup->GetHandle(), 110, HeroParam(target));
    herotest::Reply(R"({"op":422,"selections":[5,[3,4],[6,7]],"speedUpPrice":5,"exactPrice":8})");
    herotest::Reply(travel);
    herotest::Reply(armytest::HeroList(heroes));
  }
  void Tick(int row) { setup->Row(row)->SetCheckCtlState(true); }
  CDlgGoOut2* Confirmation() {
    return hudtest::Make<CDlgGoOut2>(CDlgGoOut2::IDD);
  }

  CDlgGoOut1* setup = nullptr;
};

const char* const kTravel =
    R"({"op":426,"heroes":[{"id":1,"power":90,"crop":30,"cityID":2,"time":10},)"
    R"({"id":2,"power":80,"crop":30,"cityID":2,"time":3600.9},{"id":3,"power":70,"crop":30,"cityID":7,"time":5}]})";

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class MarchFreshTest : public MarchTest {};

SHARES_A_PROCESS(MarchTest);

TEST_F(MarchTest, ATargetAsksForSelectionsAndTimesThenTheHeroListWhichKeepsOnlyIdleTroopsWithSoldiers) {
  IUI* ui = GetUI();
  ui->SetShow(setup->GetHandle(), true, true);
  ui->SetParam(setup->GetHandle(), 0, nullptr);
  ui->SetParam(setup->GetHandle(), 110, HeroParam(7));
  EXPECT_EQ(Ops(), (std::vector<int>{421, 425}));
  EXPECT_EQ(Bodies(421), (std::vector<std::string>{R"({"op":421,"cityID":88})"}));
  EXPECT_EQ(Bodies(425), (std::vector<std::string>{R"({"op":425,"toCityID":7})"}));
  EXPECT_EQ(Text(setup->m_stCity), getSysResManager()->GetCityName(7));
  EXPECT_EQ(setup->GetTargetCity(), 7);
  Mark();
  herotest::Reply(R"({"op":422,"selections":[[7]],"speedUpPrice":5,"exactPrice":8})");
  EXPECT_EQ(Ops(), (std::vector<int>{}));
  herotest::Reply(kTravel);
  EXPECT_EQ(Ops(), (std::vector<int>{401}));
  EXPECT_EQ(Bodies(401), (std::vector<std::string>{""}));

  // Hero 4 has no soldiers, hero 5 a marching troop, hero 6 a troop
  // without a status: none of them is listed.
  Json::Value noStatus = MarchHero(6, 2, 10, 0, 40);
  noStatus["troop"].removeMember("status");
  ui->SetParam(setup->GetHandle(), 2, HeroParam(2));
  herotest::Reply(armytest::HeroList({MarchHero(1, 2, 300, 0, 40), MarchHero(2, 3, 200, 0, 10),
                                      MarchHero(3, 7, 100, 0, 40), MarchHero(4, 2, 0, 0, 40),
                                      MarchHero(5, 2, 50, 1, 40), noStatus}));
  ASSERT_EQ(setup->Entries().size(), 3u);
  EXPECT_EQ(setup->Entries()[1].travelTime, 3600u);
  EXPECT_EQ(Text(setup->m_stCounter), "1/3");
  EXPECT_FALSE(setup->Row(0)->GetCheckCtlState());
  EXPECT_TRUE(setup->Row(1)->GetCheckCtlState());
  // Hero 2 carries 10 crop for 30 needed; hero 3 stands in the target.
  CDlgGoOutList* row = setup->Row(1);
  EXPECT_EQ(Text(row->m_stCrop), "30");
  EXPECT_EQ(row->m_stCrop.m_dwColor, CDlgGoOutList::kWarningColour);
  EXPECT_EQ(Text(row->m_stAway), "200");
  EXPECT_EQ(Text(row->m_stLevel), "(Lv.12)");
  EXPECT_EQ(Text(setup->Row(2)->m_stAway), getSysResManager()->GetIniString(53, 202, 1));
  EXPECT_EQ(setup->Row(2)->m_stAway.m_dwColor, CDlgGoOutList::kWarningColour);

  // Select all ticks every row and enables the tactics button.
  setup->m_chkAll.SetChecked(true);
  setup->OnCheckAllClick();
  EXPECT_EQ(Text(setup->m_stCounter), "3/3");
  EXPECT_EQ(setup->m_btnTactics.GetStatus(), enSTATUS_NORMAL);
  setup->m_chkAll.SetChecked(false);
  setup->OnCheckAllClick();
  EXPECT_EQ(Text(setup->m_stCounter), "0/3");
  EXPECT_EQ(setup->m_btnTactics.GetStatus(), enSTATUS_DISABLED);

  // Hidden, the setup takes no reply.
  setup->OnBtncloseClick();
  herotest::Reply(armytest::HeroList({}));
  EXPECT_EQ(setup->Entries().size(), 3u);
}

// The counter counts the rows ticked: a preselected hero the list does not
// hold (his troop away or empty) ticks none, and the counter says so.
TEST_F(MarchTest, APreselectedHeroTheListLacksLeavesTheCounterAtNone) {
  IUI* ui = GetUI();
  ui->SetShow(setup->GetHandle(), true, true);
  ui->SetParam(setup->GetHandle(), 0, nullptr);
  ui->SetParam(setup->GetHandle(), 110, HeroParam(7));
  herotest::Reply(R"({"op":422,"selections":[[7]],"speedUpPrice":5,"exactPrice":8})");
  herotest::Reply(kTravel);
  ui->SetParam(setup->GetHandle(), 2, HeroParam(4));
  herotest::Reply(armytest::HeroList({MarchHero(1, 2, 300, 0, 40), MarchHero(4, 2, 0, 0, 40)}));
  ASSERT_EQ(setup->Entries().size(), 1u);
  EXPECT_FALSE(setup->Row(0)->GetCheckCtlState());
  EXPECT_EQ(Text(setup->m_stCounter), "0/1");
}

// A row says how many rounds its troop's crop lasts, one round in the
// singular.
TEST_F(MarchTest, ARowCountsTheRoundsItsCropLasts) {
  Json::Value one = MarchHero(2, 3, 200, 0, 10);
  one["troop"]["forecastRound"] = 1;
  Open(7, {MarchHero(1, 2, 300, 0, 40), one}, kTravel);
  ASSERT_EQ(setup->Entries().size(), 2u);
  EXPECT_EQ(Text(setup->Row(0)->m_stRound), "Crop for 3 rounds");
  EXPECT_EQ(Text(setup->Row(1)->m_stRound), "Crop for 1 round");
}

// The list of an earlier opening goes when a target is set: until the
// target's own list comes, no row can be ticked and sent without its travel.
TEST_F(MarchTest, ANewTargetTakesTheEarlierRowsAwayUntilItsOwnListComes) {
  Open(7, {MarchHero(1, 2, 300, 0, 40), MarchHero(2, 3, 200, 0, 40)}, kTravel);
  ASSERT_EQ(setup->Entries().size(), 2u);
  IUI* ui = GetUI();
  ui->SetParam(setup->GetHandle(), 0, nullptr);
  ui->SetParam(setup->GetHandle(), 110, HeroParam(9));
  EXPECT_TRUE(setup->Entries().empty());
  EXPECT_EQ(setup->Row(0), nullptr);
  EXPECT_EQ(setup->m_list.GetRowCount(), 0);
  EXPECT_EQ(Text(setup->m_stCounter), "");
  herotest::Reply(R"({"op":426,"heroes":[{"id":1,"power":90,"crop":30,"cityID":2,"time":10}]})");
  herotest::Reply(armytest::HeroList({MarchHero(1, 2, 300, 0, 40)}));
  ASSERT_NE(setup->Row(0), nullptr);
  EXPECT_EQ(setup->Row(0)->Entry().travelTime, 10u);
}

TEST_F(MarchFreshTest, FromTheMainMenuWithoutATargetTheListCarriesNoTravelAndTheGoButtonStopsFirst) {
  IUI* ui = GetUI();
  ui->SetShow(setup->GetHandle(), true, true);
  ui->SetParam(setup->GetHandle(), 0, nullptr);
  ui->SetParam(setup->GetHandle(), 401, HeroParam(1));
  EXPECT_EQ(Ops(), (std::vector<int>{401}));
  herotest::Reply(armytest::HeroList({}));
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(53, 207, 1));
  herotest::Reply(armytest::HeroList({MarchHero(1, 2, 300, 0, 40)}));
  EXPECT_EQ(Text(setup->m_stCounter), "0/1");
  // No target, no travel: the row warns of nothing yet, neither that the
  // troop cannot march there nor of its crop.
  CDlgGoOutList* row = setup->Row(0);
  EXPECT_EQ(Text(row->m_stAway), "300");
  EXPECT_EQ(Text(row->m_stCrop), "--");
  for (const CCtrlStatic* label : {&row->m_stAway, &row->m_stCrop}) {
    EXPECT_EQ(label->m_dwColor, CDlgGoOutList::kNormalColour);
  }
  Tick(0);
  setup->OnBtngoClick();
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(53, 203, 1));
}

// The hero screen's army page marches its hero: the setup asks for the
// hero list as the main menu's does, and that hero's row comes ticked.
TEST_F(MarchFreshTest, TheHeroArmyPagesMarchListsTheHeroesWithItsOwnHeroTicked) {
  auto* page = hudtest::Make<CDlgHeroArmy>(CDlgHeroArmy::IDD);
  ASSERT_NE(page, nullptr);
  Json::Value heroes = armytest::HeroList({MarchHero(1, 2, 300, 0, 40), MarchHero(2, 3, 200, 0, 40)});
  page->SetParam(402, &heroes);
  page->WndProc(1, 0, 1);
  hudtest::Click(page->m_btnGoto);
  EXPECT_TRUE(setup->isVisible());
  EXPECT_EQ(Ops(), (std::vector<int>{401}));
  herotest::Reply(heroes);
  ASSERT_EQ(setup->Entries().size(), 2u);
  EXPECT_FALSE(setup->Row(0)->GetCheckCtlState());
  EXPECT_TRUE(setup->Row(1)->GetCheckCtlState());
  EXPECT_EQ(Text(setup->m_stCounter), "1/2");
  EXPECT_EQ(setup->m_btnTactics.GetStatus(), enSTATUS_NORMAL) << "the ticked hero's tactics can be set";
}

// One check of the go button: the target, the rows ticked and the alert.
struct CheckCase {
  const char* name;
  int target;
  std::vector<int> ticked;
  int b, c;  // the language text (53, b, c)
};

class MarchCheckTest : public MarchTest, public ::testing::WithParamInterface<CheckCase> {};

SHARES_A_PROCESS(MarchCheckTest);

TEST_P(MarchCheckTest, StopsWithItsAlertAndNoRequest) {
  const CheckCase& k = GetParam();
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> confirm(CDlgGoOut2::IDD);
  // Rows: hero 1 away with crop, hero 2 away without enough crop, hero 3
  // standing in the target (7).
  Open(k.target, {MarchHero(1, 2, 300, 0, 40), MarchHero(2, 3, 200, 0, 10), MarchHero(3, 7, 100, 0, 40)}, kTravel);
  for (int row : k.ticked) Tick(row);
  Mark();
  setup->OnBtngoClick();
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(53, k.b, k.c));
  EXPECT_EQ(Ops(), (std::vector<int>{}));
  EXPECT_EQ(confirm.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Checks, MarchCheckTest,
                         ::testing::Values(CheckCase{"NoTarget", -1, {0}, 203, 1},
                                           CheckCase{"NothingTicked", 7, {}, 205, 1},
                                           CheckCase{"TargetNotSelectable", 9, {0}, 202, 1},
                                           CheckCase{"TroopInTheTarget", 7, {2, 0}, 206, 1},
                                           CheckCase{"TooLittleCrop", 7, {1, 2}, 204, 1}),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST_F(MarchTest, TheTacticsButtonAsksThenOpensTheTacticsForTheTickedHeroesInRowOrder) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> tactics(CDlgGoOut1::kDlgTactics);
  testsupport::ScriptedMessageBox boxes;
  Open(7, {MarchHero(1, 2, 300, 0, 40), MarchHero(2, 3, 200, 0, 40), MarchHero(3, 3, 100, 0, 40)}, kTravel);
  setup->OnBtntacticsClick();
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(57, 600, 79));
  EXPECT_TRUE(boxes.boxes.empty());
  Tick(2);
  Tick(0);
  setup->OnBtntacticsClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, getSysResManager()->GetIniString(53, 243, 1));
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(setup->TacticsHeroes(), (std::vector<int>{1, 3}));
  ASSERT_NE(tactics.Get(), nullptr);
  ASSERT_EQ(tactics.Get()->params.size(), 4u);
  EXPECT_EQ(tactics.Get()->params[0], std::make_pair(1, 8));
  EXPECT_EQ(tactics.Get()->params[1], std::make_pair(3, 1));
  EXPECT_EQ(tactics.Get()->params[2], std::make_pair(5, 1));
  EXPECT_EQ(tactics.Get()->params[3].first, 6);
}

class MarchConfirmTest : public MarchTest {
 protected:
  void SetUp() override {
    MarchTest::SetUp();
    Open(7, {MarchHero(1, 2, 300, 0, 40), MarchHero(2, 3, 200, 0, 40), MarchHero(3, 3, 100, 0, 40)}, kTravel);
  }
  CDlgGoOut2* GoOn(const std::vector<int>& rows) {
    for (int row : rows) Tick(row);
    setup->OnBtngoClick();
    CDlgGoOut2* confirm = Confirmation();
    EXPECT_TRUE(confirm && GetUI()->isVisible(confirm->GetHandle()));
    return confirm;
  }
  // A world clock as every time the player sees: its UTC break-down (the
  // server's zone is in the clock).
  static std::string World(int64_t clock, const char* format) {
    const time_t t = static_cast<time_t>(clock);
    struct tm parts {};
    char text[64] = "";
    gmtime_r(&t, &parts);
    strftime(text, sizeof text, format, &parts);
    return text;
  }
  void TearDown() override {
    WORLD_TIME::s_LastWorldTimeTick = WORLD_TIME::s_ZoneSec = WORLD_TIME::s_WorldTimeGetTick = 0;
    MarchTest::TearDown();
  }
  // The device's own zone is neither the server's nor UTC: a clock broken
  // down in it would show.
  testsupport::FixedTimeZone zone{"UTC-5"};
};

TEST_F(MarchConfirmTest, ShowsTheTimesAndArrivalClocksInTheServersZoneWhichTickAsPainted) {
  // The server's clock, eight hours east of UTC, and a day away from the
  // device's.
  WORLD_TIME::s_LastWorldTimeTick = static_cast<int>(platform::WallClockSeconds()) - 86400;
  WORLD_TIME::s_ZoneSec = 28800;
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  Mark();
  const int64_t now = WORLD_TIME::GetCurrentWorldTime();
  CDlgGoOut2* confirm = GoOn({1, 0});
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(Ops(), (std::vector<int>{433}));
  EXPECT_EQ(Bodies(433), (std::vector<std::string>{R"({"op":433})"}));
  EXPECT_EQ(confirm->Shortest(), 10u);
  EXPECT_EQ(confirm->Longest(), 3600u);
  EXPECT_EQ(Text(confirm->m_stShortest), "00:00:10");
  EXPECT_EQ(Text(confirm->m_stLongest), "01:00:00");
  EXPECT_EQ(Text(confirm->m_stFirstDate), World(now + 10, "%Y-%m-%d"));
  EXPECT_EQ(Text(confirm->m_stFirstTime), World(now + 10, "%T"));
  EXPECT_EQ(Text(confirm->m_stLastTime2), World(now + 3600, "%T"));
  // The main menu's clock reads the same zone: ten seconds before the first
  // arrival.
  std::string clock;
  WORLD_TIME::GetCurrentWorldTime_ShowStr(clock);
  EXPECT_EQ(clock, World(now, "%m-%d %T"));
  EXPECT_FALSE(confirm->m_chkMoney0.IsVisible());

  // 1.5 s of painting moves the clocks one second and drops the rest.
  const K5_POS origin{0, 0};
  const K5_RECT rect{0, 0, 10, 10};
  confirm->DoPaintForeground(origin, rect, rect, origin);
  platform::ClockAdvanceMs(600);
  confirm->DoPaintForeground(origin, rect, rect, origin);
  EXPECT_EQ(confirm->LastArrival(), now + 3600);
  platform::ClockAdvanceMs(900);
  confirm->DoPaintForeground(origin, rect, rect, origin);
  EXPECT_EQ(confirm->LastArrival(), now + 3601);
  EXPECT_EQ(Text(confirm->m_stLastTime), World(now + 3601, "%T"));
  platform::ClockAdvanceMs(900);
  confirm->DoPaintForeground(origin, rect, rect, origin);
  EXPECT_EQ(confirm->LastArrival(), now + 3601);

  // Speed-up cuts 30 % off, truncated; unticking gives the full times.
  confirm->m_chkSpeedUp.SetChecked(true);
  confirm->OnCheckSpeedUpClick();
  EXPECT_EQ(Text(confirm->m_stShortest), "00:00:07");
  EXPECT_EQ(Text(confirm->m_stLongest), "00:42:00");
  EXPECT_TRUE(confirm->m_chkMoney0.GetChecked());
  EXPECT_TRUE(confirm->m_chkMoney0.IsVisible());
  confirm->m_chkSpeedUp.SetChecked(false);
  confirm->OnCheckSpeedUpClick();
  EXPECT_EQ(Text(confirm->m_stShortest), "00:00:10");

  // A target of no nation says so, not with a task's target line.
  confirm->SetParam(2, reinterpret_cast<void*>(intptr_t{999999}));
  EXPECT_EQ(Text(confirm->m_stNation), FillTexts(HudText(57084019), {getSysResManager()->GetIniString(19, 1, 2)}));
  EXPECT_EQ(Text(confirm->m_stNation).find(HudText(19000101)), std::string::npos);
}

TEST_F(MarchConfirmTest, PricesTheTickedTroopsWithoutBuffsAndTheCurrencyBoxesExcludeEachOther) {
  CDlgGoOut2* confirm = GoOn({0, 1});
  ASSERT_NE(confirm, nullptr);
  const std::string gold = getSysResManager()->GetIniString(57, 600, 51);
  confirm->m_chkSpeedUp.SetChecked(true);
  confirm->OnCheckSpeedUpClick();
  EXPECT_EQ(confirm->Price(), 10);
  EXPECT_EQ(CTString::GB2UTF8(confirm->m_chkMoney0.GetWindowText()), FillFormat(gold, {10}));
  confirm->m_chkExact.SetChecked(true);
  confirm->OnCheckExactClick();
  EXPECT_EQ(confirm->Price(), 26);
  herotest::Reply(R"({"op":434,"hasBuff":1,"speedUpBuff":3})");
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(57, 600, 96));
  confirm->OnCheckExactClick();
  EXPECT_EQ(confirm->Price(), 0);
  // A later 434 without the keys counts them as 0.
  herotest::Reply(R"({"op":434})");
  confirm->OnCheckExactClick();
  EXPECT_EQ(confirm->Price(), 26);

  confirm->m_chkMoney1.SetChecked(true);
  confirm->OnCheckMoney1Click();
  EXPECT_FALSE(confirm->m_chkMoney0.GetChecked());
  confirm->m_chkMoney0.SetChecked(true);
  confirm->OnCheckMoney0Click();
  EXPECT_FALSE(confirm->m_chkMoney1.GetChecked());
  confirm->m_chkMoney0.SetChecked(false);
  confirm->OnCheckMoney0Click();
  EXPECT_FALSE(confirm->m_chkMoney1.GetChecked());
}

TEST_F(MarchConfirmTest, SendsTheMarchByteForByteAndASuccessClosesBothDialogs) {
  CDlgGoOut2* confirm = GoOn({0});
  ASSERT_NE(confirm, nullptr);
  Mark();
  confirm->OnBtngoClick();
  EXPECT_EQ(Bodies(423),
            (std::vector<std::string>{
                R"({"op":423,"troopIDs":[101],"toCityID":7,"defensePolicy":1,"defenseOrder":[2,1,3,4],)"
                R"("defenseTactics":5,"attackPolicy":1,"attackOrder":[2,1,3,4],"attackTactics":5,"speedUp":0,)"
                R"("speedUpBuff":0,"exactTime":0,"moneyType":0,"hasBuff":0 })"}));

  // Several troops follow the row order, not the order of ticking.
  confirm->OnBtncloseClick();
  Tick(1);
  setup->OnBtngoClick();
  herotest::Reply(R"({"op":434,"hasBuff":2,"speedUpBuff":3})");
  confirm->m_chkSpeedUp.SetChecked(true);
  confirm->OnCheckSpeedUpClick();
  confirm->m_chkExact.SetChecked(true);
  confirm->OnCheckExactClick();
  confirm->m_chkMoney1.SetChecked(true);
  confirm->OnCheckMoney1Click();
  Mark();
  confirm->OnBtngoClick();
  const unsigned long exact = static_cast<unsigned long>(confirm->LastArrival() + 2);
  EXPECT_EQ(confirm->ExactTime(), exact);
  EXPECT_EQ(Bodies(423),
            (std::vector<std::string>{
                R"({"op":423,"troopIDs":[101,102],"toCityID":7,"defensePolicy":1,"defenseOrder":[2,1,3,4],)"
                R"("defenseTactics":5,"attackPolicy":1,"attackOrder":[2,1,3,4],"attackTactics":5,"speedUp":1,)"
                R"("speedUpBuff":3,"exactTime":)" +
                std::to_string(exact) + R"(,"moneyType":1,"hasBuff":2 })"}));

  // A failure leaves both open; success closes both and names the city.
  herotest::Reply(R"({"op":104,"c_op":423,"ret":1})");
  EXPECT_TRUE(GetUI()->isVisible(confirm->GetHandle()));
  herotest::Reply(R"({"op":104,"c_op":423,"ret":0})");
  EXPECT_FALSE(confirm->IsVisible());
  EXPECT_FALSE(setup->IsVisible());
  EXPECT_EQ(alerts->texts.back(),
            FillFormat(getSysResManager()->GetIniString(57, 600, 95), {getSysResManager()->GetCityName(7)}));

  // Reopened, the option boxes start unticked with the full times.
  GetUI()->SetShow(setup->GetHandle(), true, true);
  setup->OnBtngoClick();
  EXPECT_FALSE(confirm->m_chkSpeedUp.GetChecked());
  EXPECT_FALSE(confirm->m_chkExact.GetChecked());
  EXPECT_TRUE(confirm->m_chkMoney1.GetChecked());
  EXPECT_EQ(Text(confirm->m_stLongest), "01:00:00");
}

TEST_F(MarchTest, TheWorldMapPicksTheTargetAndReturnsToTheSetup) {
  IUI* ui = GetUI();
  CSystemDirector::setActiveScene(SCENE_CITY);
  ui->SetShow(setup->GetHandle(), true, true);
  setup->OnBtnmapClick();
  auto* map = dynamic_cast<CMainSceneController*>(CSystemDirector::getActiveScene());
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->IsPicking());
  Mark();
  map->SetParam(CMainSceneController::PARAM_CITY_PICKED, HeroParam(7));
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_CITY);
  EXPECT_EQ(setup->GetTargetCity(), 7);
  EXPECT_TRUE(ui->isVisible(setup->GetHandle()));
  EXPECT_EQ(Ops(), (std::vector<int>{421, 425}));
}

}  // namespace march_test
