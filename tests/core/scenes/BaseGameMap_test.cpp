/*
 * Checks a CBaseGameMap with worked numbers: scale limits, screen and world conversion, view
 * clamping, grid sizes, object ownership, background tile loading and, through the renderer, the
 * look of the ground. The fixture's screen is built before a test body makes its map, so expected
 * values such as 512 and 384 are half of 1024 and 768. Scales are in 256ths, so 128 draws the map
 * at half size. Tests that need a given scale set the range first, because SetScale keeps its
 * value within that range.
 */
#include "core/scenes/BaseGameMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/scenes/BaseMapObj.h"
#include "engine/GameDataSet.h"

namespace basegamemap_test {

// A map on a 1024 x 768 landscape screen, view origin at its centre.
class BaseGameMapTest : public ::testing::Test {
 protected:
  std::unique_ptr<CBaseGameMap> Make(int width, int height) {
    return std::make_unique<CBaseGameMap>(CMySize{width, height}, "");
  }
  testsupport::FakeSystemObj m_screen{1024, 768};
};

CMyPos View(IGameMapObj& map) {
  CMyPos v;
  map.GetViewPos(v);
  return v;
}

// Counts its deletion and its Process calls.
class ProbeObj : public CBaseMapObj {
 public:
  // Both counters belong to the test and must outlive the object, since the destructor still
  // writes to one of them.
  ProbeObj(int* deleted, int* processed) : m_deleted(deleted), m_processed(processed) {}
  ~ProbeObj() override { ++*m_deleted; }
  bool Process() override {
    ++*m_processed;
    return true;
  }

