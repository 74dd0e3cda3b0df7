#include "ui/WndApp.h"

#include "engine/DrawProbe.h"
#include "ui/FocusEdit.h"
#include "ui/UIServices.h"

CWndApp* CWndApp::GetApp() {
  // Never destroyed: windows living in statics are destroyed at exit in no
  // fixed order, and each one's destructor reports to the application.
  static CWndApp* app = new CWndApp;
  return app;
}

CWndApp::CWndApp() {
  m_wndRoot.SetClientRect({0, 0, CWndObject::GetScreenWidth(), CWndObject::GetScreenHeight()});
}

CWndObject* CWndApp::HitTest(const K5_POS& pt) {
  const K5_RECT screen = {0, 0, CWndObject::GetScreenWidth(), CWndObject::GetScreenHeight()};
  return m_wndRoot.PointInCtrl(pt, screen, screen);
}

void CWndApp::Paint() {
  const K5_RECT screen = {0, 0, CWndObject::GetScreenWidth(), CWndObject::GetScreenHeight()};
  // The root's own walk, window by window, so that a draw probe learns which
  // top-level window draws what. A paint hook may add or remove windows: a
  // copy is walked.
  const std::vector<CWndObject*> windows = m_wndRoot.GetChildren();
  for (CWndObject* wnd : windows) {
    if (wnd->IsVisible()) DrawProbe_Layer("window", wnd);
    wnd->Paint({0, 0}, screen);
  }
  DrawProbe_Layer("windows end");
}

int CWndApp::MouseMove(unsigned type, const K5_POS& pt, const void* data) {
  const K5_POS previous = m_ptLast;
  if (type == 0 || type == 2) {
    m_ptLast = pt;
  } else if (type == 1) {
    m_ptLast.x += pt.x;
    m_ptLast.y += pt.y;
  }

  if (m_bPress) {
    int result = 0;
    if (m_pPressWnd) {
      m_pPressWnd->MouseDragHandler(m_pPressWnd, m_ptLast.x - previous.x, m_ptLast.y - previous.y, data);
      result = 1;
    }
    UIDebugLog("move.m_bPress return :%d. \n", result);
    return result;
  }

  // A relative move is hit-tested where the finger is, not at its offset.
  const K5_POS at = m_ptLast;
  CWndObject* hit = HitTest(at);
  int result = 0;
  CWndObject* old = m_pHoverWnd;
  if (hit) {
    if (old && old != hit) old->MouseLeaveHandler(old, m_ptLast, data);
    m_pHoverWnd = hit;
    if (old != hit && type != 2) hit->MouseEnterHandler(hit, at, data);
    // A handler may have destroyed the window.
    if (m_pHoverWnd == hit) hit->MouseMoveHandler(hit, at, data);
    result = 1;
  } else {
    if (old) old->MouseLeaveHandler(old, m_ptLast, data);
    m_pHoverWnd = nullptr;
  }
  UIDebugLog("move.not m_bPress return :%d. \n", result);
  return result;
}

void CWndApp::DropFocusEdit() {
  if (!m_pFocusEdit) return;
  IFocusEdit* edit = m_pFocusEdit;
  if (edit->HasFocus()) {
    NotifyPlat(m_pFocusEditWnd, enPLATMSG_CLOSEKEYBOARD, 0, 0);
    if (m_pFocusEdit == edit) edit->SetFocus(false);
  }
  m_pFocusEdit = nullptr;
  m_pFocusEditWnd = nullptr;
}

void CWndApp::SetFocusEdit(IFocusEdit* edit) {
  m_pFocusEdit = edit;
  m_pFocusEditWnd = edit ? edit->GetEditWnd() : nullptr;
}

void CWndApp::OpenKeyboard(IFocusEdit* edit) {
  if (edit->GetKeyboardType() == kNumPadKeyboardType) {
    if (INumPad* pad = GetNumPad()) {
      pad->SetBindEdit(edit->GetEdit());
      pad->Show();
      return;
    }
  }
  NotifyPlat(edit->GetEditWnd(), enPLATMSG_OPENKEYBOARD, 0, 0);
  edit->SetFocus(true);
}

