/*
 * Hosts two page dialogs behind tabs and spreads their requests out. OnInitDialog creates the
 * pages and keeps their handles, which SetParam needs to pass the city on. SetParam asks only for
 * the data of the current tab, and m_iRequestState lets the first click on the other tab ask for
 * the rest.
 */
#include "city/DlgDak.h"

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgDak, CDlgDak::IDD);

void CDlgDak::DoDataExchange(void* data) {
  const int images[] = {1005, 1006, 1007, 1009};
  for (int i = 0; i < 4; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_TAB_TRAFFIC, m_btnTabTraffic);
  DDX_Control(data, IDC_TAB_ROAD, m_btnTabRoad);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_TRANSPORT, m_btnTransport);
}

void CDlgDak::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgDak::OnBtncloseClick);
  m_btnTabTraffic.m_OnClick.bind(this, &CDlgDak::OnBtnpage1Click);
  m_btnTabRoad.m_OnClick.bind(this, &CDlgDak::OnBtnpage2Click);
  m_btnHelp.m_OnClick.bind(this, &CDlgDak::OnBtnhelpClick);
  m_btnTransport.m_OnClick.bind(this, &CDlgDak::OnBtntransportClick);
}

bool CDlgDak::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_hTraffic = GetUI()->CreateDialog(kDlgTraffic, GetHandle());
  m_hRoad = GetUI()->CreateDialog(kDlgRoad, GetHandle());
  m_tab.InsertItem(kTabTraffic, CWndApp::GetApp()->GetWnd(m_hTraffic), &m_btnTabTraffic);
  m_tab.InsertItem(kTabRoad, CWndApp::GetApp()->GetWnd(m_hRoad), &m_btnTabRoad);
  m_tab.SetCurSel(kTabTraffic);
  return true;
}

void CDlgDak::AskManor() {
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpManor, CRVLog::tmpBuffer());
}

void CDlgDak::SetParam(int code, void* data) {
  if (code != 0) return;
  m_iCityID = citydlg::PtrInt(data);
  // The pages get the city before the request goes out, because the traffic page drops manor
  // replies of another city.
  GetUI()->SetParam(m_hTraffic, 0, data);
  GetUI()->SetParam(m_hRoad, 0, data);
  const int tab = m_tab.GetCurSel();
  if (tab == kTabRoad) {
    getNetDataCenter()->SendOP(kOpHeroes, nullptr);
  } else {
    AskManor();
  }
  m_tab.SetCurSel(tab);
  m_iRequestState = tab;
}

void CDlgDak::OnBtnpage1Click() {
  // True only when the city was set with the road tab current: the manor is asked once, and the -1
  // stops later clicks from asking again.
  if (m_iRequestState == kTabRoad) {
    m_iRequestState = -1;
    AskManor();
  }
  m_tab.SetCurSel(kTabTraffic);
}

void CDlgDak::OnBtnpage2Click() {
  if (m_iRequestState == kTabTraffic) {
    m_iRequestState = -1;
    getNetDataCenter()->SendOP(kOpHeroes, nullptr);
  }
  m_tab.SetCurSel(kTabRoad);
}

// Both pages are hidden before one is shown, so a handle of -1 leaves neither in view.
void CDlgDak::ShowTabDialog(int handle) {
  m_tab.SetCurSel(handle == m_hTraffic ? kTabTraffic : kTabRoad);
  GetUI()->SetShow(m_hTraffic, false, false);
  GetUI()->SetShow(m_hRoad, false, false);
  if (handle > 0) GetUI()->SetShow(handle, true, false);
}
