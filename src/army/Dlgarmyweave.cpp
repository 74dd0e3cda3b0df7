/*
 * Turns the troop reply 406 into pages of soldier slots, linked sliders and a crop forecast, then
 * builds the weave or dismissal request from what the player left on screen. Apply406 keeps the
 * reply and parses the soldier types, and ShowTroop draws from that kept state, both then and on a
 * page turn. Selections, slider changes and page turns meet in m_nSoldierNum, m_dCapacity and
 * m_carried, from which the load and its limit are worked out. SetHeroId has to come before the
 * hero list, because the list is searched by that id. OnResult closes the cycle by hiding the
 * frame and telling other screens.
 */
#include "army/Dlgarmyweave.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "army/ArmyTroop.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgarmyweave, CDlgarmyweave::IDD);

namespace dlg_army_weave {

constexpr int kTextRounds = 57000106;  // the rounds the crop lasts
constexpr int kTextOneRound = 60000209;
constexpr int kTextCropRounds = 57060033;  // the same, as the crop slider moves
constexpr int kTextCropOneRound = 60000208;

void SetEditNumber(CCtrlEdit& edit, int value) {
  char text[24];
  std::snprintf(text, sizeof text, "%d", value);
  edit.SetWindowText(text);
}

// Blank or non-numeric text reads as 0, so an emptied soldier count goes the same way as a typed 0
// in OnPressWevasClick.
int EditNumber(const CCtrlEdit& edit) { return std::atoi(edit.GetText().c_str()); }

// Leaves the slider at 0, so a caller has to set the wanted value after the range, never before
// it.
void SetSliderRange(CCtrlSlider& slider, int maximum) {
  slider.m_nMin = 0;
  slider.m_nMax = maximum;
  slider.SetValue(0);
}

// A number given as an integer or a floating value; 0.0 for anything else.
double Real(const Json::Value& v) {
  if (v.isNumeric() && !v.isBool()) return v.asDouble();
  return 0.0;
}

const char* SoldierName(int soldierId) { return getSysResManager()->GetIniString(5, soldierId, 1); }

}  // namespace dlg_army_weave

// Out-of-class definitions for arrays that are used by address, as std::begin does in
// HeroMaxCaption. From C++17 on the in-class declarations already define them.
constexpr int CDlgarmyweave::kResEdit[4];
constexpr int CDlgarmyweave::kResSlider[4];
constexpr int CDlgarmyweave::kResAvail[4];
constexpr int CDlgarmyweave::kCaptions[15];

CDlgarmyweave::CDlgarmyweave() = default;

void CDlgarmyweave::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  for (int i = 0; i < 15; ++i) DDX_Control(data, kCaptions[i], m_stCaption[i]);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_BTN_TACTICS, m_btnTactics);
  DDX_Control(data, IDC_IMG_FORMATION, m_imgFormation);
  // Slot images sit on every second id while the counts are consecutive: for i = 2 the formation
  // is 1015, the soldier image 1029 and the count 1077.
  for (int i = 0; i < kSlots; ++i) {
    DDX_Control(data, IDC_IMG_FORMATION_SLOT1 + 2 * i, m_imgFormationSlot[i]);
    DDX_Control(data, IDC_IMG_SOLDIER_SLOT1 + 2 * i, m_imgSoldierSlot[i]);
    DDX_Control(data, IDC_STATIC_SLOT_COUNT1 + i, m_stSlotCount[i]);
  }
  DDX_Control(data, IDC_BTN_PREVIOUS, m_btnPrevious);
  DDX_Control(data, IDC_BTN_NEXT, m_btnNext);
  DDX_Control(data, IDC_EDIT_SOLDIERS, m_editSoldiers);
  DDX_Control(data, IDC_SLIDER_SOLDIERS, m_sliderSoldiers);
  DDX_Control(data, IDC_STATIC_HERO_MAX, m_stHeroMax);
  DDX_Control(data, IDC_STATIC_SLIDER_MAX, m_stSliderMax);
  DDX_Control(data, IDC_STATIC_MAX, m_stMax);
  // The ids do not rise with the row (row 1 has edit 1052, row 2 has 1050), so the three tables
  // must keep one resource at the same index. That index is also the one used in s_res_all.
  for (int i = 0; i < 4; ++i) {
    DDX_Control(data, kResEdit[i], m_editRes[i]);
    DDX_Control(data, kResSlider[i], m_sliderRes[i]);
    DDX_Control(data, kResAvail[i], m_stAvail[i]);
  }
  DDX_Control(data, IDC_STATIC_FORECAST, m_stForecast);
  DDX_Control(data, IDC_STATIC_LOAD, m_stLoad);
  DDX_Control(data, IDC_STATIC_ATTACK, m_stAttack);
  DDX_Control(data, IDC_STATIC_DEFEND, m_stDefend);
}

