/*
 * Keeps windows in a tree, draws it and routes touches through it. A child list runs from back to
 * front: painting walks it forwards, hit testing backwards, so the window drawn last is hit first.
 * Rectangles are relative to the parent, and both walks rebase the clip at each level. Touch
 * handlers run the window's own callback, then report to its ancestors through DispatchRef. Moving
 * a window reorders or resizes through its parent, and the root owned by CWndApp stands above the
 * top-level windows without drawing or being hit itself.
 */
#include "ui/WndObject.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/BaseFunc.h"
#include "ui/FontSetInfo.h"
#include "ui/WndApp.h"

namespace {

// Handles count from 1; each window takes the next one at construction.
int g_handle = 0;

// The window whose paint hooks are running. Paint saves and restores it around nested windows, so
// it is null again once the outermost one is done.
CWndObject* g_paintingNow = nullptr;

// Half of a difference as the layout has always computed it: the difference
// in single precision, the product in double precision, truncated.
int Half(int a) { return static_cast<int>(static_cast<double>(static_cast<float>(a)) * 0.5); }

}  // namespace

// Text beyond 511 characters is cut. The finished line goes out through "%s" so that a percent
// sign in it is not read as a format again.
void UIDebugLog(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  DebugMsg("%s", line);
}

// The counter is raised before use, so the first handle is 1 and 0 belongs to no window. The font
// size is read once, at construction.
CWndObject::CWndObject() : m_nHandle(++g_handle), m_nFontSize(GetFontSetInfo()->nFontSize) {}

CWndObject::~CWndObject() {
  // Clears the application's hover, press, active, modal and focus pointers to this window.
  // CWndApp::MouseDown and MouseUp recognise a window destroyed by a handler from exactly this
  // clearing.
  CWndApp::GetApp()->DestoryWindow(this);
  Detach();
  // Children are owned by their dialogs; they only lose their parent here,
  // so none keeps a pointer to this window.
  for (CWndObject* child : m_lstChild) {
    // Only a link that still points here is cut.
    if (child->m_pParent == this) child->m_pParent = nullptr;
  }
  m_lstChild.clear();
}

// Unlinks both directions without deleting anything; a second call finds no parent and does
// nothing.
void CWndObject::Detach() {
  if (m_pParent) m_pParent->RemoveCld(this);
  m_pParent = nullptr;
}

// Subtracts the parent's scroll offset: a left edge of 50 in a view scrolled by 20 is drawn and
// hit at 30. Top-level windows are not shifted.
K5_RECT CWndObject::RectInParentView() const {
  K5_RECT r = m_rcClient;
  if (m_pParent && !IsRoot(m_pParent)) {
    r.left -= m_pParent->m_ptView.x;
    r.right -= m_pParent->m_ptView.x;
    r.top -= m_pParent->m_ptView.y;
    r.bottom -= m_pParent->m_ptView.y;
  }
  return r;
}

// Takes the parent's screen origin and a clip in the parent's coordinates. With a window at {10,
// 20, 60, 70} and a clip of {0, 0, 40, 100}, the visible part is {10, 20, 40, 70} and the clip
// handed on is {0, 0, 30, 50}. A hidden or fully clipped window takes its whole subtree with it.
void CWndObject::Paint(const K5_POS& screenOrigin, const K5_RECT& clip) {
  if (IsRoot(this)) {
    // Children may be added or removed by a paint hook; walk a copy.
    const std::vector<CWndObject*> children = m_lstChild;
    for (CWndObject* child : children) child->Paint(screenOrigin, clip);
    return;
  }
  if (!m_bVisible) return;
  const K5_RECT r = RectInParentView();
  K5_RECT visible;
  if (!RectIntersect(clip, r, visible)) return;
  const K5_POS origin = {screenOrigin.x + r.left, screenOrigin.y + r.top};
  if (origin.x > GetScreenWidth() || origin.y > GetScreenHeight()) return;
  const K5_RECT ownClip = {visible.left - r.left, visible.top - r.top, visible.right - r.left,
                           visible.bottom - r.top};
  // A copy, so the three hooks get the same scroll offset even if one of them moves the view.
  const K5_POS view = m_ptView;
  CWndObject* const outer = g_paintingNow;
  g_paintingNow = this;
  DoPaintBackground(origin, ownClip, r, view);
  DoPaintForeground(origin, ownClip, r, view);
  const std::vector<CWndObject*> children = m_lstChild;
  for (CWndObject* child : children) child->Paint(origin, ownClip);
  g_paintingNow = this;
  // Comes after the children so that it lies on top of them.
  DoPaintSlider(origin, ownClip, r, view);
  g_paintingNow = outer;
}

