#include "core/scenes/MapCitysObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "RecordingParamDialog.h"
#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "TestRoot.h"
#include "core/Action.h"
#include "core/GameGuide.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"
#include "ui/ConstructorCtrl.h"
#include "ui/UI.h"
#include "ui/WndApp.h"
#include "ui/UserActionRecorder.h"

namespace mapcitysobj_test {

using testsupport::Frame;

using ParamDlg = testsupport::RecordingParamDialog;

// Solid colours of the fixture's pictures (0xRRGGBB).
const uint32_t kBanner = 0xE01010;
const uint32_t kWord = 0xF0E000;
const uint32_t kFire = 0xFF8000;
const uint32_t kMarker = 0xFF00FF;
const uint32_t kBubble = 0x105020;
const uint32_t kManor = 0x00E0E0;
uint32_t CellColour(int type) { return (static_cast<uint32_t>(20 + type * 25) << 16) | 0x40C8; }

std::vector<uint8_t> Rgba(int w, int h, uint32_t (*colourAt)(int x, int y)) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colourAt(x, y);
      out.insert(out.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
    }
  }
  return out;
}

void WritePicture(const std::string& name, int w, int h, uint32_t colour) {
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/" + name, w, h,
                                        testsupport::SolidRgba(w, h, (colour << 8) | 0xFF)));
}

// The city pictures, banners, fire, markers and bubble as small solid
// pictures, and the atlases the layer reads.
void WriteFixtureArt() {
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/t/cities.png", 800, 240,
                                        Rgba(800, 240, [](int x, int y) { return CellColour(y / 120 * 5 + x / 160); })));
  WritePicture("data/t/selector.png", 800, 240, 0x202020);
  WritePicture("data/t/stroke.png", 800, 240, 0x303030);
  WritePicture("data/t/hot.png", 144, 40, kMarker);
  WritePicture("data/t/fire.png", 800, 80, kFire);
  WritePicture("data/t/bubble.png", 255, 120, kBubble);
  WritePicture("data/t/manor.png", 52, 46, kManor);
  WritePicture("data/t/banner.png", 128, 32, kBanner);
  WritePicture("data/t/word.png", 64, 16, kWord);
  WritePicture("data/t/icons.png", 64, 70, 0x4040A0);
  WritePicture("data/t/arrow.png", 141, 51, 0x8080FF);
  WritePicture("data/t/attack.png", 192, 32, 0xA0A0A0);
  std::string ani;
  const std::pair<const char*, const char*> sections[] = {
      {"city0001", "cities"}, {"cityselector", "selector"}, {"citystroke", "stroke"}, {"cityhot2", "hot"},
      {"cityfire", "fire"},   {"citybubble", "bubble"},     {"manornpc", "manor"}};
  for (const auto& s : sections)
    ani += std::string("[") + s.first + "]\nFrameAmount=1\nFrame0=data/t/" + s.second + ".png\n\n";
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ani/whole.ani", ani));
  std::string atlases = "[total]\ncount=58\n";
  const struct {
    int id, w, h, count;
    const char* file;
  } rows[] = {{3, 32, 32, 6, "attack"}, {4, 32, 32, 4, "banner"}, {5, 16, 16, 4, "word"},
              {8, 141, 51, 1, "arrow"}, {9, 64, 70, 1, "icons"},  {58, 64, 70, 1, "icons"}};
  for (const auto& r : rows) {
    char section[160];
    std::snprintf(section, sizeof section, "[%05d]\nframewidth=%d\nframeheight=%d\nframecount=%d\nsrcfile=data/t/%s.png\n",
                  r.id, r.w, r.h, r.count, r.file);
    atlases += section;
  }
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/spriteatlas.ini", atlases));
}

CITY_ITEM City(int id, int type, int x, int y) {
  CITY_ITEM c;
  c.iCityID = id;
  c.iType = type;
  c.iX = x;
  c.iY = y;
  c.iImageX = x - 80;
  c.iImageY = y - 100;
  c.wstrName = L"City";
  return c;
}

