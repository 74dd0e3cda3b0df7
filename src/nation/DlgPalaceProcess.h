#pragma once
// The palace's process page (dialog 115): four city tasks, each issued by
// its button and counted down while it runs. The page asks its city's task
// list whenever its city changes, after an issue succeeded, and once when a
// countdown reaches zero.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgPalaceProcess : public CMyDialog {
 public:
  enum {
    IDD = 115,
    IDC_STATIC_LABEL_FIRST = 1001,  // 1001 to 1009
    IDC_IMG_MARK_FIRST = 1010,      // 1010 to 1013
    IDC_STATIC_TIME_FIRST = 1014,   // 1014 to 1017
    IDC_BTN_ISSUE_FIRST = 1018,     // 1018 to 1021
    IDC_IMG_DECO_FIRST = 1022,      // 1022 to 1026
  };
  enum { kTasks = 4, kLabels = 9, kDecos = 5 };
  enum { kOpIssue = 625, kOpTasks = 629, kOpTasksReply = 630, kTextIssued = 57040042 };
  static constexpr int kCodeCity = 0;
  static constexpr int kTickMs = 1000;

  ~CDlgPalaceProcess() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  int OnTimer(int timerId, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnissue1Click() { Issue(1); }
  void OnBtnissue2Click() { Issue(2); }
  void OnBtnissue3Click() { Issue(3); }
  void OnBtnissue4Click() { Issue(4); }

  int CityID() const { return m_nCityID; }
  int EndTime(int task) const { return m_nEndTime[task - 1]; }
  int NextTime(int task) const { return m_nNextTime[task - 1]; }
  int TimerID() const { return m_nTimer; }
  // "hh:mm:ss" of a remaining time in seconds, hours not wrapped, 0 below.
  static std::string Clock(int seconds);

  CCtrlStatic m_stLabels[kLabels];
  CMyUIImage m_imgMarks[kTasks];
  CCtrlStatic m_stTimes[kTasks];
  CMyUIButton m_btnIssue[kTasks];
  CMyUIImage m_imgDeco[kDecos];

 private:
  void Issue(int task);
  void AskTasks();
  void OnTasks(const Json::Value& reply);

  int m_nCityID = 0;
  bool m_bHasCity = false;
  int m_nTimer = 0;
  int m_nEndTime[kTasks] = {};
  int m_nNextTime[kTasks] = {};
  int m_nAskedEnd[kTasks] = {};  // the end time whose running out was asked about
};
