#pragma once
// The window application's view of an edit control that can take the
// keyboard (native text field or number pad), and of the number pad.
//
// The edit control derives from its window class and from IFocusEdit. It
// calls CWndApp::GetApp()->DestoryWindow(this) first thing in its own
// destructor, so a keyboard it holds is closed while the edit is whole.
class CCtrlEdit;
class CWndObject;

class IFocusEdit {
 public:
  virtual CWndObject* GetEditWnd() = 0;
  virtual CCtrlEdit* GetEdit() = 0;
  virtual bool HasFocus() const = 0;  // caret shown
  virtual void SetFocus(bool focus) = 0;
  virtual bool IsReadOnly() const = 0;
  virtual int GetKeyboardType() const = 0;  // 1004: the number pad
  virtual void KeyboardShowed(int left, int top, int right, int bottom) = 0;
  virtual void KeyboardHidden() = 0;
  virtual void EnterKey() = 0;
  virtual void KeyBoardChanged(int orientation) = 0;
  virtual void OnBeyongMaxLen() = 0;

 protected:
  ~IFocusEdit() = default;
};

class INumPad {
 public:
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void SetBindEdit(CCtrlEdit* edit) = 0;

 protected:
  ~INumPad() = default;
};

// Keyboard type of the numeric edit that opens the number pad.
constexpr int kNumPadKeyboardType = 1004;
