#include "core/SptAtlasAnimate.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineDevice.h"
#include "TestRoot.h"
#include "platform/Clock.h"

namespace sptatlasanimate_test {

const uint32_t kColours[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF};  // RGBA

// Atlas 1: four 16 x 16 frames side by side, red, green, blue, yellow;
// atlas 2 names a picture that does not exist.
class AtlasAnimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/spriteatlas.ini",
                                       "[total]\ncount=2\n"
                                       "[00001]\nframewidth=16\nframeheight=16\nframecount=4\nsrcfile=data/t/f.png\n"
                                       "[00002]\nframewidth=16\nframeheight=16\nframecount=4\nsrcfile=data/t/x.png\n"));
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x)
        for (int shift = 24; shift >= 0; shift -= 8) rgba.push_back(static_cast<uint8_t>(kColours[x / 16] >> shift));
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/data/t/f.png", 64, 16, rgba));
    platform::ClockUseManual(100, 0);
  }
  void TearDown() override { platform::ClockUseReal(); }

  // The colour (0xRRGGBB) drawn at the animation's point, and how many pixels.
  static std::pair<uint32_t, int> Draw(CSptAtlasAnimate& anim) {
    testsupport::BeginFrame();
    anim.Show(10, 10);
    const testsupport::Frame frame = testsupport::PresentFrame();
    return {frame.At(12, 12) >> 8, frame.Count(frame.At(12, 12) >> 8)};
  }
};

TEST_F(AtlasAnimateTest, FramesFollowTheClockAndWrap) {
  CSptAtlasAnimate all(1, 100);
  EXPECT_EQ(Draw(all).first, 0xFF0000u);
  platform::ClockAdvanceMs(150);
  EXPECT_EQ(Draw(all).first, 0x00FF00u);
  platform::ClockAdvanceMs(300);  // 450 ms: frame 4 wraps to 0
  EXPECT_EQ(Draw(all).first, 0xFF0000u);
  all.m_bRunning = false;  // a stopped animation keeps its frame
  platform::ClockAdvanceMs(100);
  EXPECT_EQ(Draw(all).first, 0xFF0000u);
}

TEST_F(AtlasAnimateTest, ARunOfFramesAndScale) {
  CSptAtlasAnimate run(1, 100, 2, 3);
  run.m_fScale = 512.0f;
  const auto blue = Draw(run);
  EXPECT_EQ(blue.first, 0x0000FFu);
  // Twice the 16 x 16 frame (edge texels may blend with the next cell).
  EXPECT_GT(blue.second, 28 * 28);
  EXPECT_LE(blue.second, 32 * 32);
  platform::ClockAdvanceMs(100);
  EXPECT_EQ(Draw(run).first, 0xFFFF00u);
  platform::ClockAdvanceMs(100);
  EXPECT_EQ(Draw(run).first, 0x0000FFu);
}

TEST_F(AtlasAnimateTest, NothingToDraw) {
  CSptAtlasAnimate noTime(1, 0);
  CSptAtlasAnimate emptyRun(1, 100, 3, 2);
  CSptAtlasAnimate noPicture(2, 100);
  CSptAtlasAnimate unknown(9, 100);
  for (CSptAtlasAnimate* anim : {&noTime, &emptyRun, &noPicture, &unknown}) {
    testsupport::BeginFrame();
    anim->Show(10, 10);
    EXPECT_EQ(testsupport::PresentFrame().At(12, 12) >> 8, 0u);
  }
}

}  // namespace sptatlasanimate_test
