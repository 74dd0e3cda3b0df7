#pragma once
// The cell of one hero in the hero pick lists (dialog 184): portrait, name,
// level, experience, power, energy, politics and the troop's soldiers. A
// tick shows the selected row; the portrait opens the hero's full
// information. The pick lists make one cell with new per listed hero and
// give it the hero as a card.
#include "heroes/HeroRecord.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CCtrlList;

class CDlgChildHeroList : public CMyDialog {
 public:
  enum {
    IDD = 184,
    IDC_CHECK = 1001,
    IDC_IMG_BG = 1002,
    IDC_IMG_PORTRAIT = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_STATIC_LEVEL_LABEL = 1005,
    IDC_STATIC_LEVEL = 1006,
    IDC_STATIC_EXP_LABEL = 1007,
    IDC_STATIC_EXP = 1008,
    IDC_STATIC_POWER_LABEL = 1009,
    IDC_STATIC_ENERGY_LABEL = 1010,
    IDC_STATIC_POLITICS_LABEL = 1011,
    IDC_STATIC_POWER = 1012,
    IDC_STATIC_ENERGY = 1013,
    IDC_STATIC_POLITICS = 1014,
    IDC_IMG_SOLDIER = 1015,
    IDC_STATIC_SOLDIERS = 1016,
  };
  enum { kCodeCard = 1, kDlgHeroInfo = 262, kHeroInfoCode = 233 };
  enum { kAtlasPortrait = 6, kAtlasSoldier = 55 };

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;

  void OnHeadImgClicked();
  // The list that holds the cell; none for a cell made otherwise.
  void SetOwnerList(CCtrlList* list) { m_pList = list; }
  const HERO_INFO& GetCard() const { return m_card; }

  CCtrlCheckBox m_chkSelected;
  CMyUIImage m_imgBg;
  CMyUIImage m_imgPortrait;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevelLabel;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stExpLabel;
  CCtrlStatic m_stExp;
  CCtrlStatic m_stPowerLabel;
  CCtrlStatic m_stEnergyLabel;
  CCtrlStatic m_stPoliticsLabel;
  CCtrlStatic m_stPower;
  CCtrlStatic m_stEnergy;
  CCtrlStatic m_stPolitics;
  CMyUIImage m_imgSoldier;
  CCtrlStatic m_stSoldiers;

 private:
  HERO_INFO m_card;
  CCtrlList* m_pList = nullptr;  // not owned
};
