#pragma once
// One strategy notice in the strategy page's list (dialog 284): its icon,
// target city, arrow type, rights level and description, with Amend (the
// tactic editor, filled with the notice) and Delete (at once).
#include <memory>
#include <string>
#include <vector>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

class CDlgForceNotificationList : public CMyDialog {
 public:
  enum {
    IDD = 284,
    IDC_IMG_BG = 1001,
    IDC_IMG_ICON = 1002,
    IDC_STATIC_CITY_LABEL = 1003,
    IDC_STATIC_CITY = 1004,
    IDC_STATIC_ARROW_LABEL = 1005,
    IDC_STATIC_ARROW = 1006,
    IDC_STATIC_DROIT_LABEL = 1007,
    IDC_STATIC_DROIT = 1008,
    IDC_STATIC_DESC_LABEL = 1009,
    IDC_STATIC_DESC = 1010,
    IDC_BTN_AMEND = 1011,
    IDC_BTN_DELETE = 1012,
  };
  enum { kOpEdit = 1171, kActionDelete = 2, kDlgEditor = 289 };
  enum { kTextArrow0 = 57040012, kTextArrow1 = 57040013, kTextDroit = 57040011 };
  static constexpr const char* kIconSection = "icon_clip_strategy";

  CDlgForceNotificationList();
  ~CDlgForceNotificationList() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  void SetDestination(int cityId, const std::string& name);
  void SetFromCitys(const std::vector<int>& ids) { m_vecFromCitys = ids; }
  void SetIcon(int icon);
  void SetArrowType(int type);
  void SetPermitVal(int droit);
  void SetDesc(const char* utf8);

  void OnBtnAmendClick();
  void OnBtnDeleteClick();

  // The request Delete sends.
  std::string DeleteBody() const;
  int CityId() const { return m_nCityId; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stCityLabel;
  CCtrlStatic m_stCity;
  CCtrlStatic m_stArrowLabel;
  CCtrlStatic m_stArrow;
  CCtrlStatic m_stDroitLabel;
  CCtrlStatic m_stDroit;
  CCtrlStatic m_stDescLabel;
  CCtrlStatic m_stDesc;
  CMyUIButton m_btnAmend;
  CMyUIButton m_btnDelete;

 private:
  int m_nCityId = 0;
  std::string m_strCityName;
  std::string m_strDesc;
  int m_nArrowType = 0;
  int m_nIcon = 0;
  int m_nDroit = 0;
  std::vector<int> m_vecFromCitys;
  std::unique_ptr<CMySprite> m_pIconSprite;
};

// "[1,2,3]" of a list of ids.
std::string StrategyIdArray(const std::vector<int>& ids);