CWndObject* CWndObject::PaintingNow() { return g_paintingNow; }

void CWndObject::GetViewSize(int& w, int& h) {
  K5_RECT r;
  GetViewRect(r);
  w = r.right - r.left;
  h = r.bottom - r.top;
}

// The union starts at {0, 0, -1, -1}, so it reaches back to the origin: a single child at {10, 10,
// 60, 40} gives {0, 0, 60, 40}. With no visible child the rectangle stays inverted and GetViewSize
// answers -1 by -1.
void CWndObject::GetViewRect(K5_RECT& rect) {
  rect = {0, 0, -1, -1};
  for (const CWndObject* child : m_lstChild) {
    if (!child->m_bVisible) continue;
    rect.left = std::min(rect.left, child->m_rcClient.left);
    rect.top = std::min(rect.top, child->m_rcClient.top);
    rect.right = std::max(rect.right, child->m_rcClient.right);
    rect.bottom = std::max(rect.bottom, child->m_rcClient.bottom);
  }
}

static UITypes::CPoint ToPoint(const K5_POS& pt) {
  UITypes::CPoint p;
  p.x = pt.x;
  p.y = pt.y;
  return p;
}

int CWndObject::MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) {
  // The callback may destroy this window. The token tells whether that happened, and no member may
  // be touched once it has expired; the handlers below follow the same pattern.
  const std::weak_ptr<char> life = LifeToken();
  m_OnDrag();
  if (life.expired()) return 0;
  // Drags bubble up to the top-level window.
  if (m_pParent && !IsRoot(m_pParent)) return m_pParent->MouseDragHandler(wnd, dx, dy, data);
  return 1;
}

void CWndObject::MouseEnterHandler(CWndObject*, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  m_OnMouseEnter();
  if (life.expired()) return;
  DispatchRef(enREFEVENT_MOUSEENTER, this, pt, data);
}

void CWndObject::MouseLeaveHandler(CWndObject*, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  m_OnMouseLeave();
  if (life.expired()) return;
  DispatchRef(enREFEVENT_MOUSELEAVE, this, pt, data);
}

void CWndObject::MouseMoveHandler(CWndObject*, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  m_OnMouseMove(0, ToPoint(pt));
  if (life.expired()) return;
  DispatchRef(enREFEVENT_MOUSEMOVE, this, pt, data);
}

// 0 means handled: CWndApp::MouseDown turns it into 1, which keeps the touch from the scene. A
// window destroyed by its callback also counts as handled.
int CWndObject::MouseDownHandler(CWndObject*, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  m_OnMouseDown(0, ToPoint(pt));
  if (life.expired()) return 0;
  DispatchRef(enREFEVENT_MOUSEDOWN, this, pt, data);
  return 0;
}

void CWndObject::MouseUpHandler(CWndObject*, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  m_OnMouseUp(0, ToPoint(pt));
  if (life.expired()) return;
  DispatchRef(enREFEVENT_MOUSEUP, this, pt, data);
}

// The order is own callback, notify window's callback, then ancestors. Either callback may destroy
// this window, hence a check after each one.
void CWndObject::MouseClickedHandler(CWndObject*, const K5_POS& pt, const void* data) {
  const std::weak_ptr<char> life = LifeToken();
  m_OnClick();
  if (life.expired()) return;
  if (m_pNotifyWnd) m_pNotifyWnd->m_OnClick();
  if (life.expired()) return;
  DispatchRef(enREFEVENT_MOUSECLICKED, this, pt, data);
}