void CDlgarmyweave::BindEvent() {
  m_btnTactics.m_OnClick.bind(this, &CDlgarmyweave::OnBtnTacticsClick);
  m_btnPrevious.m_OnClick.bind(this, &CDlgarmyweave::OnBtnPreviousClick);
  m_btnNext.m_OnClick.bind(this, &CDlgarmyweave::OnBtnNextClick);
  // Handlers take slots counted from 1 while the arrays count from 0, hence the shift by one in
  // each binding.
  m_imgSoldierSlot[0].m_OnClick.bind([this] { OnSoldierSlot(1); });
  m_imgSoldierSlot[1].m_OnClick.bind([this] { OnSoldierSlot(2); });
  m_imgSoldierSlot[2].m_OnClick.bind([this] { OnSoldierSlot(3); });
  m_imgSoldierSlot[3].m_OnClick.bind([this] { OnSoldierSlot(4); });
  m_imgSoldierSlot[4].m_OnClick.bind([this] { OnSoldierSlot(5); });
  m_imgSoldierSlot[5].m_OnClick.bind([this] { OnSoldierSlot(6); });
  m_imgFormationSlot[0].m_OnClick.bind([this] { OnFormationSlot(1); });
  m_imgFormationSlot[1].m_OnClick.bind([this] { OnFormationSlot(2); });
  m_imgFormationSlot[2].m_OnClick.bind([this] { OnFormationSlot(3); });
  m_imgFormationSlot[3].m_OnClick.bind([this] { OnFormationSlot(4); });
  m_imgFormationSlot[4].m_OnClick.bind([this] { OnFormationSlot(5); });
  m_imgFormationSlot[5].m_OnClick.bind([this] { OnFormationSlot(6); });
  m_sliderSoldiers.m_OnValueChanged.bind(this, &CDlgarmyweave::OnSoldierSliderChanged);
  // One handler serves the four resource sliders. It finds the row from the control id through
  // ResIndexOfSlider, so a new slider also needs its entry in kResSlider.
  for (CCtrlSlider& slider : m_sliderRes) slider.m_OnValueChanged.bind(this, &CDlgarmyweave::OnResSliderChanged);
}

bool CDlgarmyweave::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stName.SetWindowText("");
  ShowHeroMax(nullptr);
  // The same check sprite is attached to all the slots; selecting only switches m_bSpriteShown.
  // ClearSlots runs after the attaching so that no check shows before a selection.
  m_pCheck = HeroSpriteOf(kSpriteCheck);
  for (int i = 0; i < kSlots; ++i) {
    m_imgSoldierSlot[i].AppendSprite(m_pCheck);
    m_imgFormationSlot[i].AppendSprite(m_pCheck);
  }
  ClearSlots(true);
  m_editSoldiers.BindSlider(&m_sliderSoldiers);
  for (int i = 0; i < 4; ++i) m_editRes[i].BindSlider(&m_sliderRes[i]);
  return true;
}

// Code 0 carries a pointer to a JSON reply, which ApplyHeroList copies, so it need only live for
// the call. Codes 3 and 4 carry a number, read by HeroParamInt.
void CDlgarmyweave::SetParam(int code, void* data) {
  switch (code) {
    case 0:
      if (data) ApplyHeroList(*static_cast<const Json::Value*>(data));
      break;
    case 3: m_nManorId = HeroParamInt(data); break;
    case 4: m_nMode = HeroParamInt(data); break;
    default: break;
  }
}

void CDlgarmyweave::SetHeroId(int id) {
  m_nHeroId = id;
  m_bRoundsKnown = false;
  ShowHeroMax(nullptr);
}

// Finds the caption by id instead of a fixed index; today 1041 stands at index 6. The id must stay
// in kCaptions, because a failed search would give index 15, one past the last caption.
CCtrlStatic& CDlgarmyweave::HeroMaxCaption() {
  const int* caption = std::find(std::begin(kCaptions), std::end(kCaptions), IDC_STATIC_HERO_MAX_CAPTION);
  return m_stCaption[caption - std::begin(kCaptions)];
}

void CDlgarmyweave::ShowHeroMax(const int* soldierMax) {
  if (soldierMax) {
    ArmySetNumber(m_stHeroMax, "%d", *soldierMax);
  } else {
    m_stHeroMax.SetWindowText("");
  }
  m_stHeroMax.SetVisible(soldierMax != nullptr);
  HeroMaxCaption().SetVisible(soldierMax != nullptr);
}

// Takes a slot counted from 1 and turns the other checks off in the same pass, so at most one slot
// of a row is checked. A slot outside 1 to 6 clears the whole row.
void CDlgarmyweave::ShowCheck(CMyUIImageEx* slots, int slot) {
  for (int i = 0; i < kSlots; ++i) slots[i].m_bSpriteShown = i == slot - 1;
}

