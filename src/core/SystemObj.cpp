/*
 * Forwards frame bracketing, drawing and start-up to the engine's static bitmap functions. Game
 * code reaches the frame calls through GetSystemObject, which a replacement can take over, while
 * the free drawing functions go straight to the engine.
 */
#include "core/SystemObj.h"

#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"

const char* _pszFontName = "fonts/simsun.ttc";

namespace {

// The engine-backed system object: frames go to the engine's device.
class CSystemObj : public ISystemObj {
 public:
  // State 1 skips the frame, so PostShow must not follow a false result; state 2 resets the device
  // and then begins the frame normally.
  bool PreShow() override {
    const int lost = CMyBitmap::IfDeviceLost();
    if (lost == 1) return false;
    if (lost == 2) CMyBitmap::ResetDevice();
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(true, true, 0);
    return true;
  }
  void Show(bool) override {}
  void PostShow() override {
    CMyBitmap::End3D();
    CMyBitmap::Flip();
  }
  void Process() override {}
  void SetOrientation(int mode) override { CMyBitmap::GameCameraSetOrientation(mode); }
  int GetScreenWidth() override { return CMyBitmap::GetScreenHeight(); }
  int GetScreenHeight() override { return CMyBitmap::GetScreenWidth(); }
};

// Not owned and never deleted here, so a replacement must outlive its use or be cleared with null.
ISystemObj* g_replacement = nullptr;

}  // namespace

ISystemObj* GetSystemObject() {
  static CSystemObj system;
  return g_replacement ? g_replacement : &system;
}

void SetSystemObject(ISystemObj* system) { g_replacement = system; }

void ShowBlock(int left, int top, int right, int bottom, unsigned int colour) {
  CMyBitmap::ShowBlock(left, top, right, bottom, colour);
}

void ShowRect(int left, int top, int right, int bottom, unsigned int colour) {
  CMyBitmap::ShowRect(left, top, right, bottom, colour);
}

void ShowLine(int x1, int y1, int x2, int y2, unsigned int colour) { CMyBitmap::ShowLine(x1, y1, x2, y2, colour); }

void System_Init(platform::IGLView* layer, const char* bundlePath, bool flag) {
  GameDataSetQuery()->Init(bundlePath);
  // The device comes before the fonts and the camera, which are set up on it.
  CMyBitmap::Init3DEx(layer, bundlePath, flag);
  CMyBitmap::GameFontCreate();
  CMyBitmap::GameCameraBuild(1024, 768);
}

CMySize ShowStringEx(int x, int y, unsigned int colour, const char* text, const char* font, int size, bool /*flag*/,
                     float scale) {
  // Truncated, not rounded: size 15 at scale 1.5 gives 22.
  const int scaled = static_cast<int>(static_cast<float>(size) * scale);
  CMyBitmap::ShowString(x, y, colour, text, font ? font : _pszFontName, scaled, false, 2, 0xFF080808, K5_POS{1, 1});
  return CMySize{0, 0};
}
