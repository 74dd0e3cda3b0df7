#pragma once
// One row of the build queue (dialog 333): the building's name, the level
// it is heading for, a progress bar and a countdown, with speed-up and
// cancel buttons. Rows are made by the queue and placed into its list.
#include <string>

#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One running construction or upgrade of the queue.
struct s_build_ing {
  int stime = 0;  // world seconds with the zone added
  int etime = 0;
  int queueID = 0;
  int houseType = 0;
  int houseLv = 0;
  int manorID = 0;
  std::string text;  // the request text handed to the item chooser; empty
};

class CDlgConstructListInside : public CMyDialog {
 public:
  enum { IDD = 333 };
  enum {
    IDC_IMG_BG = 1001,
    IDC_NAME = 1002,
    IDC_LEVEL = 1003,
    IDC_PROGRESS = 1004,
    IDC_IMG_CLOCK = 1005,
    IDC_TIME = 1006,
    IDC_BTN_SPEEDUP = 1007,
    IDC_BTN_CANCEL = 1008,
  };

  CDlgConstructListInside() = default;
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 1 after counting a second down, 0 once nothing remains (the queue then
  // removes the row).
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void*) override {}

  void SetProp(const s_build_ing& building);
  void OnBtnspeedupClick();
  void OnBtnCancelClick();

  const s_build_ing& Building() const { return m_build; }
  int Remaining() const { return m_iRemain; }

  CMyUIImage m_imgBg, m_imgClock;
  CCtrlStatic m_stName, m_stLevel, m_stTime;
  CCtrlProgress m_progress;
  CMyUIButton m_btnSpeedUp, m_btnCancel;

 private:
  // The countdown, the building's name and the level it heads for.
  void ShowTexts();

  s_build_ing m_build;
  int m_iRemain = 0;
  int m_hItemUse = 0;
};