// A page turn passes false, because only the soldier types are paged and the formation images must
// survive it.
void CDlgarmyweave::ClearSlots(bool formations) {
  for (int i = 0; i < kSlots; ++i) {
    ClearSpriteFrame(m_imgSoldierSlot[i]);
    m_imgSoldierSlot[i].m_bSpriteShown = false;
    m_stSlotCount[i].SetWindowText("");
    if (!formations) continue;
    ClearSpriteFrame(m_imgFormationSlot[i]);
    m_imgFormationSlot[i].m_bSpriteShown = false;
  }
}

// Keeps the integer entries in reply order, so a position in m_formations is also the slot
// position. Entries past the sixth stay in the list but get no image.
void CDlgarmyweave::ReadFormations(const Json::Value& formations) {
  m_formations.clear();
  m_nFormationCount = formations.isArray() ? static_cast<int>(formations.size()) : 0;
  if (!formations.isArray()) return;
  CMySprite* sprite = HeroSpriteOf(kSpriteFormation);
  for (const Json::Value& f : formations) {
    if (!f.isInt()) continue;
    if (m_formations.empty()) m_nSelFormation = 0;
    const int slot = static_cast<int>(m_formations.size());
    m_formations.push_back(f.asInt());
    if (slot < kSlots) {
      SetSpriteFrame(m_imgFormationSlot[slot], sprite, f.asInt(), true);
      m_imgFormationSlot[slot].m_bSpriteShown = false;
    }
  }
}

// Fills the dialog from the hero list. The troop id falls back to -1 first, so a hero who is
// absent or has no troop does not keep the id of an earlier one.
void CDlgarmyweave::ApplyHeroList(const Json::Value& reply) {
  namespace d = dlg_army_weave;
  m_nTroopId = -1;
  m_json402 = reply;
  ShowHeroMax(nullptr);
  ClearSlots(true);
  m_formations.clear();
  const Json::Value& heroes = jsonget::Member(m_json402, "heroes");
  m_nHeroIndex = -1;
  if (!heroes.isArray()) return;
  for (Json::ArrayIndex i = 0; i < heroes.size(); ++i) {
    int id = 0;
    if (HeroInt(heroes[i], "id", id) && id == m_nHeroId) {
      m_nHeroIndex = static_cast<int>(i);
      break;
    }
  }
  const Json::Value& hero = HeroAt(m_json402, m_nHeroIndex);
  const Json::Value& troop = jsonget::Member(hero, "troop");
  if (troop.isNull()) return;
  // Kept for later: CheckFormation looks for this id among the formations when reply 406 arrives.
  HeroInt(troop, "formationID", m_nPreFormation);
  ReadFormations(jsonget::Member(hero, "formations"));
  // Shared by the reads below, so each use depends on HeroInt having reported success for its own
  // key.
  int value = 0;
  HeroInt(troop, "id", m_nTroopId);
  if (HeroInt(troop, "formationID", value)) SetSpriteFrame(m_imgFormation, HeroSpriteOf(kSpriteFormation), value, true);
  if (HeroInt(troop, "soldierID", value)) {
    m_stName.SetWindowTextWithUTF8(d::SoldierName(value));
    SetSpriteFrame(m_imgSoldierSlot[0], HeroSpriteOf(kSpriteSoldier), value, true);
    ShowCheck(m_imgSoldierSlot, 1);
    m_nSelSoldier = 0;
    int count = 0;
    if (HeroInt(troop, "soldierNum", count)) ArmySetNumber(m_stSlotCount[0], "%d", count);
  }
  if (HeroInt(troop, "soldierMax", value)) ShowHeroMax(&value);
  if (HeroInt(troop, "soldierNum", value)) d::SetEditNumber(m_editSoldiers, value);
  if (HeroInt(troop, "carryMax", value)) ArmySetNumber(m_stLoad, "%d", value);
  if (HeroInt(troop, "forecastRound", value)) {
    m_stForecast.SetWindowTextWithUTF8(FillCount(d::kTextRounds, d::kTextOneRound, value).c_str());
    SetForecastRounds(value);
  }
  const Json::Value& carrys = jsonget::Member(troop, "carrys");
  if (carrys.isArray()) {
    for (unsigned i = 0; i < 4; ++i) d::SetEditNumber(m_editRes[i], jsonget::as::Int(jsonget::Element(carrys, i)));
  }
}

