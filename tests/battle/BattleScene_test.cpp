// The battle scene against the scripted server: entering a city's
// battlefield, a battle or a suppression battle shows its dialog set and
// asks for its record; results of other dialogs ask again or put a dragged
// troop back; a troop of the battlefield is dragged to a crossing; the map's
// scale and the places of the exit button and the information dialog on
// both screens; the header bar expands and collapses; the exit leaves to the
// world map or the city, and a suppression fight is replayed.
#include "battle/BattleSceneController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../heroes/HeroTestSupport.h"
#include "BattleFixtures.h"
#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "RecordingParamDialog.h"
#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "battle/CrossObj.h"
#include "battle/DlgBattlefieldHead.h"
#include "battle/DlgBattlefieldHead1.h"
#include "battle/DlgBattlefieldInfo.h"
#include "battle/DlgExitBattlefield.h"
#include "battle/DlgSuppressType.h"
#include "core/GameMapObj.h"
#include "core/GameScenes.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/GameDataSet.h"
#include "ui/ConstructorCtrl.h"
#include "ui/UI.h"

namespace battlescene_test {

namespace bf = battlefixtures;
using ParamDlg = testsupport::RecordingParamDialog;

constexpr int kCity = 101;
// Dialogs of other areas, by id.
const int kDoubles[] = {104, 153, 154, 155, 160, 143, 203, 204};

// The information dialog's stand-in: 200 wide, keeps where it is placed.
class InfoDlg : public ParamDlg {
 public:
  void SetParam(int code, void* data) override {
    if ((code == CDlgBattlefieldInfo1::kCodePlace || code == CDlgBattlefieldInfo1::kCodePlaceFolded) && data) {
      const int* at = static_cast<const int*>(data);
      placed = CMyPos{at[0], at[1]};
      folded = code == CDlgBattlefieldInfo1::kCodePlaceFolded;
      return;
    }
    ParamDlg::SetParam(code, data);
  }
  CMyPos placed{-1, -1};
  bool folded = false;
};

// A scene that keeps the codes it is given.
class RecordingScene : public CEmptySceneController {
 public:
  explicit RecordingScene(int id) : CEmptySceneController(id) {}
  int SetParam(int code, void* param) override {
    params.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(param)));
    return 0;
  }
  std::vector<std::pair<int, int>> params;
};

struct Scenes {
  Scenes() {
    // Made once per test process; the director keeps them.
    world = testsupport::AddScene<RecordingScene>(SCENE_WORLDMAP);
    city = testsupport::AddScene<RecordingScene>(SCENE_CITY);
    battle = testsupport::AddScene<CBattleSceneController>();
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  }
  RecordingScene* world;
  RecordingScene* city;
  CBattleSceneController* battle;
};

template <int kWidth, int kHeight>
class SceneTestT : public herotest::ServerSuite {
 protected:
  SceneTestT() : system(kWidth, kHeight), info(164) {}
  void SetUp() override {
    herotest::ServerSuite::SetUp();
    ASSERT_TRUE(testsupport::StartEngineDevice(kWidth, kHeight));
    GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    getIMultLangController()->SetCurLangID(get_VerLanguageType());  // the dialogs' texts
    // The bundle's layout with sections for the stand-ins.
    std::string layout = testsupport::ReadFile(testsupport::AppDir() + (kWidth == 1024 ? "/ini/gui_hd.ini" : "/ini/gui.ini"));
    layout += "\n[0-164]\nx=0\ny=0\nw=200\nh=100\n";
    for (int id : kDoubles) layout += "[0-" + std::to_string(id) + "]\nx=0\ny=0\nw=10\nh=10\n";
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(layout.c_str());
    for (int id : kDoubles) doubles[id] = std::make_unique<testsupport::ScopedTestDialog<ParamDlg>>(id);
    // The test's own scenes stand in for the game object's.
    bf::SetUpGame(false);
    std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
    table.assign(1, CITY_ITEM());
    table[0].iCityID = kCity;
    table[0].iType = 1;  // the city list's type 2
    Vela_GLOBAL_DATA::s_mapCitys = {{kCity, 0}};
    scenes = std::make_unique<Scenes>();
  }
  void TearDown() override {
    g_BattleTopDlg = 0;
    herotest::ServerSuite::TearDown();
  }

