// The city command panel and menu over the world map against the scripted
// server: the first tap on a city shows the menu and gives the panel the
// city, the second shows the panel, which asks the city's figures once per
// city and takes only the answer for that city; entering a city by its
// flags, the favourite, the march, the strategy page and the king's button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "city/DlgCityCmd.h"
#include "city/DlgCityCmdN.h"
#include "core/GameMapObj.h"
#include "core/SystemDirector.h"
#include "core/scenes/MainSceneController.h"
#include "core/WorldTime.h"
#include "core/scenes/MapCitysObj.h"
#include "hud/HudText.h"

namespace citycommand_test {

using ParamDlg = testsupport::RecordingParamDialog;
using Params = std::vector<std::pair<int, int>>;

const char* const kScript = R"({"replies": {
  "503": {"by": "id", "cases": {
      "501": [{"body": {"op": 504, "id": 501, "kind": 1, "trade": 120, "traffic": 80, "manorNum": 3, "manorMax": 10,
                        "defend": 300, "police": 55, "type": 9}}],
      "502": [{"body": {"op": 504, "id": 502, "kind": 2, "trade": 7, "traffic": 8, "manorNum": 0, "manorMax": 4,
                        "defend": 9, "police": 10, "type": 0}}]},
    "default": [{"body": {"op": 504, "id": 1, "mapID": 1}}]}}})";

// Cities 501 to 505 on the world map: the player's nation 3 holds 501 (a
// manor there) and 502; 503 is at war; 504 is another nation's; 505 of none.
void PlaceCities() {
  const citytest::CityRow rows[] = {
      {501, 3, false, true}, {502, 3, false, false}, {503, 3, true, false}, {504, 4, false, false}, {505, 0, false, false}};
  citytest::SetCities(std::vector<citytest::CityRow>(std::begin(rows), std::end(rows)));
  Vela_GLOBAL_DATA::s_mapAreaCitys.clear();
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  for (size_t i = 0; i < table.size(); ++i) {
    CITY_ITEM& c = table[i];
    c.iX = 1650 + static_cast<int>(i) * 170;
    c.iY = 2000;
    c.iImageX = c.iX - 80;
    c.iImageY = c.iY - 100;
    c.wstrName = L"City";
    MAP_AREA area;
    WorldPos2MapArea(CMyPos{c.iX, c.iY}, area);
    Vela_GLOBAL_DATA::s_mapAreaCitys[area.Key()].push_back(static_cast<int>(i));
  }
  Vela_GLOBAL_DATA::s_OwnerNationID = 3;
}

class CityCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_link = new citytest::ServerLink;
    ASSERT_TRUE(s_link->Start(kScript));
  }
  static void TearDownTestSuite() {
    s_link->Stop();
    delete s_link;
    s_link = nullptr;
  }
  void SetUp() override {
    PlaceCities();
    s_world = citytest::SceneFor(SCENE_WORLDMAP);
    s_manor = citytest::SceneFor(SCENE_MANOR);
    s_battle = citytest::SceneFor(SCENE_BATTLE);
    s_city = citytest::SceneFor(SCENE_CITY);
    ASSERT_TRUE(s_world && s_manor && s_battle && s_city);
    citytest::MakeGameApp();
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
    for (citytest::RecordingScene* scene : {s_world, s_manor, s_battle, s_city}) scene->params.clear();
    CMySize size{5391, 4992};
    map.reset(CreateGameMap(size, ""));
    map->SetViewPos(CMyPos{2000, 2000}, false, true, false);
    layer = std::make_unique<CMapCitysObj>(map.get());
    panel = dynamic_cast<CDlgCityCmd*>(static_cast<CUI*>(GetUI())->GetDlg(layer->MenuDialog()));
    menu = dynamic_cast<CDlgCityCmdN*>(static_cast<CUI*>(GetUI())->GetDlg(layer->CommandDialog()));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override { layer.reset(); }

  // A finger down and up on a world point, as the frame loop hands it on.
  void Tap(int wx, int wy) {
    layer->Show();  // places the cities' hit boxes
    CMyPos at;
    map->World2d2Screen(wx, wy, &at.x, &at.y);
    for (int state : {TOUCH_BEGAN, TOUCH_ENDED}) {
      TOUCH_EVENT_INFO event;
      event.iTouchCount = 1;
      event.iState = state;
      event.vecTouchPos.push_back(TOUCHPOS_INFO{at, at});
      getSysEvents()->setLastTouchEvent(event);
      layer->Process(&event);
    }
  }
  void TapCity(int index) {
    const CITY_ITEM& c = getSysResManager()->getCityInfo()[static_cast<size_t>(index)];
    Tap(c.iX, c.iY - 40);
  }
  static std::string Text(const CCtrlStatic& s) { return s.GetWindowText(); }
  int AskedFor(int city) {
    const std::vector<Json::Value> bodies = s_link->Bodies(503);
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [city](const Json::Value& b) {
      return jsonget::Int(b, "op") == 503 && jsonget::Int(b, "id") == city;
    }));
  }

  citytest::Screen screen;
  testsupport::ScopedTestDialog<ParamDlg> sceneBar{102};
  testsupport::ScopedTestDialog<ParamDlg> march{190};
  testsupport::ScopedTestDialog<ParamDlg> nation{263};
  testsupport::ScopedTestDialog<ParamDlg> radar{151};
  testsupport::ScopedTestDialog<ParamDlg> top{155};
  std::unique_ptr<IGameMapObj> map;
  std::unique_ptr<CMapCitysObj> layer;
  CDlgCityCmd* panel = nullptr;
  CDlgCityCmdN* menu = nullptr;

  static citytest::ServerLink* s_link;
  static citytest::RecordingScene *s_world, *s_manor, *s_battle, *s_city;
};

