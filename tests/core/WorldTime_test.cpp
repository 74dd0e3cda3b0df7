/*
 * Checks the server-driven world clock, its clamping at the ends of the int range, and the
 * division of the world into areas of 256 units. The clock is a set of static values: last server
 * time, zone offset and the local tick at which that time was taken. Tests set these by hand under
 * a manual clock and switch back to the real one at the end, since both are shared state. ViewMap
 * and a fake screen supply the input for the visible area.
 */
#include "core/WorldTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "core/GameMapObj.h"
#include "engine/BaseFunc.h"
#include "platform/Clock.h"

namespace worldtime_test {

// A map that only has a view position and a scale.
class ViewMap : public IGameMapObj {
 public:
  ViewMap(CMyPos view, int scale) : m_view(view), m_scale(scale) {}
  void GetViewPos(CMyPos& pos) override { pos = m_view; }
  int GetScale() override { return m_scale; }

  // The remaining methods only make the class concrete and return neutral values.
  void LeaveActive() override {}
  int GetMapID() override { return 0; }
  const char* GetMapName() override { return ""; }
  int GetMapVersion() override { return 0; }
  int GetMapSizeWidth() override { return 0; }
  int GetMapSizeHeight() override { return 0; }
  int GetWorldSizeWidth() override { return 0; }
  int GetWorldSizeHeight() override { return 0; }
  void GetBgSize(CMySize&) override {}
  void Process() override {}
  void Show() override {}
  void SetScale(int) override {}
  void SetScaleRange(int, int) override {}
  int getScaleRange(int&, int&) override { return 0; }
  void Cell2World(int, int, int&, int&) override {}
  void World2Cell(int, int, int&, int&) override {}
  void World2Bg(int, int, int&, int&) override {}
  void Bg2World(int, int, int&, int&) override {}
  void World2World3d(int, int, float&, float&, float&) override {}
  void World3dToWorld(float, float, float, int&, int&) override {}
  void Screen2World(int, int, float*, float*, float*) override {}
  void World2Screen(float, float, float, int*, int*) override {}
  void Screen2World2d(int, int, int*, int*) override {}
  void World2d2Screen(int, int, int*, int*) override {}
  void World2Screen_MoveObj(int, int, int&, int&) override {}
  void Screen2Cell(int, int, int&, int&) override {}
  void Cell2Screen(int, int, int&, int&) override {}
  int GetDirection(int, int, int, int) override { return 0; }
  int GetDistance(int, int, int, int) override { return 0; }
  int GetGroundMask(int, int) override { return 0; }
  int SetColor(unsigned, unsigned, unsigned, unsigned) override { return 0; }
  void setViewOrg(CMyPos&) override {}
  void getViewOrg(CMyPos&) override {}
  void SetViewPos(const CMyPos&, bool, bool, bool) override {}
  void AddSceneEffectEx(int, int, int) override {}
  void AddInteractiveObj(IMapobj*) override {}
  void DelInteractiveObj(IMapobj*) override {}
  void ApplyObjShow(IMapobj*) override {}
  void DelObjShow(IMapobj*) override {}
  void MapScaleShowPos(int&, int&) override {}

