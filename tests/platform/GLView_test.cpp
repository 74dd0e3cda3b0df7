#include "platform/GLView.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "platform/GLExt.h"

namespace glview_test {

struct Rgba {
  uint8_t r, g, b, a;
};

Rgba At(const std::vector<uint8_t>& frame, int width, int x, int y) {
  const uint8_t* p = &frame[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

SHARES_A_PROCESS(GLView);
SHARES_A_PROCESS(PictureFit);

TEST(GLView, HeadlessClearReadsBackAsLandscapeFrame) {
  platform::GLViewConfig config;
  config.screenWidth = 480;
  config.screenHeight = 320;
  auto view = platform::CreateGLView(config);
  ASSERT_TRUE(view) << "no headless OpenGL ES context";
  EXPECT_EQ(view->LayerWidth(), 320);
  EXPECT_EQ(view->LayerHeight(), 480);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).find("OpenGL ES-CM 1.1"),
            std::string::npos);

  const platform::GLExt& ext = platform::GetGLExt();
  GLuint fb = 0;
  ext.GenFramebuffers(1, &fb);
  ext.BindFramebuffer(GL_FRAMEBUFFER_OES, fb);
  ASSERT_TRUE(view->AttachColorBuffer());
  ASSERT_EQ(ext.CheckFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));

  glViewport(0, 0, 320, 480);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // A red strip along the buffer's right edge (high x) is the landscape
  // screen's top rows.
  glEnable(GL_SCISSOR_TEST);
  glScissor(310, 0, 10, 480);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  view->CaptureNextFrame();
  ASSERT_TRUE(view->Present());
  const auto& frame = view->LastFrame();
  ASSERT_EQ(frame.size(), 480u * 320u * 4u);
  Rgba top = At(frame, 480, 240, 5);
  Rgba middle = At(frame, 480, 240, 160);
  EXPECT_EQ(top.r, 255);
  EXPECT_EQ(top.b, 0);
  EXPECT_EQ(middle.r, 0);
  EXPECT_EQ(middle.b, 255);
  EXPECT_EQ(At(frame, 480, 240, 9).r, 255);
  EXPECT_EQ(At(frame, 480, 240, 10).r, 0);
}

TEST(GLView, PortraitToLandscapeTurnsTheBuffer) {
  // A 2 x 3 portrait buffer, rows bottom first, each pixel tagged with its
  // buffer position: value = 10 * row + column.
  const int w = 2, h = 3;
  std::vector<uint8_t> portrait(w * h * 4);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) portrait[(row * w + col) * 4] = static_cast<uint8_t>(10 * row + col);
  std::vector<uint8_t> land;
  platform::PortraitToLandscape(portrait.data(), w, h, land);
  ASSERT_EQ(land.size(), static_cast<size_t>(w * h * 4));
  // Screen (x, y) lies at buffer column W - 1 - y and row x from the top,
  // which is row H - 1 - x counted from the bottom.
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < h; ++x)
      EXPECT_EQ(land[(y * h + x) * 4], 10 * (h - 1 - x) + (w - 1 - y)) << x << "," << y;
}

TEST(GLView, ScreenshotIsAnRgbPngOfTheScreenSize) {
  std::vector<uint8_t> rgba(4 * 3 * 4, 0);
  rgba[0] = 200;  // top-left red
  rgba[3] = 17;   // alpha is dropped
  const std::string path = testsupport::DocDir() + "/shot.png";
  ASSERT_TRUE(platform::WritePng(path, rgba.data(), 4, 3));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 4u);
  EXPECT_EQ(image.height, 3u);
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(pixels[0], 200);
  EXPECT_FALSE(platform::WritePng(testsupport::DocDir() + "/no/such/dir/x.png", rgba.data(), 4, 3));
}

// Where the screen's picture lies in windows of other sizes: scaled to fit,
// its aspect kept, in the middle.
struct FitCase {
  int windowWidth, windowHeight;
  int x, y, width, height;
};

TEST(PictureFit, ScalesToFitKeepingTheAspectInTheMiddle) {
  const FitCase cases[] = {
      {1024, 768, 0, 0, 1024, 768},     // the screen's size: as it is
      {512, 384, 0, 0, 512, 384},       // half
      {1200, 800, 66, 0, 1067, 800},    // wider: bars left and right
      {1024, 1000, 0, 116, 1024, 768},  // taller: bars above and below
      {2048, 1536, 0, 0, 2048, 1536},   // twice
      {3, 1, 1, 0, 1, 1},               // hardly a window: a pixel
      {0, 384, 0, 0, 0, 0},             // none: nothing shows
  };
  for (const FitCase& c : cases) {
    const platform::PictureFit fit = platform::FitPicture(1024, 768, c.windowWidth, c.windowHeight);
    SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
    EXPECT_EQ(fit.x, c.x);
    EXPECT_EQ(fit.y, c.y);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
  }
}

TEST(PictureFit, BoxesOfThePictureCoverEveryWindowPixelTheyReach) {
  // Boxes x, y from the bottom left, as a frame's changed boxes are.
  struct BoxCase {
    int windowWidth, windowHeight;
    std::array<int, 4> box, shown;
  };
  const BoxCase cases[] = {
      // Not scaled: the same pixels.
      {1024, 768, {100, 200, 30, 40}, {100, 200, 30, 40}},
      // Halved: the box's pixels and, for the filter, a texel beyond.
      {512, 384, {100, 200, 30, 40}, {49, 99, 17, 22}},
      // Wider window: moved right past the bar.
      {1200, 800, {0, 0, 1024, 768}, {66, 0, 1067, 800}},
      // Taller window: the bar below lies under the picture's bottom row.
      {1024, 1000, {0, 0, 10, 10}, {0, 116, 10, 10}},
      // Reaching past the picture: held to it; wholly outside: empty.
      {512, 384, {1000, 700, 100, 100}, {499, 349, 13, 35}},
      {512, 384, {2000, 0, 10, 10}, {0, 0, 0, 0}},
  };
  for (const BoxCase& c : cases) {
    const platform::PictureFit fit = platform::FitPicture(1024, 768, c.windowWidth, c.windowHeight);
    SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " box at " +
                 std::to_string(c.box[0]) + "," + std::to_string(c.box[1]));
    EXPECT_EQ(fit.WindowBox(c.box), c.shown);
  }
}

TEST(PictureFit, WindowPointsGoToTheScreenPointsShownThere) {
  struct PointCase {
    int windowWidth, windowHeight;
    float wx, wy;
    bool inside;
    int x, y;
  };
  const PointCase cases[] = {
      {1024, 768, 512.5f, 384.5f, true, 512, 384},
      {512, 384, 256.5f, 100.5f, true, 513, 201},
      {1200, 800, 66.0f, 0.0f, true, 0, 0},        // the picture's top left corner
      {1200, 800, 30.0f, 400.0f, false, 0, 384},   // on the left bar: its nearest edge
      {1200, 800, 1190.0f, 900.0f, false, 1023, 767},
      {1024, 1000, 500.0f, 100.0f, false, 500, 0},  // on the bar above
  };
  for (const PointCase& c : cases) {
    const platform::PictureFit fit = platform::FitPicture(1024, 768, c.windowWidth, c.windowHeight);
    SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " at " +
                 std::to_string(c.wx) + "," + std::to_string(c.wy));
    int x = -1, y = -1;
    EXPECT_EQ(fit.ScreenPoint(c.wx, c.wy, x, y), c.inside);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

}  // namespace glview_test
