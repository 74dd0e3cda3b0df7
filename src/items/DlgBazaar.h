#pragma once
// The bazaar of a city (dialog 122): a frame with four tab pages, each a
// dialog of its own made as the frame's child: buying resources (123),
// exchanging them among each other (124), the food business (185) and
// developing the market with a hero (125). The frame asks for the city's
// manor record on every opening; the pages read what they need from the
// replies every dialog receives.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgBazaar : public CMyDialog {
 public:
  enum {
    IDD = 122,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_TAB_BUY = 1003,
    IDC_TAB_EXCHANGE = 1004,
    IDC_TAB_DEVELOP = 1005,
    IDC_TAB_FOOD = 1006,
    IDC_BTN_HELP = 1010,
  };
  enum { kDlgBuy = 123, kDlgExchange = 124, kDlgDevelop = 125, kDlgFood = 185 };
  enum { kTabBuy = 0, kTabExchange = 1, kTabFood = 2, kTabDevelop = 3 };
  enum { kOpManor = 703, kOpHeroes = 401, kOpFoodList = 665 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 0: the city id in data, passed on to the four pages.
  void SetParam(int code, void* data) override;
  // The pages take their replies themselves.
  void newNetPackage(void*) override {}

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnhelpClick() {}
  void OnBtnBuyResourceClick();
  void OnBtnResourceExchangeClick();
  void OnBtnFoodTradeClick();
  void OnBtnDevelopMarketClick();
  // Hides the four pages, selects the tab of the handle's page (the buying
  // tab for any other handle) and shows that page.
  void ShowTabDialog(int handle);
  virtual void OnCloseWindow() { ShowTabDialog(-1); }

  int CityID() const { return m_iCityID; }
  int CurTab() { return m_tab.GetCurSel(); }
  int PageHandle(int tab) const { return tab >= 0 && tab < 4 ? m_hPage[tab] : 0; }

  CMyUIButton m_btnClose, m_btnHelp;
  CCtrlStatic m_stTitle;
  CTabCtrlBtn m_btnTab[4];  // in tab order: buy, exchange, food, develop
  CMyUIImage m_imgDeco[3];  // 1007 to 1009

 private:
  CTabCtrl m_tab;
  int m_hPage[4] = {0, 0, 0, 0};  // in tab order
  int m_iCityID = 0;
};
