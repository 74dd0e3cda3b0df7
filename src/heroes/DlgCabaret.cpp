/*
 * Runs the dialog that shows the heroes on offer and how many the player owns. Requests go out
 * through SendOP, and newNetPackage takes the replies, rebuilding the list or updating the count.
 * A hire leaves a pending mark, and OnTimer keeps asking for the offer until the list has shrunk
 * by one row. A separate refresh panel, reached through m_hRefresh, is told the city and whether a
 * rare hero is on offer.
 */
#include "heroes/DlgCabaret.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "engine/BaseFunc.h"
#include "heroes/DlgCabaretListItem.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCabaret, CDlgCabaret::IDD);

namespace dlg_cabaret {

// "c_op" given as a text whose number is op.
bool TextOp(const Json::Value& cop, int op) {
  if (!cop.isString()) return false;
  const std::string text = cop.asString();
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "12x" leaves end at the x and fails. Empty text would parse
  // as 0 with end at the terminator, so it is ruled out separately or it would match op 0.
  return !text.empty() && *end == '\0' && value == op;
}

bool IntOp(const Json::Value& cop, int op) { return cop.isInt() && cop.asInt() == op; }

}  // namespace dlg_cabaret

CDlgCabaret::CDlgCabaret() = default;

CDlgCabaret::~CDlgCabaret() {
  // The timer calls back into this object, so it must not outlive it.
  if (m_nTimerId != 0) getSysEvents()->killTimer(m_nTimerId);
}

void CDlgCabaret::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  // Relies on each group of four control ids being consecutive.
  for (int i = 0; i < 4; ++i) {
    DDX_Control(data, IDC_BTN_MONEY_FIRST + i, m_btnMoney[i]);
    DDX_Control(data, IDC_BTN_FIRST + i, m_btn[i]);
  }
  DDX_Control(data, IDC_BTN_LAYOUT_A, m_btnLayoutA);
  DDX_Control(data, IDC_BTN_LAYOUT_B, m_btnLayoutB);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_COUNT_LABEL, m_stCountLabel);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_STATIC_PRICE, m_stPrice);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  DDX_Control(data, IDC_BTN_REFURBISH, m_btnRefurbish);
}

void CDlgCabaret::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCabaret::OnBtncloseClick);
  m_btnRefurbish.m_OnClick.bind(this, &CDlgCabaret::OnBtnRefurbishClick);
  m_btnRecruit.m_OnClick.bind(this, &CDlgCabaret::OnBtnRecruitClick);
  // Help, the money and number buttons and buy do nothing here: hiring is
  // on the rows, refreshing on the refresh panel.
}

bool CDlgCabaret::OnInitDialog() {
  CMyDialog::OnInitDialog();
  AskForNewAccount(false);
  m_stCount.SetWindowText("--");
  m_stPrice.SetWindowText("--");
  m_hRefresh = GetUI()->CreateDialog(kDlgRefresh, 0);
  GetUI()->SetShow(m_hRefresh, true, true);
  m_nTimerId = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kTimerMs, nullptr);
  return true;
}

bool CDlgCabaret::AskForNewAccount(bool clearRows) {
  const int user = Vela_GLOBAL_DATA::s_CurUser.iUserID;
  // Asks once per account: showing the dialog again for the same user sends nothing and keeps the
  // rows.
  if (user == m_nLastUserId) return false;
  if (clearRows) m_list.ClearAllItems();
  m_nLastUserId = user;
  getNetDataCenter()->SendOP(kOpHeroList, nullptr);
  getNetDataCenter()->SendOP(kOpOffer, nullptr);
  return true;
}

void CDlgCabaret::SetShow(bool show) {
  CMyDialog::SetShow(show);
  if (show) AskForNewAccount(true);
}

void CDlgCabaret::SetParam(int code, void* data) {
  if (code != 0) return;
  m_nCityId = HeroParamInt(data);
  m_dwCityTime = TimeGetTime();
  GetUI()->SetShow(m_hRefresh, true, true);
  GetUI()->SetParam(m_hRefresh, kRefreshCodeCity, data);
}

void CDlgCabaret::OnBtncloseClick() {
  SetShow(false);
  GetUI()->SetShow(m_hRefresh, false, false);
}

