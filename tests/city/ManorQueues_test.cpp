// In the manor scene against the scripted server: the quick actions count
// the constructions and recruitments of the manor and open both queues, the
// build queue lists and counts down the running constructions, speeds them
// up and finishes them all for gold, a detail of another city changes
// neither, and bombs open a locked plot; the tile tips and the shell
// windows are created by their ids and only their close buttons act.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityTestSupport.h"
#include "ManorTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "city/CityShared.h"
#include "city/DlgBombOpenBg.h"
#include "city/DlgBuildQueue.h"
#include "city/DlgConstructListInside.h"
#include "city/DlgFarmInfo.h"
#include "city/DlgFieldRebuild.h"
#include "city/DlgManorQuickBuild.h"
#include "city/DlgManorQuickDo.h"
#include "city/DlgManorTip1.h"
#include "city/DlgManorTip2.h"
#include "city/ManorSceneController.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/WorldTime.h"
#include "core/scenes/MapCitysObj.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace manorqueues_test {

using ParamDlg = testsupport::RecordingParamDialog;
using Params = std::vector<std::pair<int, int>>;

// Manor 5001 of city 501 at world second 900: two constructions (a farm to
// level 4 until second 1000, a barracks to level 1 until 1150) and one
// recruitment.
const char* const kDetail = R"({"op":704,"id":5001,"cityID":501,"now":900,
  "tiles":[{"id":1,"houseType":1,"houseLv":5,"landform":2},
           {"id":2,"houseType":2,"houseLv":3,"landform":3,"status":1,"upgrade":{"queueID":77,"stime":800,"etime":1000}},
           {"id":3,"houseType":9,"houseLv":0,"landform":2,"status":1,"upgrade":{"queueID":78,"stime":850,"etime":1150}},
           {"id":4,"houseType":10,"houseLv":2,"landform":2,"status":3,
            "recruit":{"queueID":90,"stime":850,"etime":1900,"soldierID":1,"num":20}},
           {"id":5,"houseType":0,"landform":5}],
  "stock":[100,200,300,400],"buildQueueMax":3,"recruitQueueMax":2})";

const char* const kScript = R"({"replies": {
  "703": {"by": "cityID", "cases": {"501": [{"body": )" "%DETAIL%" R"(}]}, "default": []},
  "721": [{"body": {"op": 722, "bombNum": 2, "tiles": [
      {"id": 22, "isLock": 1, "landform": 4}, {"id": 9, "isLock": 0, "landform": 3},
      {"id": 15, "isLock": 2, "landform": 7}, {"id": 40, "isLock": 1, "landform": 5}]}}],
  "1401": [{"body": {"op": 1402, "info": {"num": 3}}}],
  "815": [{"body": {"op": 104, "ret": 0, "c_op": 815}}],
  "821": {"by": "confirm", "cases": {"0": [{"body": {"op": 822, "needGold": 12}}],
                                     "1": [{"body": {"op": 104, "ret": 0, "c_op": 821}}]}}}})";

std::string Script() {
  std::string s = kScript;
  s.replace(s.find("%DETAIL%"), 8, kDetail);
  return s;
}

std::string Text(const CCtrlStatic& label) { return CTString::GB2UTF8(label.GetWindowText()); }

// A scene of no area's own, to leave the manor for.
constexpr int kElsewhere = 41;

