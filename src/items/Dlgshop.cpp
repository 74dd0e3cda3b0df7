/*
 * Drives the shop window from server replies. The class list reply names the tabs and asks for the
 * first page; each page reply replaces m_page and m_goods and redraws the grid. Tab and sub-class
 * buttons store the ids of the chosen class in m_nTabId and m_nSubTabId, and the page buttons
 * reuse those ids for their requests. Clicks never change m_page or m_goods themselves: both
 * change only when a page reply arrives.
 */
#include "items/Dlgshop.h"

#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SysResManager.h"
#include "core/scenes/LoadingLayer.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgshop, CDlgshop::IDD);

void CDlgshop::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TABS, m_imgTabs);
  DDX_Control(data, IDC_IMG_PAGES, m_imgPages);
  DDX_Control(data, IDC_IMG_GO, m_imgGo);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int t = 0; t < kTabs; ++t) DDX_Control(data, IDC_BTN_TAB + t, m_btnTab[t]);
  for (int n = 0; n < kSubButtons; ++n) DDX_Control(data, IDC_BTN_SUB + n, m_btnSub[n]);
  DDX_Control(data, IDC_BTN_FIRSTPAGE, m_btnFirstPage);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LASTPAGE, m_btnLastPage);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabel3);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_BTN_CODE, m_btnCode);
  DDX_Control(data, IDC_BTN_CHARGE, m_btnCharge);
  DDX_Control(data, IDC_DLG_GRID, m_grid);
}

void CDlgshop::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgshop::OnBtnclosebtnClick);
  m_btnTab[0].m_OnClick.bind(this, &CDlgshop::OnBtnHotBtnClick);
  m_btnTab[1].m_OnClick.bind(this, &CDlgshop::OnBtnSpeedUpClick);
  m_btnTab[2].m_OnClick.bind(this, &CDlgshop::OnBtnProduceClick);
  m_btnTab[3].m_OnClick.bind(this, &CDlgshop::OnBtnitemClick);
  m_btnTab[4].m_OnClick.bind(this, &CDlgshop::OnBtntreasureClick);
  // The lambda takes n by value, as the loop variable is gone by the time of a click. Handlers
  // count the buttons from 1, so index 0 calls with 1.
  for (int n = 0; n < kSubButtons; ++n) m_btnSub[n].m_OnClick.bind([this, n] { OnBtnblankbtnClick(n + 1); });
  m_btnFirstPage.m_OnClick.bind(this, &CDlgshop::OnBtnfirstpageClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgshop::OnBtnpreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgshop::OnBtnnextClick);
  m_btnLastPage.m_OnClick.bind(this, &CDlgshop::OnBtnlastpageClick);
  m_btnGo.m_OnClick.bind(this, &CDlgshop::OnBtnGOClick);
  m_btnCode.m_OnClick.bind(this, &CDlgshop::OnBtncodeClick);
  m_btnCharge.m_OnClick.bind(this, &CDlgshop::OnBtnchargeClick);
}

bool CDlgshop::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tabCtrl.ClearAllItems();
  for (int t = 0; t < kTabs; ++t) m_tabCtrl.InsertItem(t, nullptr, &m_btnTab[t]);
  m_tabCtrl.SetCurSel(0);
  // Stands in the page field until the first page reply brings real numbers.
  m_stPage.SetWindowText("1/1");
  m_grid.SetAllCtlVisProp(false);
  Hide4SubButton(false);
  return true;
}

void CDlgshop::newNetPackage(void* packet) {
  // The grid sees every packet first.
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  switch (op.asInt()) {
    case kOpShopClassesReply:
      ParseShopClass(reply);
      // An empty class list sends no request. Otherwise the first page asked for is that of class
      // 1, sub-class 0, and the first tab is marked to match.
      if (!m_tabs.empty()) {
        m_nTabId = 1;
        m_nSubTabId = 0;
        SenNetDataGetItems(1, 0, 1);
        m_tabCtrl.SetCurSel(0);
      }
      break;
    case kOpShopPageReply:
      // The loading layer is ended before the reply is read, so it goes away even when the reply
      // lacks goods or page numbers.
      if (ILoadingLayer* loading = getLoadingLayer()) loading->endLoading();
      ReadPageInfo(reply, m_page);
      ParseItems(reply, m_goods);
      DisplayPageInfo();
      ShowItemsProp(m_goods);
      break;
    case kOpShopBuyReply:
      // The purchase changed the money: every reader needs the fresh record.
      if (isVisible()) GetNetServiceProxy()->Refresh_PKG202();
      break;
    case kOpBagResult: {
      const Json::Value& error = jsonget::Member(reply, "errstr");
      if (error.isString()) ShowUsrAlertMsg_UTF8(error.asCString());
      break;
    }
    default: break;
  }
}

bool CDlgshop::ParseShopClass(const Json::Value& reply) {
  const bool read = ReadClassList(reply, m_tabs);
  // Classes beyond the fifth stay in m_tabs but get no button; with fewer than five, the remaining
  // buttons keep their text.
  for (size_t i = 0; i < m_tabs.size() && i < static_cast<size_t>(kTabs); ++i)
    m_btnTab[i].SetWindowTextWithUTF8(m_tabs[i].name.c_str());
  return read;
}

