// Headless GL view: OpenGL ES 1.1 on Mesa's surfaceless EGL platform, with no
// window and no display. The engine draws into its own framebuffer object.
//
// Nothing shows a headless frame, but the frame must still end: Mesa's
// software driver queues each frame's draws for its rasteriser threads, and
// a program that never waits for them queues frame after frame, each holding
// its draws' memory. A window's buffer swap submits the frame and waits until
// the frame before it is drawn; the headless view does the same with a fence.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/GLExt.h"
#include "platform/GLView.h"

namespace platform {
namespace {

void* EglProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

class HeadlessGLView : public IGLView {
 public:
  explicit HeadlessGLView(const GLViewConfig& config) : IGLView(config) {}
  ~HeadlessGLView() override {
    if (m_display != EGL_NO_DISPLAY) {
      eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (m_frameDrawn != EGL_NO_SYNC_KHR) m_destroySync(m_display, m_frameDrawn);
      if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
      if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
      // The display stays initialised: terminating it unloads Mesa's driver,
      // whose few blocks kept until exit could then no longer be named.
    }
  }

  bool Init() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return Fail("eglGetPlatformDisplayEXT is missing");
    m_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr))
      return Fail("no surfaceless EGL display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail("eglBindAPI failed");
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, configAttribs, &config, 1, &count) || count < 1)
      return Fail("no OpenGL ES 1 config");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttribs);
    if (m_context == EGL_NO_CONTEXT) return Fail("eglCreateContext failed");
    // A tiny pbuffer keeps the context current on drivers without
    // surfaceless contexts; all drawing goes to framebuffer objects.
    const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, pbufferAttribs);
    if (!MakeCurrentImpl()) return Fail("eglMakeCurrent failed");
    LoadGLExt(EglProc);
    if (!GetGLExt().HasFramebuffers()) return Fail("no framebuffer objects");
    const char* extensions = eglQueryString(m_display, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_KHR_fence_sync")) {
      m_createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
      m_waitSync = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
      m_destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
      if (!m_waitSync || !m_destroySync) m_createSync = nullptr;  // all three or none
    }
    return true;
  }

  bool AttachColorBuffer() override {
    const GLExt& ext = GetGLExt();
    if (!ext.GenRenderbuffers || !ext.FramebufferRenderbuffer) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!m_colorBuffer) ext.GenRenderbuffers(1, &m_colorBuffer);
    ext.BindRenderbuffer(GL_RENDERBUFFER_OES, m_colorBuffer);
    ext.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, LayerWidth(), LayerHeight());
    ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colorBuffer);
    return glGetError() == GL_NO_ERROR;
  }

  bool PollInput(std::vector<ViewTouch>& touches, std::vector<ViewText>& text) override {
    touches.clear();
    text.clear();
    return true;
  }

 protected:
  bool MakeCurrentImpl() override {
    return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
  }
  // Ends the frame as a swap would: the frame's draws go to the rasteriser
  // (making its fence submits them), then the frame before it is waited
  // for, so only this frame is still being drawn while the next is built.
  // Without fences the frame is waited for whole.
  void ShowFrame() override {
    EGLSyncKHR drawn = m_createSync ? m_createSync(m_display, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
    if (drawn == EGL_NO_SYNC_KHR) glFinish();
    if (m_frameDrawn != EGL_NO_SYNC_KHR) {
      m_waitSync(m_display, m_frameDrawn, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
      m_destroySync(m_display, m_frameDrawn);
    }
    m_frameDrawn = drawn;
  }

 private:
  static bool Fail(const char* what) {
    ReportViewFault(std::string("cannot open the headless GL context: ") + what);
    return false;
  }

  EGLDisplay m_display = EGL_NO_DISPLAY;
  EGLContext m_context = EGL_NO_CONTEXT;
  EGLSurface m_surface = EGL_NO_SURFACE;
  GLuint m_colorBuffer = 0;  // the layer: a renderbuffer nothing shows (ends with the context)
  PFNEGLCREATESYNCKHRPROC m_createSync = nullptr;
  PFNEGLCLIENTWAITSYNCKHRPROC m_waitSync = nullptr;
  PFNEGLDESTROYSYNCKHRPROC m_destroySync = nullptr;
  EGLSyncKHR m_frameDrawn = EGL_NO_SYNC_KHR;  // the fence of the last frame shown
};

}  // namespace

std::unique_ptr<IGLView> CreateHeadlessGLView(const GLViewConfig& config) {
  auto view = std::make_unique<HeadlessGLView>(config);
  if (!view->Init()) return nullptr;
  return view;
}

}  // namespace platform
