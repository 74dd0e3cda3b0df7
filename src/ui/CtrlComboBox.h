#pragma once
// The combo box: an edit with a drop button that opens a list of choices.
// The list is a small top-level dialog of its own, opened by its combo and
// as wide as its widest choice: rows with a check box, a text and
// optionally a delete button, under a title and above OK and cancel. Rows
// deleted there come back on cancel and are reported to a listener on OK
// (the login dialog forgets saved accounts this way).
#include <string>
#include <utility>
#include <vector>

#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"

class CCtrlComboBox;

class IRemoveItemNotify {
 public:
  virtual void NotifyRemoveItem(std::vector<int> rows) = 0;
  virtual void Reset() = 0;

 protected:
  ~IRemoveItemNotify() = default;
};

class CCtrlComboBoxList : public CCtrlDlg {
 public:
  CCtrlComboBoxList();
  ~CCtrlComboBoxList() override;

  int GetType() const override { return enWNDTYPE_COMBOLIST; }
  void DoCreated() override;
  bool DoSizing(K5_RECT& newRect) override;
  void DoSized(const K5_RECT& rect) override;
  void DoShow(bool shown) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  // A new empty row with its check box (and delete button); the row or -1.
  int InsertItem();
  // Puts a removed row back; -1 without data.
  int InsertItem(int row, tagRowAtt* data);
  void DeleteItem(int row);
  // Takes a row out, keeping it for UndoRemove.
  void RemoveItem(int row);
  void UndoRemove();
  void ClearRemoveRows();
  // The first row whose text is text; -1 for none, a null or an empty text.
  int SearchSelItem(const char* text);
  void SetBtnType(int type);
  void SetItemHeight(int height);
  void SetCheckBoxAni(const char* name, int mode);
  void SetDelItemBtnAni(const char* name, int mode);
  void SetConfirmBtnStyle(const char* name, int mode, int border);
  void SetCancelBtnStyle(const char* name, int mode, int border);
  void SetTitleCaptionWithUTF8(const char* utf8) { m_stTitle.SetWindowTextWithUTF8(utf8); }
  void SetNotify(IRemoveItemNotify* notify) { m_pRemoveNotify = notify; }
  // The minimum size from the parts' sizes; the list grows to it.
  void RebuildMiniSize();
  void ResetSize();
  void RecaluListSize();
  // Moves the list by its combo (see RecaluListSize), or to the middle of
  // the screen when it has none.
  void PlaceByCombo();
  int GetSelRow() const { return m_nSelRow; }
  const std::vector<std::pair<int, tagRowAtt*>>& GetRemoved() const { return m_vecRemoved; }

  FastDelegate0 m_OnShow;
  FastDelegate0 m_OnOK;
  int m_nListBorder = 5;
  CCtrlStatic m_stTitle;
  CCtrlList m_listRows;
  int m_nBtnType = 2;  // 0 OK only, 1 cancel only, 2 both
  CCtrlButton m_btnOK;
  CCtrlButton m_btnCancel;
  CCtrlStatic m_stBtnBar;
  int m_nTitleHeight;
  int m_nOKBtnHeight;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  CCtrlComboBox* m_pComboBox = nullptr;
  std::string m_pCheckBoxAni;  // empty: none
  std::string m_pDelItemBtnAni;  // empty: rows get no delete button
  int m_nCheckBoxAniMode = 0;
  int m_nDelItemBtnAniMode = 0;
  int m_nSelRow = -1;
  bool m_bClickAndConfirm = false;
  K5_RECT m_rcCheckBox = {0, 0, 0, 0};
  K5_RECT m_rcDelItemBtn = {0, 0, 0, 0};

 private:
  friend class CCtrlComboBox;

  void OnListChanged();
  void OnBtnClicked();
  void OnCancelClicked();
  CCtrlCheckBox* RowCheckBox(int row);
  // Applies a row image to column col of every row and adjusts the columns.
  void ApplyRowImage(const std::string& name, int mode, int col, K5_RECT& cell);
  void StyleButton(CCtrlButton& button, const char* name, int mode, int border);
  bool Contains(CWndObject* wnd);

  std::vector<std::pair<int, tagRowAtt*>> m_vecRemoved;  // newest first; owned
  IRemoveItemNotify* m_pRemoveNotify = nullptr;
};

class CCtrlComboBox : public CCtrlDlg {
 public:
  CCtrlComboBox();
  ~CCtrlComboBox() override;

  int GetType() const override { return enWNDTYPE_COMBOBOX; }
  void DoCreated() override;
  void DoSized(const K5_RECT& rect) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void SetWindowText(const char* text);
  void SetWindowTextWithUTF8(const char* utf8);
  const std::string& GetText() const { return m_editText.GetText(); }
  // A new row holding text; the negative row result when none was added.
  int Append(const char* text);
  int AppendWithUTF8(const char* utf8);
  void SetTitleCaptionWithUTF8(const char* utf8) { m_dropList.SetTitleCaptionWithUTF8(utf8); }
  void SetDropBtnWidth(int width);
  void SetEnabled(bool enabled);
  // A chooser (read-only, the default) only opens its list: its field takes
  // no caret and no typing. Otherwise the player types into the field too.
  void SetComboReadOnly(bool readOnly);
  void DragUp() { m_dropList.SetVisible(false); }
  void SetNotifyCtrl(IRemoveItemNotify* notify) { m_dropList.SetNotify(notify); }
  void GetSelPos(int& row, int& col) const;
  void ResetSize();
  // The window's click opens or closes the list itself.
  bool TogglesList(CWndObject* wnd) const {
    return m_bEnabled && wnd && (wnd == &m_btnDrop || (m_bComboReadOnly && wnd == &m_editText));
  }

  FastDelegate0 m_OnSelChanged;
  FastDelegate0 m_OnSelOK;
  FastDelegate2<unsigned, long> m_OnItemRemoved;  // (row, 0)
  CCtrlEdit m_editText;
  CCtrlButton m_btnDrop;
  CCtrlComboBoxList m_dropList;
  int m_nDropBtnWidth = 18;
  int m_nEdgeSize = 2;
  bool m_bEnabled = true;
  bool m_bComboReadOnly = true;

 private:
  friend class CCtrlComboBoxList;

  void OnEditChange();
  void OnEditClick();
  void OnDropClick();
  void OnSelOK() { m_OnSelOK(); }

  bool m_bSyncing = false;  // the edit's text is choosing its row
};
