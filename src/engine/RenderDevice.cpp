#include "engine/RenderDevice.h"

#include <cmath>
#include <cstdio>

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

std::string g_appFolder;
std::string g_documentsFolder;

int DeviceFailure(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  return -1;
}

}  // namespace

platform::IGLView* Device_GetGLView() { return g_pGLView; }

void Device_FlushDraws() {
  if (g_nShowMode == SHOWMODE_TEXT) Font_DrawCommit(0, 0);
  DrawQueue_Flush();
}

bool Device_IsQueuedShowMode(int mode) {
  return mode == SHOWMODE_SPRITE || mode == SHOWMODE_MIXSPRITE || mode == SHOWMODE_LINEARSPRITE ||
         mode == SHOWMODE_TEXT;
}

void Device_EnterShowMode(int mode, void (*prepare)()) {
  if (g_nShowMode == mode) return;
  // Between the families of textured quads the waiting quads keep waiting:
  // each carries the blend and alpha test it was given.
  if (!Device_IsQueuedShowMode(g_nShowMode) || !Device_IsQueuedShowMode(mode)) Device_FlushDraws();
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
  if (layer->DrawsOnWindowBuffer()) {
    // A window's own buffer, with its own depth buffer: no framebuffer
    // object, and no copy of the frame onto the window at its end.
    if (stencil) return DeviceFailure("Fail to renderbufferStorage: the window's buffer holds no stencil");
    ext.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    g_DeviceBufferDesc = RenderBufferDesc();
    g_DeviceBufferDesc.width = width;
    g_DeviceBufferDesc.height = height;
    g_DeviceBufferDesc.turned = true;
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
  return 1;
}

bool Device_Present() {
  if (!g_pGLView) return false;
  return g_pGLView->Present();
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
