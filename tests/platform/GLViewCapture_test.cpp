// Both views read back only the frames asked for: the others cost no
// read-back and leave the kept frame. A window shows each frame turned into
// the landscape screen on the GL itself, pixel for pixel as a screenshot
// reads it; on an X display that is what the X server shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SharedProcess.h"
#include "ShownWindow.h"
#include "platform/GLExt.h"
#include "platform/GLView.h"

namespace glviewcapture_test {

// A 480 x 320 view of the kind asked for, current, drawing into a new
// framebuffer that has the layer as its colour buffer; null (the test skips)
// where a window cannot be made. Each kind is made once and lives as long as
// the process, as the program's view does: ending a window's display unloads
// the driver, and the leak checker can then no longer tell the few blocks
// the driver keeps until exit by their library.
platform::IGLView* MakeView(bool headless, const char* videoDriver = "offscreen") {
  static platform::IGLView* views[2] = {nullptr, nullptr};
  platform::IGLView*& view = views[headless ? 1 : 0];
  if (!view) {
    if (!headless) setenv("SDL_VIDEODRIVER", videoDriver, 1);
    platform::GLViewConfig config;
    config.screenWidth = 480;
    config.screenHeight = 320;
    config.headless = headless;
    view = platform::CreateGLView(config).release();
    if (!view) return nullptr;
  }
  if (!view->MakeCurrent()) return nullptr;
  const platform::GLExt& ext = platform::GetGLExt();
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
  if (!view) GTEST_SKIP() << "no GL view of this kind";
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

// Four corners of the portrait layer in four colours, and one-pixel lines
// along two of its edges: any turn, mirror or shift shows.
void DrawCornersAndEdges() {
  glEnable(GL_SCISSOR_TEST);
  ClearBox(0, 0, 320, 480, 0.1f, 0.1f, 0.1f);
  ClearBox(0, 0, 100, 150, 1.0f, 0.0f, 0.0f);
  ClearBox(220, 0, 100, 150, 0.0f, 1.0f, 0.0f);
  ClearBox(0, 330, 100, 150, 0.0f, 0.0f, 1.0f);
  ClearBox(220, 330, 100, 150, 1.0f, 1.0f, 0.0f);
  ClearBox(0, 0, 1, 480, 1.0f, 1.0f, 1.0f);
  ClearBox(0, 479, 320, 1, 0.0f, 1.0f, 1.0f);
  glDisable(GL_SCISSOR_TEST);
}

// Pixels where the window (RGBA, rows top first) differs from the screenshot.
int Differing(const std::vector<uint8_t>& window, const std::vector<uint8_t>& screen) {
  int differing = 0;
  for (size_t i = 0; i + 3 < window.size() && i + 3 < screen.size(); i += 4)
    differing += window[i] != screen[i] || window[i + 1] != screen[i + 1] || window[i + 2] != screen[i + 2];
  return differing;
}

TEST(GLViewWindow, ShowsTheLandscapeScreenPixelForPixel) {
  platform::IGLView* view = MakeView(false);
  if (!view) GTEST_SKIP() << "no offscreen SDL video";
  DrawCornersAndEdges();
  view->CaptureNextFrame();
  ASSERT_TRUE(view->Present());
  const std::vector<uint8_t>& screen = view->LastFrame();
  ASSERT_EQ(screen.size(), 480u * 320u * 4u);

  // What the window shows: its own buffer (an offscreen window's swap
  // leaves it as drawn), rows bottom first.
  platform::GetGLExt().BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
  std::vector<uint8_t> bottomFirst(480 * 320 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 480, 320, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  std::vector<uint8_t> window;
  for (int y = 319; y >= 0; --y)
    window.insert(window.end(), &bottomFirst[static_cast<size_t>(y) * 480 * 4],
                  &bottomFirst[static_cast<size_t>(y + 1) * 480 * 4]);
  EXPECT_EQ(Differing(window, screen), 0);
}

// A window on an X display (GLX's context and swap there) shows the
// screenshot's picture, the right way round; only run where there is one.
TEST(GLViewOnX, TheXServerShowsTheScreenshotsPicture) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  platform::IGLView* view = MakeView(false, "x11");
  ASSERT_NE(view, nullptr);
  DrawCornersAndEdges();
  view->CaptureNextFrame();
  ASSERT_TRUE(view->Present());
  const std::vector<uint8_t>& screen = view->LastFrame();
  ASSERT_EQ(screen.size(), 480u * 320u * 4u);

  const std::vector<uint8_t> shown = testsupport::ShownWindowPicture(480, 320);
  ASSERT_EQ(shown.size(), screen.size()) << "no 480 x 320 window on the display";
  EXPECT_EQ(Differing(shown, screen), 0);
  // The layer's top right corner (yellow) is the screen's top left, its top
  // edge (cyan) the screen's left edge.
  auto at = [&](int x, int y) { return &shown[(static_cast<size_t>(y) * 480 + x) * 4]; };
  EXPECT_EQ(std::vector<int>(at(5, 5), at(5, 5) + 3), (std::vector<int>{255, 255, 0}));
  EXPECT_EQ(std::vector<int>(at(0, 160), at(0, 160) + 3), (std::vector<int>{0, 255, 255}));
  EXPECT_EQ(std::vector<int>(at(474, 314), at(474, 314) + 3), (std::vector<int>{255, 0, 0}));
}

}  // namespace glviewcapture_test
