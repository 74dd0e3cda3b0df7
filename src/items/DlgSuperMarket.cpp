/*
 * Runs two refresh countdowns and an offer list from server packets and a one-second timer.
 * RefreshTimeTick turns the user's deadlines into seconds left plus a tick stamp, and LeftNow
 * derives the clock texts and the gold price from that pair. Clicks pass through Execute or
 * SpeedUp and end in SendRefresh, after a confirm box if a valuable offer is listed, or in DoSpeed
 * while a countdown runs. Replies come back through newNetPackage, which asks for the list again,
 * refills it or stores new deadlines.
 */
#include "items/DlgSuperMarket.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SoundController.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "heroes/DlgCabaretRefresh.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "items/DlgChildMarketItem.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgSuperMarket, CDlgSuperMarket::IDD);

namespace dlg_super_market {

// The line's text in place of the clock once its countdown has run out.
const char* const kFreeTexts[2] = {"1%s", "10%s"};
const char* const kSound = "sound/people.wav";

// Toward zero, held within the int range; 0 for not a number.
int Truncate(double v) {
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined. 3e9 becomes 2147483647 and -1.9 becomes -1.
  return std::isnan(v) ? 0 : static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace dlg_super_market

// Starting the poll clock at the present tick holds the first repeat request back for the full
// poll interval.
CDlgSuperMarket::CDlgSuperMarket() : m_dwLastPoll(TimeGetTime()) {}

CDlgSuperMarket::~CDlgSuperMarket() {
  // The timer was given a pointer to this object, so it must not outlive it.
  if (m_nTimerId >= 0) getSysEvents()->killTimer(m_nTimerId);
}

void CDlgSuperMarket::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_LIST_BG, m_imgListBg);
  DDX_Control(data, IDC_IMG_LINES_BG, m_imgLinesBg);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_LINE_A, m_imgLine[kLineA]);
  DDX_Control(data, IDC_IMG_LINE_B, m_imgLine[kLineB]);
  DDX_Control(data, IDC_STATIC_LABEL_A, m_stLabel[kLineA]);
  DDX_Control(data, IDC_STATIC_LABEL_B, m_stLabel[kLineB]);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_EXECUTE_A, m_btnExecute[kLineA]);
  DDX_Control(data, IDC_BTN_EXECUTE_B, m_btnExecute[kLineB]);
  DDX_Control(data, IDC_BTN_SPEEDUP_A, m_btnSpeedup[kLineA]);
  DDX_Control(data, IDC_BTN_SPEEDUP_B, m_btnSpeedup[kLineB]);
  DDX_Control(data, IDC_STATIC_TIME_A, m_stTime[kLineA]);
  DDX_Control(data, IDC_STATIC_TIME_B, m_stTime[kLineB]);
}

void CDlgSuperMarket::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgSuperMarket::OnBtnCloseClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgSuperMarket::OnBtnHelpClick);
  m_btnExecute[kLineA].m_OnClick.bind(this, &CDlgSuperMarket::OnBtnExecute1Click);
  m_btnExecute[kLineB].m_OnClick.bind(this, &CDlgSuperMarket::OnBtnExecute2Click);
  m_btnSpeedup[kLineA].m_OnClick.bind(this, &CDlgSuperMarket::OnBtnSpeedup1Click);
  m_btnSpeedup[kLineB].m_OnClick.bind(this, &CDlgSuperMarket::OnBtnSpeedup2Click);
}

bool CDlgSuperMarket::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_bAccountB = Vela_GLOBAL_DATA::s_CurUser.iAccountType == 1;
  RefreshTimeTick();
  // The guard keeps a repeated init from starting a second timer. The direct OnTimer call fills in
  // the clocks and button texts at once instead of a second later.
  if (m_nTimerId < 0) {
    StartTimer();
    OnTimer(m_nTimerId, nullptr);
  }
  // Lets the first list reply pass without a Refresh_PKG202 call; newNetPackage clears the flag
  // after that reply.
  m_bSkipUserRefresh = true;
  return true;
}

void CDlgSuperMarket::StartTimer() {
  if (m_nTimerId < 0) m_nTimerId = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kTimerMs, nullptr);
}

void CDlgSuperMarket::ShowLineB() {
  m_stTime[kLineB].SetVisible(m_bAccountB);
  m_btnSpeedup[kLineB].SetVisible(m_bAccountB);
  m_btnExecute[kLineB].SetVisible(m_bAccountB);
  m_stLabel[kLineB].SetVisible(m_bAccountB);
  m_imgLine[kLineB].SetVisible(m_bAccountB);
}

void CDlgSuperMarket::SetParam(int code, void*) {
  if (code != kCodeOpen) return;
  const int user = Vela_GLOBAL_DATA::s_CurUser.iUserID;
  // Opening again as the same user keeps the rows already listed. A changed user id clears them
  // and asks for a new list.
  if (!m_bFirstOpen && user == m_nLoadedUser) return;
  m_bFirstOpen = false;
  m_nLoadedUser = user;
  m_list.ClearAllItems();
  RefreshTimeTick();
  getNetDataCenter()->SendOP(kOpList, nullptr);
}

