#pragma once
// One row of the tavern's offer (dialog 178): an offered hero's portrait,
// name, attributes with their growth, two skills and two formations, and a
// recruit button (op 419). The portrait and the name open the hero's full
// information. Both taverns make one row with new for each offered hero.
#include <json/json.h>

#include "heroes/HeroRecord.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCtrlList;

class CDlgCabaretListItem : public CMyDialog {
 public:
  enum {
    IDD = 178,
    IDC_IMG_PORTRAIT = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_STATIC_FORCE = 1003,  // 1003 to 1010: force, its step, govern, its step, ...
    IDC_IMG_SKILL_1 = 1011,
    IDC_IMG_SKILL_2 = 1012,
    IDC_IMG_FORMATION_1 = 1013,
    IDC_IMG_FORMATION_2 = 1014,
    IDC_BTN_RECRUIT = 1015,
    IDC_IMG_BG = 1016,
    IDC_STATIC_LABEL_FIRST = 1017,  // 1017 to 1020: the attributes' names
  };
  enum { kOpRecruit = 419, kDlgHeroInfo = 262, kHeroInfoCode = 233 };
  enum { kAtlasPortrait = 6, kAtlasFormation = 51, kAtlasSkill = 52 };
  enum { kMaxSkillFrame = 92, kMaxFormationFrame = 11 };
  static constexpr unsigned kRareNameColour = 0xFFFFFF00;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  // Copies the card and draws the row.
  void SetHeroInfo(const HERO_INFO& card);
  void OnHeadImgClicked();
  void OnBtnrecruitClick();

  const HERO_INFO& GetCard() const { return m_card; }

  // Rebuilds a tavern's list from the offer (reply 416): one row per
  // offered hero, then ends the request wait and plays the sound of a hero
  // of kind 2. True when the offer holds a rare hero (kind above 1).
  static bool RebuildOffer(CCtrlList& list, const Json::Value& reply);

  CMyUIImage m_imgBg;
  CMyUIImage m_imgPortrait;
  CCtrlStatic m_stName;
  CCtrlStatic m_stAttr[8];
  CCtrlStatic m_stLabel[4];
  CMyUIImage m_imgSkill[2];
  CMyUIImage m_imgFormation[2];
  CMyUIButton m_btnRecruit;

 private:
  HERO_INFO m_card;
  int m_hHeroInfo = -1;
};
