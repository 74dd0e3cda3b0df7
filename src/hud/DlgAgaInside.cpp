/*
 * Fills a row from one hero record and then keeps its time text running without a timer.
 * SetHeroJson writes the texts, pictures and first time shown; SetGoOutTime has to follow before
 * the row is painted, because the countdown works from the record it stores. Each paint calls
 * UpdateGoTime, which adds the wall seconds passed since the last update, so a row that was not
 * painted for a while catches up at its next paint. The button passes the hero's index on to the
 * hero screen.
 */
#include "hud/DlgAgaInside.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/SysResManager.h"
#include "hud/DlgHoldList.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgAgaInside, CDlgAgaInside::IDD);

namespace {

constexpr int kTextLevelInBrackets = 57084013;  // "(Lv.N)"

// Added to the hero's state to get the sprite frame, so state 2 draws frame 12.
constexpr int kStateFrameBase = 10;
constexpr unsigned kColourTarget = 0xFF0000;
constexpr unsigned kColourCity = 0xFFEDA4;
constexpr const char* kNoEnd = "--";
constexpr const char* kEnded = "00:00:00";

// hh:mm:ss of a positive number of seconds, held to what the text takes.
const char* TimeLeftText(int64_t seconds) {
  return CTString::SecondToString(seconds > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(seconds));
}

std::string Decimal(int value) {
  char text[16];
  // The longest 32-bit value, -2147483648, needs 11 characters and the terminator, so 16 bytes are
  // enough.
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace

void CDlgAgaInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_IMG_STATE, m_imgState);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_POWER_LABEL, m_stPowerLabel);
  DDX_Control(data, IDC_STATIC_POWER, m_stPower);
  DDX_Control(data, IDC_STATIC_SOLDIER_LABEL, m_stSoldierLabel);
  DDX_Control(data, IDC_STATIC_SOLDIER, m_stSoldier);
  DDX_Control(data, IDC_STATIC_PLACE_LABEL, m_stPlaceLabel);
  DDX_Control(data, IDC_STATIC_PLACE, m_stPlace);
  DDX_Control(data, IDC_STATIC_STATE_LABEL, m_stStateLabel);
  DDX_Control(data, IDC_STATIC_STATE, m_stState);
  DDX_Control(data, IDC_STATIC_TIME_LABEL, m_stTimeLabel);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
  DDX_Control(data, IDC_BTN_EXAMINE, m_btnExamine);
}

void CDlgAgaInside::BindEvent() { m_btnExamine.m_OnClick.bind(this, &CDlgAgaInside::OnBtnExamineBtnClick); }

void CDlgAgaInside::SetHeroJson(const Json::Value& reply, int index) {
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray() || index < 0 || index >= static_cast<int>(heroes.size())) return;
  const Json::Value& hero = heroes[index];
  // This is a position in the reply's heroes array, not a hero id, so it fits only the order of
  // that reply.
  m_nHeroIndex = index;

  std::string icon;
  const int state = getSysResManager()->GetHeroState(hero, icon);
  m_stState.SetWindowTextWithUTF8(getSysResManager()->GetHeroStateName(state));
  // Drawn to its box, as in the hero list: unstretched, the small screen's
  // smaller box would cut the icon to a corner.
  SetSpriteFrame(m_imgState, HeroSpriteOf(kSpriteHeroState), state + kStateFrameBase, true);

  const Json::Value& head = jsonget::Member(hero, "icon");
  // Without an "icon" member the head picture is left as it was.
  if (!head.isNull()) SetSpriteFrame(m_imgHead, HeroSpriteOf(kSpritePortrait), jsonget::ToInt(head), true);

  const unsigned colour = HeroListColour(hero, state);
  m_stName.m_dwColor = colour;
  m_stLevel.m_dwColor = colour;
  m_stName.SetWindowTextWithUTF8(jsonget::String(hero, "name").c_str());
  m_stLevel.SetWindowTextWithUTF8((" " + FillNumbers(HudText(kTextLevelInBrackets), {jsonget::Int(hero, "lv")})).c_str());

  const Json::Value& troop = jsonget::Member(hero, "troop");
  m_stPower.SetWindowText(Decimal(jsonget::Int(hero, "power")).c_str());
  m_stSoldier.SetWindowText(Decimal(jsonget::Int(troop, "soldierNum")).c_str());
  // A marching hero shows the city it is heading for; in any other state the troop's own cityID is
  // shown, in the other colour.
  if (state == kHeroStateMarching) {
    m_stPlace.m_dwColor = kColourTarget;
    m_stPlace.SetWindowTextWithUTF8(getSysResManager()->GetCityName(jsonget::Int(troop, "targetID")).c_str());
  } else {
    m_stPlace.m_dwColor = kColourCity;
    m_stPlace.SetWindowTextWithUTF8(getSysResManager()->GetCityName(jsonget::Int(troop, "cityID")).c_str());
  }

  // Zero means the hero has no end time, which is different from one that has passed: the first
  // shows dashes, the second a zero time.
  const int64_t end = HeroEndTime(hero);
  if (end == 0) {
    m_stTime.SetWindowText(kNoEnd);
  } else {
    // An end already past shows as ended, never as a wrapped-around time.
    const int64_t left = end - platform::WallClockSeconds();
    m_stTime.SetWindowText(left > 0 ? TimeLeftText(left) : kEnded);
  }
}

void CDlgAgaInside::SetGoOutTime(const s_go_time& record) {
  // Resetting the start time and the counted seconds together lets a new record be set at any
  // moment without inheriting time from the old one.
  m_goTime = record;
  m_nLastUpdate = platform::WallClockSeconds();
  m_nCountedSecs = 0;
}

void CDlgAgaInside::UpdateGoTime() {
  const int64_t now = platform::WallClockSeconds();
  // A row can be painted many times within one second; those paints leave before any text is
  // built.
  if (now == m_nLastUpdate) return;
  // With 90 seconds left and paints 10 and 25 seconds after the start, the count becomes 10 and
  // then 25, so 80 and 65 are shown. Setting the clock back makes the difference negative and the
  // time left grows by that much.
  m_nCountedSecs += now - m_nLastUpdate;
  m_nLastUpdate = now;
  const int64_t left = m_goTime.nSecondsLeft - m_nCountedSecs;
  if (left > 0) {
    m_stTime.SetWindowText(TimeLeftText(left));
    return;
  }
  // With the remainder at 0 and the count still growing, the result stays below zero while the
  // clock runs forward, so the final text remains.
  m_goTime.nSecondsLeft = 0;
  m_stTime.SetWindowText(m_goTime.bHasEnd ? kEnded : kNoEnd);
}

void CDlgAgaInside::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  // The text is brought up to date before the base class paints, so this paint does not lag behind
  // the count.
  UpdateGoTime();
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}

void CDlgAgaInside::OnBtnExamineBtnClick() {
  const int screen = GetUI()->CreateDialog(kHeroScreenId, 0);
  GetUI()->SetShow(screen, true, true);
  // The index itself travels in the pointer argument, so the receiver must cast it back to an
  // integer and never dereference it.
  GetUI()->SetParam(screen, kCodeHeroScreenHero, reinterpret_cast<void*>(static_cast<intptr_t>(m_nHeroIndex)));
  GetUI()->SetParam(GetUI()->CreateDialog(CDlgHoldList::IDD, 0), CDlgHoldList::kCodeHide, nullptr);
}
