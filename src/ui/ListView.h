#pragma once
// The two scrolling panes of the list control: the rows and the title row.
// Each maps touches on its cell windows to rows and columns and tells the
// list through delegates.
#include <vector>

#include "ui/CtrlView.h"

struct tagListCommAtt;
struct tagRowAtt;

// A pane that reports its view origin after every drag.
class CListView : public CCtrlView {
 public:
  int MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) override;

  FastDelegate2<unsigned, long> m_OnViewMove;  // (x, y) of the view origin
};

class CListDataView : public CListView {
 public:
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void GetViewRect(K5_RECT& rect) override;

  // The row and column under a touch point (the point the window
  // application received); -1 where there is none.
  void MapPoint(const K5_POS& pt, int& row, int& col);
  // Nothing while there are no rows; a negative value clears both.
  void SetSelRow(int row);
  void SetSelCol(int col);

  FastDelegate0 m_OnSelect;
  std::vector<tagRowAtt*>* m_pRows = nullptr;
  tagListCommAtt* m_pCommAtt = nullptr;
  int m_nSelRow = -1;
  int m_nSelCol = -1;
};

class CListTitleView : public CListView {
 public:
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void GetViewRect(K5_RECT& rect) override;

  FastDelegate2<unsigned, long> m_OnTitleClick;  // (column, 0)
  tagListCommAtt* m_pCommAtt = nullptr;
  int m_nClickCol = -1;
};
