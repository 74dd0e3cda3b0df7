/*
 * Builds a table of rows and columns out of child windows: each cell has a background picture and
 * may hold a text, a picture or a window handed in by the caller. The cells live in a scrolling
 * data pane, with an optional title pane above it, and the two pass their sideways scroll to each
 * other. SetColCount comes first, since it wipes the list and sets the columns; then CreateTitle,
 * which also empties the rows; then InsertRow and the calls that fill cells. Places are computed
 * from row and column numbers, so a change of size or order is followed by RebuildItemSize. The
 * data pane holds the wanted selection, and DoSelChange brings the pictures and text colours in
 * line with it.
 */
#include "ui/CtrlList.h"

#include <algorithm>

#include "ui/Caption.h"

tagListValueAtt::~tagListValueAtt() { ReleaseObject(); }

// The kind and owner flag must still describe the old content here, so callers change them
// afterwards. Texts and pictures were made by the list and are deleted; a window that is not owned
// is only destroyed as a window, and its object stays with whoever gave it. The pointer is cleared
// first, so the cell already counts as empty while the window goes down.
void tagListValueAtt::ReleaseObject() {
  CWndObject* object = m_lpObject;
  m_lpObject = nullptr;
  if (!object) return;
  object->DestroyWindow();
  if (nKind != enLISTCELL_WINDOW || bOwned) delete object;
}

// Never enlarges, and hands back a size that fits, or one with a zero or negative side, unchanged.
// A 200 by 50 picture in a 100 by 40 box is too wide (200 * 40 > 50 * 100), so it becomes 100 by
// 5000 / 200 = 25. The shorter side is held at 1 or more, so a very thin picture does not vanish.
K5_SIZE ShrinkIntoCell(int w, int h, int boxW, int boxH) {
  if (w <= 0 || h <= 0 || boxW <= 0 || boxH <= 0 || (w <= boxW && h <= boxH)) return {w, h};
  const int64_t pw = w, ph = h;
  // Compares the two proportions by cross-multiplying, which avoids rounding; 64 bits keep the
  // products from overflowing.
  if (pw * boxH > ph * boxW) return {boxW, static_cast<int>(std::max<int64_t>(1, ph * boxW / pw))};
  return {static_cast<int>(std::max<int64_t>(1, pw * boxH / ph)), boxH};
}

// The panes look at the list's own rows and attributes through these pointers, so a change made
// here needs no copying to them.
CCtrlList::CCtrlList() {
  m_dataView.m_pRows = &m_rows;
  m_dataView.m_pCommAtt = &m_commAtt;
  m_titleView.m_pCommAtt = &m_commAtt;
}

CCtrlList::~CCtrlList() {
  // The owning dialog is being destroyed: nothing is notified any more.
  m_OnSelChange.clear();
  m_OnTitleClick.clear();
  m_dataView.m_OnSelect.clear();
  // Resets the selection, so it has to follow the clearing of the handlers. It also frees the
  // rows, which m_rows holds as bare pointers.
  Destory();
}

void CCtrlList::DoCreated() {
  CCtrlDlg::DoCreated();
  // Both panes start empty; the ResetSize at the end gives them their real places.
  m_dataView.Create({0, 0, 0, 0}, 0, this);
  m_titleView.Create({0, 0, 0, 0}, 0, this);
  m_dataView.m_OnViewMove.bind(this, &CCtrlList::DoViewViewMove);
  m_dataView.m_OnSelect.bind(this, &CCtrlList::DoSelChange);
  m_titleView.m_OnViewMove.bind(this, &CCtrlList::DoTitleViewMove);
  m_titleView.m_OnTitleClick.bind(this, &CCtrlList::DoTitleClicked);
  ResetSize();
}

void CCtrlList::DoSized(const K5_RECT&) { ResetSize(); }

// The title takes a strip one row high and the data pane the rest: in a 300 by 200 list with rows
// of 24, the title covers y 0 to 24 and the data 24 to 200.
void CCtrlList::ResetSize() {
  const int w = GetWidth();
  const int h = GetHeight();
  if (m_titleAtt.bTitle) {
    m_titleView.SetVisible(true);
    m_titleView.SetClientRect({0, 0, w, m_commAtt.nRowHeight});
    m_dataView.SetClientRect({0, m_commAtt.nRowHeight, w, h});
  } else {
    m_titleView.SetVisible(false);
    m_dataView.SetClientRect({0, 0, w, h});
  }
}

