/*
 * Builds the window's six page dialogs once, then pairs each page that could be made with its
 * button in one tab control. Code here speaks of tabs by a fixed index from 0 to 5, and m_nTabPos
 * translates that index into the control's own position. A choice that arrives through SetParam
 * while the window is hidden waits in m_nPendingTab until DoShow uses it. Closing sends the pages
 * kCodeTab with a null pointer before the window is hidden.
 */
#include "nation/DlgInfluence.h"

#include <cstdint>

#include "core/GlobalData.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgInfluence, CDlgInfluence::IDD);

namespace dlg_influence {

constexpr int kPages[CDlgInfluence::kTabs] = {
    CDlgInfluence::kDlgIntro,    CDlgInfluence::kDlgCounsellor, CDlgInfluence::kDlgForeign,
    CDlgInfluence::kDlgBuilding, CDlgInfluence::kDlgTask,       CDlgInfluence::kDlgStrategy,
};

// A handle of 0 or less counts as a failed creation and gives null, which the rest of the code
// reads as a missing page.
CWndObject* WindowOf(int handle) { return handle > 0 ? CWndApp::GetApp()->GetWnd(handle) : nullptr; }

}  // namespace dlg_influence

void CDlgInfluence::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  // The plate first, so that the title lies over it.
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_INTRO, m_btnIntro);
  DDX_Control(data, IDC_BTN_COUNSELLOR, m_btnCounsellor);
  DDX_Control(data, IDC_BTN_FOREIGN, m_btnForeign);
  DDX_Control(data, IDC_BTN_BUILDING, m_btnBuilding);
  DDX_Control(data, IDC_BTN_TASK, m_btnTask);
  DDX_Control(data, IDC_BTN_STRATEGY, m_btnStrategy);
  DDX_Control(data, IDC_IMG_PAGES, m_imgPages);
}

void CDlgInfluence::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgInfluence::OnBtnCloseClick);
  m_btnIntro.m_OnClick.bind(this, &CDlgInfluence::OnBtnInfluenceIntroClick);
  m_btnCounsellor.m_OnClick.bind(this, &CDlgInfluence::OnBtnCoOptationClick);
  m_btnForeign.m_OnClick.bind(this, &CDlgInfluence::OnBtnForeignRelationsClick);
  m_btnBuilding.m_OnClick.bind(this, &CDlgInfluence::OnBtnBuildingClick);
  m_btnTask.m_OnClick.bind(this, &CDlgInfluence::OnBtnTaskClick);
  m_btnStrategy.m_OnClick.bind(this, &CDlgInfluence::OnBtnPrimeMinisterClick);
}

CTabCtrlBtn* CDlgInfluence::ButtonOf(int tab) {
  CTabCtrlBtn* buttons[kTabs] = {&m_btnIntro, &m_btnCounsellor, &m_btnForeign,
                                 &m_btnBuilding, &m_btnTask, &m_btnStrategy};
  return tab >= 0 && tab < kTabs ? buttons[tab] : nullptr;
}

CWndObject* CDlgInfluence::PageOf(int tab) const { return tab >= 0 && tab < kTabs ? m_pPages[tab] : nullptr; }

// A position of -1 is ruled out before the comparison, so a missing page is never reported as
// selected, whatever GetCurSel returns.
bool CDlgInfluence::IsTabSelected(int tab) {
  return tab >= 0 && tab < kTabs && m_nTabPos[tab] >= 0 && m_tabCtrl.GetCurSel() == m_nTabPos[tab];
}

bool CDlgInfluence::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tabCtrl.ClearAllItems();
  const int self = GetHandle();
  for (int tab = 0; tab < kTabs; ++tab) {
    const int handle = GetUI()->CreateDialog(dlg_influence::kPages[tab], self);
    if (tab == kTabStrategy) m_hStrategy = handle;
    m_pPages[tab] = dlg_influence::WindowOf(handle);
  }
  // Positions follow the pages that exist: if only page 1 is missing, tabs 0, 2, 3, 4 and 5 take
  // positions 0 to 4 and m_nTabPos[1] stays -1.
  for (int tab = 0; tab < kTabs; ++tab) {
    CTabCtrlBtn* button = ButtonOf(tab);
    if (!m_pPages[tab]) {
      // A page that cannot be made leaves its tab out, and no button for it.
      button->SetVisible(false);
      continue;
    }
    m_nTabPos[tab] = m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), m_pPages[tab], button);
  }
  // Offered to the king alone, decided once for the life of the window.
  if (!Vela_GLOBAL_DATA::s_CurUser.bKing) {
    m_btnStrategy.SetVisible(false);
    if (m_pPages[kTabStrategy]) m_pPages[kTabStrategy]->SetVisible(false);
  }
  // Built hidden, so that its first showing selects its tab as every later
  // one does.
  SetVisible(false);
  return true;
}

void CDlgInfluence::SelectTab(int tab) {
  if (tab >= 0 && tab < kTabs && m_nTabPos[tab] >= 0) m_tabCtrl.SetCurSel(m_nTabPos[tab]);
}

// The pending tab is used up here, so a later showing without a new choice starts at tab 0 again.
void CDlgInfluence::DoShow(bool show) {
  if (!show) return;
  const int tab = m_nPendingTab >= 0 ? m_nPendingTab : 0;
  m_nPendingTab = -1;
  SelectTab(tab);
}

void CDlgInfluence::SetParam(int code, void* data) {
  if (code != kCodeTab) return;
  // The tab is in the upper 16 bits and the city id in the lower 16, so an id must fit in 65535.
  // For example 327717 is 5 * 65536 + 37: tab 5, city 37.
  const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
  const int tab = static_cast<int>(value >> 16);
  if (tab < kTabs) {
    SelectTab(tab);
    // Without this note DoShow would go back to tab 0 when the window appears.
    if (!IsVisible()) m_nPendingTab = tab;
  }
  // The city is passed on even when the tab number is out of range and nothing was selected.
  GetUI()->SetParam(m_hStrategy, kCodeTab, reinterpret_cast<void*>(static_cast<uintptr_t>(value & 0xFFFF)));
}

void CDlgInfluence::OnBtnCloseClick() {
  for (int tab = 0; tab < kTabs; ++tab) {
    const int handle =
        tab == kTabStrategy ? m_hStrategy : GetUI()->CreateDialog(dlg_influence::kPages[tab], GetHandle());
    GetUI()->SetParam(handle, kCodeTab, nullptr);
  }
  OnCloseWindow();
}
