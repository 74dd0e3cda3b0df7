#pragma once
// The army page (dialog 177) of the hero screen: the selected hero's troop,
// where it stands, its soldier type and formation as icons, morale,
// soldiers against the maximum, forecast rounds, the carried load and its
// four amounts, and the attack and defence tactics. The troop button opens
// the troop weaving editor (or, for a hero without a troop, the item-use
// chooser); the go button opens the march setup.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgHeroArmy : public CMyDialog {
 public:
  enum {
    IDD = 177,
    IDC_IMG_BG = 1001,
    IDC_STATIC_PLACE = 1002,
    IDC_IMG_BAR = 1004,
    IDC_STATIC_MORALE = 1005,
    IDC_BTN_GOTO = 1006,
    IDC_IMG_SOLDIER = 1007,
    IDC_IMG_FORMATION = 1008,
    IDC_BTN_TROOPS = 1009,
    IDC_STATIC_MORALE_LABEL = 1010,
    IDC_STATIC_SOLDIERS = 1011,
    IDC_STATIC_SOLDIERS_LABEL = 1012,
    IDC_STATIC_ROUNDS = 1013,
    IDC_STATIC_ROUNDS_LABEL = 1014,
    IDC_STATIC_LOAD = 1015,
    IDC_STATIC_PLACE_LABEL = 1016,
    IDC_STATIC_SOLDIER_LABEL = 1017,
    IDC_STATIC_FORMATION_LABEL = 1018,
    IDC_STATIC_LOAD_LABEL = 1019,
    IDC_STATIC_CARRY0 = 1020,
    IDC_STATIC_CARRY2 = 1021,
    IDC_STATIC_CARRY1 = 1022,
    IDC_STATIC_CARRY3 = 1023,
    IDC_IMG_CARRY_BAR = 1024,
    IDC_STATIC_ATTACK_LABEL = 1025,
    IDC_STATIC_ATTACK = 1026,
    IDC_STATIC_DEFEND_LABEL = 1027,
    IDC_STATIC_DEFEND = 1028,
    IDC_STATIC_CARRY_LABEL_FIRST = 1029,  // 1029 to 1032
  };
  enum { kDlgGoOut = 190, kDlgWeaveEditor = 168, kDlgWeaveList = 298, kDlgItemUse = 215 };
  // Codes of the dialogs this page opens.
  enum {
    kGoOutCodeReset = 0,
    kGoOutCodeHero = 2,
    kGoOutCodeHeroList = 401,
    kEditorCodeHero = 2,
    kEditorCodeManor = 3,
    kEditorCodeHeroList = 0,
    kEditorCodeFormation = 9,
    kEditorCodeTroop = 10,
    kEditorCodeMode = 4,
    kEditorMode = 2,
    kItemUseCodeHero = 5,
    kItemUseCodeMode = 6,
  };
  static constexpr unsigned kColourNoTroop = 0xFF0000;

  int GetTemplateID() override { return IDD; }
  bool WndProc(unsigned message, unsigned wParam, long lParam) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnBtngotoClick();
  void OnBtntroopsClick();

  int GetManorId() const { return m_nManorId; }
  int GetHeroId() const { return m_nHeroId; }
  int GetTroopId() const { return m_nTroopId; }
  int GetTroopStatus() const { return m_nTroopStatus; }
  unsigned GetLayoutColour() const { return m_dwPlaceColour; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgBar;
  CMyUIImage m_imgCarryBar;
  CCtrlStatic m_stPlaceLabel;
  CCtrlStatic m_stPlace;
  CCtrlStatic m_stSoldierLabel;
  CMyUIImage m_imgSoldier;
  CCtrlStatic m_stFormationLabel;
  CMyUIImage m_imgFormation;
  CCtrlStatic m_stMoraleLabel;
  CCtrlStatic m_stMorale;
  CCtrlStatic m_stSoldiersLabel;
  CCtrlStatic m_stSoldiers;
  CCtrlStatic m_stRoundsLabel;
  CCtrlStatic m_stRounds;
  CCtrlStatic m_stLoadLabel;
  CCtrlStatic m_stLoad;
  CCtrlStatic m_stCarryLabel[4];
  CCtrlStatic m_stCarry[4];  // "carrys" elements 0 to 3 (controls 1020, 1022, 1021, 1023)
  CCtrlStatic m_stAttackLabel;
  CCtrlStatic m_stAttack;
  CCtrlStatic m_stDefendLabel;
  CCtrlStatic m_stDefend;
  CMyUIButton m_btnGoto;
  CMyUIButton m_btnTroops;

 private:
  void DrawHeroArmy(int index);

  int m_nSelIndex = 0;
  Json::Value m_json402;
  int m_nHeroId = -1;
  int m_nTroopId = -1;
  int m_nManorId = -1;
  int m_nFormationId = -1;
  unsigned m_dwPlaceColour = 0xFFFFFF;
  int m_nTroopStatus = -1;
  int m_hGoOut = -1;
  int m_hWeaveEditor = -1;
  int m_hItemUse = -1;
  int m_hWeaveList = -1;
};
