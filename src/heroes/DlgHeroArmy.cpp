/*
 * Shows the troop of one hero out of a hero list and opens the dialogs that act on it. The list
 * comes in through SetParam code 402 and the chosen index through window message 1; either one
 * redraws the page. DrawHeroArmy also stores the hero, troop, status and formation numbers, and
 * the two button handlers work from these stored values, not from the labels. The manor number
 * arrives separately with code 0 and matters only when the troop editor is opened.
 */
#include "heroes/DlgHeroArmy.h"

#include <cstdint>
#include <cstdio>

#include "core/GameApp.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgHeroArmy, CDlgHeroArmy::IDD);

namespace dlg_hero_army {

// The second number is optional; a "%d" format ignores it.
void SetText(CCtrlStatic& label, const char* format, int a, int b = 0) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  label.SetWindowText(text);
}

// The alert of the troop button for a troop that is busy.
const char* BusyText(int status) {
  ISysResManager* res = getSysResManager();
  // Statuses 1, 3, 5, 6 and 7 share one text, while 2 and 4 have their own. Another value, such as
  // the initial -1, gives an empty string.
  switch (status) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 7: return res->GetIniString(57, 600, 97);
    case 2: return res->GetIniString(55, 413, 2);
    case 4: return res->GetIniString(55, 414, 2);
    default: return "";
  }
}

}  // namespace dlg_hero_army

void CDlgHeroArmy::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_BAR, m_imgBar);
  DDX_Control(data, IDC_IMG_CARRY_BAR, m_imgCarryBar);
  DDX_Control(data, IDC_STATIC_PLACE_LABEL, m_stPlaceLabel);
  DDX_Control(data, IDC_STATIC_PLACE, m_stPlace);
  DDX_Control(data, IDC_STATIC_SOLDIER_LABEL, m_stSoldierLabel);
  DDX_Control(data, IDC_IMG_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_STATIC_FORMATION_LABEL, m_stFormationLabel);
  DDX_Control(data, IDC_IMG_FORMATION, m_imgFormation);
  DDX_Control(data, IDC_STATIC_MORALE_LABEL, m_stMoraleLabel);
  DDX_Control(data, IDC_STATIC_MORALE, m_stMorale);
  DDX_Control(data, IDC_STATIC_SOLDIERS_LABEL, m_stSoldiersLabel);
  DDX_Control(data, IDC_STATIC_SOLDIERS, m_stSoldiers);
  DDX_Control(data, IDC_STATIC_ROUNDS_LABEL, m_stRoundsLabel);
  DDX_Control(data, IDC_STATIC_ROUNDS, m_stRounds);
  DDX_Control(data, IDC_STATIC_LOAD_LABEL, m_stLoadLabel);
  DDX_Control(data, IDC_STATIC_LOAD, m_stLoad);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_CARRY_LABEL_FIRST + i, m_stCarryLabel[i]);
  // The four values are written out because their control ids do not follow the element order:
  // element 1 is control 1022 and element 2 is control 1021. A loop over first id plus i, as used
  // for the labels, would swap the two.
  DDX_Control(data, IDC_STATIC_CARRY0, m_stCarry[0]);
  DDX_Control(data, IDC_STATIC_CARRY1, m_stCarry[1]);
  DDX_Control(data, IDC_STATIC_CARRY2, m_stCarry[2]);
  DDX_Control(data, IDC_STATIC_CARRY3, m_stCarry[3]);
  DDX_Control(data, IDC_STATIC_ATTACK_LABEL, m_stAttackLabel);
  DDX_Control(data, IDC_STATIC_ATTACK, m_stAttack);
  DDX_Control(data, IDC_STATIC_DEFEND_LABEL, m_stDefendLabel);
  DDX_Control(data, IDC_STATIC_DEFEND, m_stDefend);
  DDX_Control(data, IDC_BTN_GOTO, m_btnGoto);
  DDX_Control(data, IDC_BTN_TROOPS, m_btnTroops);
}

void CDlgHeroArmy::BindEvent() {
  m_btnGoto.m_OnClick.bind(this, &CDlgHeroArmy::OnBtngotoClick);
  m_btnTroops.m_OnClick.bind(this, &CDlgHeroArmy::OnBtntroopsClick);
}

