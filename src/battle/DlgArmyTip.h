#pragma once
// The troop tip (dialog 203) the battlefield shows beside a troop while a
// finger rests on it: the hero, level, attributes, player, corps, soldiers,
// formation and carried resources of the battle record's troop.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgArmyTip : public CMyDialog {
 public:
  enum {
    IDD = 203,
    IDC_HERO = 1002,
    IDC_LEVEL = 1003,
    IDC_PLAYER = 1020,
    IDC_CORPS = 1022,
    IDC_SOLDIERS = 1024,
    IDC_FORMATION = 1026,
    IDC_SKILL = 1028,
  };
  // The labels of the six attributes, in attribute order, and of the four
  // carried resources.
  static constexpr int kAttrIds[6] = {1008, 1014, 1010, 1016, 1012, 1018};
  static constexpr int kResIds[4] = {1030, 1032, 1034, 1036};
  static constexpr int kBuffIds[3] = {1001, 1005, 1006};

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  CMyUIImage m_imgBuff[3];
  CCtrlStatic m_stHero, m_stLevel, m_stPlayer, m_stCorps, m_stSoldiers, m_stFormation, m_stSkill;
  CCtrlStatic m_stAttr[6];
  CCtrlStatic m_stRes[4];
  CCtrlStatic m_stCaptions[15];
};