  CBattleSceneController& Battle() { return *scenes->battle; }
  // Activates the battle scene and passes it the codes, as the openers do.
  void Enter(std::vector<std::pair<int, void*>> codes) {
    CSystemDirector::setActiveScene(SCENE_BATTLE);
    for (const auto& c : codes) CSystemDirector::getActiveScene()->SetParam(c.first, c.second);
  }
  static void* City(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }
  static int Handle(int id) { return GetUI()->CreateDialog(id, 0); }
  // Without making the dialog.
  static bool Visible(int id) { return GetUI()->IsDlgVisible(id); }
  void Reply(Json::Value reply) { Battle().newNetPackage(&reply); GetUI()->newNetPackage(&reply); }
  void Touch(int state, CMyPos from, CMyPos to) {
    TOUCH_EVENT_INFO event;
    event.iTouchCount = 1;
    event.iState = state;
    event.vecTouchPos.push_back(TOUCHPOS_INFO{from, to});
    Battle().Process(&event);
  }
  CMyPos ScreenOf(CMyPos world) {
    CMyPos s;
    Battle().GetGameMapObj()->World2d2Screen(world.x, world.y, &s.x, &s.y);
    return s;
  }

  testsupport::FakeSystemObj system;
  testsupport::ScopedTestDialog<InfoDlg> info;
  std::map<int, std::unique_ptr<testsupport::ScopedTestDialog<ParamDlg>>> doubles;
  std::unique_ptr<Scenes> scenes;
};

using SceneTest = SceneTestT<1024, 768>;
using SmallSceneTest = SceneTestT<480, 320>;

struct EntryCase {
  const char* name;
  int second;                 // the code after 0 (3 alone for suppression)
  std::vector<int> shown;
  std::vector<int> hidden;
  int op;                     // the request sent, 0 for none
  const char* body;
};

class SceneEntryTest : public SceneTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SceneEntryTest, EntryShowsItsDialogSetAndAsksForItsRecord) {
  const EntryCase& c = GetParam();
  int pair[2] = {77, 12};
  if (c.second == 3) {
    Enter({{3, pair}});
  } else {
    Enter({{0, City(kCity)}, {c.second, City(kCity)}});
    EXPECT_EQ(Battle().GetMapID(), 2);
    EXPECT_EQ(Battle().GetCityID(), kCity);
  }
  for (int id : c.shown) EXPECT_TRUE(Visible(id)) << c.name << ": dialog " << id;
  for (int id : c.hidden) EXPECT_FALSE(Visible(id)) << c.name << ": dialog " << id;
  EXPECT_EQ(g_BattleTopDlg, c.second == 1 ? 0 : Handle(CDlgbattlefield_head1::IDD)) << c.name;
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  std::vector<std::string> sent;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 901 || r.op == 1001) sent.push_back(std::to_string(r.op) + " " + Json::FastWriter().write(r.body));
  }
  if (c.op == 0) {
    EXPECT_TRUE(sent.empty()) << c.name;
  } else {
    EXPECT_EQ(sent, (std::vector<std::string>{std::to_string(c.op) + " " + c.body})) << c.name;
  }
  if (c.second == 3) {
    EXPECT_EQ(Battle().GetMapID(), 1);
    EXPECT_TRUE(Battle().IsSuppress());
    auto* exit = hudtest::Make<CDlgExitBattlefield>(CDlgExitBattlefield::IDD);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->CityID(), 12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SceneEntryTest,
    ::testing::Values(
        EntryCase{"battlefield", 1, {104, 153, 154, 100, 155, 102, 103, 160}, {163, 166, 164}, 901,
                  "{\"cityID\":101,\"hasTroopInfo\":1}\n"},
        EntryCase{"battle", 2, {104, 153, 154, 100, 163, 166, 164}, {155, 102, 103, 160, 346}, 1001,
                  "{\"arrangMode\":0,\"cityID\":101,\"id\":0,\"round\":0,\"step\":0,\"type\":0}\n"},
        EntryCase{"suppression", 3, {104, 153, 154, 100, 163, 166, 164, 346}, {155, 102, 103, 160}, 0, ""}));