// Called on both the window losing and the one gaining activity. Ancestors receive the other
// window as the source, which is null when there is none. The loser reports while its flag is
// still set; the gainer sets its flag first.
void CWndObject::MouseActive(CWndObject* oldWnd, CWndObject* newWnd, const K5_POS& pt, const void* data) {
  if (this == oldWnd) {
    DispatchRef(enREFEVENT_INACTIVE, newWnd, pt, data);
    m_bActive = false;
    DoInActive(newWnd);
  } else if (this == newWnd) {
    m_bActive = true;
    DispatchRef(enREFEVENT_ACTIVE, oldWnd, pt, data);
    DoActive(oldWnd);
  }
}

void CWndObject::DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                   const K5_POS&) {
  if (m_pBgAni.empty()) return;
  const K5_POS org = {0, 0};
  const char* name = m_pBgAni.c_str();
  switch (m_nBgMode) {
    case enBGMODE_NINESQUARE: DrawImgNineSquare(name, screenOrigin, clip, rect, org); break;
    case enBGMODE_NINESPLIT:
      DrawImgNineSplitSquare(name, m_nBgFrame, screenOrigin, clip, rect, org, m_nBgBorder);
      break;
    case enBGMODE_STRETCH: DrawImgStretch(name, m_nBgFrame, screenOrigin, clip, rect, org); break;
    case enBGMODE_TILE: DrawImgPlat(name, m_nBgFrame, screenOrigin, clip, rect, org); break;
    // Any other mode value ends here too.
    default: DrawImgFix(name, m_nBgFrame, screenOrigin, clip, rect, org); break;
  }
}

void CWndObject::DoPaintForeground(const K5_POS&, const K5_RECT&, const K5_RECT&, const K5_POS&) {}

void CWndObject::DoPaintSlider(const K5_POS&, const K5_RECT&, const K5_RECT&, const K5_POS&) {}

void CWndObject::RefWndPro(int, CWndObject*, const K5_POS&, const void*) {}

bool CWndObject::WndProc(unsigned, unsigned, long) { return true; }

void CWndObject::Create(const K5_RECT& rect, int layerType, CWndObject* parent) {
  // The parent must be known first, because the layer type places the window by the parent's size.
  SetParent(parent);
  m_nLayerType = layerType;
  m_rcClient = rect;
  SetClientRectWithLayerType(false);
  DoCreated();
  const K5_RECT placed = m_rcClient;
  // The earlier placement only wrote the rectangle. This pass runs DoSizing and DoSized and
  // realigns the children, including those that DoCreated added.
  SetClientRect(placed);
}

// Without a parent, dialogs and combo lists go under the root, while other types stay outside the
// tree. A window offered itself as parent ends up detached.
void CWndObject::SetParent(CWndObject* parent) {
  Detach();
  if (!parent && (GetType() == enWNDTYPE_DIALOG || GetType() == enWNDTYPE_COMBOLIST)) {
    parent = &CWndApp::GetApp()->GetRootWnd();
  }
  if (parent == this) return;
  m_pParent = parent;
  if (parent) parent->AddCld(this);
}

void CWndObject::InsertUnpinned(CWndObject* child) {
  // Just in front of the front-most unpinned child, behind every pinned one;
  // a panel just in front of the front-most unpinned panel, behind the
  // windows.
  const bool panel = child->m_bPanel;
  // The search runs from the front, and base() of the reverse iterator is the place just after the
  // match, or the list's beginning when nothing matches. In {panel, window, pinned}, a new window
  // goes to index 2 and a new panel to index 1.
  auto last = std::find_if(m_lstChild.rbegin(), m_lstChild.rend(),
                           [panel](const CWndObject* c) { return !c->m_bTopMost && (!panel || c->m_bPanel); });
  m_lstChild.insert(last.base(), child);
}

