#pragma once
// One nation task in the tasks page (dialog 282): name, detail,
// explanation, a countdown and the Issue button.
#include <string>

#include "nation/DlgInfluenceIssuance.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgForceTask;

class CDlgForceTaskList : public CMyDialog, public ICityIssuance {
 public:
  enum {
    IDD = 282,
    IDC_STATIC_NAME = 1001,
    IDC_STATIC_DETAIL = 1002,
    IDC_STATIC_EXPLAIN = 1003,
    IDC_IMG_DECO = 1004,
    IDC_STATIC_COUNTDOWN = 1005,
    IDC_BTN_ISSUE = 1006,
  };
  enum { kOpIssue = 1135, kTickMs = 1000 };
  enum { kTextStatus0 = 57040016, kTextStatus1 = 57040015, kTextStatus2 = 57040017, kTextCooling = 53003201 };
  enum { kTextSeparator = 57040014 };

  ~CDlgForceTaskList() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}
  int OnTimer(int timerId, void* data) override;

  void SetPage(CDlgForceTask* page) { m_pPage = page; }
  void SetTaskID(int id) { m_nTaskId = id; }
  int TaskID() const { return m_nTaskId; }
  void SetTaskName(const char* utf8) { m_stName.SetWindowTextWithUTF8(utf8 ? utf8 : ""); }
  void SetTaskDetail(const char* utf8) { m_stDetail.SetWindowTextWithUTF8(utf8 ? utf8 : ""); }
  void SetTaskExplain(const char* utf8) { m_stExplain.SetWindowTextWithUTF8(utf8 ? utf8 : ""); }
  void SetTaskStatus(int status);
  void SetPublishPower(int power);
  void SetNeedCity(int need) { m_nNeedCity = need; }
  void SetRemain(int seconds) { m_nRemain = seconds; }
  void ResetTaskTime() { m_stCountdown.SetWindowText(""); }
  void SetTaskStart();
  bool HasTimer() const { return m_nTimer != 0; }

  void OnBtnIssuanceClick();
  void OnCityInput(const char* cityName) override;

  // Splits a task's description at the last separator: the detail before
  // it, the explanation from it on (the whole text as detail and no
  // explanation when there is none).
  static void SplitDesc(const std::string& desc, const std::string& separator, std::string& detail,
                        std::string& explain);

  CCtrlStatic m_stName;
  CCtrlStatic m_stDetail;
  CCtrlStatic m_stExplain;
  CMyUIImage m_imgDeco;
  CCtrlStatic m_stCountdown;
  CMyUIButton m_btnIssue;

 private:
  void Issuing();

  CDlgForceTask* m_pPage = nullptr;
  int m_nRemain = 0;
  int m_nTimer = 0;
  int m_nStatus = -1;
  int m_nPower = 0;
  int m_nTaskId = 0;
  int m_nNeedCity = 0;
};