TEST_F(SceneTest, OtherDialogsResultsAskForTheBattlefieldAgain) {
  Enter({{0, City(kCity)}, {1, City(kCity)}});
  Mark();
  struct Result {
    int ret;
    int cop;
  };
  for (const Result r : {Result{0, 905}, Result{0, 407}, Result{1, 905}, Result{0, 906}}) {
    Json::Value reply;
    reply["op"] = 104;
    reply["ret"] = r.ret;
    reply["c_op"] = r.cop;
    Reply(reply);
  }
  Reply(Json::Value(Json::objectValue));  // no op: nothing
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  std::vector<std::string> asked;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 901) asked.push_back(Json::FastWriter().write(r.body));
  }
  // A troop rewoven (407) or resupplied (905): the battlefield again.
  const std::string again = "{\"cityID\":101,\"hasTroopInfo\":1}\n";
  EXPECT_EQ(asked, (std::vector<std::string>{again, again}));
}

// In a battle a troop resupplied or rewoven asks for no battlefield, and a
// city's battlefield that comes all the same leaves the battle's record as
// it is: its field, its round and its steps, which the panel shows.
TEST_F(SceneTest, InABattleTheCitysBattlefieldTakesNothingFromTheBattle) {
  Enter({{0, City(kCity)}, {2, City(kCity)}});
  Reply(bf::Fixture("round_1002.json"));
  const battle_json before = Vela_GLOBAL_DATA::m_battleJson;
  ASSERT_FALSE(before.steps.empty());
  Mark();
  for (const int cop : {905, 407}) {
    Json::Value done;
    done["op"] = 104;
    done["ret"] = 0;
    done["c_op"] = cop;
    Reply(done);
  }
  Json::Value other = bf::Fixture("battlefield_902.json");
  other["cityID"] = kCity + 1;
  Reply(other);
  Reply(bf::Fixture("battlefield_902.json"));
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  for (const herotest::Request& r : Requests()) EXPECT_NE(r.op, 901);
  const battle_json& now = Vela_GLOBAL_DATA::m_battleJson;
  EXPECT_EQ(now.op, before.op);
  EXPECT_EQ(now.field.cityID, before.field.cityID);
  EXPECT_EQ(now.steps.size(), before.steps.size());
  EXPECT_EQ(now.field.troops.size(), before.field.troops.size());
}

TEST_F(SceneTest, ADraggedTroopIsSentToItsCrossingAndPutBackWhenRefused) {
  Enter({{0, City(kCity)}, {1, City(kCity)}});
  Reply(bf::Fixture("battlefield_902.json"));
  CCrossObj* grid = Battle().GetCrossObj();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetArmyObj(), nullptr);
  const ArmyInfo* own = grid->GetArmyObj()->GetArmyInfo(bf::kOwn);
  ASSERT_NE(own, nullptr);
  const CMyPos home = own->bgPos;
  const CMyPos at = ScreenOf(CMyPos{home.x + 40, home.y + 40});
  // Down on the own troop, two crossings to the right and one down, up.
  Touch(TOUCH_BEGAN, at, at);
  const CMyPos mid{at.x + 100, at.y + 50};
  Touch(TOUCH_MOVED, at, mid);
  EXPECT_TRUE(grid->IsDragging());
  const CMyPos end{at.x + 182, at.y + 91};
  Touch(TOUCH_MOVED, mid, end);
  Touch(TOUCH_ENDED, end, end);
  EXPECT_FALSE(grid->IsDragging());
  EXPECT_EQ(own->cross.x, 11);
  EXPECT_EQ(own->cross.y, 9);
  EXPECT_EQ(own->bgPos.x, grid->GetBGPosFromCross(11, 9).x);
  ASSERT_TRUE(WaitRequests(907, 1));
  EXPECT_EQ(Json::FastWriter().write(LastBody(907)), "{\"troopID\":9001,\"type\":2,\"x\":11,\"y\":9}\n");

  Json::Value refused;
  refused["op"] = 104;
  refused["ret"] = 1;
  refused["c_op"] = 907;
  Reply(refused);
  EXPECT_EQ(own->bgPos.x, home.x);
  EXPECT_EQ(own->bgPos.y, home.y);
  EXPECT_EQ(own->cross.x, 9);
  EXPECT_EQ(own->cross.y, 8);
}

