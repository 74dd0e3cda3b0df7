#pragma once
// One row of the recruit queue (dialog 186): one manor tile's recruiting,
// with the building's name and level, the soldiers in training, a progress
// bar, the countdown and a speed-up button. The queue ticks it once a
// second while it is shown.
#include <string>

#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One recruiting of a manor as the queue reads it from the manor detail:
// start and end are world seconds with the zone added.
struct s_recruit_soldiers {
  int start = 0;
  int end = 0;
  int queueID = 0;
  int soldierID = 0;
  int num = 0;
  int houseType = 0;
  int houseLv = 0;
  int manorID = 0;
  std::string text;
};

class CDlgRecruitListInside : public CMyDialog {
 public:
  enum {
    IDD = 186,
    IDC_IMG_BG = 1001,
    IDC_STATIC_BUILDING = 1002,
    IDC_STATIC_SOLDIER = 1003,
    IDC_PROGRESS = 1004,
    IDC_IMG_CLOCK = 1005,
    IDC_STATIC_TIME = 1006,
    IDC_BTN_SPEEDUP = 1007,
  };
  enum { kSpeedUpType = 5 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void*) override {}
  // 0 when the recruiting has ended (the queue removes the row), else 1
  // after counting a second down.
  int OnTimer(int timerId, void* data) override;

  void SetProp(const s_recruit_soldiers& record);
  void OnBtnSpeedUpClick();

  const s_recruit_soldiers& Record() const { return m_record; }
  int Remaining() const { return m_nRemain; }

  CMyUIImage m_imgBg, m_imgClock;
  CCtrlStatic m_stBuilding, m_stSoldier, m_stTime;
  CCtrlProgress m_progress;
  CMyUIButton m_btnSpeedUp;

 private:
  s_recruit_soldiers m_record;
  int m_nRemain = 0;
  int m_hChooser = -1;
};
