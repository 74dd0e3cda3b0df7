// The world map's radar: radar and world coordinates both ways, the camera
// rectangle and its clamping, the favourites and their removal, the city
// search, the war blink and the retracted panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "Scenes.h"
#include "SharedProcess.h"
#include "core/GameApp.h"
#include "core/GameMapObj.h"
#include "core/GameScenes.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "hud/DlgEditInput.h"
#include "hud/DlgMinMap.h"
#include "hud/DlgSearchCity.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/HudText.h"
#include "platform/Clock.h"

namespace minimap_test {

// The world map as the radar sees it: scene 1 with a map of its own.
class FakeWorldScene : public CEmptySceneController {
 public:
  FakeWorldScene(int width, int height) : CEmptySceneController(SCENE_WORLDMAP) {
    CMySize size{width, height};
    map.reset(CreateGameMap(size, ""));
  }
  IGameMapObj* GetGameMapObj() override { return map.get(); }

  std::unique_ptr<IGameMapObj> map;
};

// The radar with its requests kept instead of sent.
class ListeningMinMap : public CDlgMinMap {
 public:
  std::vector<std::pair<int, std::string>> sent;

 protected:
  void SendRequest(int op, const char* body) override { sent.emplace_back(op, body); }
};

struct City {
  int id;
  const char* name;
  int x, y;
};

void SetCities(const std::vector<City>& list) {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  table.clear();
  Vela_GLOBAL_DATA::s_mapCitys.clear();
  for (const City& c : list) {
    CITY_ITEM item;
    item.iCityID = c.id;
    item.strName = c.name;
    item.iX = c.x;
    item.iY = c.y;
    Vela_GLOBAL_DATA::s_mapCitys[c.id] = static_cast<int>(table.size());
    table.push_back(item);
  }
}

// The blocks drawn, as "l,t,r,b colour".
std::vector<std::string> Blocks(testsupport::RecordingUIRenderer& renderer) {
  std::vector<std::string> blocks;
  for (const std::string& call : renderer.Take()) {
    if (call.rfind("block ", 0) == 0) blocks.push_back(call.substr(6));
  }
  return blocks;
}

class MiniMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClockUseManual(100, 0);
    world = testsupport::AddScene<FakeWorldScene>(2030, 1850);
    ASSERT_NE(world, nullptr);
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
    SetCities({{11, "Oakford", 500, 400}, {12, "Xaby", 1015, 925}, {13, "Ab", 2000, 1800}, {14, "Rivermouth", 0, 0}});
  }
  void TearDown() override { platform::ClockUseReal(); }

  ListeningMinMap* MakeRadar() {
    radar = hudtest::Make<ListeningMinMap>(CDlgMinMap::IDD);
    return radar;
  }

  hudtest::Screen screen;
  FakeWorldScene* world = nullptr;
  testsupport::ScopedTestDialog<ListeningMinMap> radarDialog{CDlgMinMap::IDD};
  ListeningMinMap* radar = nullptr;
  testsupport::ScenesEnd scenesEnd;
};

SHARES_A_PROCESS(MiniMapMathTest);

TEST(MiniMapMathTest, WorldPointsScaleOntoTheRadarAndTheViewStaysInside) {
  struct Case {
    int x, y, mapW, mapH;
    int rx, ry;
  } cases[] = {
      {0, 0, 2030, 1850, 0, 0},          {1015, 925, 2030, 1850, 101, 92}, {2029, 1849, 2030, 1850, 202, 184},
      {999, 999, 4000, 3000, 50, 61},    {5, 5, 0, 1850, 0, 0},
  };
  for (const Case& c : cases) {
    const CMyPos p = MapPos2ImgScenePos(c.x, c.y, c.mapW, c.mapH, 203, 185);
    EXPECT_EQ(p.x, c.rx) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.ry) << c.x << "," << c.y;
  }

  // A 2030 x 1850 map is ten times the radar; the screen is 1024 x 768.
  const K5_RECT image = {821, 3, 1024, 188};
  struct View {
    CMyPos centre;
    int scale;
    K5_RECT expected;
  } views[] = {
      {{1000, 900}, 256, {869, 54, 972, 131}},   // inside
      {{1000, 900}, 512, {895, 73, 946, 112}},   // zoomed in: half the size
      {{1900, 900}, 256, {921, 54, 1024, 131}},  // moved back from the right edge, same width
      {{1000, 1800}, 256, {869, 111, 972, 188}}, // moved up from the bottom edge, same height
      {{0, 0}, 256, {770, -35, 872, 41}},        // left and top are left as they are
  };
  for (const View& v : views) {
    K5_RECT r;
    ASSERT_TRUE(RadarViewRect(v.centre, v.scale, 1024, 768, 2030, 1850, image, r));
    EXPECT_EQ(r.left, v.expected.left) << v.centre.x << "," << v.centre.y << " @" << v.scale;
    EXPECT_EQ(r.top, v.expected.top) << v.centre.x << "," << v.centre.y << " @" << v.scale;
    EXPECT_EQ(r.right, v.expected.right) << v.centre.x << "," << v.centre.y << " @" << v.scale;
    EXPECT_EQ(r.bottom, v.expected.bottom) << v.centre.x << "," << v.centre.y << " @" << v.scale;
  }
  K5_RECT r;
  EXPECT_FALSE(RadarViewRect({0, 0}, 0, 1024, 768, 2030, 1850, image, r));
  EXPECT_FALSE(RadarViewRect({0, 0}, 256, 1024, 768, 0, 0, image, r));
}

