/*
 * Hosts six pages behind a row of tab buttons. OnInitDialog creates the pages and records where
 * each lands in the tab control; the other methods go through those recorded positions, since a
 * page that could not be created has none. Showing the window returns to the first tab, and a
 * reset is passed to the pages before the window closes.
 */
#include "nation/DlgForceIntro.h"

#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgForceIntro, CDlgForceIntro::IDD);

namespace dlg_force_intro {

// The order must match the button ids from IDC_BTN_BRIEF upwards and the handlers in BindEvent, as
// one index is used for all three.
constexpr int kPages[CDlgForceIntro::kTabs] = {
    CDlgForceIntro::kDlgBrief, CDlgForceIntro::kDlgPrimeMinister, CDlgForceIntro::kDlgOfficials,
    CDlgForceIntro::kDlgSubjects, CDlgForceIntro::kDlgCity, CDlgForceIntro::kDlgCorps,
};

}  // namespace dlg_force_intro

void CDlgForceIntro::DoDataExchange(void* data) {
  for (int tab = 0; tab < kTabs; ++tab) DDX_Control(data, IDC_BTN_BRIEF + tab, m_btnTabs[tab]);
}

void CDlgForceIntro::BindEvent() {
  m_btnTabs[0].m_OnClick.bind(this, &CDlgForceIntro::OnBtnBriefClick);
  m_btnTabs[1].m_OnClick.bind(this, &CDlgForceIntro::OnBtnPrimeMinisterClick);
  m_btnTabs[2].m_OnClick.bind(this, &CDlgForceIntro::OnBtnOfficialsClick);
  m_btnTabs[3].m_OnClick.bind(this, &CDlgForceIntro::OnBtnSubjectsClick);
  m_btnTabs[4].m_OnClick.bind(this, &CDlgForceIntro::OnBtnCityClick);
  m_btnTabs[5].m_OnClick.bind(this, &CDlgForceIntro::OnBtnCropsClick);
}

bool CDlgForceIntro::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tabCtrl.ClearAllItems();
  for (int tab = 0; tab < kTabs; ++tab) {
    const int handle = GetUI()->CreateDialog(dlg_force_intro::kPages[tab], GetHandle());
    // A handle of 0 or less counts as no page.
    m_pPages[tab] = handle > 0 ? CWndApp::GetApp()->GetWnd(handle) : nullptr;
  }
  for (int tab = 0; tab < kTabs; ++tab) {
    // A tab without a page loses its button and takes no place in the control. If page 1 is
    // missing, tab 2 is inserted at index 1, so a tab's number and its position can differ.
    if (!m_pPages[tab]) {
      m_btnTabs[tab].SetVisible(false);
      continue;
    }
    m_nTabPos[tab] = m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), m_pPages[tab], &m_btnTabs[tab]);
  }
  return true;
}

// An index out of range or a tab without a page gives false rather than being compared with the
// current selection.
bool CDlgForceIntro::IsTabSelected(int tab) {
  return tab >= 0 && tab < kTabs && m_nTabPos[tab] >= 0 && m_tabCtrl.GetCurSel() == m_nTabPos[tab];
}

void CDlgForceIntro::DoShow(bool show) {
  if (show && m_nTabPos[0] >= 0) m_tabCtrl.SetCurSel(m_nTabPos[0]);
}

void CDlgForceIntro::SetParam(int code, void* data) {
  // Only the reset code with null data counts as a reset; anything else is ignored.
  if (code != kCodeReset || data) return;
  for (int tab = 0; tab < kTabs; ++tab) {
    GetUI()->SetParam(GetUI()->CreateDialog(dlg_force_intro::kPages[tab], GetHandle()), kCodeSubReset, nullptr);
  }
  OnCloseWindow();
}