void CDlgarmyweave::Apply406(const Json::Value& reply) {
  namespace d = dlg_army_weave;
  m_json406 = reply;
  m_page.current = 1;
  // While this is set, TapSoldier keeps the carried amounts just read from the reply instead of
  // emptying them, so it must stay set until ShowTroop returns.
  m_bParsing = true;
  SetViewPos({0, 0});
  ClearSlots(true);
  m_nHeldIndex = -1;
  m_formations.clear();
  m_soldiers.clear();

  ReadFormations(jsonget::Member(reply, "formations"));

  const Json::Value& soldiers = jsonget::Member(reply, "soldiers");
  const Json::Value& held = jsonget::Member(reply, "holdSoldier");
  // The held type is read afresh for every reply, so a reply without it
  // never weaves the type of an earlier troop.
  m_nHeldId = 0;
  m_nHeldNum = 0;
  m_bHeldFound = false;
  HeroInt(held, "id", m_nHeldId);
  HeroInt(held, "num", m_nHeldNum);
  if (soldiers.isArray()) {
    for (const Json::Value& entry : soldiers) {
      // A fresh record each: a missing key never takes the previous entry's.
      s_soldiers s;
      HeroInt(entry, "id", s.id);
      HeroInt(entry, "num", s.num);
      s.appetite = d::Real(jsonget::Member(entry, "appetite"));
      s.capacity = d::Real(jsonget::Member(entry, "capacity"));
      m_soldiers.push_back(s);
    }
    // A held type missing from the list is appended so that it can still be selected. Its num is
    // then the held count itself and m_bHeldFound stays false, which stops the held soldiers from
    // being added a second time.
    if (!held.isNull()) {
      for (const s_soldiers& s : m_soldiers) m_bHeldFound = m_bHeldFound || s.id == m_nHeldId;
      if (!m_bHeldFound) {
        s_soldiers s;
        s.id = m_nHeldId;
        s.num = m_nHeldNum;
        s.appetite = d::Real(jsonget::Member(held, "appetite"));
        s.capacity = d::Real(jsonget::Member(held, "capacity"));
        m_soldiers.push_back(s);
      }
    }
  }
  m_nSoldierTypes = static_cast<int>(m_soldiers.size());

  m_page.perPage = kSlots;
  m_page.total = m_nSoldierTypes;
  // Rounds up, so 13 types give (13 + 5) / 6 = 3 pages.
  m_page.pages = (m_nSoldierTypes + kSlots - 1) / kSlots;
  m_nHeldIndex = -1;
  for (int i = 0; i < m_nSoldierTypes; ++i) {
    if (m_soldiers[i].id == m_nHeldId) {
      m_nHeldIndex = i;
      break;
    }
  }
  // Opens on the page with the held type: index 8 gives (8 + 1 + 5) / 6 = page 2 and position 8 %
  // 6 = 2. An index of -1 also lands on page 1.
  m_page.current = m_nHeldIndex <= 5 ? 1 : (m_nHeldIndex + 1 + kSlots - 1) / kSlots;
  if (m_nHeldIndex == -1 && m_nSoldierTypes > 0) {
    m_nHeldIndex = 0;
    m_page.posInPage = 0;
  } else {
    m_page.posInPage = m_nHeldIndex % kSlots;
  }

  ShowTroop();
  m_bParsing = false;
}

// The order matters. ApplyResources reads soldierMax, the load and the available amounts that
// SelectAfterPage needs, and ApplyKingSetting comes last because it overrides the values and
// slider states set before it, for the type selected by then.
void CDlgarmyweave::ShowTroop() {
  ShowPage();
  ApplyResources();
  ApplyTactics();
  CheckFormation();
  SelectAfterPage();
  SetPageButtons();
  ApplyKingSetting();
}

void CDlgarmyweave::ShowPage() {
  // Index of the page's first type: page 1 starts at 0, page 2 at 6.
  const int first = HeldInt(int64_t{m_page.current} * kSlots - kSlots);
  CMySprite* sprite = HeroSpriteOf(kSpriteSoldier);
  int slot = 0;
  for (int i = first; i >= 0 && i - first < 7 && i < m_nSoldierTypes; ++i) {
    const s_soldiers& s = m_soldiers[i];
    // Soldiers already in the troop count as available on top of those on hand: 40 on hand and 60
    // held make 100. This holds only when the reply listed the type itself.
    const bool held = s.id == m_nHeldId && m_bHeldFound;
    const int available = HeldInt(int64_t{s.num} + (held ? m_nHeldNum : 0));
    if (s.id <= 0 || available <= 0) continue;
    if (slot < kSlots) {
      SetSpriteFrame(m_imgSoldierSlot[slot], sprite, s.id, true);
      ArmySetNumber(m_stSlotCount[slot], "%d", available);
      ++slot;
    }
    // A first setting of the count slider; SelectAfterPage sets it again once ApplyResources has
    // read this reply's soldierMax.
    if (i == m_nHeldIndex && s.id == m_nHeldId) {
      SetSoldierSlider(std::min(m_nSoldierMax, m_nHeldNum), std::min(available, m_nSoldierMax));
    }
  }
  ShowCheck(m_imgSoldierSlot, 1);
}