bool CCtrlList::ValidCell(int row, int col) const {
  return row >= 0 && row < static_cast<int>(m_rows.size()) && col >= 0 && col < m_commAtt.nColCount;
}

// Geometry is summed in 64 bits and kept inside int, however wide the
// columns or long the list a caller asks for.
K5_RECT CCtrlList::CellRect(int row, int col) const {
  // A gap stands before each column, the first included: with a gap of 2 and widths 50 and 30,
  // column 1 runs from 2 + 2 + 50 = 54 to 84. The column must exist, but the row need not:
  // InsertRow asks for a row not yet added, and the title uses row 0.
  const int64_t gap = m_commAtt.nColGap;
  int64_t left = gap;
  for (int i = 0; i < col; ++i) left += gap + m_commAtt.widths[i];
  const int64_t top = ListRowTop(m_commAtt, row);
  return {ListClamp(left), ListClamp(top), ListClamp(left + m_commAtt.widths[col]),
          ListClamp(top + m_commAtt.nRowHeight)};
}

// Starts at 0, before the first gap, and ends with the last column, so the row's picture also lies
// behind the gaps between cells.
K5_RECT CCtrlList::RowRect(int row) const {
  const int right = m_commAtt.nColCount > 0 ? CellRect(row, m_commAtt.nColCount - 1).right : 0;
  const int64_t top = ListRowTop(m_commAtt, row);
  return {0, ListClamp(top), right, ListClamp(top + m_commAtt.nRowHeight)};
}

namespace {

// A cell without the sides of the rim of the frame its picture draws: a
// nine-split frame's border but its innermost pixel, where the ground
// begins.
K5_RECT BetweenSides(K5_RECT cell, const CWndObject* picture) {
  const bool framed = picture && picture->GetBgAni() && picture->m_nBgMode == enBGMODE_NINESPLIT;
  // A border of 6 gives a rim of 5, so a cell from 40 to 100 becomes 45 to 95. A cell only 8 wide
  // gives up at most half on each side and ends up with no width rather than a negative one; a
  // border of 0 would give -1 and is raised to 0.
  const int rim = framed ? picture->m_nBgBorder - 1 : 0;
  const int side = std::max(0, std::min(rim, (cell.right - cell.left) / 2));
  cell.left += side;
  cell.right -= side;
  return cell;
}

}  // namespace

// The result depends on the cell picture's current fill mode and border, so it has to be asked for
// again after these change. A row not yet in the list gets the whole cell.
K5_RECT CCtrlList::TextRect(int row, int col) const {
  const K5_RECT cell = CellRect(row, col);
  if (!ValidCell(row, col) || static_cast<int>(m_rows[row]->cells.size()) <= col) return cell;
  return BetweenSides(cell, m_rows[row]->cells[col]->m_lpBg.get());
}

// Keeps the window's size and moves it by the column's value alignment: 1 centres, 2 sets it
// against the right or bottom edge, any other value against the left or top. A width of 30 centred
// in a cell from 0 to 100 starts at (100 - 30) / 2 = 35.
void CCtrlList::AlignInCell(CWndObject* wnd, int row, int col) {
  const K5_RECT cell = CellRect(row, col);
  const int w = wnd->GetWidth();
  const int h = wnd->GetHeight();
  auto place = [](int align, int64_t low, int64_t high, int64_t span) {
    if (align == 1) return ListClamp(low + (high - low - span) / 2);
    if (align == 2) return ListClamp(high - span);
    return ListClamp(low);
  };
  const int x = place(m_commAtt.valueHerAlign[col], cell.left, cell.right, w);
  const int y = place(m_commAtt.valueVerAlign[col], cell.top, cell.bottom, h);
  wnd->SetClientRect({x, y, ListClamp(static_cast<int64_t>(x) + w), ListClamp(static_cast<int64_t>(y) + h)});
}

