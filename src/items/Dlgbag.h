#pragma once
// The bag (dialog 214): up to five classes behind tab buttons, a row of up
// to seven sub-class buttons (all, then six sub-classes), four page buttons
// with the page text now/max, the item grid (dialog 227) and a close
// button. The server sorts the items into classes and pages of twelve; the
// bag asks for pages and redraws the grid from the replies, and reloads its
// first page after every use, drop and equip result.
#include <json/json.h>

#include <vector>

#include "items/BagItems.h"
#include "items/Dlgbaginside.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "ui/TabCtrl.h"

class CDlgbag : public CMyDialog {
 public:
  enum {
    IDD = 214,
    kTabs = 5,
    kSubButtons = 7,
    kPerPage = 12,
    kLoadingMs = 5000,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_BTN_TAB = 1003,  // to 1007
    IDC_IMG_TABS = 1008,
    IDC_BTN_SUB = 1009,  // to 1015
    IDC_IMG_SUBS = 1016,
    IDC_BTN_FIRSTPAGE = 1017,
    IDC_BTN_LASTPAGE = 1018,
    IDC_BTN_PREVIOUS = 1019,
    IDC_BTN_NEXT = 1020,
    IDC_STATIC_PAGE = 1021,
    IDC_STATIC_LABEL1 = 1022,
    IDC_IMG_PAGES = 1023,
    IDC_BTN_GO = 1024,
    IDC_STATIC_GOPAGE = 1025,
    IDC_IMG_GO = 1026,
    IDC_STATIC_LABEL2 = 1027,
    IDC_DLG_GRID = 1062,
  };
  // SetParam code of the main menu's opening.
  enum { kCodeOpen = 1 };
  // The tab whose items are never used from the bag and the one whose
  // items are never dropped.
  enum { kTabNoUse = 1, kTabNoDrop = 3 };

  int GetTemplateID() override { return IDD; }
  void SetParam(int code, void* data) override;
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void* packet) override;

  void OnBtnclosebtnClick();
  // Tab buttons 1003 to 1007.
  void OnBtnspeedupClick() { OnTabClick(0); }
  void OnBtnproduceClick() { OnTabClick(1); }
  void OnBtnequipClick() { OnTabClick(2); }
  void OnBtnitemClick() { OnTabClick(3); }
  void OnBtntreasureClick() { OnTabClick(4); }
  // Sub-class button n, 1 (all) to 7.
  void OnBtnblankbtnClick(int n);
  void OnBtnfirstpageClick();
  void OnBtnlastpageClick();
  void OnBtnpreviousClick();
  void OnBtnnextClick();
  void OnBtngoClick() { ShowDeveloping(); }

  // What the tests read.
  int PagingTabId() const { return m_nTabId; }
  int PagingSubTabId() const { return m_nSubTabId; }
  int RequestedPage() const { return m_nReqPage; }
  const std::vector<bag_items>& Items() const { return m_items; }
  size_t ClassCount() const { return m_tabs.size(); }
  int SelectedTab() { return m_tabCtrl.GetCurSel(); }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTabs;
  CMyUIImage m_imgSubs;
  CMyUIImage m_imgPages;
  CMyUIImage m_imgGo;
  CMyUIButton m_btnClose;
  CTabCtrlBtn m_btnTab[kTabs];
  CMyUIButton m_btnSub[kSubButtons];
  CMyUIButton m_btnFirstPage;
  CMyUIButton m_btnLastPage;
  CMyUIButton m_btnPrevious;
  CMyUIButton m_btnNext;
  CCtrlStatic m_stPage;
  CCtrlStatic m_stLabel1;
  CCtrlStatic m_stLabel2;
  CMyUIButton m_btnGo;
  CCtrlStatic m_stGoPage;
  CDlgbaginside m_grid;

 private:
  void OnTabClick(int t);
  bool ParseBagClass(const Json::Value& reply);
  bool ParseBagItem(const Json::Value& reply);
  bool ShowBagProp(const std::vector<bag_items>& items);
  bool SenDataGetItem1303(int tabId, int subTabId, int page);
  void PressTabButton(int t, int s);
  bool SetSubTabCtl(int t);
  int GetTabID(int t) const;
  int GetSubTabID(int t, int s) const;
  void Hide7SubButton(bool show);
  void ResetSubDlgPos();
  void DisplayPageInfo();
  void OnUseResult(const Json::Value& reply);
  void OnResult(const Json::Value& reply);
  void TurnPage(int page);

  std::vector<bag_tab> m_tabs;
  std::vector<bag_items> m_items;
  int m_nTabId = 1;
  int m_nSubTabId = 0;
  int m_nCurTab = 0;
  int m_nCurSub = 0;
  int m_nReqPage = 1;
  int m_nMax = 0;
  int m_nNow = 0;
  int m_nPerPage = 0;
  int m_nTotal = 0;
  CTabCtrl m_tabCtrl;
};
