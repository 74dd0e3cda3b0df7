/*
 * Drives a scene controller with touches, zoom events, clock time and server packets, then reads
 * the results from its map view, its fade state and the city table. Glides run on a manual clock
 * and move only when the actions are processed after the clock is advanced, which makes their end
 * exact to the millisecond. The fade is counted in rendered frames instead. The city tests reuse
 * the same fixture but work on process-wide tables, which their SetUp refills before each test.
 */
#include "core/scenes/BaseSceneController.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemObj.h"
#include "platform/Clock.h"

namespace basescenecontroller_test {

// A scene on a large map of its own, the view in the middle.
class TestScene : public CBaseSceneController {
 public:
  TestScene() {
    // The map is large enough that the clamp does not cut the glides short: the longest one here
    // ends at x = 4700, still far from the left edge.
    CMySize size{16384, 8192};
    m_pMap.reset(CreateGameMap(size, ""));
    m_pMap->SetScaleRange(96, 600);
    m_pMap->SetViewPos(CMyPos{8000, 4000}, false, true, false);
    initScene(99, false);
  }
  // The scene's own drawing: white over the whole screen when asked.
  int DoShow() override {
    if (m_white) ShowBlock(0, 0, 1024, 768, 0xFFFFFFFFu);
    return 1;
  }
  bool m_white = false;
};

TOUCH_EVENT_INFO Touch(int state, int dx, int dy) {
  TOUCH_EVENT_INFO e;
  e.iTouchCount = 1;
  e.iState = state;
  // The second position is the first plus the step, so each event carries its own movement.
  // Sending the same event three times therefore drags the view three steps.
  e.vecTouchPos.push_back(TOUCHPOS_INFO{CMyPos{500, 400}, CMyPos{500 + dx, 400 + dy}});
  return e;
}

class BaseSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClockUseManual(1000, 0); }
  void TearDown() override {
    // The scene is destroyed while the manual clock is still in force, before the real one comes
    // back.
    m_scene.reset();
    platform::ClockUseReal();
  }

  // As the frame loop hands a touch on: it becomes the last touch first.
  void Feed(TOUCH_EVENT_INFO e) {
    getSysEvents()->setLastTouchEvent(e);
    m_scene->Process(&e);
  }
  // Leaves the finger down: a glide starts only once the caller feeds TOUCH_ENDED.
  void Flick(int dx, int dy, int moves) {
    Feed(Touch(TOUCH_BEGAN, 0, 0));
    for (int i = 0; i < moves; ++i) Feed(Touch(TOUCH_MOVED, dx, dy));
  }
  CMyPos View() {
    CMyPos v;
    m_scene->GetGameMapObj()->GetViewPos(v);
    return v;
  }
  // Runs the move actions at the clock's time after ms more.
  void Advance(int ms) {
    // Advancing the clock moves nothing by itself; the actions take up the new time when they are
    // processed.
    platform::ClockAdvanceMs(ms);
    IActionManager::ProcessAllActions();
  }

  // Declared before the scene, so the fake screen exists when the scene is built and outlives it.
  testsupport::FakeSystemObj m_screen{1024, 768};
  std::unique_ptr<TestScene> m_scene = std::make_unique<TestScene>();
};

SHARES_A_PROCESS(BaseSceneTest);

TEST_F(BaseSceneTest, DragMovesTheViewAgainstTheFingerAtTheMapScale) {
  Flick(10, -4, 1);
  EXPECT_EQ(View().x, 8000 - 10);
  EXPECT_EQ(View().y, 4000 + 4);
  m_scene->GetGameMapObj()->SetScale(128);
  Feed(Touch(TOUCH_MOVED, 10, 0));
  // At scale 128 ten screen pixels are twenty world pixels; the first drag, at 256, was one to
  // one.
  EXPECT_EQ(View().x, 8000 - 10 - 20);
}

