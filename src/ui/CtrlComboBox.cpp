/*
 * Two windows work as one: the combo holds an edit field and a drop button, while its list is a
 * parentless dialog whose rows have a tick, a text and a delete column. Choosing a row writes its
 * text into the field, and text set in the field selects the matching row; m_bSyncing keeps the
 * second path from setting off the first. The list sizes itself to its rows and places itself by
 * the combo when shown. Rows the player removes are parked in m_vecRemoved until confirming frees
 * them or cancelling puts them back.
 */
#include "ui/CtrlComboBox.h"

#include <algorithm>
#include <cstring>

#include "core/MultLangController.h"
#include "ui/Caption.h"

namespace {

// The list's confirm and cancel captions, in the player's language.
constexpr int kComboOkText = 57000044;
constexpr int kComboCancelText = 57000045;

// The columns in the order SetColCount takes their widths. The delete column starts at width 0 and
// opens when SetDelItemBtnAni sets a picture drawn at its own size.
constexpr int kCheckCol = 0;
constexpr int kTextCol = 1;
constexpr int kDeleteCol = 2;

// Cuts towards zero: 101 gives 50 and -5 gives -2.
int ComboHalf(int d) { return static_cast<int>(static_cast<double>(d) * 0.5); }

}  // namespace

// ---------------------------------------------------------------------------
// The drop-down list

CCtrlComboBoxList::CCtrlComboBoxList() : m_nTitleHeight(m_nFontSize), m_nOKBtnHeight(m_nFontSize) {}

// Parked rows are no longer in m_listRows, so they are freed here, while that member still exists
// to do it.
CCtrlComboBoxList::~CCtrlComboBoxList() {
  m_OnShow.clear();
  m_OnOK.clear();
  m_listRows.m_OnSelChange.clear();
  ClearRemoveRows();
}

// The captions are measured first, because the buttons and the smallest list size are derived from
// them. The children are created with empty or provisional rectangles, and ResetSize at the end
// puts them in place.
void CCtrlComboBoxList::DoCreated() {
  CCtrlDlg::DoCreated();
  const char* okText = getIMultLangController()->get_SysResStringByID(kComboOkText);
  const char* cancelText = getIMultLangController()->get_SysResStringByID(kComboCancelText);
  const std::string ok = Utf8ToGb18030(okText);
  const std::string cancel = Utf8ToGb18030(cancelText);
  int okW = 0, okH = 0, cancelW = 0, cancelH = 0;
  GetStringWidth(ok.c_str(), m_nFontSize, okW, okH);
  GetStringWidth(cancel.c_str(), m_nFontSize, cancelW, cancelH);
  m_nTitleHeight = m_nFontSize;
  m_nOKBtnHeight = okH;
  m_nMinWidth = 2 * m_nListBorder + okW + cancelW;
  m_nMinHeight = std::max(m_nOKBtnHeight + 2 * m_nListBorder + m_nFontSize, cancelH);

  m_stTitle.m_nVerAlign = 1;
  m_stTitle.m_nHerAlign = 0;
  m_stTitle.Create({0, 0, 0, 0}, 0, this);
  // The bar lies behind the buttons it frames.
  m_stBtnBar.m_nBgMode = enBGMODE_STRETCH;
  m_stBtnBar.Create({0, 0, 0, 0}, 0, this);
  m_btnOK.m_nBgMode = enBGMODE_STRETCH;
  m_btnOK.Create({0, 0, okW + m_nFontSize, okH}, 0, this);
  m_btnOK.SetWindowTextWithUTF8(okText);
  m_btnOK.m_OnClick.bind(this, &CCtrlComboBoxList::OnBtnClicked);
  m_btnCancel.m_nBgMode = enBGMODE_FIX;
  m_btnCancel.Create({0, 0, cancelW + m_nFontSize, cancelH}, 0, this);
  m_btnCancel.SetWindowTextWithUTF8(cancelText);
  m_btnCancel.m_OnClick.bind(this, &CCtrlComboBoxList::OnCancelClicked);

  m_listRows.Create({0, 0, 0, 0}, 0, this);
  const int s = 2 * m_nFontSize;
  // At font size 14 s is 28, so the tick column is 30 wide; a list 200 wide with a border of 4
  // leaves 200 - 8 - 30 = 162 for the text.
  const int widths[3] = {s + 2, std::max(0, GetWidth() - 2 * m_nListBorder - (s + 2)), 0};
  m_listRows.SetColCount(3, widths, s);
  m_rcCheckBox = {0, 0, s, s};
  for (int col : {kCheckCol, kDeleteCol}) {
    m_listRows.SetValueVerAlign(col, 1);
    m_listRows.SetValueHerAlign(col, 1);
  }
  m_listRows.SetValueVerAlign(kTextCol, 1);
  m_listRows.SetValueHerAlign(kTextCol, 0);
  m_listRows.m_OnSelChange.bind(this, &CCtrlComboBoxList::OnListChanged);
  m_listRows.SetSelBgFillType(enBGMODE_NINESPLIT, 2);
  ResetSize();
}

