/*
 * Runs a dialog's life on screen: layout, sliding in and out, passing replies down to nested
 * dialogs, and the shift that keeps an edit above the keyboard. SetShow starts a move action and
 * keeps its handle in m_pShowAction or m_pHideAction; ActionCallBack applies the steps, and a
 * non-null handle marks a slide as running. Slides begin or end at m_rcOrg, which OnInitDialog
 * copies from the client rectangle, so that must happen before the first slide. m_nKeyboardOffset
 * holds the current shift, zero meaning none.
 */
#include "ui/MyDialog.h"

#include "ui/ConstructorCtrl.h"
#include "ui/UI.h"
#include "ui/UIServices.h"
#include "ui/UserActionRecorder.h"
#include "ui/WndApp.h"

CMyDialog::CMyDialog() = default;

CMyDialog::~CMyDialog() {
  // The slide actions were started with this dialog as their target, so they are stopped before it
  // goes away.
  StopSlides();
  UIForgetDialog(this);
}

void CMyDialog::StopSlides() {
  IActionManager::KillAction(m_pShowAction);
  IActionManager::KillAction(m_pHideAction);
}

void CMyDialog::Create(int templateId, CWndObject* parent) {
  StopSlides();
  // Set before ConfigDlg, so a DoCreated arriving during the layout leaves OnInitDialog to the
  // call at the end of this method.
  m_bCreated = true;
  SetTemplateID(templateId);
  CConstructorCtrl::GetConstructorCtrl()->ConfigDlg(parent, this, templateId);
  OnInitDialog();
}

void CMyDialog::DoCreated() {
  CDialogImpl::DoCreated();
  // A nested dialog is created by its parent's binding, not by Create.
  if (!m_bCreated) {
    OnInitDialog();
    m_bCreated = true;
  }
}

bool CMyDialog::OnInitDialog() {
  m_rcOrg = m_rcClient;
  return true;
}

bool CMyDialog::isVisible() {
  for (CWndObject* w = this; w && !IsRoot(w); w = w->GetParent()) {
    if (!w->IsVisible()) return false;
  }
  return true;
}

// With a home of {100, 50, 500, 350}, the top side gives (100, -300): the dialog is 300 high, so
// its lower edge lies at 0. An unknown side returns false and SetShow then does without a slide.
bool CMyDialog::OffScreenPoint(K5_POS& pt) const {
  const K5_RECT& o = m_rcOrg;
  switch (m_nSlideDir) {
    case enSLIDE_TOP: pt = {o.left, o.top - o.bottom}; return true;
    case enSLIDE_BOTTOM: pt = {o.left, GetScreenHeight()}; return true;
    case enSLIDE_LEFT: pt = {o.left - o.right, o.top}; return true;
    case enSLIDE_RIGHT: pt = {GetScreenWidth(), o.top}; return true;
    default: return false;
  }
}

void CMyDialog::SetShow(bool show) {
  // A slide the other way ends where the dialog now belongs: a dialog
  // closed while it slides in stays closed, one reopened while it slides
  // out comes back home.
  if (!show && m_pShowAction) {
    IActionManager::KillAction(m_pShowAction);
    MoveTo(m_rcOrg.left, m_rcOrg.top);
    SetVisible(false);
    return;
  }
  if (show && m_pHideAction) {
    IActionManager::KillAction(m_pHideAction);
    MoveTo(m_rcOrg.left, m_rcOrg.top);
    SetVisible(true);
    return;
  }
  // Read before SetVisible, which would change the answer.
  const bool wasVisible = isVisible();
  SetVisible(show);
  if (!m_bSlide || isIPAD() || m_pShowAction || m_pHideAction) return;
  K5_POS off;
  if (!OffScreenPoint(off)) return;
  if (show && !wasVisible) {
    // Hidden again until the first step moves it, or it could be painted at home before sliding
    // in.
    SetVisible(false);
    m_pShowAction =
        get_MoveAction_2D(off.x, off.y, m_rcOrg.left, m_rcOrg.top, m_nSlideTime, this, SPEED_EASE_IN_OUT, false);
  } else if (!show && wasVisible) {
    // Stays visible while it slides out; the last step in ActionCallBack hides it.
    SetVisible(true);
    m_pHideAction =
        get_MoveAction_2D(m_rcOrg.left, m_rcOrg.top, off.x, off.y, m_nSlideTime, this, SPEED_EASE_IN_OUT, false);
  }
}

void CMyDialog::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  if (action != m_pShowAction && action != m_pHideAction) return;
  SetVisible(true);
  MoveTo(pos.x, pos.y);
  if (!finished) return;
  if (action == m_pHideAction) {
    SetVisible(false);
    IActionManager::KillAction(m_pHideAction);
  } else {
    IActionManager::KillAction(m_pShowAction);
  }
}