TEST_F(BaseSceneTest, AFlickGlidesOnAfterTheFingerLifts) {
  Flick(100, 0, 3);
  // Taken after the drag but before the finger lifts: 8000 - 3 * 100 = 7700, so the glide should
  // end at 4700.
  const CMyPos start = View();
  Feed(Touch(TOUCH_ENDED, 0, 0));
  ASSERT_TRUE(m_scene->IsMapMoving());
  // 100 pixels a move: the glide is cut to 70 steps, 3000 world pixels over
  // 2800 ms.
  Advance(1400);
  EXPECT_LT(View().x, start.x);
  EXPECT_GT(View().x, start.x - 3000);
  EXPECT_TRUE(m_scene->IsMapMoving());
  // 1400 + 1399 = 2799 ms is one short of the end, and the next millisecond finishes the glide
  // exactly on its target.
  Advance(1399);
  EXPECT_TRUE(m_scene->IsMapMoving());
  Advance(1);
  EXPECT_FALSE(m_scene->IsMapMoving());
  EXPECT_EQ(View().x, start.x - 3000);
  EXPECT_EQ(View().y, start.y);
}

TEST_F(BaseSceneTest, SlowOrPausedFlicksDoNotGlide) {
  struct Case {
    int dx, pauses;
    bool glides;
  } cases[] = {{1, 0, false}, {2, 0, true}, {-2, 0, true}, {50, 4, true}, {50, 5, false}};
  // The table marks both thresholds: a step of 1 pixel is too slow and 2 is enough in either
  // direction; four idle frames keep the glide and the fifth cancels it.
  for (const Case& c : cases) {
    m_scene = std::make_unique<TestScene>();
    Flick(c.dx, 0, 3);
    // A null event stands for a frame without a touch, which is how a resting finger looks to the
    // scene.
    for (int i = 0; i < c.pauses; ++i) m_scene->Process(nullptr);
    Feed(Touch(TOUCH_ENDED, 0, 0));
    EXPECT_EQ(m_scene->IsMapMoving(), c.glides) << "dx " << c.dx << ", pauses " << c.pauses;
  }
}

TEST_F(BaseSceneTest, ATouchStopsTheGlide) {
  Flick(40, 0, 3);
  Feed(Touch(TOUCH_ENDED, 0, 0));
  ASSERT_TRUE(m_scene->IsMapMoving());
  Feed(Touch(TOUCH_BEGAN, 0, 0));
  EXPECT_FALSE(m_scene->IsMapMoving());
  // The move action itself must be gone; clearing only the moving flag would let the view drift
  // on.
  EXPECT_EQ(IActionManager::RunningCount(), 0u);
}

TEST_F(BaseSceneTest, PinchZoomsWithinLimits) {
  struct Case {
    int start, direction, expected;
  } cases[] = {
      {256, +1, 268},
      {256, -1, 243},
      {500, +1, 500},  // 525 would pass 512: ignored
      {100, -1, 96},   // 95 snaps to the map's minimum
  };
  // One event changes the scale by 5 percent, cut to a whole number: 256 * 1.05 = 268.8 gives 268,
  // 256 * 0.95 = 243.2 gives 243. The limit of 512 is separate from the map's own, as the map here
  // allows up to 600.
  for (const Case& c : cases) {
    m_scene->GetGameMapObj()->SetScale(c.start);
    getSysEvents()->setScaleEvent(c.direction);
    m_scene->Process(nullptr);
    EXPECT_EQ(m_scene->GetGameMapObj()->GetScale(), c.expected) << c.start << " " << c.direction;
    m_scene->Process(nullptr);  // the event was used up
    EXPECT_EQ(m_scene->GetGameMapObj()->GetScale(), c.expected);
  }
}

