#pragma once
// The window application: the invisible root window that holds every
// top-level dialog, the dispatch of the three touch entry points (down, move,
// up) to the window handlers, the hovered, pressed, active and modal windows,
// and the link between the focused edit and the keyboard (native text field
// or number pad).
#include "engine/K5Types.h"
#include "ui/WndObject.h"

class IFocusEdit;

// The root of the window tree; its rectangle is the whole screen.
class CAppWnd : public CWndObject {
 public:
  CAppWnd() = default;
  ~CAppWnd() override = default;
};

// Messages the toolkit sends to the platform's text field.
enum {
  enPLATMSG_OPENKEYBOARD = 2,
  enPLATMSG_CLOSEKEYBOARD = 3,
};

// Messages the platform's keyboard sends to the focused edit.
enum {
  enSKINMSG_KEYBOARDSHOWED = 13,
  enSKINMSG_KEYBOARDHIDDEN = 14,
  enSKINMSG_RETURNKEY = 15,
  enSKINMSG_ORIENTATION = 16,
  enSKINMSG_FOCUSEDIT = 17,
  enSKINMSG_BEYONDMAXLEN = 18,
};

// Toolkit-to-platform callback: (object, message, p1, p2).
using PFN_NOTIFYPLAT = int (*)(void* object, unsigned message, int p1, int p2);

class CWndApp {
 public:
  // The single window application. It is made on first use and kept until
  // the process ends, so every window destructor, however late, finds it.
  static CWndApp* GetApp();

  virtual ~CWndApp() = default;

  // Each returns 1 when the toolkit took the touch and 0 when the scene
  // should receive it. Down and up take an absolute point; a move of type 1
  // takes the movement since the last event.
  int MouseDown(unsigned type, const K5_POS& pt, const void* data);
  int MouseMove(unsigned type, const K5_POS& pt, const void* data);
  int MouseUp(unsigned type, const K5_POS& pt, const void* data);
  // False when a modal window is set and pt is outside it.
  bool ChkMessageLoop(const K5_POS& pt);
  void Paint();

  void SetModalWnd(CWndObject* wnd) { m_pModalWnd = wnd; }
  CWndObject* GetModalWnd() const { return m_pModalWnd; }
  CWndObject* GetWnd(int handle) { return m_wndRoot.GetDlgWithHandle(handle); }
  // Forgets every reference to a window that is going away.
  void DestoryWindow(CWndObject* wnd);

  void SetNotifyPlat(PFN_NOTIFYPLAT fn) { m_pfnNotifyPlat = fn; }
  // The platform callback's answer, or -1 when none is installed.
  int NotifyPlat(void* object, unsigned message, int p1, int p2);
  void HideKeyBoard();
  // Forgets the focused edit, closing its keyboard when it still has the
  // focus (the return key closes the field first, then lets the edit go).
  void ReleaseFocusEdit() { DropFocusEdit(); }
  // A message of the platform's keyboard for the focused edit.
  int PlatAdpatch(unsigned message, unsigned p1, unsigned p2, void** out);

  CAppWnd& GetRootWnd() { return m_wndRoot; }
  CWndObject* GetHoverWnd() const { return m_pHoverWnd; }
  CWndObject* GetPressWnd() const { return m_pPressWnd; }
  CWndObject* GetActiveWnd() const { return m_pActiveWnd; }
  // Makes wnd the active window (the number pad takes it when it opens).
  void SetActiveWnd(CWndObject* wnd) { m_pActiveWnd = wnd; }
  bool IsPressed() const { return m_bPress; }
  IFocusEdit* GetFocusEdit() const { return m_pFocusEdit; }
  // The focused edit as a window, as the keyboard messages carry it.
  CWndObject* GetFocusEditWnd() const { return m_pFocusEditWnd; }
  const K5_POS& GetLastPoint() const { return m_ptLast; }

 private:
  CWndApp();

  CWndObject* HitTest(const K5_POS& pt);
  void SetFocusEdit(IFocusEdit* edit);
  // Closes the focused edit's keyboard and forgets the edit.
  void DropFocusEdit();
  // Opens the number pad for a numeric edit, else the native text field.
  void OpenKeyboard(IFocusEdit* edit);

  CAppWnd m_wndRoot;
  CWndObject* m_pHoverWnd = nullptr;
  CWndObject* m_pPressWnd = nullptr;
  CWndObject* m_pActiveWnd = nullptr;
  bool m_bPress = false;
  IFocusEdit* m_pFocusEdit = nullptr;
  CWndObject* m_pFocusEditWnd = nullptr;
  PFN_NOTIFYPLAT m_pfnNotifyPlat = nullptr;
  K5_POS m_ptLast = {0, 0};
  CWndObject* m_pModalWnd = nullptr;
};
