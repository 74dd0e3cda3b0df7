#pragma once
// CMyBitmap: the engine's static drawing facade. It starts the device,
// brackets and presents frames, reports the landscape screen size, clips,
// and draws lines, rectangle outlines and filled blocks; the camera and the
// screen orientation it draws through live in Camera.h. It has no instances.
#include <cstddef>
#include <cstdint>

#include "engine/D3DMath.h"
#include "engine/K5Types.h"

namespace platform {
class IGLView;
}
class IDataIcon;

// One vertex of ShowLine's array form: position and an ARGB colour.
struct K5LineVertex {
  float x;
  float y;
  uint32_t color;
};

class CMyBitmap {
 public:
  CMyBitmap() = delete;

  // Starts the device on the view's layer (the view must exist and stay
  // alive while the engine draws), the camera and the texture system, reads
  // "ini/graphic.ini" and builds the 2-D camera. False when the device
  // cannot be made; nothing else is started then.
  static bool Init3DEx(platform::IGLView* layer, const char* bundlePath, bool stencil);

  // 0: the device is never lost here. 1 would mean skip the frame, 2 call
  // ResetDevice first.
  static int IfDeviceLost();
  static bool ResetDevice();

  static bool Begin3D();
  static bool ClearBuffer(bool clearDepth, bool clearColor, uint32_t argb);
  static bool End3D();
  static bool Flip();

  // The screen as the player holds it: in a landscape orientation the
  // buffer's width and height exchanged.
  static int GetScreenWidth();
  static int GetScreenHeight();

  // Restricts drawing to a rectangle in screen coordinates of the current
  // orientation.
  static void BeginClip(const K5_RECT& rect);
  static void EndClip();

  static void ShowLine(int x1, int y1, int x2, int y2, uint32_t argb);
  // count lines of two vertices each; the caller's array is left as it was.
  static void ShowLine(const K5LineVertex* vertices, int count);
  static void ShowRect(int left, int top, int right, int bottom, uint32_t argb);
  static void ShowBlock(int left, int top, int right, int bottom, uint32_t argb);
  // Many filled blocks of one colour in one draw.
  static void ShowBlocks(const K5_RECT* rects, size_t count, uint32_t argb);

  static void PrepareSprite();
  static void PrepareMixSprite();
  static void PrepareLinearSprite();
  static void PrepareLine();
  // A picture with a second one laid over it in the same pass.
  static void PrepareCombineSprite();
  // Meshes of the 3-D layer.
  static void PrepareModel();
  // A bone's matrix through a motion tracker (a K5MotionTracker) handed
  // over untyped; false without a motion.
  static bool Motion_GetMatrix_Blend(const void* tracker, uint32_t bone, D3DXMATRIX* out);

  // The game camera (orthographic; built for the logical screen) and the
  // pick ray of the 3-D layer.
  static void GameCameraCreate();
  static void GameCameraBuild(int width, int height);
  static void GameCameraBuild();
  static bool GameCameraSetOrientation(int mode);
  static void ProbeRayBuild(int x, int y, D3DXVECTOR3& origin, D3DXVECTOR3& direction);

  // Text (MyBitmapText.cpp). Texts are GBK, or wide text (one character per
  // unit); colours ARGB. A font is a face file and a pixel size; a missing
  // face takes the default font of "ini/font.ini". Styles: 0 plain,
  // 1 shadow at offset, 2 outline, 3 extruded shadow towards offset,
  // 4 corner colours; argb2 colours shadows and outlines. Without
  // antialias both colours are drawn opaque. A newline starts a line
  // size + size / 4 pixels lower.

  // The default font ("ini/font.ini": face, a space, the size) and the
  // glyph-texture size levels ("ini/codepage.ini").
  static bool GameFontCreate();
  // Draws with fixed pitch (the font's cell width for a double-byte
  // character, half of it for a single byte); returns the drawn width.
  static int ShowString(int x, int y, uint32_t argb, const char* text, const char* face, int size, bool antialias,
                        int style, uint32_t argb2, K5_POS offset);
  // Draws with the glyphs' own advances; the extent of the text.
  static K5_SIZE ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size,
                              bool antialias, int style, uint32_t argb2, K5_POS offset);
  static K5_SIZE ShowStringW(int x, int y, uint32_t argb, const wchar_t* text, const char* face, int size,
                             bool antialias, int style, uint32_t argb2, K5_POS offset);
  // Measures as drawing would; with an icon source "#nn" stands for emotion
  // icon nn (iconWidth wide, or the icon's own width when 0).
  static K5_SIZE CalcuTextExtent(const char* text, const char* face, int size, IDataIcon* icons, int iconWidth);
  static K5_SIZE CalcuTextExtentW(const wchar_t* text, const char* face, int size, IDataIcon* icons,
                                  int iconWidth);
  // The box the glyphs' own pixels cover when the text is drawn at (0, 0)
  // (outlines and shadows not counted): where a drawn text shows, to the
  // pixel, rather than the cells it takes. Empty for a text with no pixel.
  static K5_RECT CalcuTextInk(const char* text, const char* face, int size, bool antialias);
  // Whether the byte at pos starts a double-byte character.
  static bool IsDBCSLeadByte(const char* text, int pos);
  static int GetFontSize();
  static const char* GetDefaultFontName();
  // Pixels below the baseline the face's glyphs may reach at the size: a
  // text drawn at y has its baseline at y + size and needs size + descent
  // pixels of height to show whole. 0 when the font cannot be made.
  static int GetFontDescent(const char* face, int size);
  // Between these, text is only queued; FontDrawEnd draws it all, one draw
  // call per glyph texture.
  static void FontDrawBegin();
  static void FontDrawEnd();
  // Releases every font and glyph texture (tools and benchmarks; the game
  // keeps its fonts to the end).
  static void GameFontDestroy();
};