void CDlgSuperMarket::RefreshTimeTick() {
  ShowLineB();
  m_btnSpeedup[kLineA].SetStatus(enSTATUS_DISABLED);
  m_btnExecute[kLineA].SetStatus(enSTATUS_NORMAL);
  const uint32_t tick = TimeGetTime();
  // Unsigned subtraction stays right when the millisecond tick wraps: 5 minus 0xFFFFFFFB gives 10.
  const uint32_t since = tick - static_cast<uint32_t>(WORLD_TIME::s_WorldTimeGetTick);
  // The last known world time is carried forward by the local clock: 5000 with 2500 ms passed
  // gives 5002.
  const int now = dlg_super_market::Truncate(WORLD_TIME::s_LastWorldTimeTick + since / 1000.0);
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  const int next[2] = {user.iNextRefreshEquipTimeA, user.iNextRefreshEquipTimeB};
  int remaining[2];
  for (int line = 0; line < 2; ++line) {
    // A deadline of 0 or less means no countdown. Subtracting as double avoids int overflow, and a
    // deadline already past gives a negative value.
    remaining[line] = next[line] > 0 ? dlg_super_market::Truncate(static_cast<double>(next[line]) - now) : 0;
  }
  if (remaining[0] == m_nRemaining[0] && remaining[1] == m_nRemaining[1]) return;
  m_nRemaining[0] = remaining[0];
  m_nRemaining[1] = remaining[1];
  // The stamp and the two stored values form one pair, since LeftNow subtracts the time passed
  // since this stamp. Neither may be changed without the other.
  m_dwStamp = tick;
}

int CDlgSuperMarket::LeftNow(int line) const {
  const double elapsed = static_cast<double>(TimeGetTime() - m_dwStamp);
  // With 100 stored and 2500 ms passed, 97.5 is cut to 97.
  return dlg_super_market::Truncate(m_nRemaining[line] - elapsed / 1000.0);
}

int CDlgSuperMarket::GetSpeedGoldCount(int line) const {
  if (line != kLineA && line != kLineB) return 1;
  // Rounds up by hand: 30000 seconds is about 2.08, cut to 2 and raised to 3, while exactly 14400
  // stays 1. A countdown that has run out falls to the minimum of 1.
  const float q = static_cast<float>(LeftNow(line) / static_cast<double>(kSecondsPerGold));
  int n = dlg_super_market::Truncate(q);
  while (q > n) ++n;
  return n > 0 ? n : 1;
}

int CDlgSuperMarket::OnTimer(int, void*) {
  if (m_nTimerId < 0) return 1;
  const uint32_t now = TimeGetTime();
  // The poll clock moves on even when the list has rows, so the row count is looked at only once
  // per interval.
  if (now - m_dwLastPoll > static_cast<uint32_t>(kPollMs)) {
    m_dwLastPoll = now;
    if (m_list.GetRowCount() == 0) getNetDataCenter()->SendOP(kOpList, nullptr);
  }
  for (int line = 0; line < 2; ++line) {
    int left = LeftNow(line);
    if (left < 0) left = 0;
    m_stTime[line].SetWindowText(CountdownText(left).c_str());
    // The speed-up button's status also serves as the line's state: enabled here means run out,
    // disabled below means still counting. Execute reads it back to decide what a click does.
    if (left == 0) {
      m_stTime[line].SetWindowTextWithUTF8(
          FillTexts(dlg_super_market::kFreeTexts[line], {HudText(kTextGold)}).c_str());
      m_btnSpeedup[line].SetStatus(enSTATUS_NORMAL);
      m_btnExecute[line].SetWindowTextWithUTF8(HudText(kTextRefresh));
    } else {
      m_btnSpeedup[line].SetStatus(enSTATUS_DISABLED);
      // The price is worked out anew on each tick, so the button's figure falls as the countdown
      // shrinks.
      m_btnExecute[line].SetWindowTextWithUTF8(FillNumbers(HudText(kTextFinish), {GetSpeedGoldCount(line)}).c_str());
    }
  }
  ShowLineB();
  return 1;
}

void CDlgSuperMarket::SendRefresh(int line, int speedUp) {
  char body[64];
  // Line A is sent as type 2 and line B as type 3.
  std::snprintf(body, sizeof body, "{\"type\":%d,\"refreshAndSpeedUp\":%d}", line + 2, speedUp);
  getNetDataCenter()->SendOP(kOpRefresh, body);
}

void CDlgSuperMarket::AskOrRefresh(int line) {
  if (m_bValuable) {
    // The answer arrives later in MessageBoxCallBack, so the box id is kept per line to tell which
    // line was asked about. The choice itself waits in m_nSpeedUpChoice.
    m_nMsgId[line] = SysMessageBox(HudText(kTextConfirm), 1, this);
  } else {
    SendRefresh(line, m_nSpeedUpChoice);
  }
}

