/*
 * Draws numbered pictures into three rows of six icons and hides them again, keeping no hero data
 * of its own. A caller that runs Reset first and then the setters leaves the slots it skips
 * hidden. The setters turn a slot from 1 to 6 into an array index, take their sprite from
 * HeroSpriteOf and, when there is one, draw through ShowIcon, whose result they return.
 */
#include "heroes/DlgHeroSkillInside.h"

#include <cstdio>

#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgHeroSkillInside, CDlgHeroSkillInside::IDD);

namespace dlg_hero_skill_inside {

// Shows the icon with the frame (or without a picture for a frame the
// sprite lacks); 0 when the sprite has no picture.
int ShowIcon(CCtrlImage& icon, CMySprite* sprite, int frame) {
  if (!sprite || !sprite->GetImageObj()) return 0;
  // The bounds are tested before SetSpriteFrame: with 10 frames, a request for frame 10 or -1 goes
  // straight to clearing, so the picture of an earlier fill does not linger.
  if (frame < 0 || frame >= sprite->GetFrameCount() || !SetSpriteFrame(icon, sprite, frame, true)) {
    ClearSpriteFrame(icon);
  }
  icon.SetVisible(true);
  return icon.GetHandle();
}

}  // namespace dlg_hero_skill_inside

void CDlgHeroSkillInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_SKILLS, m_stSkills);
  DDX_Control(data, IDC_STATIC_FORMATIONS, m_stFormations);
  DDX_Control(data, IDC_STATIC_STUNTS, m_stStunts);
  DDX_Control(data, IDC_IMG_LAYOUT_A, m_imgLayoutA);
  DDX_Control(data, IDC_IMG_LAYOUT_B, m_imgLayoutB);
  for (int i = 0; i < kSlots; ++i) {
    DDX_Control(data, IDC_IMG_SKILL_FIRST + i, m_imgSkill[i]);
    DDX_Control(data, IDC_STATIC_LEVEL_FIRST + i, m_stLevel[i]);
    DDX_Control(data, IDC_IMG_FORMATION_FIRST + i, m_imgFormation[i]);
    DDX_Control(data, IDC_IMG_STUNT_FIRST + i, m_imgStunt[i]);
  }
}

bool CDlgHeroSkillInside::OnInitDialog() { return CMyDialog::OnInitDialog(); }

void CDlgHeroSkillInside::Reset() {
  for (int i = 0; i < kSlots; ++i) {
    m_imgSkill[i].SetVisible(false);
    m_stLevel[i].SetVisible(false);
    m_imgFormation[i].SetVisible(false);
    m_imgStunt[i].SetVisible(false);
  }
}

int CDlgHeroSkillInside::SetStuntsImg(int slot, int frame, int level) {
  if (slot < 1 || slot > kSlots) return 0;
  CCtrlImageEx& icon = m_imgSkill[slot - 1];
  const int handle = dlg_hero_skill_inside::ShowIcon(icon, HeroSpriteOf(kSpriteSkill), frame);
  // With no picture the level box is left as it was, so no level appears under an icon that was
  // not drawn.
  if (handle == 0) return 0;
  m_stLevel[slot - 1].SetWindowTextWithUTF8(LevelMark(level).c_str());
  m_stLevel[slot - 1].SetVisible(true);
  return handle;
}

int CDlgHeroSkillInside::SetFoundationImg(int slot, int frame) {
  if (slot < 1 || slot > kSlots) return 0;
  CMySprite* sprite = HeroSpriteOf(kSpriteFormation);
  // A sprite object without an image takes the other path: ShowIcon returns 0 and leaves the icon
  // as it was.
  if (!sprite) {
    // Without the formation sprite the place is still shown, empty.
    ClearSpriteFrame(m_imgFormation[slot - 1]);
    m_imgFormation[slot - 1].SetVisible(true);
    return m_imgFormation[slot - 1].GetHandle();
  }
  return dlg_hero_skill_inside::ShowIcon(m_imgFormation[slot - 1], sprite, frame);
}

int CDlgHeroSkillInside::SetSkillImg(int slot, int frame) {
  if (slot < 1 || slot > kSlots) return 0;
  return dlg_hero_skill_inside::ShowIcon(m_imgStunt[slot - 1], HeroSpriteOf(kSpriteStunt), frame);
}
