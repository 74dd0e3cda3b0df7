// The building panel and the construction chooser against the scripted
// server: a tile is shown from the cached manor at once and asked again
// (op 801), the building info reply (802) draws costs, levels and the
// buttons of each state, the countdown runs on the manor map's tick, and
// each action sends its request; the chooser preselects by landform, builds
// (op 803) and hands the tile to the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityTestSupport.h"
#include "ManorTestSupport.h"
#include "EngineDevice.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "city/CityShared.h"
#include "city/DlgCongress.h"
#include "city/DlgConstruct.h"
#include "city/MapFarmObj.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "engine/GameDataSet.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace buildingpanel_test {

using ParamDlg = testsupport::RecordingParamDialog;
using Params = std::vector<std::pair<int, int>>;

// Manor 5001: slot 1 a farm at level 3 (building 701) being upgraded until
// world second 1000 (queue 77), slot 2 a barracks at level 0 under
// construction (queue 78), slot 5 an idle quarry at level 2 (building 705).
const char* const kDetail = R"({"op":704,"id":5001,"cityID":501,"now":900,
  "tiles":[{"id":1,"houseType":1,"houseLv":5,"landform":2},
           {"id":2,"houseType":2,"houseLv":3,"houseID":701,"landform":3,"status":1,
            "upgrade":{"queueID":77,"stime":800,"etime":1000}},
           {"id":3,"houseType":9,"houseLv":0,"houseID":702,"landform":2,"status":1,
            "upgrade":{"queueID":78,"stime":850,"etime":1150}},
           {"id":4,"houseType":0,"landform":5},
           {"id":5,"houseType":0,"landform":2},
           {"id":6,"houseType":4,"houseLv":2,"houseID":705,"landform":5}],
  "stock":[100,200,300,400],"buildQueueMax":3,"recruitQueueMax":2})";

// The server's answers: finishing now asks the price first, every other
// operation succeeds.
const char* const kScript = R"({"replies": {
  "801": [],
  "805": [{"body": {"op": 104, "ret": 0, "c_op": 805}}],
  "807": [{"body": {"op": 104, "ret": 0, "c_op": 807}}],
  "809": [{"body": {"op": 810, "houses": [{"type": 4, "canBuild": 1}, {"type": 7, "canBuild": 0}]}}],
  "811": [{"body": {"op": 104, "ret": 0, "c_op": 811}}],
  "815": {"by": "confirm", "cases": {"0": [{"body": {"op": 816, "needGold": 12}}],
                                     "1": [{"body": {"op": 104, "ret": 0, "c_op": 815}}]}},
  "817": [{"body": {"op": 104, "ret": 0, "c_op": 817}}],
  "825": [{"body": {"op": 104, "ret": 0, "c_op": 825}}]}})";

// This only parses the text. The panel sees the reply once it is passed to citytest::Deliver,
// which leaves a test free to alter fields first.
Json::Value Reply(const std::string& text) { return citytest::Parse(text); }

std::string Text(const CCtrlStatic& label) { return CTString::GB2UTF8(label.GetWindowText()); }

