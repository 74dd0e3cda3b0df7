/*
 * Shows the player's items one server page at a time and turns clicks on tabs, sub-classes and
 * page buttons into page requests. The class list reply fills the tab captions and triggers the
 * first page request; a page reply then sets the paging numbers, the item list and the grid's
 * cells. Once a page has arrived, paging uses the class ids of that reply, not those of the last
 * click. The grid must have saved a page reply before the bag fills cells from it.
 */
#include "items/Dlgbag.h"

#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "core/scenes/LoadingLayer.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgbag, CDlgbag::IDD);

void CDlgbag::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TABS, m_imgTabs);
  DDX_Control(data, IDC_IMG_SUBS, m_imgSubs);
  DDX_Control(data, IDC_IMG_PAGES, m_imgPages);
  DDX_Control(data, IDC_IMG_GO, m_imgGo);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int t = 0; t < kTabs; ++t) DDX_Control(data, IDC_BTN_TAB + t, m_btnTab[t]);
  for (int n = 0; n < kSubButtons; ++n) DDX_Control(data, IDC_BTN_SUB + n, m_btnSub[n]);
  DDX_Control(data, IDC_BTN_FIRSTPAGE, m_btnFirstPage);
  DDX_Control(data, IDC_BTN_LASTPAGE, m_btnLastPage);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_BTN_GO, m_btnGo);
  DDX_Control(data, IDC_STATIC_GOPAGE, m_stGoPage);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_DLG_GRID, m_grid);
}

void CDlgbag::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgbag::OnBtnclosebtnClick);
  m_btnTab[0].m_OnClick.bind(this, &CDlgbag::OnBtnspeedupClick);
  m_btnTab[1].m_OnClick.bind(this, &CDlgbag::OnBtnproduceClick);
  m_btnTab[2].m_OnClick.bind(this, &CDlgbag::OnBtnequipClick);
  m_btnTab[3].m_OnClick.bind(this, &CDlgbag::OnBtnitemClick);
  m_btnTab[4].m_OnClick.bind(this, &CDlgbag::OnBtntreasureClick);
  // The lambda copies n, since the loop variable is gone by the time of a click. Buttons count
  // from 1: m_btnSub[0] passes 1 and m_btnSub[6] passes 7.
  for (int n = 0; n < kSubButtons; ++n) m_btnSub[n].m_OnClick.bind([this, n] { OnBtnblankbtnClick(n + 1); });
  m_btnFirstPage.m_OnClick.bind(this, &CDlgbag::OnBtnfirstpageClick);
  m_btnLastPage.m_OnClick.bind(this, &CDlgbag::OnBtnlastpageClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgbag::OnBtnpreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgbag::OnBtnnextClick);
  m_btnGo.m_OnClick.bind(this, &CDlgbag::OnBtngoClick);
}

bool CDlgbag::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_tabCtrl.ClearAllItems();
  for (int t = 0; t < kTabs; ++t) m_tabCtrl.InsertItem(t, nullptr, &m_btnTab[t]);
  m_tabCtrl.SetCurSel(0);
  m_grid.SetAllCtlVisProp(false);
  Hide7SubButton(false);
  m_stPage.SetWindowText("1/1");
  m_stGoPage.SetWindowText("1");
  return true;
}

// Opening starts at class 1, sub-class 0; newNetPackage uses both for the first page request. The
// pointer is only tested for null, not read.
void CDlgbag::SetParam(int code, void* data) {
  if (code == kCodeOpen && data) {
    m_nTabId = 1;
    m_nSubTabId = 0;
  }
}

void CDlgbag::newNetPackage(void* packet) {
  // The grid sees every packet first.
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  switch (op.asInt()) {
    case kOpBagClassesReply:
      ParseBagClass(reply);
      if (!m_tabs.empty()) {
        SenDataGetItem1303(m_nTabId, m_nSubTabId, 1);
        m_tabCtrl.SetCurSel(0);
      }
      break;
    case kOpBagPageReply:
      // Ends the wait that PressTabButton started, before the reply is even checked, so a
      // malformed page does not leave the loading layer up.
      if (ILoadingLayer* loading = getLoadingLayer()) loading->endLoading();
      ParseBagItem(reply);
      break;
    case kOpUseItemReply: OnUseResult(reply); break;
    case kOpBagResult: OnResult(reply); break;
    default: break;
  }
}

