#pragma once
// One hero row of the march setup (dialog 191): a check box, the hero's
// name, level and troop city, the troop's soldiers, power, crop needed,
// forecast rounds and carried resources, and its soldier type and
// formation icons. Ticking the box makes the setup recount its ticks.
#include <json/json.h>

#include <string>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// A hero whose troop may march, as the setup lists it.
struct army_goout {
  int troopCityId = -1;
  std::string heroName;
  std::string troopCityName;
  int heroId = -1;
  int level = -1;
  int soldierId = -1;
  int soldierNum = -1;
  int formationId = -1;
  int troopStatus = -1;  // -1 when the troop record does not say
  // The target's travel reply named the hero: until then neither the
  // place nor the crop can be judged, and the row warns of neither.
  bool travelKnown = false;
  bool awayFromTarget = false;
  bool enoughCrop = false;
  int power = -1;
  int cropNeeded = -1;
  int forecastRound = -1;
  unsigned travelTime = 0;
  int carrys[4] = {0, 0, 0, 0};
  int troopId = -1;  // -1 when the troop record does not say

  // Reads a hero record of the hero list reply; false when the hero is not
  // to be listed (no soldiers, or a troop that is not idle or not known).
  bool Read(const Json::Value& hero);
};

// A travel time of reply 426 in whole seconds: an integer, or a floating
// value truncated; anything else (and a negative or oversized value) 0.
unsigned MarchTravelSeconds(const Json::Value& time);

class CDlgGoOutList : public CMyDialog {
 public:
  enum {
    IDD = 191,
    IDC_CHECK = 1001,
    IDC_NAME = 1002,
    IDC_LEVEL = 1003,
    IDC_CITY = 1005,
    IDC_AWAY = 1007,
    IDC_POWER = 1009,
    IDC_CROP = 1011,
    IDC_ROUND = 1013,
    IDC_IMG_SOLDIER = 1014,
    IDC_IMG_FORMATION = 1015,
    IDC_CARRY0 = 1020,
    IDC_COUNT = 1024,
  };
  enum { kDlgSetup = 190, kCodeRecount = 1 };
  static constexpr unsigned kNormalColour = 0xEFEFBF;
  static constexpr unsigned kWarningColour = 0xFF0000;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  void SetArmyGoOut(const army_goout* entry);
  bool GetCheckCtlState() const { return m_chkSelect.GetChecked(); }
  void SetCheckCtlState(bool checked) { m_chkSelect.SetChecked(checked); }
  void OnCheckClick();
  const army_goout& Entry() const { return m_entry; }

  CCtrlCheckBox m_chkSelect;
  CCtrlStatic m_stName, m_stLevel, m_stCity, m_stAway, m_stPower, m_stCrop, m_stRound, m_stCount;
  CCtrlStatic m_stCarry[4];
  CCtrlStatic m_stCaptions[5];
  CMyUIImage m_imgSoldier, m_imgFormation;
  CMyUIImage m_imgDecor[4];

 private:
  army_goout m_entry;
};