// A rectangle below the minimum grows to the right and downwards; its top left corner stays.
bool CCtrlComboBoxList::DoSizing(K5_RECT& r) {
  r.right = std::max(r.right, r.left + m_nMinWidth);
  r.bottom = std::max(r.bottom, r.top + m_nMinHeight);
  return true;
}

void CCtrlComboBoxList::DoSized(const K5_RECT&) { ResetSize(); }

// Title, rows and button bar are stacked from top to bottom. With height 200, border 4, title 14
// and bar 20, the title takes 4 to 18, the rows 18 to 176 and the bar 176 to 196.
void CCtrlComboBoxList::ResetSize() {
  const int w = GetWidth();
  const int h = GetHeight();
  const int m = m_nListBorder;
  const int bar = m_nOKBtnHeight;
  m_stTitle.SetClientRect({m, m, w - m, m + m_nTitleHeight});
  const int barTop = h - m - bar;
  m_stBtnBar.SetClientRect({m, barTop, w - m, h - m});

  // Type 0 shows only the confirm button, 1 only the cancel button, 2 both.
  const bool showOk = m_nBtnType != 1;
  const bool showCancel = m_nBtnType != 0;
  m_btnOK.SetVisible(showOk);
  m_btnCancel.SetVisible(showCancel);
  auto place = [&](CCtrlButton& button, int left) {
    const int bw = button.GetWidth();
    const int bh = std::min(button.GetHeight(), bar);
    const int top = barTop + (bar - bh) / 2;
    button.SetClientRect({left, top, left + bw, top + bh});
  };
  if (showOk && showCancel) {
    // The pair is centred with 2 pixels between: in a width of 200, buttons of 60 and 50 make 112,
    // so they start at 44 and 106.
    const int pair = m_btnOK.GetWidth() + 2 + m_btnCancel.GetWidth();
    const int left = ComboHalf(w - pair);
    place(m_btnOK, left);
    place(m_btnCancel, left + m_btnOK.GetWidth() + 2);
  } else if (showOk || showCancel) {
    CCtrlButton& only = showOk ? m_btnOK : m_btnCancel;
    place(only, ComboHalf(w - only.GetWidth()));
  }

  const K5_RECT rows = {m, m + m_nTitleHeight, w - m, h - bar - m};
  m_listRows.SetClientRect(rows);
  // Until DoCreated has set up the three columns there is no width to share out. Afterwards the
  // text column takes what the other two leave.
  if (m_listRows.GetColCount() == 3) {
    const int rest = (rows.right - rows.left) - m_listRows.GetColWidth(kCheckCol) - m_listRows.GetColWidth(kDeleteCol);
    m_listRows.SetColWidth(kTextCol, std::max(0, rest));
  }
}

