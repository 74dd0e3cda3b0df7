// Soldier figures drawn headless: the frame of each direction and action,
// runs that play once and say when they end, the size by the map's scale,
// and the idle animation mode.
#include "battle/Soldier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BattleTestSupport.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/ImageObj.h"
#include "engine/BaseFunc.h"
#include "engine/MyBitmap.h"
#include "ui/MySprite.h"

namespace soldier_test {

constexpr int kCell = 64;

// Frame n of the fixture sheet is one colour of its own.
uint32_t FrameColour(int n) { return (static_cast<uint32_t>(n * 8) << 16) | ((255u - n * 8) << 8) | 0x80u; }

// A sheet of 4 rows x 8 columns of 64 x 64 frames, each a solid colour.
bool WriteSheet(const std::string& name) {
  std::vector<uint8_t> rgba(8 * kCell * 4 * kCell * 4);
  for (int y = 0; y < 4 * kCell; ++y) {
    for (int x = 0; x < 8 * kCell; ++x) {
      const uint32_t c = FrameColour((y / kCell) * 8 + x / kCell);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * 8 * kCell + x) * 4];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
      p[3] = 255;
    }
  }
  return testsupport::WriteRgbaPng(testsupport::DocDir() + "/" + name, 8 * kCell, 4 * kCell, rgba);
}

class SoldierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.started);
    ASSERT_TRUE(WriteSheet("data/battletest/sheet.png"));
    image.reset(CreateImgObject("data/battletest/sheet.png"));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(sprite.Init(nullptr, image.get(), 4, 8, 32));
    soldier = std::make_unique<CSoldier>(&sprite);
    soldier->SetWorldPos(CMyPos{200, 100});
  }
  // Draws once after ms; the frame under the figure's middle (-1: none)
  // and what the draw returned.
  int DrawAfter(int ms, int action, int direction, int fps, bool* ended = nullptr) {
    platform::ClockAdvanceMs(ms);
    testsupport::BeginFrame();
    const bool result = soldier->Show(action, direction, fps);
    if (ended) *ended = result;
    const testsupport::Frame frame = testsupport::PresentFrame();
    const uint32_t rgb = frame.At(200 + kCell / 2, 100 + kCell / 2) >> 8;
    for (int n = 0; n < 32; ++n) {
      if (FrameColour(n) == rgb) return n;
    }
    return -1;
  }

  battletest::BattleScreen screen;
  std::unique_ptr<IImageObj> image;
  CMySprite sprite;
  std::unique_ptr<CSoldier> soldier;
};

SHARES_A_PROCESS(SoldierFrames);

TEST(SoldierFrames, TheTableOfDirectionsAndActions) {
  // Direction blocks: right 0, down 8, left 16, up 24, any other as right.
  const int blocks[][2] = {{4, 0}, {2, 8}, {3, 16}, {1, 24}, {0, 0}, {7, 0}};
  // Actions: walking 2 frames from 0, attacking 4 from 2, hit 2 from 6,
  // idle (and anything else) stands on the block's first frame.
  const int actions[][3] = {{1, 0, 2}, {2, 2, 4}, {3, 6, 2}, {0, 0, 0}, {9, 0, 0}};
  for (const auto& b : blocks) {
    for (const auto& a : actions) {
      int first = -1, count = -1;
      CSoldier::CalFramePos(a[0], b[0], &first, &count);
      EXPECT_EQ(first, b[1] + a[1]) << "direction " << b[0] << " action " << a[0];
      EXPECT_EQ(count, a[2]) << "direction " << b[0] << " action " << a[0];
    }
  }
}

// Attacking and hit frames play once at the given rate; the call that ends
// the run draws nothing and says so, and the next run starts afresh.
struct OnceCase {
  int action;
  int direction;
  std::vector<int> frames;
};

class SoldierOnceTest : public SoldierTest, public ::testing::WithParamInterface<OnceCase> {};

SHARES_A_PROCESS(SoldierOnceTest);