TEST(MiniMapMathTest, CityCellsKeepTheirSizeOnTheLargeRadarAndShrinkWithASmallerOne) {
  struct Case {
    bool big;
    int radarWidth, w, h;
  } cases[] = {
      {false, 203, 5, 4}, {true, 203, 9, 8},  // the large screen's radar
      {false, 406, 5, 4}, {true, 0, 9, 8},    // larger, or not laid out yet: as on the large screen
      {false, 95, 2, 2},  {true, 95, 4, 4},   // the small screen's radar
      {false, 20, 2, 2},  {true, 20, 3, 3},   // never below a visible dot
  };
  for (const Case& c : cases) {
    const K5_SIZE size = RadarCityCell(c.big, c.radarWidth);
    EXPECT_EQ(size.width, c.w) << c.big << " " << c.radarWidth;
    EXPECT_EQ(size.height, c.h) << c.big << " " << c.radarWidth;
  }
  // The war situation's map, 440 wide on the large screen, the same way.
  const K5_SIZE capital = MapMarkSize(K5_SIZE{10, 9}, 3, 206, 440), city = MapMarkSize(K5_SIZE{7, 6}, 2, 206, 440);
  EXPECT_EQ(capital.width, 5);
  EXPECT_EQ(capital.height, 4);
  EXPECT_EQ(city.width, 3);
  EXPECT_EQ(city.height, 3);
  EXPECT_EQ(MapMarkSize(K5_SIZE{7, 6}, 2, 440, 440).width, 7);
}

TEST(MiniMapMathTest, BlockColoursFollowWarManorAndNation) {
  struct Case {
    bool atWar, manor, blinkOn;
    int nation;
    uint32_t colour;
  } cases[] = {
      {true, false, true, 9, CDlgMinMap::kColourAtWar},    {true, true, true, 1, CDlgMinMap::kColourAtWar},
      {true, true, false, 1, CDlgMinMap::kColourManor},    {true, false, false, 1, CDlgMinMap::kColourOwnNation},
      {false, false, true, 1, CDlgMinMap::kColourOwnNation}, {true, false, false, 9, 0u},
      {false, false, false, 0, 0u},
  };
  for (const Case& c : cases) {
    CITY_ITEM city;
    city.bFiring = c.atWar;
    city.bHasManor = c.manor;
    city.iNationID = c.nation;
    EXPECT_EQ(CityBlockColour(city, c.blinkOn, 1), c.colour) << c.atWar << c.manor << c.blinkOn << c.nation;
  }
}

SHARES_A_PROCESS(MiniMapTest);

TEST_F(MiniMapTest, RadarPlacesCitiesAndATouchMovesTheCamera) {
  ASSERT_NE(MakeRadar(), nullptr);
  const K5_RECT& area = radar->ImageArea();
  EXPECT_EQ(area.left, 1024 - 203);
  EXPECT_EQ(area.top, 3);
  EXPECT_EQ(area.right, 1024);
  EXPECT_EQ(area.bottom, 188);
  radar->BindMap(world->map.get());
  const CITY_ITEM* xaby = CITY_ITEM::getCityItemById(12);
  EXPECT_EQ(xaby->iRadarX, 101);
  EXPECT_EQ(xaby->iRadarY, 92);

  for (const CMyPos& radarPoint : {CMyPos{101, 92}, CMyPos{60, 70}, CMyPos{150, 120}}) {
    radar->OnImgLButtonDown(0, {area.left + radarPoint.x, area.top + radarPoint.y});
    CMyPos view;
    world->map->GetViewPos(view);
    EXPECT_EQ(view.x, 2030 * radarPoint.x / 203);
    EXPECT_EQ(view.y, 1850 * radarPoint.y / 185);
  }
  EXPECT_TRUE(radar->IsDragging());
  radar->ProcessTouch(TOUCH_ENDED, area.left + 101, area.top + 92);
  EXPECT_FALSE(radar->IsDragging());
}