void CCtrlComboBoxList::RecaluListSize() {
  // The choices' column is as wide as the widest choice, so that no name is
  // cut; the list as wide and tall as its columns and rows, within the
  // screen.
  int widest = 0;
  for (int row = 0; row < m_listRows.GetRowCount(); ++row) {
    const char* text = m_listRows.GetItemText(row, kTextCol);
    if (!text || !*text) continue;
    const CWndObject* cell = m_listRows.GetColObj(row, kTextCol);
    int textW = 0, textH = 0;
    GetStringWidth(text, cell ? cell->GetFontSize() : m_nFontSize, textW, textH);
    widest = std::max(widest, textW + m_nListBorder);
  }
  // This step only widens: a column already wider than the widest choice keeps its width.
  if (m_listRows.GetColCount() > kTextCol && widest > m_listRows.GetColWidth(kTextCol)) {
    m_listRows.SetColWidth(kTextCol, widest);
  }
  int contentW = 0;
  for (int col = 0; col < m_listRows.GetColCount(); ++col) contentW += m_listRows.GetColWidth(col);
  const int contentH = m_listRows.GetRowCount() * m_listRows.GetRowHeight();
  const int w = std::min(contentW + 2 * m_nListBorder, GetScreenWidth());
  // Five rows of 20 with a title of 14, a bar of 20 and a border of 4 give 100 + 14 + 20 + 8 =
  // 142.
  const int h = std::min(contentH + m_nTitleHeight + m_nOKBtnHeight + 2 * m_nListBorder, GetScreenHeight());
  SetClientRect({m_rcClient.left, m_rcClient.top, m_rcClient.left + w, m_rcClient.top + h});
  PlaceByCombo();
}

void CCtrlComboBoxList::PlaceByCombo() {
  // By its combo, which it leaves in view: below it where the list fits
  // there whole, else above it, else on the side with more room, as far
  // as the screen allows; its left edge under the combo's. A list with no
  // combo is centred on the screen.
  const int screenW = GetScreenWidth();
  const int screenH = GetScreenHeight();
  const int w = GetWidth();
  const int h = GetHeight();
  int left = ComboHalf(screenW - w);
  int top = ComboHalf(screenH - h);
  if (m_pComboBox) {
    const K5_POS at = PointToScreen(m_pComboBox, {0, 0});
    const int below = at.y + m_pComboBox->GetHeight();
    left = at.x;
    if (below + h <= screenH) {
      top = below;
    } else if (at.y - h >= 0) {
      top = at.y - h;
    } else {
      // On a screen 320 high, a combo from 200 to 220 has 100 pixels below and 200 above. A list
      // of 250 fits neither, so top becomes 200 - 250 = -50, which the limit below turns into 0.
      top = screenH - below >= at.y ? below : at.y - h;
    }
  }
  // The bound at 0 is applied last, so a list larger than the screen still shows its left and top
  // edges.
  left = std::max(0, std::min(left, screenW - w));
  top = std::max(0, std::min(top, screenH - h));
  if (left != m_rcClient.left || top != m_rcClient.top) SetClientRect({left, top, left + w, top + h});
}

// The smallest height is worked out afresh from the rows, while the smallest width can only rise.
// The list then grows to both where it is smaller, and is not shrunk where it is larger.
void CCtrlComboBoxList::RebuildMiniSize() {
  const int rowsH = m_listRows.GetRowCount() * m_listRows.GetRowHeight();
  m_nMinHeight = m_nTitleHeight + m_nOKBtnHeight + rowsH + 2 * m_nListBorder;
  m_nMinWidth = std::max(m_nMinWidth, m_btnOK.GetWidth() + m_btnCancel.GetWidth() + 2 * m_nListBorder + 2);
  const K5_RECT r = m_rcClient;
  SetClientRect({r.left, r.top, std::max(r.right, r.left + m_nMinWidth), std::max(r.bottom, r.top + m_nMinHeight)});
}

void CCtrlComboBoxList::DoShow(bool shown) {
  // This fires on hiding as well as on showing. It comes before the sizing, so rows a listener
  // adds here are counted.
  m_OnShow();
  // Sized to the choices it holds now and placed where its combo stands
  // now (a window may have moved since the rows were set).
  if (shown) RecaluListSize();
}

// Climbs from wnd through its parents, so a button deep inside a row counts as part of the list;
// null gives false.
bool CCtrlComboBoxList::Contains(CWndObject* wnd) {
  for (CWndObject* w = wnd; w; w = w->GetParent()) {
    if (w == this) return true;
  }
  return false;
}