// Wipes rows, title and earlier columns even when count is not positive, and the list then has no
// columns until the next call. widths must hold count entries; null makes the columns 0 wide.
// Values start centred vertically and set to the left, titles centred both ways.
void CCtrlList::SetColCount(int count, const int* widths, int rowHeight) {
  Destory();
  if (count <= 0) return;
  tagListCommAtt& a = m_commAtt;
  a.nColCount = count;
  a.nRowGap = 0;
  a.nColGap = 0;
  a.nRowHeight = rowHeight;
  a.widths.assign(static_cast<size_t>(count), 0);
  if (widths) std::copy(widths, widths + count, a.widths.begin());
  a.titleVerAlign.assign(static_cast<size_t>(count), 1);
  a.titleHerAlign.assign(static_cast<size_t>(count), 1);
  a.valueVerAlign.assign(static_cast<size_t>(count), 1);
  a.valueHerAlign.assign(static_cast<size_t>(count), 0);
  a.selColor.assign(static_cast<size_t>(count), 0xFF0000);
  a.valueColor.assign(static_cast<size_t>(count), kCaptionColor);
  a.valueFontStyle.assign(static_cast<size_t>(count), 0);
}

// Drops the title windows only; the panes are shared out anew by ResetSize.
void CCtrlList::RemoveTitle() {
  m_titleAtt.m_lpObject.clear();
  m_titleAtt.m_lpBg.clear();
  m_titleAtt.bTitle = false;
}

// Does nothing before SetColCount, and removes the rows as well as the old title. titles is null
// for empty titles or holds one entry per column. Alignment is read here, so setting it later does
// not move titles already made.
void CCtrlList::CreateTitle(char** titles, const char* titleImage, unsigned colour) {
  if (m_commAtt.nColCount <= 0) return;
  RemoveTitle();
  ClearAllItems();
  m_titleAtt.bTitle = true;
  for (int k = 0; k < m_commAtt.nColCount; ++k) {
    // The same column arithmetic as the data cells, which keeps title and values in line while
    // both panes share one x.
    const K5_RECT cell = CellRect(0, k);
    auto image = std::make_unique<CCtrlImage>();
    image->SetBgAni(titleImage, enBGMODE_STRETCH, 0);
    image->Create(cell, 0, &m_titleView);
    auto text = std::make_unique<CCtrlStatic>();
    text->m_dwColor = colour;
    text->m_nVerAlign = m_commAtt.titleVerAlign[k];
    text->m_nHerAlign = m_commAtt.titleHerAlign[k];
    text->SetFitToWidth(true);
    text->Create(cell, 0, &m_titleView);
    text->SetWindowText(titles ? titles[k] : nullptr);
    m_titleAtt.m_lpBg.push_back(std::move(image));
    m_titleAtt.m_lpObject.push_back(std::move(text));
  }
  ResetSize();
}

void CCtrlList::CancelTitle() {
  if (m_titleAtt.bTitle) RemoveTitle();
  ResetSize();
}

void CCtrlList::SetHeaderTitleWithUTF8(int col, const char* utf8) {
  if (!m_titleAtt.bTitle || col < 0 || col >= static_cast<int>(m_titleAtt.m_lpObject.size())) return;
  m_titleAtt.m_lpObject[col]->SetWindowTextWithUTF8(utf8);
}

bool CCtrlList::GetHeaderTitle(int col, std::string& out) {
  // Emptied first, so a caller that ignores the result does not read an old title.
  out.clear();
  if (!m_titleAtt.bTitle || col < 0 || col >= static_cast<int>(m_titleAtt.m_lpObject.size())) return false;
  out = m_titleAtt.m_lpObject[col]->GetWindowText();
  return true;
}

void CCtrlList::SetColWidth(int col, int width) {
  if (col < 0 || col >= m_commAtt.nColCount || width < 0) return;
  m_commAtt.widths[col] = width;
  // Columns to the right move in every row, so the work starts at row 0.
  RebuildItemSize(0);
}

int CCtrlList::GetColWidth(int col) {
  if (col < 0 || col >= m_commAtt.nColCount) return 0;
  return m_commAtt.widths[col];
}

void CCtrlList::SetRowHeight(int height) {
  if (height <= 0) return;
  m_commAtt.nRowHeight = height;
  RebuildItemSize(0);
}