 private:
  CMyPos m_view;
  int m_scale;
};

SHARES_A_PROCESS(WorldTime);

TEST(WorldTime, ClockFollowsTheTestClock) {
  platform::ClockUseManual(5000, 0);
  WORLD_TIME::s_LastWorldTimeTick = 1700000000;
  WORLD_TIME::s_ZoneSec = 28800;
  // Has to be read after the switch to the manual clock, or the elapsed time would be the
  // difference between two unrelated clocks.
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  platform::ClockAdvanceMs(2500);
  // 2,500 ms count as 2 whole seconds; the half second is dropped.
  EXPECT_EQ(WORLD_TIME::GetCurrentWorldTime(), 1700000000 + 28800 + 2);

  // 1700028802 s is 2023-11-15 06:13:22 UTC.
  std::string shown;
  WORLD_TIME::GetCurrentWorldTime_ShowStr(shown);
  EXPECT_EQ(shown, "11-15 06:13:22");
  // The zone is added inside the call: 1700000000 is 22:13:20 UTC on the 14th, and 28,800 s later
  // it is 06:13:20 on the 15th.
  WORLD_TIME::WorldTimeTick2TimeStr(1700000000, shown);
  EXPECT_EQ(shown, "2023-11-15 06:13:20");
  platform::ClockUseReal();
}

// A server time in the zone, and the seconds until a zoned time, stay
// within the int range at both ends instead of wrapping.
TEST(WorldTime, ZonedTimesAndCountdownsAreHeldWithinTheIntRange) {
  platform::ClockUseManual(5000, 0);
  // The tick equals the present one, so no time has passed and the clock reads exactly the server
  // time plus the zone.
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  const struct {
    int64_t server;
    int zone;
    int now;  // the server's "now"
    int zoned, until;
  } cases[] = {
      {1700000000, 28800, 1699999000, 1700028800, 1000},
      {INT32_MAX, 1, 0, INT32_MAX, INT32_MAX - 1},
      {INT64_MAX, 28800, 0, INT32_MAX, INT32_MAX - 28800},
      {INT32_MIN, -1, 0, INT32_MIN, INT32_MIN + 1},
      {INT64_MIN, 0, 100, INT32_MIN, INT32_MIN},
      {0, 0, INT32_MAX, 0, -INT32_MAX},
      {0, INT32_MIN, 0, INT32_MIN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.server) + " zone " + std::to_string(c.zone) + " now " + std::to_string(c.now));
    WORLD_TIME::s_ZoneSec = c.zone;
    WORLD_TIME::s_LastWorldTimeTick = c.now;
    EXPECT_EQ(WORLD_TIME::Zoned(c.server), c.zoned);
    // Both sides carry the zone, so it cancels unless a clamp steps in: 1700028800 - (1699999000 +
    // 28800) = 1000. In the second row the zoned time is held at INT32_MAX while now is 1, which
    // leaves INT32_MAX - 1.
    EXPECT_EQ(WORLD_TIME::SecondsUntil(WORLD_TIME::Zoned(c.server)), c.until);
  }
  // The clock itself: now and the zone past the range read at its end.
  WORLD_TIME::s_ZoneSec = 3600;
  WORLD_TIME::s_LastWorldTimeTick = INT32_MAX;
  EXPECT_EQ(WORLD_TIME::GetCurrentWorldTime(), INT32_MAX);
  std::string shown;
  // The zone is added here too, and the sum is held at INT32_MAX, which is the time expected
  // below.
  WORLD_TIME::WorldTimeTick2TimeStr(INT32_MAX, shown);
  EXPECT_EQ(shown, "2038-01-19 03:14:07");
  // The statics go back to zero so that no later test in the process inherits them.
  WORLD_TIME::s_ZoneSec = 0;
  WORLD_TIME::s_LastWorldTimeTick = 0;
  platform::ClockUseReal();
}

TEST(WorldTime, MapAreas) {
  const struct {
    CMyPos pos;
    // Row comes from y and column from x, each divided by 256 and rounded down, then cut to 16
    // bits. For x = -257 that is -2, stored as 0xFFFE; rounding toward zero would give -1 and
    // merge it with its neighbour.
    uint16_t row, col;
  } cases[] = {{{-1, -1}, 0xFFFF, 0xFFFF}, {{256, 511}, 1, 1}, {{0, 0}, 0, 0}, {{-256, 255}, 0, 0xFFFF},
               {{-257, 0}, 0, 0xFFFE}};
  for (const auto& c : cases) {
    MAP_AREA area;
    WorldPos2MapArea(c.pos, area);
    EXPECT_EQ(area.row, c.row) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(area.col, c.col) << c.pos.x << "," << c.pos.y;
  }
  MAP_AREA a;
  a.row = 2;
  a.col = 3;
  // The row fills the low 16 bits and the column the high ones, so the two cannot run into each
  // other.
  EXPECT_EQ(a.Key(), 2u + 3u * 65536u);
}

TEST(WorldTime, ViewAreaOfAMap) {
  testsupport::FakeSystemObj screen(1024, 768);
  MAP_AREA tl, br;
  EXPECT_EQ(GetMap_ViewArea(nullptr, tl, br), 0);
  // A scale of zero is refused with 0, as a missing map is; the scale is a divisor.
  ViewMap zeroScale({0, 0}, 0);
  EXPECT_EQ(GetMap_ViewArea(&zeroScale, tl, br), 0);

  // Half scale: the 1024 x 768 screen shows 2048 x 1536 world pixels.
  ViewMap map({2000, 1000}, 128);
  ASSERT_EQ(GetMap_ViewArea(&map, tl, br), 1);
  EXPECT_EQ(tl.col, 976 / 256);
  EXPECT_EQ(tl.row, 232 / 256);
  EXPECT_EQ(br.col, 3024 / 256);
  EXPECT_EQ(br.row, 1768 / 256);
}

}  // namespace worldtime_test