class ManorQueuesTest : public ::testing::Test {
 protected:
  struct Doubles {
    testsupport::ScopedTestDialog<ParamDlg> building{106};
    testsupport::ScopedTestDialog<ParamDlg> chooser{108};
    testsupport::ScopedTestDialog<ParamDlg> recruit{111};
    testsupport::ScopedTestDialog<ParamDlg> itemUse{311};
    testsupport::ScopedTestDialog<ParamDlg> cityPanel{158};
    testsupport::ScopedTestDialog<ParamDlg> battlefield{160};
    testsupport::ScopedTestDialog<ParamDlg> battlefield2{164};
  };
  using Suite = manortest::ManorSuite<Doubles>;
  static void SetUpTestSuite() { Suite::Start(Script(), kElsewhere); }
  static void TearDownTestSuite() { Suite::Stop(); }
  void SetUp() override {
    WORLD_TIME::s_ZoneSec = 0;
    world = std::make_unique<manortest::ManorWorld>();
    scene = manortest::ManorWorld::EnterManorScene(kElsewhere);
    ASSERT_NE(scene, nullptr);
    quick = Dlg<CDlgManorQuickDo>(314);
    queue = Dlg<CDlgBuildQueue>(107);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(queue, nullptr);
    scene->SetParam(0, nullptr);
    ASSERT_TRUE(Suite::link->DeliverUntil(704));
  }
  void TearDown() override {
    CSystemDirector::setActiveScene(kElsewhere);
    world.reset();
  }
  template <typename T>
  static T* Dlg(int id) {
    return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(id, 0)));
  }
  // One second of the manor scene's timer.
  void Tick() {
    platform::ClockAdvanceMs(1000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
  std::string LastSent(int op) { return manortest::LastSent(*Suite::link, op); }
  ParamDlg* itemUse() { return Suite::doubles->itemUse.Get(); }

  citytest::Screen screen;
  std::unique_ptr<manortest::ManorWorld> world;
  CManorSceneController* scene = nullptr;
  CDlgManorQuickDo* quick = nullptr;
  CDlgBuildQueue* queue = nullptr;
};

TEST_F(ManorQueuesTest, TheQuickActionsCountAgainstTheQueuesOnlyForTheShownManor) {
  EXPECT_TRUE(quick->IsVisible());  // one of the manor scene's own dialogs
  EXPECT_EQ(Text(quick->m_stBuilds), "2/3");
  EXPECT_EQ(Text(quick->m_stRecruits), "1/2");
  EXPECT_EQ(queue->Rows().size(), 2u);

  // A detail the city information window asked for another city.
  Json::Value other = citytest::Parse(kDetail);
  other["cityID"] = 502;
  other["id"] = 6001;
  other["tiles"][4]["upgrade"] = citytest::Parse(R"({"queueID":99,"stime":800,"etime":2000})");
  other["buildQueueMax"] = 7;
  citytest::Deliver(other);
  EXPECT_EQ(Text(quick->m_stBuilds), "2/3");
  EXPECT_EQ(queue->Rows().size(), 2u);
  EXPECT_EQ(queue->ManorID(), 5001);

  // A detail without capacities shows 0.
  Json::Value bare = citytest::Parse(kDetail);
  bare.removeMember("buildQueueMax");
  bare.removeMember("recruitQueueMax");
  citytest::Deliver(bare);
  EXPECT_EQ(Text(quick->m_stBuilds), "2/0");
  EXPECT_EQ(Text(quick->m_stRecruits), "1/0");
}

TEST_F(ManorQueuesTest, TheQuickActionsOpenTheQueuesAndSayWhenOneIsEmpty) {
  testsupport::AlertRecord alerts;
  GetUI()->SetShow(GetUI()->CreateDialog(106, 0), true, false);
  quick->m_btnRecruit.m_OnClick();
  ParamDlg* recruit = Suite::doubles->recruit.Get();
  EXPECT_TRUE(recruit->IsVisible());
  ASSERT_FALSE(recruit->params.empty());
  EXPECT_EQ(recruit->params.back().first, 1);
  EXPECT_TRUE(alerts.texts.empty());
  EXPECT_FALSE(Suite::doubles->building.Get()->IsVisible());

  quick->m_btnBuild.m_OnClick();
  EXPECT_TRUE(queue->isVisible());
  EXPECT_EQ(queue->Rows().size(), 2u);
  EXPECT_TRUE(alerts.texts.empty());

  // A manor with nothing running: the queue opens empty and says so.
  Json::Value idle = citytest::Parse(kDetail);
  for (Json::Value& tile : idle["tiles"]) {
    tile.removeMember("upgrade");
    tile.removeMember("recruit");
  }
  citytest::Deliver(idle);
  quick->m_btnBuild.m_OnClick();
  EXPECT_TRUE(queue->isVisible());
  EXPECT_TRUE(queue->Rows().empty());
  EXPECT_EQ(queue->m_btnFinish.GetStatus(), 2);
  ASSERT_EQ(alerts.texts.size(), 1u);
  EXPECT_EQ(alerts.texts[0], getSysResManager()->GetIniString(57, 600, 58));
  quick->m_btnRecruit.m_OnClick();
  ASSERT_EQ(alerts.texts.size(), 2u);
  EXPECT_EQ(alerts.texts[1], getSysResManager()->GetIniString(57, 600, 57));
}

TEST_F(ManorQueuesTest, TheRowsShowTheirBuildingAtOnceAndCountDownOnTheManorsTickOnlyWhileTheQueueIsShown) {
  ASSERT_EQ(queue->Rows().size(), 2u);
  EXPECT_EQ(queue->m_btnFinish.GetStatus(), 0);
  const CDlgConstructListInside* farm = queue->Rows()[0];
  EXPECT_EQ(farm->Remaining(), 100);
  EXPECT_EQ(farm->m_progress.GetPos(), 100);
  // A row made from a manor detail is whole before any tick.
  EXPECT_EQ(Text(farm->m_stTime), "00:01:40");
  EXPECT_EQ(Text(farm->m_stName), HudText(21000201));
  EXPECT_EQ(Text(farm->m_stLevel), FillNumbers(HudText(33300002), {4}));
  Tick();  // hidden: nothing counts
  EXPECT_EQ(farm->Remaining(), 100);
  EXPECT_EQ(Text(farm->m_stTime), "00:01:40");
  GetUI()->SetShow(queue->GetHandle(), true, true);
  Tick();
  EXPECT_EQ(farm->Remaining(), 99);
  EXPECT_EQ(Text(farm->m_stTime), "00:01:39");
  EXPECT_EQ(Text(farm->m_stName), HudText(21000201));
  EXPECT_EQ(Text(farm->m_stLevel), FillNumbers(HudText(33300002), {4}));
}

// The level a row heads for is one past the building's: a building at the
// highest level a reply can give heads for that level, not for a negative one.
TEST_F(ManorQueuesTest, ARowOfTheHighestLevelHeadsForThatLevel) {
  Json::Value detail = citytest::Parse(kDetail);
  detail["tiles"] = Json::Value(Json::arrayValue);
  const int now = WORLD_TIME::GetCurrentWorldTime();
  Json::Value tile;
  tile["id"] = 1;
  tile["houseType"] = 2;
  tile["houseLv"] = 2147483647;
  tile["upgrade"]["queueID"] = 100;
  tile["upgrade"]["stime"] = now - 10;
  tile["upgrade"]["etime"] = now + 5;
  detail["tiles"].append(tile);
  queue->SetParam(1, &detail);
  ASSERT_EQ(queue->Rows().size(), 1u);
  EXPECT_EQ(Text(queue->Rows()[0]->m_stLevel), FillNumbers(HudText(33300002), {2147483647}));
}

struct RowsCase {
  const char* name;
  std::vector<int> remaining;  // of each row at the start
  int ticks;
  std::vector<int> left;  // the remaining seconds of the rows left
};

class BuildQueueRowsTest : public ManorQueuesTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(BuildQueueRowsTest, RowsThatReachZeroAreRemovedAndNoOther) {
  const RowsCase& c = GetParam();
  Json::Value detail = citytest::Parse(kDetail);
  detail["tiles"] = Json::Value(Json::arrayValue);
  const int now = WORLD_TIME::GetCurrentWorldTime();
  for (size_t i = 0; i < c.remaining.size(); ++i) {
    Json::Value tile;
    tile["id"] = static_cast<int>(i) + 1;
    tile["houseType"] = 2;
    tile["upgrade"]["queueID"] = 100 + static_cast<int>(i);
    tile["upgrade"]["stime"] = now - 10;
    tile["upgrade"]["etime"] = now + c.remaining[i];
    detail["tiles"].append(tile);
  }
  queue->SetParam(1, &detail);
  for (int i = 0; i < c.ticks; ++i) queue->OnTimer(0, nullptr);
  std::vector<int> left;
  for (const CDlgConstructListInside* row : queue->Rows()) left.push_back(row->Remaining());
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(queue->m_list.GetRowCount(), static_cast<int>(c.left.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, BuildQueueRowsTest,
    ::testing::Values(RowsCase{"TwoAtZeroInOneTick", {5, 0, 7, 0}, 1, {4, 6}},
                      RowsCase{"OneSecondShowsZeroThenGoes", {1, 3}, 1, {0, 2}},
                      RowsCase{"OneSecondGoneOnTheSecondTick", {1, 3}, 2, {1}},
                      RowsCase{"AllDone", {0, 0}, 1, {}}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

class BuildQueueSpeedUpTest : public ManorQueuesTest, public ::testing::WithParamInterface<manortest::SpeedUpCase> {};

TEST_P(BuildQueueSpeedUpTest, ARowWithFewerThan301SecondsPaysAtOnce) {
  Json::Value detail = citytest::Parse(kDetail);
  const int now = WORLD_TIME::GetCurrentWorldTime();
  detail["tiles"][1]["upgrade"]["etime"] = now + GetParam().remaining;
  queue->SetParam(1, &detail);
  ASSERT_EQ(queue->Rows()[0]->Remaining(), GetParam().remaining);
  const size_t paid = Suite::link->Texts(815).size();
  queue->Rows()[0]->m_btnSpeedUp.m_OnClick();
  if (GetParam().gold) {
    EXPECT_EQ(LastSent(815), R"({"op":815,"queueID":77,"moneyType":0,"confirm":1})");
    ASSERT_TRUE(Suite::link->DeliverUntil(704));  // the success refreshes the manor
  } else {
    EXPECT_EQ(Suite::link->Texts(815).size(), paid);
    EXPECT_TRUE(itemUse()->IsVisible());
    manortest::ExpectSpeedUpChooser(itemUse()->params, 5001, 77);
  }
}

INSTANTIATE_TEST_SUITE_P(Remaining, BuildQueueSpeedUpTest, ::testing::ValuesIn(manortest::SpeedUpCases()),
                         manortest::SpeedUpName);

TEST_F(ManorQueuesTest, FinishingTheWholeQueueAsksThePriceHidesOnSuccessAndRefreshesTheUser) {
  testsupport::ScriptedMessageBox boxes;
  GetUI()->SetShow(queue->GetHandle(), true, true);
  queue->m_btnFinish.m_OnClick();
  EXPECT_EQ(LastSent(821), R"({"manorID":5001,"moneyType":0,"confirm":0})");
  ASSERT_TRUE(Suite::link->DeliverUntil(822));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, FillNumbers(getSysResManager()->GetIniString(57, 600, 84), {12}));
  const size_t users = Suite::link->Bodies(201).size();
  boxes.Answer(1);
  EXPECT_EQ(LastSent(821), R"({"manorID":5001,"moneyType":0,"confirm":1})");
  ASSERT_TRUE(Suite::link->DeliverUntil(104));
  EXPECT_FALSE(queue->isVisible());
  ASSERT_TRUE(Suite::link->Server().WaitForEvent("frame", 201, 10000));
  EXPECT_EQ(Suite::link->Bodies(201).size(), users + 1);

  // A refusal keeps the queue open and still refreshes the user once paid.
  GetUI()->SetShow(queue->GetHandle(), true, true);
  queue->MessageBoxCallBack(0, 1);
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":1,"c_op":821,"errstr":"no gold"})"));
  EXPECT_TRUE(queue->isVisible());
  ASSERT_TRUE(Suite::link->Server().WaitForEvent("frame", 201, 10000));
  Suite::link->Drain();
}

TEST_F(ManorQueuesTest, ACancelledRowSendsItsQueueAndTheExtendButtonOpensTheItemChooser) {
  queue->Rows()[1]->m_btnCancel.m_OnClick();
  EXPECT_EQ(LastSent(811), R"({"op":811,"queueID":78})");
  queue->m_btnAdd.m_OnClick();
  EXPECT_TRUE(itemUse()->IsVisible());
  EXPECT_EQ(itemUse()->params, (Params{{0, 0}, {2, 5001}, {1305, 2}}));
}

// ---------------------------------------------------------------- bombs

class LandOpeningTest : public ManorQueuesTest {
 protected:
  void SetUp() override {
    ManorQueuesTest::SetUp();
    bombs = Dlg<CDlgBombOpenBg>(355);
    ASSERT_NE(bombs, nullptr);
    // As the bag's row opens it for the bomb item.
    item.id = 3301;
    item.itemID = 749;
    item.num = 5;
    item.useTarget = 2;
    GetUI()->SetParam(bombs->GetHandle(), 1, &item);
    GetUI()->SetParam(bombs->GetHandle(), 2, citydlg::IntPtr(5001));
    GetUI()->SetShow(bombs->GetHandle(), true, true);
  }
  CDlgBombOpenBg* bombs = nullptr;
  bag_items item;
};

TEST_F(LandOpeningTest, ThePlotsAreShownWithTheirLandformAndLockedOnesCanBeTicked) {
  EXPECT_EQ(LastSent(721), R"({"manorID":5001})");
  ASSERT_TRUE(Suite::link->DeliverUntil(722));
  EXPECT_EQ(Text(bombs->m_stBombs), "2/5");
  // Plot 22 is slot 2, plot 9 slot 0, plot 15 slot 1; plot 40 is none of
  // them. A plot names what it adds to the yield, with its share.
  EXPECT_EQ(Text(bombs->m_stName[2]), "Wood +25%");
  EXPECT_TRUE(bombs->m_chk[2].IsVisible());
  EXPECT_EQ(Text(bombs->m_stName[0]), "Crop +25%");
  EXPECT_FALSE(bombs->m_chk[0].IsVisible());
  EXPECT_EQ(Text(bombs->m_stName[1]), "");  // landform 7 has no name
  EXPECT_TRUE(bombs->m_chk[1].IsVisible());

  bombs->m_chk[0].m_OnClick();
  bombs->m_chk[3].m_OnClick();
  for (int i = 0; i < CDlgBombOpenBg::kSlots; ++i) EXPECT_EQ(bombs->m_chk[i].GetChecked(), i == 3) << i;
  EXPECT_EQ(bombs->ChosenPlot(), 29);
}

TEST_F(LandOpeningTest, OpeningUsesTheItemAndAsksThePlotsAndTheManorAgain) {
  ASSERT_TRUE(Suite::link->DeliverUntil(722));
  bombs->m_chk[2].m_OnClick();
  testsupport::AlertRecord alerts;
  const size_t plots = Suite::link->Texts(721).size(), manors = Suite::link->Texts(703).size();
  bombs->m_btnTurnOn.m_OnClick();
  EXPECT_EQ(LastSent(1401), R"({"id":3301, "args":{"num":2, "manorID":5001, "tileID":22}})");
  ASSERT_TRUE(Suite::link->DeliverUntil(1402));
  ASSERT_FALSE(alerts.texts.empty());
  EXPECT_EQ(alerts.texts[0], getSysResManager()->GetIniString(57, 600, 64));
  ASSERT_TRUE(Suite::link->DeliverUntil(722));
  ASSERT_TRUE(Suite::link->DeliverUntil(704));
  EXPECT_EQ(Suite::link->Texts(721).size(), plots + 1);
  EXPECT_EQ(Suite::link->Texts(703).size(), manors + 1);

  // Away from the manor only the plots are asked again; a use without
  // "info" changes nothing.
  CSystemDirector::setActiveScene(kElsewhere);
  citytest::Deliver(citytest::Parse(R"({"op":1402,"info":{}})"));
  citytest::Deliver(citytest::Parse(R"({"op":1402})"));
  ASSERT_TRUE(Suite::link->DeliverUntil(722));
  EXPECT_EQ(Suite::link->Texts(721).size(), plots + 2);
  EXPECT_EQ(Suite::link->Texts(703).size(), manors + 1);
  // A refusal is said while the dialog shows.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":1,"c_op":1401,"errstr":"The plot is open"})"));
  EXPECT_EQ(alerts.texts.back(), "The plot is open");
}

// ---------------------------------------------------------------- by id

// Each window by its id: its close button hides it, its other buttons leave
// it as it is and send nothing.
TEST_F(ManorQueuesTest, TheTipsAndShellsAreCreatedByIdAndOnlyTheirCloseButtonsAct) {
  const size_t before = Suite::link->Server().Events().size();
  auto check = [&](int id, CMyUIButton* close, std::vector<CMyUIButton*> idle) {
    const int handle = GetUI()->CreateDialog(id, 0);
    ASSERT_GT(handle, 0) << id;
    GetUI()->SetShow(handle, true, true);
    for (CMyUIButton* b : idle) b->m_OnClick();
    EXPECT_TRUE(GetUI()->isVisible(handle)) << id;
    if (close) {
      close->m_OnClick();
      EXPECT_FALSE(GetUI()->isVisible(handle)) << id;
    }
  };
  auto* farm = Dlg<CDlgFarmInfo>(109);
  check(109, &farm->m_btnClose, {&farm->m_btnWeave, &farm->m_btnRename, &farm->m_btnAbandon});
  auto* rebuild = Dlg<CDlgFieldRebuild>(242);
  check(242, &rebuild->m_btnClose, {&rebuild->m_btnGiveUp, &rebuild->m_btnReestablish});
  check(243, nullptr, {});
  auto* tip1 = Dlg<CDlgManorTip1>(187);
  check(187, nullptr, {&tip1->m_btnRecruit, &tip1->m_btnRecruit3});
  auto* tip2 = Dlg<CDlgManorTip2>(188);
  check(188, nullptr, {&tip2->m_btnBuild});
  auto* quickBuild = Dlg<CDlgManorQuickBuild>(348);
  check(348, &quickBuild->m_btnClose,
        {&quickBuild->m_btnHelp, &quickBuild->m_btnBegin, &quickBuild->m_btnLeft, &quickBuild->m_btnRight});
  EXPECT_EQ(Suite::link->Server().Events().size(), before);

  // The first tip names the tile's building from the cached manor, and keeps
  // its text for a manor not cached.
  Vela_GLOBAL_DATA::s_mapJson704[5001] = citytest::Parse(kDetail);
  tip1->SetParam(5001, citydlg::IntPtr(3));
  EXPECT_EQ(Text(tip1->m_stName), HudText(21001001));
  tip1->SetParam(777, citydlg::IntPtr(1));
  EXPECT_EQ(Text(tip1->m_stName), HudText(21001001));
}

}  // namespace manorqueues_test