class BuildingPanelTest : public ::testing::Test {
 protected:
  // These dialogs take the place of the ones the panel opens, by dialog id, and record the code
  // and value of each parameter they are given.
  struct Doubles {
    // It is a pointer so that it can stay empty: a double under id 108 would take the place of the
    // real chooser.
    std::unique_ptr<testsupport::ScopedTestDialog<ParamDlg>> chooser;  // none where the real one is tested
    testsupport::ScopedTestDialog<ParamDlg> barracks{110};
    testsupport::ScopedTestDialog<ParamDlg> recruit{111};
    testsupport::ScopedTestDialog<ParamDlg> itemUse{311};
  };
  using Suite = manortest::ManorSuite<Doubles>;
  static void SetUpTestSuite() { SetUpSuite(true); }
  static void SetUpSuite(bool chooserDouble) {
    // The suite is started first, because the doubles filled in on the next line are reached
    // through it.
    Suite::Start(kScript, 0);
    if (chooserDouble) Suite::doubles->chooser = std::make_unique<testsupport::ScopedTestDialog<ParamDlg>>(108);
  }
  static void TearDownTestSuite() { Suite::Stop(); }
  // World time is pinned to 900, which fits the queues in kDetail: the farm has 100 seconds left
  // and the barracks 250.
  void SetUp() override {
    const platform::ClockReading now = platform::ClockNow();
    platform::ClockUseManual(now.seconds + 1000, 0);
    WORLD_TIME::s_LastWorldTimeTick = 900;
    // The tick is read only after the clock has become manual. Read earlier, it would belong to
    // the real clock and shift the world time.
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    WORLD_TIME::s_ZoneSec = 0;
    // The cached manor is parsed afresh, so that changes made by one test do not reach the next.
    Vela_GLOBAL_DATA::s_mapJson704[5001] = citytest::Parse(kDetail);
    CMySize size{1440, 900};
    gameMap.reset(CreateGameMap(size, ""));
    map = std::make_unique<CMapFarmObj>(gameMap.get());
    // The map is handed the address of the cached entry itself, so the entry has to be in place
    // before this call.
    map->newNetPackage(&Vela_GLOBAL_DATA::s_mapJson704[5001]);
    panel = dynamic_cast<CDlgCongress*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(106, 0)));
    ASSERT_NE(panel, nullptr);
    // The doubles outlast a test, so their recorded parameters and visibility are wiped here. The
    // chooser is missing in the suite that tests the real one, hence the null check.
    for (ParamDlg* d : {chooser(), itemUse(), Suite::doubles->barracks.Get()}) {
      if (!d) continue;
      d->params.clear();
      d->SetVisible(false);
    }
  }
  void TearDown() override {
    // The map was built on gameMap's raw pointer, so it goes first; gameMap follows when the
    // members are destroyed.
    map.reset();
    platform::ClockUseReal();
  }
  ParamDlg* chooser() { return Suite::doubles->chooser ? Suite::doubles->chooser->Get() : nullptr; }
  ParamDlg* itemUse() { return Suite::doubles->itemUse.Get(); }
  // Shows the panel on a slot of manor 5001, as the manor map does.
  void Open(int slot, int landform) {
    // The panel is shown first because a hidden one does not draw the cached tile. The landform
    // goes in under code 0 before the manor id, whose call names the slot and asks the server.
    GetUI()->SetShow(panel->GetHandle(), true, true);
    panel->SetParam(0, citydlg::IntPtr(landform));
    panel->SetParam(5001, citydlg::IntPtr(slot));
  }
  // The text of the request the server received last under op.
  std::string LastSent(int op) { return manortest::LastSent(*Suite::link, op); }
  // One second passes for both clocks: the manual time moves on and the map gets its timer call,
  // which it passes on to the panel's countdown.
  void Tick() {
    platform::ClockAdvanceMs(1000);
    map->OnTimer(0, nullptr);
  }

  citytest::Screen screen;
  // gameMap is declared before the map that uses it, because members are destroyed in reverse
  // order.
  std::unique_ptr<IGameMapObj> gameMap;
  std::unique_ptr<CMapFarmObj> map;
  CDlgCongress* panel = nullptr;
};


TEST_F(BuildingPanelTest, ATileIsShownFromTheCachedManorAtOnceOnlyWhileVisibleAndAskedAgain) {
  GetUI()->SetShow(panel->GetHandle(), false, false);
  panel->SetParam(0, citydlg::IntPtr(5));
  panel->SetParam(5001, citydlg::IntPtr(5));
  EXPECT_EQ(Text(panel->m_stName), "");  // hidden: the cached tile is not drawn
  // The request goes out even though the panel is hidden. Slots count from 0 and tiles from 1, so
  // slot 5 is tile 6.
  EXPECT_EQ(LastSent(801), R"({"op":801,"manorID":5001,"tileID":6})");

  Open(5, 5);
  EXPECT_EQ(Text(panel->m_stName), HudText(21000401));
  EXPECT_EQ(Text(panel->m_stLevel), "Lv.2");
  // The building's id is the tile's "houseID", not the tile's own id.
  EXPECT_EQ(panel->BuildingID(), 705);
  EXPECT_FALSE(panel->m_btnRecruit.IsVisible());
}

