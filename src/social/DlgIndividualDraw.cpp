/*
 * Turns server replies into the levy and salary page and sends the requests its buttons stand for.
 * A levy state (op 240) fills the numbers, stores the gold prices and, if a cool-down is left,
 * starts a one-second timer. That countdown ends through CooldownOver, either from OnTimer or when
 * the server confirms a paid clearing. Paid actions first open a message box, and
 * MessageBoxCallBack sends the request once it is confirmed. The rank lines come from a separate
 * player information reply (op 216).
 */
#include "social/DlgIndividualDraw.h"

#include <cstdio>
#include <string>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SoundController.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgIndividualDraw, CDlgIndividualDraw::IDD);

bool CDlgIndividualDraw::s_bUpdateData = false;

// The timer was set with this object as its target, so it has to be killed before the object goes
// away.
CDlgIndividualDraw::~CDlgIndividualDraw() { StopTimer(); }

void CDlgIndividualDraw::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco1);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco2);
  // The label ids have gaps, so they come from a table and not from a base plus an index.
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, kLabelIds[i], m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_LEVIES, m_stLevies);
  DDX_Control(data, IDC_STATIC_YIELD, m_stYield);
  DDX_Control(data, IDC_STATIC_TAX, m_stTax);
  DDX_Control(data, IDC_STATIC_COOLDOWN, m_stCooldown);
  DDX_Control(data, IDC_STATIC_FORCE_NOTE, m_stForceNote);
  DDX_Control(data, IDC_BTN_LEVY, m_btnLevy);
  DDX_Control(data, IDC_BTN_FORCE, m_btnForce);
  DDX_Control(data, IDC_STATIC_RANK, m_stRank);
  DDX_Control(data, IDC_STATIC_RANK_SALARY, m_stRankSalary);
  DDX_Control(data, IDC_STATIC_NEXT_RANK, m_stNextRank);
  DDX_Control(data, IDC_STATIC_NEXT_SALARY, m_stNextSalary);
  DDX_Control(data, IDC_BTN_SALARY, m_btnSalary);
  DDX_Control(data, IDC_BTN_RAISE, m_btnRaise);
}

void CDlgIndividualDraw::BindEvent() {
  m_btnLevy.m_OnClick.bind(this, &CDlgIndividualDraw::OnBtnLevyClick);
  m_btnForce.m_OnClick.bind(this, &CDlgIndividualDraw::OnBtnForceClick);
  m_btnSalary.m_OnClick.bind(this, &CDlgIndividualDraw::OnBtnSalaryClick);
  m_btnRaise.m_OnClick.bind(this, &CDlgIndividualDraw::OnBtnRaiseClick);
}

bool CDlgIndividualDraw::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nTimerId = 0;
  return true;
}

// May be called with no timer running, since id 0 means none. Setting the id back to 0 is what
// lets OnLevyState start a timer again.
void CDlgIndividualDraw::StopTimer() {
  if (m_nTimerId != 0) getSysEvents()->killTimer(m_nTimerId);
  m_nTimerId = 0;
}

// Undoes what OnLevyState changed for the cool-down, so that the next click on the button levies
// again. It leaves the timer and m_nRemain alone; callers deal with those first.
void CDlgIndividualDraw::CooldownOver() {
  m_btnLevy.SetWindowTextWithUTF8(HudText(kTextLevyCaption));
  m_stCooldown.SetWindowTextWithUTF8(HudText(kTextNoCooldown));
  m_bLevyReady = true;
}

void CDlgIndividualDraw::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case 240:
      OnLevyState(reply);
      break;
    case 242: {
      // The tax in this message is the one stored from the last levy state; the reply itself is
      // read just for corpsRes.
      const std::string text =
          FillNumbers(HudText(kTextLevied), {m_nTax, static_cast<long long>(jsonget::Int(reply, "corpsRes"))});
      ShowUsrAlertMsg_UTF8(text.c_str());
      getSoundCtroller()->playSound(kLevySound);
      GetNetServiceProxy()->Refresh_PKG202();
      // The levy count, tax and cool-down on the page change only with a levy state, so a new one
      // is asked for after the levy.
      getNetDataCenter()->SendOP(kOpLevyInfo, nullptr);
      break;
    }
    case 216: {
      // Another player's information answers the same request: only the
      // own player's nobility is shown here.
      if (jsonget::Int(reply, "id") != Vela_GLOBAL_DATA::s_CurUser.iUserID) break;
      // Text ids are 100 apart per rank. Nobility 3 gives name 32000302 and salary 32000306, and
      // the next rank gives 32000402 and 32000406.
      const int64_t n = jsonget::Int(reply, "nobility");
      m_stRank.SetWindowTextWithUTF8(HudText(LangTextID(kTextRankNameBase + 100 * n)));
      m_stNextRank.SetWindowTextWithUTF8(HudText(LangTextID(kTextRankNameBase + 100 * (n + 1))));
      m_stRankSalary.SetWindowTextWithUTF8(HudText(LangTextID(kTextRankSalaryBase + 100 * n)));
      m_stNextSalary.SetWindowTextWithUTF8(HudText(LangTextID(kTextRankSalaryBase + 100 * (n + 1))));
      s_bUpdateData = true;
      break;
    }
    case 104:
      // A result with any other ret leaves the page as it was.
      if (jsonget::Int(reply, "ret") == 0) OnResult(reply);
      break;
    default:
      break;
  }
}