// Puts the cities into the city table, the id index and the area index.
void SetCities(const std::vector<CITY_ITEM>& cities) {
  getSysResManager()->getCityInfo() = cities;
  Vela_GLOBAL_DATA::s_mapCitys.clear();
  Vela_GLOBAL_DATA::s_mapAreaCitys.clear();
  for (size_t i = 0; i < cities.size(); ++i) {
    Vela_GLOBAL_DATA::s_mapCitys[cities[i].iCityID] = static_cast<int>(i);
    MAP_AREA area;
    WorldPos2MapArea(CMyPos{cities[i].iX, cities[i].iY}, area);
    Vela_GLOBAL_DATA::s_mapAreaCitys[area.Key()].push_back(static_cast<int>(i));
  }
}

CMyPos ScreenOf(IGameMapObj* map, int wx, int wy) {
  CMyPos p;
  map->World2d2Screen(wx, wy, &p.x, &p.y);
  return p;
}

const char* const kLayout =
    "[0-212]\nx=0\ny=0\nw=100\nh=100\n[0-101]\nx=0\ny=0\nw=100\nh=100\n[0-240]\nx=0\ny=0\nw=100\nh=100\n"
    "[0-263]\nx=0\ny=0\nw=100\nh=100\n[0-191]\nx=0\ny=0\nw=100\nh=100\n[0-151]\nx=0\ny=0\nw=100\nh=60\n";

class CityLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFixtureArt();
    ASSERT_TRUE(testsupport::StartEngineDevice());
    GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    CMyBitmap::GameFontCreate();
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(kLayout);
    Vela_GLOBAL_DATA::s_MainMapInitViewPos = CMyPos{2000, 2000};
    Vela_GLOBAL_DATA::s_OwnerNationID = 3;
  }

  testsupport::FakeSystemObj m_screen{1024, 768};
  testsupport::ScopedTestDialog<ParamDlg> m_command{212};
  testsupport::ScopedTestDialog<ParamDlg> m_menu{101};
  testsupport::ScopedTestDialog<ParamDlg> m_attack{240};
  testsupport::ScopedTestDialog<ParamDlg> m_task{263};
  testsupport::ScopedTestDialog<ParamDlg> m_asking{191};
  testsupport::ScopedTestDialog<ParamDlg> m_miniMap{151};
};

// A touch as the frame loop hands it on: remembered as the last event, then
// given to the scene.
void Touch(ISceneController& scene, int state, CMyPos at) {
  TOUCH_EVENT_INFO event;
  event.iTouchCount = 1;
  event.iState = state;
  event.vecTouchPos.push_back(TOUCHPOS_INFO{at, at});
  getSysEvents()->setLastTouchEvent(event);
  scene.Process(&event);
}

void Tap(ISceneController& scene, CMyPos at) {
  Touch(scene, TOUCH_BEGAN, at);
  Touch(scene, TOUCH_ENDED, at);
}