void CDlgSuperMarket::Execute(int line) {
  m_nSpeedUpChoice = 0;
  // While the countdown runs, the click pays gold to finish it. That path replaces no offers, so
  // it skips the question about valuable ones.
  if (m_btnSpeedup[line].GetStatus() == enSTATUS_DISABLED) {
    DoSpeed(line);
    return;
  }
  AskOrRefresh(line);
}

void CDlgSuperMarket::SpeedUp(int line) {
  m_nSpeedUpChoice = 1;
  AskOrRefresh(line);
}

void CDlgSuperMarket::DoSpeed(int line) {
  if (line != kLineA && line != kLineB) return;
  char body[64];
  // The gold is reckoned at the moment of sending, not taken from the button text. Line A with
  // 30000 seconds left sends {"gold":3,"type":2}.
  std::snprintf(body, sizeof body, "{\"gold\":%d,\"type\":%d}", GetSpeedGoldCount(line), line + 2);
  getNetDataCenter()->SendOP(kOpSpeedUp, body);
}

void CDlgSuperMarket::MessageBoxCallBack(int msgId, int button) {
  // Only button 1 goes ahead; any other answer drops the refresh.
  if (button != 1) return;
  if (msgId == m_nMsgId[kLineA]) SendRefresh(kLineA, m_nSpeedUpChoice);
  if (msgId == m_nMsgId[kLineB]) SendRefresh(kLineB, m_nSpeedUpChoice);
}

void CDlgSuperMarket::OnPurchase() {
  ShowUsrAlertMsg_UTF8(HudText(kTextBought));
  int needCoin = 0;
  // needCoin is passed on to ConsumeMoney only if TakePurchaseResult returns true.
  if (market_list::TakePurchaseResult(m_list, true, m_bValuable, needCoin)) {
    GetNetServiceProxy()->ConsumeMoney(0, needCoin);
  }
}

void CDlgSuperMarket::newNetPackage(void* packet) {
  namespace as = jsonget::as;
  const market_list::Packet p = market_list::ReadPacket(packet);
  if (!p.reply) return;
  const Json::Value& reply = *p.reply;
  const int op = p.op;
  // Op 104 answers an earlier request, and cop holds that request's op, so the branches below sort
  // by it.
  if (op == 104) {
    // This return code on a refresh, with cop given as a string, asks for the list again just as a
    // success does.
    if (p.hasRet && p.ret == kRetRetry && p.cop->isString() && p.copNumber == kOpRefresh) {
      getNetDataCenter()->SendOP(kOpList, nullptr);
      return;
    }
    if (as::IsInt(*p.cop) && p.copNumber == kOpSpeedUp) {
      GetNetServiceProxy()->Refresh_PKG202();
      return;
    }
    if (p.hasRet && p.ret == 0 && p.copNumber == kOpRefresh) {
      getNetDataCenter()->SendOP(kOpList, nullptr);
      return;
    }
    if (p.copNumber == kOpBuy) {
      // A reply without a return code counts as a success.
      if (!p.hasRet || p.ret == 0) {
        OnPurchase();
      } else {
        int needCoin = 0;
        // A failed purchase is reported to the list too, with false, and its needCoin is dropped.
        market_list::TakePurchaseResult(m_list, false, m_bValuable, needCoin);
      }
    }
    return;
  }
  if (op == kOpOwnUser) {
    m_bAccountB = as::Int(reply, "accountType") == 1;
    m_btnSpeedup[kLineB].SetStatus(m_bAccountB ? enSTATUS_NORMAL : enSTATUS_DISABLED);
    m_btnExecute[kLineB].SetStatus(m_bAccountB ? enSTATUS_NORMAL : enSTATUS_DISABLED);
    m_btnExecute[kLineA].SetStatus(enSTATUS_NORMAL);
    USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
    user.iNextRefreshEquipTimeA = as::Int(reply, "nextRefreshEquipTimeA");
    user.iNextRefreshEquipTimeB = as::Int(reply, "nextRefreshEquipTimeB");
    // Must follow the writes above: it reads both deadlines from the user record and m_bAccountB
    // to show or hide line B.
    RefreshTimeTick();
    StartTimer();
    return;
  }
  if (op == kOpListReply) {
    m_bValuable = market_list::Fill(m_list, reply);
    ShowUsrAlertMsg_UTF8(HudText(kTextListed));
    if (m_bValuable) {
      if (ISoundController* player = getSoundCtroller()) player->playSound(dlg_super_market::kSound);
    }
    // Later lists, such as those after a refresh, also renew the user record, which holds the
    // deadlines.
    if (!m_bSkipUserRefresh) GetNetServiceProxy()->Refresh_PKG202();
    m_bSkipUserRefresh = false;
  }
}
