// A drawn manor, headless: the ground of each kind, a building, the fence
// of a locked tile, a level badge, a soldier with its count, the nation
// flag and the rising yield figure show where the map puts them. Checks
// colours of the sample art's shapes, not whole pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CityTestSupport.h"
#include "EngineDevice.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "TestRoot.h"
#include "city/MapFarmObj.h"
#include "core/GameMapObj.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"

namespace manorpixels_test {

using ParamDlg = testsupport::RecordingParamDialog;

// Every slot a farm at level 3, slot 3 locked, one soldier.
Json::Value Detail() {
  Json::Value d = citytest::Parse(R"({"op":704,"id":1,"cityID":501,"now":0,"stock":[0,0,0,0],
      "yield":[360000,0,0,0,0],"soldiers":[{"soldierID":1,"soldierNum":40}]})");
  for (int i = 0; i < 33; ++i) {
    Json::Value t;
    t["id"] = i + 1;
    t["landform"] = 3;
    t["houseType"] = i == 0 ? 1 : 2;
    t["houseLv"] = 3;
    t["isLock"] = i == 3 ? 1 : 0;
    d["tiles"].append(t);
  }
  d["tiles"][3]["houseType"] = 0;
  return d;
}

// A scene of the manor's size that only holds the map.
class MapScene : public citytest::RecordingScene {
 public:
  MapScene() : citytest::RecordingScene(SCENE_MANOR) {
    CMySize size{1440, 900};
    map.reset(CreateGameMap(size, ""));
    map->SetViewPos(CMyPos{884, 384}, false, true, false);
  }
  IGameMapObj* GetGameMapObj() override { return map.get(); }
  std::unique_ptr<IGameMapObj> map;
};

TEST(ManorPixelsTest, TheManorIsDrawnWithItsGroundBuildingsFencesBadgesSoldiersFlagAndYield) {
  citytest::Screen screen;
  ASSERT_TRUE(testsupport::StartEngineDevice());
  ASSERT_TRUE(GameDataSetQuery()->Init(testsupport::AppDir().c_str()));
  CMyBitmap::GameFontCreate();
  const platform::ClockReading now = platform::ClockNow();
  platform::ClockUseManual(now.seconds + 1000, 0);
  testsupport::ScopedTestDialog<ParamDlg> building(106), queue(107), chooser(108), recruit(111);
  testsupport::ScenesEnd scenesEnd;
  MapScene* scene = testsupport::AddScene<MapScene>();
  ASSERT_NE(scene, nullptr);
  CSystemDirector::setActiveScene(SCENE_MANOR);
  Vela_GLOBAL_DATA::s_CurUser.iNationID = 1;
  Vela_GLOBAL_DATA::s_mapNation[1].iFlag = 0;
  Vela_GLOBAL_DATA::s_mapNation[1].iFlagWord = 0;

  CMapFarmObj manor(scene->map.get());
  ASSERT_EQ(manor.Slots().size(), 33u);
  Json::Value detail = Detail();
  manor.newNetPackage(&detail);
  // The yield grows a hundred an hour-second: after a second there is a figure to show.
  testsupport::BeginFrame();
  manor.Show();
  testsupport::PresentFrame();  // a frame is begun only once ended
  platform::ClockAdvanceMs(1100);
  testsupport::BeginFrame();
  manor.Show();
  const testsupport::Frame frame = testsupport::PresentFrame();
  testsupport::WriteRgbaPng(testsupport::BinaryDir() + "/screenshots/manor_map.png", frame.width, frame.height,
                            frame.rgba);

  const auto screenOf = [&](int wx, int wy) {
    CMyPos p;
    scene->map->World2d2Screen(wx, wy, &p.x, &p.y);
    return p;
  };
  const auto near = [&](CMyPos at, int radius, const std::function<bool(uint32_t)>& test) {
    int hits = 0;
    for (int y = at.y - radius; y <= at.y + radius; ++y)
      for (int x = at.x - radius; x <= at.x + radius; ++x)
        if (x >= 0 && y >= 0 && x < frame.width && y < frame.height && test(frame.At(x, y) >> 8)) ++hits;
    return hits;
  };
  const auto brownish = [](uint32_t c) {
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return r > g && g > b && r - b > 40;
  };
  const build_sprite_state& locked = manor.Slots()[3];
  const build_sprite_state& farm = manor.Slots()[5];
  // Ground of the field kind: furrowed brown in the middle of the locked tile.
  EXPECT_GT(near(screenOf(locked.posX + 80, locked.posY + 60), 6, brownish), 20);
  // The fence posts along the locked tile's front edges.
  EXPECT_GT(near(screenOf(locked.posX + 40, locked.posY + 30 + 50), 8,
                 [](uint32_t c) { return c == 0x785430 || c == 0xAA7E50; }),
            0);
  // The farm's crop rows, in their ripe gold.
  EXPECT_GT(frame.Count(0xDCBE46), 20);
  // A level badge: the shield's blue at (posX + 45, posY + 75).
  EXPECT_GT(near(screenOf(farm.posX + 45 + 10, farm.posY + 75 + 8), 6,
                 [](uint32_t c) { return c == 0x466EC8 || c == 0x284696; }),
            10);
  // The soldier's count in its green.
  EXPECT_GT(frame.Count(0x94F77B), 5);
  // The nation flag: frame 0 of the banners, the grey cloth of no colour.
  const CMyPos flag = screenOf(manor.FlagPos().x, manor.FlagPos().y);
  EXPECT_GT(near(CMyPos{flag.x + 20, flag.y + 14}, 10, [](uint32_t c) { return c == 0x969696; }), 20);
  // The yield figure over a producing slot.
  ASSERT_GT(manor.Yield()->ShownFigure(), 0);
  EXPECT_GT(frame.Count(0xFFFFFF), 30);
  platform::ClockUseReal();
}

}  // namespace manorpixels_test
