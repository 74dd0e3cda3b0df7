/*
 * Runs one task's row: a timer that counts down each second and a button that issues the task. A
 * click sends op 1135 at once, or goes to the page when a city is needed, whose answer comes back
 * through OnCityInput. The row owns its timer, and m_nTimer is 0 while none runs.
 */
#include "nation/DlgForceTaskList.h"

#include <cstdio>
#include <string>

#include "core/INetDataCenter.h"
#include "core/SysEvents.h"
#include "nation/DlgForceTask.h"
#include "nation/NationPages.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgForceTaskList, CDlgForceTaskList::IDD);

CDlgForceTaskList::~CDlgForceTaskList() {
  // A timer left running would go on calling a deleted row.
  if (m_nTimer) getSysEvents()->killTimer(m_nTimer);
}

void CDlgForceTaskList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO, m_imgDeco);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_DETAIL, m_stDetail);
  DDX_Control(data, IDC_STATIC_EXPLAIN, m_stExplain);
  DDX_Control(data, IDC_STATIC_COUNTDOWN, m_stCountdown);
  DDX_Control(data, IDC_BTN_ISSUE, m_btnIssue);
}

void CDlgForceTaskList::BindEvent() { m_btnIssue.m_OnClick.bind(this, &CDlgForceTaskList::OnBtnIssuanceClick); }

void CDlgForceTaskList::SplitDesc(const std::string& desc, const std::string& separator, std::string& detail,
                                  std::string& explain) {
  const size_t at = separator.empty() ? std::string::npos : desc.rfind(separator);
  if (at == std::string::npos) {
    detail = desc;
    explain.clear();
    return;
  }
  // The separator stays with the explanation: "A#B#C" split at "#" gives "A#B" and "#C".
  detail = desc.substr(0, at);
  explain = desc.substr(at);
}

void CDlgForceTaskList::SetTaskStatus(int status) {
  m_nStatus = status;
  const int text = status == 0 ? kTextStatus0 : status == 1 ? kTextStatus1 : status == 2 ? kTextStatus2 : 0;
  m_btnIssue.SetWindowTextWithUTF8(text ? NationText(text).c_str() : "");
}

void CDlgForceTaskList::SetPublishPower(int power) {
  m_nPower = power;
  // Only power 1 with task status 0 gives button state 0; anything else gives 2, the state Issuing
  // sets.
  m_btnIssue.SetStatus(power == 1 && m_nStatus == 0 ? 0 : 2);
}

void CDlgForceTaskList::SetTaskStart() {
  // A second timer would overwrite the first one's id, which could then no longer be killed.
  if (m_nTimer == 0) m_nTimer = getSysEvents()->setTimer(this, kTickMs, nullptr);
}

int CDlgForceTaskList::OnTimer(int timerId, void*) {
  if (timerId != m_nTimer) return 1;
  // Tested before counting down: from 2 the ticks show 00:00:01 and 00:00:00, and the third stops
  // the timer.
  if (m_nRemain < 1) {
    getSysEvents()->killTimer(m_nTimer);
    m_nTimer = 0;
    m_btnIssue.SetWindowTextWithUTF8(NationText(kTextStatus2).c_str());
    return 1;
  }
  --m_nRemain;
  char clock[32];
  // 3725 seconds read 01:02:05; hours do not wrap at 24.
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", m_nRemain / 3600, (m_nRemain % 3600) / 60, m_nRemain % 60);
  const std::string prefix = m_nStatus == 2 ? NationText(kTextCooling) : std::string();
  m_stCountdown.SetWindowTextWithUTF8((prefix + clock).c_str());
  return 1;
}

void CDlgForceTaskList::Issuing() {
  m_btnIssue.SetStatus(2);
  m_btnIssue.SetWindowTextWithUTF8(NationText(kTextStatus1).c_str());
}

void CDlgForceTaskList::OnBtnIssuanceClick() {
  if (m_nNeedCity == 0) {
    Issuing();
    const std::string body = "{\"taskID\":" + std::to_string(m_nTaskId) + "}";
    getNetDataCenter()->SendOP(kOpIssue, body.c_str());
    return;
  }
  // Nothing is sent and the button stays as it is until the city is known.
  if (m_pPage) m_pPage->AskCity(m_nTaskId);
}

void CDlgForceTaskList::OnCityInput(const char* cityName) {
  Issuing();
  const std::string body = "{\"taskID\":" + std::to_string(m_nTaskId) + ", \"cityName\":\"" +
                           CRVLog::JsonEscape(cityName ? cityName : "") + "\"}";
  getNetDataCenter()->SendOP(kOpIssue, body.c_str());
}
