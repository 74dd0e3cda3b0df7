#include "engine/RenderDevice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/3d/K5PhyRender.h"
#include "engine/BaseFunc.h"
#include "engine/D3DMath.h"
#include "engine/DrawQueue.h"
#include "engine/FontEngine.h"
#include "engine/Sprite.h"
#include "platform/GLExt.h"
#include "platform/GLView.h"
#include "platform/HeapPolicy.h"
#include "platform/Paths.h"

RenderBufferDesc g_DeviceBufferDesc;
RenderBufferDesc g_CurBackBufferDesc;
int g_nShowMode = SHOWMODE_NONE;
uint32_t g_dwTriTotal = 0;
bool g_bInMainSceneCurrently = false;
LightConfig g_LightConfig;
int g_nObliqueAngle = -30;

namespace {

platform::IGLView* g_pGLView = nullptr;
GLuint g_depthRenderbuffer = 0;

// Slot 0 is the device's context; the table exists so a worker thread could
// make a context current, which this program never does.
constexpr int kContextSlots = 3;
platform::IGLView* g_contextTable[kContextSlots] = {};

// A window of another size than the screen keeps its picture in a texture
// of its own, which it shows scaled; so does a window that skips frames but
// cannot show parts of its buffer, since a window's buffer holds nothing
// certain after a swap.
GLuint g_windowPicture = 0;
GLuint g_windowPictureFramebuffer = 0;
bool g_windowSkips = false;
bool g_windowPictureRefused = false;
// The window's size the device last drew for.
int g_drawnWidth = 0;
int g_drawnHeight = 0;

std::string g_appFolder;
std::string g_documentsFolder;

int DeviceFailure(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  return -1;
}

// The window's picture: an RGB texture of the landscape window's size (a
// window's buffer has no alpha either) with a depth buffer, drawn into as
// the window's buffer would be. False, with nothing kept, when GL refuses.
bool MakeWindowPicture(int width, int height) {
  const platform::GLExt& ext = platform::GetGLExt();
  GLuint texture = 0, depth = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  ext.GenRenderbuffers(1, &depth);
  ext.BindRenderbuffer(GL_RENDERBUFFER_OES, depth);
  ext.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, width, height);
  ext.GenFramebuffers(1, &framebuffer);
  ext.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
  ext.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
  ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth);
  if (ext.CheckFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    ext.DeleteFramebuffers(1, &framebuffer);
    ext.DeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
    std::fprintf(stderr, "window picture: no complete framebuffer; every frame is drawn whole\n");
    return false;
  }
  g_windowPicture = texture;
  g_windowPictureFramebuffer = framebuffer;
  return true;
}

