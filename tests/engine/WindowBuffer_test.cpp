// In a window the engine draws straight into the window's landscape buffer,
// turning what it draws for its portrait buffer a quarter further; headless
// it draws the portrait buffer, which the screenshot turns. Either way the
// player's screen is the same: pictures, clip rectangles and render targets
// land on the same screen pixels, the right way round, and on an X display
// the X server shows the screenshot's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineDevice.h"
#include "ShownWindow.h"
#include "SkipOrFailInCI.h"
#include "engine/MyBitmap.h"
#include "engine/TargetBmp.h"
#include "platform/GLView.h"

namespace windowbuffer_test {

using testsupport::Frame;

enum class View { kHeadless, kWindow, kXWindow };

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF;

class WindowBufferTest : public ::testing::TestWithParam<View> {
 protected:
  void SetUp() override {
    if (GetParam() == View::kXWindow) {
      const char* display = std::getenv("DISPLAY");
      if (!display || !*display) SKIP_OR_FAIL_IN_CI("no X display");
      setenv("SDL_VIDEODRIVER", "x11", 1);
    } else if (GetParam() == View::kWindow) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    const bool started = testsupport::StartEngineDevice(480, 320, GetParam() == View::kHeadless);
    if (!started && GetParam() == View::kWindow) SKIP_OR_FAIL_IN_CI("no offscreen SDL video");
    ASSERT_TRUE(started);
    ASSERT_EQ(testsupport::EngineView()->DrawsOnWindowBuffer(), GetParam() != View::kHeadless);
  }
};

// Blocks in three corners, one through a clip rectangle, a render target
// shown on the screen, and a block after it (the screen's turn, viewport and
// projection back after the target's own).
TEST_P(WindowBufferTest, TheScreenIsTheSameRightWayRound) {
  ITargetBmp* target = TargetBmpCreate(64, 32);
  ASSERT_NE(target, nullptr);
  testsupport::BeginFrame();
  CMyBitmap::ShowBlock(10, 20, 110, 70, 0xFF000000 | kRed);
  CMyBitmap::ShowBlock(400, 250, 470, 310, 0xFF000000 | kGreen);
  CMyBitmap::BeginClip({200, 100, 260, 160});
  CMyBitmap::ShowBlock(0, 0, 480, 320, 0xFF000000 | kBlue);
  CMyBitmap::EndClip();
  ASSERT_TRUE(target->BeginScene());
  CMyBitmap::ClearBuffer(false, true, 0xFF000000 | kYellow);
  CMyBitmap::ShowBlock(0, 0, 16, 32, 0xFF000000 | kRed);
  target->EndScene();
  target->Show(300, 20, 64, 32);
  CMyBitmap::ShowBlock(20, 250, 90, 300, 0xFF000000 | kCyan);
  const Frame f = testsupport::PresentFrame();
  target->Release();

  EXPECT_EQ(f.BoxOf(kBlue), (Frame::Box{200, 100, 260, 160}));
  EXPECT_EQ(f.BoxOf(kGreen), (Frame::Box{400, 250, 470, 310}));
  EXPECT_EQ(f.BoxOf(kCyan), (Frame::Box{20, 250, 90, 300}));
  // The target's red band is its left quarter, on the screen too.
  EXPECT_EQ(f.At(330, 36) >> 8, kYellow);
  EXPECT_EQ(f.At(306, 36) >> 8, kRed);
  EXPECT_EQ(f.At(360, 36) >> 8, kYellow);
  EXPECT_EQ(f.At(60, 45) >> 8, kRed);
  EXPECT_EQ(f.At(240, 60) >> 8, 0u);

  if (GetParam() == View::kXWindow) {
    const std::vector<uint8_t> shown = testsupport::ShownWindowPicture(480, 320);
    ASSERT_EQ(shown.size(), f.rgba.size()) << "no 480 x 320 window on the display";
    int differing = 0;
    for (size_t i = 0; i < shown.size(); i += 4)
      differing += shown[i] != f.rgba[i] || shown[i + 1] != f.rgba[i + 1] || shown[i + 2] != f.rgba[i + 2];
    EXPECT_EQ(differing, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, WindowBufferTest, ::testing::Values(View::kHeadless, View::kWindow, View::kXWindow),
                         [](const ::testing::TestParamInfo<View>& info) {
                           return std::string(info.param == View::kHeadless ? "Headless"
                                              : info.param == View::kWindow ? "Window"
                                                                             : "XWindow");
                         });

}  // namespace windowbuffer_test