TEST_F(BaseSceneTest, FocusGlideLastsByDistance) {
  struct Case {
    int dx, step, durationMs;
  } cases[] = {
      {30, 1, 20 * 50},   // short hops still take 20 steps
      {375, 1, 25 * 50},  // 20 to 30 steps stay as computed
      {465, 1, 40 * 50},  // 31 and more take 40
      {375, 5, 25 * 42},  // a larger step is faster
  };
  // The step counts fit one step per 15 world pixels: 375 / 15 = 25 and 465 / 15 = 31, while 30 /
  // 15 = 2 is raised to 20. Each step takes 50 ms at step 1 and 42 ms at step 5, so the last case
  // needs 1050 ms instead of 1250.
  for (const Case& c : cases) {
    m_scene = std::make_unique<TestScene>();
    CMyPos target{8000 + c.dx, 4100};
    m_scene->FocusCenterOnWorldPos(target, c.step);
    Advance(c.durationMs - 1);
    EXPECT_TRUE(m_scene->IsMapMoving()) << c.dx;
    Advance(1);
    EXPECT_FALSE(m_scene->IsMapMoving()) << c.dx;
    EXPECT_EQ(View().x, target.x);
    EXPECT_EQ(View().y, target.y);
  }
}

TEST_F(BaseSceneTest, FadeVeilLastsTwentyEightFrames) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  m_scene->m_white = true;
  m_scene->setActive();
  // The veil lightens frame by frame over the scene's white, then stops.
  int previous = -1;
  // The fading state is read before each Render, so it is still true ahead of frame 28 and false
  // ahead of frame 29, the first one without a veil.
  for (int frame = 1; frame <= 29; ++frame) {
    EXPECT_EQ(m_scene->IsFading(), frame <= 28) << frame;
    testsupport::BeginFrame();
    m_scene->Render();
    // Black over white leaves the colour channels equal, so the top byte alone gives the
    // brightness. Since previous starts at -1, the fully black first frame also passes the rising
    // check.
    const int grey = static_cast<int>(testsupport::PresentFrame().At(512, 384) >> 24);
    if (frame == 1) {
      EXPECT_EQ(grey, 0);
    }
    if (frame == 29) {
      EXPECT_EQ(grey, 255);
    }
    EXPECT_GT(grey, previous) << frame;
    previous = grey;
  }
  // The veil's alpha fell by 8 in each of the 28 frames: 255 - 224 = 31, or 0x1F. It keeps this
  // value after the fade, so IsFading tells whether it is drawn, not the colour.
  EXPECT_EQ(m_scene->VeilColour(), 0x1F000000u);

  m_scene->setActive();  // already active: no new fade
  EXPECT_FALSE(m_scene->IsFading());
  m_scene->LeaveActive();
  m_scene->setActive();
  EXPECT_TRUE(m_scene->IsFading());
  EXPECT_EQ(m_scene->VeilColour(), 0xFF000000u);
}

class CityPushTest : public BaseSceneTest {
 protected:
  void SetUp() override {
    BaseSceneTest::SetUp();
    std::vector<CITY_ITEM>& table = Table();
    table.assign(3, CITY_ITEM());
    for (int i = 0; i < 3; ++i) {
      table[i].iCityID = 10 + i;
      table[i].wstrName = L"old";
      // Maps a city's id to its row in the table; the change packets find their rows through it.
      Vela_GLOBAL_DATA::s_mapCitys[10 + i] = i;
    }
  }
  static std::vector<CITY_ITEM>& Table() { return getSysResManager()->getCityInfo(); }
  void Push(const char* text) {
    Json::Value packet;
    // A failed ASSERT leaves only this helper, so the calling test would carry on without the
    // packet having been delivered.
    ASSERT_TRUE(Json::Reader().parse(text, packet));
    m_scene->newNetPackage(&packet);
  }
};

SHARES_A_PROCESS(CityPushTest);

