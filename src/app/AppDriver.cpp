#include "app/AppDriver.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/Clock.h"
#include "platform/GLExt.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace app {
namespace {

constexpr int kFrameMs = 33;  // 30 frames a second

int64_t NowMs() {
  const platform::ClockReading r = platform::ClockNow();
  return r.seconds * 1000 + r.microseconds / 1000;
}

// The view's layer as the engine uses it: a framebuffer object whose colour
// renderbuffer takes the layer's portrait storage.
class LayerFramebuffer {
 public:
  bool Create(platform::IGLView& view) {
    const platform::GLExt& ext = platform::GetGLExt();
    ext.GenFramebuffers(1, &m_framebuffer);
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    ext.GenRenderbuffers(1, &m_colour);
    ext.BindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
    if (!view.RenderbufferStorage()) return false;
    ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
    glViewport(0, 0, view.LayerWidth(), view.LayerHeight());
    return ext.CheckFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
  }

 private:
  GLuint m_framebuffer = 0;
  GLuint m_colour = 0;
};

}  // namespace

int RunDriver(const DriverOptions& options) {
  platform::SetRootDir(options.root);
  std::error_code ec;
  std::filesystem::create_directories(platform::DocumentsDir(), ec);
  if (!std::filesystem::is_directory(platform::BundleDir())) {
    std::fprintf(stderr, "k5client: no application bundle at %s\n", platform::BundleDir().c_str());
    return 1;
  }

  platform::GLViewConfig config;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.headless = options.headless;
  auto view = platform::CreateGLView(config);
  if (!view) {
    std::fprintf(stderr, "k5client: cannot open the GL view\n");
    return 1;
  }
  LayerFramebuffer layer;
  if (!layer.Create(*view)) {
    std::fprintf(stderr, "k5client: cannot set up the GL layer\n");
    return 1;
  }

  std::vector<platform::ViewTouch> touches;
  int64_t next = NowMs();
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    if (!view->PollEvents(touches)) break;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view->Present();
    if (!options.headless) {
      // Swap does not pace frames on every display: keep the game's pace.
      next += kFrameMs;
      const int64_t wait = next - NowMs();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      else next = NowMs();
    }
  }

  if (!options.screenshot.empty() && !view->SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "k5client: cannot write %s\n", options.screenshot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
