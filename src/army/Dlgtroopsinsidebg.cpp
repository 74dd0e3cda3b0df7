/*
 * Shows one hero's record as a list row and opens the weaving editor with that record's values.
 * The owner sets the weave mode before DisplayHeroInfo, since the mode decides which of the
 * record's two troops is drawn. The manor and strategies are only stored, and are read when the
 * weave button is pressed. The editor's handle is kept between clicks, so the row creates its
 * dialog once and then refills it.
 */
#include "army/Dlgtroopsinsidebg.h"

#include <cstdio>

#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgtroopsinsidebg, CDlgtroopsinsidebg::IDD);

namespace dlg_troops_inside_bg {

// A negative frame shows the empty shield of the soldier icons whatever
// sprite was asked for; a frame past the sprite's leaves the image as it
// was.
void DrawTroopIcon(CMyUIImage& image, int spriteId, int frame) {
  if (frame < 0) {
    SetSpriteFrame(image, HeroSpriteOf(kSpriteSoldier), 0, true);
    return;
  }
  CMySprite* sprite = HeroSpriteOf(spriteId);
  if (sprite && frame < sprite->GetFrameCount()) SetSpriteFrame(image, sprite, frame, true);
}

}  // namespace dlg_troops_inside_bg

void CDlgtroopsinsidebg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  const int labels[6] = {IDC_STATIC_POWER_LABEL,    IDC_STATIC_FORCE_LABEL,        IDC_STATIC_GOVERN_LABEL,
                         IDC_STATIC_POLITICS_LABEL, IDC_STATIC_INTELLIGENCE_LABEL, IDC_STATIC_TROOP_LABEL};
  for (int i = 0; i < 6; ++i) DDX_Control(data, labels[i], m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_POWER, m_stPower);
  DDX_Control(data, IDC_STATIC_FORCE, m_stForce);
  DDX_Control(data, IDC_STATIC_GOVERN, m_stGovern);
  DDX_Control(data, IDC_STATIC_POLITICS, m_stPolitics);
  DDX_Control(data, IDC_STATIC_INTELLIGENCE, m_stIntelligence);
  DDX_Control(data, IDC_BTN_WEAVE, m_btnWeave);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_IMG_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_IMG_FORMATION, m_imgFormation);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
}

void CDlgtroopsinsidebg::BindEvent() { m_btnWeave.m_OnClick.bind(this, &CDlgtroopsinsidebg::OnBtnweaveClick); }

bool CDlgtroopsinsidebg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  for (CCtrlStatic* text :
       {&m_stName, &m_stLevel, &m_stPower, &m_stForce, &m_stGovern, &m_stPolitics, &m_stIntelligence, &m_stCount}) {
    text->SetWindowText("");
  }
  return true;
}

void CDlgtroopsinsidebg::DisplayHeroInfo(const hero_info& info) {
  namespace d = dlg_troops_inside_bg;
  // The whole record is copied because OnBtnweaveClick later takes the hero id, forecast rounds
  // and capacity from it.
  m_info = info;
  SetSpriteFrame(m_imgPortrait, HeroSpriteOf(kSpritePortrait), info.icon, true);
  m_stName.SetWindowTextWithUTF8(info.name.c_str());
  m_stLevel.SetWindowTextWithUTF8(LevelMark(info.level).c_str());
  ArmySetNumber(m_stPower, "%d", info.power);
  ArmySetNumber(m_stForce, "%d", info.force);
  ArmySetNumber(m_stGovern, "%d", info.govern);
  ArmySetNumber(m_stPolitics, "%d", info.politics);
  ArmySetNumber(m_stIntelligence, "%d", info.intelligence);
  // Cleared before the mode is looked at, so a row that is filled again never keeps the count of
  // the hero shown before.
  m_stCount.SetWindowText("");
  int soldier = 0, formation = 0, count = 0;
  if (m_nMode == kWeaveCity || m_nMode == kWeaveBattlefield) {
    soldier = info.soldierId;
    formation = info.formationId;
    count = info.soldierNum;
  } else if (WeaveShowsActivity(m_nMode)) {
    soldier = info.actSoldierId;
    formation = info.actFormationId;
    count = info.actSoldierNum;
  } else {
    // In the remaining modes the row shows the hero alone: both troop images stay as they were and
    // the count stays blank.
    return;
  }
  d::DrawTroopIcon(m_imgSoldier, kSpriteSoldier, soldier);
  d::DrawTroopIcon(m_imgFormation, kSpriteFormation, formation);
  // A negative soldier type means no troop, so the count stays blank beside the empty shield. With
  // type 2 and 500 soldiers the row shows frame 2 and "500".
  if (soldier >= 0) ArmySetNumber(m_stCount, "%d", count);
}

void CDlgtroopsinsidebg::OnBtnweaveClick() {
  IUI* ui = GetUI();
  if (m_hEditor <= 0) m_hEditor = ui->CreateDialog(kDlgEditor, 0);
  ui->SetParam(m_hEditor, kEditorHero, HeroParam(m_info.heroId));
  ui->SetParam(m_hEditor, kEditorManor, HeroParam(m_nManorId));
  ui->SetParam(m_hEditor, kEditorRounds, HeroParam(m_info.forecastRound));
  ui->SetParam(m_hEditor, kEditorCapacity, HeroParam(m_info.carryMax));
  ui->SetParam(m_hEditor, kEditorAttack, HeroParam(m_nAttack));
  ui->SetParam(m_hEditor, kEditorDefend, HeroParam(m_nDefend));
  ui->SetParam(m_hEditor, kEditorFormation, HeroParam(m_nFormation));
  ui->SetParam(m_hEditor, kEditorTroop, HeroParam(m_nTroop));
  // The mode goes last because the editor's frame sends its troop request on this code, using the
  // hero and manor passed above. Passed earlier, it would ask with the ids of the previous click.
  ui->SetParam(m_hEditor, kEditorMode, HeroParam(m_nMode));
  ui->SetShow(m_hEditor, true, true);
}
