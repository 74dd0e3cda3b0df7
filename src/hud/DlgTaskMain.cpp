/*
 * Runs a window of three pages, each a dialog of its own. OnInitDialog creates the pages and ties
 * each to a tab button; from then on the button handlers only move the selection of m_tab. The
 * close button also sends the pages a code that makes them drop their loaded state.
 */
#include "hud/DlgTaskMain.h"

#include "hud/TaskDetail.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgTaskMain, CDlgTaskMain::IDD);

void CDlgTaskMain::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_TASK, m_btnTask);
  DDX_Control(data, IDC_BTN_INTERIOR, m_btnInterior);
  DDX_Control(data, IDC_BTN_MILITARY, m_btnMilitary);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
}

void CDlgTaskMain::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgTaskMain::OnBtnCloseClick);
  m_btnTask.m_OnClick.bind(this, &CDlgTaskMain::OnBtnTaskClick);
  m_btnInterior.m_OnClick.bind(this, &CDlgTaskMain::OnBtnInteriorClick);
  m_btnMilitary.m_OnClick.bind(this, &CDlgTaskMain::OnBtnMilitaryAffairsClick);
}

bool CDlgTaskMain::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The order of this table gives the tab indexes and has to match kTabTask, kTabInterior and
  // kTabMilitary, since DoShow selects by index.
  const struct {
    int dialogId;
    CTabCtrlBtn* button;
  } pages[] = {{kPageTask, &m_btnTask}, {kPageInterior, &m_btnInterior}, {kPageMilitary, &m_btnMilitary}};
  for (int tab = 0; tab < 3; ++tab) {
    m_hPages[tab] = GetUI()->CreateDialog(pages[tab].dialogId, GetHandle());
    m_tab.InsertItem(tab, CWndApp::GetApp()->GetWnd(m_hPages[tab]), pages[tab].button);
  }
  SetVisible(false);
  return true;
}

int CDlgTaskMain::PageHandle(int tab) const { return tab >= 0 && tab < 3 ? m_hPages[tab] : 0; }

void CDlgTaskMain::DoShow(bool shown) {
  if (shown) m_tab.SetCurSel(kTabTask);
}

void CDlgTaskMain::OnBtnCloseClick() {
  SetShow(false);
  // OnCloseWindow does not send this code, so a window hidden that way leaves its pages loaded.
  for (int handle : m_hPages) GetUI()->SetParam(handle, taskdetail::kCodeClosed, nullptr);
}

void CDlgTaskMain::OnBtnTaskClick() { m_tab.SetCurSel(&m_btnTask); }
void CDlgTaskMain::OnBtnInteriorClick() { m_tab.SetCurSel(&m_btnInterior); }
void CDlgTaskMain::OnBtnMilitaryAffairsClick() { m_tab.SetCurSel(&m_btnMilitary); }