bool CDlgHeroArmy::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The layout's colour is saved here, before a draw can replace it with the no-troop colour;
  // DrawHeroArmy puts it back for a troop that has a city.
  m_dwPlaceColour = m_stPlace.m_dwColor;
  return true;
}

void CDlgHeroArmy::SetParam(int code, void* data) {
  if (code == 0) {
    // Only stored, with no redraw, since nothing on the page shows the manor.
    m_nManorId = HeroParamInt(data);
  } else if (code == 402 && data) {
    m_json402 = *static_cast<const Json::Value*>(data);
    // A new list is drawn at the index already selected. That index starts at 0, so a list that
    // arrives before a selection shows the first hero.
    DrawHeroArmy(m_nSelIndex);
  }
}

bool CDlgHeroArmy::WndProc(unsigned message, unsigned, long lParam) {
  if (message != 1) return false;
  m_nSelIndex = static_cast<int>(lParam);
  // The status of the previously selected hero is dropped before the draw reads the new one.
  m_nTroopStatus = -1;
  DrawHeroArmy(m_nSelIndex);
  return true;
}

void CDlgHeroArmy::DrawHeroArmy(int index) {
  // An index of -1 selects nothing, and the page keeps what it showed.
  if (index == -1) return;
  const Json::Value& hero = HeroAt(m_json402, index);
  if (!hero.isObject()) return;
  ISysResManager* res = getSysResManager();
  // The page is first put into its no-troop look: place text in the no-troop colour, empty values
  // and frame 0 icons. Fields the troop lacks then stay blank instead of showing the previous
  // hero's numbers.
  m_stPlace.m_dwColor = kColourNoTroop;
  m_stPlace.SetWindowTextWithUTF8(res->GetIniString(57, 600, 10));
  for (CCtrlStatic* value : {&m_stMorale, &m_stSoldiers, &m_stRounds, &m_stLoad, &m_stCarry[0], &m_stCarry[1],
                             &m_stCarry[2], &m_stCarry[3], &m_stAttack, &m_stDefend}) {
    value->SetWindowText("");
  }
  CMySprite* soldiers = HeroSpriteOf(kSpriteSoldier);
  if (soldiers) {
    SetSpriteFrame(m_imgSoldier, soldiers, 0, true);
    // The formation icon also takes frame 0 of the soldier sprite as its placeholder; the
    // formation sprite is used only once a formation is known.
    SetSpriteFrame(m_imgFormation, soldiers, 0, true);
  }

  m_nHeroId = jsonget::Int(hero, "id");
  const Json::Value& troop = jsonget::Member(hero, "troop");
  // A troop without an integer id counts as no troop. The -1 stored here sends the troop button to
  // the item-use dialog.
  if (!jsonget::Member(troop, "id").isInt()) {
    m_nTroopId = -1;
    return;
  }
  HeroInt(troop, "status", m_nTroopStatus);
  HeroInt(troop, "id", m_nTroopId);
  int value = 0;
  if (HeroInt(troop, "cityID", value)) {
    m_stPlace.m_dwColor = m_dwPlaceColour;
    m_stPlace.SetWindowTextWithUTF8(res->GetCityName(value).c_str());
  }
  // The formation goes into the member, not a local, because the troop button passes it on to the
  // editor, even if the sprite has no frame for it.
  if (HeroInt(troop, "formationID", m_nFormationId)) {
    CMySprite* formations = HeroSpriteOf(kSpriteFormation);
    if (formations && m_nFormationId < formations->GetFrameCount()) {
      SetSpriteFrame(m_imgFormation, formations, m_nFormationId, true);
    }
  }
  if (HeroInt(troop, "soldierID", value) && soldiers && value < soldiers->GetFrameCount()) {
    SetSpriteFrame(m_imgSoldier, soldiers, value, true);
  }
  if (HeroInt(troop, "morale", value)) dlg_hero_army::SetText(m_stMorale, "%d", value);
  int most = 0;
  // Both numbers are needed: 350 with a maximum of 500 shows "350/500", and with either one absent
  // the label stays empty.
  if (HeroInt(troop, "soldierNum", value) && HeroInt(troop, "soldierMax", most)) {
    dlg_hero_army::SetText(m_stSoldiers, "%d/%d", value, most);
  }
  if (HeroInt(troop, "forecastRound", value)) dlg_hero_army::SetText(m_stRounds, "%d", value);
  const Json::Value& carrys = jsonget::Member(troop, "carrys");
  if (carrys.isArray()) {
    if (HeroInt(troop, "carryMax", most)) {
      // The sum is kept in 64 bits because a few large amounts can pass the int range: two of
      // 2000000000 make 4000000000. HeldInt turns it into the int that "%d" expects.
      int64_t load = 0;
      for (const Json::Value& amount : carrys) {
        if (amount.isInt()) load += amount.asInt();
      }
      dlg_hero_army::SetText(m_stLoad, "%d/%d", HeldInt(load), most);
    }
    // Only four labels exist, so further elements are not shown, though they do count in the load.
    // Amounts 10, 20, 30, 40 and 50 give a load of 150 and labels 10 to 40.
    for (Json::ArrayIndex i = 0; i < carrys.size() && i < 4; ++i) {
      dlg_hero_army::SetText(m_stCarry[i], "%d", jsonget::ToInt(carrys[i]));
    }
  }
  // Both tactics are read as a switch: above 0 gives one text, 0 or less the other.
  if (HeroInt(troop, "attackStrategy", value)) {
    m_stAttack.SetWindowTextWithUTF8(value > 0 ? res->GetIniString(57, 600, 12) : res->GetIniString(57, 600, 11));
  }
  if (HeroInt(troop, "defendStrategy", value)) {
    m_stDefend.SetWindowTextWithUTF8(value > 0 ? res->GetIniString(57, 600, 12) : res->GetIniString(57, 600, 11));
  }
}