void CCtrlComboBoxList::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  if (event == enREFEVENT_INACTIVE) {
    // The combo's own toggle closes the list with its click.
    const bool toggle = m_pComboBox && m_pComboBox->TogglesList(source);
    // If the list were hidden here for its own toggle too, the click that follows would find it
    // closed and open it again.
    if (!Contains(source) && !toggle) SetVisible(false);
  } else if (event == enREFEVENT_MOUSECLICKED && source) {
    const int row = m_listRows.GetSelRow();
    if (m_listRows.GetSelCol() == kDeleteCol) {
      for (int r = 0; r < m_listRows.GetRowCount(); ++r) {
        if (m_listRows.GetColObj(r, kDeleteCol) == source) {
          // The search must stop here, since the removal moves the later rows up by one.
          RemoveItem(r);
          break;
        }
      }
    } else if (m_bClickAndConfirm && IsVisible() && row >= 0 && row == m_nSelRow) {
      // Touching the row already chosen confirms it too.
      OnBtnClicked();
    }
  }
  CCtrlDlg::RefWndPro(event, source, pt, data);
}

// The result is null when the cell holds no check box, so callers test it. OnListChanged also asks
// for row -1 when nothing was chosen before.
CCtrlCheckBox* CCtrlComboBoxList::RowCheckBox(int row) {
  return dynamic_cast<CCtrlCheckBox*>(m_listRows.GetColObj(row, kCheckCol));
}

// Builds a row without text, which Append fills in afterwards; a negative result means no row was
// added. The delete button is made only if its picture is already set, and setting one later
// restyles existing buttons without adding any, so the picture has to be set before the rows.
int CCtrlComboBoxList::InsertItem() {
  const int row = m_listRows.InsertRow();
  if (row < 0) return -1;
  auto* box = new CCtrlCheckBox;
  box->SetBgAni(m_pCheckBoxAni.empty() ? nullptr : m_pCheckBoxAni.c_str(), m_nCheckBoxAniMode, 0);
  // The box only shows the choice; the row takes the touch.
  box->SetMsgTransparent(true);
  m_listRows.SetColObj(row, kCheckCol, box, m_rcCheckBox, true);
  if (!m_pDelItemBtnAni.empty()) {
    auto* del = new CCtrlButton;
    del->SetBgAni(m_pDelItemBtnAni.c_str(), m_nDelItemBtnAniMode, 0);
    m_listRows.SetColObj(row, kDeleteCol, del, m_rcDelItemBtn, true);
  }
  RecaluListSize();
  return row;
}

int CCtrlComboBoxList::InsertItem(int row, tagRowAtt* data) {
  if (!data) return -1;
  const int at = m_listRows.InsertRow(row, data);
  m_listRows.RebuildItemSize(0);
  RecaluListSize();
  return at;
}

// Deletes the row for good, unlike RemoveItem, which parks it for a possible undo.
void CCtrlComboBoxList::DeleteItem(int row) {
  if (row < 0 || row >= m_listRows.GetRowCount()) return;
  // Keeps m_nSelRow on the same choice: with row 3 chosen, deleting row 1 makes it 2, and deleting
  // row 3 itself leaves -1, nothing chosen.
  if (m_nSelRow == row) {
    m_nSelRow = -1;
  } else if (m_nSelRow > row) {
    --m_nSelRow;
  }
  m_listRows.DeleteRow(row);
  RecaluListSize();
}

void CCtrlComboBoxList::RemoveItem(int row) {
  if (row < 0 || row >= m_listRows.GetRowCount()) return;
  // Unticked before it is parked, so that a row brought back by UndoRemove does not return looking
  // chosen.
  if (CCtrlCheckBox* box = RowCheckBox(row)) box->SetChecked(false);
  if (m_nSelRow == row) {
    m_nSelRow = -1;
  } else if (m_nSelRow > row) {
    --m_nSelRow;
  }
  tagRowAtt* data = m_listRows.RemoveRow(row);
  if (!data) return;
  // Newest first, the order UndoRemove needs. The stored index is the one the row had at the
  // moment of its removal.
  m_vecRemoved.insert(m_vecRemoved.begin(), {row, data});
  RecaluListSize();
  if (m_pComboBox) m_pComboBox->m_OnItemRemoved(static_cast<unsigned>(row), 0);
}

void CCtrlComboBoxList::UndoRemove() {
  // Rows coming back above the chosen one would shift it, so the selection is dropped first.
  m_listRows.SetSelRow(-1);
  // Undoing the latest removal first makes each stored index fit again. From A, B, C, removing A
  // and then B stores 0 for B and 0 for A; B goes back to 0, then A to 0, which gives A, B, C.
  for (auto& [row, data] : m_vecRemoved) m_listRows.InsertRow(row, data);
  m_vecRemoved.clear();
  m_listRows.RebuildItemSize(0);
  RecaluListSize();
}

