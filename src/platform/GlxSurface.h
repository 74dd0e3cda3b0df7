#pragma once
// An OpenGL ES 1.1 context on an X window made through GLX rather than EGL.
// Mesa's software driver shows a GLX window's frame through shared memory
// (MIT-SHM): the X server copies it straight from the driver's buffer. Its
// EGL path sends the whole frame through the X connection's socket instead,
// which costs the program and the X server more than drawing most frames.
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

class GlxSurface {
 public:
  // Finds a double-buffered 8-bit RGB configuration with a depth buffer
  // (the least deep offered), without stencil or multisampling where
  // offered, on the display named by DISPLAY; null with the reason when
  // there is no such display or configuration.
  static std::unique_ptr<GlxSurface> Open(std::string& why);
  ~GlxSurface();
  GlxSurface(const GlxSurface&) = delete;
  GlxSurface& operator=(const GlxSurface&) = delete;

  // The X visual a window must be made with to take the context; SDL's
  // next window is made with it.
  unsigned long VisualId() const { return m_visualId; }
  // Makes an OpenGL ES 1.1 context for SDL's X window (made with VisualId)
  // and makes it current; false with the reason when GLX refuses.
  bool Attach(SDL_Window* window, std::string& why);
  bool MakeCurrent();
  // The window was resized: the driver's buffers take the new size before
  // the next frame is drawn. It looks at the window's size only after a
  // swap, so frames shown in part (no swap) would go on drawing on buffers
  // of the old size.
  void Resized();
  // Shows the back buffer; swaps wait for the display's refresh where the
  // display offers it.
  void Swap();
  // Whether a part of the back buffer can be shown alone
  // (GLX_MESA_copy_sub_buffer), and shows one: x, y from the bottom left.
  bool CanShowPart() const { return m_copySubBuffer != nullptr; }
  void ShowPart(int x, int y, int width, int height);
  static void* GetProc(const char* name);

 private:
  struct Handles;
  explicit GlxSurface(std::unique_ptr<Handles> handles, unsigned long visualId);

  std::unique_ptr<Handles> m_handles;
  unsigned long m_visualId = 0;
  void (*m_copySubBuffer)(void* display, unsigned long window, int x, int y, int width, int height) = nullptr;
};

}  // namespace platform