TEST_F(CityLayerTest, DrawsCitiesWithBannersFireMarkersNamesAndBubbles) {
  CMySize size{5391, 4992};
  std::unique_ptr<IGameMapObj> map(CreateGameMap(size, ""));
  map->SetViewPos(CMyPos{2000, 2000}, false, true, false);
  Vela_GLOBAL_DATA::s_mapNation[3].iFlagWord = 1;

  std::vector<CITY_ITEM> cities{City(500, 7, 1800, 1900), City(501, 2, 2150, 1950), City(502, 12, 2000, 2200),
                                City(503, 0, 1750, 2200)};
  cities[0].iFlag = 2;  // bannered, of the own nation
  cities[0].iNationID = 3;
  cities[1].bFiring = true;
  cities[1].bHasManor = true;
  cities[2].iNationID = 3;                  // a type past the picture table: name only
  cities[2].iFlag = 1;
  cities[3].iStrategyType = 7;              // past the title table: bubble without title
  cities[3].wstrStrategyDesc = L"Attack at dawn, all troops";
  SetCities(cities);

  CMapCitysObj layer(map.get());
  EXPECT_EQ(g_CityObj, &layer);
  layer.SetSelectedCity(2);
  testsupport::BeginFrame();
  layer.Show();
  layer.ShowAllBubble();
  const Frame frame = testsupport::PresentFrame();
  testsupport::WriteRgbaPng(testsupport::BinaryDir() + "/screenshots/city_layer.png", frame.width, frame.height,
                            frame.rgba);

  // Type 7 takes the atlas cell at (320, 120): its colour fills the picture.
  const CMyPos image = ScreenOf(map.get(), 1720, 1800);
  EXPECT_EQ(frame.At(image.x + 150, image.y + 110) >> 8, CellColour(7));
  const CMyPos banner = ScreenOf(map.get(), 1720 + 73, 1800 + 5);
  EXPECT_EQ(frame.At(banner.x, banner.y) >> 8, kBanner);
  EXPECT_EQ(frame.At(banner.x + 3, banner.y + 3) >> 8, kWord);
  // The selected city without a strategy bounces the marker above it.
  EXPECT_GT(frame.Count(kMarker), 0);
  const CMyPos fire = ScreenOf(map.get(), 2150 - 40, 1950 - 100);
  EXPECT_EQ(frame.At(fire.x + 2, fire.y + 2) >> 8, kFire);
  const CMyPos manor = ScreenOf(map.get(), 2070 + 96, 1850 + 70);
  EXPECT_EQ(frame.At(manor.x + 2, manor.y + 2) >> 8, kManor);
  EXPECT_GT(frame.Count(0x44FF00), 0);  // the name of a city with one of the player's manors
  EXPECT_GT(frame.Count(0x64B4FF), 0);  // the name of a city of the own nation
  // The city of the unknown type draws no picture of any cell.
  const CMyPos odd = ScreenOf(map.get(), 1920, 2100);
  for (int t = 0; t < 10; ++t) EXPECT_NE(frame.At(odd.x + 150, odd.y + 110) >> 8, CellColour(t)) << t;
  EXPECT_TRUE(layer.StrategyVisible());
  EXPECT_GT(frame.Count(kBubble), 0);
  EXPECT_TRUE(layer.ActionHits().empty());  // type 7 offers no action
}

// What the layer reports to keep clear of is what it drew of the chosen city
// and of the own nation's capital (pictures, the capital's name and order
// bubble), and nothing of another nation's capital or of a
// plain city.
TEST_F(CityLayerTest, FocusBoxesAreTheChosenCityAndTheOwnCapitalAsDrawn) {
  CMySize size{5391, 4992};
  std::unique_ptr<IGameMapObj> map(CreateGameMap(size, ""));
  map->SetViewPos(CMyPos{2000, 2000}, false, true, false);
  std::vector<CITY_ITEM> cities{City(600, 1, 1800, 1900), City(601, 3, 2150, 1950), City(602, 4, 2000, 2200),
                                City(603, 5, 1750, 2200)};
  cities[0].iNationID = 2;  // chosen
  cities[1].iNationID = 3;  // the own capital, with an order
  cities[1].bCapital = true;
  cities[1].iStrategyType = 0;
  cities[1].wstrStrategyDesc = L"Hold the pass";
  cities[2].iNationID = 2;  // another nation's capital
  cities[2].bCapital = true;
  SetCities(cities);
  CMapCitysObj layer(map.get());
  layer.SetSelectedCity(0);
  testsupport::BeginFrame();
  layer.Show();
  layer.ShowAllBubble();
  const Frame frame = testsupport::PresentFrame();
  const std::vector<K5_RECT> focus = layer.FocusBoxes();
  auto held = [&focus](const Frame::Box& b) {
    for (const K5_RECT& r : focus) {
      if (r.left <= b.left && r.top <= b.top && b.right <= r.right && b.bottom <= r.bottom) return true;
    }
    return false;
  };
  auto met = [&focus](const Frame::Box& b) {
    for (const K5_RECT& r : focus) {
      if (r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom) return true;
    }
    return false;
  };
  struct Drawn {
    const char* what;
    uint32_t colour;
    bool inFocus;
  };
  const Drawn drawn[] = {{"the chosen city", CellColour(1), true},   {"the own capital", CellColour(3), true},
                         {"the own capital's name", 0x64B4FF, true}, {"the order bubble", kBubble, true},
                         {"another capital", CellColour(4), false},  {"a plain city", CellColour(5), false}};
  for (const Drawn& d : drawn) {
    const Frame::Box box = frame.BoxOf(d.colour);
    ASSERT_GE(box.left, 0) << d.what << " is drawn";
    if (d.inFocus) {
      EXPECT_TRUE(held(box)) << d.what;
    } else {
      EXPECT_FALSE(met(box)) << d.what;
    }
  }
}