TEST_P(SoldierOnceTest, PlaysItsFramesOnceThenEnds) {
  const OnceCase& c = GetParam();
  for (int run = 0; run < 2; ++run) {
    std::vector<int> drawn;
    bool ended = false;
    drawn.push_back(DrawAfter(1, c.action, c.direction, 5, &ended));
    EXPECT_FALSE(ended);
    for (size_t i = 1; i < c.frames.size(); ++i) {
      EXPECT_EQ(DrawAfter(150, c.action, c.direction, 5, &ended), drawn.back()) << "not due yet";
      drawn.push_back(DrawAfter(60, c.action, c.direction, 5, &ended));
      EXPECT_FALSE(ended);
    }
    EXPECT_EQ(drawn, c.frames) << "run " << run;
    EXPECT_EQ(DrawAfter(210, c.action, c.direction, 5, &ended), -1);
    EXPECT_TRUE(ended);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, SoldierOnceTest,
                         ::testing::Values(OnceCase{2, 2, {10, 11, 12, 13}}, OnceCase{3, 1, {30, 31}},
                                           OnceCase{2, 3, {18, 19, 20, 21}}, OnceCase{3, 4, {6, 7}}));

SHARES_A_PROCESS(SoldierTest);

TEST_F(SoldierTest, WalkingLoopsAndIdleStandsStill) {
  bool ended = true;
  std::vector<int> walk;
  for (int i = 0; i < 5; ++i) walk.push_back(DrawAfter(101, 1, 2, 10, &ended));
  EXPECT_EQ(walk, (std::vector<int>{8, 9, 8, 9, 8}));
  EXPECT_FALSE(ended);
  // A run of another direction starts at its own first frame.
  EXPECT_EQ(DrawAfter(1, 2, 3, 5), 18);
  std::vector<int> idle;
  for (int i = 0; i < 3; ++i) idle.push_back(DrawAfter(300, 0, 1, 10, &ended));
  EXPECT_EQ(idle, (std::vector<int>{24, 24, 24}));
  EXPECT_FALSE(ended);
}

TEST_F(SoldierTest, TheMapsScaleSizesTheFrame) {
  struct ScaleCase {
    int scale;
    int size;
  };
  for (const ScaleCase c : {ScaleCase{256, 64}, ScaleCase{128, 32}, ScaleCase{200, 50}}) {
    screen.map->SetScale(c.scale);
    CMyPos origin;
    screen.map->getViewOrg(origin);
    screen.map->SetViewPos(origin, false, false, false);
    int x = 0, y = 0;
    screen.map->World2d2Screen(200, 100, &x, &y);
    testsupport::BeginFrame();
    soldier->Show(0, 4, 10);
    const testsupport::Frame frame = testsupport::PresentFrame();
    const testsupport::Frame::Box box = frame.BoxOf(FrameColour(0));
    EXPECT_EQ(box, (testsupport::Frame::Box{x, y, x + c.size, y + c.size})) << "scale " << c.scale;
  }
}

TEST_F(SoldierTest, WithoutSpriteNothingIsDrawn) {
  CSoldier none(nullptr);
  EXPECT_FALSE(none.Show(2, 4, 5));
  EXPECT_FALSE(none.DrawSoldierEx(2, 4, 5));
}

// In idle animation mode the figure stands on frame 16, not on the first
// frame of its direction, and plays its action's frames once only when the
// random test hits (about once in a hundred calls), then stands again.
TEST_F(SoldierTest, IdleAnimationStandsOnFrameSixteenAndSometimesPlays) {
  // The idle roll is seeded from the clock: a fixed start makes the run the
  // same every time, rather than a first-call hit failing one run in thirty.
  // The program clock counts from the program's real start, so the test
  // clock is set where the program clock reads a fixed 1,000 s.
  platform::ClockUseManual(1000, 0);
  const uint32_t gap = 1000000u - TimeGetTime();
  platform::ClockUseManual(1000 + gap / 1000, static_cast<int64_t>(gap % 1000) * 1000);
  ASSERT_EQ(TimeGetTime(), 1000000u);
  soldier->SetRandomAni(true);
  int calls = 0;
  // Standing until the test hits; looked at now and then.
  while (soldier->GetReady() == 1 && calls < 5000) {
    ++calls;
    if (calls % 50 == 1) {
      const int frame = DrawAfter(37, 2, 2, 5);
      EXPECT_EQ(frame, soldier->GetReady() == 1 ? 16 : 10);  // a hit starts the run at once
    } else {
      platform::ClockAdvanceMs(37);
      testsupport::BeginFrame();
      soldier->Show(2, 2, 5);
      CMyBitmap::End3D();
    }
  }
  ASSERT_EQ(soldier->GetReady(), 0) << "no idle animation in " << calls << " calls";
  EXPECT_GT(calls, 3);
  // The run that started plays the action's frames, then the figure stands.
  std::vector<int> run;
  bool ended = false;
  for (int i = 0; i < 60 && !ended; ++i) {
    const int frame = DrawAfter(37, 2, 2, 5, &ended);
    if (run.empty() || run.back() != frame) run.push_back(frame);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(run, (std::vector<int>{10, 11, 12, 13, 16}));
  EXPECT_EQ(soldier->GetReady(), 1);
}

}  // namespace soldier_test
