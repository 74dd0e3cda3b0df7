#pragma once
// A manor row of the item use target chooser (dialog 216): the manor's
// name, its city and the city's kind, and one button that uses the item
// on the manor, opens the land-opening dialog for the land-opening item,
// or, for a hero picking where his troop is woven, opens the weaving
// editor for him there.
#include <string>

#include "items/BagItems.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBagListInside1 : public CMyDialog {
 public:
  enum {
    IDD = 216,
    IDC_STATIC_MANOR = 1001,
    IDC_STATIC_HIDDEN = 1002,
    IDC_STATIC_MANOR_LABEL = 1003,
    IDC_STATIC_CITY = 1004,
    IDC_STATIC_CITY_LABEL = 1005,
    IDC_STATIC_KIND = 1006,
    IDC_STATIC_KIND_LABEL = 1007,
    IDC_STATIC_KIND2 = 1008,
    IDC_BTN_USE = 1009,
    IDC_IMG_BG = 1010,
  };
  enum { kLandItem = 749, kLandTarget = 2, kDlgLand = 355, kDlgEditor = 168, kEditorModeHero = 2 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void SetIsHeroSelManor(bool flag, int heroId) {
    m_bHeroPicksManor = flag;
    m_nHeroId = heroId;
  }
  void SetCityID(int cityId);
  void SetManorID(int manorId) { m_nManorId = manorId; }
  void SetItem(const bag_items& item) { m_item = item; }
  void SetAllCtlName(const std::string& city, const std::string& manor, const std::string& kind,
                     const std::string& caption);
  void OnBtnuseClick();

  int ManorId() const { return m_nManorId; }
  int LastRequestId() const { return m_nLastRequest; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stManor;
  CCtrlStatic m_stHidden;
  CCtrlStatic m_stManorLabel;
  CCtrlStatic m_stCity;
  CCtrlStatic m_stCityLabel;
  CCtrlStatic m_stKind;
  CCtrlStatic m_stKindLabel;
  CCtrlStatic m_stKind2;
  CMyUIButton m_btnUse;

 private:
  bag_items m_item;
  int m_nManorId = -1;
  int m_nCityId = -1;
  int m_nHeroId = -1;
  bool m_bHeroPicksManor = false;
  int m_hEditor = -1;
  int m_nLastRequest = -1;
};
