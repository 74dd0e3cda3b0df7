/*
 * Keeps three refresh countdowns and turns clicks on them into requests. An own user record is
 * written into the shared s_CurUser, from which RefreshTimeTick works out the seconds left and
 * notes the moment. OnTimer derives later readings from that pair and sets each row's texts and
 * buttons, whose state the main button's click reads back. A refresh goes out at once or, with a
 * rare hero on offer, after MessageBoxCallBack has the answer. The tap helpers serve Paint, which
 * hides the panel on a touch outside it.
 */
#include "heroes/DlgCabaretRefresh.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgCabaretRefresh, CDlgCabaretRefresh::IDD);

namespace dlg_cabaret_refresh {

// The price texts of rows 1 to 3 once their countdown has run out.
const char* const kFreePrices[3] = {"1%s", "10%s", "100%s"};

// Casting a NaN or a double beyond the int range is undefined in C++, so these are caught first:
// NaN gives 0, the others stop at the int limits. In range the fraction is dropped, so 7.5 gives 7
// and -0.5 gives 0.
int TruncToInt(double v) {
  if (!(v == v)) return 0;  // not a number
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

}  // namespace dlg_cabaret_refresh

// Each part is taken from what the larger ones leave: 3725 gives 1 hour, the remaining 125 give 2
// minutes, and 5 seconds are left.
void SecondToHMS(int seconds, int& hours, int& minutes, int& secs) {
  namespace d = dlg_cabaret_refresh;
  const double s = seconds;
  hours = d::TruncToInt(s / 3600.0);
  minutes = d::TruncToInt((s + hours * -3600.0) / 60.0);
  secs = d::TruncToInt(s + hours * -3600.0 + minutes * -60.0);
}

std::string CountdownText(int seconds) {
  int h = 0;
  int m = 0;
  int s = 0;
  SecondToHMS(seconds, h, m, s);
  // Three ints of at most 11 characters, two colons and the terminator need 36 bytes, so every
  // input fits. Hours do not wrap at 24: 90000 seconds read 25:00:00.
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  return text;
}

bool IsTapDown() {
  TOUCH_EVENT_INFO last;
  return getSysEvents()->getLastTouchEvent(last) && last.iState == TOUCH_BEGAN;
}

bool IsTapMove() {
  TOUCH_EVENT_INFO last;
  return getSysEvents()->getLastTouchEvent(last) && last.iState == TOUCH_MOVED;
}

CMyPos getLastTapPos() {
  TOUCH_EVENT_INFO last;
  if (!getSysEvents()->getLastTouchEvent(last) || last.vecTouchPos.empty()) return CMyPos{-1, -1};
  return last.vecTouchPos[0].posCur;
}

// The stored remainders start at 0, so each row counts as run out until RefreshTimeTick stores
// others.
CDlgCabaretRefresh::CDlgCabaretRefresh() : m_dwRecomputed(TimeGetTime()) {}

CDlgCabaretRefresh::~CDlgCabaretRefresh() {
  // The timer holds this object as its delegate and must stop before the object goes; 0 means none
  // was set.
  if (m_nTimerId != 0) getSysEvents()->killTimer(m_nTimerId);
}

void CDlgCabaretRefresh::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  for (int i = 0; i < kRows; ++i) {
    DDX_Control(data, IDC_STATIC_LABEL_1 + i, m_stLabel[i]);
    DDX_Control(data, IDC_STATIC_TIME_1 + i, m_stTime[i]);
    DDX_Control(data, IDC_BTN_EXECUTE_1 + i, m_btnExecute[i]);
    DDX_Control(data, IDC_BTN_SPEEDUP_1 + i, m_btnSpeedup[i]);
  }
}

void CDlgCabaretRefresh::BindEvent() {
  for (int i = 0; i < kRows; ++i) {
    m_btnExecute[i].m_OnClick.bind([this, i]() { OnBtnExecuteClick(i); });
    m_btnSpeedup[i].m_OnClick.bind([this, i]() { OnBtnSpeedupClick(i); });
  }
}

void CDlgCabaretRefresh::SlideOn() {
  m_bSlide = true;
  m_nSlideDir = enSLIDE_BOTTOM;
  m_nSlideTime = kSlideMs;
}

