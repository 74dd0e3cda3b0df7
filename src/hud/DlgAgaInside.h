#pragma once
// One hero row of the holdings list (dialog 370): head, name and level,
// state, power, soldiers, where the hero is, and the time left of its
// march, counted down while the row is painted; a button opens the hero
// screen on this hero.
#include <json/json.h>

#include <cstdint>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// A hero's march end: whether it has one, the seconds left when the reply
// came, and the row it belongs to.
struct s_go_time {
  bool bHasEnd = false;
  int64_t nSecondsLeft = 0;
  int nRow = -1;
};

class CDlgAgaInside : public CMyDialog {
 public:
  enum {
    IDD = 370,
    IDC_IMG_HEAD = 1001,
    IDC_IMG_FRAME = 1002,
    IDC_IMG_STATE = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_STATIC_LEVEL = 1005,
    IDC_STATIC_POWER_LABEL = 1006,
    IDC_STATIC_POWER = 1007,
    IDC_STATIC_SOLDIER_LABEL = 1008,
    IDC_STATIC_SOLDIER = 1009,
    IDC_STATIC_PLACE_LABEL = 1010,
    IDC_STATIC_PLACE = 1011,
    IDC_STATIC_STATE_LABEL = 1012,
    IDC_STATIC_STATE = 1013,
    IDC_STATIC_TIME_LABEL = 1014,
    IDC_STATIC_TIME = 1015,
    IDC_BTN_EXAMINE = 1016,
  };
  static constexpr int kHeroScreenId = 172;
  static constexpr int kCodeHeroScreenHero = 1;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // Fills the row from hero index of the hero list reply; nothing when the
  // reply has no such hero.
  void SetHeroJson(const Json::Value& reply, int index);
  // Starts the countdown from the record, now.
  void SetGoOutTime(const s_go_time& record);
  // Shows the time left when a second of wall time has passed since the
  // last update.
  void UpdateGoTime();

  // Opens the hero screen on this row's hero and closes the holdings list.
  void OnBtnExamineBtnClick();

  int GetHeroIndex() const { return m_nHeroIndex; }
  const s_go_time& GetGoTime() const { return m_goTime; }

  CMyUIImage m_imgHead;
  CMyUIImage m_imgFrame;
  CMyUIImage m_imgState;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stPowerLabel;
  CCtrlStatic m_stPower;
  CCtrlStatic m_stSoldierLabel;
  CCtrlStatic m_stSoldier;
  CCtrlStatic m_stPlaceLabel;
  CCtrlStatic m_stPlace;
  CCtrlStatic m_stStateLabel;
  CCtrlStatic m_stState;
  CCtrlStatic m_stTimeLabel;
  CCtrlStatic m_stTime;
  CMyUIButton m_btnExamine;

 private:
  int m_nHeroIndex = -1;
  s_go_time m_goTime;
  int64_t m_nLastUpdate = 0;   // wall seconds
  int64_t m_nCountedSecs = 0;  // since the reply
};
