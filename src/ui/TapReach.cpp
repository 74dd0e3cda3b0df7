/*
 * Finds the window a tap would land on, then climbs its parents to decide whether it belongs to a
 * given window or to name it.
 */
#include "ui/TapReach.h"

#include "ui/MyDialog.h"
#include "ui/WndApp.h"

CWndObject* TapTarget(const K5_POS& pt) {
  CWndApp* app = CWndApp::GetApp();
  // A refused point goes to the modal window without a hit test.
  if (!app->ChkMessageLoop(pt)) return app->GetModalWnd();
  const K5_RECT screen = {0, 0, CWndObject::GetScreenWidth(), CWndObject::GetScreenHeight()};
  return app->GetRootWnd().PointInCtrl(pt, screen, screen);
}

K5_POS TapPoint(CWndObject* wnd) {
  K5_POS pt = {wnd->GetWidth() / 2, wnd->GetHeight() / 2};
  ToScreen(wnd, pt);
  return pt;
}

bool TapReaches(CWndObject* wnd, const K5_POS& pt, CWndObject*& hit) {
  hit = TapTarget(pt);
  for (CWndObject* w = hit; w; w = w->GetParent()) {
    if (w == wnd) return true;
  }
  return false;
}

std::string TapName(CWndObject* hit) {
  if (!hit) return "nothing";
  CWndObject* control = nullptr;
  for (CWndObject* w = hit; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    if (CMyDialog* dlg = dynamic_cast<CMyDialog*>(w)) {
      std::string name = "dialog " + std::to_string(dlg->GetTemplateID());
      if (control) name += " control " + std::to_string(control->GetTemplateID());
      return name;
    }
    // Ends as the dialog's direct child: a hit on window 7 inside control 5 of dialog 100 gives
    // "dialog 100 control 5".
    control = w;
  }
  return "a window of no dialog";
}