void CDlgIndividualDraw::OnLevyState(const Json::Value& reply) {
  const Json::Value& tax = jsonget::Member(reply, "tax");
  const int num = jsonget::Int(tax, "num");
  const int max = jsonget::Int(tax, "max");
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d", num, max);
  m_stLevies.SetWindowText(text);
  m_stYield.SetWindowText(std::to_string(jsonget::Int(tax, "coinYield")).c_str());
  m_nTax = jsonget::Int(tax, "tax");
  m_stTax.SetWindowText(std::to_string(m_nTax).c_str());
  m_nForceGold = jsonget::Int(tax, "forceLevyGold");
  m_stForceNote.SetWindowTextWithUTF8(FillNumbers(HudText(kTextForceNote), {m_nForceGold}).c_str());
  // Seconds until the next levy. With nextTime 10000, world time 38710 and s_ZoneSec 28800, 90
  // seconds are left.
  const double left = jsonget::Double(tax, "nextTime") - WORLD_TIME::GetCurrentWorldTime() + WORLD_TIME::s_ZoneSec;
  // Converting a double beyond the range of int is undefined, hence the cap. Past times give 0,
  // and a remainder under one second is cut to 0 too, which counts as no cool-down.
  m_nRemain = left > 0 ? (left < 2147483647.0 ? static_cast<int>(left) : 2147483647) : 0;
  if (m_nRemain > 0) {
    m_btnLevy.SetWindowTextWithUTF8(HudText(kTextClearCaption));
    m_bLevyReady = false;
    m_nClearGold = jsonget::Int(tax, "clearCDGold");
    // One timer at most: a state that arrives during the countdown just replaces m_nRemain, and
    // the running timer goes on from there.
    if (m_nTimerId == 0) m_nTimerId = getSysEvents()->setTimer(this, 1000, nullptr);
  } else {
    // A timer still running from an earlier state is not stopped here. Its next tick finds
    // m_nRemain at 0 and restores the caption and m_bLevyReady through CooldownOver.
    m_stCooldown.SetWindowTextWithUTF8(HudText(kTextNoCooldown));
  }
  m_btnSalary.SetStatus(jsonget::Bool(reply, "salary") ? enSTATUS_DISABLED : enSTATUS_NORMAL);
  // The cool-down does not disable this button, because during it the same button offers the
  // clearing. Only a used-up count does, for example 5 of 5.
  m_btnLevy.SetStatus(num < max ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  if (!s_bUpdateData) getNetDataCenter()->SendOP(kOpPlayerInfo, nullptr);
}

// Counts down before it prints: 3725 becomes 3724 and shows 01:02:04. When m_nRemain reaches 0 the
// label shows 00:00:00 for one more tick, and the tick after that stops the timer and ends the
// cool-down.
int CDlgIndividualDraw::OnTimer(int, void*) {
  if (m_nRemain > 0) {
    --m_nRemain;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", m_nRemain / 3600, (m_nRemain % 3600) / 60, m_nRemain % 60);
    m_stCooldown.SetWindowText(text);
  } else {
    StopTimer();
    CooldownOver();
  }
  return 1;
}

// Results of different requests share op 104, and c_op tells which request this one answers.
// Clearing ends the countdown at once, without waiting for a new levy state.
void CDlgIndividualDraw::OnResult(const Json::Value& reply) {
  const int cop = jsonget::Int(reply, "c_op");
  if (cop == kOpSalary) {
    ShowUsrAlertMsg_UTF8(HudText(kTextSalaryDrawn));
    m_btnSalary.SetStatus(enSTATUS_DISABLED);
  } else if (cop == kOpClear) {
    StopTimer();
    m_nRemain = 0;
    CooldownOver();
    // Gold was spent.
    GetNetServiceProxy()->Refresh_PKG202();
  }
}

// One button with two meanings, chosen by m_bLevyReady: a normal levy, or the question whether to
// pay for clearing the cool-down. The second sends nothing until the message box is answered.
void CDlgIndividualDraw::OnBtnLevyClick() {
  if (m_bLevyReady) {
    getNetDataCenter()->SendOP(kOpLevy, "{\"isForce\":0}");
    return;
  }
  const std::string ask = FillNumbers(HudText(kTextClearAsk), {m_nClearGold});
  m_nClearMsgId = SysMessageBox(ask.c_str(), 1, this, HudText(kTextConfirm), HudText(kTextCancel));
}

void CDlgIndividualDraw::OnBtnForceClick() {
  const std::string ask = FillNumbers(HudText(kTextForceAsk), {m_nForceGold});
  m_nForceMsgId = SysMessageBox(ask.c_str(), 1, this, HudText(kTextConfirm), HudText(kTextCancel));
}

// Button 1 confirms; any other answer drops the question. The ids kept from SysMessageBox tell the
// two questions apart, and a forced levy is the normal levy request with isForce set to 1.
void CDlgIndividualDraw::MessageBoxCallBack(int msgId, int button) {
  if (button != 1) return;
  if (msgId == m_nClearMsgId) {
    getNetDataCenter()->SendOP(kOpClear, nullptr);
  } else if (msgId == m_nForceMsgId) {
    getNetDataCenter()->SendOP(kOpLevy, "{\"isForce\":1}");
  }
}

void CDlgIndividualDraw::OnBtnSalaryClick() { getNetDataCenter()->SendOP(kOpSalary, nullptr); }

void CDlgIndividualDraw::OnBtnRaiseClick() {
  IUI* ui = GetUI();
  // The handle is kept, so later clicks use the same dialog. A value of 0 or less means there is
  // none, and the next click tries to create it again.
  if (m_hNobility <= 0) m_hNobility = ui->CreateDialog(kDlgNobility, 0);
  if (m_hNobility <= 0) return;
  ui->SetParam(m_hNobility, 0, nullptr);
  ui->SetShow(m_hNobility, true, true);
}
