/*
 * Turns a hero record from a JSON reply into an army_goout and shows such an entry as a row of
 * controls. Read fills the entry from the record and tells whether the hero belongs in the list,
 * but it leaves the travel, crop and power fields at their defaults, which the row draws as not
 * yet known. The entry reaches the row through SetParam code 1, and SetArmyGoOut copies it and
 * paints from the copy. A click on the check box goes the other way, as a message to the setup
 * dialog.
 */
#include "army/DlgGoOutList.h"

#include <cstdio>

#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgGoOutList, CDlgGoOutList::IDD);

namespace dlg_go_out_list {

constexpr int kTextLevel = 57084013;  // the hero's level in brackets
constexpr int kTextRounds = 57060033;  // the rounds the crop lasts
constexpr int kTextOneRound = 60000208;

// Writes out only for an integer member, so the caller's default survives otherwise: a "lv" sent
// as text leaves level at -1.
void TakeInt(const Json::Value& from, const char* key, int& out) {
  const Json::Value& v = jsonget::Member(from, key);
  if (v.isInt() || v.isUInt()) out = jsonget::ToInt(v);
}

// A number, or "--" for one below 0, in the colour given.
void ShowNumber(CCtrlStatic& label, int value, unsigned colour) {
  char text[32];
  if (value < 0) {
    std::snprintf(text, sizeof text, "--");
  } else {
    std::snprintf(text, sizeof text, "%d", value);
  }
  label.m_dwColor = colour;
  label.SetWindowText(text);
}

}  // namespace dlg_go_out_list

unsigned MarchTravelSeconds(const Json::Value& time) {
  // The separate bool test keeps true and false out however the JsonCpp in use classes them; true
  // would otherwise become a journey of one second.
  if (!time.isNumeric() || time.isBool()) return 0;
  const double seconds = time.asDouble();
  // The negated comparison also rejects NaN, which compares false with everything. The upper bound
  // is the largest 32-bit unsigned value, as casting a larger double is undefined. 90.7 passes and
  // becomes 90.
  if (!(seconds >= 0.0) || seconds > 4294967295.0) return 0;
  return static_cast<unsigned>(seconds);
}

// Resets the whole entry first, so a reused one carries nothing over from another hero.
// travelKnown, power and the other fields not read here are reset too and have to be set after
// this call.
bool army_goout::Read(const Json::Value& hero) {
  namespace d = dlg_go_out_list;
  *this = army_goout();
  const Json::Value& name = jsonget::Member(hero, "name");
  if (name.isString()) heroName = name.asString();
  d::TakeInt(hero, "id", heroId);
  d::TakeInt(hero, "lv", level);
  const Json::Value& troop = jsonget::Member(hero, "troop");
  if (!troop.isNull()) {
    d::TakeInt(troop, "cityID", troopCityId);
    d::TakeInt(troop, "soldierID", soldierId);
    d::TakeInt(troop, "soldierNum", soldierNum);
    d::TakeInt(troop, "formationID", formationId);
    d::TakeInt(troop, "status", troopStatus);
    d::TakeInt(troop, "forecastRound", forecastRound);
    d::TakeInt(troop, "id", troopId);
    const Json::Value& carried = jsonget::Member(troop, "carrys");
    if (carried.isArray()) {
      // Takes at most the four values carrys can hold. A shorter array leaves the rest at 0, so
      // [500, 20] gives 500, 20, 0, 0.
      for (unsigned i = 0; i < 4 && i < carried.size(); ++i) {
        const Json::Value& v = carried[i];
        if (v.isInt() || v.isUInt()) carrys[i] = jsonget::ToInt(v);
      }
    }
  }
  troopCityName = getSysResManager()->GetCityName(troopCityId);
  // Both fields start at -1, so a hero without a troop record fails here without a test of its
  // own.
  return soldierNum > 0 && troopStatus == 0;
}