bool CDlgbag::ParseBagClass(const Json::Value& reply) {
  const bool read = ReadClassList(reply, m_tabs);
  // Five captions at most: with seven classes, the last two stay in m_tabs but have no button.
  for (size_t i = 0; i < m_tabs.size() && i < static_cast<size_t>(kTabs); ++i)
    m_btnTab[i].SetWindowTextWithUTF8(m_tabs[i].name.c_str());
  return read;
}

bool CDlgbag::ParseBagItem(const Json::Value& reply) {
  const Json::Value& page = jsonget::Member(reply, "pageInfo");
  const Json::Value& items = jsonget::Member(reply, "items");
  if (!page.isObject() || !items.isArray()) return false;
  m_nMax = jsonget::as::Int(page, "max");
  m_nNow = jsonget::as::Int(page, "now");
  m_nPerPage = jsonget::as::Int(page, "perpage");
  m_nTotal = jsonget::as::Int(page, "total");
  m_nTabId = jsonget::as::Int(reply, "tabID");
  m_nSubTabId = jsonget::as::Int(reply, "subTabID");
  DisplayPageInfo();
  m_items.clear();
  m_grid.SetAllCtlVisProp(false);
  // The old tip records have to go first: SetCtlProp adds records with emplace, which would keep
  // the previous page's record for the same cell.
  m_grid.ClearMapBagRes();
  for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
    const bag_items item = ReadBagItem(items[i]);
    m_items.push_back(item);
    m_grid.SetCtlProp(m_nTabId, m_nSubTabId, static_cast<int>(i), item.itemID, item.isEquip, item.num,
                      BagItemName(item), item.color);
  }
  // Reloads after a use, drop or equip ask for m_nReqPage, so this sends them to page 1. After a
  // turn to page 3, the value is 3 only until that page arrives.
  m_nReqPage = 1;
  m_grid.SetTabProp(m_nTabId, m_nSubTabId);
  m_grid.SetBagItems(m_items);
  // SetCtlProp makes a cell's three buttons visible, so the use or drop buttons can be hidden only
  // after the loop.
  if (m_nTabId == kTabNoUse) {
    Hide7SubButton(false);
    m_grid.SetUseCtlVis(false);
  } else if (m_nTabId == kTabNoDrop) {
    m_grid.SetLoseCtlVis(false);
  }
  return true;
}

bool CDlgbag::ShowBagProp(const std::vector<bag_items>& items) {
  m_grid.SetAllCtlVisProp(false);
  m_grid.ClearMapBagRes();
  for (size_t i = 0; i < items.size(); ++i) {
    const bag_items& item = items[i];
    m_grid.SetCtlProp(m_nTabId, m_nSubTabId, static_cast<int>(i), item.itemID, item.isEquip, item.num,
                      BagItemName(item), item.color);
  }
  if (m_nTabId == kTabNoUse) m_grid.SetUseCtlVis(false);
  if (m_nTabId == kTabNoDrop) m_grid.SetLoseCtlVis(false);
  return true;
}

bool CDlgbag::SenDataGetItem1303(int tabId, int subTabId, int page) {
  char body[128];
  // Tab 1, sub-class 0, page 1 gives {"tab":1,"subTab":0,"page":1,"perpage":12}. Four ints of full
  // width still fit the 128 bytes.
  std::snprintf(body, sizeof body, "{\"tab\":%d,\"subTab\":%d,\"page\":%d,\"perpage\":%d}", tabId, subTabId, page,
                static_cast<int>(kPerPage));
  getNetDataCenter()->SendOP(kOpBagPage, body);
  return true;
}

// t is the button's position, not the server's class id; PressTabButton looks the id up. A new tab
// starts at its first sub-class button.
void CDlgbag::OnTabClick(int t) {
  m_tabCtrl.SetCurSel(&m_btnTab[t]);
  m_nCurTab = t;
  m_nCurSub = 0;
  PressTabButton(t, 0);
}

void CDlgbag::OnBtnblankbtnClick(int n) {
  if (n < 1 || n > kSubButtons) return;
  m_nCurSub = n - 1;
  PressTabButton(m_nCurTab, n - 1);
}