// Copies the window's picture onto the window's buffer where the fit puts
// it, texel for pixel at the screen's size, filtered when scaled; the bars
// beside it black when it is shown whole (no boxes), else only these boxes
// of the window (x, y from the bottom left). Leaves every GL switch,
// matrix and array as it found them.
void ShowWindowPicture(const platform::PictureFit& fit, const std::vector<std::array<int, 4>>& boxes) {
  platform::GetGLExt().BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
  GLint viewport[4], matrixMode = 0, activeTexture = 0, clientTexture = 0, binding = 0, arrayBuffer = 0, envMode = 0;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
  glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientTexture);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  GLint scissorBox[4];
  glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
  GLboolean colourMask[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  // Switches off for the copy (the second unit too), then back as they were.
  const GLenum off[] = {GL_SCISSOR_TEST, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE,
                        GL_LIGHTING, GL_FOG, GL_COLOR_LOGIC_OP};
  GLboolean was[sizeof off / sizeof off[0]];
  for (size_t i = 0; i < sizeof off / sizeof off[0]; ++i) {
    was[i] = glIsEnabled(off[i]);
    glDisable(off[i]);
  }
  const GLboolean texture0 = glIsEnabled(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE1);
  const GLboolean texture1 = glIsEnabled(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  const GLenum arrays[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY};
  GLboolean arrayWas[4];
  for (int i = 0; i < 4; ++i) arrayWas[i] = glIsEnabled(arrays[i]);
  glClientActiveTexture(GL_TEXTURE1);
  const GLboolean coords1 = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glClientActiveTexture(GL_TEXTURE0);
  GLvoid *vertexPointer = nullptr, *coordPointer = nullptr;
  GLint vertexSize = 0, vertexType = 0, vertexStride = 0, coordSize = 0, coordType = 0, coordStride = 0;
  glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vertexPointer);
  glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vertexSize);
  glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vertexType);
  glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vertexStride);
  glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &coordPointer);
  glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &coordSize);
  glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &coordType);
  glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &coordStride);
  GLint vertexBuffer = 0, coordBuffer = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &vertexBuffer);
  glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &coordBuffer);

  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (boxes.empty() && !fit.Fills()) {
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  }
  glViewport(fit.x, fit.windowHeight - fit.y - fit.height, fit.width, fit.height);
  const GLenum matrices[] = {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};
  for (GLenum m : matrices) {
    glMatrixMode(m);
    glPushMatrix();
    glLoadIdentity();
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, g_windowPicture);
  const GLint filter = fit.Scaled() ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  static const GLfloat corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  static const GLfloat coords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, corners);
  glTexCoordPointer(2, GL_FLOAT, 0, coords);
  if (boxes.empty()) {
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  } else {
    glEnable(GL_SCISSOR_TEST);
    for (const std::array<int, 4>& box : boxes) {
      glScissor(box[0], box[1], box[2], box[3]);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_SCISSOR_TEST);
  }

  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(vertexBuffer));
  glVertexPointer(vertexSize, static_cast<GLenum>(vertexType), vertexStride, vertexPointer);
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(coordBuffer));
  glTexCoordPointer(coordSize, static_cast<GLenum>(coordType), coordStride, coordPointer);
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  for (int i = 0; i < 4; ++i) {
    if (arrayWas[i]) {
      glEnableClientState(arrays[i]);
    } else {
      glDisableClientState(arrays[i]);
    }
  }
  glClientActiveTexture(GL_TEXTURE1);
  if (coords1) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glClientActiveTexture(static_cast<GLenum>(clientTexture));
  for (GLenum m : matrices) {
    glMatrixMode(m);
    glPopMatrix();
  }
  glMatrixMode(static_cast<GLenum>(matrixMode));
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
  if (!texture0) glDisable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE1);
  if (texture1) glEnable(GL_TEXTURE_2D);
  glActiveTexture(static_cast<GLenum>(activeTexture));
  for (size_t i = 0; i < sizeof off / sizeof off[0]; ++i) {
    if (was[i]) glEnable(off[i]);
  }
  glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

bool DrawsOnWindowPicture() {
  return g_windowPicture != 0 && g_DeviceBufferDesc.framebuffer == g_windowPictureFramebuffer;
}

// Points the device's buffer at the window's picture, or at the window's
// own buffer; false when it draws on the window's buffer, the picture
// being refused (tried once).
bool DrawOnWindowPicture(bool picture) {
  if (picture && !g_windowPicture) {
    g_windowPictureRefused =
        g_windowPictureRefused || !MakeWindowPicture(g_pGLView->ScreenWidth(), g_pGLView->ScreenHeight());
    picture = !g_windowPictureRefused;
  }
  const GLuint framebuffer = picture ? g_windowPictureFramebuffer : 0;
  // A render target drawn into now returns to the device's buffer itself.
  const bool current = g_CurBackBufferDesc.framebuffer == g_DeviceBufferDesc.framebuffer;
  g_DeviceBufferDesc.framebuffer = framebuffer;
  if (current) g_CurBackBufferDesc.framebuffer = framebuffer;
  platform::GetGLExt().BindFramebuffer(GL_FRAMEBUFFER_OES, g_CurBackBufferDesc.framebuffer);
  return picture;
}

// Draws for a window of this size. Skipping, a window of the screen's size
// that can show parts of its own buffer keeps the picture there: its frames
// are shown by copying parts of that buffer (or all of it), never by a
// swap, so the buffer keeps what was drawn, and nothing is copied on the
// GL. A window of another size keeps the picture apart at the screen's
// size and shows it scaled to fit; so does a skipping window that cannot
// show parts (its buffer holds nothing certain after a swap). Not
// skipping, frames go straight onto the window's buffer while it has the
// screen's size. The frame record starts afresh.
void DrawForWindowSize(int width, int height) {
  g_drawnWidth = width;
  g_drawnHeight = height;
  const bool screenSized = width == g_pGLView->ScreenWidth() && height == g_pGLView->ScreenHeight();
  const bool ownBuffer = screenSized && (!g_windowSkips || g_pGLView->ShowsParts());
  const bool picture = DrawOnWindowPicture(!ownBuffer);
  DrawQueue_RecordFrames(g_windowSkips && (picture || ownBuffer), Device_ChecksFrames());
}

}  // namespace

platform::IGLView* Device_GetGLView() { return g_pGLView; }

void Device_FlushQueued() {
  if (g_nShowMode == SHOWMODE_TEXT) Font_DrawCommit(0, 0);
  DrawQueue_Flush();
}

void Device_FlushDraws() {
  Device_FlushQueued();
  DrawQueue_DrawNow();
}