void CDlgCabaret::OnBtnRefurbishClick() {
  GetUI()->SetParam(m_hRefresh, kRefreshCodeCity, HeroParam(m_nCityId));
  GetUI()->SetShow(m_hRefresh, true, true);
}

void CDlgCabaret::OnBtnRecruitClick() { ShowUsrAlertMsg_UTF8(HudText(kTextRecruitOnARow)); }

void CDlgCabaret::ShowCount(int count) {
  // Two 32-bit numbers of up to 11 characters, the slash and the terminator need 24 bytes at most.
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", count, Vela_GLOBAL_DATA::s_CurUser.iHeroNumMax);
  m_stCount.SetWindowText(text);
}

void CDlgCabaret::AskOffer(const char* body) { getNetDataCenter()->SendOP(kOpOffer, body); }

void CDlgCabaret::newNetPackage(void* packet) {
  namespace d = dlg_cabaret;
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  if (op.asInt() == kOpResult) {
    const Json::Value& cop = jsonget::Member(reply, "c_op");
    const Json::Value& ret = jsonget::Member(reply, "ret");
    // A text c_op counts only with the refused code; the integer form below is accepted whatever
    // ret holds. Both lead to a fresh offer.
    if (ret.isInt() && ret.asInt() == kRetRefused && d::TextOp(cop, kOpRefresh)) {
      AskOffer("");
    } else if (d::IntOp(cop, kOpRefresh)) {
      AskOffer("");
    } else if (d::IntOp(cop, kOpOffer)) {
      // One retry only, or a server that keeps refusing would be asked in an endless loop. The
      // next offer to arrive allows a retry again.
      if (!m_bRefusalRetried) {
        m_bRefusalRetried = true;
        AskOffer("");
      }
    } else if (d::IntOp(cop, kOpSpeedUp)) {
      GetNetServiceProxy()->Refresh_PKG202();
    } else if (d::IntOp(cop, kOpRecruit) && (ret.isNull() || (ret.isInt() && ret.asInt() == 0))) {
      m_bRefreshPending = true;
      m_dwPendingSince = TimeGetTime();
      // Taken before the new offer rebuilds the list. With 5 rows now, the hire counts as shown
      // once an offer brings 4.
      m_nRowsExpected = m_list.GetRowCount() - 1;
      ShowUsrAlertMsg_UTF8(HudText(kTextHired));
      AskOffer("");
      ShowCount(m_nOwnHeroes + 1);
    }
    return;
  }
  if (op.asInt() == kOpHeroListReply) {
    const Json::Value& heroes = jsonget::Member(reply, "heroes");
    m_nOwnHeroes = heroes.isArray() ? static_cast<int>(heroes.size()) : 0;
    ShowCount(m_nOwnHeroes);
    return;
  }
  if (op.asInt() != kOpOfferReply) return;
  m_bRefusalRetried = false;
  m_bRareHero = CDlgCabaretListItem::RebuildOffer(m_list, reply);
  // The offer arrives with every rebuild of the list, the timers' too: a
  // notice, not an answer to the player.
  ShowUsrNoticeMsg_UTF8(HudText(kTextOffer));
  GetUI()->SetParam(m_hRefresh, kRefreshCodeRare, HeroParam(m_bRareHero ? 1 : 0));
  // Must follow RebuildOffer, since it compares the new row count. An offer that still has the old
  // count leaves the mark set, and OnTimer asks again.
  if (m_bRefreshPending && m_list.GetRowCount() == m_nRowsExpected) m_bRefreshPending = false;
  GetNetServiceProxy()->Refresh_PKG202();
}

int CDlgCabaret::OnTimer(int, void*) {
  // A hidden dialog sends nothing; a pending hire stays marked until it is visible again.
  if (!IsVisible()) return 1;
  const uint32_t now = TimeGetTime();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFFB to 5 gives 10.
  if (now - m_dwLastEmptyCheck > static_cast<uint32_t>(kEmptyCheckMs)) {
    m_dwLastEmptyCheck = now;
    if (m_list.GetRowCount() == 0) AskOffer(nullptr);
  }
  if (m_bRefreshPending && now - m_dwPendingSince > static_cast<uint32_t>(kPendingMs)) {
    // Restarting the wait spaces the repeats by kPendingMs; otherwise every later tick would ask.
    m_dwPendingSince = now;
    AskOffer("");
  }
  return 1;
}