citytest::ServerLink* CityCommandTest::s_link = nullptr;
citytest::RecordingScene* CityCommandTest::s_world = nullptr;
citytest::RecordingScene* CityCommandTest::s_manor = nullptr;
citytest::RecordingScene* CityCommandTest::s_battle = nullptr;
citytest::RecordingScene* CityCommandTest::s_city = nullptr;

TEST_F(CityCommandTest, TheFirstTapShowsTheMenuTheSecondThePanelWhichAsksOncePerCity) {
  TapCity(0);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(Text(panel->m_stTrade), "--");  // the city was handed over: values wait
  EXPECT_EQ(sceneBar.Get()->params, (Params{{2, 501}}));
  EXPECT_EQ(AskedFor(501), 0);

  TapCity(0);
  ASSERT_TRUE(panel->IsVisible());
  ASSERT_TRUE(s_link->DeliverUntil(504));
  EXPECT_EQ(AskedFor(501), 1);
  EXPECT_EQ(Text(panel->m_stKind), HudText(57000007));
  EXPECT_EQ(Text(panel->m_stTrade), "120");
  EXPECT_EQ(Text(panel->m_stTraffic), "80");
  EXPECT_EQ(Text(panel->m_stManors), "3/10");
  EXPECT_EQ(Text(panel->m_stDefend), "300");
  EXPECT_EQ(Text(panel->m_stPolice), "55");
  for (const CCtrlStatic& grade : panel->m_stGrade) EXPECT_EQ(Text(grade), "5");  // type 9
  // The four fields hold one grade: it shows once, on the seal, and not as
  // the captions of three marks beside the tabs.
  EXPECT_TRUE(panel->m_stGrade[0].IsVisible());
  EXPECT_TRUE(panel->m_img[1].IsVisible());
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(panel->m_stGrade[i].IsVisible()) << i;
    EXPECT_FALSE(panel->m_img[i + 1].IsVisible()) << i;
  }

  // The login and the tactic dialog ask op 503 too: their answers are not the panel's.
  citytest::Deliver(citytest::Parse(R"({"op":504,"id":1,"mapID":1,"trade":999,"type":2})"));
  EXPECT_EQ(Text(panel->m_stTrade), "120");

  // Shown again for the same city: the kept figures, no request.
  GetUI()->SetShow(layer->MenuDialog(), false, false);
  GetUI()->SetShow(layer->MenuDialog(), true, false);
  EXPECT_EQ(Text(panel->m_stTrade), "120");
  EXPECT_EQ(AskedFor(501), 1);

  // Another city asks anew; type 0 is grade 1.
  TapCity(1);
  TapCity(1);
  ASSERT_TRUE(s_link->DeliverUntil(504));
  EXPECT_EQ(AskedFor(502), 1);
  EXPECT_EQ(Text(panel->m_stTrade), "7");
  EXPECT_EQ(Text(panel->m_stGrade[0]), "1");
  EXPECT_EQ(panel->StoredCity(), 502);
}

