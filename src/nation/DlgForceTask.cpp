/*
 * Turns task records into rows and stands between a row that needs a city and the popup that asks
 * for it. A row calls AskCity, which notes the task in m_nAskingTask and opens the popup;
 * OnCityInput takes the task back and sends op 1135, through the row if there is one. Paging is
 * left to CPagedListPage, which gets every packet first.
 */
#include "nation/DlgForceTask.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/WorldTime.h"
#include "hud/HoldRows.h"
#include "nation/DlgForceTaskList.h"
#include "nation/NationPages.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgForceTask, CDlgForceTask::IDD);

void CDlgForceTask::DoDataExchange(void* data) {
  // The background first: the list lies on it.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  CPagedListPage::DoDataExchange(data);
}

void CDlgForceTask::newNetPackage(void* packet) {
  CPagedListPage::newNetPackage(packet);
  if (!packet) return;
  // The type of ret is tested as well as its value, so a result without a ret does not pass for
  // success.
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // An issued task changes the list: it is asked again from its first page.
  if (jsonget::Int(reply, "op") == kOpResult && jsonget::Int(reply, "c_op") == kOpIssue &&
      jsonget::as::IsInt(reply, "ret") && jsonget::Int(reply, "ret") == 0)
    SendCommand(1);
}

void CDlgForceTask::AddRows(const Json::Value& reply) {
  const std::string separator = NationText(CDlgForceTaskList::kTextSeparator);
  const Json::Value& tasks = jsonget::Member(reply, "tasks");
  if (tasks.isArray()) {
    for (const Json::Value& task : tasks) {
      if (!task.isObject()) continue;
      auto* row = new CDlgForceTaskList;
      if (!AppendRowDialog(m_list, row, CDlgForceTaskList::IDD)) break;
      row->SetPage(this);
      std::string detail;
      std::string explain;
      CDlgForceTaskList::SplitDesc(jsonget::String(task, "taskDesc"), separator, detail, explain);
      row->ResetTaskTime();
      const int power = jsonget::Int(task, "publishPower");
      const int start = jsonget::Int(task, "startTime");
      const int end = jsonget::Int(task, "endTime");
      // The countdown runs to the later of the two times: 100 and 400 give 400 in either order.
      // When start is the later one, the timer starts only if time is left. When end is, it starts
      // even at zero or below, and the first tick then stops it and changes the button's caption.
      if (power == 1 && start != end) {
        const int target = start > end ? start : end;
        const int remain = WORLD_TIME::SecondsUntil(WORLD_TIME::Zoned(target));
        if (start < end || remain > 0) {
          row->SetRemain(remain);
          row->SetTaskStart();
        }
      }
      row->SetTaskID(jsonget::Int(task, "taskID"));
      row->SetTaskName(jsonget::String(task, "taskName").c_str());
      row->SetTaskDetail(detail.c_str());
      row->SetTaskExplain(explain.c_str());
      // The status must be set before the publish power, because SetPublishPower reads it to
      // choose the button's state.
      row->SetTaskStatus(jsonget::Int(task, "taskStatus"));
      row->SetPublishPower(power);
      row->SetNeedCity(jsonget::Int(task, "needCity"));
    }
  }
}

CDlgForceTaskList* CDlgForceTask::RowOfTask(int taskId) {
  for (int row = 0; row < m_list.GetRowCount(); ++row) {
    auto* task = dynamic_cast<CDlgForceTaskList*>(m_list.GetColObj(row, 0));
    if (task && task->TaskID() == taskId) return task;
  }
  return nullptr;
}

void CDlgForceTask::AskCity(int taskId) {
  const int handle = GetUI()->CreateDialog(kDlgPopup, 0);
  auto* popup = dynamic_cast<CDlgInfluenceIssuance*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  if (!popup) return;
  // Noted only once the popup is known to exist, so a failed AskCity leaves no task waiting.
  m_nAskingTask = taskId;
  popup->SetCityIssuance(this);
  GetUI()->ShowModalDlg(handle);
}

void CDlgForceTask::OnCityInput(const char* cityName) {
  // Taken and cleared at once, so one question is answered once; -1 means that no task is waiting.
  const int taskId = m_nAskingTask;
  m_nAskingTask = -1;
  if (taskId < 0 || !cityName) return;
  // The list may have been rebuilt while the popup was open: the task's
  // row of now, if any, shows the issue.
  if (CDlgForceTaskList* row = RowOfTask(taskId)) {
    row->OnCityInput(cityName);
    return;
  }
  // Without a row the request still goes out, in the same form as the row's own.
  const std::string body =
      "{\"taskID\":" + std::to_string(taskId) + ", \"cityName\":\"" + CRVLog::JsonEscape(cityName) + "\"}";
  getNetDataCenter()->SendOP(kOpIssue, body.c_str());
}
