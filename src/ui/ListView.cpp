/*
 * Works out the size of a list's rows and titles from shared column and row settings, and turns
 * mouse points into rows and columns. Both views add their scroll offset to the point before
 * searching the columns. Sums are made in 64 bits and clamped to int only when they go into a
 * rectangle, so large lists do not overflow.
 */
#include "ui/ListView.h"

#include <algorithm>
#include <climits>

#include "ui/CtrlList.h"

int ListClamp(int64_t value) {
  return static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, value)));
}

int64_t ListRowTop(const tagListCommAtt& att, int row) {
  return static_cast<int64_t>(row) * (static_cast<int64_t>(att.nRowHeight) + att.nRowGap);
}

int64_t ListTotalWidth(const tagListCommAtt& att) {
  int64_t width = 0;
  for (int w : att.widths) width += w;
  // Gaps lie only between columns: three columns of 50 with a gap of 2 make 154.
  if (att.nColCount > 1) width += static_cast<int64_t>(att.nColGap) * (att.nColCount - 1);
  return width;
}

int CListView::MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) {
  const int result = CCtrlView::MouseDragHandler(wnd, dx, dy, data);
  // Called after the base handler, so that it reports the position the drag has led to.
  m_OnViewMove(static_cast<unsigned>(m_ptView.x), m_ptView.y);
  return result;
}

void CListDataView::GetViewRect(K5_RECT& rect) {
  const int rows = m_pRows ? static_cast<int>(m_pRows->size()) : 0;
  if (!m_pCommAtt) {
    rect = {0, 0, 0, 0};
    return;
  }
  // The last row has no gap below it: three rows of 20 with a gap of 2 give 66 - 2 = 64.
  const int64_t height = rows > 0 ? ListRowTop(*m_pCommAtt, rows) - m_pCommAtt->nRowGap : 0;
  rect = {0, 0, ListClamp(ListTotalWidth(*m_pCommAtt)), ListClamp(height)};
}

void CListDataView::MapPoint(const K5_POS& pt, int& row, int& col) {
  row = col = -1;
  if (!m_pCommAtt || !m_pRows) return;
  const K5_POS p = PointToCtrl(this, pt);
  const int64_t pitch = ListRowTop(*m_pCommAtt, 1);
  if (pitch <= 0) return;
  // The first pixel of a row's rectangle still belongs to the row above.
  const int64_t d = static_cast<int64_t>(m_ptView.y) + p.y;
  // Rounds up, then steps back one: with a pitch of 20, d = 20 gives row 0 and d = 21 gives row 1.
  // The gap under a row counts as part of it.
  const int64_t r = d > 0 ? (d + pitch - 1) / pitch - 1 : -1;
  if (r >= 0 && r < static_cast<int64_t>(m_pRows->size())) row = static_cast<int>(r);
  const int64_t x = static_cast<int64_t>(m_ptView.x) + p.x;
  int64_t right = 0;
  for (int k = 0; k < m_pCommAtt->nColCount; ++k) {
    right += m_pCommAtt->widths[k];
    if (right >= x) {
      col = k;
      break;
    }
  }
}

void CListDataView::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_MOUSEDOWN) {
    int row, col;
    MapPoint(pt, row, col);
    if (row != m_nSelRow && col != m_nSelCol) {
      m_nSelRow = row;
      m_nSelCol = col;
    }
  } else if (event == enREFEVENT_MOUSECLICKED) {
    // Writes straight into the selection, so a click outside the rows stores -1, and m_OnSelect
    // fires even when nothing changed.
    MapPoint(pt, m_nSelRow, m_nSelCol);
    m_OnSelect();
  }
  CListView::RefWndPro(event, source, pt, data);
}

void CListDataView::SetSelRow(int row) {
  if (!m_pRows || m_pRows->empty()) return;
  const int oldRow = m_nSelRow, oldCol = m_nSelCol;
  // A negative row clears the column as well; otherwise the column is kept. m_OnSelect fires only
  // on a real change.
  if (row < 0) {
    m_nSelRow = m_nSelCol = -1;
  } else {
    m_nSelRow = row;
  }
  if (m_nSelRow != oldRow || m_nSelCol != oldCol) m_OnSelect();
}

void CListDataView::SetSelCol(int col) {
  if (!m_pRows || m_pRows->empty()) return;
  const int oldRow = m_nSelRow, oldCol = m_nSelCol;
  if (col < 0) {
    m_nSelRow = m_nSelCol = -1;
  } else {
    m_nSelCol = col;
  }
  if (m_nSelRow != oldRow || m_nSelCol != oldCol) m_OnSelect();
}

void CListTitleView::GetViewRect(K5_RECT& rect) {
  if (!m_pCommAtt) {
    rect = {0, 0, 0, 0};
    return;
  }
  rect = {0, 0, ListClamp(ListTotalWidth(*m_pCommAtt)), m_pCommAtt->nRowHeight};
}

void CListTitleView::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event != enREFEVENT_MOUSECLICKED || !m_pCommAtt || m_pCommAtt->nColCount <= 0) return;
  const int64_t x = static_cast<int64_t>(m_ptView.x) + PointToCtrl(this, pt).x;
  int64_t s = 0;
  for (int k = 0; k < m_pCommAtt->nColCount; ++k) {
    // Set before the test, so a click past the last column counts for the last one. A gap belongs
    // to the column on its right: with widths of 50 and a gap of 2, x = 51 gives column 1.
    m_nClickCol = k;
    s += m_pCommAtt->widths[k];
    if (s >= x) break;
    s += m_pCommAtt->nColGap;
  }
  m_OnTitleClick(static_cast<unsigned>(m_nClickCol), 0);
  (void)source;
  (void)data;
}