TEST_F(MiniMapTest, FavouritesListKnownCitiesAndRemovalTellsTheServer) {
  ASSERT_NE(MakeRadar(), nullptr);
  Vela_GLOBAL_DATA::s_vecFavCity = {13, 999, 11, 14, 12};
  // Opening the list fills it.
  radar->m_comboFavourites.m_btnDrop.m_OnClick();
  CCtrlList& rows = radar->m_comboFavourites.m_dropList.m_listRows;
  ASSERT_EQ(rows.GetRowCount(), 4);
  EXPECT_EQ(radar->ListedFavourites(), (std::vector<int>{13, 11, 14, 12}));

  // The third row is Rivermouth: the unknown id before it does not shift it.
  radar->RemoveFaverite(2);
  ASSERT_EQ(radar->sent.size(), 1u);
  EXPECT_EQ(radar->sent[0].first, 305);
  EXPECT_EQ(radar->sent[0].second, " {\"cityID\":14}");
  EXPECT_EQ(rows.GetRowCount(), 3);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_vecFavCity, (std::vector<int>{13, 999, 11, 12}));

  // A row's own delete button: the first row, Ab.
  radar->m_comboFavourites.m_dropList.RemoveItem(0);
  ASSERT_EQ(radar->sent.size(), 2u);
  EXPECT_EQ(radar->sent[1].second, " {\"cityID\":13}");
  EXPECT_EQ(rows.GetRowCount(), 2);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_vecFavCity, (std::vector<int>{999, 11, 12}));

  // A row past the list removes nothing and sends nothing; the server's
  // refill (code 4) lists the favourites afresh.
  radar->RemoveFaverite(7);
  EXPECT_EQ(radar->sent.size(), 2u);
  Vela_GLOBAL_DATA::s_vecFavCity = {12};
  radar->SetParam(CDlgMinMap::CODE_FAVOURITES, nullptr);
  EXPECT_EQ(radar->ListedFavourites(), (std::vector<int>{12}));
  EXPECT_EQ(rows.GetRowCount(), 1);
}

SHARES_A_PROCESS(MiniMapSearchTest);

TEST(MiniMapSearchTest, WithoutTheRadarNothingIsSearchedOrAlerted) {
  hudtest::Screen screen;
  SetCities({{1, "Ab", 0, 0}});
  g_UsrAlertMsg.clear();
  EXPECT_FALSE(NavigateTo_City("Ab"));
  EXPECT_TRUE(g_UsrAlertMsg.empty());
}

TEST_F(MiniMapTest, SearchTakesTheFirstCityContainingTheText) {
  ASSERT_NE(MakeRadar(), nullptr);
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"ab", 1}, {"Ab", 2}, {"ford", 0}, {"mouth", 3}, {"zz", -1}};
  for (const Case& c : cases) EXPECT_EQ(FindCityByName(c.text), c.index) << c.text;

  const std::wstring notFound = Utf8ToWide(HudText(57000112));
  const std::wstring empty = Utf8ToWide(HudText(57000113));
  ASSERT_FALSE(notFound.empty());
  ASSERT_FALSE(empty.empty());

  // The game object's login scene starts the server list's download on a
  // thread of its own, which this test has no use for and which could still
  // be running when the process ends.
  CDlgServerInsideBg::s_startDownload = [] {};
  getGameApp();  // made by the first alert; making it closes open dialogs
  CDlgSearchCity* box = hudtest::Make<CDlgSearchCity>(CDlgSearchCity::IDD);
  ASSERT_NE(box, nullptr);
  // The box says what it is for.
  EXPECT_STREQ(box->m_stTitle.GetWindowText(), HudText(33000002));
  struct Search {
    const char* typed;
    bool staysOpen;
    std::wstring alert;
  } searches[] = {{"", true, empty}, {"zz", true, notFound}, {"ab", false, L""}};
  for (const Search& s : searches) {
    box->SetShow(true);
    box->SetParam(0, nullptr);
    box->m_editName.SetWindowTextWithUTF8(s.typed);
    g_UsrAlertMsg.clear();
    box->OnBtnConfirmClick();
    EXPECT_EQ(box->IsVisible(), s.staysOpen) << "[" << s.typed << "]";
    EXPECT_EQ(g_UsrAlertMsg, s.alert) << s.typed;
  }
  // The text input box's city search reaches the same search.
  ASSERT_TRUE(CDlgEditInput::s_citySearch);
  EXPECT_TRUE(CDlgEditInput::s_citySearch("ford"));
  EXPECT_FALSE(CDlgEditInput::s_citySearch("zz"));
}