bool CDlgCabaretRefresh::OnInitDialog() {
  CMyDialog::OnInitDialog();
  ShowRows();
  // Has to follow ShowRows, which sets this button to normal. It stays disabled until ShowRows
  // runs again, through SetParam or an own user record.
  m_btnExecute[0].SetStatus(enSTATUS_DISABLED);
  m_btnSpeedup[0].SetStatus(enSTATUS_DISABLED);
  SetVisible(false);
  SlideOn();
  m_nTimerId = getSysEvents()->setTimer(static_cast<ISysTimerDelegate*>(this), kTimerMs, nullptr);
  return true;
}

void CDlgCabaretRefresh::ShowRows() {
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  const bool second = user.iAccountType == 1;
  const bool third = user.bHaveLotGold;
  for (int i = 1; i < kRows; ++i) {
    const bool shown = i == 1 ? second : third;
    m_stLabel[i].SetVisible(shown);
    m_stTime[i].SetVisible(shown);
    m_btnExecute[i].SetVisible(shown);
    m_btnSpeedup[i].SetVisible(shown);
  }
  m_btnExecute[0].SetStatus(enSTATUS_NORMAL);
}

void CDlgCabaretRefresh::SetParam(int code, void* data) {
  switch (code) {
    case kCodeCity: {
      const int user = Vela_GLOBAL_DATA::s_CurUser.iUserID;
      // m_bReread starts true, so the first call gets through; after that only another account or
      // kCodeReread causes a new computation.
      if (!m_bReread && user == m_nLastUserId) break;
      m_bReread = false;
      m_nLastUserId = user;
      RefreshTimeTick();
      break;
    }
    case kCodeRare: m_bRareHero = HeroParamInt(data) != 0; break;
    case kCodeReread: m_bReread = true; break;
    case kCodeSlideOff: m_bSlide = false; break;
    case kCodeSlideOn:
      SetShow(false);
      SlideOn();
      break;
    default: break;
  }
}

void CDlgCabaretRefresh::RefreshTimeTick() {
  namespace d = dlg_cabaret_refresh;
  ShowRows();
  const uint32_t now = TimeGetTime();
  // Unsigned subtraction keeps the span right when the tick counter wraps. Added to the last known
  // world second it gives the present one: 1000 and 2500 ms make 1002.
  const uint32_t since = now - static_cast<uint32_t>(WORLD_TIME::s_WorldTimeGetTick);
  const int worldNow = d::TruncToInt(WORLD_TIME::s_LastWorldTimeTick + since / 1000.0);
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  const int next[kRows] = {user.iNextRefreshHeroTimeA, user.iNextRefreshHeroTimeB, user.iNextRefreshHeroTimeC};
  int remaining[kRows];
  for (int i = 0; i < kRows; ++i) {
    // Subtracted in 64 bits, since the difference of two ints may not fit an int.
    const int64_t left = static_cast<int64_t>(next[i]) - worldNow;
    if (i < 2) {
      // The first two rows may go negative: a next time of 1000 at world second 1060 gives -60,
      // which Countdown floors to 0. A next time of 0 or less means no countdown.
      remaining[i] = next[i] > 0 ? static_cast<int>(left) : 0;
    } else {
      remaining[i] = left < 0 ? 0 : static_cast<int>(left);
    }
  }
  if (remaining[0] == m_nRemaining[0] && remaining[1] == m_nRemaining[1] && remaining[2] == m_nRemaining[2]) return;
  // The remainders and m_dwRecomputed belong together: RawCountdown takes the time since that
  // moment off the remainder, so new remainders with an old moment would run out too early.
  for (int i = 0; i < kRows; ++i) m_nRemaining[i] = remaining[i];
  m_dwRecomputed = now;
}

int CDlgCabaretRefresh::RawCountdown(int row, uint32_t now) const {
  const double elapsed = static_cast<double>(now - m_dwRecomputed);
  // With 10 seconds stored and 2500 ms gone, 7.5 is cut to 7.
  return dlg_cabaret_refresh::TruncToInt(m_nRemaining[row] + elapsed / -1000.0);
}

int CDlgCabaretRefresh::Countdown(int row, uint32_t now) const {
  const int left = RawCountdown(row, now);
  return left < 0 ? 0 : left;
}

int CDlgCabaretRefresh::GetSpeedGoldCount(int row) const {
  // 21600 seconds cost 1 gold and 21601 already 2. A countdown that has run out gives 0 or less,
  // which the last line raises to 1.
  const float q = static_cast<float>(RawCountdown(row, TimeGetTime()) / static_cast<double>(kSecondsPerGold));
  const int price = static_cast<int>(std::ceil(q));
  return price < 1 ? 1 : price;
}