// The line beside "Landform:": the tile's landform as the manor map labels
// it, then the resource it raises, if any; never a caption left bare.
struct LandformCase {
  // This is the value passed to the panel with the slot. It takes precedence over the landform 5
  // that the cached tile has.
  int landform;
  int bonus;  // the language text of the resource raised, 0 for none
};

class BuildingLandformTest : public BuildingPanelTest, public ::testing::WithParamInterface<LandformCase> {};

SHARES_A_PROCESS(BuildingLandformTest);

TEST_P(BuildingLandformTest, TheLandformLineNamesTheLandAndWhatItRaises) {
  const LandformCase& c = GetParam();
  Open(5, c.landform);
  const std::string line = Text(panel->m_stLandform);
  // The landform names lie 100 ids apart, so landform 3 is named by text 20000301.
  const std::string name = HudText(20000001 + 100 * c.landform);
  ASSERT_FALSE(name.empty());
  if (c.bonus == 0) {
    EXPECT_EQ(line, name);
    return;
  }
  // The name has to open the line, with the bonus somewhere after it.
  EXPECT_EQ(line.find(name), 0u) << line;
  EXPECT_NE(line.find(std::string(HudText(c.bonus)) + "+25%"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Landforms, BuildingLandformTest,
                         ::testing::Values(LandformCase{2, 0}, LandformCase{3, 28000122}, LandformCase{5, 28000120},
                                           LandformCase{6, 28000119}, LandformCase{7, 0}));

struct CostCase {
  const char* name;
  int cost;        // of the first resource; the stock is 100
  unsigned colour;
};

class BuildingCostTest : public BuildingPanelTest, public ::testing::WithParamInterface<CostCase> {};

SHARES_A_PROCESS(BuildingCostTest);

// The stock comes from the cached manor as 100, 200, 300 and 400. The case's cost replaces only
// the first, and the fourth is exactly equal to its stock and so stays white.
TEST_P(BuildingCostTest, ACostIsRedOnlyWhenTheStockFallsShort) {
  Open(5, 5);
  Json::Value info = Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":0,"canBuild":true,
      "upgradeRequire":[0,200,300,400,3725]})");
  info["upgradeRequire"][0] = GetParam().cost;
  citytest::Deliver(info);
  EXPECT_EQ(Text(panel->m_stCost[0]), std::to_string(GetParam().cost));
  EXPECT_EQ(panel->m_stCost[0].m_dwColor, GetParam().colour);
  EXPECT_EQ(panel->m_stCost[3].m_dwColor, CDlgCongress::kWhite);  // 400 of 400
  // The fifth entry of "upgradeRequire" is the duration: 3725 seconds are 1 hour, 2 minutes and 5
  // seconds.
  EXPECT_EQ(Text(panel->m_stTime), "01:02:05");
  // The building is at level 2, so the line names level 3.
  EXPECT_EQ(Text(panel->m_stNext), FillNumbers(getSysResManager()->GetIniString(57, 600, 62), {3}));
}

