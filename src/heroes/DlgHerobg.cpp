/*
 * Sets up the hero screen and routes its traffic. Requests go out through SendOP, and
 * newNetPackage sorts the replies by their op number. A hero list reply is stored in m_json402,
 * handed to the list pane and the pages, and followed by selecting m_nSelRow again; the pane
 * reports the chosen row and hero id back through WndProc. Successful actions end in SetParam with
 * kCodeHeroes and kCodeBag, which fetches the heroes and the bag anew.
 */
#include "heroes/DlgHerobg.h"

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgherobg, CDlgherobg::IDD);

// The list pane must stay at index 0: SetParam, OnHeroList and newNetPackage address it by that
// index when they select a row or pass on the manors.
CDlgherobg::CDlgherobg()
    : m_pReceivers{&m_dlgHerolist, &m_dlgHeroDetail, &m_dlgHeroEquip, &m_dlgHeroSkill, &m_dlgHeroArmy} {}

void CDlgherobg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_PAGES, m_imgPages);
  DDX_Control(data, IDC_IMG_BAG, m_imgBag);
  DDX_Control(data, IDC_IMG_GRID, m_imgGrid);
  DDX_Control(data, IDC_IMG_PANE, m_imgPane);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_HEROINFO, m_btnHeroInfo);
  DDX_Control(data, IDC_BTN_EQUIP, m_btnEquip);
  DDX_Control(data, IDC_BTN_SKILL, m_btnSkill);
  DDX_Control(data, IDC_BTN_ARMY, m_btnArmy);
  DDX_Control(data, IDC_BTN_BAG_EQUIP, m_btnBagEquip);
  DDX_Control(data, IDC_BTN_BAG_ITEM, m_btnBagItem);
  DDX_Control(data, IDC_BTN_USE, m_btnUse);
  DDX_Control(data, IDC_BTN_STRENGTHEN, m_btnStrengthen);
  DDX_Control(data, IDC_BTN_SELL, m_btnSell);
  DDX_Control(data, IDC_BTN_ISSUANCE, m_btnIssuance);
  DDX_Control(data, IDC_BTN_CHUCK, m_btnChuck);
  DDX_Control(data, IDC_LIST_EQUIP, m_listEquip);
  DDX_Control(data, IDC_LIST_ITEM, m_listItem);
  DDX_Control(data, IDC_BTN_FIRSTPAGE, m_btnFirstPage);
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_BTN_LASTPAGE, m_btnLastPage);
  DDX_Control(data, IDC_STATIC_PAGE, m_stPage);
  DDX_Control(data, IDC_DLG_LIST, m_dlgHerolist);
  DDX_Control(data, IDC_DLG_DETAIL, m_dlgHeroDetail);
  DDX_Control(data, IDC_DLG_EQUIP, m_dlgHeroEquip);
  DDX_Control(data, IDC_DLG_SKILL, m_dlgHeroSkill);
  DDX_Control(data, IDC_DLG_ARMY, m_dlgHeroArmy);
}

void CDlgherobg::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgherobg::OnBtncloseClick);
  m_btnHeroInfo.m_OnClick.bind(this, &CDlgherobg::OnBtnheroinfoClick);
  m_btnEquip.m_OnClick.bind(this, &CDlgherobg::OnBtnequipClick);
  m_btnSkill.m_OnClick.bind(this, &CDlgherobg::OnBtnskillClick);
  m_btnArmy.m_OnClick.bind(this, &CDlgherobg::OnBtnarmyClick);
  m_btnBagEquip.m_OnClick.bind(this, &CDlgherobg::OnBtnHeroEquipClick);
  m_btnBagItem.m_OnClick.bind(this, &CDlgherobg::OnBtnHeroItemClick);
  m_btnUse.m_OnClick.bind(this, &CDlgherobg::OnBtnUseClick);
  m_btnStrengthen.m_OnClick.bind(this, &CDlgherobg::OnBtnstrengthenClick);
  m_btnSell.m_OnClick.bind(this, &CDlgherobg::OnBtnsellClick);
  m_btnIssuance.m_OnClick.bind(this, &CDlgherobg::OnBtnissuanceClick);
  m_btnChuck.m_OnClick.bind(this, &CDlgherobg::OnBtnchuckClick);
  m_btnFirstPage.m_OnClick.bind(this, &CDlgherobg::OnBtnfirstpageClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgherobg::OnBtnpreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgherobg::OnBtnnextClick);
  m_btnLastPage.m_OnClick.bind(this, &CDlgherobg::OnBtnlastpageClick);
}

