#pragma once
// CMyBitmap: the engine's static drawing facade. It starts the device,
// brackets and presents frames, reports the landscape screen size, clips,
// and draws lines, rectangle outlines and filled blocks; the camera and the
// screen orientation it draws through live in Camera.h. It has no instances.
#include <cstdint>

#include "engine/D3DMath.h"
#include "engine/K5Types.h"

namespace platform {
class IGLView;
}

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

  static void PrepareSprite();
  static void PrepareMixSprite();
  static void PrepareLinearSprite();
  static void PrepareLine();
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
};
