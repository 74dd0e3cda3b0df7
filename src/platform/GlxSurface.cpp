#include "platform/GlxSurface.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace platform {

namespace {

// A part of the frame is shown by the X server copying it from the driver's
// buffer (MIT-SHM's PutImage). When the desktop resizes the window after
// the program read its events and before that copy, the driver has taken
// the window's new size and the part, placed for the size the frame was
// drawn for, may lie outside its buffer: the server refuses the copy with
// BadValue, which Xlib's own handler answers by ending the program. The
// resize's event follows, and the frame after it is shown whole; only that
// refusal on the context's connection is passed over. Any other error goes
// to the handler that was there before.
struct RefusedShows {
  Display* display = nullptr;
  int shmOpcode = -1;
  int (*previous)(Display*, XErrorEvent*) = nullptr;
};
RefusedShows g_refused;
constexpr int kShmPutImage = 3;  // X_ShmPutImage: MIT-SHM's minor request code

int PassOverRefusedShow(Display* display, XErrorEvent* e) {
  if (display == g_refused.display && e->request_code == g_refused.shmOpcode && e->minor_code == kShmPutImage &&
      e->error_code == BadValue)
    return 0;
  return g_refused.previous ? g_refused.previous(display, e) : 0;
}

void PassOverRefusedShows(Display* display) {
  int event = 0, error = 0;
  if (!XQueryExtension(display, "MIT-SHM", &g_refused.shmOpcode, &event, &error)) return;
  g_refused.display = display;
  g_refused.previous = XSetErrorHandler(PassOverRefusedShow);
}

// After the connection is closed (closing reads what errors it still has).
void StopPassingOver(Display* display) {
  if (g_refused.display != display) return;
  int (*now)(Display*, XErrorEvent*) = XSetErrorHandler(g_refused.previous);
  // A handler set after ours stays.
  if (now != PassOverRefusedShow) XSetErrorHandler(now);
  g_refused = RefusedShows();
}

}  // namespace

struct GlxSurface::Handles {
  // The context has an X connection of its own: SDL's connection carries the
  // window's events, this one the GL's requests and swaps.
  Display* display = nullptr;
  GLXFBConfig config = nullptr;
  GLXContext context = nullptr;
  Window window = 0;

  ~Handles() {
    if (!display) return;
    if (context) {
      glXMakeContextCurrent(display, None, None, nullptr);
      glXDestroyContext(display, context);
    }
    XCloseDisplay(display);
    StopPassingOver(display);
  }
};

namespace {

bool HasExtension(Display* display, const char* name) {
  const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
  const size_t length = std::strlen(name);
  for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += length) {
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

// Context creation that GLX refuses raises an X error, whose default handler
// ends the program; while one is made, errors are only counted.
int g_xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++g_xErrors;
  return 0;
}

int Attribute(Display* display, GLXFBConfig config, int name) {
  int value = 0;
  glXGetFBConfigAttrib(display, config, name, &value);
  return value;
}

}  // namespace

std::unique_ptr<GlxSurface> GlxSurface::Open(std::string& why) {
  auto handles = std::make_unique<Handles>();
  handles->display = XOpenDisplay(nullptr);
  if (!handles->display) {
    why = "no X display";
    return nullptr;
  }
  Display* display = handles->display;
  int major = 0, minor = 0;
  if (!glXQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 4)) {
    why = "no GLX 1.4";
    return nullptr;
  }
  if (!HasExtension(display, "GLX_ARB_create_context") || !HasExtension(display, "GLX_EXT_create_context_es_profile")) {
    why = "GLX makes no OpenGL ES contexts";
    return nullptr;
  }
  // The engine draws straight into the window's buffer, with a depth buffer
  // as its own framebuffer has one.
  const int wanted[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                        GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8,
                        GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
  // Of those, the least: the smallest depth, no stencil, alpha or samples
  // where offered (each costs clearing or resolving every frame).
  int best = -1, bestExtra = 0;
  for (int i = 0; i < count; ++i) {
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[i]);
    if (!visual) continue;
    XFree(visual);
    const int extra = Attribute(display, configs[i], GLX_DEPTH_SIZE) + Attribute(display, configs[i], GLX_STENCIL_SIZE) +
                      Attribute(display, configs[i], GLX_SAMPLES) * 64 + Attribute(display, configs[i], GLX_ALPHA_SIZE);
    if (best < 0 || extra < bestExtra) {
      best = i;
      bestExtra = extra;
    }
  }
  if (best >= 0) handles->config = configs[best];
  if (configs) XFree(configs);
  if (!handles->config) {
    why = "no double-buffered RGB configuration";
    return nullptr;
  }
  const auto visualId = static_cast<unsigned long>(Attribute(display, handles->config, GLX_VISUAL_ID));
  return std::unique_ptr<GlxSurface>(new GlxSurface(std::move(handles), visualId));
}

GlxSurface::GlxSurface(std::unique_ptr<Handles> handles, unsigned long visualId)
    : m_handles(std::move(handles)), m_visualId(visualId) {}

GlxSurface::~GlxSurface() = default;

bool GlxSurface::Attach(SDL_Window* window, std::string& why) {
  Handles& h = *m_handles;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    why = "the window is not an X window";
    return false;
  }
  auto createContext = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  if (!createContext) {
    why = "no glXCreateContextAttribsARB";
    return false;
  }
  const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 1, GLX_CONTEXT_MINOR_VERSION_ARB, 1,
                            GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_ES_PROFILE_BIT_EXT, None};
  g_xErrors = 0;
  XSync(h.display, False);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(CountXError);
  h.context = createContext(h.display, h.config, nullptr, True, attributes);
  XSync(h.display, False);
  XSetErrorHandler(previous);
  if (!h.context || g_xErrors > 0) {
    why = "GLX made no OpenGL ES 1.1 context";
    return false;
  }
  h.window = info.info.x11.window;
  if (!MakeCurrent()) {
    why = "the GLX context could not be made current";
    return false;
  }
  if (HasExtension(h.display, "GLX_MESA_copy_sub_buffer")) {
    m_copySubBuffer = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    if (m_copySubBuffer) PassOverRefusedShows(h.display);
  }
  if (HasExtension(h.display, "GLX_EXT_swap_control")) {
    auto swapInterval = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
    if (swapInterval) swapInterval(h.display, h.window, 1);
  } else if (HasExtension(h.display, "GLX_MESA_swap_control")) {
    auto swapInterval = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
    if (swapInterval) swapInterval(1);
  }
  return true;
}

bool GlxSurface::MakeCurrent() {
  Handles& h = *m_handles;
  return glXMakeContextCurrent(h.display, h.window, h.window, h.context) == True;
}

void GlxSurface::Resized() {
  // The driver sizes the window's buffers anew after a swap. The back buffer
  // holds what the window shows (frames shown in part copy from it), so
  // this swap shows nothing new.
  Swap();
}

void GlxSurface::Swap() { glXSwapBuffers(m_handles->display, m_handles->window); }

void GlxSurface::ShowPart(int x, int y, int width, int height) {
  if (m_copySubBuffer && width > 0 && height > 0)
    m_copySubBuffer(m_handles->display, m_handles->window, x, y, width, height);
}

void* GlxSurface::GetProc(const char* name) {
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace platform
