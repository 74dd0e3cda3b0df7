#pragma once
// The thin layer between the game and the engine's frame: brackets every
// frame and reports the screen with width and height exchanged (the map
// code relies on that), plus one fixed text style for scenes and dialogs.
#include "core/MyPos.h"

namespace platform {
class IGLView;
}

class ISystemObj {
 public:
  virtual ~ISystemObj() = default;
  // Frame begin; false (and no frame) while the device is lost.
  virtual bool PreShow() = 0;
  virtual void Show(bool flag) = 0;
  // Frame end and present.
  virtual void PostShow() = 0;
  virtual void Process() = 0;
  virtual void SetOrientation(int mode) = 0;
  // The engine's screen height and width, in that exchanged order.
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
};

// Brackets no frame and draws nothing; reports the 1024 x 768 screen
// exchanged, as the engine's does. For programs that drive scenes and
// dialogs without a device.
class CNullSystemObj : public ISystemObj {
 public:
  bool PreShow() override { return true; }
  void Show(bool) override {}
  void PostShow() override {}
  void Process() override {}
  void SetOrientation(int) override {}
  int GetScreenWidth() override { return 768; }
  int GetScreenHeight() override { return 1024; }
};

ISystemObj* GetSystemObject();
// Replaces the system object (tests use one with a given screen); null
// restores the engine's.
void SetSystemObject(ISystemObj* system);

// Brings the engine up once at start: resource database, render device,
// fonts, then the 1024 x 768 game camera. Nothing is reported: a part that
// fails logs and the game goes on without it.
void System_Init(platform::IGLView* layer, const char* bundlePath, bool flag);

extern const char* _pszFontName;  // "fonts/simsun.ttc"

void ShowBlock(int left, int top, int right, int bottom, unsigned int colour);
void ShowRect(int left, int top, int right, int bottom, unsigned int colour);
void ShowLine(int x1, int y1, int x2, int y2, unsigned int colour);
// Text in the scenes' fixed style (outlined in 0xFF080808, offset (1, 1)) at
// size * scale, truncated; a null font means _pszFontName. The flag is not
// used; the size returned is always (0, 0).
CMySize ShowStringEx(int x, int y, unsigned int colour, const char* text, const char* font, int size, bool flag,
                     float scale);
