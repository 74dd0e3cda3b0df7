/*
 * Drives the world map scene from outside, through SetParam codes, JSON packets and drawn frames,
 * and checks what it leaves behind. Results are read from the shared globals, the city table, the
 * codes recorded by test dialogs and the pixels of a presented frame. The map is loaded on the
 * first GetGameMapObj call and starts at s_MainMapInitViewPos, so a test that needs another start
 * must set that global first. The globals and the city table are shared state, so each test fills
 * in what it relies on.
 */
#include "core/scenes/MainSceneController.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "TestRoot.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/MapCloudsObj.h"
#include "engine/GameDataSet.h"
#include "ui/ConstructorCtrl.h"
#include "ui/UI.h"

namespace mainscenecontroller_test {

// Keeps the codes it is given.
class ParamDlg : public CMyDialog {
 public:
  // The scene passes plain integers in the pointer argument, so it is cast back to a number and
  // must never be dereferenced.
  void SetParam(int code, void* data) override {
    params.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(data)));
  }
  std::vector<std::pair<int, int>> params;
};

// A scene of its own id that does nothing else.
class OtherScene : public CBaseSceneController {
 public:
  explicit OtherScene(int id) { initScene(id, false); }
};

class WorldMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
        "[0-190]\nx=0\ny=0\nw=100\nh=100\n[0-191]\nx=0\ny=0\nw=100\nh=100\n[0-100]\nx=0\ny=0\nw=100\nh=100\n");
    Vela_GLOBAL_DATA::s_MainMapInitViewPos = CMyPos{2000, 2000};
    // Registered, not active: a test makes it active where it needs to.
    m_scene = testsupport::AddScene<CMainSceneController>();
    ASSERT_NE(m_scene, nullptr);
  }
  // A failed ASSERT leaves only this helper: a packet that does not parse is not delivered, but
  // the calling test runs on.
  void Push(const char* text) {
    Json::Value packet;
    ASSERT_TRUE(Json::Reader().parse(text, packet));
    m_scene->newNetPackage(&packet);
  }
  CMyPos View() {
    CMyPos v;
    m_scene->GetGameMapObj()->GetViewPos(v);
    return v;
  }

  // Half of this size, 512 by 384, is the source of the clamped view and of the screen middle used
  // below.
  testsupport::FakeSystemObj m_screen{1024, 768};
  testsupport::ScopedTestDialog<ParamDlg> m_march{190};
  testsupport::ScopedTestDialog<ParamDlg> m_other{191};
  testsupport::ScopedTestDialog<ParamDlg> m_hud{100};  // one of the world map's own dialogs
  CMainSceneController* m_scene = nullptr;
  // Declared last and so destroyed first, while the dialogs and the screen still exist.
  testsupport::ScenesEnd m_scenesEnd;
};

TEST_F(WorldMapTest, LoadsOnTheCapitalWithItsScaleRange) {
  IGameMapObj* map = m_scene->GetGameMapObj();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetMapSizeWidth(), 5391);
  EXPECT_EQ(map->GetMapSizeHeight(), 4992);
  int lo = 0, hi = 0;
  map->getScaleRange(lo, hi);
  // Scales count in 256ths, so the range runs from 96/256 = 0.375 up to full size.
  EXPECT_EQ(lo, 96);
  EXPECT_EQ(hi, 256);
  EXPECT_EQ(View().x, 2000);
  ASSERT_NE(m_scene->CloudLayer(), nullptr);

  // Entering after loading moves the view back onto the capital, clamped.
  map->SetViewPos(CMyPos{3000, 3000}, false, true, false);
  // A point off the map: the view may come no closer to an edge than half a screen, so x 0 becomes
  // 512 and y 99999 becomes 4992 - 384 = 4608.
  Vela_GLOBAL_DATA::s_MainMapInitViewPos = CMyPos{0, 99999};
  Vela_GLOBAL_DATA::s_CurUser.bLoginMark = false;
  m_scene->SetParam(CMainSceneController::PARAM_ENTER_WORLD, nullptr);
  EXPECT_EQ(View().x, 512);
  EXPECT_EQ(View().y, 4992 - 384);
  EXPECT_TRUE(Vela_GLOBAL_DATA::s_CurUser.bLoginMark);
}

