// A headless frame ends as a window's swap ends it: the software driver
// queues each frame's draws, and a view that never waits for them holds
// frame after frame of queued draws, so a long run's memory grows without
// end. Memory after four times the frames is what it was after the first.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <memory>

#include "platform/GLExt.h"
#include "platform/GLView.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator count (g++ ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace glviewframeend_test {

// Bytes the program holds on the heap now (the driver's blocks included).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  // Freed blocks wait in the sanitizer's quarantine, outside this count.
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

class FrameLoop {
 public:
  explicit FrameLoop(platform::IGLView& view) : m_view(view) {
    const platform::GLExt& ext = platform::GetGLExt();
    ext.GenFramebuffers(1, &m_framebuffer);
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    m_ok = view.AttachColorBuffer();
    glViewport(0, 0, view.LayerWidth(), view.LayerHeight());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  bool Ok() const { return m_ok; }

  // Many small blended draws a frame, as a screen of pictures and text
  // makes; the highest heap use after any frame is kept.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i, ++m_frame) {
      glClear(GL_COLOR_BUFFER_BIT);
      for (int q = 0; q < kDrawsPerFrame; ++q) {
        const float x = -1.0f + 0.01f * static_cast<float>((q * 7 + m_frame) % 190);
        const float y = -1.0f + 0.01f * static_cast<float>((q * 13) % 190);
        const GLfloat quad[] = {x, y, x + 0.05f, y, x, y + 0.05f, x + 0.05f, y + 0.05f};
        glColor4f(1.0f, 0.5f, 0.25f, 0.5f);
        glVertexPointer(2, GL_FLOAT, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      }
      ASSERT_TRUE(m_view.Present());
      m_peak = std::max(m_peak, HeapInUse());
    }
  }
  size_t Peak() const { return m_peak; }

 private:
  static constexpr int kDrawsPerFrame = 1000;
  platform::IGLView& m_view;
  GLuint m_framebuffer = 0;
  bool m_ok = false;
  int m_frame = 0;
  size_t m_peak = 0;
};

TEST(GLViewFrameEnd, HeadlessMemoryStaysFlatOverFrames) {
  platform::GLViewConfig config;
  config.screenWidth = 480;
  config.screenHeight = 320;
  auto view = platform::CreateGLView(config);
  ASSERT_TRUE(view) << "no headless OpenGL ES context";
  FrameLoop loop(*view);
  ASSERT_TRUE(loop.Ok());

  constexpr int kFrames = 25;
  loop.Run(kFrames);
  const size_t atN = loop.Peak();
  loop.Run(3 * kFrames);
  const size_t at4N = loop.Peak();
  // Queued frames held about a third of a megabyte each here; a tenth leaves
  // room for the allocator's own rounding.
  EXPECT_LE(at4N, atN + atN / 10) << "peak heap after " << kFrames << " frames: " << atN / 1024 << " KB, after "
                                  << 4 * kFrames << ": " << at4N / 1024 << " KB";
}

}  // namespace glviewframeend_test
