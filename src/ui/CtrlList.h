#pragma once
// The table control: fixed columns with widths, alignments and colours, an
// optional title row, and rows of cells holding a text, an image or any
// window. Rows scroll in a data pane, the title row scrolls across with it;
// touching a cell selects its row (or the cell) and notifies the dialog.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"
#include "ui/CtrlView.h"
#include "ui/ListView.h"

// Cell content kinds.
enum {
  enLISTCELL_TEXT = 0,
  enLISTCELL_IMAGE = 1,
  enLISTCELL_WINDOW = 2,
};

// A picture's size (w by h) shrunk into a cell's room (boxW by boxH),
// keeping its proportions, never below a pixel; a picture the room holds, or
// a room or picture with no size, keeps its own. Art made for the large
// screen is larger than the small screen's cells.
K5_SIZE ShrinkIntoCell(int w, int h, int boxW, int boxH);

struct tagListCommAtt {
  int nColCount = 0;
  std::vector<int> widths;
  std::vector<int> titleVerAlign, titleHerAlign;
  std::vector<int> valueVerAlign, valueHerAlign;
  std::vector<unsigned> selColor, valueColor;
  std::string selAni;  // empty: none
  int nRowHeight = 16;
  int nRowGap = 0;
  int nColGap = 0;
  std::string contentAni;
  std::vector<unsigned> valueFontStyle;
  int valueFontSize = 0;  // of the cells' texts; 0: the interface font's
};

// The list's geometry in 64 bits: the top of a row, the width of all
// columns, and a value brought back inside int.
int64_t ListRowTop(const tagListCommAtt& att, int row);
int64_t ListTotalWidth(const tagListCommAtt& att);
int ListClamp(int64_t value);

// One cell. The list owns the background image, the text and image content
// windows and a window given with owned set.
struct tagListValueAtt {
  int nKind = enLISTCELL_TEXT;
  bool bOwned = false;
  std::unique_ptr<CCtrlImage> m_lpBg;
  CWndObject* m_lpObject = nullptr;

  tagListValueAtt() = default;
  ~tagListValueAtt();
  tagListValueAtt(const tagListValueAtt&) = delete;
  tagListValueAtt& operator=(const tagListValueAtt&) = delete;
  // Destroys the content window when the list owns it, else only detaches it.
  void ReleaseObject();
};

struct tagRowAtt {
  std::vector<std::unique_ptr<tagListValueAtt>> cells;
  std::unique_ptr<CCtrlImage> m_lpBg;  // row image, in row selection mode only
  int nValue = -1;                     // free for the dialog
};

struct tagListTitleAtt {
  std::vector<std::unique_ptr<CCtrlImage>> m_lpBg;
  std::vector<std::unique_ptr<CCtrlStatic>> m_lpObject;
  bool bTitle = false;
};

class CCtrlList : public CCtrlDlg {
 public:
  CCtrlList();
  ~CCtrlList() override;

  int GetType() const override { return enWNDTYPE_LIST; }
  void DoCreated() override;
  void DoSized(const K5_RECT& rect) override;

  // Columns and looks.
  void SetColCount(int count, const int* widths, int rowHeight);
  int GetColCount() const { return m_commAtt.nColCount; }
  void CreateTitle(char** titles, const char* titleImage, unsigned colour);
  void CancelTitle();
  bool HasTitle() const { return m_titleAtt.bTitle; }
  void SetHeaderTitleWithUTF8(int col, const char* utf8);
  bool GetHeaderTitle(int col, std::string& out);
  void SetColWidth(int col, int width);
  int GetColWidth(int col);
  void SetRowHeight(int height);
  int GetRowHeight() const { return m_commAtt.nRowHeight; }
  void SetValueVerAlign(int col, int align);
  void SetValueHerAlign(int col, int align);
  void SetTitleVerAlign(int col, int align);
  void SetTitleHerAlign(int col, int align);
  void SetValColor(int col, unsigned colour);
  void SetValueCommClr(int col, unsigned colour) { SetValColor(col, colour); }
  void SetSelColor(int col, unsigned colour);
  void SetValueSelClr(int col, unsigned colour) { SetSelColor(col, colour); }
  void SetValFontStyle(int col, unsigned style);
  // The size the cells' texts are drawn in, for the cells filled from now
  // on; 0 (the default) draws them in the interface font's size.
  void SetValFontSize(int size) { m_commAtt.valueFontSize = size > 0 ? size : 0; }
  void SetContentAni(const char* name) { m_commAtt.contentAni = name ? name : ""; }
  void SetSelBgAni(const char* name) { m_commAtt.selAni = name ? name : ""; }
  void SetValBgFillType(int mode, int border);
  void SetSelBgFillType(int mode, int border);

