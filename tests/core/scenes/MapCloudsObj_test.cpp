/*
 * Checks how a map's cloud layer moves, wraps and scales, through its position vectors and, in the
 * last test, through pixels of a drawn frame. Tests overwrite chosen world positions and call
 * Show(), which both moves and draws the clouds. The first two tests only compare positions; the
 * last starts the engine device first, because it reads a frame back.
 */
#include "core/scenes/MapCloudsObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GameMapObj.h"
#include "engine/GameDataSet.h"

namespace mapcloudsobj_test {

class CloudsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::srand(7);
    CMySize size{5391, 4992};
    m_map.reset(CreateGameMap(size, ""));
    m_map->SetScaleRange(96, 256);
  }
  testsupport::FakeSystemObj m_screen{1024, 768};
  std::unique_ptr<IGameMapObj> m_map;
};

// Columns of the frame's row y that hold a light pixel.
int LightWidth(const testsupport::Frame& frame, int y) {
  int n = 0;
  // The shift leaves the top byte of 0xRRGGBBAA, so only red decides whether a pixel is light.
  for (int x = 0; x < frame.width; ++x) n += (frame.At(x, y) >> 24) > 150;
  return n;
}

SHARES_A_PROCESS(CloudsTest);

TEST_F(CloudsTest, ThirtyCloudsOnTheMapDriftRightAndWrap) {
  CMapCloudsObj clouds(m_map.get());
  ASSERT_EQ(clouds.WorldPositions().size(), 30u);
  for (const CMyPos& p : clouds.WorldPositions()) {
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 5391);
    EXPECT_GE(p.y, 0);
    EXPECT_LT(p.y, 4992);
  }
  std::vector<CMyPos>& pos = clouds.MutableWorldPositions();
  pos[0] = CMyPos{5391, 10};  // at the edge: the next frame takes it past the left
  pos[1] = CMyPos{5390, 20};  // reaches the edge, stays
  pos[2] = CMyPos{-200, 30};
  // Only a step beyond the width wraps: 5391 would become 5392 and goes to -200, while 5390 stops
  // at 5391 until the next call.
  clouds.Show();
  EXPECT_EQ(pos[0].x, -200);
  EXPECT_EQ(pos[1].x, 5391);
  EXPECT_EQ(pos[2].x, -199);
  EXPECT_EQ(pos[0].y, 10);
  clouds.Show();
  EXPECT_EQ(pos[1].x, -200);

  // At half scale a cloud still moves a world pixel, half a screen pixel.
  m_map->SetScale(128);
  pos[3] = CMyPos{2000, 2000};
  clouds.Show();
  const int before = clouds.ScreenPositions()[3].x;
  // Two frames take x from 2001 to 2003, which at 128/256 is exactly one screen pixel.
  clouds.Show();
  clouds.Show();
  EXPECT_EQ(clouds.ScreenPositions()[3].x, before + 1);
  EXPECT_EQ(pos[3].x, 2003);
}

TEST_F(CloudsTest, AMapWithoutExtentPlacesCloudsAtItsOrigin) {
  CMySize none{0, 0};
  std::unique_ptr<IGameMapObj> empty(CreateGameMap(none, ""));
  CMapCloudsObj clouds(empty.get());
  for (const CMyPos& p : clouds.WorldPositions()) EXPECT_EQ(p.x, 0);
  // With width 0 the first step from 0 to 1 is already past the edge.
  clouds.Show();
  EXPECT_EQ(clouds.WorldPositions()[0].x, -200);
}

TEST_F(CloudsTest, CloudsShrinkWithTheScale) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  CMapCloudsObj clouds(m_map.get());
  CMyPos view;
  m_map->GetViewPos(view);
  int widths[2] = {};
  const int scales[2] = {256, 128};
  for (int i = 0; i < 2; ++i) {
    m_map->SetScale(scales[i]);
    m_map->GetViewPos(view);
    // One short of the view position, because Show() adds 1 before it draws.
    for (CMyPos& p : clouds.MutableWorldPositions()) p = CMyPos{view.x - 1, view.y};
    testsupport::BeginFrame();
    clouds.Show();  // every cloud's corner at the screen's middle
    const testsupport::Frame frame = testsupport::PresentFrame();
    // The row lies 48 map pixels below the corner: 432 at full scale, 408 at half.
    widths[i] = LightWidth(frame, 384 + 48 * scales[i] / 256);
  }
  EXPECT_GT(widths[0], 100);
  // Doubling the half-scale width doubles its rounding error too, hence the tolerance.
  EXPECT_NEAR(widths[1] * 2, widths[0], 6);
}

}  // namespace mapcloudsobj_test
