// Window GL view for a person: an SDL2 window with an OpenGL ES 1.1 context,
// made through GLX on X (see GlxSurface.h), by SDL elsewhere or where GLX
// cannot make one. The engine draws into its portrait framebuffer object,
// whose colour buffer is a texture; presenting draws that texture turned
// into landscape over the window and swaps. The frame never leaves the GL:
// no read-back, no turning on the processor, no upload.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/GLExt.h"
#include "platform/GLView.h"
#include "platform/GlxSurface.h"

namespace platform {
namespace {

void* SdlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// The present draws with its own state; everything it touches is put back
// so the engine finds the GL state it left.
class SavedState {
 public:
  SavedState() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_framebuffer);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &m_activeTexture);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &m_clientActiveTexture);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_arrayBuffer);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &m_texEnvMode);
    glGetFloatv(GL_CURRENT_COLOR, m_color);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &m_vertexPointer);
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &m_vertexSize);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &m_vertexType);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &m_vertexStride);
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &m_texPointer);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &m_texSize);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &m_texType);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &m_texStride);
    for (int i = 0; i < kCapCount; ++i) m_caps[i] = glIsEnabled(kCaps[i]);
    for (int i = 0; i < kArrayCount; ++i) m_arrays[i] = glIsEnabled(kArrays[i]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glGetIntegerv(GL_MATRIX_MODE, &m_matrixMode);
  }
  ~SavedState() {
    const GLExt& ext = GetGLExt();
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_framebuffer));
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_arrayBuffer));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_texEnvMode);
    glColor4f(m_color[0], m_color[1], m_color[2], m_color[3]);
    glVertexPointer(m_vertexSize, static_cast<GLenum>(m_vertexType), m_vertexStride, m_vertexPointer);
    glTexCoordPointer(m_texSize, static_cast<GLenum>(m_texType), m_texStride, m_texPointer);
    for (int i = 0; i < kCapCount; ++i) m_caps[i] ? glEnable(kCaps[i]) : glDisable(kCaps[i]);
    for (int i = 0; i < kArrayCount; ++i)
      m_arrays[i] ? glEnableClientState(kArrays[i]) : glDisableClientState(kArrays[i]);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(m_matrixMode));
    glActiveTexture(static_cast<GLenum>(m_activeTexture));
    glClientActiveTexture(static_cast<GLenum>(m_clientActiveTexture));
  }

 private:
  static constexpr int kCapCount = 9;
  static constexpr GLenum kCaps[kCapCount] = {GL_TEXTURE_2D, GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_ALPHA_TEST,
                                              GL_STENCIL_TEST, GL_CULL_FACE, GL_LIGHTING, GL_FOG};
  static constexpr int kArrayCount = 4;
  static constexpr GLenum kArrays[kArrayCount] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY,
                                                  GL_NORMAL_ARRAY};
  GLint m_framebuffer = 0, m_viewport[4] = {}, m_activeTexture = 0, m_clientActiveTexture = 0, m_texture = 0;
  GLint m_arrayBuffer = 0, m_texEnvMode = 0, m_matrixMode = 0;
  GLfloat m_color[4] = {};
  void* m_vertexPointer = nullptr;
  void* m_texPointer = nullptr;
  GLint m_vertexSize = 4, m_vertexType = GL_FLOAT, m_vertexStride = 0;
  GLint m_texSize = 4, m_texType = GL_FLOAT, m_texStride = 0;
  GLboolean m_caps[kCapCount] = {};
  GLboolean m_arrays[kArrayCount] = {};
};

class WindowGLView : public IGLView {
 public:
  explicit WindowGLView(const GLViewConfig& config) : IGLView(config), m_title(config.title) {}
  ~WindowGLView() override {
    if ((m_glx || m_context) && m_layer && MakeCurrentImpl()) glDeleteTextures(1, &m_layer);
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
    m_sdlStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0 && OpenGlx()) return true;
    return OpenSdlGL();
  }

  bool AttachColorBuffer() override {
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (!m_layer) glGenTextures(1, &m_layer);
    glBindTexture(GL_TEXTURE_2D, m_layer);
    // Drawn onto the window pixel for pixel: nearest sampling copies it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, LayerWidth(), LayerHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    GetGLExt().FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_layer, 0);
    return glGetError() == GL_NO_ERROR;
  }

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
          ViewTouch t;
          t.state = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
          t.x = static_cast<int>(e.tfinger.x * m_screenWidth);
          t.y = static_cast<int>(e.tfinger.y * m_screenHeight);
          t.prevX = t.x;
          t.prevY = t.y;
          if (e.type == SDL_FINGERMOTION) {
            t.prevX = static_cast<int>((e.tfinger.x - e.tfinger.dx) * m_screenWidth);
            t.prevY = static_cast<int>((e.tfinger.y - e.tfinger.dy) * m_screenHeight);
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
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) m_shown = true;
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

  void ShowFrame() override {
    {
      SavedState saved;
      GetGLExt().BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
      int w = 0, h = 0;
      SDL_GetWindowSizeInPixels(m_window, &w, &h);
      glViewport(0, 0, w, h);
      for (GLenum cap : {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_CULL_FACE,
                         GL_LIGHTING, GL_FOG})
        glDisable(cap);
      glDisableClientState(GL_COLOR_ARRAY);
      glDisableClientState(GL_NORMAL_ARRAY);
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, m_layer);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      // The layer holds the landscape screen turned as the engine's
      // orientation turns it: screen (x, y) lies at layer column W - 1 - y
      // and row x from the top, which is texture t = 1 - x / H counted from
      // the bottom. So s follows the window's height and t its width.
      static const GLfloat verts[] = {-1, -1, 1, -1, -1, 1, 1, 1};
      static const GLfloat uvs[] = {0, 1, 0, 0, 1, 1, 1, 0};
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glVertexPointer(2, GL_FLOAT, 0, verts);
      glTexCoordPointer(2, GL_FLOAT, 0, uvs);
      glColor4f(1, 1, 1, 1);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      if (m_glx) {
        m_glx->Swap();
      } else {
        SDL_GL_SwapWindow(m_window);
      }
    }
  }

 private:
  static bool Fail(const char* what) {
    std::fprintf(stderr, "window GL view: %s\n", what);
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
        if (GetGLExt().HasFramebuffers() && GetGLExt().FramebufferTexture2D) return true;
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
    // The engine draws into its own framebuffer object with its own depth
    // and stencil; the window's buffer only takes the finished frame.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (!CreateWindow(SDL_WINDOW_OPENGL)) return Fail(SDL_GetError());
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return Fail(SDL_GetError());
    // Swaps wait for the display's refresh where the display offers it;
    // the shell paces the frames either way.
    SDL_GL_SetSwapInterval(1);
    LoadGLExt(SdlProc);
    if (!GetGLExt().HasFramebuffers() || !GetGLExt().FramebufferTexture2D) return Fail("no framebuffer objects");
    return true;
  }

  std::string m_title;
  bool m_sdlStarted = false;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<GlxSurface> m_glx;  // the context on X
  SDL_GLContext m_context = nullptr;  // elsewhere
  GLuint m_layer = 0;  // the engine's colour buffer, a portrait texture
  int m_lastX = 0;  // the finger's last point, the previous point of its end
  int m_lastY = 0;
};

}  // namespace

std::unique_ptr<IGLView> CreateWindowGLView(const GLViewConfig& config) {
  auto view = std::make_unique<WindowGLView>(config);
  if (!view->Init()) return nullptr;
  return view;
}

}  // namespace platform
