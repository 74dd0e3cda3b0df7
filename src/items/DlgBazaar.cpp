#include "items/DlgBazaar.h"

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

REGISTER_DIALOG(CDlgBazaar, CDlgBazaar::IDD);

namespace dlg_bazaar {

// Dialog and tab button of each tab, in tab order.
const int kPageDialogs[4] = {CDlgBazaar::kDlgBuy, CDlgBazaar::kDlgExchange, CDlgBazaar::kDlgFood,
                             CDlgBazaar::kDlgDevelop};
const int kTabButtons[4] = {CDlgBazaar::IDC_TAB_BUY, CDlgBazaar::IDC_TAB_EXCHANGE, CDlgBazaar::IDC_TAB_FOOD,
                            CDlgBazaar::IDC_TAB_DEVELOP};

}  // namespace dlg_bazaar

void CDlgBazaar::DoDataExchange(void* data) {
  // Controls are made in this order, each drawn over the ones before.
  for (int i = 0; i < 3; ++i) DDX_Control(data, 1007 + i, m_imgDeco[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  for (int t = 0; t < 4; ++t) DDX_Control(data, dlg_bazaar::kTabButtons[t], m_btnTab[t]);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
}

void CDlgBazaar::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgBazaar::OnBtncloseClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgBazaar::OnBtnhelpClick);
  m_btnTab[kTabBuy].m_OnClick.bind(this, &CDlgBazaar::OnBtnBuyResourceClick);
  m_btnTab[kTabExchange].m_OnClick.bind(this, &CDlgBazaar::OnBtnResourceExchangeClick);
  m_btnTab[kTabFood].m_OnClick.bind(this, &CDlgBazaar::OnBtnFoodTradeClick);
  m_btnTab[kTabDevelop].m_OnClick.bind(this, &CDlgBazaar::OnBtnDevelopMarketClick);
}

bool CDlgBazaar::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (int t = 0; t < 4; ++t) {
    m_hPage[t] = GetUI()->CreateDialog(dlg_bazaar::kPageDialogs[t], GetHandle());
    m_tab.InsertItem(t, CWndApp::GetApp()->GetWnd(m_hPage[t]), &m_btnTab[t]);
  }
  m_tab.SetCurSel(kTabBuy);
  return true;
}

void CDlgBazaar::SetParam(int code, void* data) {
  if (code != 0) return;
  m_iCityID = citydlg::PtrInt(data);
  // The pages in the order buy, exchange, develop, food: the food page asks
  // for its list as it is given the city.
  const int order[] = {kTabBuy, kTabExchange, kTabDevelop, kTabFood};
  for (int t : order) GetUI()->SetParam(m_hPage[t], 0, data);
  if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpManor, CRVLog::tmpBuffer());
  m_tab.SetCurSel(m_tab.GetCurSel());
}

void CDlgBazaar::OnBtnBuyResourceClick() { m_tab.SetCurSel(kTabBuy); }

void CDlgBazaar::OnBtnFoodTradeClick() { m_tab.SetCurSel(kTabFood); }

// The exchange and develop tabs ask for their data on their first use in
// the program's run only; later openings, of any city, refresh it through
// the manor record and the hero lists other windows ask for.
void CDlgBazaar::OnBtnResourceExchangeClick() {
  static bool bFirst = true;
  if (bFirst) {
    bFirst = false;
    if (CRVLog::Format("{\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(kOpFoodList, CRVLog::tmpBuffer());
  }
  m_tab.SetCurSel(kTabExchange);
}

void CDlgBazaar::OnBtnDevelopMarketClick() {
  static bool bFirst = true;
  if (bFirst) {
    bFirst = false;
    getNetDataCenter()->SendOP(kOpHeroes, nullptr);
  }
  m_tab.SetCurSel(kTabDevelop);
}

void CDlgBazaar::ShowTabDialog(int handle) {
  int tab = kTabBuy;
  for (int t = 0; t < 4; ++t) {
    if (handle > 0 && handle == m_hPage[t]) tab = t;
  }
  // Selecting a tab shows its page: the pages are hidden after it, so that
  // a handle of no page leaves them all hidden.
  m_tab.SetCurSel(tab);
  for (int h : m_hPage) GetUI()->SetShow(h, false, false);
  if (handle > 0) GetUI()->SetShow(handle, true, false);
}