bool Device_IsQueuedShowMode(int mode) {
  return mode == SHOWMODE_SPRITE || mode == SHOWMODE_MIXSPRITE || mode == SHOWMODE_LINEARSPRITE ||
         mode == SHOWMODE_TEXT;
}

void Device_EnterShowMode(int mode, void (*prepare)()) {
  if (g_nShowMode == mode) return;
  // Between the families of textured quads the waiting quads keep waiting:
  // each carries the blend and alpha test it was given.
  // A family that draws at once ends a frame's waiting in the frame record.
  if (!Device_IsQueuedShowMode(mode)) {
    Device_FlushDraws();
  } else if (!Device_IsQueuedShowMode(g_nShowMode)) {
    Device_FlushQueued();
  }
  if (g_nShowMode == SHOWMODE_COMBINESPRITE) SpriteCombine_Exit();
  prepare();
  g_nShowMode = mode;
}

int CreateOpenGLESDevice(platform::IGLView* layer, bool stencil) {
  if (!layer) return DeviceFailure("Fail to allocate EAGLContext");
  platform::KeepFreedMemoryForFrames();
  g_contextTable[0] = layer;
  if (!SetThreadOpenGLContext(0)) return DeviceFailure("Fail to setCurrentContext");
  const platform::GLExt& ext = platform::GetGLExt();
  if (!ext.HasFramebuffers() || !ext.GenRenderbuffers || !ext.FramebufferRenderbuffer ||
      !ext.CheckFramebufferStatus)
    return DeviceFailure("Fail to allocate EAGLContext");
  g_pGLView = layer;

  const GLint width = layer->LayerWidth();
  const GLint height = layer->LayerHeight();
  const bool skip = Device_WantsFrameSkip(layer->DrawsOnWindowBuffer());
  DrawQueue_RecordFrames(false);
  if (layer->DrawsOnWindowBuffer()) {
    // A window's own buffer, with its own depth buffer: no framebuffer
    // object of the device's, unless it keeps the window's picture.
    if (stencil) return DeviceFailure("Fail to renderbufferStorage: the window's buffer holds no stencil");
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    g_DeviceBufferDesc = RenderBufferDesc();
    g_DeviceBufferDesc.width = width;
    g_DeviceBufferDesc.height = height;
    g_DeviceBufferDesc.turned = true;
    g_CurBackBufferDesc = g_DeviceBufferDesc;
    // A picture of an earlier context is not this one's.
    g_windowPicture = g_windowPictureFramebuffer = 0;
    g_windowPictureRefused = false;
    g_windowSkips = skip;
    DrawForWindowSize(layer->DrawableWidth(), layer->DrawableHeight());
    return 1;
  }

  GLuint framebuffer = 0;
  ext.GenFramebuffers(1, &framebuffer);
  ext.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
  // The colour buffer comes from the layer, at the layer's size.
  if (!layer->AttachColorBuffer()) return DeviceFailure("Fail to renderbufferStorage");

  ext.GenRenderbuffers(1, &g_depthRenderbuffer);
  ext.BindRenderbuffer(GL_RENDERBUFFER_OES, g_depthRenderbuffer);
  if (stencil) {
    ext.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, width, height);
    ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                g_depthRenderbuffer);
    ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                g_depthRenderbuffer);
  } else {
    ext.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, width, height);
    ext.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                g_depthRenderbuffer);
  }
  const GLenum status = ext.CheckFramebufferStatus(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    std::fprintf(stderr, "Fail to make complete framebuffer object %x\n", status);
    return -1;
  }
  g_DeviceBufferDesc = RenderBufferDesc();
  g_DeviceBufferDesc.framebuffer = framebuffer;
  g_DeviceBufferDesc.width = width;
  g_DeviceBufferDesc.height = height;
  g_DeviceBufferDesc.stencil = stencil;
  // The layer keeps its picture from frame to frame.
  DrawQueue_RecordFrames(skip, Device_ChecksFrames());
  return 1;
}

bool Device_ChecksFrames() {
  const char* set = std::getenv("K5_FRAME_SKIP");
  return set && std::strcmp(set, "check") == 0;
}

bool Device_WantsFrameSkip(bool window) {
  const char* set = std::getenv("K5_FRAME_SKIP");
  if (set && *set) return std::strcmp(set, "0") != 0;
  return window;
}

void Device_BeginFrame() {
  if (!g_pGLView || !g_pGLView->DrawsOnWindowBuffer()) return;
  const int width = g_pGLView->DrawableWidth(), height = g_pGLView->DrawableHeight();
  // Whatever was kept is not trusted: the frame is drawn whole (and the
  // view, told of the resize, shows it whole).
  if (width != g_drawnWidth || height != g_drawnHeight) DrawForWindowSize(width, height);
}