void CDlgarmyweave::ApplyResources() {
  namespace d = dlg_army_weave;
  const Json::Value& reply = m_json406;
  m_carried = s_res_all();
  m_nSendSoldier = m_nHeldId;
  m_nSoldierNum = m_nHeldNum;
  m_stName.SetWindowTextWithUTF8(d::SoldierName(m_nHeldId));
  d::SetEditNumber(m_editSoldiers, m_nSoldierNum);
  const Json::Value& held = jsonget::Member(reply, "holdSoldier");
  if (!held.isNull()) {
    m_dCapacity = d::Real(jsonget::Member(held, "capacity"));
    const Json::Value& carrys = jsonget::Member(held, "carrys");
    if (carrys.isArray()) {
      for (unsigned i = 0; i < 4; ++i) m_carried.res[i] = jsonget::as::Int(jsonget::Element(carrys, i));
    }
  }
  if (HeroInt(reply, "soldierMax", m_nSoldierMax)) ArmySetNumber(m_stMax, "%d", m_nSoldierMax);
  const Json::Value& resource = jsonget::Member(reply, "resource");
  if (resource.isArray()) {
    for (unsigned i = 0; i < 4; ++i) {
      // What the troop already carries can be dealt out again, so it is added to the stock: 500 in
      // stock and 200 carried allow up to 700.
      m_available.res[i] = HeldInt(int64_t{jsonget::as::Int(jsonget::Element(resource, i))} + m_carried.res[i]);
    }
  }
  if (WeaveShowsActivity(m_nMode)) {
    m_stForecast.SetWindowText("--");
  } else {
    ShowForecast();
  }
  SetResourceSliders();
  ShowCarried();
  for (int i = 0; i < 4; ++i) ArmySetNumber(m_stAvail[i], "%d", m_available.res[i]);
}

void CDlgarmyweave::ShowForecast() {
  // No forecast handed (the hero screen and the king's command hand none)
  // is no count of rounds.
  if (!m_bRoundsKnown) {
    m_stForecast.SetWindowText("--");
    return;
  }
  m_stForecast.SetWindowTextWithUTF8(
      FillCount(dlg_army_weave::kTextCropRounds, dlg_army_weave::kTextCropOneRound, m_nRounds).c_str());
}

void CDlgarmyweave::ShowCarried() {
  for (int i = 0; i < 4; ++i) dlg_army_weave::SetEditNumber(m_editRes[i], m_carried.res[i]);
}

// Policies and tactics missing from the reply become 0, whereas a missing order array leaves the
// previous order in place. These values are not edited here; OnPressWevasClick sends them as they
// stand.
void CDlgarmyweave::ApplyTactics() {
  const Json::Value& reply = m_json406;
  m_nAttackPolicy = m_nDefensePolicy = m_nAttackTactics = m_nDefenseTactics = 0;
  HeroInt(reply, "attackPolicy", m_nAttackPolicy);
  HeroInt(reply, "defensePolicy", m_nDefensePolicy);
  HeroInt(reply, "attackTactics", m_nAttackTactics);
  HeroInt(reply, "defenseTactics", m_nDefenseTactics);
  const Json::Value& attack = jsonget::Member(reply, "attackOrder");
  const Json::Value& defense = jsonget::Member(reply, "defenseOrder");
  for (unsigned i = 0; i < 4; ++i) {
    if (attack.isArray()) m_attackOrder[i] = jsonget::as::Int(jsonget::Element(attack, i));
    if (defense.isArray()) m_defenseOrder[i] = jsonget::as::Int(jsonget::Element(defense, i));
  }
  ISysResManager* res = getSysResManager();
  m_stAttack.SetWindowTextWithUTF8(res->GetIniString(57, 600, m_nAttackPolicy > 0 ? 12 : 11));
  m_stDefend.SetWindowTextWithUTF8(res->GetIniString(57, 600, m_nDefensePolicy > 0 ? 12 : 11));
}

// Without a match the first formation is selected; if the id occurs more than once, the last
// occurrence wins.
void CDlgarmyweave::CheckFormation() {
  m_nSelFormation = 0;
  for (int i = 0; i < static_cast<int>(m_formations.size()); ++i) {
    if (m_formations[i] == m_nPreFormation) m_nSelFormation = i;
  }
  ShowCheck(m_imgFormationSlot, m_nSelFormation + 1);
}

void CDlgarmyweave::SelectAfterPage() {
  // When the remembered position holds no entry on this page, the first
  // slot is taken, so the name, counts and the type sent match the check.
  if (!TapSoldier(m_page.posInPage + 1)) TapSoldier(1);
}

