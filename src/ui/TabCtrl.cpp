/*
 * Keeps tab pages and buttons in step with one selected index. A click on a button, an insertion
 * and the deletion of the selected tab all lead to SetCurSel(int), which asks the listener and
 * then switches pages and buttons. Inserting and deleting shift the index so that it goes on
 * naming the same tab.
 */
#include "ui/TabCtrl.h"

void CTabCtrlBtn::SetSelected(bool selected) {
  m_bSelected = selected;
  m_nStatus = selected ? 1 : 0;
  m_nBgFrame = m_nStatus;
}

void CTabCtrlBtn::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  // The tab is selected before the click delegate runs, so a handler reads
  // the new selection.
  if (m_pTabCtrl) m_pTabCtrl->SetCurSel(this);
  CCtrlButton::MouseClickedHandler(wnd, pt, data);
}

// Pages and buttons may already be gone when the tab control is destroyed,
// so only the pairs are dropped.
CTabCtrl::~CTabCtrl() { m_vecTabItems.clear(); }

CWndObject* CTabCtrl::GetPage(int index) const {
  if (index < 0 || index >= static_cast<int>(m_vecTabItems.size())) return nullptr;
  return m_vecTabItems[index].page.Get();
}

int CTabCtrl::InsertItem(int index, CWndObject* page, CTabCtrlBtn* button) {
  if (!button || index < 0 || index > GetItemCount()) return -1;
  m_vecTabItems.insert(m_vecTabItems.begin() + index, CTabCtrlItem{page, button});
  button->m_pTabCtrl = this;
  // With tab 0 selected, inserting at 0 moves the selection to 1, so SetCurSel(0) sees a real
  // change and hides the old page.
  if (m_nCurSel >= index) ++m_nCurSel;
  SetCurSel(index);
  return index;
}

int CTabCtrl::SetCurSel(CCtrlButton* button) {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (m_vecTabItems[i].button == button) return SetCurSel(i);
  }
  return m_nCurSel;
}

int CTabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  const int previous = m_nCurSel;
  // Stored before the listener is asked, so GetCurSel called from ClickTabBtn gives the new index.
  m_nCurSel = index;
  if (m_pEvent) {
    bool allow = true;
    m_pEvent->ClickTabBtn(index != previous, allow);
    if (!allow) return index;
  }
  // Selecting the same tab again restores the visibility of all pages, but if this tab has no page
  // the others are left alone.
  if (index == previous) {
    if (GetPage(index)) {
      for (int i = 0; i < GetItemCount(); ++i) {
        if (CWndObject* page = GetPage(i)) page->SetVisible(i == index);
      }
    }
    for (int i = 0; i < GetItemCount(); ++i) m_vecTabItems[i].button->SetSelected(i == index);
    return m_nCurSel;
  }
  // previous is -1 when nothing was selected. Hiding comes before showing, so a page shared by
  // both tabs ends up visible.
  if (previous >= 0 && previous < GetItemCount()) {
    if (CWndObject* page = GetPage(previous)) page->SetVisible(false);
    m_vecTabItems[previous].button->SetSelected(false);
  }
  if (CWndObject* page = GetPage(index)) page->SetVisible(true);
  m_vecTabItems[index].button->SetSelected(true);
  return m_nCurSel;
}

// Removes the pair only; DeleteItem is what corrects m_nCurSel.
int CTabCtrl::_DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return 0;
  m_vecTabItems.erase(m_vecTabItems.begin() + index);
  return 1;
}

int CTabCtrl::DeleteItem(int index) {
  if (!_DeleteItem(index)) return 0;
  if (m_vecTabItems.empty()) {
    m_nCurSel = -1;
  } else if (index == m_nCurSel) {
    // Set first so that SetCurSel takes its same-tab branch, which resets every button, and the
    // listener is told of no change.
    m_nCurSel = 0;
    SetCurSel(0);
  } else if (index < m_nCurSel) {
    // With tab 3 selected, deleting tab 1 makes it tab 2.
    --m_nCurSel;
  }
  return 1;
}

void CTabCtrl::ClearAllItems() {
  while (DeleteItem(0)) {
  }
}

void CTabCtrl::DeleteAllItems() {
  ClearAllItems();
  m_nCurSel = -1;
}
