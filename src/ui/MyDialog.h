#pragma once
// The base of every game dialog: created once from a template id and laid
// out from the dialog layout file, it takes an integer code and a pointer
// from other code (SetParam), every server reply (newNetPackage), timer
// ticks and touch offers; it can slide in and out of the screen and raises
// itself while the keyboard would cover one of its edits.
#include "core/Action.h"
#include "core/SysEvents.h"
#include "ui/DialogImpl.h"

// Sides a dialog slides in from and out to.
enum {
  enSLIDE_TOP = 0,
  enSLIDE_BOTTOM = 1,
  enSLIDE_LEFT = 2,
  enSLIDE_RIGHT = 3,
};

class CMyDialog : public CDialogImpl, public ISysTimerDelegate, public IActionListenner {
 public:
  CMyDialog();
  ~CMyDialog() override;

  void DoCreated() override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  virtual void SetParam(int code, void* data) {
    (void)code;
    (void)data;
  }
  int OnTimer(int timerId, void* data) override {
    (void)timerId;
    (void)data;
    return 1;
  }
  // A touch the manager offers (1 down, 2 move, 3 up); true takes it.
  virtual bool Process(int type, int x, int y) {
    (void)type;
    (void)x;
    (void)y;
    return true;
  }
  // The dialog and every ancestor are visible.
  virtual bool isVisible();
  // One step of a slide.
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  // Shows or hides, sliding when the class asks for it (never on a tablet).
  // Hiding during a slide-in stops it and hides at once; showing during a
  // slide-out stops it and puts the dialog back home.
  virtual void SetShow(bool show);
  // A parsed reply (Json::Value*); the base hands it to nested dialogs.
  virtual void newNetPackage(void* packet);
  // Hides the dialog; the object and its controls stay.
  virtual void Destroy() { SetVisible(false); }
  virtual void MoveTo(int x, int y);
  // Paints the dialog's top-level window at once.
  virtual void Render();
  // Lays the dialog out from section "0-<templateId>" under parent (the
  // root when null), binds its controls and runs OnInitDialog once.
  virtual void Create(int templateId, CWndObject* parent);
  // Keeps the client rectangle as the home of slides.
  virtual bool OnInitDialog();
  bool IsSlidingInOrOut() const override { return m_pShowAction || m_pHideAction; }

  bool m_bCreated = false;
  K5_RECT m_rcOrg = {0, 0, 0, 0};
  bool m_bSlide = false;
  int m_nSlideDir = enSLIDE_TOP;
  int m_nSlideTime = 0;  // ms
  IActionCtrl* m_pShowAction = nullptr;
  IActionCtrl* m_pHideAction = nullptr;
  int m_nKeyboardOffset = 0;  // how far the keyboard pushed the dialog up

 private:
  bool OffScreenPoint(K5_POS& pt) const;
  void StopSlides();
  void KeyboardShowed(CWndObject* edit, const K5_POS& keyboard);
  void KeyboardHidden(CWndObject* edit);
};

// A point in wnd's own coordinates to the screen, view origins taken into
// account.
void ToScreen(CWndObject* wnd, K5_POS& pt);
// The top-level window holding wnd; null when wnd's parent is the root.
CWndObject* GetRootParent(CWndObject* wnd);