void CDlgarmyweave::SetPageButtons() {
  m_btnPrevious.SetStatus(m_page.current == 1 ? enSTATUS_DISABLED : enSTATUS_NORMAL);
  m_btnNext.SetStatus(m_page.current == m_page.pages ? enSTATUS_DISABLED : enSTATUS_NORMAL);
}

// In the king's mode the load is fixed at as much crop as the selected type can carry: 200
// soldiers with capacity 1.5 give 300, shown as 300/300. The result goes to the controls and not
// to m_carried, which is why OnPressWevasClick reads the crop back from the available caption.
void CDlgarmyweave::ApplyKingSetting() {
  namespace d = dlg_army_weave;
  const bool king = m_nMode == kWeaveKing;
  if (king) {
    if (m_nSelSoldier >= 0 && m_nSelSoldier < m_nSoldierTypes) {
      const s_soldiers& s = m_soldiers[m_nSelSoldier];
      const int full = static_cast<int>(s.num * s.capacity);
      ArmySetNumber(m_stLoad, "%d/%d", full, full);
      ArmySetNumber(m_stAvail[kCrop], "%d", full);
      d::SetEditNumber(m_editRes[kCrop], full);
      if (full > 0) d::SetSliderRange(m_sliderRes[kCrop], full);
      m_sliderRes[kCrop].SetValue(full);
      SetSoldierSlider(s.num, s.num);
    }
    ShowForecast();
  }
  // Runs in the other modes too, so that sliders and edits locked for the king open again when the
  // mode changes.
  for (int i = 0; i < 4; ++i) {
    m_sliderRes[i].SetStatus(king ? enSTATUS_DISABLED : enSTATUS_NORMAL);
    m_editRes[i].m_bReadOnly = king;
  }
}

// Brings the sliders and the load caption in line with m_carried. It also works out the limit that
// OnPressWevasClick checks against, for example 200 soldiers times 2.5 is 500, so the count and
// capacity must be set before the call.
void CDlgarmyweave::SetResourceSliders() {
  for (int i = 0; i < 4; ++i) {
    if (m_available.res[i] > 0) dlg_army_weave::SetSliderRange(m_sliderRes[i], m_available.res[i]);
    m_sliderRes[i].SetValue(m_carried.res[i]);
  }
  m_nCapacityTotal = HeldIntOfReal(m_nSoldierNum * m_dCapacity);
  const int sum = HeldInt(int64_t{m_carried.res[0]} + m_carried.res[1] + m_carried.res[2] + m_carried.res[3]);
  ArmySetNumber(m_stLoad, "%d/%d", sum, m_nCapacityTotal);
}

void CDlgarmyweave::SetSoldierSlider(int value, int maximum) {
  if (maximum > 0) dlg_army_weave::SetSliderRange(m_sliderSoldiers, maximum);
  m_sliderSoldiers.SetValue(value);
  dlg_army_weave::SetEditNumber(m_editSoldiers, value);
  ArmySetNumber(m_stSliderMax, "%d", maximum);
}

// Selects the type behind a slot of the current page, for example page 2, slot 3 is index 12 - 6 +
// 3 - 1 = 8. Returns false and changes nothing when no type stands there, which SelectAfterPage
// relies on for its second try.
bool CDlgarmyweave::TapSoldier(int slot) {
  const int index = HeldInt(int64_t{m_page.current} * kSlots - kSlots + slot - 1);
  if (slot - 1 >= m_nSoldierTypes || index < 0 || index >= m_nSoldierTypes) return false;
  const s_soldiers& s = m_soldiers[index];
  m_nSelSoldier = index;
  ShowCheck(m_imgSoldierSlot, slot);
  m_stName.SetWindowTextWithUTF8(dlg_army_weave::SoldierName(s.id));
  int available = s.num;
  int value = s.num;
  if (s.id == m_nHeldId && m_bHeldFound) {
    available = HeldInt(int64_t{s.num} + m_nHeldNum);
    value = m_nHeldNum;
  }
  // Both the value and the slider's end are capped by soldierMax: with 80 on hand, 60 held and a
  // maximum of 100, the slider runs to 100 and stands at 60.
  const int shown = std::min(value, m_nSoldierMax);
  SetSoldierSlider(shown, std::min(available, m_nSoldierMax));
  m_nSoldierNum = shown;
  m_dCapacity = s.capacity;
  m_dAppetite = s.appetite;
  // Another type has another capacity, so a load chosen for the previous one is dropped.
  if (!m_bParsing) m_carried = s_res_all();
  ShowCarried();
  SetResourceSliders();
  return true;
}

void CDlgarmyweave::OnSoldierSlot(int slot) { TapSoldier(slot); }