TEST_F(CityLayerTest, HalfScaleHalvesPicturesAndHitBoxes) {
  CMySize size{5391, 4992};
  std::unique_ptr<IGameMapObj> map(CreateGameMap(size, ""));
  map->SetScaleRange(96, 256);
  map->SetScale(128);
  map->SetViewPos(CMyPos{2000, 2000}, false, true, false);
  SetCities({City(500, 0, 2000, 2000)});
  CMapCitysObj layer(map.get());
  testsupport::BeginFrame();
  layer.Show();
  const Frame frame = testsupport::PresentFrame();
  const Frame::Box box = frame.BoxOf(CellColour(0));
  EXPECT_EQ(box.right - box.left, 80);
  EXPECT_EQ(box.bottom - box.top, 60);

  const CMyPos centre{box.left + 40, box.top + 30};
  const std::vector<std::pair<CMyPos, bool>> taps{{{centre.x + 25, centre.y + 20}, true},
                                                  {{centre.x - 25, centre.y - 20}, true},
                                                  {{centre.x + 26, centre.y}, false},
                                                  {{centre.x, centre.y - 21}, false}};
  for (const auto& t : taps) {
    layer.Show();  // the hit test moves the image points; drawing puts them back
    TOUCH_EVENT_INFO event;
    event.iTouchCount = 1;
    event.vecTouchPos.push_back(TOUCHPOS_INFO{t.first, t.first});
    layer.Process(&event);
    EXPECT_EQ(layer.SelectedCity(), t.second ? 0 : -1) << t.first.x << "," << t.first.y;
  }
}

class WorldCityTapTest : public CityLayerTest {
 protected:
  void SetUp() override {
    CityLayerTest::SetUp();
    SetCities({City(500, 0, 2000, 2000), City(501, 1, 2150, 2050)});
    m_world = testsupport::AddScene<CMainSceneController>();
    ASSERT_NE(m_world, nullptr);
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
    ASSERT_NE(m_world->GetGameMapObj(), nullptr);
    ASSERT_NE(Layer(), nullptr);
    Draw();  // the screen points of the cities
  }
  // One frame of the scene's drawing, as the frame loop brackets it.
  Frame Draw() {
    testsupport::BeginFrame();
    m_world->DoShow();
    return testsupport::PresentFrame();
  }
  CMapCitysObj* Layer() { return dynamic_cast<CMapCitysObj*>(m_world->CityLayer()); }
  // The centre of a city's picture on screen.
  CMyPos CentreOf(int index) {
    const CITY_ITEM* c = getCityItemByIndex(index);
    return ScreenOf(m_world->GetGameMapObj(), c->iX, c->iY - 40);
  }
  bool Visible(int dialogId) { return GetUI()->isVisible(GetUI()->CreateDialog(dialogId, 0)); }
  // The place among the top-level windows, back to front.
  int ZOrder(int dialogId) {
    const std::vector<CWndObject*>& windows = CWndApp::GetApp()->GetRootWnd().GetChildren();
    CWndObject* dlg = static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(dialogId, 0));
    return static_cast<int>(std::find(windows.begin(), windows.end(), dlg) - windows.begin());
  }

  CMainSceneController* m_world = nullptr;
  testsupport::ScenesEnd m_scenesEnd;
};