void CDlgbag::PressTabButton(int t, int s) {
  ResetSubDlgPos();
  SetSubTabCtl(t);
  if (ILoadingLayer* loading = getLoadingLayer()) loading->startLoading(kLoadingMs);
  m_grid.SetAllCtlVisProp(false);
  SenDataGetItem1303(GetTabID(t), GetSubTabID(t, s), 1);
}

bool CDlgbag::SetSubTabCtl(int t) { return ShowSubClassButtons(m_tabs, t, m_btnSub, kSubButtons); }

int CDlgbag::GetTabID(int t) const { return ClassIdAt(m_tabs, t); }

int CDlgbag::GetSubTabID(int t, int s) const { return SubClassIdAt(m_tabs, t, s); }

// The argument is the visibility itself: false hides all seven buttons, true shows them.
void CDlgbag::Hide7SubButton(bool show) {
  for (CMyUIButton& button : m_btnSub) button.SetVisible(show);
}

void CDlgbag::ResetSubDlgPos() { m_grid.SetViewPos({0, 0}); }

void CDlgbag::DisplayPageInfo() {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", m_nNow, m_nMax);
  m_stPage.SetWindowText(text);
}

// The server's answer does the real page change: until it comes, the text and cells are redrawn
// from the old m_nNow and m_items. Going from page 2 to 3 thus still shows 2 here.
void CDlgbag::TurnPage(int page) {
  m_nReqPage = page;
  SenDataGetItem1303(m_nTabId, m_nSubTabId, m_nReqPage);
  DisplayPageInfo();
  ResetSubDlgPos();
  ShowBagProp(m_items);
}

void CDlgbag::OnBtnfirstpageClick() {
  if (m_nNow == 1) return;
  TurnPage(1);
}

void CDlgbag::OnBtnpreviousClick() {
  if (m_nNow == 1) return;
  // The clamp matters when m_nNow is below 1: before the first reply it is 0, and page 1 is asked
  // for instead of -1.
  TurnPage(m_nNow - 1 < 1 ? 1 : m_nNow - 1);
}

void CDlgbag::OnBtnnextClick() {
  // Both numbers are 0 before the first page reply, so the button does nothing then. A current
  // page beyond the end, 5 of 3, asks for page 3.
  if (m_nNow == m_nMax) return;
  TurnPage(m_nNow + 1 > m_nMax ? m_nMax : m_nNow + 1);
}

void CDlgbag::OnBtnlastpageClick() {
  if (m_nReqPage == m_nMax) return;
  TurnPage(m_nMax);
}

void CDlgbag::OnUseResult(const Json::Value& reply) {
  const Json::Value& info = jsonget::Member(reply, "info");
  const Json::Value& num = jsonget::Member(reply, "num");
  if (info.isNull() || num.isNull()) return;
  const std::string text =
      jsonget::ToString(info) + FillNumbers(getSysResManager()->GetIniString(57, 600, 43), {jsonget::as::Int(num)});
  ShowUsrAlertMsg_UTF8(text.c_str());
  SenDataGetItem1303(m_nTabId, m_nSubTabId, m_nReqPage);
  CDlgbaginside::ReloadManorScene();
}

void CDlgbag::OnResult(const Json::Value& reply) {
  const Json::Value& error = jsonget::Member(reply, "errstr");
  // The error text is shown whatever the result code; only a ret of 0 goes on to the reload below.
  if (error.isString()) ShowUsrAlertMsg_UTF8(error.asCString());
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  const Json::Value& ret = jsonget::Member(reply, "ret");
  if (!jsonget::as::IsInt(cop) || !jsonget::as::IsInt(ret) || jsonget::as::Int(ret) != 0) return;
  ISysResManager* res = getSysResManager();
  const int op = jsonget::as::Int(cop);
  if (op == kOpDropItem) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(57, 600, 44));
    SenDataGetItem1303(m_nTabId, m_nSubTabId, m_nReqPage);
  } else if (op == kOpEquipItem) {
    ShowUsrAlertMsg_UTF8(res->GetIniString(53, 38, 1));
    SenDataGetItem1303(m_nTabId, m_nSubTabId, m_nReqPage);
  }
}

void CDlgbag::OnBtnclosebtnClick() {
  m_grid.HideTip();
  SetShow(false);
}
