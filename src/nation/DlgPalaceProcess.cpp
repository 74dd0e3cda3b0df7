/*
 * Keeps four city tasks in step with the server and counts the running ones down. A task reply
 * fills the end times and restarts a timer, and each tick redraws the rows from those times and
 * the world clock. The controls are therefore not touched by the reply itself but by the tick
 * after it. When a countdown runs out, the page asks for the list again instead of deciding the
 * outcome itself.
 */
#include "nation/DlgPalaceProcess.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "nation/OfficesCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgPalaceProcess, CDlgPalaceProcess::IDD);

CDlgPalaceProcess::~CDlgPalaceProcess() {
  // The timer holds this page as its target, so it must not outlive it.
  if (m_nTimer) getSysEvents()->killTimer(m_nTimer);
}

void CDlgPalaceProcess::DoDataExchange(void* data) {
  // The plates first: below the rest.
  for (int i = 0; i < kDecos; ++i) DDX_Control(data, IDC_IMG_DECO_FIRST + i, m_imgDeco[i]);
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, IDC_STATIC_LABEL_FIRST + i, m_stLabels[i]);
  for (int i = 0; i < kTasks; ++i) {
    DDX_Control(data, IDC_IMG_MARK_FIRST + i, m_imgMarks[i]);
    DDX_Control(data, IDC_STATIC_TIME_FIRST + i, m_stTimes[i]);
    DDX_Control(data, IDC_BTN_ISSUE_FIRST + i, m_btnIssue[i]);
  }
}

void CDlgPalaceProcess::BindEvent() {
  m_btnIssue[0].m_OnClick.bind(this, &CDlgPalaceProcess::OnBtnissue1Click);
  m_btnIssue[1].m_OnClick.bind(this, &CDlgPalaceProcess::OnBtnissue2Click);
  m_btnIssue[2].m_OnClick.bind(this, &CDlgPalaceProcess::OnBtnissue3Click);
  m_btnIssue[3].m_OnClick.bind(this, &CDlgPalaceProcess::OnBtnissue4Click);
}

bool CDlgPalaceProcess::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Until a task list has arrived and the timer has ticked, no task is shown as running and none
  // can be issued.
  for (int i = 0; i < kTasks; ++i) {
    m_imgMarks[i].SetVisible(false);
    m_stTimes[i].SetVisible(false);
    m_btnIssue[i].SetStatus(2);
  }
  return true;
}

void CDlgPalaceProcess::AskTasks() { offices::Send(kOpTasks, offices::IdBody("cityID", m_nCityID)); }

void CDlgPalaceProcess::SetParam(int code, void* data) {
  if (code != kCodeCity) return;
  const int city = static_cast<int>(reinterpret_cast<intptr_t>(data));
  // Another city's palace must not show this city's tasks.
  if (m_bHasCity && city == m_nCityID) return;
  m_bHasCity = true;
  m_nCityID = city;
  AskTasks();
}

void CDlgPalaceProcess::Issue(int task) {
  offices::Send(kOpIssue, "{\"cityID\":" + std::to_string(m_nCityID) + ",\"taskID\":" + std::to_string(task) + "}");
}

void CDlgPalaceProcess::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!reply.isObject() || !reply.isMember("op")) return;
  // The new task's end time is not set here; it comes with the list asked for now.
  if (offices::Succeeded(reply, kOpIssue)) {
    offices::Alert(kTextIssued);
    AskTasks();
    return;
  }
  if (jsonget::Int(reply, "op") == kOpTasksReply) OnTasks(reply);
}

void CDlgPalaceProcess::OnTasks(const Json::Value& reply) {
  // Tasks missing from the reply must not keep their old times, so all are cleared first. Zero
  // means not running.
  for (int i = 0; i < kTasks; ++i) m_nEndTime[i] = m_nNextTime[i] = 0;
  const Json::Value& tasks = jsonget::Member(reply, "tasks");
  for (unsigned i = 0; tasks.isArray() && i < tasks.size(); ++i) {
    const Json::Value& task = tasks[i];
    const int id = jsonget::Int(task, "taskID");
    // Ids run from 1 to 4 and index the arrays at id - 1, so any other id would write outside
    // them.
    if (id < 1 || id > kTasks) continue;
    if (task.isMember("endTime")) {
      m_nEndTime[id - 1] = jsonget::Int(task, "endTime");
    } else if (task.isMember("nextTime")) {
      m_nNextTime[id - 1] = jsonget::Int(task, "nextTime");
    }
  }
  // The old timer is stopped first, or each reply would leave one more running.
  if (m_nTimer) getSysEvents()->killTimer(m_nTimer);
  m_nTimer = getSysEvents()->setTimer(this, kTickMs, nullptr);
}

// For example, 3725 seconds give 01:02:05, and 360000 give 100:00:00, as the hours may grow past
// two digits.
std::string CDlgPalaceProcess::Clock(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

int CDlgPalaceProcess::OnTimer(int timerId, void*) {
  if (timerId != m_nTimer) return 1;
  // Milliseconds since the local tick stored with the world time, cut down to whole seconds.
  const int elapsed = static_cast<int>((TimeGetTime() - static_cast<uint32_t>(WORLD_TIME::s_WorldTimeGetTick)) / 1000);
  bool ranOut = false;
  for (int i = 0; i < kTasks; ++i) {
    const bool running = m_nEndTime[i] != 0;
    m_imgMarks[i].SetVisible(running);
    m_stTimes[i].SetVisible(running);
    if (running) {
      // With an end time of 1000, a last world time of 900 and 30 seconds elapsed, 70 seconds
      // remain.
      const int remaining = m_nEndTime[i] - WORLD_TIME::s_LastWorldTimeTick - elapsed;
      m_stTimes[i].SetWindowTextWithUTF8(Clock(remaining).c_str());
      m_btnIssue[i].SetStatus(2);
      // Remembering the end time asked about stops a request on each further tick while the server
      // still reports the same end. A different end time makes the task eligible again.
      if (remaining <= 0 && m_nAskedEnd[i] != m_nEndTime[i]) {
        m_nAskedEnd[i] = m_nEndTime[i];
        ranOut = true;
      }
    } else {
      m_btnIssue[i].SetStatus(offices::IsOfficial() ? 0 : 2);
    }
  }
  // The server tells what became of a task that ran out, once per end.
  if (ranOut) AskTasks();
  return 1;
}