bool Device_Present(bool changed) {
  if (!g_pGLView) return false;
  const bool whole = g_pGLView->CaptureAsked() || g_pGLView->WholeShowAsked();
  // The same picture as the last frame's: the window shows it still.
  if (DrawQueue_RecordsFrames() && !changed && !whole) return true;
  const bool picture = DrawsOnWindowPicture();
  if (!picture && !(DrawQueue_RecordsFrames() && g_pGLView->DrawsOnWindowBuffer())) return g_pGLView->Present();
  // A frame kept for a screenshot is the picture itself, at the screen's
  // size, whatever size the window shows it at.
  bool ok = !g_pGLView->CaptureAsked() || g_pGLView->CaptureBound();
  const platform::PictureFit fit =
      platform::FitPicture(g_pGLView->ScreenWidth(), g_pGLView->ScreenHeight(), g_drawnWidth, g_drawnHeight);
  // Only what changed is shown, where the window can show a part of its
  // buffer; a frame kept for a screenshot is shown whole.
  std::vector<std::array<int, 4>> boxes;
  if (!whole && DrawQueue_RecordsFrames() && g_pGLView->ShowsParts()) {
    for (const std::array<int, 4>& box : DrawQueue_ChangedBoxes()) {
      const std::array<int, 4> shown = fit.WindowBox(box);
      if (shown[2] > 0) boxes.push_back(shown);
    }
  }
  if (!picture) {
    // The window's own buffer keeps the picture: it is shown by copies
    // alone, the whole of it when the frame changed throughout.
    if (boxes.empty()) boxes.push_back({0, 0, g_drawnWidth, g_drawnHeight});
    return g_pGLView->PresentParts(boxes) && ok;
  }
  ShowWindowPicture(fit, boxes);
  ok = (boxes.empty() ? g_pGLView->Present() : g_pGLView->PresentParts(boxes)) && ok;
  platform::GetGLExt().BindFramebuffer(GL_FRAMEBUFFER_OES, g_CurBackBufferDesc.framebuffer);
  return ok;
}

bool SetThreadOpenGLContext(int slot) {
  if (slot < 0 || slot >= kContextSlots || !g_contextTable[slot]) return false;
  return g_contextTable[slot]->MakeCurrent();
}

void Engine_SetFolders(const std::string& bundlePath) {
  g_appFolder = bundlePath;
  // The root's bundle may be a link to a folder elsewhere: its documents are
  // the root's, never the ones beside the link's target.
  g_documentsFolder = bundlePath == platform::BundleDir() ? platform::DocumentsDir() + "/" : bundlePath + "/../Documents/";
}

const std::string& Engine_AppFolder() {
  if (g_appFolder.empty()) Engine_SetFolders(platform::BundleDir());
  return g_appFolder;
}

const std::string& Engine_DocumentsFolder() {
  if (g_appFolder.empty()) Engine_SetFolders(platform::BundleDir());
  return g_documentsFolder;
}

void Device_LoadLightConfig() {
  g_LightConfig = LightConfig();
  const std::string path = Engine_AppFolder() + "/ini/graphic.ini";
  FILE* fp = std::fopen(path.c_str(), "r");
  if (!fp) {
    LogMsg("Fail to open ini/graphic.ini!");
    return;
  }
  unsigned enabled = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  unsigned color1 = 0, color2 = 0;
  int oblique = 0;
  if (std::fscanf(fp, "%u %f %f %f %x %x %d", &enabled, &x, &y, &z, &color1, &color2, &oblique) == 7) {
    // The light shines along the normalised direction turned about the x
    // axis by the oblique angle; the mesh layer takes it from here.
    g_nObliqueAngle = oblique;
    D3DXVECTOR3 dir(x, y, z);
    D3DXVec3Normalize(&dir, &dir);
    D3DXMATRIX turn;
    D3DXMatrixIdentity(&turn);
    Common_Rotate(&turn, static_cast<float>(oblique) * 0.0174533f, 0.0f, 0.0f);
    D3DXVec3TransformNormal(&dir, &dir, &turn);
    g_LightConfig.enabled = enabled != 0;
    g_LightConfig.direction[0] = dir.x;
    g_LightConfig.direction[1] = dir.y;
    g_LightConfig.direction[2] = dir.z;
    g_LightConfig.color1 = color1;
    g_LightConfig.color2 = color2;
    Phy_SetLight(g_LightConfig.enabled, dir.x, dir.y, dir.z, color1, color2, 0.0f);
  }
  std::fclose(fp);
}
