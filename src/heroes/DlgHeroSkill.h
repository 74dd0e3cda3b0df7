#pragma once
// The skills page (dialog 176) of the hero screen: the selected hero's
// first six skills with their levels and the six formation slots, as icons,
// and a tooltip with name, level and description while the finger rests on
// an icon.
#include <json/json.h>

#include <vector>

#include "heroes/HeroTip.h"
#include "social/DlgChatTip.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

class CDlgHeroSkill : public CMyDialog {
 public:
  enum {
    IDD = 176,
    IDC_IMG_BG = 1001,  // 1001 to 1021: frame and labels of the layout
    IDC_STATIC_SKILLS = 1002,
    IDC_STATIC_FORMATIONS = 1003,
    IDC_STATIC_HINT = 1004,
    IDC_IMG_SKILL_FIRST = 1022,
    IDC_IMG_FORMATION_FIRST = 1028,
    IDC_IMG_EXTRA_FIRST = 1034,
    IDC_IMG_LAYOUT_A = 1040,
    IDC_IMG_LAYOUT_B = 1041,
    IDC_STATIC_LEVEL_FIRST = 1042,
  };
  enum { kSlots = 6 };
  enum { kTipNone = -1, kTipSkill = 1, kTipFormation = 2 };
  static constexpr unsigned kTitleColour = 0xFFFF00;
  static constexpr unsigned kSecondColour = 0x00FF00;
  static constexpr unsigned kBodyColour = 0xFFFFFF;

  CDlgHeroSkill();

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  bool WndProc(unsigned message, unsigned wParam, long lParam) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void HideTip();
  // Icons 1022 to 1027 (skill slot n) and 1028 to 1033 (formation slot n).
  void OnImgStuntClick(int slot);
  void OnImgFormationClick(int slot);

  int GetTipKind() const { return m_nTipKind; }
  int GetPressedSkill() const { return m_nPressedSkill; }
  int GetPressedFormation() const { return m_nPressedFormation; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stSkills;
  CCtrlStatic m_stFormations;
  CCtrlStatic m_stHint;
  CMyUIImage m_imgSkill[kSlots];
  CMyUIImage m_imgFormation[kSlots];
  CMyUIImage m_imgExtra[kSlots];
  CMyUIImage m_imgLayoutA;
  CMyUIImage m_imgLayoutB;
  CCtrlStatic m_stLevel[kSlots];
  CDlgChatTip m_tip;

 private:
  void ResetSkillimgCtl();
  void ResetAllLvCtol();
  void DrawHeroAllSkill(int index);
  void DrawSpecSkills();
  void DrawFormations();
  // The icon's place among the twelve pressable icons, -1 for another.
  int IsPressedImage(const CWndObject* wnd) const;
  void SetTipContent1(int id);

  CMySprite* m_pSkillSprite = nullptr;      // not owned
  CMySprite* m_pFormationSprite = nullptr;  // not owned
  Json::Value m_skills;
  Json::Value m_formations;
  int m_nPressedSkill = 0;
  int m_nPressedFormation = 0;
  std::vector<CMyUIImage*> m_pressable;
  CTipHideTimer m_tipTimer;
  int m_nTipKind = kTipNone;
  int m_nPressedLevel = 0;
  int m_nSelIndex = 0;
  Json::Value m_json402;
};
