#pragma once
// The shop (dialog 218): up to five class tabs, a row of up to four
// sub-class buttons (all, then three sub-classes), four page buttons with
// the page text now/max, the goods grid (dialog 219) and a close button.
// The server decides the classes, the goods of each page and every
// purchase; the shop asks for pages and draws them.
#include <json/json.h>

#include <vector>

#include "items/Dlgshopinside.h"
#include "items/PageInfo.h"
#include "items/ShopRecords.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgshop : public CMyDialog {
 public:
  enum {
    IDD = 218,
    kTabs = 5,
    kSubButtons = 4,
    kPerPage = 12,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_BTN_TAB = 1003,  // to 1007
    IDC_IMG_TABS = 1008,
    IDC_BTN_SUB = 1009,  // to 1012
    IDC_IMG_PAGES = 1013,
    IDC_BTN_FIRSTPAGE = 1014,
    IDC_BTN_PREVIOUS = 1015,
    IDC_BTN_NEXT = 1016,
    IDC_BTN_LASTPAGE = 1017,
    IDC_STATIC_PAGE = 1018,
    IDC_STATIC_LABEL1 = 1019,
    IDC_BTN_GO = 1020,
    IDC_IMG_GO = 1021,
    IDC_STATIC_LABEL2 = 1022,
    IDC_BTN_CODE = 1023,
    IDC_BTN_CHARGE = 1024,
    IDC_DLG_GRID = 1025,
    IDC_STATIC_LABEL3 = 1026,
  };
  int GetTemplateID() override { return IDD; }
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void* packet) override;

  void OnBtnclosebtnClick();
  void OnBtnHotBtnClick() { OnTabClick(0); }
  void OnBtnSpeedUpClick() { OnTabClick(1); }
  void OnBtnProduceClick() { OnTabClick(2); }
  void OnBtnitemClick() { OnTabClick(3); }
  void OnBtntreasureClick() { OnTabClick(4); }
  // Sub-class button n, 1 (all) to 4.
  void OnBtnblankbtnClick(int n);
  void OnBtnfirstpageClick();
  void OnBtnpreviousClick();
  void OnBtnnextClick();
  void OnBtnlastpageClick();
  void OnBtnGOClick() { ShowDeveloping(); }
  void OnBtncodeClick() { ShowDeveloping(); }
  void OnBtnchargeClick() { ShowDeveloping(); }

  // What the tests read.
  const std::vector<list_tab>& Classes() const { return m_tabs; }
  const std::vector<shop_items>& Goods() const { return m_goods; }
  const page_info& PageInfo() const { return m_page; }
  int PagingTabId() const { return m_nTabId; }
  int PagingSubTabId() const { return m_nSubTabId; }
  int SelectedTab() { return m_tabCtrl.GetCurSel(); }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTabs;
  CMyUIImage m_imgPages;
  CMyUIImage m_imgGo;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnTab[kTabs];
  CMyUIButton m_btnSub[kSubButtons];
  CMyUIButton m_btnFirstPage;
  CMyUIButton m_btnPrevious;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLastPage;
  CCtrlStatic m_stPage;
  CCtrlStatic m_stLabel1;
  CCtrlStatic m_stLabel2;
  CCtrlStatic m_stLabel3;
  CMyUIButton m_btnGo;
  CMyUIButton m_btnCode;
  CMyUIButton m_btnCharge;
  CDlgshopinside m_grid;

 private:
  void OnTabClick(int t);
  bool ParseShopClass(const Json::Value& reply);
  bool ParseItems(const Json::Value& reply, std::vector<shop_items>& goods);
  bool ShowItemsProp(const std::vector<shop_items>& goods);
  void SenNetDataGetItems(int tabId, int subTabId, int page);
  void PressTabButton(int t, int s);
  bool SetSubTabCtl(int t);
  int GetTabID(int t) const;
  int GetSubTabID(int t, int s) const;
  void Hide4SubButton(bool show);
  void ResetSubDlgPos() { m_grid.SetViewPos({0, 0}); }
  void DisplayPageInfo();
  void TurnPage(int page);

  std::vector<list_tab> m_tabs;
  std::vector<shop_items> m_goods;
  page_info m_page;
  int m_nCurTab = 0;
  int m_nCurSub = 0;
  int m_nTabId = 1;
  int m_nSubTabId = 0;
  CTabCtrl m_tabCtrl;
};