int CWndApp::MouseDown(unsigned type, const K5_POS& pt, const void* data) {
  // A press whose up never arrived (the loading lock or the guide took it)
  // ends here, so this tap is hit-tested like any other.
  if (m_bPress) {
    CWndObject* stale = m_pPressWnd;
    m_bPress = false;
    m_pPressWnd = nullptr;
    if (stale) stale->MouseUpHandler(stale, m_ptLast, data);
  }

  CWndObject* previous = m_pActiveWnd;
  MouseMove(type, pt, data);
  CWndObject* target = m_pHoverWnd;
  // A tap on a window that slides in or out is ignored: a window on its way
  // off the screen would otherwise be raised and worked half gone, over
  // the one the player went back to.
  for (CWndObject* w = target; w; w = w->GetParent()) {
    if (!w->IsSlidingInOrOut()) continue;
    UIDebugLog("down ignored: the window slides. ");
    return 1;
  }
  m_pActiveWnd = target;
  m_pPressWnd = target;
  m_bPress = true;

  if (!target) {
    DropFocusEdit();
    if (previous) previous->MouseActive(previous, nullptr, pt, data);
    UIDebugLog("down false. not selected. ");
    return 0;
  }

  if (!previous) {
    target->MouseActive(nullptr, target, pt, data);
  } else if (previous != target) {
    previous->MouseActive(previous, target, pt, data);
    if (m_pPressWnd == target) target->MouseActive(previous, target, pt, data);
  }
  if (m_pPressWnd != target) return 1;  // destroyed by a handler

  const bool onFocusedEdit = m_pFocusEdit && m_pFocusEditWnd == target;
  if (!onFocusedEdit) {
    DropFocusEdit();
    IFocusEdit* edit = target->GetType() == enWNDTYPE_EDIT ? dynamic_cast<IFocusEdit*>(target) : nullptr;
    if (edit && !edit->IsReadOnly()) {
      SetFocusEdit(edit);
      OpenKeyboard(edit);
    }
    if (m_pPressWnd != target) return 1;

    bool insideModal = false;
    if (m_pModalWnd) {
      for (CWndObject* w = target; w; w = w->GetParent()) {
        if (w == m_pModalWnd) {
          insideModal = true;
          break;
        }
      }
    }
    if (!insideModal) target->BindToFront();
    if (m_pPressWnd != target) return 1;
  }

  if (target->MouseDownHandler(target, pt, data) == 0) {
    UIDebugLog("down return true.  ");
    return 1;
  }
  UIDebugLog("down return false.MouseDownHandler=false. ");
  return 0;
}

int CWndApp::MouseUp(unsigned type, const K5_POS& pt, const void* data) {
  CWndObject* pressed = m_pPressWnd;
  if (pressed) pressed->MouseUpHandler(pressed, pt, data);
  // The up handler may have destroyed the pressed window.
  if (m_pPressWnd != pressed) pressed = nullptr;
  m_bPress = false;
  m_pPressWnd = nullptr;

  const int result = MouseMove(type, pt, data);
  CWndObject* hover = m_pHoverWnd;
  if (hover && hover == pressed) {
    // A release over the window that took the down is a click, wherever the
    // finger went in between.
    hover->MouseClickedHandler(hover, pt, data);
    if (m_pHoverWnd == hover) hover->MouseLeaveHandler(hover, pt, data);
  }
  if (result == 1 || m_bPress) {
    UIDebugLog("up return true.  ");
    return 1;
  }
  UIDebugLog("up return false.  ");
  return 0;
}

bool CWndApp::ChkMessageLoop(const K5_POS& pt) {
  if (!m_pModalWnd) return true;
  for (CWndObject* w = HitTest(pt); w; w = w->GetParent()) {
    if (w == m_pModalWnd) return true;
  }
  return false;
}

void CWndApp::DestoryWindow(CWndObject* wnd) {
  if (!wnd) return;
  if (m_pHoverWnd == wnd) m_pHoverWnd = nullptr;
  if (m_pPressWnd == wnd) {
    m_pPressWnd = nullptr;
    m_bPress = false;
  }
  if (m_pFocusEditWnd == wnd) DropFocusEdit();
  if (m_pActiveWnd == wnd) m_pActiveWnd = nullptr;
  // A modal window that goes away leaves no modal pointer behind.
  if (m_pModalWnd == wnd) m_pModalWnd = nullptr;
}

int CWndApp::NotifyPlat(void* object, unsigned message, int p1, int p2) {
  if (!m_pfnNotifyPlat) return -1;
  return m_pfnNotifyPlat(object, message, p1, p2);
}

void CWndApp::HideKeyBoard() {
  NotifyPlat(m_pFocusEditWnd, enPLATMSG_CLOSEKEYBOARD, 0, 0);
  if (m_pFocusEdit) m_pFocusEdit->SetFocus(false);
}

int CWndApp::PlatAdpatch(unsigned message, unsigned p1, unsigned p2, void** out) {
  IFocusEdit* edit = m_pFocusEdit;
  if (!edit) return 0;
  switch (message) {
    case enSKINMSG_KEYBOARDSHOWED:
      edit->KeyboardShowed(static_cast<int>(p1 & 0xFFFF), static_cast<int>(p1 >> 16), static_cast<int>(p2 & 0xFFFF),
                           static_cast<int>(p2 >> 16));
      break;
    case enSKINMSG_KEYBOARDHIDDEN: edit->KeyboardHidden(); break;
    case enSKINMSG_RETURNKEY: edit->EnterKey(); break;
    case enSKINMSG_ORIENTATION:
      edit->KeyBoardChanged(static_cast<int>(p1));
      if (m_pFocusEdit == edit && !edit->IsReadOnly()) {
        if (edit->GetKeyboardType() == kNumPadKeyboardType) {
          OpenKeyboard(edit);
        } else {
          NotifyPlat(edit->GetEditWnd(), enPLATMSG_OPENKEYBOARD, 0, 0);
        }
      }
      break;
    case enSKINMSG_FOCUSEDIT:
      if (out) *out = m_pFocusEditWnd;
      return 1;
    case enSKINMSG_BEYONDMAXLEN: edit->OnBeyongMaxLen(); break;
    default: break;
  }
  return 0;
}
