// A headless view that does not capture every frame reads back only the
// frames asked for: the others cost no read-back and leave the kept frame.
#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "platform/GLExt.h"
#include "platform/GLView.h"

namespace glviewcapture_test {

// The red of the landscape screen's top left pixel after a clear to red.
int PresentClearedTo(platform::IGLView& view, float red) {
  glClearColor(red, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(view.Present());
  return view.LastFrame().empty() ? -1 : view.LastFrame()[0];
}

SHARES_A_PROCESS(GLViewCapture);

TEST(GLViewCapture, OnlyTheFramesAskedForAreReadBack) {
  platform::GLViewConfig config;
  config.screenWidth = 480;
  config.screenHeight = 320;
  auto view = platform::CreateGLView(config);
  ASSERT_TRUE(view) << "no headless OpenGL ES context";
  const platform::GLExt& ext = platform::GetGLExt();
  GLuint fb = 0, rb = 0;
  ext.GenFramebuffers(1, &fb);
  ext.BindFramebuffer(GL_FRAMEBUFFER_OES, fb);
  ext.GenRenderbuffers(1, &rb);
  ext.BindRenderbuffer(GL_RENDERBUFFER_OES, rb);
  ASSERT_TRUE(view->RenderbufferStorage());
  ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, rb);
  glViewport(0, 0, 320, 480);

  // By default every frame is kept.
  EXPECT_EQ(PresentClearedTo(*view, 1.0f), 255);
  view->SetCaptureEveryFrame(false);
  EXPECT_EQ(PresentClearedTo(*view, 0.0f), 255);  // not read back: the kept frame stays
  view->CaptureNextFrame();
  EXPECT_EQ(PresentClearedTo(*view, 0.0f), 0);
  EXPECT_EQ(PresentClearedTo(*view, 1.0f), 0);  // asked for once, kept once
}

}  // namespace glviewcapture_test
