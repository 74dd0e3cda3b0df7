/*
 * Shows the skills and formations of one hero as icons, with a tooltip for the icon being pressed.
 * SetParam stores the hero list and WndProc the selected row; both call DrawHeroAllSkill, which
 * copies that hero's two lists into m_skills and m_formations. RefWndPro later looks the pressed
 * icon up in these copies, and m_nTipKind with m_nPressedLevel tells SetTipContent1 what to write.
 * Painting takes the tooltip down when its timer is due.
 */
#include "heroes/DlgHeroSkill.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"

REGISTER_DIALOG(CDlgHeroSkill, CDlgHeroSkill::IDD);

namespace dlg_hero_skill {

// A member given as decimal text, as atoi reads it.
int TextNumber(const Json::Value& from, const char* key) {
  // Text that does not start with a number gives 0, so a malformed value cannot be told from a
  // real 0.
  return std::atoi(jsonget::String(from, key).c_str());
}

// Draws the frame when the sprite has it; the image stays empty otherwise.
void DrawIcon(CCtrlImage& image, CMySprite* sprite, int frame) {
  if (sprite && frame >= 0 && frame < sprite->GetFrameCount()) SetSpriteFrame(image, sprite, frame, true);
}

}  // namespace dlg_hero_skill

CDlgHeroSkill::CDlgHeroSkill() {
  // Either sprite may still be null here; the drawing methods ask again before they use it.
  m_pSkillSprite = HeroSpriteOf(kSpriteSkill);
  m_pFormationSprite = HeroSpriteOf(kSpriteFormation);
}

void CDlgHeroSkill::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_SKILLS, m_stSkills);
  DDX_Control(data, IDC_STATIC_FORMATIONS, m_stFormations);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_IMG_LAYOUT_A, m_imgLayoutA);
  DDX_Control(data, IDC_IMG_LAYOUT_B, m_imgLayoutB);
  for (int i = 0; i < kSlots; ++i) {
    DDX_Control(data, IDC_IMG_SKILL_FIRST + i, m_imgSkill[i]);
    DDX_Control(data, IDC_IMG_FORMATION_FIRST + i, m_imgFormation[i]);
    DDX_Control(data, IDC_IMG_EXTRA_FIRST + i, m_imgExtra[i]);
    DDX_Control(data, IDC_STATIC_LEVEL_FIRST + i, m_stLevel[i]);
  }
}

void CDlgHeroSkill::BindEvent() {
  for (int i = 0; i < kSlots; ++i) {
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    m_imgSkill[i].m_OnClick.bind([this, i]() { OnImgStuntClick(i); });
    m_imgFormation[i].m_OnClick.bind([this, i]() { OnImgFormationClick(i); });
  }
}

bool CDlgHeroSkill::OnInitDialog() {
  CMyDialog::OnInitDialog();
  ResetAllLvCtol();
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  // The order is a rule: skills fill the first kSlots places and formations the next, and
  // RefWndPro derives kind and slot from the position alone. Clearing first keeps the positions
  // right if the dialog is initialised again.
  m_pressable.clear();
  for (CMyUIImage& icon : m_imgSkill) m_pressable.push_back(&icon);
  for (CMyUIImage& icon : m_imgFormation) m_pressable.push_back(&icon);
  // The captions lie over the skill icons: touches go through them.
  for (CCtrlStatic& caption : m_stLevel) caption.SetMsgTransparent(true);
  return true;
}

void CDlgHeroSkill::OnImgStuntClick(int slot) {
  m_nPressedSkill = slot;
  m_nTipKind = kTipSkill;
}

void CDlgHeroSkill::OnImgFormationClick(int slot) {
  m_nPressedFormation = slot;
  m_nTipKind = kTipFormation;
}

void CDlgHeroSkill::SetParam(int code, void* data) {
  if (code != 402 || !data) return;
  // Copied, since a later row message draws from this list again.
  m_json402 = *static_cast<const Json::Value*>(data);
  DrawHeroAllSkill(m_nSelIndex);
}

bool CDlgHeroSkill::WndProc(unsigned message, unsigned, long lParam) {
  if (message != 1) return false;
  m_nSelIndex = static_cast<int>(lParam);
  DrawHeroAllSkill(m_nSelIndex);
  return true;
}

void CDlgHeroSkill::ResetSkillimgCtl() {
  for (int i = 0; i < kSlots; ++i) {
    ClearSpriteFrame(m_imgSkill[i]);
    ClearSpriteFrame(m_imgFormation[i]);
    ClearSpriteFrame(m_imgExtra[i]);
  }
}

void CDlgHeroSkill::ResetAllLvCtol() {
  for (CCtrlStatic& caption : m_stLevel) caption.SetWindowText("");
}

void CDlgHeroSkill::DrawHeroAllSkill(int index) {
  // Icons and captions are wiped first, so a shorter list or a missing hero leaves no icons of the
  // previous one. Index -1 stands for no selection and ends there.
  ResetSkillimgCtl();
  ResetAllLvCtol();
  if (index == -1) return;
  const Json::Value& hero = HeroAt(m_json402, index);
  if (!hero.isObject()) return;
  m_skills = jsonget::Member(hero, "skills");
  m_formations = jsonget::Member(hero, "formations");
  DrawSpecSkills();
  DrawFormations();
}

