#pragma once
// A hero row of the item use target chooser (dialog 217): portrait, name,
// level, experience, the attributes, the troop and the hero's state, and
// one button that uses the item on the hero or puts the equipment on him.
#include <string>

#include "items/BagItems.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One hero of the hero list reply as the row shows it.
struct item_use_hero {
  int heroId = -1;
  int lv = 0;
  int icon = 0;
  std::string name;
  int exp = 0;
  int expMax = 0;
  int force = 0;
  int govern = 0;
  int intelligence = 0;
  int politics = 0;
  int status = 0;
  int power = 0;
  int energy = 0;
  int troopCityId = -1;
  int troopId = -1;
  int soldierId = -1;
  int soldierNum = -1;
};

class CDlgBagListInside2 : public CMyDialog {
 public:
  enum {
    IDD = 217,
    IDC_IMG_BG = 1001,
    IDC_IMG_PORTRAIT = 1002,
    IDC_STATIC_NAME = 1003,
    IDC_STATIC_EXP_LABEL = 1004,
    IDC_PROGRESS_EXP = 1005,
    IDC_STATIC_EXP = 1006,
    IDC_IMG_ATTR1 = 1007,  // 1007 to 1012
    IDC_STATIC_ATTR1 = 1013,  // 1013 to 1018
    IDC_STATIC_TROOP = 1019,
    IDC_STATIC_STATE_LABEL = 1020,
    IDC_STATIC_STATE = 1021,
    IDC_BTN_USE = 1022,
    IDC_STATIC_LEVEL = 1023,
  };
  static constexpr unsigned kColourNone = 0xFF0000;
  static constexpr unsigned kColourTroop = 0x00FF00;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void DisplayHeroProp(const item_use_hero& hero);
  void SetItem(int heroId, const bag_items& item) {
    m_nHeroId = heroId;
    m_item = item;
  }
  void OnBtnuseClick();

  int HeroId() const { return m_nHeroId; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgPortrait;
  CCtrlStatic m_stName;
  CCtrlStatic m_stExpLabel;
  CCtrlProgress m_progressExp;
  CCtrlStatic m_stExp;
  CMyUIImage m_imgAttr[6];
  CCtrlStatic m_stAttr[6];
  CCtrlStatic m_stTroop;
  CCtrlStatic m_stStateLabel;
  CCtrlStatic m_stState;
  CMyUIButton m_btnUse;
  CCtrlStatic m_stLevel;

 private:
  int m_nHeroId = -1;
  bag_items m_item;
};