namespace {
template <typename T>
void SetColumn(std::vector<T>& values, int col, T value) {
  if (col >= 0 && col < static_cast<int>(values.size())) values[col] = value;
}
}  // namespace

// These setters only store the value, and a column out of range is ignored. A text takes
// alignment, colour and style when SetColValue makes it. Pictures and windows read the alignment
// again whenever they are placed, and a text with no colour of its own picks up the new column
// colour when its cell is next shown unselected.
void CCtrlList::SetValueVerAlign(int col, int align) { SetColumn(m_commAtt.valueVerAlign, col, align); }
void CCtrlList::SetValueHerAlign(int col, int align) { SetColumn(m_commAtt.valueHerAlign, col, align); }
void CCtrlList::SetTitleVerAlign(int col, int align) { SetColumn(m_commAtt.titleVerAlign, col, align); }
void CCtrlList::SetTitleHerAlign(int col, int align) { SetColumn(m_commAtt.titleHerAlign, col, align); }
void CCtrlList::SetValColor(int col, unsigned colour) { SetColumn(m_commAtt.valueColor, col, colour); }
void CCtrlList::SetSelColor(int col, unsigned colour) { SetColumn(m_commAtt.selColor, col, colour); }
void CCtrlList::SetValFontStyle(int col, unsigned style) { SetColumn(m_commAtt.valueFontStyle, col, style); }

void CCtrlList::SetValBgFillType(int mode, int border) {
  m_nContentBgMode = mode;
  m_nContentBgBorder = border;
  auto apply = [&](CWndObject* image) {
    image->m_nBgMode = mode;
    image->m_nBgBorder = border;
  };
  for (tagRowAtt* row : m_rows) {
    for (auto& cell : row->cells) apply(cell->m_lpBg.get());
  }
  for (auto& image : m_titleAtt.m_lpBg) apply(image.get());
  for (size_t k = 0; k < m_titleAtt.m_lpBg.size() && k < m_titleAtt.m_lpObject.size(); ++k) {
    // The title text's room depends on the border just applied to its picture, so this loop must
    // follow the one above; RebuildItemSize then does the same for the values.
    m_titleAtt.m_lpObject[k]->SetClientRect(BetweenSides(CellRect(0, static_cast<int>(k)), m_titleAtt.m_lpBg[k].get()));
  }
  RebuildItemSize(0);
}

void CCtrlList::SetSelBgFillType(int mode, int border) {
  m_nSelBgMode = mode;
  m_nSelBgBorder = border;
  // Without row selection the new mode is only stored, and is used when a cell is next selected.
  if (!m_bRowSel) return;
  for (tagRowAtt* row : m_rows) {
    if (row->m_lpBg) {
      row->m_lpBg->m_nBgMode = mode;
      row->m_lpBg->m_nBgBorder = border;
    }
  }
}

// Appends a row of empty cells and returns its index, or -1 while there are no columns.
int CCtrlList::InsertRow() {
  if (m_commAtt.nColCount <= 0) return -1;
  const int index = static_cast<int>(m_rows.size());
  auto row = std::make_unique<tagRowAtt>();
  // Row pictures are made only if row selection is already on, so code that uses them checks for
  // null. This one has no image until the row is selected.
  if (m_bRowSel) {
    row->m_lpBg = std::make_unique<CCtrlImage>();
    row->m_lpBg->Create(RowRect(index), 0, &m_dataView);
  }
  for (int k = 0; k < m_commAtt.nColCount; ++k) {
    auto cell = std::make_unique<tagListValueAtt>();
    cell->m_lpBg = std::make_unique<CCtrlImage>();
    cell->m_lpBg->SetBgAni(m_commAtt.contentAni.c_str(), m_nContentBgMode, m_nContentBgBorder);
    cell->m_lpBg->Create(CellRect(index, k), 0, &m_dataView);
    row->cells.push_back(std::move(cell));
  }
  // From here m_rows owns the row: DestroyRow frees it, or RemoveRow hands it to the caller.
  m_rows.push_back(row.release());
  return index;
}

