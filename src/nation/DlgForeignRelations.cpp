/*
 * Hosts two pages behind two buttons. OnInitDialog creates the pages and records in m_nTabPos
 * where the tab control put each; SelectTab and IsTabSelected go through that table, so they have
 * no effect on a tab that has no page.
 */
#include "nation/DlgForeignRelations.h"

#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgForeignRelations, CDlgForeignRelations::IDD);

void CDlgForeignRelations::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_BTN_NOW, m_btnNow);
  DDX_Control(data, IDC_BTN_HISTORY, m_btnHistory);
}

void CDlgForeignRelations::BindEvent() {
  m_btnNow.m_OnClick.bind(this, &CDlgForeignRelations::OnBtnNowClick);
  m_btnHistory.m_OnClick.bind(this, &CDlgForeignRelations::OnBtnHistoryClick);
}

bool CDlgForeignRelations::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tabCtrl.ClearAllItems();
  const int pages[kTabs] = {kDlgNow, kDlgHistory};
  CTabCtrlBtn* buttons[kTabs] = {&m_btnNow, &m_btnHistory};
  for (int tab = 0; tab < kTabs; ++tab) {
    const int handle = GetUI()->CreateDialog(pages[tab], GetHandle());
    CWndObject* page = handle > 0 ? CWndApp::GetApp()->GetWnd(handle) : nullptr;
    // A page that cannot be had hides its button and leaves its position at -1. If the first
    // fails, the second is inserted at index 0 though its tab number stays 1, so the two numbers
    // must not be mixed.
    if (!page) {
      buttons[tab]->SetVisible(false);
      continue;
    }
    m_nTabPos[tab] = m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), page, buttons[tab]);
  }
  SelectTab(0);
  return true;
}

void CDlgForeignRelations::SelectTab(int tab) {
  if (tab >= 0 && tab < kTabs && m_nTabPos[tab] >= 0) m_tabCtrl.SetCurSel(m_nTabPos[tab]);
}

bool CDlgForeignRelations::IsTabSelected(int tab) {
  return tab >= 0 && tab < kTabs && m_nTabPos[tab] >= 0 && m_tabCtrl.GetCurSel() == m_nTabPos[tab];
}

void CDlgForeignRelations::DoShow(bool show) {
  // Each show goes back to the first tab, whichever was open before.
  if (show) SelectTab(0);
}

void CDlgForeignRelations::SetParam(int code, void* data) {
  if (code != kCodeReset || data) return;
  GetUI()->SetParam(GetUI()->CreateDialog(kDlgNow, GetHandle()), kCodeSubReset, nullptr);
  GetUI()->SetParam(GetUI()->CreateDialog(kDlgHistory, GetHandle()), kCodeSubReset, nullptr);
  OnCloseWindow();
}
