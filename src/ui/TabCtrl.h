#pragma once
// A tab control: pairs of a page window and a tab button, one of them
// selected. Selecting shows its page and hides the others; a listener may
// refuse a change.
#include <vector>

#include "ui/CtrlButton.h"

class CTabCtrl;

// A tab's button: its image shows frame 1 while selected, 0 otherwise,
// whatever the touch status; a click selects its tab.
class CTabCtrlBtn : public CCtrlButton {
 public:
  CTabCtrlBtn() = default;
  ~CTabCtrlBtn() override = default;

  void SetStatus(int status) override { m_nStatus = status; }
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void SetSelected(bool selected);

  bool m_bSelected = false;
  CTabCtrl* m_pTabCtrl = nullptr;
};

struct CTabCtrlItem {
  // May be null. The page is another window's (often another dialog), so
  // the tab control only watches it: a page that has been destroyed leaves
  // its tab with no page, and the tab control never touches it again.
  CWndWatch<CWndObject> page;
  CTabCtrlBtn* button = nullptr;
};

class CTabCtrlEvent {
 public:
  // Asked on every selection; allow false keeps the pages as they are.
  virtual void ClickTabBtn(bool changed, bool& allow) = 0;

 protected:
  ~CTabCtrlEvent() = default;
};

// Pages and buttons are owned by their dialogs.
class CTabCtrl {
 public:
  CTabCtrl() = default;
  virtual ~CTabCtrl();
  CTabCtrl(const CTabCtrl&) = delete;
  CTabCtrl& operator=(const CTabCtrl&) = delete;

  // n, or -1 for an index outside 0..count.
  virtual int InsertItem(int index, CWndObject* page, CTabCtrlBtn* button);
  virtual int DeleteItem(int index);
  virtual int _DeleteItem(int index);
  virtual void DeleteAllItems();
  virtual int GetCurSel() { return m_nCurSel; }
  virtual int SetCurSel(int index);
  virtual int GetItemCount() { return static_cast<int>(m_vecTabItems.size()); }

  int SetCurSel(CCtrlButton* button);
  void ClearAllItems();
  void SetEvent(CTabCtrlEvent* listener) { m_pEvent = listener; }
  // The page of tab index, null for none (or a bad index).
  CWndObject* GetPage(int index) const;

  std::vector<CTabCtrlItem> m_vecTabItems;
  int m_nCurSel = -1;
  CTabCtrlEvent* m_pEvent = nullptr;
};