TEST_F(MiniMapTest, AtWarCitiesBlinkOnceASecondAndTheOutlinePulsesInGreen) {
  ASSERT_NE(MakeRadar(), nullptr);
  getSysResManager()->getCityInfo()[0].bFiring = true;
  getSysResManager()->getCityInfo()[2].iCounsellor = 0;
  Vela_GLOBAL_DATA::s_OwnerNationID = 77;
  radar->SetShow(true);
  radar->Render();  // binds the map; the first paint may toggle
  platform::ClockAdvanceMs(1001);
  screen.renderer.Take();
  radar->Render();
  EXPECT_EQ(radar->CounsellorCities(), std::vector<int>{2});
  int outlines = 0;
  for (const std::string& call : screen.renderer.Take()) outlines += call.rfind("rect ", 0) == 0;
  EXPECT_GE(outlines, 1);  // the camera rectangle

  auto warBlocks = [&] {
    int n = 0;
    for (const std::string& b : Blocks(screen.renderer)) {
      if (b.find("FFF45944") != std::string::npos) ++n;
    }
    return n;
  };
  const bool on = radar->WarBlinkOn();
  for (int second = 0; second < 4; ++second) {
    platform::ClockAdvanceMs(500);
    radar->Render();
    EXPECT_EQ(warBlocks(), on == (second % 2 == 0) ? 1 : 0) << "half second " << second;  // no toggle yet
    platform::ClockAdvanceMs(501);
    radar->Render();
    EXPECT_EQ(warBlocks(), on == (second % 2 == 0) ? 0 : 1) << "second " << second;
  }

  uint32_t low = 0xFFFFFFFFu, high = 0;
  for (int tick = 0; tick < 200; ++tick) {
    radar->OnTimer(0, nullptr);
    const uint32_t c = radar->OutlineColour();
    EXPECT_EQ(c & 0x00FFFFFFu, 0x00FF00u);
    low = std::min(low, c >> 24);
    high = std::max(high, c >> 24);
  }
  EXPECT_LE(low, 0x66u);
  EXPECT_GE(low, 0x60u);
  EXPECT_GE(high, 0xDDu);
  EXPECT_LE(high, 0xE3u);
}

TEST(MiniMapPhoneTest, RetractedPanelDrawsNothingUntilItSlidesDown) {
  testsupport::RecordingUIRenderer renderer;
  renderer.screenWidth = 480;
  renderer.screenHeight = 320;
  testsupport::FakeSystemObj system(480, 320);
  platform::ClockUseManual(100, 0);
  testsupport::ScenesEnd scenesEnd;
  ASSERT_NE(testsupport::AddScene<FakeWorldScene>(2030, 1850), nullptr);
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  SetCities({{1, "Oakford", 500, 400}});
  Vela_GLOBAL_DATA::s_OwnerNationID = 0;  // Oakford is of the own nation: a block

  CDlgMinMap* radar = hudtest::Make<CDlgMinMap>(CDlgMinMap::IDD);
  ASSERT_NE(radar, nullptr);
  radar->SetShow(true);
  EXPECT_TRUE(radar->IsRetracted());
  EXPECT_EQ(radar->PanelPos().y, radar->RetractedY());
  renderer.Take();
  radar->Render();
  EXPECT_TRUE(Blocks(renderer).empty());

  radar->SetParam(CDlgMinMap::CODE_DRAW_DOWN, nullptr);
  platform::ClockAdvanceMs(600);
  IActionManager::ProcessAllActions();
  EXPECT_FALSE(radar->IsRetracted());
  EXPECT_EQ(radar->PanelPos().y, 0);
  renderer.Take();
  radar->Render();
  EXPECT_FALSE(Blocks(renderer).empty());

  radar->SetParam(CDlgMinMap::CODE_DRAW_UP, nullptr);
  platform::ClockAdvanceMs(600);
  IActionManager::ProcessAllActions();
  EXPECT_TRUE(radar->IsRetracted());
  renderer.Take();
  radar->Render();
  EXPECT_TRUE(Blocks(renderer).empty());
  platform::ClockUseReal();
}

}  // namespace minimap_test