bool CDlgshop::ParseItems(const Json::Value& reply, std::vector<shop_items>& goods) {
  const Json::Value& list = jsonget::Member(reply, "goods");
  // A reply without a goods array leaves the earlier goods in place. The list is emptied only
  // after this test.
  if (!list.isArray()) return false;
  goods.clear();
  for (const Json::Value& entry : list) goods.push_back(ReadShopGoods(entry));
  return true;
}

bool CDlgshop::ShowItemsProp(const std::vector<shop_items>& goods) {
  // Cells are hidden first, so a short page leaves no goods of the previous one: with 5 goods,
  // cells 5 to 11 stay hidden. The records must be cleared before the loop because SetCtlProp does
  // not overwrite an existing one.
  m_grid.SetAllCtlVisProp(false);
  m_grid.ClearMapBuyRes();
  for (size_t k = 0; k < goods.size() && k < static_cast<size_t>(CDlgshopinside::kCells); ++k) {
    const shop_items& g = goods[k];
    m_grid.SetCtlProp(static_cast<int>(k), g.itemID, g.isEquip, g.iconTag, g.id, ShownPrice(g), ShopGoodsName(g));
  }
  return true;
}

void CDlgshop::SenNetDataGetItems(int tabId, int subTabId, int page) {
  char body[128];
  // Page size equals the grid's twelve cells, so one reply fills at most one grid. The longest
  // body takes 72 characters, well within the buffer.
  std::snprintf(body, sizeof body, "{\"tab\":%d,\"subTab\":%d,\"page\":%d,\"perpage\":%d}", tabId, subTabId, page,
                static_cast<int>(kPerPage));
  getNetDataCenter()->SendOP(kOpShopPage, body);
}

void CDlgshop::OnTabClick(int t) {
  m_tabCtrl.SetCurSel(&m_btnTab[t]);
  ResetSubDlgPos();
  // Hiding comes before PressTabButton, which shows the sub-class buttons the new tab needs; the
  // other way round they would be hidden again.
  Hide4SubButton(false);
  m_nCurTab = t;
  m_nCurSub = 0;
  PressTabButton(t, 0);
}

void CDlgshop::OnBtnblankbtnClick(int n) {
  if (n < 1 || n > kSubButtons) return;
  // Turns the button number into a position from 0. On tab 1, button 3 leads to PressTabButton(1,
  // 2).
  m_nCurSub = n - 1;
  PressTabButton(m_nCurTab, n - 1);
}

void CDlgshop::PressTabButton(int t, int s) {
  ResetSubDlgPos();
  SetSubTabCtl(t);
  m_grid.SetAllCtlVisProp(false);
  // t and s are button positions, while the request carries the ids found for them in the class
  // list. They are kept in members so that TurnPage stays within the same class.
  m_nTabId = GetTabID(t);
  m_nSubTabId = GetSubTabID(t, s);
  SenNetDataGetItems(m_nTabId, m_nSubTabId, 1);
}

bool CDlgshop::SetSubTabCtl(int t) { return ShowSubClassButtons(m_tabs, t, m_btnSub, kSubButtons); }

int CDlgshop::GetTabID(int t) const { return ClassIdAt(m_tabs, t); }

int CDlgshop::GetSubTabID(int t, int s) const { return SubClassIdAt(m_tabs, t, s); }

// The argument is the wanted visibility: false hides the buttons, true shows them.
void CDlgshop::Hide4SubButton(bool show) {
  for (CMyUIButton& button : m_btnSub) button.SetVisible(show);
}

void CDlgshop::DisplayPageInfo() {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", m_page.now, m_page.max);
  m_stPage.SetWindowText(text);
}

// Sends the request and scrolls the grid to its top, then draws the page held so far. The new page
// number and goods appear with the reply.
void CDlgshop::TurnPage(int page) {
  SenNetDataGetItems(m_nTabId, m_nSubTabId, page);
  ResetSubDlgPos();
  DisplayPageInfo();
  ShowItemsProp(m_goods);
}

void CDlgshop::OnBtnfirstpageClick() {
  if (m_page.now == 1) return;
  TurnPage(1);
}

void CDlgshop::OnBtnpreviousClick() {
  if (m_page.now == 1) return;
  // The limit matters when now is below 1: a now of 0 asks for page 1, not -1.
  TurnPage(m_page.now - 1 < 1 ? 1 : m_page.now - 1);
}

void CDlgshop::OnBtnnextClick() {
  if (m_page.now == m_page.max) return;
  // The limit matters when now is past max: with now 5 and max 3 the request is for page 3.
  TurnPage(m_page.now + 1 > m_page.max ? m_page.max : m_page.now + 1);
}

void CDlgshop::OnBtnlastpageClick() {
  if (m_page.now == m_page.max) return;
  TurnPage(m_page.max);
}

void CDlgshop::OnBtnclosebtnClick() {
  SetShow(false);
  // The tip is a window the grid creates separately, so it is hidden by its own call.
  m_grid.HideTip();
}
