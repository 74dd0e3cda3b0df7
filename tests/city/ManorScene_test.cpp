// The manor scene and its map against the scripted server: the manor is
// asked for the selected city and drawn from its detail, only a detail of
// the scene's city counts, every successful manor operation refreshes it,
// taps open the building dialogs or ask to buy a locked tile, finished
// upgrades turn into level-ups on the test clock, and the manor panel shows
// the stock growing by the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityTestSupport.h"
#include "ManorTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "city/DlgFarmlandInfo.h"
#include "city/DlgFarmlandInside.h"
#include "city/ManorSceneController.h"
#include "city/MapFarmObj.h"
#include "core/GameApp.h"
#include "core/GameMapObj.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "core/scenes/MapCitysObj.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "platform/Clock.h"

namespace manorscene_test {

using ParamDlg = testsupport::RecordingParamDialog;
using Params = std::vector<std::pair<int, int>>;

// Manor 5001 of city 501: slot 1 a farm at level 3 being upgraded
// until world second 1000, slot 2 an empty tile, slot 3 locked.
const char* const kDetail = R"({"op":704,"id":5001,"cityID":501,"status":0,"now":900,"tilePrice":250,
  "tiles":[{"id":1,"houseType":1,"houseLv":5,"landform":2},
           {"id":2,"houseType":2,"houseLv":3,"landform":2,"status":1,"upgrade":{"queueID":77,"stime":800,"etime":1000}},
           {"id":3,"houseType":0,"landform":3,"isLock":0},
           {"id":4,"houseType":0,"landform":3,"isLock":1}],
  "soldiers":[{"soldierID":1,"soldierNum":40},{"soldierNum":5},{"soldierID":3,"soldierNum":12}],
  "stock":[100,200,300,400],"yield":[3600,7200,0,36000,1800],"warehouse":600,"granary":5000,
  "buildQueueMax":5,"recruitQueueMax":2})";

const char* const kScript = R"({"replies": {
  "703": {"by": "cityID", "cases": {"501": [{"body": )" "%DETAIL%" R"(}]}, "default": []},
  "401": [{"body": {"op": 402, "heroes": [
      {"id": 1, "name": "Lan", "troop": {"cityID": 501, "status": 0, "soldierID": 2, "soldierNum": 300}},
      {"id": 2, "name": "Wei", "troop": {"cityID": 501, "status": 2, "soldierID": 1, "soldierNum": 10}},
      {"id": 3, "name": "Zhao"}]}}],
  "2403": {"by": "targetType", "cases": {
      "1": [{"body": {"op": 2404, "0": [{"id": 1, "value": "0.1", "etime": 99}]}}],
      "2": [{"body": {"op": 2404, "0": [{"id": "16", "value": 0.5, "etime": "99"}, {"id": 6}]}}]}}}})";

std::string Script() {
  std::string s = kScript;
  s.replace(s.find("%DETAIL%"), 8, kDetail);
  return s;
}

// A scene of no area's own, to leave the manor for.
constexpr int kElsewhere = 40;