// The two costs lie on either side of the limit: 100 of 100 can be paid and 101 cannot.
INSTANTIATE_TEST_SUITE_P(Costs, BuildingCostTest,
                         ::testing::Values(CostCase{"EqualToTheStock", 100, CDlgCongress::kWhite},
                                           CostCase{"OneMore", 101, CDlgCongress::kRed}),
                         [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// The replies arrive one after another on the same panel, so each must also undo what the one
// before it showed. In these checks status 0 is a button that can be used and 2 one that cannot.
TEST_F(BuildingPanelTest, TheButtonsFollowCanBuildAndTheStatus) {
  Open(5, 5);
  citytest::Deliver(Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":0,"canBuild":true,
      "upgradeRequire":[1,2,3,4,60],"lubanBuild":{"gold":5,"saveRes":40}})"));
  EXPECT_TRUE(panel->m_btnUpgrade.IsVisible());
  EXPECT_EQ(panel->m_btnUpgrade.GetStatus(), 0);
  EXPECT_EQ(panel->m_btnBatch.GetStatus(), 0);
  // The master builder can be used here because the reply carries "lubanBuild"; the next reply
  // leaves it out.
  EXPECT_EQ(panel->m_btnSquareman.GetStatus(), 0);
  EXPECT_EQ(panel->m_btnBackout.GetStatus(), 0);
  EXPECT_FALSE(panel->m_btnCancel.IsVisible());
  EXPECT_FALSE(panel->m_progress.IsVisible());

  // Busy (status 3): no back out, no upgrade, the reason without its markup.
  citytest::Deliver(Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":3,"canBuild":false,
      "reason":"[3#Soldiers are training#]","upgradeRequire":[1,2,3,4,60]})"));
  EXPECT_EQ(panel->m_btnBackout.GetStatus(), 2);
  EXPECT_EQ(panel->m_btnUpgrade.GetStatus(), 2);
  EXPECT_EQ(panel->m_btnBatch.GetStatus(), 2);
  EXPECT_EQ(panel->m_btnSquareman.GetStatus(), 2);  // no master builder offered
  EXPECT_EQ(Text(panel->m_stReason), "Soldiers are training");
  // Being busy blocks the buttons but leaves the costs in view. An upgrade under way hides them.
  EXPECT_TRUE(panel->m_imgCost[0].IsVisible());

  // Upgrading (status 1): speed-up, finish and cancel, progress and countdown.
  citytest::Deliver(Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":1,"canBuild":false,
      "upgradeRequire":[1,2,3,4,60],"upgrade":{"stime":800,"etime":1000,"queueID":79}})"));
  EXPECT_TRUE(panel->m_btnSpeedUp.IsVisible());
  EXPECT_TRUE(panel->m_btnFinish.IsVisible());
  EXPECT_TRUE(panel->m_btnCancel.IsVisible());
  EXPECT_FALSE(panel->m_btnUpgrade.IsVisible());
  EXPECT_FALSE(panel->m_btnBackout.IsVisible());
  EXPECT_FALSE(panel->m_imgCost[0].IsVisible());
  EXPECT_EQ(Text(panel->m_stCost[0]), "");
  EXPECT_TRUE(panel->CountdownRuns());
  // The time left is the end less the world time: 1000 - 900 = 100.
  EXPECT_EQ(panel->Remaining(), 100);
  // At 900 half of the span from 800 to 1000 has passed, which is 100 of its 200 seconds.
  EXPECT_EQ(panel->m_progress.GetPos(), 100);
  EXPECT_EQ(Text(panel->m_stNext), FillNumbers(getSysResManager()->GetIniString(57, 600, 61), {3}));
  // The queue id comes from the reply and is needed later for cancelling or speeding up.
  EXPECT_EQ(panel->QueueID(), 79);

  // The mansion is never demolished.
  citytest::Deliver(Reply(R"({"op":802,"id":700,"type":1,"level":5,"status":0,"canBuild":false,"reason":"x"})"));
  // The status is 0, as for the quarry that could be torn down above, so it is type 1 that rules
  // it out here.
  EXPECT_EQ(panel->m_btnBackout.GetStatus(), 2);
}

TEST_F(BuildingPanelTest, TheRecruitButtonShowsForTheBarracksKindsOnly) {
  Open(5, 5);
  // Kinds 8 and 13 lie just outside the range from 9 to 12 for which the button shows.
  for (int kind : {8, 9, 12, 13}) {
    Json::Value info = Reply(R"({"op":802,"id":705,"level":2,"status":0,"canBuild":true})");
    info["type"] = kind;
    citytest::Deliver(info);
    EXPECT_EQ(panel->m_btnRecruit.IsVisible(), kind >= 9 && kind <= 12) << "kind " << kind;
  }
  panel->OnBtnrecruitClick();
  EXPECT_TRUE(Suite::doubles->barracks.Get()->IsVisible());
  // The barracks dialog gets the manor id as the code and the tile id, 6 for slot 5, as the value.
  EXPECT_EQ(Suite::doubles->barracks.Get()->params, (Params{{5001, 6}}));
}

