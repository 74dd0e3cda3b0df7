/*
 * Builds the tab strip of the ranking board and keeps its page dialogs in step with it.
 * OnInitDialog makes the pages as children and hands each one, paired with its button, to
 * m_tabCtrl. From then on the tab control holds the current choice, and the click handlers, DoShow
 * and SelectedPage all go through it. Closing sends the pages a reset before the board hides.
 */
#include "social/DlgChartBoard.h"

#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgChartBoard, CDlgChartBoard::IDD);

void CDlgChartBoard::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_FORCE, m_btnForce);
  DDX_Control(data, IDC_BTN_CORPS, m_btnCorps);
  DDX_Control(data, IDC_BTN_PLAYER, m_btnPlayer);
  DDX_Control(data, IDC_BTN_BUILD, m_btnBuild);
  DDX_Control(data, IDC_BTN_CONTRIBUTE, m_btnContribute);
  DDX_Control(data, IDC_BTN_GENERAL, m_btnGeneral);
}

void CDlgChartBoard::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgChartBoard::OnBtnCloseClick);
  m_btnForce.m_OnClick.bind(this, &CDlgChartBoard::OnBtnForceClick);
  m_btnCorps.m_OnClick.bind(this, &CDlgChartBoard::OnBtnCorpsClick);
  m_btnPlayer.m_OnClick.bind(this, &CDlgChartBoard::OnBtnPlayerClick);
  m_btnBuild.m_OnClick.bind(this, &CDlgChartBoard::OnBtnBuildClick);
  m_btnContribute.m_OnClick.bind(this, &CDlgChartBoard::OnBtnContributeClick);
  m_btnGeneral.m_OnClick.bind(this, &CDlgChartBoard::OnBtnGeneralClick);
}

bool CDlgChartBoard::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Emptied first, so that running the initialisation again does not list the pages twice.
  m_tabCtrl.ClearAllItems();
  const int self = GetHandle();
  CWndObject* pages[kTabs] = {};
  for (int tab = 0; tab < kTabs; ++tab) {
    // A handle of 0 or less counts as a failed page; the null entry carries that to the second
    // loop.
    const int handle = GetUI()->CreateDialog(kPages[tab], self);
    pages[tab] = handle > 0 ? CWndApp::GetApp()->GetWnd(handle) : nullptr;
  }
  CTabCtrlBtn* buttons[kTabs] = {&m_btnForce, &m_btnCorps, &m_btnPlayer, &m_btnBuild, &m_btnContribute, &m_btnGeneral};
  for (int tab = 0; tab < kTabs; ++tab) {
    // A page that cannot be made is left out, and its button with it.
    if (!pages[tab]) {
      buttons[tab]->SetVisible(false);
      continue;
    }
    // Tabs are appended at the current count, so a missing page moves the later ones down: without
    // page 303, page 304 gets index 2 instead of 3. The click handlers select by button, not by
    // index, and are not affected.
    m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), pages[tab], buttons[tab]);
  }
  m_tabCtrl.SetCurSel(0);
  return true;
}

void CDlgChartBoard::DoShow(bool show) {
  // Always the nation ranking first, whatever was chosen last time.
  if (show) m_tabCtrl.SetCurSel(0);
}

CWndObject* CDlgChartBoard::SelectedPage() { return m_tabCtrl.GetPage(m_tabCtrl.GetCurSel()); }

void CDlgChartBoard::OnBtnCloseClick() {
  for (int id : kPages) {
    const int handle = GetUI()->CreateDialog(id, GetHandle());
    if (handle > 0) GetUI()->SetParam(handle, kCodeReset, nullptr);
  }
  SetShow(false);
}
