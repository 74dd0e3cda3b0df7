#include "core/SystemObj.h"

#include "engine/MyBitmap.h"

const char* _pszFontName = "fonts/simsun.ttc";

namespace {

// The engine-backed system object: frames go to the engine's device.
class CSystemObj : public ISystemObj {
 public:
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
