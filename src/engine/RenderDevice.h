#pragma once
// The drawing device: the OpenGL ES 1.1 context of the game view, its
// framebuffer with a colour buffer (the view's portrait layer) and a depth
// renderbuffer, the description of the buffer drawn into
// now, and the draw mode that tells which family of draws set up GL last.
#include <GLES/gl.h>

#include <cstdint>
#include <string>

namespace platform {
class IGLView;
}

struct RenderBufferDesc {
  GLuint framebuffer = 0;
  int width = 0;   // pixels, as the layer gave them (portrait on the device)
  int height = 0;
  GLenum format = 0;
  bool stencil = false;  // the depth renderbuffer also holds stencil
  // The buffer is a window's own, landscape as the player sees it: what is
  // drawn for the portrait buffer described above is turned a quarter
  // further onto it (viewport, projection and scissor box).
  bool turned = false;
};

// The device's own buffer, and the one drawn into now (render targets
// switch it).
extern RenderBufferDesc g_DeviceBufferDesc;
extern RenderBufferDesc g_CurBackBufferDesc;

// Which family of draws last set up GL; each family's prepare step runs
// only when the mode differs, then stores its value.
enum ShowMode {
  SHOWMODE_NONE = 0,
  SHOWMODE_SPRITE = 1,
  SHOWMODE_MIXSPRITE = 2,
  SHOWMODE_LINE = 3,
  SHOWMODE_MODEL = 6,
  SHOWMODE_SHAPE = 7,
  SHOWMODE_PARTICLE = 8,
  SHOWMODE_TEXT = 9,
  SHOWMODE_LINEARSPRITE = 10,
  SHOWMODE_COMBINESPRITE = 11,
};
extern int g_nShowMode;

// Within a frame, consecutive draws of one family wait to go to GL together:
// the sprite batch's quads, and the text quads of strings drawn one after
// another. This draws what waits; whatever draws otherwise, or changes the
// clip, the target or the frame, calls it first, so the order of the draws
// is kept.
void Device_FlushDraws();
// The same when what comes next goes through the queue too (a frame's end,
// a batch of text): a frame's batches keep waiting in the frame record
// (DrawQueue.h).
void Device_FlushQueued();

// Enters a draw family: runs its GL set-up only when another family set up
// GL last (first leaving the combined-sprite mode, and drawing what waits),
// then records the mode. Every family enters this way.
void Device_EnterShowMode(int mode, void (*prepare)());
// The families whose quads wait in the frame's draw queue: sprite, mixed
// sprite, linear sprite and text.
bool Device_IsQueuedShowMode(int mode);

// Triangles drawn in the frame; zeroed by Begin3D.
extern uint32_t g_dwTriTotal;
// Set between Begin3D and End3D.
extern bool g_bInMainSceneCurrently;

// The view whose layer the device draws on; set by Init3DEx.
platform::IGLView* Device_GetGLView();

// Creates the context's framebuffer on the view's layer: the layer's colour
// buffer, a depth (and stencil) renderbuffer of its size.
// 1 on success, -1 on failure (a line on standard error says which step).
int CreateOpenGLESDevice(platform::IGLView* layer, bool stencil);

// At a frame's begin: a window resized since the last frame is drawn for
// its new size (and the frame drawn whole).
void Device_BeginFrame();

// Hands the frame drawn into the device's framebuffer to the view; with
// the frame record on, a frame that drew nothing (`changed` false) is not
// shown again, unless the view is to keep it.
bool Device_Present(bool changed = true);

// Whether a frame that is the same as the one before is neither drawn nor
// shown, and only the box of what changed is drawn: K5_FRAME_SKIP=1 or 0
// sets it (for tests and benchmarks); else on in a window, off headless.
// A window then keeps its picture in its own buffer, shown by copying the
// parts that changed (never swapped, so that the buffer keeps it); where it
// cannot show parts, in a picture of the device's own. A window, skipping
// or not, that has another size than the screen draws into that picture,
// shown scaled to fit with its aspect kept (platform::PictureFit).
// K5_FRAME_SKIP=check (tests) skips as 1 does, and draws every frame
// whole as well to compare the two (DrawQueue_GetFrameRecordStats).
bool Device_WantsFrameSkip(bool window);
bool Device_ChecksFrames();

// The context table: slot 0 holds the device's context; the other slots
// stay empty. True when slot n's context is now current on this thread.
bool SetThreadOpenGLContext(int slot);

// The application folder (the bundle) and the documents folder beside it,
// as the device start was given them. Before the device starts they are the
// platform's folders.
const std::string& Engine_AppFolder();
const std::string& Engine_DocumentsFolder();
void Engine_SetFolders(const std::string& bundlePath);

// Light settings from "ini/graphic.ini", handed to the 3-D layer.
struct LightConfig {
  float direction[3] = {1.0f, 1.0f, 1.0f};
  uint32_t color1 = 0xFFFFFFFF;
  uint32_t color2 = 0xFF888888;
  bool enabled = false;
};
extern LightConfig g_LightConfig;
extern int g_nObliqueAngle;
// Reads "ini/graphic.ini" from the application folder; a missing file logs
// and keeps the defaults, a short line leaves the light untouched.
void Device_LoadLightConfig();
