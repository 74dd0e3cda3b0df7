#include "platform/GLView.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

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

}  // namespace glview_test