// Takes a row back from RemoveRow and owns it again; its windows are only shown, not created anew.
// The row needs as many cells as the list has columns, because other methods index its cells by
// column. An index out of range appends; on -1 the row stays with the caller.
int CCtrlList::InsertRow(int index, tagRowAtt* row) {
  if (!row || m_commAtt.nColCount <= 0) return -1;
  if (index < 0 || index >= static_cast<int>(m_rows.size())) index = static_cast<int>(m_rows.size());
  m_rows.insert(m_rows.begin() + index, row);
  if (row->m_lpBg) row->m_lpBg->SetVisible(true);
  for (auto& cell : row->cells) {
    if (cell->m_lpObject) cell->m_lpObject->SetVisible(true);
  }
  return index;
}

// A null text empties a cell that holds a text or picture but leaves a window from SetColObj in
// place. The kind is not reset, so a cell of kind text can have no object, which is why other
// methods test both.
void CCtrlList::SetColValue(int row, int col, const char* text, bool isImage) {
  if (!ValidCell(row, col)) return;
  tagListValueAtt* cell = m_rows[row]->cells[col].get();
  if (cell->nKind != enLISTCELL_WINDOW) {
    // Colours are kept by the text window's address. The entry must go before the window is
    // deleted, or a later text at the same address would inherit the colour.
    if (auto* st = dynamic_cast<CCtrlStatic*>(cell->m_lpObject)) m_cellColors.erase(st);
    cell->ReleaseObject();
  }
  if (!text) return;
  // A window given with SetColObj goes too when the cell takes a text, so
  // none is left behind in the pane.
  cell->ReleaseObject();
  if (isImage) {
    cell->nKind = enLISTCELL_IMAGE;
    int w = 0, h = 0;
    GetImageSize(text, 0, w, h);
    // A picture larger than its cell (art made for the large screen in the
    // small screen's rows) shrinks to the cell, keeping its proportions,
    // rather than spill over the next rows and columns.
    const K5_RECT box = CellRect(row, col);
    const K5_SIZE size = ShrinkIntoCell(w, h, box.right - box.left, box.bottom - box.top);
    const bool shrink = size.width != w || size.height != h;
    auto* image = new CCtrlImage;
    // Only a shrunk picture needs stretching to its rectangle. A 120 by 40 picture in a 60 by 30
    // cell becomes 60 by 20, and the default alignment then sets it at the left, 5 below the
    // cell's top.
    image->SetBgAni(text, shrink ? enBGMODE_STRETCH : enBGMODE_FIX, 0);
    image->Create({0, 0, size.width, size.height}, 0, &m_dataView);
    cell->m_lpObject = image;
    AlignInCell(image, row, col);
    return;
  }
  cell->nKind = enLISTCELL_TEXT;
  auto* st = new CCtrlStatic;
  st->m_nVerAlign = m_commAtt.valueVerAlign[col];
  st->m_nHerAlign = m_commAtt.valueHerAlign[col];
  st->m_dwColor = m_commAtt.valueColor[col];
  st->SetFontStyle(m_commAtt.valueFontStyle[col]);
  if (m_commAtt.valueFontSize > 0) st->m_nFontSize = m_commAtt.valueFontSize;
  st->SetFitToWidth(true);
  st->Create(TextRect(row, col), 0, &m_dataView);
  st->SetWindowText(text);
  cell->m_lpObject = st;
}

void CCtrlList::SetColValueWithUTF8(int row, int col, const char* utf8, bool isImage) {
  // Null is passed on as null, so that it empties the cell instead of being converted.
  if (!utf8) {
    SetColValue(row, col, nullptr, isImage);
    return;
  }
  SetColValue(row, col, Utf8ToGb18030(utf8).c_str(), isImage);
}

// Only the width and height of size count, as the place comes from the column's alignment. Giving
// the window the cell already holds neither releases nor creates it again: the owner flag is
// updated and the window aligned.
void CCtrlList::SetColObj(int row, int col, CWndObject* wnd, const K5_RECT& size, bool owned) {
  if (!wnd || !ValidCell(row, col)) return;
  tagListValueAtt* cell = m_rows[row]->cells[col].get();
  if (cell->m_lpObject != wnd) {
    if (auto* st = dynamic_cast<CCtrlStatic*>(cell->m_lpObject)) m_cellColors.erase(st);
    cell->ReleaseObject();
    wnd->Create({0, 0, size.right - size.left, size.bottom - size.top}, 0, &m_dataView);
  }
  // Set after the old content is released, since ReleaseObject decides by the old kind and owner
  // flag whether to delete.
  cell->nKind = enLISTCELL_WINDOW;
  cell->bOwned = owned;
  cell->m_lpObject = wnd;
  AlignInCell(wnd, row, col);
}