TEST_F(WorldCityTapTest, ATapSelectsAndGlidesASecondOpensTheMenu) {
  testsupport::FakeSystemObj phone(480, 320);  // on a phone a tap glides the map
  getCGameGuide();  // made first, so that its receivers do not replace the test's
  std::vector<std::pair<int, int>> reported;  // to the beginner guide
  getUserActionRecorder()->onSceneOpr = [&](int scene, int object) {
    reported.emplace_back(scene, object);
    return false;
  };
  // A bar of the scene shown in front of everything before the city is chosen
  // (the mini map): the city's menus open in front of it all the same.
  GetUI()->SetShow(GetUI()->CreateDialog(240, 0), true, true);
  Tap(*m_world, CentreOf(1));
  EXPECT_EQ(Layer()->SelectedCity(), 1);
  EXPECT_GT(ZOrder(212), ZOrder(240));
  EXPECT_EQ(Get_CurSelCityID(), 501);
  EXPECT_TRUE(m_world->IsMapMoving());  // gliding onto the city
  EXPECT_TRUE(Visible(212));
  EXPECT_FALSE(Visible(101));
  EXPECT_EQ(m_menu.Get()->params, (std::vector<std::pair<int, int>>{{0, 501}}));

  Draw();
  Tap(*m_world, CentreOf(1));
  EXPECT_EQ(Layer()->SelectedCity(), 1);
  EXPECT_TRUE(Visible(101));
  EXPECT_GT(ZOrder(101), ZOrder(240));
  EXPECT_FALSE(Visible(212));

  // A tap beside every city clears the selection and the dialogs go.
  Draw();
  Tap(*m_world, CMyPos{5, 5});
  EXPECT_EQ(Get_CurSelCityID(), -1);
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{SCENE_WORLDMAP, 501}, {SCENE_WORLDMAP, 501}}));
  Draw();
  EXPECT_FALSE(Visible(101));
  EXPECT_FALSE(Visible(212));

  // A city chosen without a tap (the mini map's capital button) as well.
  GetUI()->SetShow(GetUI()->CreateDialog(240, 0), true, true);
  Select_City(0);
  Draw();
  EXPECT_TRUE(Visible(212));
  EXPECT_GT(ZOrder(212), ZOrder(240));
}

// A city chosen from afar (the city search, a favourite, the capital button)
// opens its command bar once the map has glided onto it, beside the city,
// not over the view the map is leaving.
TEST_F(WorldCityTapTest, ACityChosenFromAfarOpensItsBarWhenTheMapIsThere) {
  platform::ClockUseManual(1000, 0);
  SetCities({City(500, 0, 2000, 2000), City(501, 1, 4600, 3400)});
  Draw();
  Select_City(1);
  CMyPos target{4600, 3400 - 35};
  m_world->FocusCenterOnWorldPos(target, 1);
  int frames = 0;
  while (m_world->IsMapMoving()) {
    Draw();
    ASSERT_FALSE(Visible(212)) << "open over the old view, " << frames << " frames into the glide";
    platform::ClockAdvanceMs(33);
    IActionManager::ProcessAllActions();
    ASSERT_LT(++frames, 100);
  }
  Draw();
  ASSERT_TRUE(Visible(212));
  const CMyPos city = ScreenOf(m_world->GetGameMapObj(), 4600, 3400);
  UITypes::RECT bar{};
  ASSERT_TRUE(GetUI()->GetClientRect(GetUI()->CreateDialog(212, 0), bar));
  EXPECT_EQ(bar.left, city.x + 10);
  EXPECT_EQ(bar.top, city.y - 100);
  platform::ClockUseReal();
}

// The chosen city's command bar goes below the mini map where the two would
// meet, and back beside the city once the mini map has gone.
TEST_F(WorldCityTapTest, TheCommandBarKeepsClearOfTheMiniMap) {
  IUI* ui = GetUI();
  const int bar = ui->CreateDialog(212, 0);
  const int map = ui->CreateDialog(151, 0);
  Select_City(0);
  Draw();
  UITypes::RECT beside{};
  ASSERT_TRUE(ui->GetClientRect(bar, beside));
  ui->MoveDlg(map, beside.left - 20, beside.top - 30);
  ui->SetShow(map, true, false);
  Draw();
  UITypes::RECT moved{}, mini{};
  ASSERT_TRUE(ui->GetClientRect(bar, moved));
  ASSERT_TRUE(ui->GetClientRect(map, mini));
  EXPECT_EQ(moved.top, mini.bottom);
  EXPECT_EQ(moved.left, beside.left);
  ui->SetShow(map, false, false);
  Draw();
  ASSERT_TRUE(ui->GetClientRect(bar, moved));
  EXPECT_EQ(moved.top, beside.top);
}

