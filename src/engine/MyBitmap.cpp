/*
 * Starts the GL device, brackets each frame and draws lines and filled blocks. The methods share
 * g_nShowMode, the drawing family now current: while it is a queued one, lines and blocks can wait
 * in the draw queue, otherwise PrepareLine switches family and the vertices go to GL at once.
 * After Init3DEx has succeeded, a frame runs Begin3D, the drawing, End3D, then Flip. End3D stores
 * in g_bFrameChanged whether the frame differed from the last, and Flip passes that on to
 * Device_Present.
 */
#include "engine/MyBitmap.h"

#include <GLES/gl.h>

#include <algorithm>
#include <vector>

#include "engine/3d/K5PhyRender.h"
#include "engine/3d/K5Ptcl.h"
#include "engine/BaseFunc.h"
#include "engine/Camera.h"
#include "engine/DrawQueue.h"
#include "engine/FontEngine.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// The count is of lines, two vertices each, and the colours must already be in R, G, B, A byte
// order. The colour array goes off again at the end because the block drawing relies on the single
// colour of glColor4f.
void DrawLines(const K5LineVertex* vertices, int count) {
  const GLsizei stride = sizeof(K5LineVertex);
  EnableColorArrayPointer(true);
  glVertexPointer(2, GL_FLOAT, stride, &vertices->x);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, &vertices->color);
  DrawQueue_DrawNow();
  glDrawArrays(GL_LINES, 0, count * 2);
  EnableColorArrayPointer(false);
}

// False when the frame that ended drew nothing, being the same as the one
// before (the frame record).
bool g_bFrameChanged = true;

}  // namespace

bool CMyBitmap::Init3DEx(platform::IGLView* layer, const char* bundlePath, bool stencil) {
  Engine_SetFolders(bundlePath ? bundlePath : "");
  SetLogFolderPath(Engine_DocumentsFolder());

  ResetRenderStateCache();
  // Only 1 means success. A texture system that fails to start turns it into -1, so either failure
  // ends in the same log line and false.
  int result = CreateOpenGLESDevice(layer, stencil);
  if (result == 1) {
    g_DeviceBufferDesc.format = GL_RGB;
    // Copied after the format is set, so both descriptions carry it; ClearBuffer and BeginClip
    // later read stencil and turned from the copy.
    g_CurBackBufferDesc = g_DeviceBufferDesc;
    Camera_ClearViewport();
    ChangeViewportResolution(g_DeviceBufferDesc.width, g_DeviceBufferDesc.height);
    RestoreDefaultRenderState();
    Camera_SystemInit();
    if (!InitTextureSystem()) result = -1;
    Font_InitSys();
    Phy_SystemInit();
    Ptcl_SystemInit();
  }
  if (result != 1) {
    LogMsg("OpenGL Error. Do not surpport pixel format.");
    return false;
  }
  Device_LoadLightConfig();
  GameCameraCreate();
  GameCameraBuild(g_DeviceBufferDesc.width, g_DeviceBufferDesc.height);
  g_nShowMode = SHOWMODE_NONE;
  return true;
}

int CMyBitmap::IfDeviceLost() { return 0; }

// Creates no GL objects anew: it restores the state, rebuilds the camera and leaves no drawing
// family current.
bool CMyBitmap::ResetDevice() {
  RestoreDefaultRenderState();
  GameCameraBuild();
  g_nShowMode = SHOWMODE_NONE;
  return true;
}

bool CMyBitmap::Begin3D() {
  Device_BeginFrame();
  Camera_LoadViewMatrix();
  g_dwTriTotal = 0;
  g_nShowMode = SHOWMODE_NONE;
  // ShowLine queues its lines only while this is set, that is between Begin3D and End3D.
  g_bInMainSceneCurrently = true;
  DrawQueue_BeginFrame();
  return true;
}