// After this the removals are final: UndoRemove finds nothing to put back.
void CCtrlComboBoxList::ClearRemoveRows() {
  for (auto& entry : m_vecRemoved) m_listRows.DeleteRemovedRow(entry.second);
  m_vecRemoved.clear();
}

// Compares the whole text byte for byte and returns the first match, so of two equal choices the
// upper one is found. Null or empty text matches no row, not even one without text.
int CCtrlComboBoxList::SearchSelItem(const char* text) {
  if (!text || !*text) return -1;
  for (int row = 0; row < m_listRows.GetRowCount(); ++row) {
    const char* cell = m_listRows.GetItemText(row, kTextCol);
    if (std::strcmp(cell ? cell : "", text) == 0) return row;
  }
  return -1;
}

void CCtrlComboBoxList::SetBtnType(int type) {
  if (type < 0 || type > 2) return;
  m_nBtnType = type;
  ResetSize();
}

void CCtrlComboBoxList::SetItemHeight(int height) { m_listRows.SetRowHeight(height); }

void CCtrlComboBoxList::ApplyRowImage(const std::string& name, int mode, int col, K5_RECT& cell) {
  if (mode == enBGMODE_FIX) {
    int iw = 0, ih = 0;
    GetImageSize(name.c_str(), 0, iw, ih);
    // A picture without a width changes neither the columns nor the rows already present.
    if (iw <= 0) return;
    if (ih > m_listRows.GetRowHeight()) m_listRows.SetRowHeight(ih);
    const int wanted = col == kDeleteCol ? iw + 2 : iw;
    // What this column gains the text column gives up, so the total stays the same unless the text
    // column reaches 0. A tick column of 30 with a picture 20 wide has grow = -10, and a text
    // column of 162 becomes 172.
    const int grow = wanted - m_listRows.GetColWidth(col);
    m_listRows.SetColWidth(col, wanted);
    m_listRows.SetColWidth(kTextCol, std::max(0, m_listRows.GetColWidth(kTextCol) - grow));
    cell = {0, 0, iw, ih};
  }
  for (int row = 0; row < m_listRows.GetRowCount(); ++row) {
    CWndObject* wnd = m_listRows.GetColObj(row, col);
    if (!wnd) continue;
    wnd->SetBgAni(name.c_str(), mode, 0);
    wnd->SetClientRect({0, 0, cell.right - cell.left, cell.bottom - cell.top});
    m_listRows.SetColObj(row, col, wnd, cell, true);
  }
  m_listRows.SetRowHeight(m_listRows.GetRowHeight());
}

void CCtrlComboBoxList::SetCheckBoxAni(const char* name, int mode) {
  m_pCheckBoxAni = name ? name : "";
  m_nCheckBoxAniMode = mode;
  ApplyRowImage(m_pCheckBoxAni, mode, kCheckCol, m_rcCheckBox);
}

void CCtrlComboBoxList::SetDelItemBtnAni(const char* name, int mode) {
  m_pDelItemBtnAni = name ? name : "";
  m_nDelItemBtnAniMode = mode;
  ApplyRowImage(m_pDelItemBtnAni, mode, kDeleteCol, m_rcDelItemBtn);
}

void CCtrlComboBoxList::StyleButton(CCtrlButton& button, const char* name, int mode, int border) {
  button.SetBgAni(name, mode, border);
  // In the other modes the picture adapts to the button, which keeps its size. A picture drawn at
  // its own size sets the button's size instead, limited by the list's width and the bar's height.
  if (mode != enBGMODE_FIX) return;
  int iw = 0, ih = 0;
  GetImageSize(name, 0, iw, ih);
  const int w = std::min(iw, GetWidth() - 2 * border);
  const int h = std::min(ih, m_nOKBtnHeight);
  const K5_RECT r = button.GetClientRect();
  button.SetClientRect({r.left, r.top, r.left + std::max(w, 0), r.top + std::max(h, 0)});
  // The minimum is worked out from the button's new width and may enlarge the list, so the final
  // placing comes after it.
  RebuildMiniSize();
  ResetSize();
}