void CDlgHeroSkill::DrawSpecSkills() {
  if (!m_pSkillSprite) m_pSkillSprite = HeroSpriteOf(kSpriteSkill);
  if (!m_skills.isArray()) return;
  // Bounded by both the list and the number of pictures, since the list may be shorter or longer.
  for (Json::ArrayIndex i = 0; i < m_skills.size() && i < static_cast<Json::ArrayIndex>(kSlots); ++i) {
    const Json::Value& skill = m_skills[i];
    // A skill without a text "type" is skipped and its slot stays empty; the ones after it do not
    // move up. Type "12" with level "3" draws frame 12 and the mark for level 3.
    if (!jsonget::Member(skill, "type").isString()) continue;
    dlg_hero_skill::DrawIcon(m_imgSkill[i], m_pSkillSprite, dlg_hero_skill::TextNumber(skill, "type"));
    m_stLevel[i].SetWindowTextWithUTF8(LevelMark(dlg_hero_skill::TextNumber(skill, "level")).c_str());
  }
}

void CDlgHeroSkill::DrawFormations() {
  if (!m_pFormationSprite) m_pFormationSprite = HeroSpriteOf(kSpriteFormation);
  if (!m_formations.isArray()) return;
  // Entry 0 of the list is not drawn, so entry n belongs to picture n - 1. A list of 9, 4, 0, 6
  // puts frame 4 in the first picture, leaves the second empty and puts frame 6 in the third.
  for (Json::ArrayIndex n = 1; n < m_formations.size() && n <= static_cast<Json::ArrayIndex>(kSlots); ++n) {
    const Json::Value& formation = m_formations[n];
    if (!formation.isInt() || formation.asInt() == 0) continue;
    dlg_hero_skill::DrawIcon(m_imgFormation[n - 1], m_pFormationSprite, formation.asInt());
  }
}

// Gives the position in m_pressable, or -1 for a window that is not one of the icons.
int CDlgHeroSkill::IsPressedImage(const CWndObject* wnd) const {
  for (size_t p = 0; p < m_pressable.size(); ++p) {
    if (m_pressable[p] == wnd) return static_cast<int>(p);
  }
  return -1;
}

void CDlgHeroSkill::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event == enREFEVENT_MOUSEUP) {
    m_tipTimer.Release(TimeGetTime());
    return;
  }
  if (event != enREFEVENT_MOUSEDOWN) return;
  m_tipTimer.Press();
  const int p = IsPressedImage(source);
  if (p < 0) return;
  if (p < kSlots) {
    // The click handlers are called directly because the kind and slot they store are needed at
    // once, while the finger is still down.
    OnImgStuntClick(p);
  } else {
    OnImgFormationClick(p - kSlots);
  }
  // Stays -1 when the pressed slot holds nothing, which hides a tooltip left from an earlier
  // press.
  int id = -1;
  if (m_nTipKind == kTipSkill && m_skills.isArray() && m_nPressedSkill < static_cast<int>(m_skills.size())) {
    const Json::Value& skill = m_skills[m_nPressedSkill];
    if (jsonget::Member(skill, "type").isString()) {
      id = dlg_hero_skill::TextNumber(skill, "type");
      m_nPressedLevel = dlg_hero_skill::TextNumber(skill, "level");
    }
  } else if (m_nTipKind == kTipFormation && m_formations.isArray() &&
             m_nPressedFormation + 1 < static_cast<int>(m_formations.size())) {
    // The same shift as in DrawFormations: picture 2 reads entry 3.
    const Json::Value& formation = m_formations[m_nPressedFormation + 1];
    // An empty formation slot (0) has nothing to tell, like an empty skill.
    if (formation.isInt() && formation.asInt() != 0) id = formation.asInt();
  }
  if (id < 0) {
    HideAndClearTip(m_tip);
    return;
  }
  SetTipContent1(id);
  m_tip.SetVisible(true);
  m_tip.BindToFront();
}

// Relies on RefWndPro having set m_nTipKind, and m_nPressedLevel for a skill. Texts are fetched by
// id from a different group for each kind, field 1 being the title and field 2 the body.
void CDlgHeroSkill::SetTipContent1(int id) {
  ISysResManager* res = getSysResManager();
  m_tip.Clear();
  std::string title;
  std::string second;
  std::string body;
  CMySprite* sprite = nullptr;
  if (m_nTipKind == kTipSkill) {
    title = res->GetIniString(30, id, 1);
    second = LevelMark(m_nPressedLevel);
    body = res->GetIniString(30, id, 2);
    sprite = m_pSkillSprite;
  } else {
    // Formation texts start at key 200, so formation 4 reads key 204. The second line stays empty,
    // as only skills have a level.
    title = res->GetIniString(57, 200 + id, 1);
    body = res->GetIniString(57, 200 + id, 2);
    sprite = m_pFormationSprite;
  }
  m_tip.NameLine().m_dwColor = kTitleColour;
  m_tip.NameLine().SetWindowTextWithUTF8(title.c_str());
  m_tip.SecondLine().m_dwColor = kSecondColour;
  m_tip.SecondLine().SetWindowTextWithUTF8(second.c_str());
  m_tip.ReplaceWithUTF8(body.c_str(), kBodyColour, 0, nullptr);
  // Only the upper bound is tested because RefWndPro has already turned negative ids away.
  if (sprite && id < sprite->GetFrameCount()) SetSpriteFrame(m_tip.Picture(), sprite, id, true);
}

void CDlgHeroSkill::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  // The timer is polled on each paint, so a tooltip whose time has run out goes with the next one.
  if (m_tipTimer.Due(TimeGetTime())) HideAndClearTip(m_tip);
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
}

void CDlgHeroSkill::HideTip() { HideAndClearTip(m_tip); }