void CDlgHeroArmy::OnBtngotoClick() {
  // The setup lists the heroes that can march, as from the main menu, with
  // this page's hero ticked when his troop is among them.
  const int h = KeptDialog(m_hGoOut, kDlgGoOut);
  GetUI()->SetShow(h, true, true);
  GetUI()->SetParam(h, kGoOutCodeReset, nullptr);
  // The hero is passed before the hero list is requested with the next call.
  GetUI()->SetParam(h, kGoOutCodeHero, HeroParam(m_nHeroId));
  GetUI()->SetParam(h, kGoOutCodeHeroList, HeroParam(1));
}

void CDlgHeroArmy::OnBtntroopsClick() {
  // The troop number is tested before the status, since a status has meaning only for a hero who
  // has a troop.
  if (m_nTroopId <= 0) {
    const int h = KeptDialog(m_hItemUse, kDlgItemUse);
    GetUI()->SetShow(h, true, true);
    GetUI()->SetParam(h, kItemUseCodeHero, HeroParam(m_nHeroId));
    GetUI()->SetParam(h, kItemUseCodeMode, HeroParam(1));
    return;
  }
  // Only status 0 lets the editor open; otherwise the alert explains what the troop is doing.
  if (m_nTroopStatus != 0) {
    ShowUsrAlertMsg_UTF8(dlg_hero_army::BusyText(m_nTroopStatus));
    return;
  }
  const int h = KeptDialog(m_hWeaveEditor, kDlgWeaveEditor);
  GetUI()->SetParam(h, kEditorCodeHero, HeroParam(m_nHeroId));
  GetUI()->SetParam(h, kEditorCodeManor, HeroParam(m_nManorId));
  // Without a manor the editor is given this page's hero list, as the address of the member and
  // not as a packed number like the other parameters.
  if (m_nManorId <= 0) GetUI()->SetParam(h, kEditorCodeHeroList, &m_json402);
  GetUI()->SetParam(h, kEditorCodeFormation, HeroParam(m_nFormationId));
  GetUI()->SetParam(h, kEditorCodeTroop, HeroParam(m_nTroopId));
  GetUI()->SetParam(h, kEditorCodeMode, HeroParam(kEditorMode));
  // The editor is shown only after all its parameters are set, and the weave list is hidden last.
  GetUI()->SetShow(h, true, true);
  GetUI()->SetShow(KeptDialog(m_hWeaveList, kDlgWeaveList), false, false);
}