void CDlgarmyweave::OnFormationSlot(int slot) {
  if (m_nFormationCount <= slot - 1) return;
  m_nSelFormation = slot - 1;
  ShowCheck(m_imgFormationSlot, slot);
}

// A new count changes the capacity, so the load starts again from zero instead of being cut down
// to fit.
void CDlgarmyweave::OnSoldierSliderChanged(unsigned, long value) {
  m_nSoldierNum = static_cast<int>(value);
  dlg_army_weave::SetEditNumber(m_editSoldiers, m_nSoldierNum);
  m_carried = s_res_all();
  SetResourceSliders();
  ShowCarried();
}

int CDlgarmyweave::ResIndexOfSlider(unsigned id) const {
  for (int i = 0; i < 4; ++i) {
    if (static_cast<unsigned>(kResSlider[i]) == id) return i;
  }
  return -1;
}

void CDlgarmyweave::OnResSliderChanged(unsigned id, long value) {
  const int i = ResIndexOfSlider(id);
  if (i < 0) return;
  if (i == kCrop && m_nMode == kWeaveKing) return;
  double others = 0.0;
  for (int j = 0; j < 4; ++j) others += j == i ? 0 : m_carried.res[j];
  // Never below 0: the other amounts may already fill the troop.
  const int room = std::max(0, HeldIntOfReal(m_nSoldierNum * m_dCapacity - others));
  m_carried.res[i] = value <= room ? static_cast<int>(value) : room;
  SetResourceSliders();
  dlg_army_weave::SetEditNumber(m_editRes[i], m_carried.res[i]);
  if (i != kCrop) return;
  // The count typed into the edit may be 0: no forecast then.
  m_nSoldierNum = dlg_army_weave::EditNumber(m_editSoldiers);
  const std::optional<int> rounds = CropRounds(m_carried.res[kCrop], m_nSoldierNum, m_dAppetite);
  // Without a result the last known forecast stays on screen.
  if (!rounds) return;
  SetForecastRounds(*rounds);
  ShowForecast();
}

// The page is lowered before the test, so on page 1 it reaches 0 and has to be put back.
void CDlgarmyweave::OnBtnPreviousClick() {
  if (--m_page.current <= 0) {
    m_page.current = 1;
    return;
  }
  Refresh();
}

void CDlgarmyweave::OnBtnNextClick() {
  if (++m_page.current > m_page.pages) {
    m_page.current = m_page.pages;
    return;
  }
  Refresh();
}

// Redraws from the kept reply without a new request. m_bParsing is off here, so selecting a type
// on the new page empties the load.
void CDlgarmyweave::Refresh() {
  SetViewPos({0, 0});
  ClearSlots(false);
  ShowTroop();
}

void CDlgarmyweave::OnPressWevasClick() {
  namespace d = dlg_army_weave;
  // An index out of range leaves the last id to send in place; for the soldier that is the held
  // type set by ApplyResources.
  if (m_nSelSoldier >= 0 && m_nSelSoldier < m_nSoldierTypes) m_nSendSoldier = m_soldiers[m_nSelSoldier].id;
  if (m_nSelFormation >= 0 && m_nSelFormation < static_cast<int>(m_formations.size())) {
    m_nSendFormation = m_formations[m_nSelFormation];
  }
  m_nSoldierNum = d::EditNumber(m_editSoldiers);
  if (m_nMode == kWeaveKing) {
    m_carried.res[kCrop] = std::atoi(m_stAvail[kCrop].GetWindowText());
  } else {
    // Typed amounts are checked apart from m_carried, so a refused entry leaves the load
    // untouched. Each must lie between 0 and what is available, and the sum must fit: with a limit
    // of 500, amounts of 200, 200, 0 and 150 are refused and nothing is sent.
    s_res_all typed;
    long long sum = 0;
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
      typed.res[i] = d::EditNumber(m_editRes[i]);
      sum += typed.res[i];
      ok = ok && typed.res[i] >= 0 && typed.res[i] <= m_available.res[i];
    }
    if (!ok || sum > m_nCapacityTotal) {
      ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(14, 34, 1));
      return;
    }
    m_carried = typed;
  }
  // A count of 0 for a troop that holds soldiers means dismissal. The return stands outside the
  // inner test, so without a troop id neither request goes out.
  if (m_nHeldNum > 0 && m_nSoldierNum == 0) {
    if (m_nTroopId > 0 && CRVLog::Format("{\"troopID\":%d,\"type\":%d}", m_nTroopId, 0)) {
      getNetDataCenter()->SendOP(kOpDismiss, CRVLog::tmpBuffer());
    }
    return;
  }
  const int* c = m_carried.res;
  const int* a = m_attackOrder;
  const int* o = m_defenseOrder;
  std::string body;
  char piece[96];
  // snprintf returns the length the full text would have had, so the copy is limited to what fits
  // in piece; a negative result is an error and adds nothing.
  auto add = [&](int n) {
    if (n > 0) body.append(piece, std::min<size_t>(static_cast<size_t>(n), sizeof piece - 1));
  };
  add(std::snprintf(piece, sizeof piece, "{\"id\":%d,", m_nHeroId));
  add(std::snprintf(piece, sizeof piece, "\"type\":%d,", WeaveRequestType(m_nMode)));
  add(std::snprintf(piece, sizeof piece, "\"manorID\":%d,", m_nManorId));
  add(std::snprintf(piece, sizeof piece, "\"soldierID\":%d,", m_nSendSoldier));
  add(std::snprintf(piece, sizeof piece, "\"soldierNum\":%d,", m_nSoldierNum));
  add(std::snprintf(piece, sizeof piece, "\"resource\":[%d,%d,%d,%d],", c[0], c[1], c[2], c[3]));
  add(std::snprintf(piece, sizeof piece, "\"formation\":%d,", m_nSendFormation));
  add(std::snprintf(piece, sizeof piece, "\"defensePolicy\":%d,", m_nDefensePolicy));
  add(std::snprintf(piece, sizeof piece, "\"defenseOrder\":[%d,%d,%d,%d],", o[0], o[1], o[2], o[3]));
  add(std::snprintf(piece, sizeof piece, "\"defenseTactics\":%d,", m_nDefenseTactics));
  add(std::snprintf(piece, sizeof piece, "\"attackPolicy\":%d,", m_nAttackPolicy));
  add(std::snprintf(piece, sizeof piece, "\"attackOrder\":[%d,%d,%d,%d],", a[0], a[1], a[2], a[3]));
  // The last field carries no comma, since the closing brace follows it. A field added after it
  // must move the comma as well.
  add(std::snprintf(piece, sizeof piece, "\"attackTactics\":%d", m_nAttackTactics));
  body += "}";
  getNetDataCenter()->SendOP(kOpWeave, body.c_str());
}