TEST_F(BuildingPanelTest, UpgradingMarksTheSlotAndStartsTheCountdownBeforeTheAnswer) {
  Open(5, 5);
  citytest::Deliver(Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":0,"canBuild":true,
      "upgradeRequire":[1,2,3,4,60]})"));
  // The timer returns -1 while no countdown runs and 1 while one does.
  EXPECT_EQ(panel->OnTimer(0, nullptr), -1);  // no countdown yet
  panel->OnBtnupgradeClick();
  EXPECT_EQ(map->Slots()[5].status, 1);
  EXPECT_TRUE(panel->CountdownRuns());
  // The 60 seconds are the duration from "upgradeRequire". No answer has been delivered yet, so
  // the panel starts the countdown from what it already knows.
  EXPECT_EQ(panel->Remaining(), 60);
  EXPECT_TRUE(panel->m_btnCancel.IsVisible());
  EXPECT_EQ(LastSent(805), R"({"op":805,"id":705})");
  // The success asks the building again.
  const size_t asked = Suite::link->Texts(801).size();
  ASSERT_TRUE(Suite::link->DeliverUntil(104));
  EXPECT_FALSE(panel->CountdownRuns());
  EXPECT_TRUE(Suite::link->Server().WaitFor(
      [&](const Json::Value&) { return Suite::link->Texts(801).size() > asked; }, 10000));
}

TEST_F(BuildingPanelTest, TheCountdownOnTheMapsTickEndsAndAsksTheBuildingAgain) {
  Open(1, 3);  // the farm, upgrading until second 1000
  ASSERT_TRUE(panel->CountdownRuns());
  ASSERT_EQ(panel->Remaining(), 100);
  EXPECT_EQ(panel->OnTimer(0, nullptr), 1);
  EXPECT_EQ(Text(panel->m_stTime), "00:01:39");
  // Let it run down to one second.
  while (panel->Remaining() > 1) panel->OnTimer(0, nullptr);
  const size_t asked = Suite::link->Texts(801).size();
  // From here the map does the ticking, with the slot whose panel is open selected first.
  map->SetSelBuild(1);
  Tick();
  EXPECT_EQ(Text(panel->m_stTime), "00:00:00");
  // Reaching zero is not yet the end: the slot still counts as upgrading until the next tick finds
  // the zero.
  EXPECT_EQ(map->Slots()[1].status, 1);
  Tick();  // the tick that finds zero asks again and levels the slot up
  EXPECT_FALSE(panel->CountdownRuns());
  EXPECT_EQ(map->Slots()[1].status, 9);
  EXPECT_TRUE(Suite::link->Server().WaitFor(
      [&](const Json::Value&) { return Suite::link->Texts(801).size() > asked; }, 10000));
  EXPECT_EQ(Suite::link->Texts(801).back(), R"({"op":801,"manorID":5001,"tileID":2})");
  EXPECT_EQ(panel->OnTimer(0, nullptr), -1);
}

// Finishing takes two requests of op 815. The first, with confirm 0, only brings back the price
// for the message box, and the second, with confirm 1, pays.
TEST_F(BuildingPanelTest, FinishingNowAsksThePriceAndRefreshesTheUserRecordAfterPaying) {
  Open(1, 3);
  testsupport::ScriptedMessageBox boxes;
  panel->OnBtnFinishNowClick();
  EXPECT_EQ(LastSent(815), R"({"op":815,"queueID":77,"moneyType":0,"confirm":0})");
  ASSERT_TRUE(Suite::link->DeliverUntil(816));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, FillNumbers(getSysResManager()->GetIniString(57, 600, 84), {12}));
  // The user requests are counted before the player agrees, so that exactly one new one can be
  // expected after paying.
  const size_t users = Suite::link->Bodies(201).size();
  boxes.Answer(1);
  EXPECT_EQ(LastSent(815), R"({"op":815,"queueID":77,"moneyType":0,"confirm":1})");
  ASSERT_TRUE(Suite::link->DeliverUntil(104));
  ASSERT_TRUE(Suite::link->Server().WaitForEvent("frame", 201, 10000));
  EXPECT_EQ(Suite::link->Bodies(201).size(), users + 1);
}