class ManorSceneTest : public ::testing::Test {
 protected:
  // The stand-ins live as long as the scene, which keeps their windows.
  struct Doubles {
    testsupport::ScopedTestDialog<ParamDlg> building{106};
    testsupport::ScopedTestDialog<ParamDlg> queue{107};
    testsupport::ScopedTestDialog<ParamDlg> chooser{108};
    testsupport::ScopedTestDialog<ParamDlg> recruit{111};
    testsupport::ScopedTestDialog<ParamDlg> cityPanel{158};
    testsupport::ScopedTestDialog<ParamDlg> battlefield{160};
    testsupport::ScopedTestDialog<ParamDlg> battlefield2{164};
  };
  // The game object with its scenes, as the program has them.
  using Suite = manortest::ManorSuite<Doubles>;
  static void SetUpTestSuite() { Suite::Start(Script(), kElsewhere); }
  static void TearDownTestSuite() { Suite::Stop(); }
  void SetUp() override {
    world = std::make_unique<manortest::ManorWorld>();
    scene = manortest::ManorWorld::EnterManorScene(kElsewhere);
    ASSERT_NE(scene, nullptr);  // loaded by the frame loop's first step
    ASSERT_NE(scene->MapObj(), nullptr);
    for (ParamDlg* d : {building.Get(), chooser.Get()}) {
      if (!d) continue;
      d->params.clear();
      d->SetVisible(false);
    }
    panel = dynamic_cast<CDlgFarmlandInfo*>(
        static_cast<CUI*>(GetUI())->GetDlg(CManorSceneController::PanelHandle()));
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override {
    CSystemDirector::setActiveScene(kElsewhere);
    world.reset();
  }
  CMapFarmObj& Map() { return *scene->MapObj(); }
  // Enters the manor of city 501 and takes its detail.
  void Enter() {
    scene->SetParam(0, nullptr);
    ASSERT_TRUE(Suite::link->DeliverUntil(704));
  }
  size_t Asked703() { return Suite::link->Bodies(703).size(); }
  void Touch(int state, CMyPos at) {
    TOUCH_EVENT_INFO event;
    event.iTouchCount = 1;
    event.iState = state;
    event.vecTouchPos.push_back(TOUCHPOS_INFO{at, at});
    getSysEvents()->setLastTouchEvent(event);
    Map().Process(&event);
  }
  // A tap in the middle of a slot's diamond.
  void TapSlot(int index) {
    const build_sprite_state& slot = Map().Slots()[static_cast<size_t>(index)];
    CMyPos at;
    scene->GetGameMapObj()->World2d2Screen((slot.rect.left + slot.rect.right) / 2,
                                            slot.rect.top + 20 + (slot.rect.bottom - slot.rect.top - 20) / 2, &at.x,
                                            &at.y);
    Touch(TOUCH_BEGAN, at);
    Touch(TOUCH_ENDED, at);
  }
  void Tick(int ms) {
    platform::ClockAdvanceMs(ms);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }

  citytest::Screen screen;
  testsupport::ScopedTestDialog<ParamDlg>& building = Suite::doubles->building;
  testsupport::ScopedTestDialog<ParamDlg>& chooser = Suite::doubles->chooser;
  std::unique_ptr<manortest::ManorWorld> world;
  CDlgFarmlandInfo* panel = nullptr;

  CManorSceneController* scene = nullptr;
};

TEST_F(ManorSceneTest, EnteringAsksTheSelectedCitysManorAndDrawsItsDetail) {
  Enter();
  const std::vector<Json::Value> asked = Suite::link->Bodies(703);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), citytest::Parse(R"({"op":703,"cityID":501})"));
  EXPECT_EQ(scene->CityID(), 501);
  EXPECT_EQ(scene->ManorID(), 5001);
  EXPECT_EQ(panel->ManorID(), 5001);
  EXPECT_EQ(panel->CityID(), 501);
  const std::vector<build_sprite_state>& slots = Map().Slots();
  ASSERT_EQ(slots.size(), 33u);
  EXPECT_EQ(slots[1].houseType, 2);
  EXPECT_EQ(slots[1].houseLv, 3);
  EXPECT_EQ(slots[1].status, 1);
  EXPECT_EQ(slots[3].locked, 1);
  EXPECT_TRUE(slots[3].fenced);
  EXPECT_FALSE(slots[2].fenced);
  EXPECT_EQ(Map().TilePrice(), 250);
  ASSERT_EQ(Map().Upgrades().size(), 1u);
  EXPECT_EQ(Map().Upgrades()[0].queueID, 77);
  // Soldier places: a figure where the type is known, none without it.
  EXPECT_NE(Map().SoldierPlaces()[0].figure, nullptr);
  EXPECT_EQ(Map().SoldierPlaces()[1].figure, nullptr);
  EXPECT_EQ(Map().SoldierPlaces()[1].count, 5);
  EXPECT_EQ(Map().SoldierPlaces()[2].soldierID, 3);

  // A detail of another city (window 112 asks for any city) is not this scene's.
  Json::Value other = citytest::Parse(kDetail);
  other["cityID"] = 502;
  other["id"] = 6001;
  other["tiles"][1]["houseType"] = 9;
  citytest::Deliver(other);
  EXPECT_EQ(scene->ManorID(), 5001);
  EXPECT_EQ(Map().Slots()[1].houseType, 2);
}