TEST_F(WorldMapTest, PickingReturnsTheCityToTheAskingDialogAndScene) {
  m_scene->GetGameMapObj();  // loaded, as after entering the world
  OtherScene* city = testsupport::AddScene<OtherScene>(SCENE_CITY);
  ASSERT_NE(city, nullptr);
  CSystemDirector::setActiveScene(SCENE_CITY);

  const std::vector<std::pair<int, int>> picked{{110, 42}};
  // Dialog 191 asked from the city scene; then a request without a dialog
  // id opens the march dialog.
  const std::vector<std::pair<int, int>> requests{{(191 << 16) | SCENE_CITY, 191}, {SCENE_CITY, 190}};
  // A request packs the asking dialog into the bits above the low 16 and the scene to return to
  // into the low 16. With SCENE_CITY alone the dialog part is 0, which selects march dialog 190.
  for (const auto& c : requests) {
    m_scene->SetParam(CMainSceneController::PARAM_PICK_CITY, reinterpret_cast<void*>(static_cast<intptr_t>(c.first)));
    EXPECT_TRUE(m_scene->IsPicking());
    EXPECT_EQ(CSystemDirector::getActiveScene(), m_scene);
    // Whatever shows the scene's dialogs, picking hides them every frame.
    const int hud = GetUI()->CreateDialog(100, 0);
    GetUI()->SetShow(hud, true, false);
    m_scene->Process(nullptr);
    EXPECT_FALSE(GetUI()->isVisible(hud));
    // Ending the pick clears the picking state, shows the scene's dialogs again, returns to the
    // requesting scene and hands the dialog code 110 with city 42.
    m_scene->SetParam(CMainSceneController::PARAM_CITY_PICKED, reinterpret_cast<void*>(static_cast<intptr_t>(42)));
    EXPECT_FALSE(m_scene->IsPicking());
    EXPECT_TRUE(GetUI()->isVisible(hud));  // the scene's own set again
    EXPECT_EQ(CSystemDirector::getActiveScene(), city);
    ParamDlg* asked = c.second == 191 ? m_other.Get() : m_march.Get();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->params, picked) << c.second;
    // The march dialog is checked once more after the loop for exactly one entry, so the pair
    // recorded here must go.
    asked->params.clear();
  }

  // A pick without a request opens the march dialog and stays on the map.
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  m_scene->SetParam(CMainSceneController::PARAM_CITY_PICKED, reinterpret_cast<void*>(static_cast<intptr_t>(7)));
  EXPECT_EQ(CSystemDirector::getActiveScene(), m_scene);
  EXPECT_EQ(m_march.Get()->params, (std::vector<std::pair<int, int>>{{110, 7}}));
}