bool CDlgherobg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The opening state has to agree in several places: this flag, the label of the use button, tab
  // 0 of the bag, the visible list and the three buttons at status 0. OnBtnHeroEquipClick sets the
  // same state later.
  m_bEquipGrid = true;
  m_btnUse.SetWindowTextWithUTF8(getSysResManager()->GetIniString(57, 600, 1));

  m_tabPages.ClearAllItems();
  m_tabPages.InsertItem(kPageDetail, &m_dlgHeroDetail, &m_btnHeroInfo);
  m_tabPages.InsertItem(kPageEquip, &m_dlgHeroEquip, &m_btnEquip);
  m_tabPages.InsertItem(kPageSkill, &m_dlgHeroSkill, &m_btnSkill);
  m_tabPages.InsertItem(kPageArmy, &m_dlgHeroArmy, &m_btnArmy);
  m_tabPages.SetCurSel(kPageDetail);
  m_tabBag.ClearAllItems();
  m_tabBag.InsertItem(0, &m_listEquip, &m_btnBagEquip);
  m_tabBag.InsertItem(1, &m_listItem, &m_btnBagItem);
  m_tabBag.SetCurSel(0);

  // The list pane gets the handle of the screen and of the four pages, each under its own code.
  // The screen's handle goes first; the pane's row and hero id messages arrive in WndProc.
  m_hDetail = m_dlgHeroDetail.GetHandle();
  m_hEquip = m_dlgHeroEquip.GetHandle();
  m_hSkill = m_dlgHeroSkill.GetHandle();
  m_hArmy = m_dlgHeroArmy.GetHandle();
  m_dlgHerolist.SetParam(CDlgherolist::kCodeScreen, HeroParam(GetHandle()));
  m_dlgHerolist.SetParam(CDlgherolist::kCodeDetail, HeroParam(m_hDetail));
  m_dlgHerolist.SetParam(CDlgherolist::kCodeEquip, HeroParam(m_hEquip));
  m_dlgHerolist.SetParam(CDlgherolist::kCodeSkill, HeroParam(m_hSkill));
  m_dlgHerolist.SetParam(CDlgherolist::kCodeArmy, HeroParam(m_hArmy));

  m_listEquip.SetVisible(true);
  m_listItem.SetVisible(false);
  ResetGrids();
  m_btnStrengthen.SetStatus(0);
  m_btnSell.SetStatus(0);
  m_btnChuck.SetStatus(0);

  // One tip window is created here, hidden, and refilled for both grids; a touch on a cell shows
  // it.
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  return true;
}

// Starts a chain: the tabs reply reaches OnBagTabs, which empties both grids and asks for their
// pages, and OnBagPage then fills them.
void CDlgherobg::SendBagTabs() { getNetDataCenter()->SendOP(kOpBagTabs, "{}"); }

void CDlgherobg::SetParam(int code, void* data) {
  switch (code) {
    case kCodeShowHero:
      // The row is stored before the list is requested, because OnHeroList selects m_nSelRow again
      // once the reply is in.
      m_nSelRow = HeroParamInt(data);
      m_pReceivers[0]->SetParam(CDlgherolist::kCodeSelect, HeroParam(m_nSelRow));
      getNetDataCenter()->SendOP(kOpHeroList, nullptr);
      SendBagTabs();
      break;
    case kCodeHeroes:
      // Without data the selection falls back to the first row; with data the current row is kept
      // and survives the refresh.
      if (!data) m_nSelRow = 0;
      getNetDataCenter()->SendOP(kOpHeroList, nullptr);
      break;
    case kCodeBag:
      SendBagTabs();
      break;
    default:
      break;
  }
}

bool CDlgherobg::WndProc(unsigned message, unsigned, long lParam) {
  switch (message) {
    case CDlgherolist::kMsgRow: {
      m_nSelRow = static_cast<int>(lParam);
      const Json::Value& hero = HeroAt(m_json402, m_nSelRow);
      // A row with no hero object behind it leaves the previous level in place. The level is used
      // to colour the level line of equipment tips.
      if (hero.isObject()) m_nSelHeroLevel = jsonget::Int(hero, "lv");
      return true;
    }
    case CDlgherolist::kMsgHeroId:
      m_nSelHeroId = static_cast<int>(lParam);
      return true;
    default:
      return false;
  }
}