  // Rows and cells.
  int InsertRow();
  int InsertRow(int index, tagRowAtt* row);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  void SetColValue(int row, int col, const char* text, bool isImage);
  void SetColValueWithUTF8(int row, int col, const char* utf8, bool isImage);
  void SetColObj(int row, int col, CWndObject* wnd, const K5_RECT& size, bool owned);
  const char* GetItemText(int row, int col);
  CWndObject* GetColObj(int row, int col);
  bool SetCellFontColor(int row, int col, unsigned colour);
  // The style of one text cell's letters, in place of its column's.
  bool SetCellFontStyle(int row, int col, unsigned style);
  void DeleteRow(int row);
  // Takes a row out without destroying it; give it back with InsertRow.
  tagRowAtt* RemoveRow(int row);
  // Destroys a row taken out with RemoveRow that is not coming back.
  void DeleteRemovedRow(tagRowAtt* row) {
    if (row) DestroyRow(row);
  }
  void ClearAllItems();
  void Destory();
  void RebuildItemSize(int from);

  // Selection and scrolling of the data pane.
  void SetSelRow(int row) { m_dataView.SetSelRow(row); }
  void SetSelCol(int col) { m_dataView.SetSelCol(col); }
  int GetSelRow() const { return m_dataView.m_nSelRow; }
  int GetSelCol() const { return m_dataView.m_nSelCol; }
  void ScroolToRow(int row);
  void ScrollToSel();
  // Where the data pane is scrolled to, and scrolling it back there (kept
  // within the rows the list holds now).
  K5_POS GetScrollPos() const { return m_dataView.GetViewPos(); }
  void SetScrollPos(const K5_POS& pos);

  CListDataView& GetDataView() { return m_dataView; }
  CListTitleView& GetTitleView() { return m_titleView; }

  FastDelegate0 m_OnSelChange;
  FastDelegate2<unsigned, long> m_OnTitleClick;  // (column, 0)
  int m_nSelBgMode = enBGMODE_STRETCH;
  int m_nContentBgMode = enBGMODE_STRETCH;
  int m_nSelBgBorder = 0;
  int m_nContentBgBorder = 0;
  bool m_bRowSel = true;  // whole rows are selected, else single cells

 private:
  void DoSelChange();
  void DoTitleClicked(unsigned col, long);
  void DoViewViewMove(unsigned x, long y);
  void DoTitleViewMove(unsigned x, long y);
  void ResetSize();
  void RemoveTitle();
  void DestroyRow(tagRowAtt* row);
  void ClearSelection();
  bool ValidCell(int row, int col) const;
  K5_RECT CellRect(int row, int col) const;
  K5_RECT RowRect(int row) const;
  // Where a cell's text lies: the cell without the sides of its frame, so
  // that no stroke of a letter sits on the rim beside it, where it reads as
  // part of the rim ("10" as "1(").
  K5_RECT TextRect(int row, int col) const;
  // Places a content window of its own size in a cell by the column's
  // value alignments.
  void AlignInCell(CWndObject* wnd, int row, int col);
  void ShowCellNormal(tagRowAtt* row, int col);
  void RestoreTextColour(tagListValueAtt* cell, int col);

  CListDataView m_dataView;
  CListTitleView m_titleView;
  tagListCommAtt m_commAtt;
  tagListTitleAtt m_titleAtt;
  std::vector<tagRowAtt*> m_rows;  // owned
  int m_nShownSelRow = -1;
  int m_nShownSelCol = -1;
  std::map<CCtrlStatic*, unsigned> m_cellColors;
};

// The list class dialogs declare.
class CMyListCtrl : public CCtrlList {
 public:
  ~CMyListCtrl() override = default;
};