TEST_F(WorldMapTest, StoresTheWorldData) {
  // Held by reference, so changes made by the packets show up here. s_mapCitys turns a city id
  // into an index of this table; id 77 is in neither.
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  table.assign(2, CITY_ITEM());
  Vela_GLOBAL_DATA::s_mapCitys = {{500, 0}, {501, 1}, {502, 7}};  // 502 points past the table

  // All three manors are stored, but only city 501 leads to a valid entry, index 1, which gets the
  // mark; 502 and 77 must touch nothing.
  Push(R"({"op":702,"manors":[{"id":9,"name":"M","cityID":501},{"id":10,"cityID":502},{"id":11,"cityID":77}]})");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapManor.size(), 3u);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapManor[9].strName, "M");
  EXPECT_FALSE(table[0].bHasManor);
  EXPECT_TRUE(table[1].bHasManor);

  // Each bookmark packet replaces the whole list: after [3,4] and then [5], only 5 remains.
  Push(R"({"op":308,"bookmarks":[3,4]})");
  Push(R"({"op":308,"bookmarks":[5]})");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_vecFavCity, std::vector<int>{5});

  // Nations are merged by id instead: the second packet renames nation 1, and nation 2, which it
  // does not mention, stays.
  Push(R"({"op":1164,"nations":[{"id":1,"name":"\u9b4f","flag":2,"flagWord":3},{"id":2,"name":"B"}]})");
  Push(R"({"op":1164,"nations":[{"id":1,"name":"C","capitalID":500}]})");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapNation[1].strName, "C");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapNation[1].iCapitalCityID, 500);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_mapNation[2].wstrName, L"B");

  Push(R"({"op":1170,"strategys":[{"cityID":500,"type":1,"desc":"\u653b","arrowType":2,"icon":4,"droit":9,
          "fromCitys":[501,502]},{"cityID":502,"type":2},{"cityID":77,"type":2}]})");
  EXPECT_EQ(table[0].iStrategyType, 1);
  EXPECT_EQ(table[0].wstrStrategyDesc, L"\u653b");
  EXPECT_EQ(table[0].iStrategyDroit, 9);
  EXPECT_EQ(table[0].vecFromCitys, (std::vector<int>{501, 502}));
  // City 501 appears only as a source of the attack on 500, so its own entry keeps the -1 that
  // means no strategy.
  EXPECT_EQ(table[1].iStrategyType, -1);
}

TEST_F(WorldMapTest, ScreenShowsTilesAndClouds) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  Vela_GLOBAL_DATA::s_MainMapInitViewPos = CMyPos{2600, 2000};  // a coast
  m_scene->GetGameMapObj();
  // One cloud (192 x 96) in the middle of the screen after 31 frames of drift.
  CMapCloudsObj* clouds = m_scene->CloudLayer();
  ASSERT_NE(clouds, nullptr);
  // The other clouds are parked at the map's corner, far outside the view, whose left edge lies at
  // 2600 - 512 = 2088.
  for (CMyPos& p : clouds->MutableWorldPositions()) p = CMyPos{0, 0};
  // The cloud drifts one unit to the right per frame: x starts at 2473 and reaches 2504 after 31
  // frames, which puts its middle at 2504 + 96 = 2600, the view's centre.
  clouds->MutableWorldPositions()[0] = CMyPos{2600 - 96 - 31, 2000 - 48};

  testsupport::Frame frame;
  for (int i = 0; i < 31; ++i) {  // past the fade; tiles show from the second frame
    testsupport::BeginFrame();
    m_scene->Process(nullptr);
    m_scene->Render();
    frame = testsupport::PresentFrame();
  }
  int land = 0, sea = 0, bare = 0;
  // Every fourth pixel in both directions is enough: 256 * 192 = 49152 samples on a 1024 by 768
  // frame, so 1000 hits are about two percent.
  for (int y = 0; y < frame.height; y += 4) {
    for (int x = 0; x < frame.width; x += 4) {
      const uint32_t p = frame.At(x, y);
      // Pixels are packed with red in the top byte, then green and blue; the lowest byte is left
      // out.
      const int r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
      // Near-black counts as a spot no tile covered. Land needs green more than 30 above both
      // others, so (60,100,60) counts; sea needs blue above green and more than 40 above red.
      if (r + g + b < 30) ++bare;
      if (g > r + 30 && g > b + 30) ++land;
      if (b > r + 40 && b > g) ++sea;
    }
  }
  EXPECT_EQ(bare, 0) << "tiles cover the whole screen\n" << testsupport::ReadTodaysLog();
  EXPECT_GT(land, 1000);
  EXPECT_GT(sea, 1000);
  // The cloud's middle is whiter than the map around it.
  const uint32_t middle = frame.At(512, 384);
  // Red and blue must both be high, which neither green land nor blue sea gives, so only the cloud
  // can pass.
  EXPECT_GT(middle >> 24, 180u);
  EXPECT_GT((middle >> 8) & 0xFF, 180u);
}

}  // namespace mainscenecontroller_test