TEST_F(CityCommandTest, AFavouriteIsSentKeptOnceAndRefreshesTheMiniMap) {
  testsupport::AlertRecord alerts;
  TapCity(0);
  Vela_GLOBAL_DATA::s_vecFavCity = {7};
  for (int round = 0; round < 2; ++round) {
    menu->OnBtnfaviClick();
    ASSERT_TRUE(s_link->DeliverUntil(104));
  }
  const std::vector<Json::Value> bodies = s_link->Bodies(303);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], citytest::Parse(R"({"cityID":501})"));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_vecFavCity, (std::vector<int>{7, 501}));
  EXPECT_EQ(radar.Get()->params, (Params{{4, 0}, {4, 0}}));
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{HudText(57000038), HudText(57000038)}));

  // A refusal changes nothing here.
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":1,"c_op":303,"errstr":"no"})"));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_vecFavCity.size(), 2u);
  EXPECT_EQ(radar.Get()->params.size(), 2u);
}

// Enter on a city the client knows too little of is never silent.
TEST_F(CityCommandTest, EnterOnACityWithoutItsDataSaysSoAndStaysOnTheMap) {
  testsupport::AlertRecord alerts;
  TapCity(4);
  getSysResManager()->getCityInfo()[4].iNationID = -1;  // a nation the client does not know
  menu->OnBtnenterClick();
  TapCity(1);
  Vela_GLOBAL_DATA::s_mapCitys.erase(502);  // gone from the world's cities
  menu->OnBtnenterClick();
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_WORLDMAP);
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{HudText(53042301), HudText(53042301)}));
  EXPECT_TRUE(top.Get() == nullptr || top.Get()->params.empty());
}

struct EnterCase {
  const char* name;
  int cityIndex;
  int scene;          // the scene entered, 0 for none
  Params sceneParams;  // what it was passed
  bool menuStays;
  int alert;          // language id of the alert, 0 for none
  Params topParams;
};

class CityEnterTest : public CityCommandTest, public ::testing::WithParamInterface<EnterCase> {};

SHARES_A_PROCESS(CityEnterTest);

TEST_P(CityEnterTest, EnterGoesWhereTheCitysFlagsLead) {
  const EnterCase& c = GetParam();
  testsupport::AlertRecord alerts;
  TapCity(c.cityIndex);
  ASSERT_TRUE(menu->IsVisible());
  menu->OnBtnenterClick();
  ISceneController* active = CSystemDirector::getActiveScene();
  EXPECT_EQ(active->getSceneID(), c.scene ? c.scene : SCENE_WORLDMAP);
  const citytest::RecordingScene* scene =
      c.scene == SCENE_MANOR ? s_manor : c.scene == SCENE_BATTLE ? s_battle : c.scene == SCENE_CITY ? s_city : nullptr;
  if (scene) {
    EXPECT_EQ(scene->params, c.sceneParams);
  }
  EXPECT_EQ(menu->IsVisible(), c.menuStays);
  EXPECT_EQ(alerts.texts, c.alert ? std::vector<std::string>{HudText(c.alert)} : std::vector<std::string>{});
  EXPECT_EQ(top.Get() ? top.Get()->params : Params{}, c.topParams);
}

INSTANTIATE_TEST_SUITE_P(
    Cities, CityEnterTest,
    ::testing::Values(EnterCase{"OwnManor", 0, SCENE_MANOR, {{0, 501}}, false, 0, {}},
                      EnterCase{"OwnCity", 1, SCENE_CITY, {{0, 502}}, false, 0, {}},
                      EnterCase{"AtWar", 2, SCENE_BATTLE, {{0, 503}, {2, 503}}, true, 0, {}},
                      EnterCase{"OtherNation", 3, 0, {}, false, 57000037, {}},
                      EnterCase{"NoNation", 4, SCENE_BATTLE, {{0, 505}, {1, 505}}, false, 0, {{1, 505}}}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(CityCommandTest, MarchAndStrategyOpenTheirDialogsOnTheCity) {
  TapCity(1);
  menu->OnBtngohereClick();
  ASSERT_NE(march.Get(), nullptr);
  EXPECT_TRUE(march.Get()->IsVisible());
  EXPECT_EQ(march.Get()->params, (Params{{0, 0}, {110, 502}}));
  EXPECT_TRUE(menu->IsVisible());
  menu->OnBtnstratagemClick();
  ASSERT_NE(nation.Get(), nullptr);
  EXPECT_EQ(nation.Get()->params, (Params{{233, 5 * 65536 + 502}}));
  EXPECT_TRUE(nation.Get()->IsVisible());
}

TEST_F(CityCommandTest, OnlyAKingSeesTheStrategyButton) {
  for (bool king : {true, false, true}) {
    Vela_GLOBAL_DATA::s_CurUser.bKing = king;
    menu->SetShow(true);
    EXPECT_EQ(menu->m_btnStratagem.IsVisible(), king);
    menu->SetShow(false);
    EXPECT_EQ(menu->m_btnStratagem.IsVisible(), king);
  }
}

}  // namespace citycommand_test