void CCtrlComboBoxList::SetConfirmBtnStyle(const char* name, int mode, int border) {
  StyleButton(m_btnOK, name, mode, border);
}

void CCtrlComboBoxList::SetCancelBtnStyle(const char* name, int mode, int border) {
  StyleButton(m_btnCancel, name, mode, border);
}

void CCtrlComboBoxList::OnListChanged() {
  const int row = m_listRows.GetSelRow();
  // A touch on a row's delete button removes the row; it chooses nothing.
  if (row >= 0 && m_listRows.GetSelCol() == kDeleteCol && !m_pDelItemBtnAni.empty()) return;
  // m_nSelRow is the only record of the row ticked so far, so its box is cleared before the index
  // is overwritten.
  if (CCtrlCheckBox* old = RowCheckBox(m_nSelRow)) old->SetChecked(false);
  m_nSelRow = row;
  if (CCtrlCheckBox* box = RowCheckBox(row)) box->SetChecked(true);
  // Losing the selection clears the tick but leaves the combo's text alone and reports nothing.
  if (!m_pComboBox || row < 0) return;
  if (m_pComboBox->m_bSyncing) return;  // the combo's own text chose the row
  if (m_bClickAndConfirm) {
    // Here one touch chooses and confirms, so m_OnOK runs before m_OnSelChanged. Otherwise the
    // text is shown at once and the list stays open for the confirm button.
    OnBtnClicked();
  } else {
    const char* text = m_listRows.GetItemText(row, kTextCol);
    m_pComboBox->SetWindowText(text ? text : "");
  }
  m_pComboBox->m_OnSelChanged();
}

// The text is written and the list hidden before m_OnOK runs, so a listener sees the combo in its
// final state. The parked rows are freed last, after the removals have been reported.
void CCtrlComboBoxList::OnBtnClicked() {
  if (!m_pComboBox) {
    SetVisible(false);
    return;
  }
  if (m_nSelRow >= 0 && m_nSelRow < m_listRows.GetRowCount()) {
    const char* text = m_listRows.GetItemText(m_nSelRow, kTextCol);
    m_pComboBox->SetWindowText(text ? text : "");
  }
  SetVisible(false);
  m_OnOK();
  if (m_pRemoveNotify) {
    std::vector<int> rows;
    // Read backwards, the parked rows come in the order they were removed, each index counted
    // after the removals before it: taking the first row twice reports 0, 0.
    for (auto it = m_vecRemoved.rbegin(); it != m_vecRemoved.rend(); ++it) rows.push_back(it->first);
    if (!rows.empty()) m_pRemoveNotify->NotifyRemoveItem(rows);
    m_pRemoveNotify->Reset();
  }
  ClearRemoveRows();
}

void CCtrlComboBoxList::OnCancelClicked() {
  SetVisible(false);
  UndoRemove();
  if (m_pRemoveNotify) m_pRemoveNotify->Reset();
}

// ---------------------------------------------------------------------------
// The combo box

CCtrlComboBox::CCtrlComboBox() { m_dropList.m_pComboBox = this; }

CCtrlComboBox::~CCtrlComboBox() {
  m_OnSelChanged.clear();
  m_OnSelOK.clear();
  m_OnItemRemoved.clear();
  // The list is cut off from the combo before it is destroyed, so nothing it does on the way out
  // can reach a combo that is being torn down.
  m_dropList.m_pComboBox = nullptr;
  m_dropList.DestroyWindow();
}

void CCtrlComboBox::DoCreated() {
  CCtrlDlg::DoCreated();
  m_editText.m_nBgMode = enBGMODE_STRETCH;
  m_editText.m_bReadOnly = m_bComboReadOnly;
  m_editText.Create({0, 0, 0, 0}, 0, this);
  m_editText.m_OnTextChanged.bind(this, &CCtrlComboBox::OnEditChange);
  m_editText.m_OnClick.bind(this, &CCtrlComboBox::OnEditClick);
  m_btnDrop.Create({0, 0, 0, 0}, 0, this);
  m_btnDrop.m_OnClick.bind(this, &CCtrlComboBox::OnDropClick);
  // Hidden before it is created, so that the list does not appear together with the combo.
  m_dropList.SetVisible(false);
  // Without a parent the list's rectangle is in screen coordinates, which PlaceByCombo relies on.
  m_dropList.Create({0, 0, GetWidth(), 0}, 0, nullptr);
  m_dropList.m_OnOK.bind(this, &CCtrlComboBox::OnSelOK);
  ResetSize();
}