void CWndObject::SetPanel(bool panel) {
  if (m_bPanel == panel) return;
  m_bPanel = panel;
  // A pinned window keeps its place; the new flag counts when it is unpinned and InsertUnpinned
  // reads it.
  if (!m_pParent || m_bTopMost) return;
  auto it = std::find(m_pParent->m_lstChild.begin(), m_pParent->m_lstChild.end(), this);
  if (it == m_pParent->m_lstChild.end()) return;
  m_pParent->m_lstChild.erase(it);
  m_pParent->InsertUnpinned(this);
}

// Links downwards only; SetParent sets the child's own pointer. A child already in the list keeps
// its position.
void CWndObject::AddCld(CWndObject* child) {
  if (!child) return;
  if (std::find(m_lstChild.begin(), m_lstChild.end(), child) != m_lstChild.end()) return;
  if (child->m_bTopMost) {
    m_lstChild.push_back(child);
  } else {
    InsertUnpinned(child);
  }
}

void CWndObject::RemoveCld(CWndObject* child) {
  auto it = std::find(m_lstChild.begin(), m_lstChild.end(), child);
  if (it != m_lstChild.end()) m_lstChild.erase(it);
}

void CWndObject::DestroyWindow() {
  // Runs while the window is still attached, so the hook can reach the parent.
  DoDestroy();
  Detach();
}

// DoShow runs only on a real change, with the flag already updated.
void CWndObject::SetVisible(bool visible) {
  if (m_bVisible == visible) return;
  m_bVisible = visible;
  DoShow(visible);
  if (visible) UIDebugLog("=====================Active wnd:[%d]=====================\n", GetTemplateID());
}

void CWndObject::SetClientRect(const K5_RECT& rect) {
  K5_RECT r = rect;
  // The hook may adjust the copy or refuse the new rectangle, which leaves everything as it was.
  if (!DoSizing(r)) return;
  m_rcClient = r;
  const std::vector<CWndObject*> children = m_lstChild;
  // Children are realigned to the new size before DoSized runs. Those without a layer type from 1
  // to 9 stay put, and their subtrees are not visited.
  for (CWndObject* child : children) child->SetClientRectWithLayerType(true);
  DoSized(m_rcClient);
}

// Keeps width and height but replaces the position: 1 to 4 are the corners clockwise from top
// left, 5 to 8 the middles of the top, right, bottom and left edges, 9 the centre. A 400 x 300
// window of type 9 on a 1024 x 768 screen lands at 312, 234. Passing false skips the sizing hooks
// and the children.
void CWndObject::SetClientRectWithLayerType(bool apply) {
  if (m_nLayerType < 1 || m_nLayerType > 9) return;
  int pw, ph;
  if (m_pParent && !IsRoot(m_pParent)) {
    pw = m_pParent->GetWidth();
    ph = m_pParent->GetHeight();
  } else {
    pw = GetScreenWidth();
    ph = GetScreenHeight();
  }
  const int w = GetWidth();
  const int h = GetHeight();
  int left = 0, top = 0;
  switch (m_nLayerType) {
    case 1: break;
    case 2: left = pw - w; break;
    case 3: left = pw - w; top = ph - h; break;
    case 4: top = ph - h; break;
    case 5: left = Half(pw - w); break;
    case 6: left = pw - w; top = Half(ph - h); break;
    case 7: left = Half(pw - w); top = ph - h; break;
    case 8: top = Half(ph - h); break;
    case 9: left = Half(pw - w); top = Half(ph - h); break;
  }
  const K5_RECT r = {left, top, left + w, top + h};
  if (apply) {
    SetClientRect(r);
  } else {
    m_rcClient = r;
  }
}

void CWndObject::SetPosLayerType(int layerType) {
  if (layerType == m_nLayerType) return;
  m_nLayerType = layerType;
  SetClientRectWithLayerType(true);
}

void CWndObject::SetViewPos(const K5_POS& view) {
  m_ptView = view;
  DoViewPos(m_ptView);
}