int CDlgCabaretRefresh::OnTimer(int, void*) {
  namespace d = dlg_cabaret_refresh;
  const uint32_t now = TimeGetTime();
  for (int i = 0; i < kRows; ++i) {
    const int left = Countdown(i, now);
    m_stTime[i].SetWindowText(CountdownText(left).c_str());
    if (i == 1) m_stTime[i].SetVisible(Vela_GLOBAL_DATA::s_CurUser.iAccountType == 1);
    if (i == 2) m_stTime[i].SetVisible(m_bHaveLotGold);
    // The price text replaces the clock written just above. The speed-up button's status is more
    // than looks: OnBtnExecuteClick takes disabled to mean that the countdown still runs.
    if (left == 0) {
      m_stTime[i].SetWindowTextWithUTF8(FillTexts(d::kFreePrices[i], {HudText(kTextGold)}).c_str());
      m_btnSpeedup[i].SetStatus(enSTATUS_NORMAL);
      m_btnExecute[i].SetWindowTextWithUTF8(HudText(kTextRefresh));
    } else {
      m_btnSpeedup[i].SetStatus(enSTATUS_DISABLED);
      m_btnExecute[i].SetWindowTextWithUTF8(FillNumbers(HudText(kTextFinish), {GetSpeedGoldCount(i)}).c_str());
    }
  }
  return 1;
}

void CDlgCabaretRefresh::SendRefresh(int row, bool speedUp) {
  char body[64];
  // The panel's rows 0, 1 and 2 send types 2, 3 and 4.
  std::snprintf(body, sizeof body, "{\"type\":%d,\"refreshAndSpeedUp\":%d}", row + 2, speedUp ? 1 : 0);
  getNetDataCenter()->SendOP(kOpRefresh, body);
}

void CDlgCabaretRefresh::AskOrRefresh(int row, bool speedUp) {
  if (m_bRareHero) {
    m_nMsgId[row] = SysMessageBox(HudText(kTextConfirm), 1, this);
  } else {
    SendRefresh(row, speedUp);
  }
}

void CDlgCabaretRefresh::OnBtnExecuteClick(int row) {
  if (row < 0 || row >= kRows) return;
  m_bSpeedUpChoice = false;
  // Finishing a countdown skips the rare hero question, which guards only the refreshes sent
  // through AskOrRefresh.
  if (m_btnSpeedup[row].GetStatus() == enSTATUS_DISABLED) {
    char body[64];
    std::snprintf(body, sizeof body, "{\"gold\":%d,\"type\":%d}", GetSpeedGoldCount(row), row + 2);
    getNetDataCenter()->SendOP(kOpSpeedUp, body);
    return;
  }
  AskOrRefresh(row, false);
}

void CDlgCabaretRefresh::OnBtnSpeedupClick(int row) {
  if (row < 0 || row >= kRows) return;
  // Kept for MessageBoxCallBack, which is given just the box id and the button and could not tell
  // the two choices apart.
  m_bSpeedUpChoice = true;
  AskOrRefresh(row, true);
}

void CDlgCabaretRefresh::MessageBoxCallBack(int msgId, int button) {
  if (button == 0) return;
  for (int i = 0; i < kRows; ++i) {
    // The index of the matching id is the row that was asked about.
    if (msgId == m_nMsgId[i]) {
      SendRefresh(i, m_bSpeedUpChoice);
      return;
    }
  }
}

void CDlgCabaretRefresh::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt() || op.asInt() != kOpOwnUser) return;
  USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  // The shared reader keeps every field of the record as the resource bar
  // reads it, the gold flag and the three refresh times among them.
  ReadOwnUserFields(reply, user);
  // Must precede ShowRows, which shows the second row by account type.
  user.iAccountType = jsonget::Int(reply, "accountType");
  m_bHaveLotGold = user.bHaveLotGold;
  ShowRows();
  RefreshTimeTick();
}

void CDlgCabaretRefresh::Paint(const K5_POS& screenOrigin, const K5_RECT& clip) {
  CMyDialog::Paint(screenOrigin, clip);
  // Only a touch that has begun or moved counts, so the panel stays open once the finger is
  // lifted.
  if (!IsTapDown() && !IsTapMove()) return;
  const CMyPos p = getLastTapPos();
  const K5_RECT r = GetClientRect();
  // The edges belong to the panel; a touch exactly on one keeps it open.
  if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return;
  SetShow(false);
}