class BuildingSpeedUpTest : public BuildingPanelTest, public ::testing::WithParamInterface<manortest::SpeedUpCase> {};

TEST_P(BuildingSpeedUpTest, FewerThan301SecondsGoStraightToGold) {
  Open(5, 5);
  Json::Value info = Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":1,"canBuild":false,
      "upgrade":{"stime":800,"queueID":79}})");
  // World time stands at 900, so an end of 900 plus the case's seconds leaves exactly that many.
  info["upgrade"]["etime"] = 900 + GetParam().remaining;
  citytest::Deliver(info);
  ASSERT_EQ(panel->Remaining(), GetParam().remaining);
  // The link is shared by the suite's tests, so earlier requests of this op may be on record and
  // only the difference counts.
  const size_t asked = Suite::link->Texts(815).size();
  panel->OnBtnSpeedUpClick();
  if (GetParam().gold) {
    EXPECT_EQ(LastSent(815), R"({"op":815,"queueID":79,"moneyType":0,"confirm":0})");
    EXPECT_FALSE(itemUse() && itemUse()->IsVisible());
    // The price answer is taken in here rather than left waiting on the link that the next test
    // uses.
    ASSERT_TRUE(Suite::link->DeliverUntil(816));
  } else {
    EXPECT_EQ(Suite::link->Texts(815).size(), asked);
    ASSERT_NE(itemUse(), nullptr);
    EXPECT_TRUE(itemUse()->IsVisible());
    manortest::ExpectSpeedUpChooser(itemUse()->params, 5001, 79);
  }
}

INSTANTIATE_TEST_SUITE_P(Remaining, BuildingSpeedUpTest, ::testing::ValuesIn(manortest::SpeedUpCases()),
                         manortest::SpeedUpName);

TEST_F(BuildingPanelTest, BackingOutReopensTheChooserOnTheSameTile) {
  Open(5, 5);
  testsupport::ScriptedMessageBox boxes;
  panel->OnBtnbackoutClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, getSysResManager()->GetIniString(53, 162, 1));
  // Declining leaves the panel open; only the second round, answered with 1, sends the request.
  boxes.Answer(0);
  EXPECT_TRUE(panel->isVisible());
  panel->OnBtnbackoutClick();
  boxes.Answer(1);
  EXPECT_EQ(LastSent(807), R"({"op":807,"id":705})");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(chooser()->IsVisible());
  // The chooser is given the manor under code 0, the slot under code 1 and the landform under code
  // 2. The slot counts from 0, unlike the tile id in requests.
  EXPECT_EQ(chooser()->params, (Params{{0, 5001}, {1, 5}, {2, 5}}));
  // The slot is cleared on the map as soon as the player agrees, before any answer has been
  // delivered.
  EXPECT_EQ(map->Slots()[5].houseType, 0);
}

// The level decides what cancelling leaves behind. The farm at level 3 is still a building and
// keeps its panel, while the barracks at level 0 leaves an empty tile, for which the chooser is
// opened.
TEST_F(BuildingPanelTest, CancellingAConstructionReopensTheChooserAnUpgradeKeepsThePanel) {
  Open(1, 3);  // an upgrade of a level 3 farm
  panel->OnBtncancelClick();
  EXPECT_EQ(LastSent(811), R"({"op":811,"queueID":77})");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(chooser()->IsVisible());
  EXPECT_EQ(map->Slots()[1].status, 0);
  EXPECT_TRUE(panel->m_btnUpgrade.IsVisible());
  // The answer is taken in before the next cancel, so that the later delivery belongs to the
  // second request.
  ASSERT_TRUE(Suite::link->DeliverUntil(104));

  Open(2, 2);  // the barracks at level 0 under construction
  panel->OnBtncancelClick();
  EXPECT_EQ(LastSent(811), R"({"op":811,"queueID":78})");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(chooser()->IsVisible());
  EXPECT_EQ(chooser()->params, (Params{{0, 5001}, {1, 2}, {2, 2}}));
  EXPECT_EQ(map->Slots()[2].houseType, 0);
  Suite::link->DeliverUntil(104);
}

