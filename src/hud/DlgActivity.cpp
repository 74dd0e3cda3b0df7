/*
 * Sets up a frame that switches between two page dialogs. OnInitDialog creates both pages with
 * this window's handle and gives each to the tab control with the button that selects it. From
 * then on a hotspot click only tells the control which button was hit, and the control finds the
 * page from that pairing.
 */
#include "hud/DlgActivity.h"

#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgActivity, CDlgActivity::IDD);

void CDlgActivity::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_HOTSPOT, m_btnHotspot);
  DDX_Control(data, IDC_BTN_HOTSPOT3, m_btnHotspot3);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
}

void CDlgActivity::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgActivity::OnBtnCloseClick);
  m_btnHotspot.m_OnClick.bind(this, &CDlgActivity::OnBtnHotspotClick);
  m_btnHotspot3.m_OnClick.bind(this, &CDlgActivity::OnBtnHotspot3Click);
}

bool CDlgActivity::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The page ids 250 and 343 equal the IDD of CDlgActivityInside and CDlgAfficheInside, so they
  // must change together.
  m_hPages[kTabActivities] = GetUI()->CreateDialog(kPageActivities, GetHandle());
  m_hPages[kTabAffiches] = GetUI()->CreateDialog(kPageAffiches, GetHandle());
  m_tab.InsertItem(kTabActivities, CWndApp::GetApp()->GetWnd(m_hPages[kTabActivities]), &m_btnHotspot);
  m_tab.InsertItem(kTabAffiches, CWndApp::GetApp()->GetWnd(m_hPages[kTabAffiches]), &m_btnHotspot3);
  m_tab.SetCurSel(kTabActivities);
  return true;
}

void CDlgActivity::OnBtnCloseClick() { SetShow(false); }
void CDlgActivity::OnBtnHotspotClick() { m_tab.SetCurSel(&m_btnHotspot); }
void CDlgActivity::OnBtnHotspot3Click() { m_tab.SetCurSel(&m_btnHotspot3); }
