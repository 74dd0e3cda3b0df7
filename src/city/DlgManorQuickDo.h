#pragma once
// The manor's quick actions (dialog 314, in the manor scene's dialog set):
// the running constructions and recruitments counted against the capacity
// of the build and recruit queues, each a button that opens its queue.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgManorQuickDo : public CMyDialog {
 public:
  enum { IDD = 314 };
  enum { IDC_BTN_RECRUIT = 1001, IDC_BTN_BUILD = 1002, IDC_RECRUITS = 1003, IDC_BUILDS = 1004 };

  CDlgManorQuickDo() = default;
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // Counts from every manor detail, shown or not.
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnrecruitClick();
  void OnBtnbuildClick();

  int Constructions() const { return m_iBuilds; }
  int Recruitments() const { return m_iRecruits; }

  CMyUIButton m_btnRecruit, m_btnBuild;
  CCtrlStatic m_stRecruits, m_stBuilds;

 private:
  void OpenQueue(int handle, int running, int emptyText);

  int m_hRecruitQueue = 0;
  int m_hBuildQueue = 0;
  Json::Value m_detail;
  int m_iBuilds = 0;
  int m_iRecruits = 0;
};