TEST_F(SceneTest, AnotherPlayersTroopIsNotDragged) {
  Enter({{0, City(kCity)}, {1, City(kCity)}});
  Reply(bf::Fixture("battlefield_902.json"));
  CCrossObj* grid = Battle().GetCrossObj();
  const ArmyInfo* other = grid->GetArmyObj()->GetArmyInfo(bf::kDefender);
  const CMyPos home = other->bgPos;
  const CMyPos at = ScreenOf(CMyPos{home.x + 40, home.y + 40});
  Touch(TOUCH_BEGAN, at, at);
  Touch(TOUCH_MOVED, at, CMyPos{at.x + 100, at.y});
  Touch(TOUCH_ENDED, CMyPos{at.x + 100, at.y}, CMyPos{at.x + 100, at.y});
  EXPECT_EQ(other->bgPos.x, home.x);
  EXPECT_FALSE(grid->IsDragging());
}

// Below the header on the large screen too: the header reaches over the
// panel's place at the right edge.
TEST_F(SceneTest, TheMapIsDrawnOneToOneAndTheTopDialogsSitBelowTheHeader) {
  Enter({{0, City(kCity)}, {2, City(kCity)}});
  EXPECT_EQ(Battle().GetGameMapObj()->GetScale(), 256);
  auto* head = hudtest::Make<CDlgbattlefield_head1>(CDlgbattlefield_head1::IDD);
  auto* exit = hudtest::Make<CDlgExitBattlefield>(CDlgExitBattlefield::IDD);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(exit, nullptr);
  const int bottom = head->GetClientRect().bottom;
  EXPECT_GT(bottom, 0);
  EXPECT_EQ(exit->GetClientRect().left, 0);
  EXPECT_EQ(exit->GetClientRect().top, bottom);
  ASSERT_NE(info.Get(), nullptr);
  EXPECT_EQ(info.Get()->placed.x, 1024 - 200);
  EXPECT_EQ(info.Get()->placed.y, bottom);
  EXPECT_FALSE(info.Get()->folded);
  // Below the expanded header the panel comes folded.
  head->OnBtndownbtnClick();
  auto* expanded = hudtest::Make<CDlgbattlefield_head>(CDlgbattlefield_head::IDD);
  ASSERT_NE(expanded, nullptr);
  EXPECT_EQ(info.Get()->placed.y, expanded->GetClientRect().bottom);
  EXPECT_TRUE(info.Get()->folded);
  expanded->OnBtnupClick();
  EXPECT_FALSE(info.Get()->folded);
}