// Looks at direct children only; with duplicate ids the rearmost wins.
CWndObject* CWndObject::GetDlgItem(int id) {
  for (CWndObject* child : m_lstChild) {
    if (child->GetTemplateID() == id) return child;
  }
  return nullptr;
}

// Searches the whole subtree, and tests this window last.
CWndObject* CWndObject::GetDlgWithHandle(int handle) {
  for (CWndObject* child : m_lstChild) {
    if (child->m_nHandle == handle) return child;
    if (CWndObject* found = child->GetDlgWithHandle(handle)) return found;
  }
  return m_nHandle == handle ? this : nullptr;
}

// The point and clip are in the parent's coordinates. A hidden or message-transparent window also
// shuts its children out. All four edges count as inside.
CWndObject* CWndObject::PointInCtrl(const K5_POS& pt, const K5_RECT& clip, const K5_RECT& ignored) {
  if (!m_bVisible || m_bMsgTransparent) return nullptr;
  const K5_RECT r = RectInParentView();
  K5_RECT visible;
  if (!RectIntersect(clip, r, visible)) return nullptr;
  if (pt.x < visible.left || pt.x > visible.right || pt.y < visible.top || pt.y > visible.bottom) return nullptr;
  const K5_POS local = {pt.x - r.left, pt.y - r.top};
  const K5_RECT localClip = {visible.left - r.left, visible.top - r.top, visible.right - r.left,
                             visible.bottom - r.top};
  for (auto it = m_lstChild.rbegin(); it != m_lstChild.rend(); ++it) {
    if (CWndObject* hit = (*it)->PointInCtrl(local, localClip, ignored)) return hit;
  }
  // The root never counts as a hit, so a touch on bare screen yields null and can go on to the
  // scene.
  return IsRoot(this) ? nullptr : this;
}

// Starts at the parent and includes the root. Each ancestor must outlive its own RefWndPro call,
// since its parent link is read next.
void CWndObject::DispatchRef(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  for (CWndObject* p = m_pParent; p; p = p->m_pParent) p->RefWndPro(event, source, pt, data);
}

bool CWndObject::IsRoot(const CWndObject* wnd) {
  return wnd && wnd == &CWndApp::GetApp()->GetRootWnd();
}

// Adds up the corners of the window and its ancestors; scroll offsets take no part. A point {5, 5}
// in a child at {10, 20} of a dialog at {100, 50} gives {115, 75}.
K5_POS CWndObject::PointToScreen(const CWndObject* wnd, const K5_POS& pt) {
  K5_POS p = pt;
  for (const CWndObject* w = wnd; w; w = w->m_pParent) {
    p.x += w->m_rcClient.left;
    p.y += w->m_rcClient.top;
  }
  return p;
}

K5_POS CWndObject::PointToCtrl(const CWndObject* wnd, const K5_POS& pt) {
  const K5_POS offset = PointToScreen(wnd, {0, 0});
  return {pt.x - offset.x, pt.y - offset.y};
}

K5_RECT CWndObject::RectToScreen(const CWndObject* wnd, const K5_RECT& rect) {
  const K5_POS offset = PointToScreen(wnd, {0, 0});
  return {rect.left + offset.x, rect.top + offset.y, rect.right + offset.x, rect.bottom + offset.y};
}

bool CWndObject::RectIntersect(const K5_RECT& a, const K5_RECT& b, K5_RECT& out) {
  // Written before a and b are read, so out must not be the same object as either.
  out = {0, 0, -1, -1};
  const K5_RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
  // Rectangles that merely touch still intersect, with zero width or height; GetCutRect is
  // stricter and wants a positive area.
  if (r.right < r.left || r.bottom < r.top) return false;
  out = r;
  return true;
}

bool CWndObject::GetCutRect(const K5_RECT& a, const K5_RECT& b, const K5_RECT&, const K5_POS& offset,
                            K5_RECT& out) {
  RectIntersect(b, a, out);
  out.left += offset.x;
  out.right += offset.x;
  out.top += offset.y;
  out.bottom += offset.y;
  return out.right > out.left && out.bottom > out.top;
}

