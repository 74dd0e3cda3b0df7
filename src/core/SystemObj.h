#pragma once
// The thin layer between the game and the engine's frame: brackets every
// frame and reports the screen with width and height exchanged (the map
// code relies on that), plus one fixed text style for scenes and dialogs.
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

ISystemObj* GetSystemObject();
// Replaces the system object (tests use one with a given screen); null
// restores the engine's.
void SetSystemObject(ISystemObj* system);

extern const char* _pszFontName;  // "fonts/simsun.ttc"

void ShowBlock(int left, int top, int right, int bottom, unsigned int colour);
void ShowRect(int left, int top, int right, int bottom, unsigned int colour);
void ShowLine(int x1, int y1, int x2, int y2, unsigned int colour);