void CMyDialog::newNetPackage(void* packet) {
  // The loop runs over its own copy of the list, so a handler that adds or removes children does
  // not upset the iteration.
  const std::vector<CWndObject*> children = GetChildren();
  for (CWndObject* child : children) {
    if (child->GetType() != enWNDTYPE_DIALOG) continue;
    if (auto* dlg = dynamic_cast<CMyDialog*>(child)) dlg->newNetPackage(packet);
  }
}

void CMyDialog::MoveTo(int x, int y) { SetClientRect({x, y, x + GetWidth(), y + GetHeight()}); }

void CMyDialog::Render() {
  CWndObject* top = this;
  while (top->GetParent() && !IsRoot(top->GetParent())) top = top->GetParent();
  // Without a parent here the chain never reached the root, or this is the root itself; nothing is
  // painted.
  if (!top->GetParent()) return;
  top->Paint({0, 0}, {0, 0, GetScreenWidth(), GetScreenHeight()});
}

void CMyDialog::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CDialogImpl::RefWndPro(event, source, pt, data);
  switch (event) {
    case enREFEVENT_MOUSECLICKED: {
      const int control = source ? source->GetTemplateID() : 0;
      UIDebugLog("enREFEVENT_MOUSECLICKED:[%d-%d]\n", GetTemplateID(), control);
      getUserActionRecorder()->Add_DialogOpr(GetTemplateID(), control);
      break;
    }
    case enREFEVENT_KEYBOARDSHOWED: KeyboardShowed(source, pt); break;
    case enREFEVENT_KEYBOARDHIDDEN: KeyboardHidden(source); break;
    default: break;
  }
}

void CMyDialog::KeyboardShowed(CWndObject* edit, const K5_POS& keyboard) {
  if (!edit) return;
  if (m_nKeyboardOffset != 0) {
    // An earlier shift is undone first, so the edit is measured at its unshifted place. Going
    // through the virtual RefWndPro lets derived classes see the hide as well.
    RefWndPro(enREFEVENT_KEYBOARDHIDDEN, edit, {0, 0}, nullptr);
    m_nKeyboardOffset = 0;
  }
  const int w = edit->GetWidth();
  const int h = edit->GetHeight();
  const int bottom = RectToScreen(edit, {0, 0, w, h}).bottom;
  // keyboard.y is the keyboard's height. On a screen 768 high with a keyboard of 300 its top is at
  // 468, so an edit ending at 500 moves the window up by 32.
  const int keyboardTop = GetScreenHeight() - keyboard.y;
  if (bottom <= keyboardTop) return;
  CWndObject* top = GetRootParent(edit);
  if (!top) return;
  m_nKeyboardOffset = bottom - keyboardTop;
  const K5_RECT r = top->GetClientRect();
  top->SetClientRect({r.left, r.top - m_nKeyboardOffset, r.right, r.bottom - m_nKeyboardOffset});
  // The text field follows the edit to its new place.
  K5_POS at = {0, 0};
  ToScreen(edit, at);
  // Each argument packs two 16-bit values, y or height in the upper half: (10, 20) becomes 20 *
  // 65536 + 10 = 1310730. The mask keeps a negative x out of the upper half.
  CWndApp::GetApp()->NotifyPlat(edit, 9, static_cast<int>((static_cast<unsigned>(at.y) << 16) | (at.x & 0xFFFF)),
                                static_cast<int>((static_cast<unsigned>(h) << 16) | (w & 0xFFFF)));
}

void CMyDialog::KeyboardHidden(CWndObject* edit) {
  if (m_nKeyboardOffset == 0) return;
  if (CWndObject* top = GetRootParent(edit)) {
    const K5_RECT r = top->GetClientRect();
    top->SetClientRect({r.left, r.top + m_nKeyboardOffset, r.right, r.bottom + m_nKeyboardOffset});
  }
  m_nKeyboardOffset = 0;
}

// A point at y 500 of a child at top 0, in a pane at top 50 scrolled to 300, comes out at 500 -
// 300 + 50 = 250.
void ToScreen(CWndObject* wnd, K5_POS& pt) {
  for (CWndObject* w = wnd; w; w = w->GetParent()) {
    pt.x += w->GetClientRect().left;
    pt.y += w->GetClientRect().top;
    if (CWndObject* parent = w->GetParent()) {
      pt.x -= parent->GetViewPos().x;
      pt.y -= parent->GetViewPos().y;
    }
  }
}

CWndObject* GetRootParent(CWndObject* wnd) {
  CWndObject* p = wnd ? wnd->GetParent() : nullptr;
  if (!p || CWndObject::IsRoot(p)) return nullptr;
  while (p->GetParent() && !CWndObject::IsRoot(p->GetParent())) p = p->GetParent();
  return p;
}
