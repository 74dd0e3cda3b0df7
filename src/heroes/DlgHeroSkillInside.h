#pragma once
// A passive strip of icons (dialog 266): six skills with their levels
// under them, six formations and six stunts, which another window fills slot
// by slot (slots 1 to 6).
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgHeroSkillInside : public CMyDialog {
 public:
  enum {
    IDD = 266,
    IDC_IMG_BG = 1001,  // 1001 to 1021: frame and labels of the layout
    IDC_STATIC_SKILLS = 1002,
    IDC_STATIC_FORMATIONS = 1003,
    IDC_STATIC_STUNTS = 1004,
    IDC_IMG_SKILL_FIRST = 1022,
    IDC_IMG_FORMATION_FIRST = 1028,
    IDC_IMG_STUNT_FIRST = 1034,
    IDC_IMG_LAYOUT_A = 1040,
    IDC_IMG_LAYOUT_B = 1041,
    IDC_STATIC_LEVEL_FIRST = 1042,
  };
  enum { kSlots = 6 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  // Hides the eighteen icons and the levels.
  void Reset();
  // Each draws a frame into the icon of the slot (1 to 6), shows it and
  // returns its window handle; 0 for a slot outside 1 to 6 or a sprite
  // without a picture. A frame the sprite lacks leaves the icon without a
  // picture but still shown.
  int SetStuntsImg(int slot, int frame, int level);
  int SetFoundationImg(int slot, int frame);
  int SetSkillImg(int slot, int frame);

  CMyUIImage m_imgBg;
  CCtrlStatic m_stSkills;
  CCtrlStatic m_stFormations;
  CCtrlStatic m_stStunts;
  CCtrlImageEx m_imgSkill[kSlots];
  // A skill's level stands in its own box under the icon, so that both show whole.
  CCtrlStatic m_stLevel[kSlots];
  CMyUIImage m_imgFormation[kSlots];
  CMyUIImage m_imgStunt[kSlots];
  CMyUIImage m_imgLayoutA;
  CMyUIImage m_imgLayoutB;
};
