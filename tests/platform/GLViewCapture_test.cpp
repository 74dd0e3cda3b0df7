// Both views read back only the frames asked for: the others cost no
// read-back and leave the kept frame. A window's buffer holds the landscape
// screen itself, pixel for pixel as a screenshot reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SharedProcess.h"
#include "SkipOrFailInCI.h"
#include "platform/GLExt.h"
#include "platform/GLView.h"

namespace glviewcapture_test {

// A 480 x 320 view of the kind asked for, current, drawing into a new
// framebuffer that has the layer as its colour buffer, or for a window into
// the window's own buffer; null (the test skips)
// where a window cannot be made. Each kind is made once and lives as long as
// the process, as the program's view does: ending a window's display unloads
// the driver, and the leak checker can then no longer tell the few blocks
// the driver keeps until exit by their library.
platform::IGLView* MakeView(bool headless) {
  static platform::IGLView* views[2] = {nullptr, nullptr};
  platform::IGLView*& view = views[headless ? 1 : 0];
  if (!view) {
    if (!headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::GLViewConfig config;
    config.screenWidth = 480;
    config.screenHeight = 320;
    config.headless = headless;
    view = platform::CreateGLView(config).release();
    if (!view) return nullptr;
  }
  if (!view->MakeCurrent()) return nullptr;
  const platform::GLExt& ext = platform::GetGLExt();
  if (view->DrawsOnWindowBuffer()) {
    EXPECT_FALSE(view->AttachColorBuffer());
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    glViewport(0, 0, view->ScreenWidth(), view->ScreenHeight());
    return view;
  }
  GLuint fb = 0;
  ext.GenFramebuffers(1, &fb);
  ext.BindFramebuffer(GL_FRAMEBUFFER_OES, fb);
  EXPECT_TRUE(view->AttachColorBuffer());
  EXPECT_EQ(ext.CheckFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
  glViewport(0, 0, view->LayerWidth(), view->LayerHeight());
  return view;
}

// The red of the landscape screen's top left pixel after a clear to red.
int PresentClearedTo(platform::IGLView& view, float red) {
  glClearColor(red, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(view.Present());
  return view.LastFrame().empty() ? -1 : view.LastFrame()[0];
}

void ClearBox(int x, int y, int w, int h, float r, float g, float b) {
  glScissor(x, y, w, h);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

class GLViewCapture : public ::testing::TestWithParam<bool> {};  // headless or a window

SHARES_A_PROCESS(GLViewCapture);

TEST_P(GLViewCapture, OnlyTheFramesAskedForAreReadBack) {
  platform::IGLView* view = MakeView(GetParam());
  if (!view) SKIP_OR_FAIL_IN_CI("no GL view of this kind");
  view->CaptureNextFrame();
  EXPECT_EQ(PresentClearedTo(*view, 0.0f), 0);
  EXPECT_EQ(PresentClearedTo(*view, 1.0f), 0);  // nothing asked for, nothing read back
  view->CaptureNextFrame();
  EXPECT_EQ(PresentClearedTo(*view, 1.0f), 255);
  EXPECT_EQ(PresentClearedTo(*view, 0.0f), 255);  // not read back: the kept frame stays
  view->CaptureNextFrame();
  EXPECT_EQ(PresentClearedTo(*view, 0.0f), 0);
  EXPECT_EQ(PresentClearedTo(*view, 1.0f), 0);  // asked for once, kept once
}

INSTANTIATE_TEST_SUITE_P(Views, GLViewCapture, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Headless" : "Window";
                         });

TEST(GLViewWindow, ShowsTheLandscapeScreenPixelForPixel) {
  platform::IGLView* view = MakeView(false);
  if (!view) SKIP_OR_FAIL_IN_CI("no offscreen SDL video");
  // Corners of the landscape window in three colours and a one-pixel line
  // along its top row (GL counts rows from the bottom): any turn, mirror
  // or shift shows.
  glEnable(GL_SCISSOR_TEST);
  ClearBox(0, 0, 480, 320, 0.1f, 0.1f, 0.1f);
  ClearBox(0, 0, 100, 150, 1.0f, 0.0f, 0.0f);
  ClearBox(380, 170, 100, 150, 1.0f, 1.0f, 0.0f);
  ClearBox(0, 170, 100, 150, 0.0f, 0.0f, 1.0f);
  ClearBox(0, 319, 480, 1, 0.0f, 1.0f, 1.0f);
  glDisable(GL_SCISSOR_TEST);
  view->CaptureNextFrame();
  ASSERT_TRUE(view->Present());
  const std::vector<uint8_t>& screen = view->LastFrame();
  ASSERT_EQ(screen.size(), 480u * 320u * 4u);
  auto rgb = [&](int x, int y) {
    const uint8_t* p = &screen[(static_cast<size_t>(y) * 480 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgb(240, 0), (std::vector<int>{0, 255, 255}));
  EXPECT_EQ(rgb(5, 5), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(rgb(474, 5), (std::vector<int>{255, 255, 0}));
  EXPECT_EQ(rgb(5, 314), (std::vector<int>{255, 0, 0}));

  // What the window shows: its own buffer (an offscreen window's swap
  // leaves it as drawn), rows bottom first.
  std::vector<uint8_t> window(480 * 320 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 480, 320, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
  int differing = 0;
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 480; ++x) {
      const uint8_t* shown = &window[(static_cast<size_t>(319 - y) * 480 + x) * 4];
      const uint8_t* shot = &screen[(static_cast<size_t>(y) * 480 + x) * 4];
      differing += shown[0] != shot[0] || shown[1] != shot[1] || shown[2] != shot[2];
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace glviewcapture_test