const char* CCtrlList::GetItemText(int row, int col) {
  if (!ValidCell(row, col)) return nullptr;
  tagListValueAtt* cell = m_rows[row]->cells[col].get();
  if (cell->nKind != enLISTCELL_TEXT || !cell->m_lpObject) return nullptr;
  // The cast holds because only SetColValue sets the kind to text, and it then stores a
  // CCtrlStatic.
  return static_cast<CCtrlStatic*>(cell->m_lpObject)->GetWindowText();
}

CWndObject* CCtrlList::GetColObj(int row, int col) {
  if (!ValidCell(row, col)) return nullptr;
  return m_rows[row]->cells[col]->m_lpObject;
}

bool CCtrlList::SetCellFontColor(int row, int col, unsigned colour) {
  if (!ValidCell(row, col)) return false;
  tagListValueAtt* cell = m_rows[row]->cells[col].get();
  if (cell->nKind != enLISTCELL_TEXT || !cell->m_lpObject) return false;
  auto* st = static_cast<CCtrlStatic*>(cell->m_lpObject);
  // Remembered besides being applied, so that RestoreTextColour can bring it back after the
  // selection colour. Filling the cell anew forgets it.
  m_cellColors[st] = colour;
  st->m_dwColor = colour;
  return true;
}

// The style needs no record like the colour's, because selecting a cell does not change it.
bool CCtrlList::SetCellFontStyle(int row, int col, unsigned style) {
  if (!ValidCell(row, col)) return false;
  tagListValueAtt* cell = m_rows[row]->cells[col].get();
  if (cell->nKind != enLISTCELL_TEXT || !cell->m_lpObject) return false;
  static_cast<CCtrlStatic*>(cell->m_lpObject)->SetFontStyle(style);
  return true;
}

void CCtrlList::ClearSelection() {
  m_dataView.SetSelRow(-1);
  m_dataView.SetSelCol(-1);
}

// The colour entries are found through the cells' text windows, so they go before the row is
// deleted; deleting it releases each cell's content.
void CCtrlList::DestroyRow(tagRowAtt* row) {
  for (auto& cell : row->cells) {
    if (cell->nKind == enLISTCELL_TEXT) m_cellColors.erase(static_cast<CCtrlStatic*>(cell->m_lpObject));
  }
  delete row;
}

void CCtrlList::DeleteRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  // Done while the row is still in place, so that m_nShownSelRow still points at the row that was
  // drawn as selected.
  ClearSelection();
  tagRowAtt* gone = m_rows[row];
  m_rows.erase(m_rows.begin() + row);
  DestroyRow(gone);
  // Rows above the deleted one keep their places.
  RebuildItemSize(row);
}

// A colour set for this one cell wins over the column's.
void CCtrlList::RestoreTextColour(tagListValueAtt* cell, int col) {
  if (cell->nKind != enLISTCELL_TEXT || !cell->m_lpObject) return;
  auto* st = static_cast<CCtrlStatic*>(cell->m_lpObject);
  auto it = m_cellColors.find(st);
  st->m_dwColor = it != m_cellColors.end() ? it->second : m_commAtt.valueColor[col];
}

void CCtrlList::ShowCellNormal(tagRowAtt* row, int col) {
  tagListValueAtt* cell = row->cells[col].get();
  cell->m_lpBg->SetBgAni(m_commAtt.contentAni.c_str(), m_nContentBgMode, m_nContentBgBorder);
  RestoreTextColour(cell, col);
}