struct RefreshCase {
  const char* name;
  const char* reply;
  size_t asks703;
  size_t asks201;
  bool alert;
};

class ManorRefreshTest : public ManorSceneTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(ManorRefreshTest, ASuccessfulManorOperationAsksTheManorAgain) {
  const RefreshCase& c = GetParam();
  Enter();
  testsupport::AlertRecord alerts;
  const size_t before703 = Asked703(), before201 = Suite::link->Bodies(201).size();
  citytest::Deliver(citytest::Parse(c.reply));
  if (c.asks703) {
    ASSERT_TRUE(Suite::link->DeliverUntil(704));
  }
  if (c.asks201) {
    ASSERT_TRUE(Suite::link->Server().WaitForEvent("frame", 201, 10000));
  }
  EXPECT_EQ(Asked703() - before703, c.asks703);
  EXPECT_EQ(Suite::link->Bodies(201).size() - before201, c.asks201);
  EXPECT_EQ(alerts.texts.empty(), !c.alert);
  if (c.alert) {
    EXPECT_EQ(alerts.texts[0], getSysResManager()->GetIniString(57, 600, 64));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Results, ManorRefreshTest,
    ::testing::Values(RefreshCase{"TileBought", R"({"op":104,"ret":0,"c_op":711})", 1, 1, true},
                      RefreshCase{"TileRefused", R"({"op":104,"ret":1,"c_op":711,"errstr":"x"})", 0, 0, false},
                      RefreshCase{"Built", R"({"op":104,"ret":0,"c_op":803})", 1, 0, false},
                      RefreshCase{"Upgrade", R"({"op":104,"ret":0,"c_op":805})", 1, 0, false},
                      RefreshCase{"Queue", R"({"op":104,"ret":0,"c_op":821})", 1, 0, false},
                      RefreshCase{"MasterBuilder", R"({"op":104,"ret":0,"c_op":825})", 1, 1, false},
                      RefreshCase{"TextOp", R"({"op":104,"ret":0,"c_op":"805"})", 0, 0, false},
                      RefreshCase{"Unrelated", R"({"op":104,"ret":0,"c_op":1999})", 0, 0, false}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

TEST_F(ManorSceneTest, SceneCodesAskAgainOnlyForTheirManor) {
  Enter();
  const size_t before = Asked703();
  scene->SetParam(704, reinterpret_cast<void*>(6001));
  scene->SetParam(703, nullptr);
  EXPECT_EQ(Asked703(), before);
  scene->SetParam(703, reinterpret_cast<void*>(1));
  scene->SetParam(704, reinterpret_cast<void*>(5001));
  ASSERT_TRUE(Suite::link->DeliverUntil(704));
  ASSERT_TRUE(Suite::link->DeliverUntil(704));
  EXPECT_EQ(Asked703(), before + 2);
}

TEST_F(ManorSceneTest, ADragOpensNothingATapOpensTheSlotsDialog) {
  Enter();
  const build_sprite_state& empty = Map().Slots()[2];
  CMyPos at;
  scene->GetGameMapObj()->World2d2Screen(empty.rect.left + 80, empty.rect.top + 60, &at.x, &at.y);
  Touch(TOUCH_BEGAN, at);
  Touch(TOUCH_MOVED, at);
  Touch(TOUCH_ENDED, at);
  EXPECT_TRUE(chooser.Get()->params.empty());
  EXPECT_FALSE(chooser.Get()->IsVisible());

  TapSlot(2);  // an empty tile: the construction chooser
  EXPECT_TRUE(chooser.Get()->IsVisible());
  EXPECT_EQ(chooser.Get()->params, (Params{{0, 5001}, {1, 2}, {2, 3}}));
  EXPECT_EQ(Map().SelBuild(), 2);

  TapSlot(1);  // a building: the building panel, the manor id as the code
  EXPECT_TRUE(building.Get()->IsVisible());
  EXPECT_FALSE(chooser.Get()->IsVisible());
  EXPECT_EQ(building.Get()->params, (Params{{0, 2}, {5001, 1}}));

  CMyPos away;
  scene->GetGameMapObj()->World2d2Screen(10, 10, &away.x, &away.y);
  Touch(TOUCH_BEGAN, away);
  Touch(TOUCH_ENDED, away);
  EXPECT_FALSE(building.Get()->IsVisible());
  EXPECT_EQ(Map().SelBuild(), -1);
}

TEST_F(ManorSceneTest, ALockedTileIsBoughtOnlyOnConfirm) {
  Enter();
  testsupport::ScriptedMessageBox boxes;
  TapSlot(3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, FillNumbers(getSysResManager()->GetIniString(57, 600, 65), {250}));
  EXPECT_FALSE(chooser.Get()->IsVisible());
  boxes.Answer(0);
  TapSlot(3);
  boxes.Answer(1);
  ASSERT_TRUE(Suite::link->DeliverUntil(104));
  const std::vector<std::string> sent = Suite::link->Texts(711);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], R"({"id":5001, "tileID":4, "type":0})");
  // The bought tile opens the construction chooser on it.
  EXPECT_TRUE(chooser.Get()->IsVisible());
  EXPECT_EQ(chooser.Get()->params.back(), (std::pair<int, int>{2, 3}));
}

TEST_F(ManorSceneTest, AnUpgradeThatEndedLevelsUpOnceOnTheClock) {
  Enter();
  WORLD_TIME::s_ZoneSec = 0;
  EXPECT_EQ(Map().Slots()[1].status, 1);
  Tick(1000);  // world second 901: still running
  EXPECT_EQ(Map().Slots()[1].status, 1);
  Tick(100000);  // past 1000
  EXPECT_EQ(Map().Slots()[1].status, 9);
  // The level-up plays once, then the slot is idle one level higher.
  for (int i = 0; i < 40 && Map().Slots()[1].status == 9; ++i) {
    platform::ClockAdvanceMs(110);
    Map().Show();
  }
  EXPECT_EQ(Map().Slots()[1].status, 0);
  EXPECT_EQ(Map().Slots()[1].houseLv, 4);
}

TEST_F(ManorSceneTest, ADetailWithoutTheServersTimeLeavesTheWorldClock) {
  Enter();
  WORLD_TIME::s_ZoneSec = 0;
  const int before = WORLD_TIME::GetCurrentWorldTime();
  ASSERT_GE(before, 900);
  for (const char* detail : {R"({"op":704,"id":5001,"cityID":501})", R"({"op":704,"id":5001,"cityID":501,"now":0})"}) {
    Json::Value reply = citytest::Parse(detail);
    Map().newNetPackage(&reply);
    EXPECT_EQ(WORLD_TIME::GetCurrentWorldTime(), before) << detail;
  }
  Json::Value timed = citytest::Parse(R"({"op":704,"id":5001,"cityID":501,"now":5000})");
  Map().newNetPackage(&timed);
  EXPECT_EQ(WORLD_TIME::GetCurrentWorldTime(), 5000);
}

TEST_F(ManorSceneTest, ALevelReportedOneHigherWhileUpgradingPlaysTheLevelUp) {
  Enter();
  Json::Value later = citytest::Parse(kDetail);
  later["tiles"][1]["houseLv"] = 4;
  later["tiles"][1].removeMember("upgrade");
  later["tiles"][1]["status"] = 0;
  citytest::Deliver(later);
  EXPECT_EQ(Map().Slots()[1].status, 9);
  EXPECT_EQ(Map().Slots()[1].houseLv, 3);
  for (int i = 0; i < 40 && Map().Slots()[1].status == 9; ++i) {
    platform::ClockAdvanceMs(110);
    Map().Show();
  }
  EXPECT_EQ(Map().Slots()[1].houseLv, 4);  // not 5
}

TEST_F(ManorSceneTest, LeavingAndReenteringKeepsOneTimer) {
  const int first = scene->TimerID();
  EXPECT_NE(first, 0);
  CSystemDirector::setActiveScene(kElsewhere);
  EXPECT_EQ(scene->TimerID(), 0);
  CSystemDirector::setActiveScene(SCENE_MANOR);
  CSystemDirector::setActiveScene(SCENE_MANOR);
  EXPECT_NE(scene->TimerID(), 0);
  scene->setActive();  // a second activation starts no second timer
  const int id = scene->TimerID();
  scene->setActive();
  EXPECT_EQ(scene->TimerID(), id);
}

TEST_F(ManorSceneTest, ThePanelAsksHeroesAndBuffsPerCityAndGrowsTheStock) {
  Enter();
  Suite::link->Drain();
  const size_t heroes = Suite::link->Bodies(401).size(), buffs = Suite::link->Bodies(2403).size();
  // A new city asks the heroes once and the buffs of both targets in order;
  // the same city again asks nothing.
  for (int city : {502, 502, 501}) panel->SetParam(CDlgFarmlandInfo::kCodeCity, reinterpret_cast<void*>(city));
  for (int op : {402, 2404, 2404, 402, 2404, 2404}) ASSERT_TRUE(Suite::link->DeliverUntil(op)) << op;
  EXPECT_EQ(Suite::link->Bodies(401).size(), heroes + 2);
  const std::vector<Json::Value> asked = Suite::link->Bodies(2403);
  ASSERT_EQ(asked.size(), buffs + 4);
  EXPECT_EQ(asked[buffs], citytest::Parse(R"({"targetType":1})"));
  EXPECT_EQ(asked[buffs + 1], citytest::Parse(R"({"targetType":2})"));
  // Buff flags: the queue of 5 lights the first, id 1 the second, "16" the fourth.
  EXPECT_TRUE(panel->BuffFlag(1));
  EXPECT_TRUE(panel->BuffFlag(2));
  EXPECT_FALSE(panel->BuffFlag(3));
  EXPECT_TRUE(panel->BuffFlag(4));
  EXPECT_FALSE(panel->BuffFlag(5));
  // Only the hero at rest in the city is listed.
  CDlgFarmlandInside& body = panel->m_dlgInside;
  ASSERT_EQ(body.m_listHeroes.GetRowCount(), 1);
  EXPECT_STREQ(body.m_listHeroes.GetItemText(0, 1), "Lan");
  // Its soldiers are named by their type as on the army page: type 2.
  EXPECT_STREQ(body.m_listHeroes.GetItemText(0, 2), "Spearmen x300");

  // Stock 1 at 3600 an hour grows by one a second and goes back into the cache.
  const auto paint = [&body] {
    const K5_RECT all{0, 0, 1024, 768};
    body.DoPaintForeground(K5_POS{0, 0}, all, all, K5_POS{0, 0});
  };
  paint();  // the time since an earlier paint is spent
  Enter();
  for (int second = 1; second <= 3; ++second) {
    platform::ClockAdvanceMs(1001);
    paint();
    EXPECT_STREQ(body.m_stStock[0].GetWindowText(), std::to_string(100 + second).c_str());
  }
  Json::Value cached;
  ASSERT_TRUE(Vela_GLOBAL_DATA::GetManorInfo(5001, cached));
  EXPECT_DOUBLE_EQ(jsonget::ToDouble(cached["stock"][0]), 103.0);
  // 100 + 200 + 300 and more fills the warehouse of 600: the warning shows.
  EXPECT_TRUE(body.m_imgWareFull.IsVisible());
  EXPECT_FALSE(body.m_imgGranFull.IsVisible());

  // A queue of fewer than five turns the first indicator off again.
  Json::Value fewer = citytest::Parse(R"({"op":704,"id":5001,"cityID":501,"buildQueueMax":4})");
  panel->SetParam(CDlgFarmlandInfo::kCodeDetail, &fewer);
  EXPECT_FALSE(panel->BuffFlag(1));
}

}  // namespace manorscene_test