TEST_F(BuildingPanelTest, TheMasterBuilderAndTheBatchUpgradeSendTheirRequests) {
  Open(5, 5);
  citytest::Deliver(Reply(R"({"op":802,"id":705,"type":4,"level":2,"status":0,"canBuild":true,
      "lubanBuild":{"gold":5,"saveRes":40}})"));
  testsupport::ScriptedMessageBox boxes;
  panel->OnBtnsquaremanClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  std::string expected;
  // The text takes the resources saved first and the gold second, the reverse of their order in
  // the reply.
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53016301, {"40", "5"}, expected);
  EXPECT_EQ(boxes.boxes[0].text, expected);
  boxes.Answer(1);
  EXPECT_EQ(LastSent(825), R"({"op":825,"id":705})");
  Suite::link->DeliverUntil(104);
  testsupport::AlertRecord alerts;
  panel->OnBtnBatchUpgradeClick();
  // The batch request names the manor as well as the building, unlike the master builder's request
  // above.
  EXPECT_EQ(LastSent(817), R"({"op":817,"id":705,"manorID":5001})");
  Suite::link->DeliverUntil(104);
  // The buildings a batch starts are elsewhere on the manor: the player is
  // told they began.
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{"The upgrades have begun."}));
}

// ---------------------------------------------------------------- chooser

class ConstructionChooserTest : public BuildingPanelTest {
 protected:
  // This hides the base fixture's static function of the same name, so the suite starts without a
  // double under id 108.
  static void SetUpTestSuite() { SetUpSuite(false); }
  void SetUp() override {
    // The marker sprite is a picture of the bundle.
    ASSERT_TRUE(testsupport::StartEngineDevice());
    // The device and the data set have to be ready before the base set-up, which builds the map
    // and with it the chooser that loads the sprite.
    ASSERT_TRUE(GameDataSetQuery()->Init(testsupport::AppDir().c_str()));
    BuildingPanelTest::SetUp();
    ASSERT_NE(Chooser(), nullptr);
    // The panel starts hidden, so finding it visible later shows that the chooser opened it.
    GetUI()->SetShow(panel->GetHandle(), false, false);
  }
  // The manor map made it and gave it the map.
  CDlgConstruct* Chooser() {
    return dynamic_cast<CDlgConstruct*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(108, 0)));
  }
  void OpenChooser(int manor, int slot, int landform) {
    CDlgConstruct* c = Chooser();
    GetUI()->SetShow(c->GetHandle(), true, true);
    // The parameters follow the order in which the panel sends them when it reopens the chooser:
    // manor, slot, landform.
    c->SetParam(0, citydlg::IntPtr(manor));
    c->SetParam(1, citydlg::IntPtr(slot));
    c->SetParam(2, citydlg::IntPtr(landform));
  }
};

TEST_F(ConstructionChooserTest, TheLandformPreselectsItsKindOtherwiseTheLastBuildChoice) {
  OpenChooser(5001, 3, 5);
  CDlgConstruct* c = Chooser();
  EXPECT_EQ(c->ChosenKind(), 4);
  // Three numberings meet here. Choose(3) stands for kind 4, whose check box is m_chk[2]; likewise
  // Choose(6) is kind 7 with m_chk[5].
  EXPECT_TRUE(c->m_chk[2].GetChecked());
  EXPECT_EQ(c->MarkedKind(), 4);
  EXPECT_EQ(LastSent(809), R"({"op":809,"manorID":5001})");
  ASSERT_TRUE(Suite::link->DeliverUntil(810));

  // The first opening on plain land chooses nothing new; a build choice is kept.
  OpenChooser(5001, 4, 2);
  EXPECT_EQ(c->MarkedKind(), 0);
  EXPECT_EQ(c->ChosenKind(), 4);  // the current choice stays
  Suite::link->DeliverUntil(810);
  c->Choose(6);  // kind 7
  // It is starting a build that makes the choice last. Reopening on plain land then brings back
  // kind 7, and not the 4 that the landform had preselected.
  c->OnBtnStartBuildClick();
  Suite::link->DeliverUntil(104);
  OpenChooser(5001, 4, 2);
  EXPECT_EQ(c->ChosenKind(), 7);
  EXPECT_TRUE(c->m_chk[5].GetChecked());
  EXPECT_FALSE(c->m_chk[2].GetChecked());
  Suite::link->DeliverUntil(810);
}

