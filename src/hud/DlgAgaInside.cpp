#include "hud/DlgAgaInside.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/SpriteManage.h"
#include "core/SysResManager.h"
#include "hud/DlgHoldList.h"
#include "hud/HoldRows.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgAgaInside, CDlgAgaInside::IDD);

namespace {

constexpr int kHeadSprite = 0;
constexpr int kStateSprite = 2;
constexpr int kStateFrameBase = 10;
constexpr int kStateInjured = 2;
constexpr int kStateMarching = 3;
constexpr int kTypeNamed = 2;
constexpr unsigned kColourNamed = 0xFFFF00;
constexpr unsigned kColourPlain = 0xFFFFFF;
constexpr unsigned kColourInjured = 0x808080;
constexpr unsigned kColourTarget = 0xFF0000;
constexpr unsigned kColourCity = 0xFFEDA4;
constexpr const char* kNoEnd = "--";
constexpr const char* kEnded = "00:00:00";

// A sprite frame on an image control; false (image unchanged) when the
// sprite or the frame is missing.
bool ShowSpriteFrame(CCtrlImage& image, int spriteId, int frame, bool stretch) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(spriteId);
  tagRECT rect{0, 0, 0, 0};
  if (!sprite || !sprite->GetImageObj() || !sprite->GetFrameRect(frame, &rect)) return false;
  // Sprite frames end inclusive; the image takes the end past the last pixel.
  ++rect.right;
  ++rect.bottom;
  image.SetImage(sprite->GetImageObj(), rect, stretch);
  return true;
}

// hh:mm:ss of a positive number of seconds, held to what the text takes.
const char* TimeLeftText(int64_t seconds) {
  return CTString::SecondToString(seconds > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(seconds));
}

std::string Decimal(int value) {
  char text[16];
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
  m_nHeroIndex = index;

  std::string icon;
  const int state = getSysResManager()->GetHeroState(hero, icon);
  m_stState.SetWindowTextWithUTF8(getSysResManager()->GetHeroStateName(state));
  ShowSpriteFrame(m_imgState, kStateSprite, state + kStateFrameBase, false);

  const Json::Value& head = jsonget::Member(hero, "icon");
  if (!head.isNull()) ShowSpriteFrame(m_imgHead, kHeadSprite, jsonget::ToInt(head), true);

  unsigned colour = jsonget::Int(hero, "type") == kTypeNamed ? kColourNamed : kColourPlain;
  if (state == kStateInjured) colour = kColourInjured;
  m_stName.m_dwColor = colour;
  m_stLevel.m_dwColor = colour;
  m_stName.SetWindowTextWithUTF8(jsonget::String(hero, "name").c_str());
  m_stLevel.SetWindowText((" (Lv." + Decimal(jsonget::Int(hero, "lv")) + ")").c_str());

  const Json::Value& troop = jsonget::Member(hero, "troop");
  m_stPower.SetWindowText(Decimal(jsonget::Int(hero, "power")).c_str());
  m_stSoldier.SetWindowText(Decimal(jsonget::Int(troop, "soldierNum")).c_str());
  if (state == kStateMarching) {
    m_stPlace.m_dwColor = kColourTarget;
    m_stPlace.SetWindowTextWithUTF8(getSysResManager()->GetCityName(jsonget::Int(troop, "targetID")).c_str());
  } else {
    m_stPlace.m_dwColor = kColourCity;
    m_stPlace.SetWindowTextWithUTF8(getSysResManager()->GetCityName(jsonget::Int(troop, "cityID")).c_str());
  }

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
  m_goTime = record;
  m_nLastUpdate = platform::WallClockSeconds();
  m_nCountedSecs = 0;
}

void CDlgAgaInside::UpdateGoTime() {
  const int64_t now = platform::WallClockSeconds();
  if (now == m_nLastUpdate) return;
  m_nCountedSecs += now - m_nLastUpdate;
  m_nLastUpdate = now;
  const int64_t left = m_goTime.nSecondsLeft - m_nCountedSecs;
  if (left > 0) {
    m_stTime.SetWindowText(TimeLeftText(left));
    return;
  }
  m_goTime.nSecondsLeft = 0;
  m_stTime.SetWindowText(m_goTime.bHasEnd ? kEnded : kNoEnd);
}

void CDlgAgaInside::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  UpdateGoTime();
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}

void CDlgAgaInside::OnBtnExamineBtnClick() {
  const int screen = GetUI()->CreateDialog(kHeroScreenId, 0);
  GetUI()->SetShow(screen, true, true);
  GetUI()->SetParam(screen, kCodeHeroScreenHero, reinterpret_cast<void*>(static_cast<intptr_t>(m_nHeroIndex)));
  GetUI()->SetParam(GetUI()->CreateDialog(CDlgHoldList::IDD, 0), CDlgHoldList::kCodeHide, nullptr);
}