void CDlgGoOutList::DoDataExchange(void* data) {
  for (int i = 0; i < 4; ++i) DDX_Control(data, 1016 + i, m_imgDecor[i]);
  DDX_Control(data, IDC_CHECK, m_chkSelect);
  DDX_Control(data, IDC_NAME, m_stName);
  DDX_Control(data, IDC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_CITY, m_stCity);
  DDX_Control(data, IDC_AWAY, m_stAway);
  DDX_Control(data, IDC_POWER, m_stPower);
  DDX_Control(data, IDC_CROP, m_stCrop);
  DDX_Control(data, IDC_ROUND, m_stRound);
  DDX_Control(data, IDC_COUNT, m_stCount);
  // Uses ids 1020 to 1023. IDC_COUNT is 1024, so the run cannot grow without renumbering.
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_CARRY0 + i, m_stCarry[i]);
  const int captions[5] = {1004, 1006, 1008, 1010, 1012};
  for (int i = 0; i < 5; ++i) DDX_Control(data, captions[i], m_stCaptions[i]);
  DDX_Control(data, IDC_IMG_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_IMG_FORMATION, m_imgFormation);
}

void CDlgGoOutList::BindEvent() { m_chkSelect.m_OnClick.bind(this, &CDlgGoOutList::OnCheckClick); }

void CDlgGoOutList::SetParam(int code, void* data) {
  if (code == 1 && data) SetArmyGoOut(static_cast<const army_goout*>(data));
}

// The message names neither the row nor its tick, so the setup has to read the states from the
// rows, for which GetCheckCtlState is there.
void CDlgGoOutList::OnCheckClick() {
  IUI* ui = GetUI();
  ui->SetParam(ui->CreateDialog(kDlgSetup, 0), kCodeRecount, HeroParam(1));
}

void CDlgGoOutList::SetArmyGoOut(const army_goout* entry) {
  namespace d = dlg_go_out_list;
  if (!entry) return;
  m_entry = *entry;
  m_stName.m_dwColor = kNormalColour;
  m_stName.SetWindowTextWithUTF8(m_entry.heroName.c_str());
  m_stLevel.SetWindowTextWithUTF8(FillFormat(HudText(d::kTextLevel), {m_entry.level}).c_str());
  m_stCity.SetWindowTextWithUTF8(m_entry.troopCityName.c_str());
  // Before a target is chosen (no travel known) nothing is wrong yet.
  if (m_entry.awayFromTarget || !m_entry.travelKnown) {
    d::ShowNumber(m_stAway, m_entry.soldierNum, kNormalColour);
  } else {
    // Reached when travelKnown is true and awayFromTarget is false; the label then holds a warning
    // text in place of the soldier count.
    m_stAway.m_dwColor = kWarningColour;
    m_stAway.SetWindowTextWithUTF8(getSysResManager()->GetIniString(53, 202, 1));
  }
  d::ShowNumber(m_stCount, m_entry.soldierNum, kNormalColour);
  d::ShowNumber(m_stCrop, m_entry.cropNeeded,
                m_entry.enoughCrop || !m_entry.travelKnown ? kNormalColour : kWarningColour);
  d::ShowNumber(m_stPower, m_entry.power, kNormalColour);
  m_stRound.SetWindowTextWithUTF8(FillCount(d::kTextRounds, d::kTextOneRound, m_entry.forecastRound).c_str());
  for (int i = 0; i < 4; ++i) d::ShowNumber(m_stCarry[i], m_entry.carrys[i], kNormalColour);
  CMySprite* soldiers = HeroSpriteOf(kSpriteSoldier);
  // An id still at -1 has no frame to ask for, so the picture is left as it was.
  if (soldiers && m_entry.soldierId >= 0) SetSpriteFrame(m_imgSoldier, soldiers, m_entry.soldierId, true);
  CMySprite* formations = HeroSpriteOf(kSpriteFormation);
  if (formations && m_entry.formationId >= 0) SetSpriteFrame(m_imgFormation, formations, m_entry.formationId, true);
}