// The handle is kept, so later clicks show the same dialog again. The last call passes the address
// of m_json406 itself, not a copy made here.
void CDlgarmyweave::OnBtnTacticsClick() {
  IUI* ui = GetUI();
  if (m_hTactics < 0) m_hTactics = ui->CreateDialog(kDlgTactics, 0);
  ui->SetShow(m_hTactics, true, true);
  ui->SetParam(m_hTactics, 0, HeroParam(m_nHeroId));
  ui->SetParam(m_hTactics, 1, HeroParam(m_nMode));
  ui->SetParam(m_hTactics, 2, HeroParam(m_nSendFormation));
  ui->SetParam(m_hTactics, 3, HeroParam(1));
  ui->SetParam(m_hTactics, 5, HeroParam(0));
  ui->SetParam(m_hTactics, 4, &m_json406);
}

void CDlgarmyweave::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  if (!op.isInt()) return;
  if (op.asInt() == 406) {
    Apply406(reply);
  } else if (op.asInt() == kOpResult) {
    OnResult(reply);
  }
}

// An error text is shown whatever the result code says. The rest runs only for an integer ret of 0
// that answers this dialog's weave or dismissal, since reply 104 names its request in c_op.
void CDlgarmyweave::OnResult(const Json::Value& reply) {
  const Json::Value& err = jsonget::Member(reply, "errstr");
  if (err.isString()) ShowUsrAlertMsg_UTF8(err.asCString());
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  const Json::Value& ret = jsonget::Member(reply, "ret");
  if (!cop.isInt() || !jsonget::as::IsInt(ret) || jsonget::as::Int(ret) != 0) return;
  const int c = cop.asInt();
  if (c != kOpWeave && c != kOpDismiss) return;
  IUI* ui = GetUI();
  ISysResManager* res = getSysResManager();
  ShowUsrAlertMsg_UTF8(res->GetIniString(57, 600, c == kOpWeave ? 32 : 77));
  ui->SetShow(ui->CreateDialog(kDlgFrame, 0), false, false);
  const bool reloadManor = m_nMode == kWeaveCity;
  // These two follow a weave only: a dismissal neither notifies the hero screen nor sends the
  // king's sign-up.
  if (c == kOpWeave) {
    if (m_nMode == kWeaveHero) ui->SetParam(ui->CreateDialog(kDlgHeroScreen, 0), 401, HeroParam(1));
    if (m_nMode == kWeaveKing) getNetDataCenter()->SendOP(kOpKingSignUp, nullptr);
  }
  if (reloadManor) {
    if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->SetParam(703, HeroParam(1));
  }
  // Except in the hero mode, dialog 298 is notified after a weave and a dismissal alike.
  if (m_nMode != kWeaveHero) ui->SetParam(ui->CreateDialog(kDlgList, 0), 401, HeroParam(1));
}
