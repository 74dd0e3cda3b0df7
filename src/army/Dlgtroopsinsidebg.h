#pragma once
// One hero row of the troop weaving list (dialog 299): portrait, name,
// level, the five attributes, the troop's soldier type, formation and
// soldier count (or the activity troop's, by weave mode), and the weave
// button that opens the weaving editor (dialog 168) for this hero.
#include "army/ArmyTroop.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgtroopsinsidebg : public CMyDialog {
 public:
  enum {
    IDD = 299,
    IDC_IMG_BG = 1001,
    IDC_IMG_FRAME = 1002,
    IDC_STATIC_POWER_LABEL = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_STATIC_LEVEL = 1005,
    IDC_STATIC_FORCE_LABEL = 1006,
    IDC_STATIC_POWER = 1007,
    IDC_STATIC_GOVERN_LABEL = 1008,
    IDC_STATIC_FORCE = 1009,
    IDC_STATIC_POLITICS_LABEL = 1010,
    IDC_STATIC_GOVERN = 1011,
    IDC_STATIC_INTELLIGENCE_LABEL = 1012,
    IDC_STATIC_POLITICS = 1013,
    IDC_BTN_WEAVE = 1014,
    IDC_STATIC_TROOP_LABEL = 1015,
    IDC_STATIC_INTELLIGENCE = 1016,
    IDC_IMG_PORTRAIT = 1017,
    IDC_IMG_SOLDIER = 1018,
    IDC_IMG_FORMATION = 1019,
    IDC_STATIC_COUNT = 1020,
  };
  enum { kDlgEditor = 168 };
  // Codes of the editor, in the order the row passes them (the mode last).
  enum {
    kEditorHero = 2,
    kEditorManor = 3,
    kEditorMode = 4,
    kEditorRounds = 5,
    kEditorCapacity = 6,
    kEditorAttack = 7,
    kEditorDefend = 8,
    kEditorFormation = 9,
    kEditorTroop = 10,
  };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}

  void SetWeaveType(int mode) { m_nMode = mode; }
  void DisplayHeroInfo(const hero_info& info);
  void SetManorID(int manorId) { m_nManorId = manorId; }
  void SetStrategies(int attack, int defend, int formation, int troop) {
    m_nAttack = attack;
    m_nDefend = defend;
    m_nFormation = formation;
    m_nTroop = troop;
  }
  void OnBtnweaveClick();

  const hero_info& Info() const { return m_info; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgFrame;
  CCtrlStatic m_stLabels[6];
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stPower;
  CCtrlStatic m_stForce;
  CCtrlStatic m_stGovern;
  CCtrlStatic m_stPolitics;
  CCtrlStatic m_stIntelligence;
  CMyUIButton m_btnWeave;
  CMyUIImage m_imgPortrait;
  CMyUIImage m_imgSoldier;
  CMyUIImage m_imgFormation;
  CCtrlStatic m_stCount;

 private:
  int m_hEditor = -1;
  hero_info m_info;
  int m_nManorId = -1;
  int m_nMode = -1;
  int m_nAttack = 0;
  int m_nDefend = 0;
  int m_nFormation = 0;
  int m_nTroop = -1;
};