 private:
  int* m_deleted;
  int* m_processed;
};

SHARES_A_PROCESS(BaseGameMapTest);

TEST_F(BaseGameMapTest, StartsAtTheScreenCentreWithAFittingMinimumScale) {
  struct Case {
    int width, height, minScale;
  } cases[] = {
      {5391, 4992, 64},  // the world map: 48 would fit, 64 is the floor
      {1440, 900, 218},  // 768 * 256 / 900
      {512, 384, 512},   // half the screen needs double size
  };
  // The minimum is the larger of the two ratios that make the map cover the screen, cut to a whole
  // number. For 1440 x 900 these are 1024 * 256 / 1440 = 182 and 768 * 256 / 900 = 218, so 218 is
  // expected. The world map gives 48 and 39, and the floor of 64 replaces both.
  for (const Case& c : cases) {
    auto map = Make(c.width, c.height);
    int lo = 0, hi = 0;
    map->getScaleRange(lo, hi);
    EXPECT_EQ(lo, c.minScale) << c.width << "x" << c.height;
    EXPECT_EQ(hi, 512);
    EXPECT_EQ(map->GetScale(), 256);
    CMyPos origin;
    map->getViewOrg(origin);
    EXPECT_EQ(origin.x, 512);
    EXPECT_EQ(origin.y, 384);
    EXPECT_EQ(View(*map).x, 512);
  }
}

TEST_F(BaseGameMapTest, ConvertsBetweenScreenAndWorld) {
  auto map = Make(5391, 4992);
  map->SetScaleRange(64, 512);
  map->SetScale(128);
  map->SetViewPos(CMyPos{2000, 1500}, false, false, false);
  int sx = 0, sy = 0;
  // 256 world pixels right of the view position become 256 * 128 / 256 = 128 screen pixels right
  // of the origin.
  map->World2d2Screen(2000 + 256, 1500, &sx, &sy);
  EXPECT_EQ(sx, 512 + 128);
  EXPECT_EQ(sy, 384);
  int wx = 0, wy = 0;
  // The way back doubles distances: 64 screen pixels above the origin are 128 world pixels, so y
  // is 1500 - 128 = 1372.
  map->Screen2World2d(512 + 128, 384 - 64, &wx, &wy);
  EXPECT_EQ(wx, 2256);
  EXPECT_EQ(wy, 1372);
  // fz starts at 1 so that the zero expected below proves the call wrote it.
  float fx = 0, fy = 0, fz = 1;
  map->Screen2World(513, 384, &fx, &fy, &fz);
  EXPECT_FLOAT_EQ(fx, 2002.0f);
  EXPECT_FLOAT_EQ(fz, 0.0f);

  // At 1.5 x the two screen conversions truncate differently.
  map->SetScale(384);
  // The point lies 1 world pixel, or 1.5 screen pixels, from the view. 513 is 512 plus 1.5 cut to
  // 1. 514 matches cutting each product before subtracting: 2 * 1.5 = 3, 1 * 1.5 = 1, and 512 + 3
  // - 1 = 514. Merging the two conversions would shift one of them by a pixel.
  map->SetViewPos(CMyPos{1, 0}, false, false, false);
  map->World2d2Screen(2, 0, &sx, &sy);
  int mx = 0, my = 0;
  map->World2Screen_MoveObj(2, 0, mx, my);
  EXPECT_EQ(sx, 514);
  EXPECT_EQ(mx, 513);
}

TEST_F(BaseGameMapTest, ClampsTheViewToTheMap) {
  auto map = Make(5391, 4992);
  map->SetScaleRange(64, 512);
  // The second flag asks for the clamp. At scale 256 half the screen covers 512 x 384 world
  // pixels, which is the nearest the view may come to the corner.
  map->SetViewPos(CMyPos{0, 0}, false, true, false);
  EXPECT_EQ(View(*map).x, 512);  // the map's corner at the screen's corner
  EXPECT_EQ(View(*map).y, 384);
  // At half size the same half screen covers 1024 x 768 world pixels, so the old position 512, 384
  // is no longer allowed.
  map->SetScale(128);  // re-clamps at the new scale
  EXPECT_EQ(View(*map).x, 1024);
  EXPECT_EQ(View(*map).y, 768);
  map->SetViewPos(CMyPos{100000, 100000}, false, true, false);
  EXPECT_EQ(View(*map).x, 5391 - 1024);
  EXPECT_EQ(View(*map).y, 4992 - 768);
  map->SetViewPos(CMyPos{-5, -5}, false, false, false);  // no clamp asked
  EXPECT_EQ(View(*map).x, -5);

  // Narrower than the screen: the right bound wins over the left one.
  auto narrow = Make(600, 4000);
  narrow->SetScaleRange(64, 512);
  narrow->SetScale(256);
  // The left bound is 512 and the right bound 600 - 512 = 88. They cross, and the view ends at 88.
  narrow->SetViewPos(CMyPos{0, 0}, false, true, false);
  EXPECT_EQ(View(*narrow).x, 600 - 512);

  // Moving the origin keeps the map where it is on the screen.
  map->SetViewPos(CMyPos{2000, 2000}, false, true, false);
  int before = 0, y = 0;
  // The map is still at scale 128, so the point is drawn at 512 + 100 / 2 = 562. With the origin
  // at 300 it stays there only if the view position moves as well, to 1576.
  map->World2d2Screen(2100, 2000, &before, &y);
  CMyPos origin{300, 200};
  map->setViewOrg(origin);
  int after = 0;
  map->World2d2Screen(2100, 2000, &after, &y);
  EXPECT_EQ(before, after);
}

TEST_F(BaseGameMapTest, ScaleStaysInItsRange) {
  struct Case {
    int lo, hi, asked, expected;
  } cases[] = {{96, 256, 600, 256}, {96, 256, 10, 96}, {96, 256, 200, 200}, {300, 200, 250, 200}};
  // The last case has its limits reversed: 250 asked within 300..200 ends at 200, so the upper
  // limit has the last word.
  for (const Case& c : cases) {
    auto map = Make(5391, 4992);
    map->SetScaleRange(c.lo, c.hi);
    map->SetScale(c.asked);
    EXPECT_EQ(map->GetScale(), c.expected) << c.lo << ".." << c.hi << " asked " << c.asked;
  }
}

TEST_F(BaseGameMapTest, GridsAndDistance) {
  auto map = Make(5391, 4992);
  GRID_INFO g;
  // A tile covers 256 world pixels at level 256, 512 at level 128 and 1024 at level 64, and a
  // partial tile counts as a whole one: 5391 / 256 = 21.06 gives 22 columns, 4992 / 256 = 19.5
  // gives 20 rows.
  map->getGridInfoByAniLevel(256, g);
  EXPECT_EQ(g.columns, 22);
  EXPECT_EQ(g.rows, 20);
  map->getGridInfoByAniLevel(128, g);
  EXPECT_EQ(g.columns, 11);
  EXPECT_EQ(g.rows, 10);
  map->getGridInfoByAniLevel(64, g);
  EXPECT_EQ(g.columns, 6);
  EXPECT_EQ(g.rows, 5);
  map->getGridInfoByAniLevel(100, g);  // unknown level: untouched
  EXPECT_EQ(g.columns, 6);
  EXPECT_EQ(map->GetDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(map->GetDistance(10, 10, 10, 12), 2);
}

TEST_F(BaseGameMapTest, OwnsItsObjectsAndProcessesThemAfterTheFirstCall) {
  // Declared before the map, so the counters are still alive when the map deletes its objects.
  int deleted = 0, processed = 0;
  auto map = Make(1024, 768);
  auto* a = new ProbeObj(&deleted, &processed);
  auto* b = new ProbeObj(&deleted, &processed);
  map->AddInteractiveObj(a);
  map->AddInteractiveObj(b);
  map->Process();  // prepares the loader only
  EXPECT_EQ(processed, 0);
  map->Process();
  EXPECT_EQ(processed, 2);

  // This one lives on the stack, so a map that deleted pointers it does not hold would free memory
  // that was never allocated with new.
  ProbeObj stranger(&deleted, &processed);
  map->DelInteractiveObj(&stranger);  // not in the list: not deleted
  EXPECT_EQ(deleted, 0);
  map->DelInteractiveObj(a);
  EXPECT_EQ(deleted, 1);
  // Only b is left to delete; a total of 3 would mean that a was deleted twice.
  map.reset();
  EXPECT_EQ(deleted, 2);
}

TEST_F(BaseGameMapTest, BackgroundLoaderCyclesOverTheWholeMap) {
  auto map = Make(5391, 4992);
  map->Process();
  EXPECT_EQ(map->TileCount(), 0u);
  // The map has 22 * 20 = 440 tiles. 109 calls of four reach 436, that is indexes 0 to 435, and
  // the 110th call below loads the last four and sets the index back to 0.
  for (int call = 0; call < 109; ++call) map->Process();
  EXPECT_EQ(map->TileCount(), 436u);  // four a call
  EXPECT_FALSE(map->HasTile(436));
  map->Process();
  EXPECT_TRUE(map->HasTile(439));
  EXPECT_EQ(map->NextPreloadIndex(), 0);
  // The second round starts with tiles 0 to 3 again, which are already held, so the index moves on
  // and the count does not.
  map->Process();
  EXPECT_EQ(map->NextPreloadIndex(), 4);
  EXPECT_EQ(map->TileCount(), 440u);
}

TEST_F(BaseGameMapTest, TheLoaderAsksOnlyForTilesTheMapHas) {
  struct Case {
    int width, height, tiles;
  } cases[] = {
      {2048, 2048, 64},  // the battlefield: sides of whole tiles
      {1440, 900, 24},   // the manor
      {5391, 4992, 440},
  };
  for (const Case& c : cases) {
    auto map = Make(c.width, c.height);
    // One call prepares, tiles / 4 calls load everything, and three more run into the next round
    // to show that the count stops growing.
    for (int call = 0; call <= c.tiles / 4 + 3; ++call) map->Process();
    EXPECT_EQ(map->TileCount(), static_cast<size_t>(c.tiles)) << c.width << "x" << c.height;
    EXPECT_TRUE(map->HasTile(c.tiles - 1)) << c.width << "x" << c.height;
    EXPECT_FALSE(map->HasTile(c.tiles)) << c.width << "x" << c.height;
  }
}

// Neighbouring pixels of a square in the middle of the screen that differ by
// a step a player sees: the land's colours alone run smoothly, so these are
// the ground's grain.
int SharpSteps(const testsupport::Frame& frame) {
  // Compares 127 pairs in each of 128 rows, 16256 in all. A pair counts once, by its largest
  // difference in the three upper bytes; the lowest byte is left out.
  int steps = 0;
  for (int y = 320; y < 448; ++y) {
    for (int x = 448; x < 575; ++x) {
      const uint32_t a = frame.At(x, y), b = frame.At(x + 1, y);
      int most = 0;
      for (int shift = 8; shift <= 24; shift += 8) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      }
      steps += most >= 6;
    }
  }
  return steps;
}

TEST_F(BaseGameMapTest, TheWorldsGroundShowsItsGrainPixelForPixelButNotWhenFarSmaller) {
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  CBaseGameMap map(CMySize{5391, 4992}, "./ani/whole.ani");
  map.SetScaleRange(96, 256);
  // This centre is far enough from the edges that the clamp leaves it alone at both scales, so the
  // two pictures show the same place. At 96 half the screen covers 1365 x 1024 world pixels.
  map.SetViewPos(CMyPos{2600, 2300}, false, true, false);
  int steps[2] = {};
  const int scales[2] = {256, 96};
  for (int i = 0; i < 2; ++i) {
    map.SetScale(scales[i]);
    testsupport::Frame frame;
    for (int pass = 0; pass < 2; ++pass) {  // the tiles are made on the first
      testsupport::BeginFrame();
      map.Show();
      frame = testsupport::PresentFrame();
    }
    steps[i] = SharpSteps(frame);
  }
  // The limits are about 9 percent of the compared pairs for the full-size picture and under 2
  // percent for the small one.
  EXPECT_GT(steps[0], 1500) << "the ground at its own size is a blur";
  EXPECT_LT(steps[1], 300) << "the grain flickers on a map drawn far smaller";
}

}  // namespace basegamemap_test
