#pragma once
// The army granary of a city (dialog 117): its crop against its capacity,
// the manor's crop with a slider for the part given, the city's troops
// (one row dialog 189 each) with a slider for the crop each gives from what
// it carries, and the contribute button that sends it all (op 515).
#include <json/json.h>

#include <map>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgArmyGranary;

class CDlgArmyGranaryInside : public CMyDialog {
 public:
  enum {
    IDD = 189,
    IDC_PORTRAIT = 1003,
    IDC_NAME = 1004,
    IDC_SOLDIER = 1005,
    IDC_COUNT = 1006,
    IDC_CROP = 1008,
    IDC_EDIT = 1010,
    IDC_SLIDER = 1011,
  };
  enum { kAtlasFace = 6, kAtlasSoldier = 55 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // Any code: the owning granary; the edit starts at "0".
  void SetParam(int code, void* data) override;
  // Given a hero record of the hero list reply: shows its troop.
  void newNetPackage(void* packet) override;
  void OnSliderChanged(unsigned, long value);

  int TroopID() const { return m_troopID; }

  CMyUIImage m_imgPortrait, m_imgSoldier, m_imgBg;
  CCtrlStatic m_stName, m_stCount, m_stCrop, m_stCaption[2];
  CCtrlEdit m_edContribution;
  CCountSlider m_sldContribution;

 private:
  CDlgArmyGranary* m_owner = nullptr;
  int m_troopID = 0;
  int m_lastValue = 0;
};

class CDlgArmyGranary : public CMyDialog {
 public:
  enum {
    IDD = 117,
    IDC_BTN_CLOSE = 1042,
    IDC_FILL = 1045,
    IDC_MANOR_EDIT = 1049,
    IDC_MANOR_SLIDER = 1050,
    IDC_MANOR_CROP = 1052,
    IDC_BTN_CONTRIBUTE = 1054,
    IDC_LIST = 1055,
    IDC_BTN_HELP = 1057,
  };
  enum { kOpGranary = 513, kOpGranaryReply = 514, kOpContribute = 515, kOpHeroList = 401, kOpHeroListReply = 402 };
  enum { kAlertText = 55081601 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtncontributeClick();
  void OnBtnhelpClick() {}
  void OnManorSlider(unsigned, long value);
  // A row's slider moved by delta.
  void UpdateHeroSupply(int troopId, int delta);
  // Adds a contribution of delta.
  void UpdateSupply(int delta);
  // The contribution request as the contribute button sends it.
  std::string BuildContribution() const;

  int ShownCrop() const { return m_shownCrop; }
  int ContributionTotal() const { return m_total; }
  const std::map<int, int>& TroopContributions() const { return m_troopCrop; }
  CDlgArmyGranaryInside* Row(int i);

  CMyUIButton m_btnClose, m_btnContribute, m_btnHelp;
  CCtrlStatic m_stFill, m_stManorCrop;
  CCtrlEdit m_edManor;
  CCountSlider m_sldManor;
  CMyListCtrl m_list;
  CMyUIImage m_img[7];
  CCtrlStatic m_stText[4];

 private:
  void ShowFill();
  void FillRows(const Json::Value& reply);
  // The total taken anew from what the sliders show and code 1 added.
  void RecountTotal();

  int m_cityID = 0;
  int m_shownCrop = 0;
  int m_cropMax = 0;
  int m_manorContribution = 0;
  int m_total = 0;
  int m_granted = 0;  // added by code 1 since the last successful contribution
  int m_manorCrop = 0;
  std::map<int, int> m_troopCrop;
};