TEST_F(ConstructionChooserTest, TheBuildButtonFollowsTheKeptBuildableKinds) {
  OpenChooser(5001, 3, 2);
  // The buildable kinds come with this reply, so it has to be in before a choice can set the
  // button.
  ASSERT_TRUE(Suite::link->DeliverUntil(810));
  CDlgConstruct* c = Chooser();
  c->Choose(3);  // kind 4: buildable
  EXPECT_EQ(c->m_btnBuild.GetStatus(), 0);
  c->Choose(6);  // kind 7: not buildable
  EXPECT_EQ(c->m_btnBuild.GetStatus(), 2);
  // Kind 10 is unknown, so the button keeps the disabled state left by kind 7.
  c->Choose(9);  // kind 10: not in the reply, the button stays
  EXPECT_EQ(c->m_btnBuild.GetStatus(), 2);
  // A reply without houses leaves the button as it is.
  citytest::Deliver(Reply(R"({"op":810})"));
  c->Choose(3);
  // Kind 4 could be built a moment ago. The empty reply has replaced the kept kinds, so choosing
  // it no longer enables the button.
  EXPECT_EQ(c->m_btnBuild.GetStatus(), 2);
}

TEST_F(ConstructionChooserTest, BuildingSendsTheRequestAndHandsTheTileToThePanel) {
  OpenChooser(5001, 3, 5);
  Suite::link->DeliverUntil(810);
  CDlgConstruct* c = Chooser();
  c->Choose(6);  // kind 7
  c->OnBtnStartBuildClick();
  // Slot 3 goes out as tile 4, and the house type is the kind itself and not the number given to
  // Choose().
  EXPECT_EQ(LastSent(803), R"({"op":803,"manorID":5001,"tileID":4,"houseType":7})");
  EXPECT_FALSE(c->IsVisible());
  // The map shows the construction at once; the server's answer has not been delivered yet.
  EXPECT_EQ(map->Slots()[3].houseType, 7);
  EXPECT_EQ(map->Slots()[3].status, 1);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->ManorID(), 5001);
  EXPECT_EQ(panel->TileID(), 4);
  EXPECT_EQ(LastSent(801), R"({"op":801,"manorID":5001,"tileID":4})");
}

// Three ways to come away without a request are tried in turn. Only the missing choice is checked
// for a message to the player.
TEST_F(ConstructionChooserTest, NothingIsSentForTheMansionsSlotAnUnknownManorOrNoChoice) {
  CDlgConstruct* c = Chooser();
  testsupport::AlertRecord alerts;
  OpenChooser(5001, 5, 2);  // the first choice ever: none
  Suite::link->DeliverUntil(810);
  // Landform 2 preselects no kind and no build has been started before, so the choice is still -1.
  ASSERT_EQ(c->ChosenKind(), -1);
  c->OnBtnStartBuildClick();
  ASSERT_EQ(alerts.texts.size(), 1u);
  EXPECT_EQ(alerts.texts[0], getSysResManager()->GetIniString(57, 600, 80));

  const size_t built = Suite::link->Texts(803).size();
  // Slot 0 is the mansion's. Its landform 3 preselects kind 2, so this time a choice exists and it
  // is the slot that stops the request.
  OpenChooser(5001, 0, 3);
  Suite::link->DeliverUntil(810);
  c->OnBtnStartBuildClick();
  EXPECT_EQ(c->LastBuildChoice(), 2);  // kept even though nothing went out
  OpenChooser(-1, 4, 3);
  c->OnBtnStartBuildClick();
  // Neither the mansion's slot nor manor -1 has added a request since the count was taken.
  EXPECT_EQ(Suite::link->Texts(803).size(), built);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace buildingpanel_test