// Takes the row out without destroying it, and the caller then owns it. Its windows stay children
// of the data pane, hidden, and its own text colours stay recorded, so InsertRow can show it again
// as it was.
tagRowAtt* CCtrlList::RemoveRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return nullptr;
  tagRowAtt* taken = m_rows[row];
  if (!m_commAtt.contentAni.empty() && taken->m_lpBg) {
    taken->m_lpBg->SetBgAni(m_commAtt.contentAni.c_str(), m_nContentBgMode, m_nContentBgBorder);
    taken->m_lpBg->SetVisible(false);
  }
  for (int k = 0; k < static_cast<int>(taken->cells.size()); ++k) {
    // Removes the selected look, so the row does not bring it along when it is put back.
    ShowCellNormal(taken, k);
    if (CWndObject* content = taken->cells[k]->m_lpObject) content->SetVisible(false);
  }
  m_rows.erase(m_rows.begin() + row);
  RebuildItemSize(row);
  // Leaves up to eight rows in view above the gap: removing row 20 scrolls to row 12, removing row
  // 3 to row 0. With no rows left the call does nothing.
  ScroolToRow(std::max(row - 8, 0));
  return taken;
}

// The selection goes first, while the rows it refers to still exist.
void CCtrlList::ClearAllItems() {
  ClearSelection();
  for (tagRowAtt* row : m_rows) DestroyRow(row);
  m_rows.clear();
  m_dataView.SetViewPos({0, 0});
  m_cellColors.clear();
}

// Leaves row height, gaps, images and fill modes alone. With no columns left, InsertRow and
// CreateTitle refuse until SetColCount runs.
void CCtrlList::Destory() {
  ClearAllItems();
  RemoveTitle();
  tagListCommAtt& a = m_commAtt;
  a.nColCount = 0;
  a.widths.clear();
  a.titleVerAlign.clear();
  a.titleHerAlign.clear();
  a.valueVerAlign.clear();
  a.valueHerAlign.clear();
  a.selColor.clear();
  a.valueColor.clear();
  a.valueFontStyle.clear();
  a.valueFontSize = 0;
}

// Places the rows from the given one on, a negative start counting as 0. Texts are resized to the
// room inside their cell, while pictures and windows keep their size and are only aligned again,
// so a picture shrunk for a narrow column does not grow with it.
void CCtrlList::RebuildItemSize(int from) {
  for (int r = std::max(from, 0); r < static_cast<int>(m_rows.size()); ++r) {
    tagRowAtt* row = m_rows[r];
    for (int k = 0; k < static_cast<int>(row->cells.size()) && k < m_commAtt.nColCount; ++k) {
      tagListValueAtt* cell = row->cells[k].get();
      cell->m_lpBg->SetClientRect(CellRect(r, k));
      if (cell->m_lpObject && cell->nKind == enLISTCELL_TEXT) {
        cell->m_lpObject->SetClientRect(TextRect(r, k));
      } else if (cell->m_lpObject) {
        AlignInCell(cell->m_lpObject, r, k);
      }
    }
    if (row->m_lpBg) row->m_lpBg->SetClientRect(RowRect(r));
  }
}

void CCtrlList::ScroolToRow(int row) {
  const int rows = static_cast<int>(m_rows.size());
  if (row < 0 || row >= rows) return;
  const int64_t top = ListRowTop(m_commAtt, row);
  const int height = m_dataView.GetHeight();
  const K5_POS view = m_dataView.GetViewPos();
  if (view.y > 0 && top >= view.y && top + m_commAtt.nRowHeight < height) return;
  // ListRowTop of the row count marks the end of the content. If that is 1000 and the pane is 300
  // high, a row at 900 scrolls to 700, so no empty space shows below the last row; a list shorter
  // than the pane gives a negative value and stays at 0.
  const int64_t y = std::max<int64_t>(std::min<int64_t>(top, ListRowTop(m_commAtt, rows) - height), 0);
  m_dataView.SetViewPos({view.x, ListClamp(y)});
}

// Only y is held within the content; x goes to the pane as given.
void CCtrlList::SetScrollPos(const K5_POS& pos) {
  const int rows = static_cast<int>(m_rows.size());
  const int64_t bottom = std::max<int64_t>(ListRowTop(m_commAtt, rows) - m_dataView.GetHeight(), 0);
  const int64_t y = std::max<int64_t>(std::min<int64_t>(pos.y, bottom), 0);
  m_dataView.SetViewPos({pos.x, ListClamp(y)});
}