TEST_F(CityPushTest, WorldStateRefillsTheTableByPosition) {
  // Old values that the packet does not mention, set so that the checks below can tell a reset row
  // from one merely overwritten.
  Table()[0].iStrategyType = 2;
  Table()[0].bHasManor = true;
  Push(R"({"op":302,"now":5000,"zoneSec":28800,"newMailNums":[1,2],"citys":[
      {"id":77,"name":"\u6d1b\u9633","type":8,"flag":3,"kind":1,"nationID":4,"x":300,"y":500,"status":1,
       "attackers":["1","2","3","4","5","6","7","8"]},
      {"id":78,"name":"B","type":1,"x":10,"y":20}]})");
  ASSERT_EQ(Table().size(), 2u);
  const CITY_ITEM& a = Table()[0];
  EXPECT_EQ(a.iCityID, 77);
  EXPECT_EQ(a.wstrName, L"\u6d1b\u9633");
  // The packet counts types from 1 and the table from 0, so 8 becomes 7.
  EXPECT_EQ(a.iType, 7);
  EXPECT_EQ(a.iNationID, 4);
  // The picture's corner lies 80 left of and 100 above the city's point: 300 - 80 = 220 and 500 -
  // 100 = 400.
  EXPECT_EQ(a.iImageX, 220);
  EXPECT_EQ(a.iImageY, 400);
  EXPECT_FALSE(a.bHasManor);
  EXPECT_EQ(a.iStrategyType, -1);
  EXPECT_TRUE(a.bFiring);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.iAttackers[i], i + 1);  // the first six only
  // The second city came without attackers, so its slots hold -1 for none.
  EXPECT_EQ(Table()[1].iAttackers[0], -1);
  EXPECT_TRUE(Vela_GLOBAL_DATA::bFirring);
  EXPECT_EQ(Vela_GLOBAL_DATA::vecFireCityId, std::vector<int>{77});
  EXPECT_EQ(Vela_GLOBAL_DATA::s_Json1722.size(), 2u);

  // More entries than the table: only the table's entries are filled.
  Push(R"({"op":302,"citys":[{"id":1},{"id":2},{"id":3}]})");
  ASSERT_EQ(Table().size(), 2u);
  // The table shrank from three rows to two before but does not grow back, so id 3 is dropped.
  // With no status given, the fire flag is cleared too.
  EXPECT_EQ(Table()[1].iCityID, 2);
  EXPECT_FALSE(Vela_GLOBAL_DATA::bFirring);

  // Without cities only the globals change.
  Push(R"({"op":302,"now":7,"citys":[]})");
  EXPECT_EQ(Table().size(), 2u);
}

TEST_F(CityPushTest, CityChangesUpdateKnownCitiesOnly) {
  // A marker in the third slot: the packet brings two attackers, so it survives only if the
  // remaining slots are left alone.
  Table()[1].iAttackers[2] = 99;
  Push(R"({"op":502,"citys":[{"id":11,"type":3,"x":40,"y":50,"status":1,"attackers":["7","8"]},
                             {"id":500,"type":9,"x":1,"y":1}]})");
  const CITY_ITEM& b = Table()[1];
  EXPECT_EQ(b.iType, 2);
  EXPECT_EQ(b.iX, 40);
  EXPECT_EQ(b.wstrName, L"old");  // the name stays
  EXPECT_EQ(b.iAttackers[0], 7);
  EXPECT_EQ(b.iAttackers[1], 8);
  EXPECT_EQ(b.iAttackers[2], 99);  // not reset
  EXPECT_EQ(Vela_GLOBAL_DATA::vecFireCityId, std::vector<int>{11});
  // Id 500 is not in the id map, so its type must not land in a neighbouring row.
  for (int i : {0, 2}) EXPECT_EQ(Table()[i].iType, 0) << i;
  EXPECT_EQ(Table().size(), 3u);

  Push(R"({"citys":[{"id":10,"type":5}]})");  // no op: ignored
  Push(R"({"op":"502x"})");
  EXPECT_EQ(Table()[0].iType, 0);
}

}  // namespace basescenecontroller_test
