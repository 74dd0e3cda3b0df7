/*
 * Fills the troop tip from one record of the battlefield. SetParam does the work: with code 0 it
 * takes a troop id, looks the record up and writes its fields into the controls that
 * DoDataExchange has bound. Nothing is kept between calls, so a tip that should follow a changed
 * troop needs another SetParam.
 */
#include "battle/DlgArmyTip.h"

#include <cstdio>
#include <string>

#include "battle/BattleTroopLookup.h"
#include "core/MultLangController.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"

REGISTER_DIALOG(CDlgArmyTip, CDlgArmyTip::IDD);

void CDlgArmyTip::DoDataExchange(void* data) {
  for (int i = 0; i < 3; ++i) DDX_Control(data, kBuffIds[i], m_imgBuff[i]);
  DDX_Control(data, IDC_HERO, m_stHero);
  DDX_Control(data, IDC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_PLAYER, m_stPlayer);
  DDX_Control(data, IDC_CORPS, m_stCorps);
  DDX_Control(data, IDC_SOLDIERS, m_stSoldiers);
  DDX_Control(data, IDC_FORMATION, m_stFormation);
  DDX_Control(data, IDC_SKILL, m_stSkill);
  for (int i = 0; i < 6; ++i) DDX_Control(data, kAttrIds[i], m_stAttr[i]);
  for (int i = 0; i < 4; ++i) DDX_Control(data, kResIds[i], m_stRes[i]);
  const int captions[15] = {1007, 1009, 1011, 1013, 1015, 1017, 1019, 1021, 1023, 1025, 1027, 1029, 1031, 1033, 1035};
  for (int i = 0; i < 15; ++i) DDX_Control(data, captions[i], m_stCaptions[i]);
}

void CDlgArmyTip::SetParam(int code, void* data) {
  if (code != 0) return;
  const bf_troops* troop = FindBattleTroop(HeroParamInt(data));
  // An unknown id returns before any control is touched, so the tip keeps the texts of the troop
  // shown before.
  if (!troop) return;
  for (CMyUIImage& buff : m_imgBuff) buff.SetVisible(false);
  m_stHero.SetWindowTextWithUTF8(BattleWideText(troop->heroName).c_str());
  char text[256];
  m_stLevel.SetWindowTextWithUTF8(LevelMark(troop->level).c_str());
  for (int i = 0; i < 6; ++i) {
    std::snprintf(text, sizeof text, "%d", troop->attrs[i]);
    m_stAttr[i].SetWindowText(text);
  }
  m_stPlayer.SetWindowTextWithUTF8(BattleWideText(troop->playerName).c_str());
  m_stCorps.SetWindowTextWithUTF8(BattleWideText(troop->corpsName).c_str());
  IMultLangController* lang = getIMultLangController();
  // The language table may have no string for an id; an empty unit is printed then, because a null
  // pointer must not reach the %s below.
  const char* unit = lang->get_SysResStringByID(57040055);
  std::snprintf(text, sizeof text, "%s %s %d", BattleSoldierName(troop->soldierType).c_str(), unit ? unit : "",
                troop->soldierNum);
  m_stSoldiers.SetWindowTextWithUTF8(text);
  // Formation names lie 100 ids apart: formation 3 reads 57020001 + 300 = 57020301. The product is
  // taken in 64 bits so that a large id cannot overflow int.
  const char* formation = lang->get_SysResStringByID(LangTextID(57020001 + 100 * int64_t{troop->formationID}));
  // A troop in no formation (0) has no name for it: the same mark as no skill.
  m_stFormation.SetWindowTextWithUTF8(formation && *formation ? formation : "--");
  m_stSkill.SetWindowText("--");
  for (int i = 0; i < 4; ++i) {
    std::snprintf(text, sizeof text, "%d", troop->res[i]);
    m_stRes[i].SetWindowText(text);
  }
}