void CCtrlList::ScrollToSel() {
  const int rows = static_cast<int>(m_rows.size());
  const int sel = m_dataView.m_nSelRow;
  if (sel < 0 || sel >= rows) return;
  const int64_t top = ListRowTop(m_commAtt, sel);
  const int height = m_dataView.GetHeight();
  const K5_POS view = m_dataView.GetViewPos();
  if (top < view.y || top + m_commAtt.nRowHeight >= height) {
    // Never above the content: a short list stays at its top.
    const int64_t y = std::max<int64_t>(std::min<int64_t>(top, ListRowTop(m_commAtt, rows) - height), 0);
    m_dataView.SetViewPos({view.x, ListClamp(y)});
  }
}

// m_nShownSelRow and m_nShownSelCol say what is drawn as selected now, the data pane's pair what
// should be. The old look is undone first, then the new one applied, so selecting the same cell
// again ends up selected. Both pairs are checked against the list, as -1 stands for no selection
// and rows may have gone.
void CCtrlList::DoSelChange() {
  const int rows = static_cast<int>(m_rows.size());
  const int r0 = m_nShownSelRow, c0 = m_nShownSelCol;
  const int r1 = m_dataView.m_nSelRow, c1 = m_dataView.m_nSelCol;
  const int cols = m_commAtt.nColCount;

  if (r0 >= 0 && r0 < rows) {
    tagRowAtt* row = m_rows[r0];
    if (m_bRowSel) {
      if (row->m_lpBg) row->m_lpBg->SetBgAni(m_commAtt.contentAni.c_str(), m_nContentBgMode, m_nContentBgBorder);
      // Also gives the cells back their own pictures, which selecting the row had taken away.
      for (int k = 0; k < cols; ++k) ShowCellNormal(row, k);
    } else if (c0 >= 0 && c0 < cols) {
      ShowCellNormal(row, c0);
    }
  }

  if (r1 >= 0 && r1 < rows) {
    tagRowAtt* row = m_rows[r1];
    const char* sel = m_commAtt.selAni.empty() ? nullptr : m_commAtt.selAni.c_str();
    if (m_bRowSel) {
      // Without a selection image a selected row keeps its normal look, text colours included; in
      // cell mode the text colour changes even then.
      if (row->m_lpBg && sel) {
        row->m_lpBg->SetBgAni(sel, m_nSelBgMode, m_nSelBgBorder);
        for (int k = 0; k < cols; ++k) {
          tagListValueAtt* cell = row->cells[k].get();
          if (cell->nKind == enLISTCELL_TEXT && cell->m_lpObject) {
            static_cast<CCtrlStatic*>(cell->m_lpObject)->m_dwColor = m_commAtt.selColor[k];
          }
          // The row image shows through the cells.
          cell->m_lpBg->SetBgAni(nullptr, m_nContentBgMode, m_nContentBgBorder);
        }
      }
    } else if (c1 >= 0 && c1 < cols) {
      tagListValueAtt* cell = row->cells[c1].get();
      if (sel) cell->m_lpBg->SetBgAni(sel, m_nSelBgMode, m_nSelBgBorder);
      if (cell->nKind == enLISTCELL_TEXT && cell->m_lpObject) {
        static_cast<CCtrlStatic*>(cell->m_lpObject)->m_dwColor = m_commAtt.selColor[c1];
      }
    }
  }

  // The column counts in row mode too, so moving to another column of the same row is also
  // reported.
  const bool changed = r0 != r1 || c0 != c1;
  m_nShownSelRow = r1;
  m_nShownSelCol = c1;
  // Called last, with the shown pair already updated, so a handler that changes the selection
  // again starts from the right state.
  if (changed) m_OnSelChange();
}

void CCtrlList::DoTitleClicked(unsigned col, long) { m_OnTitleClick(col, 0); }

void CCtrlList::DoViewViewMove(unsigned x, long) { m_titleView.SetViewPos({static_cast<int>(x), 0}); }

void CCtrlList::DoTitleViewMove(unsigned x, long) {
  // Keeps the rows' own y, so dragging the title moves them sideways only.
  m_dataView.SetViewPos({static_cast<int>(x), m_dataView.GetViewPos().y});
}