void CWndObject::SetBgAni(const char* name, int mode, int border) {
  // Any new background ends an exchange, so the next ExchangeAni goes to the alternate again.
  m_bAniExchanged = false;
  m_nBgMode = mode;
  m_nBgBorder = border;
  m_pBgAni = name ? name : "";
}

void CWndObject::SetBgAni2(const char* name) { m_pBgAni2 = name ? name : ""; }

// Holds one name only; a second push overwrites the first.
void CWndObject::PushAni() { m_pSavedAni = m_pBgAni; }

void CWndObject::PopAni() {
  m_bAniExchanged = false;
  m_pBgAni = m_pSavedAni;
}

// Toggles between the alternate background and the name saved by PushAni, which therefore has to
// be called before switching back.
void CWndObject::ExchangeAni() {
  if (m_bAniExchanged) {
    PopAni();
    return;
  }
  const std::string alternate = m_pBgAni2;
  SetBgAni(alternate.empty() ? nullptr : alternate.c_str(), m_nBgMode != 0 ? 1 : 0, m_nBgBorder);
  // Must follow SetBgAni, which clears the flag.
  m_bAniExchanged = true;
}

void CWndObject::BindToFront(CWndObject* child) {
  auto it = std::find(m_lstChild.begin(), m_lstChild.end(), child);
  if (it == m_lstChild.end()) return;
  // Taken out first, so the search in InsertUnpinned cannot find the child itself.
  m_lstChild.erase(it);
  InsertUnpinned(child);
}

// Null for the root and for a window whose chain of parents does not reach the root.
CWndObject* CWndObject::TopLevelAncestor() {
  CWndObject* w = this;
  while (w->m_pParent && !IsRoot(w->m_pParent)) w = w->m_pParent;
  return w->m_pParent ? w : nullptr;
}

void CWndObject::BindToFrontEx() {
  if (CWndObject* top = TopLevelAncestor()) top->m_pParent->BindToFront(top);
}

// Raises the whole top-level window, not just this control, then tells this control's ancestors.
void CWndObject::BindToFront() {
  BindToFrontEx();
  DispatchRef(enREFEVENT_BINDTOFRONT, this, {0, 0}, nullptr);
}

void CWndObject::BindToBack(CWndObject* child) {
  if (!child || child->m_bTopMost) return;
  auto it = std::find(m_lstChild.begin(), m_lstChild.end(), child);
  if (it == m_lstChild.end()) return;
  m_lstChild.erase(it);
  // The very back, behind the panels as well.
  m_lstChild.insert(m_lstChild.begin(), child);
}

void CWndObject::BindToBackEx() {
  if (CWndObject* top = TopLevelAncestor()) top->m_pParent->BindToBack(top);
}

void CWndObject::BindToBack() {
  BindToBackEx();
  DispatchRef(enREFEVENT_BINDTOBACK, this, {0, 0}, nullptr);
}

// Pinning again brings an already pinned child in front of the other pinned ones. Unpinning puts
// it back among the unpinned, and does nothing to a child that was not pinned.
void CWndObject::BindToTop(CWndObject* child, bool pin) {
  auto it = std::find(m_lstChild.begin(), m_lstChild.end(), child);
  if (it == m_lstChild.end()) return;
  if (pin) {
    child->m_bTopMost = true;
    m_lstChild.erase(it);
    m_lstChild.push_back(child);
    return;
  }
  if (!child->m_bTopMost) return;
  child->m_bTopMost = false;
  m_lstChild.erase(it);
  InsertUnpinned(child);
}

// Acts within the direct parent, unlike BindToFrontEx and BindToBackEx, which move the top-level
// window.
void CWndObject::BindToTopEx(bool pin) {
  if (m_pParent) m_pParent->BindToTop(this, pin);
}

void CWndObject::BindToTop(bool pin) {
  BindToTopEx(pin);
  // The point's x carries the pin state, 1 or 0.
  DispatchRef(enREFEVENT_BINDTOTOP, this, {pin ? 1 : 0, 0}, nullptr);
}