bool CMyBitmap::ClearBuffer(bool clearDepth, bool clearColor, uint32_t argb) {
  // A stencil buffer is cleared on every call, whatever the two flags say.
  GLbitfield mask = g_CurBackBufferDesc.stencil ? GL_STENCIL_BUFFER_BIT : 0;
  if (clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
  if (clearColor) mask |= GL_COLOR_BUFFER_BIT;
  if (mask && DrawQueue_RecordClear(mask, argb)) return true;
  // A clear that was not recorded happens right now, so draws still waiting must reach GL first or
  // they would land on top of the cleared buffer.
  Device_FlushDraws();
  SetClearColor(argb);
  if (mask) glClear(mask);
  return true;
}

bool CMyBitmap::End3D() {
  Device_FlushQueued();
  g_bFrameChanged = DrawQueue_EndFrame();
  // The next frame's first family must not find the overlay's unit on.
  if (g_nShowMode == SHOWMODE_COMBINESPRITE) SpriteCombine_Exit();
  Camera_EnsureExitFlatMode();
  // glClear obeys the depth mask: with depth writes left off, the next frame's depth clear would
  // do nothing.
  EnableDepthWrite(true);
  g_nShowMode = SHOWMODE_NONE;
  g_bInMainSceneCurrently = false;
  return true;
}

bool CMyBitmap::Flip() {
  Device_FlushDraws();
  const bool changed = g_bFrameChanged;
  // Back to true once read, so a Flip without an End3D before it counts as a changed frame.
  g_bFrameChanged = true;
  return Device_Present(changed);
}

// The device buffer is described in portrait, so landscape swaps the sides: a 320 x 480 buffer
// gives a screen 480 wide and 320 high.
int CMyBitmap::GetScreenWidth() {
  return Camera_IsLandscapeMode(Camera_GetOrientationMode()) ? g_DeviceBufferDesc.height : g_DeviceBufferDesc.width;
}

int CMyBitmap::GetScreenHeight() {
  return Camera_IsLandscapeMode(Camera_GetOrientationMode()) ? g_DeviceBufferDesc.width : g_DeviceBufferDesc.height;
}

// Quads waiting in the draw queue keep the clip they were queued under.
void CMyBitmap::BeginClip(const K5_RECT& rect) {
  const K5_RECT r = AdjustRectByOrientationMode(rect);
  // An empty or inverted rectangle clips everything away.
  const int x = r.left, y = g_DeviceBufferDesc.height - r.bottom;
  // GL measures from the bottom edge, hence y above. On a buffer 480 high, left 10, top 20, right
  // 110, bottom 70 gives x 10, y 410, w 100, h 50.
  const int w = std::max(0, r.right - r.left), h = std::max(0, r.bottom - r.top);
  // The window's buffer holds the portrait buffer turned a quarter: its
  // rows run up the window's columns (as the projection turns it).
  const bool turned = g_CurBackBufferDesc.turned;
  // With the same numbers a turned buffer gets 480 - 410 - 50 = 20, then 10, 50, 100: the axes and
  // the two sides change places.
  const GLint box[4] = {turned ? g_DeviceBufferDesc.height - y - h : x, turned ? x : y, turned ? h : w,
                        turned ? w : h};
  DrawQueue_SetClip(rect, box);
}

void CMyBitmap::EndClip() { DrawQueue_ClearClip(); }

void CMyBitmap::ShowLine(int x1, int y1, int x2, int y2, uint32_t argb) {
  const K5LineVertex line[2] = {{static_cast<float>(x1), static_cast<float>(y1), argb},
                                {static_cast<float>(x2), static_cast<float>(y2), argb}};
  ShowLine(line, 1);
}

// Takes count pairs of vertices, so the array must hold count * 2 of them; null or a count below 1
// draws nothing.
void CMyBitmap::ShowLine(const K5LineVertex* vertices, int count) {
  if (!vertices || count <= 0) return;
  // Among a frame's pictures and text, lines wait with them (a caption's
  // underline between two captions no longer sends both to GL).
  if (g_bInMainSceneCurrently && Device_IsQueuedShowMode(g_nShowMode)) {
    DrawQueue_AddLines(vertices, count);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const K5LineVertex& a = vertices[i * 2];
    const K5LineVertex& b = vertices[i * 2 + 1];
    // Widened by a pixel all round, so that a level or upright line still covers an area: (10, 5)
    // to (4, 5) gives left 3, top 4, right 12, bottom 7.
    DrawQueue_ProbeRect({static_cast<int>(std::min(a.x, b.x)) - 1, static_cast<int>(std::min(a.y, b.y)) - 1,
                         static_cast<int>(std::max(a.x, b.x)) + 2, static_cast<int>(std::max(a.y, b.y)) + 2});
  }
  PrepareLine();
  // GL reads the colours as R, G, B, A bytes; the caller's ARGB array is
  // converted in a scratch copy.
  static std::vector<K5LineVertex> scratch;
  // The static buffer keeps its capacity between calls, and the caller's array stays unchanged.
  // Being shared, it ties this method to one thread.
  scratch.assign(vertices, vertices + static_cast<size_t>(count) * 2);
  for (K5LineVertex& v : scratch) v.color = ArgbToRgbaBytes(v.color);
  DrawLines(scratch.data(), count);
}

void CMyBitmap::ShowRect(int l, int t, int r, int b, uint32_t argb) {
  const float fl = static_cast<float>(l), ft = static_cast<float>(t);
  const float fr = static_cast<float>(r), fb = static_cast<float>(b);
  // GL_LINES joins nothing by itself, so each corner appears twice: as the end of one side and the
  // start of the next.
  const K5LineVertex lines[8] = {{fl, ft, argb}, {fr, ft, argb}, {fr, ft, argb}, {fr, fb, argb},
                                 {fr, fb, argb}, {fl, fb, argb}, {fl, fb, argb}, {fl, ft, argb}};
  ShowLine(lines, 4);
}

void CMyBitmap::ShowBlock(int l, int t, int r, int b, uint32_t argb) {
  // The corners may come in either order; the probe gets them sorted.
  DrawQueue_ProbeRect({std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
  if (DrawQueue_Recording() && Device_IsQueuedShowMode(g_nShowMode)) {
    const K5_RECT rect = {l, t, r, b};
    DrawQueue_AddBlocks(&rect, 1, argb);
    return;
  }
  PrepareLine();
  const D3DXCOLOR c(argb);
  glColor4f(c.r, c.g, c.b, c.a);
  // Strip order: top left, bottom left, top right, bottom right, the middle two being the edge
  // both triangles share.
  const float quad[8] = {static_cast<float>(l), static_cast<float>(t), static_cast<float>(l), static_cast<float>(b),
                         static_cast<float>(r), static_cast<float>(t), static_cast<float>(r), static_cast<float>(b)};
  glVertexPointer(2, GL_FLOAT, 0, quad);
  DrawQueue_DrawNow();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void CMyBitmap::ShowBlocks(const K5_RECT* rects, size_t count, uint32_t argb) {
  if (!rects || count == 0) return;
  for (size_t i = 0; i < count; ++i) DrawQueue_ProbeRect(rects[i]);
  if (DrawQueue_Recording() && Device_IsQueuedShowMode(g_nShowMode)) {
    DrawQueue_AddBlocks(rects, count, argb);
    return;
  }
  PrepareLine();
  const D3DXCOLOR c(argb);
  glColor4f(c.r, c.g, c.b, c.a);
  // Two triangles a block; the buffer is kept from frame to frame.
  static std::vector<float> vertices;
  vertices.clear();
  for (size_t i = 0; i < count; ++i) {
    const float l = static_cast<float>(rects[i].left), t = static_cast<float>(rects[i].top);
    const float r = static_cast<float>(rects[i].right), b = static_cast<float>(rects[i].bottom);
    // Unlike a strip, separate triangles let all the blocks go out in one draw call, at the price
    // of repeating two corners: six vertices, twelve floats a block.
    const float quad[12] = {l, t, l, b, r, t, r, t, l, b, r, b};
    vertices.insert(vertices.end(), quad, quad + 12);
  }
  // Taken only after the loop, since a growing vector may move its storage.
  glVertexPointer(2, GL_FLOAT, 0, vertices.data());
  DrawQueue_DrawNow();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count * 6));
}

void CMyBitmap::PrepareSprite() { Device_EnterShowMode(SHOWMODE_SPRITE, Sprite_Prepare); }
void CMyBitmap::PrepareMixSprite() { Device_EnterShowMode(SHOWMODE_MIXSPRITE, MixSprite_Prepare); }
// Shares its prepare function with PrepareSprite but is a mode of its own, so g_nShowMode can tell
// the two apart.
void CMyBitmap::PrepareLinearSprite() { Device_EnterShowMode(SHOWMODE_LINEARSPRITE, Sprite_Prepare); }
void CMyBitmap::PrepareCombineSprite() { Device_EnterShowMode(SHOWMODE_COMBINESPRITE, SpriteCombine_Prepare); }
void CMyBitmap::PrepareLine() { Device_EnterShowMode(SHOWMODE_LINE, Line2D_Prepare); }
void CMyBitmap::PrepareModel() { Device_EnterShowMode(SHOWMODE_MODEL, Phy_Prepare); }
