// Window GL view for a person: an SDL2 window with an OpenGL ES 1.1 context,
// made through GLX on X (see GlxSurface.h), by SDL elsewhere or where GLX
// cannot make one. The engine draws straight into the window's own buffer,
// turning its pictures onto the landscape window as it draws them;
// presenting only swaps. No copy of the frame, on the GL or the processor.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/GLExt.h"
#include "platform/GLView.h"
#include "platform/GlxSurface.h"

namespace platform {
namespace {

void* SdlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// The display the person asked the window on.
std::string DisplayName() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "(none named)";
}

// Left to itself, SDL falls back on drivers that draw where nobody sees
// (offscreen, dummy) when no display answers: those serve only a run that
// names them in SDL_VIDEODRIVER. Otherwise the window goes on the display
// the environment names, and on no other.
void ChooseDisplayDrivers() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
}

class WindowGLView : public IGLView {
 public:
  explicit WindowGLView(const GLViewConfig& config) : IGLView(config), m_title(config.title) {}
  ~WindowGLView() override {
    m_glx.reset();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Init() {
    // A mouse click arrives as a finger, so one event family serves both.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Ctrl-C and SIGTERM are the shell's (platform/EndSignals): SDL would
    // turn them into a plain quit and the run's status would lose them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ChooseDisplayDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return FailDisplay((std::string("no display server answers there (") + SDL_GetError() + ")").c_str());
    m_sdlStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0 && OpenGlx()) return true;
    return OpenSdlGL();
  }

  bool DrawsOnWindowBuffer() const override { return true; }
  bool ShowsParts() const override { return m_glx && m_glx->CanShowPart(); }
  bool AttachColorBuffer() override { return false; }

  bool PollInput(std::vector<ViewTouch>& touches, std::vector<ViewText>& text) override {
    touches.clear();
    text.clear();
    m_wheelSteps = 0;
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Fingers come as fractions of the window; the picture may lie
          // scaled in it, with bars beside it where no control is.
          const PictureFit fit = Fit();
          const auto windowX = [this](float at) { return at * static_cast<float>(m_drawableWidth); };
          const auto windowY = [this](float at) { return at * static_cast<float>(m_drawableHeight); };
          ViewTouch t;
          t.state = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
          const bool inside = fit.ScreenPoint(windowX(e.tfinger.x), windowY(e.tfinger.y), t.x, t.y);
          // A touch that begins on a bar touches nothing, to its end; one
          // that leaves the picture goes on along its edge.
          if (e.type == SDL_FINGERDOWN) m_touchOnBar = !inside;
          if (m_touchOnBar) {
            if (e.type == SDL_FINGERUP) m_touchOnBar = false;
            break;
          }
          t.prevX = t.x;
          t.prevY = t.y;
          if (e.type == SDL_FINGERMOTION) {
            fit.ScreenPoint(windowX(e.tfinger.x - e.tfinger.dx), windowY(e.tfinger.y - e.tfinger.dy), t.prevX,
                            t.prevY);
          } else if (e.type == SDL_FINGERUP) {
            t.prevX = m_lastX;
            t.prevY = m_lastY;
          }
          m_lastX = t.x;
          m_lastY = t.y;
          t.ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
          touches.push_back(t);
          break;
        }
        case SDL_MOUSEWHEEL:
          m_wheelSteps += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) m_shown = false;
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m_drawableWidth = e.window.data1;
            m_drawableHeight = e.window.data2;
            if (m_glx) m_glx->Resized();
          }
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) m_shown = true;
          // What the window showed may be gone: frames that change nothing
          // are not shown, so the next is shown whole.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_showWhole = true;
          break;
        case SDL_TEXTINPUT: {
          ViewText typed;
          typed.utf8 = e.text.text;
          text.push_back(typed);
          break;
        }
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
            text.push_back({ViewText::kReturn, ""});
          } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
            text.push_back({ViewText::kBackspace, ""});
          }
          break;
        default: break;
      }
    }
    return open;
  }

 protected:
  bool MakeCurrentImpl() override {
    return m_glx ? m_glx->MakeCurrent() : SDL_GL_MakeCurrent(m_window, m_context) == 0;
  }

  void ShowParts(const std::vector<std::array<int, 4>>& boxes) override {
    for (const std::array<int, 4>& box : boxes) m_glx->ShowPart(box[0], box[1], box[2], box[3]);
  }

  void ShowFrame() override {
    if (m_glx) {
      m_glx->Swap();
    } else {
      SDL_GL_SwapWindow(m_window);
    }
  }

 private:
  static bool Fail(const char* what) {
    ReportViewFault(std::string("cannot open the window's GL context: ") + what);
    return false;
  }

  static bool FailDisplay(const char* what) {
    ReportViewFault("cannot open the display " + DisplayName() + ": " + what);
    return false;
  }

  bool CreateWindow(Uint32 flags) {
    m_window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_screenWidth,
                                m_screenHeight, flags | SDL_WINDOW_SHOWN);
    return m_window != nullptr;
  }

  // On X the context comes from GLX, whose swaps go through shared memory;
  // when that fails the window is made again for SDL's own context.
  bool OpenGlx() {
    std::string why;
    m_glx = GlxSurface::Open(why);
    if (m_glx) {
      SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(m_glx->VisualId()).c_str());
      if (!CreateWindow(0)) {
        why = SDL_GetError();
      } else if (m_glx->Attach(m_window, why)) {
        LoadGLExt(GlxSurface::GetProc);
        if (GetGLExt().HasFramebuffers()) return true;
        why = "no framebuffer objects";
      }
      SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, nullptr);
    }
    std::fprintf(stderr, "window GL view: %s; using SDL's context\n", why.c_str());
    m_glx.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    return false;
  }

  bool OpenSdlGL() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    // The engine draws straight into the window's buffer, with a depth
    // buffer as its own framebuffer has one, and no stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    if (!CreateWindow(SDL_WINDOW_OPENGL)) return Fail(SDL_GetError());
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return Fail(SDL_GetError());
    // Swaps wait for the display's refresh where the display offers it;
    // the shell paces the frames either way.
    SDL_GL_SetSwapInterval(1);
    LoadGLExt(SdlProc);
    if (!GetGLExt().HasFramebuffers()) return Fail("no framebuffer objects");
    return true;
  }

  std::string m_title;
  bool m_sdlStarted = false;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<GlxSurface> m_glx;  // the context on X
  SDL_GLContext m_context = nullptr;  // elsewhere
  int m_lastX = 0;  // the finger's last point, the previous point of its end
  int m_lastY = 0;
  bool m_touchOnBar = false;  // the finger down now began beside the picture
};

}  // namespace

std::unique_ptr<IGLView> CreateWindowGLView(const GLViewConfig& config) {
  auto view = std::make_unique<WindowGLView>(config);
  if (!view->Init()) return nullptr;
  return view;
}

}  // namespace platform
