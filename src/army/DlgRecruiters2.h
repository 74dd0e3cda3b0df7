#pragma once
// A soldier type being recruited (row dialog 181 of the barracks' recruit
// page): its picture, name and number, a progress bar and a countdown of
// one-second ticks against the world time, and a speed-up button that
// opens the speed-up item chooser on the recruiting's queue.
#include <json/json.h>

#include <string>

#include "ui/CtrlProgress.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgRecruiters2 : public CMyDialog {
 public:
  enum {
    IDD = 181,
    IDC_IMG_ICON = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_STATIC_NUM = 1003,
    IDC_IMG_BG = 1004,
    IDC_STATIC_TIME = 1005,
    IDC_PROGRESS = 1006,
    IDC_BTN_SPEEDUP = 1007,
  };
  enum { kCodeRecruit = 0, kCodeManor = 1, kCodeText = 2 };
  enum { kTickMs = 1000, kSpeedUpType = 5 };

  ~CDlgRecruiters2() override;
  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  // Code 0 a pointer to the "recruit" object of reply 802, code 1 the
  // manor id, code 2 a pointer to the op 801 request text.
  void SetParam(int code, void* data) override;
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void*) override {}

  void OnBtnSpeedUpClick();

  int Remaining() const { return m_nRemain; }
  int TimerId() const { return m_nTimer; }

  CMyUIImage m_imgIcon, m_imgBg;
  CCtrlStatic m_stName, m_stNum, m_stTime;
  CCtrlProgress m_progress;
  CMyUIButton m_btnSpeedUp;

 private:
  void StopTimer();

  int m_nManorId = -1;
  int m_nQueueId = 0;
  std::string m_str801;
  int m_nTotal = 0;
  int m_nRemain = 0;
  int m_nTimer = 0;
  int m_hChooser = -1;
};