void CDlgherobg::OnHeroList(const Json::Value& reply) {
  // The reply is copied first, and the receivers get the address of the member, not of the packet.
  // They must have the new list before the row is selected, so the select call follows the loop.
  m_json402 = reply;
  for (CMyDialog* receiver : m_pReceivers) receiver->SetParam(kOpHeroListReply, &m_json402);
  m_pReceivers[0]->SetParam(CDlgherolist::kCodeSelect, HeroParam(m_nSelRow));
  getNetDataCenter()->SendOP(kOpManorList, nullptr);
}

void CDlgherobg::RefreshAfterSuccess(const char* text) {
  // The codes carry a value rather than null, so the hero list is refetched without resetting the
  // selected row.
  SetParam(kCodeHeroes, HeroParam(1));
  SetParam(kCodeBag, HeroParam(1));
  if (text && *text) ShowUsrAlertMsg_UTF8(text);
}

void CDlgherobg::OnResult(const Json::Value& reply) {
  const Json::Value& error = jsonget::Member(reply, "errstr");
  if (error.isString()) ShowUsrAlertMsg_UTF8(error.asCString());
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  const Json::Value& ret = jsonget::Member(reply, "ret");
  // An error text is shown whatever the result code is, but a refresh needs both numbers present
  // and ret equal to 0.
  if (!cop.isInt() || !ret.isInt() || ret.asInt() != 0) return;
  ISysResManager* res = getSysResManager();
  switch (cop.asInt()) {
    // The empty text refreshes without an alert.
    case kOpEquip: RefreshAfterSuccess(""); break;
    case kOpUnequip: RefreshAfterSuccess(res->GetIniString(57, 600, 0)); break;
    case kOpDiscard: RefreshAfterSuccess(res->GetIniString(53, 350, 1)); break;
    case kOpSell: RefreshAfterSuccess(res->GetIniString(53, 367, 1)); break;
    case kOpRename: RefreshAfterSuccess(res->GetIniString(53, 352, 1)); break;
    default: break;
  }
}

void CDlgherobg::newNetPackage(void* packet) {
  // A null packet or one without an integer op ends here. Any other packet, including one with an
  // op not listed below, also goes to the base class after the switch.
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  switch (op.asInt()) {
    case kOpHeroListReply: OnHeroList(reply); break;
    case kOpManorListReply:
      getSysResManager()->SetManors(reply);
      // SetParam takes a plain void pointer, hence the cast. Unlike the hero list, this reply is
      // passed on directly and no copy is kept in the screen.
      m_pReceivers[0]->SetParam(kOpManorListReply, const_cast<Json::Value*>(&reply));
      break;
    case kOpResult: OnResult(reply); break;
    case kOpUseItemReply:
    case kOpEquipReply: {
      const Json::Value& info = jsonget::Member(reply, "info");
      // Leaves the switch, not the method: without info there is no refresh and no message, yet
      // the base class still gets the packet.
      if (info.isNull()) break;
      SetParam(kCodeHeroes, HeroParam(1));
      SetParam(kCodeBag, HeroParam(1));
      ShowUsrAlertMsg_UTF8(jsonget::ToString(info).c_str());
      break;
    }
    case kOpBagTabsReply: OnBagTabs(reply); break;
    case kOpBagPageReply: OnBagPage(reply); break;
    case kOpPriceReply: OnPrice(reply); break;
    default: break;
  }
  CMyDialog::newNetPackage(packet);
}

void CDlgherobg::OnBtncloseClick() {
  SetShow(false);
  // The equipment and skills pages have tips of their own, so hiding the screen's tip alone would
  // not cover them.
  HideAndClearTip(m_tip);
  m_dlgHeroEquip.HideTip();
  m_dlgHeroSkill.HideTip();
}

void CDlgherobg::OnCloseWindow() { GetUI()->SetShow(-1, true, true); }

void CDlgherobg::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                   const K5_POS& view) {
  // The delay after lifting the finger is checked here, at painting, against the time that
  // RefWndPro gave the timer. Hiding comes before the base class paints.
  if (m_tipTimer.Due(TimeGetTime())) HideAndClearTip(m_tip);
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}
