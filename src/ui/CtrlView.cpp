/*
 * Scrolls content larger than its window and draws scroll thumbs while a touch is down. Mouse down
 * and up, arriving directly or through RefWndPro, switch m_bDragging, which DoPaintSlider tests
 * before it draws. A drag goes through CaluViewPos, which picks one axis and lets CaluViewX or
 * CaluViewY limit the new origin; a drag handler returns 0 once the drag is used up. CCtrlDlg
 * builds on this: scrolling comes first, and a drag left over may move the dialog.
 */
#include "ui/CtrlView.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMinThumb = 30;
}

// With content from 0 to 500, a width of 200 and the view at 280, a dx of -40 gives 320; 320 + 200
// passes 500, so the result is 300. A negative origin is kept no lower than v.left, for content
// that starts left of zero.
int CCtrlView::CaluViewX(int dx, const K5_RECT& v) {
  const int n = m_ptView.x - dx;  // the content follows the finger
  if (n < 0) return std::max(n, v.left);
  if (n == 0) return 0;
  return n + GetWidth() > v.right ? v.right - v.left - GetWidth() : n;
}

int CCtrlView::CaluViewY(int dy, const K5_RECT& v) {
  const int n = m_ptView.y - dy;
  if (n < 0) return std::max(n, v.top);
  if (n == 0) return 0;
  return n + GetHeight() > v.bottom ? v.bottom - v.top - GetHeight() : n;
}

bool CCtrlView::CaluViewPos(int dx, int dy, const void*) {
  K5_RECT v;
  GetViewRect(v);
  int vx = m_ptView.x;
  int vy = m_ptView.y;
  // An axis counts as movable when content lies beyond either edge of the window, so a view
  // already at one end still qualifies.
  const bool canX = v.left - vx < 0 || GetWidth() < v.right - vx;
  const bool canY = v.top - vy < 0 || GetHeight() < v.bottom - vy;
  if (!canX && !canY) return false;
  // One axis per drag event: the dominant one; a diagonal counts as across.
  if (std::abs(dx) < std::abs(dy)) {
    if (canY) vy = CaluViewY(dy, v);
  } else if (canX) {
    vx = CaluViewX(dx, v);
  }
  // Reached even when the dominant axis cannot move: the view then stays put, but the drag is used
  // up and does not go to the parent.
  SetViewPos({vx, vy});
  return true;
}

int CCtrlView::MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) {
  if (m_bDragScroll && CaluViewPos(dx, dy, data)) return 0;
  return CWndObject::MouseDragHandler(wnd, dx, dy, data);
}

int CCtrlView::MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  m_bDragging = true;
  return CWndObject::MouseDownHandler(wnd, pt, data);
}

void CCtrlView::MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  m_bDragging = false;
  CWndObject::MouseUpHandler(wnd, pt, data);
}

void CCtrlView::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_MOUSEDOWN) m_bDragging = true;
  if (event == enREFEVENT_MOUSEUP) m_bDragging = false;
  CWndObject::RefWndPro(event, source, pt, data);
}

void CCtrlView::DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                              const K5_POS& view) {
  if (!m_bDragging) return;
  const bool ver = m_bVerSlider && !m_pVerSliderAni.empty();
  const bool her = m_bHerSlider && !m_pHerSliderAni.empty();
  if (!ver && !her) return;
  K5_RECT v;
  GetViewRect(v);
  if (ver) DrawVerSlider(v, screenOrigin, clip, rect, view);
  if (her) DrawHerSlider(v, screenOrigin, clip, rect, view);
}

namespace {

// The thumb along one axis of a window extent long over content from low to
// high seen from view; false when there is nothing to show.
bool ThumbSpan(int extent, int low, int high, int view, int& start, int& end) {
  const int content = high - low;
  if (extent == 0 || content <= 0) return false;
  const float ratio = static_cast<float>(extent) / static_cast<float>(content);
  if (ratio == 0.0f) return false;
  // Scales the content hidden before and after the view to window pixels. An extent of 200 over
  // content 0 to 800 seen from 200 gives ratio 0.25, start 50, cut 400 * 0.25 = 100 and end 100.
  start = low < view ? static_cast<int>(static_cast<float>(std::abs(view - low)) * ratio) : 0;
  const int cut = extent + view < high ? static_cast<int>(static_cast<float>(high - extent - view) * ratio) : 0;
  end = extent - cut;
  if (end - start <= kMinThumb) end = start + kMinThumb;
  return true;
}

}  // namespace

void CCtrlView::DrawVerSlider(const K5_RECT& v, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                              const K5_POS& view) {
  const int w = rect.right - rect.left;
  int top, bottom;
  if (!ThumbSpan(rect.bottom - rect.top, v.top, v.bottom, view.y, top, bottom)) return;
  DrawImgStretchEx(m_pVerSliderAni.c_str(), 0, pos, clip, rect, {0, 0}, {w - m_nBarSize, top, w, bottom});
}

void CCtrlView::DrawHerSlider(const K5_RECT& v, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                              const K5_POS& view) {
  const int h = rect.bottom - rect.top;
  int left, right;
  if (!ThumbSpan(rect.right - rect.left, v.left, v.right, view.x, left, right)) return;
  DrawImgStretchEx(m_pHerSliderAni.c_str(), 0, pos, clip, rect, {0, 0}, {left, h - m_nBarSize, right, h});
}

void CCtrlDlg::DoCreated() {
  // The order matters: BindEvent may look controls up by id, so DoDataExchange has to create them
  // first.
  DoDataExchange(nullptr);
  BindEvent();
  OnCreated();
}

int CCtrlDlg::MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  CCtrlView::MouseDownHandler(wnd, pt, data);
  // The view's own result is dropped. A dialog inside another one returns 0; m_bTransparent
  // decides only directly under the root.
  if (!IsRoot(m_pParent)) return 0;
  return m_bTransparent ? 1 : 0;
}

int CCtrlDlg::MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) {
  if (CCtrlView::MouseDragHandler(wnd, dx, dy, data) == 0) return 0;
  if (m_bDrag) {
    const K5_RECT r = m_rcClient;
    SetClientRect({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    return 0;
  }
  return CWndObject::MouseDragHandler(wnd, dx, dy, data);
}