void CCtrlComboBox::DoSized(const K5_RECT&) { ResetSize(); }

// With width 120, edge 1 and a button 18 wide, the field spans 1 to 101 and the button 101 to 119.
void CCtrlComboBox::ResetSize() {
  const int w = GetWidth();
  const int h = GetHeight();
  const int e = m_nEdgeSize;
  const int b = m_nDropBtnWidth;
  m_editText.SetClientRect({e, e, w - b - e, h - e});
  m_btnDrop.SetClientRect({w - b - e, e, w - e, h - e});
}

void CCtrlComboBox::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  // The list is not a child of the combo, so the combo makes the same test as the list does for an
  // event that reaches it instead.
  if (event == enREFEVENT_INACTIVE && m_dropList.IsVisible() && !m_dropList.Contains(source) &&
      !TogglesList(source)) {
    m_dropList.SetVisible(false);
  }
  CCtrlDlg::RefWndPro(event, source, pt, data);
}

void CCtrlComboBox::SetWindowText(const char* text) { m_editText.SetWindowText(text); }

void CCtrlComboBox::SetWindowTextWithUTF8(const char* utf8) { m_editText.SetWindowTextWithUTF8(utf8); }

// A negative result means no row was added. The text goes in after InsertItem has sized the list,
// and showing the list later measures it.
int CCtrlComboBox::Append(const char* text) {
  const int row = m_dropList.InsertItem();
  if (row < 0) return row;
  m_dropList.m_listRows.SetColValue(row, kTextCol, text, false);
  return row;
}

int CCtrlComboBox::AppendWithUTF8(const char* utf8) {
  if (!utf8) return Append(nullptr);
  return Append(Utf8ToGb18030(utf8).c_str());
}

void CCtrlComboBox::SetDropBtnWidth(int width) {
  m_nDropBtnWidth = width;
  ResetSize();
}

void CCtrlComboBox::SetEnabled(bool enabled) {
  m_bEnabled = enabled;
  m_btnDrop.SetStatus(enabled ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  // A combo that only picks keeps its field read-only whether enabled or not. Together with
  // SetComboReadOnly this lets the player type only when the combo is enabled and not read-only.
  if (!m_bComboReadOnly) m_editText.m_bReadOnly = !enabled;
}

void CCtrlComboBox::SetComboReadOnly(bool readOnly) {
  m_bComboReadOnly = readOnly;
  m_editText.m_bReadOnly = readOnly || !m_bEnabled;
}

void CCtrlComboBox::GetSelPos(int& row, int& col) const {
  row = m_dropList.m_listRows.GetSelRow();
  col = m_dropList.m_listRows.GetSelCol();
}

void CCtrlComboBox::OnEditChange() {
  // The field scrolls to keep its caret in view; where the player only picks,
  // there is no caret to follow, and a choice wider than the field shows its
  // start.
  const K5_POS view = m_editText.GetViewPos();
  if (m_bComboReadOnly && view.x != 0) m_editText.SetViewPos({0, view.y});
  const int row = m_dropList.SearchSelItem(m_editText.GetText().c_str());
  // Text that matches no choice leaves the selection as it was, so a typed value need not be in
  // the list.
  if (row < 0 || row == m_dropList.m_listRows.GetSelRow()) return;
  // Selecting the row calls OnListChanged, which moves the tick and then stops at this flag.
  // Without it, typing a choice's name would count as picking it, and could confirm and close the
  // list.
  m_bSyncing = true;
  m_dropList.m_listRows.SetSelRow(row);
  m_bSyncing = false;
}

void CCtrlComboBox::OnEditClick() {
  // A field that can be typed in keeps the touch for its caret; one that cannot opens the list as
  // the button does.
  if (m_bEnabled && m_bComboReadOnly) OnDropClick();
}

void CCtrlComboBox::OnDropClick() {
  if (!m_bEnabled) return;
  // The same touch opens and closes, which is why both RefWndPro methods leave the list alone when
  // the touch came from the toggle.
  const bool show = !m_dropList.IsVisible();
  m_dropList.SetVisible(show);
  if (show) m_dropList.BindToFront();
}