// A city's attack order stands clear of the scene's own panels: with the
// mini map slid in over where its bubble would be, the bubble and the
// action the player taps move off the map, as little as that takes, and
// the tap on the action still opens its dialog.
TEST_F(WorldCityTapTest, AnOrderBubbleAndItsActionStandClearOfTheScenesPanels) {
  getCityItemByIndex(1)->iStrategyType = 1;
  const Frame::Box alone = Draw().BoxOf(kBubble);
  ASSERT_EQ(Layer()->ActionHits().size(), 1u);
  const CMapCitysObj::ActionHit before = Layer()->ActionHits()[0];
  IUI* ui = GetUI();
  const int map = ui->CreateDialog(151, 0);
  m_miniMap.Get()->SetBgAni("panel", enBGMODE_STRETCH, 0);
  ui->MoveDlg(map, before.left - 20, before.top - 20);
  ui->SetShow(map, true, false);
  UITypes::RECT panel{};
  ASSERT_TRUE(ui->GetClientRect(map, panel));
  const Frame::Box bubble = Draw().BoxOf(kBubble);
  ASSERT_EQ(Layer()->ActionHits().size(), 1u);
  const CMapCitysObj::ActionHit hit = Layer()->ActionHits()[0];
  const auto meets = [&panel](int l, int t, int r, int b) {
    return l < panel.right && panel.left < r && t < panel.bottom && panel.top < b;
  };
  EXPECT_FALSE(meets(bubble.left, bubble.top, bubble.right, bubble.bottom)) << ::testing::PrintToString(bubble);
  EXPECT_FALSE(meets(hit.left, hit.top, hit.right, hit.bottom));
  EXPECT_EQ(bubble.right - bubble.left, alone.right - alone.left);
  Touch(*m_world, TOUCH_BEGAN, CMyPos{hit.left + 1, hit.top + 1});
  ASSERT_NE(m_attack.Get(), nullptr);
  EXPECT_EQ(m_attack.Get()->params, (std::vector<std::pair<int, int>>{{0, 501}}));
  ui->SetShow(map, false, false);
}

TEST_F(WorldCityTapTest, PickingHandsTheCityToTheAskingDialog) {
  m_world->SetParam(CMainSceneController::PARAM_PICK_CITY,
                   reinterpret_cast<void*>(static_cast<intptr_t>((191 << 16) | SCENE_WORLDMAP)));
  ASSERT_TRUE(m_world->IsPicking());
  // Every visible city carries the marker while picking.
  const Frame frame = Draw();
  const CMyPos a = CentreOf(0), b = CentreOf(1);
  EXPECT_EQ(frame.At(a.x - 10 + 4, a.y - 60 - 30 + 4) >> 8, kMarker);
  EXPECT_EQ(frame.At(b.x - 10 + 4, b.y - 60 - 30 + 4) >> 8, kMarker);

  Touch(*m_world, TOUCH_BEGAN, CentreOf(0));
  EXPECT_FALSE(m_world->IsPicking());
  EXPECT_EQ(m_asking.Get()->params, (std::vector<std::pair<int, int>>{{110, 500}}));
  EXPECT_FALSE(m_world->IsMapMoving());
  EXPECT_FALSE(Visible(212));
  ASSERT_NE(m_menu.Get(), nullptr);
  EXPECT_TRUE(m_menu.Get()->params.empty());
}

TEST_F(WorldCityTapTest, ABubbleActionOpensItsNationDialog) {
  struct Case {
    int strategyType;
    int droit;
    int dialog;
    std::pair<int, int> param;
  };
  const Case cases[] = {{1, 0, 240, {0, 501}}, {0, 9, 263, {233, 0x50000 | 501}}};
  for (const Case& c : cases) {
    CITY_ITEM* city = getCityItemByIndex(1);
    city->iStrategyType = c.strategyType;
    Vela_GLOBAL_DATA::s_CurUser.iDroit = c.droit;
    Draw();
    ASSERT_EQ(Layer()->ActionHits().size(), 1u) << c.dialog;
    const CMapCitysObj::ActionHit hit = Layer()->ActionHits()[0];
    Touch(*m_world, TOUCH_BEGAN, CMyPos{hit.right, hit.bottom});  // bounds count as inside
    ParamDlg* dlg = c.dialog == 240 ? m_attack.Get() : m_task.Get();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->params, (std::vector<std::pair<int, int>>{c.param}));
    EXPECT_TRUE(Visible(c.dialog));
    EXPECT_EQ(Layer()->SelectedCity(), -1);  // the tap selected nothing
  }
  // A defence strategy offers no action to anyone but the king.
  Vela_GLOBAL_DATA::s_CurUser.iDroit = 1;
  Draw();
  EXPECT_TRUE(Layer()->ActionHits().empty());
}

}  // namespace mapcitysobj_test