TEST_F(SmallSceneTest, OnASmallScreenTheMapIsHalvedAndTheTopDialogsSitBelowTheHeader) {
  Enter({{0, City(kCity)}, {2, City(kCity)}});
  EXPECT_EQ(Battle().GetGameMapObj()->GetScale(), 128);
  auto* head = hudtest::Make<CDlgbattlefield_head1>(CDlgbattlefield_head1::IDD);
  auto* exit = hudtest::Make<CDlgExitBattlefield>(CDlgExitBattlefield::IDD);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(exit, nullptr);
  const int bottom = head->GetClientRect().bottom;
  EXPECT_GT(bottom, 0);
  EXPECT_EQ(exit->GetClientRect().left, 0);
  EXPECT_EQ(exit->GetClientRect().top, bottom);
  UITypes::RECT rect{};
  ASSERT_TRUE(GetUI()->GetClientRect(Handle(164), rect));
  EXPECT_EQ(info.Get()->placed.x, 480 - (rect.right - rect.left));
  EXPECT_EQ(info.Get()->placed.y, bottom);

  EXPECT_FALSE(info.Get()->folded);

  // Expanded, the dialogs go below the larger bar, the panel folded so as
  // not to reach over the middle of the field; back and open when collapsed.
  head->OnBtndownbtnClick();
  auto* expanded = hudtest::Make<CDlgbattlefield_head>(CDlgbattlefield_head::IDD);
  ASSERT_NE(expanded, nullptr);
  EXPECT_EQ(g_BattleTopDlg, expanded->GetHandle());
  EXPECT_EQ(exit->GetClientRect().top, expanded->GetClientRect().bottom);
  EXPECT_GT(expanded->GetClientRect().bottom, bottom);
  EXPECT_EQ(info.Get()->placed.y, expanded->GetClientRect().bottom);
  EXPECT_TRUE(info.Get()->folded);
  expanded->OnBtnupClick();
  EXPECT_EQ(g_BattleTopDlg, head->GetHandle());
  EXPECT_EQ(exit->GetClientRect().top, bottom);
  EXPECT_EQ(info.Get()->placed.y, bottom);
  EXPECT_FALSE(info.Get()->folded);
}

TEST_F(SceneTest, LeavingAnOrdinaryBattleShowsTheWorldMapAndASuppressionBattleTheCity) {
  Enter({{0, City(kCity)}, {2, City(kCity)}});
  auto* exit = hudtest::Make<CDlgExitBattlefield>(CDlgExitBattlefield::IDD);
  ASSERT_NE(exit, nullptr);
  exit->OnBtnExitClick();
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_WORLDMAP);
  EXPECT_EQ(g_BattleTopDlg, 0);

  int pair[2] = {77, 12};
  Enter({{3, pair}});
  exit->OnBtnExitClick();
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_CITY);
  EXPECT_EQ(scenes->city->params, (std::vector<std::pair<int, int>>{{0, 12}}));
  EXPECT_EQ(g_BattleTopDlg, 0);
  // A later battle that is no suppression leaves to the world map.
  Enter({{0, City(kCity)}, {2, City(kCity)}});
  exit->OnBtnExitClick();
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_WORLDMAP);
}

TEST_F(SceneTest, SuppressionChoiceSendsItsDifficultyAndReplaysTheAnswer) {
  int pair[2] = {77, 12};
  Enter({{3, pair}});
  auto* choice = hudtest::Make<CDlgSuppressType>(CDlgSuppressType::IDD);
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(Visible(CDlgSuppressType::IDD));
  EXPECT_STREQ(choice->m_stFigure.GetWindowText(), "100");
  choice->OnBtnOnceClick();
  // The highest difficulty, then both start buttons.
  choice->m_comboDifficulty.SetWindowText("High");
  choice->OnComboBoxChanged();
  EXPECT_STREQ(choice->m_stFigure.GetWindowText(), "300");
  choice->OnBtnmultiClick();
  choice->OnBtnOnceClick();
  ASSERT_TRUE(WaitRequests(1003, 3));
  std::vector<std::string> bodies;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 1003) bodies.push_back(Json::FastWriter().write(r.body));
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"{\"cityID\":12,\"difficulty\":1,\"heroID\":77}\n",
                                               "{\"cityID\":12,\"difficulty\":3,\"heroID\":77}\n",
                                               "{\"cityID\":12,\"difficulty\":3,\"heroID\":77}\n"}));

  // The answer is replayed as a suppression replay and the choice closes.
  Reply(bf::Fixture("suppress_1004.json"));
  EXPECT_EQ(Vela_GLOBAL_DATA::m_battleJson.op, 10042);
  EXPECT_EQ(Vela_GLOBAL_DATA::m_battleJson.steps.size(), 3u);
  EXPECT_EQ(Battle().GetCrossObj()->GetMovieState(), CCrossObj::kStateRoundBanner);

  // Closing sends nothing and returns to the city.
  Mark();
  choice->OnBtnCloseClick();
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_CITY);
  EXPECT_EQ(scenes->city->params, (std::vector<std::pair<int, int>>{{0, 12}}));
}

}  // namespace battlescene_test
