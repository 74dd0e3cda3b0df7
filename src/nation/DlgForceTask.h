#pragma once
// The nation's tasks (dialog 281), a tab of the nation window: one row per
// task with its countdown and an Issue button, loaded page after page into
// one list. A task that needs a target city asks for its name in a popup,
// which answers to the page with the task it was opened for.
#include <json/json.h>

#include <string>

#include "nation/DlgInfluenceIssuance.h"
#include "nation/PagedListPage.h"
#include "ui/MyUIControls.h"

class CDlgForceTaskList;

class CDlgForceTask : public CPagedListPage, public ICityIssuance {
 public:
  enum { IDD = 281, IDC_IMG_BG = 1001, IDC_LIST = 1002 };
  enum { kOpList = 1133, kOpListReply = 1134, kOpIssue = 1135, kOpResult = 104, kDlgPopup = 335 };
  static constexpr int kCodeReset = 233;

  CDlgForceTask() : CPagedListPage({kOpList, kOpListReply, kCodeReset, IDC_LIST, false}) {}
  ~CDlgForceTask() override = default;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override;
  // A row asks for a target city for its task.
  void AskCity(int taskId);
  // The popup's answer: the task asked for goes out with the city, when its
  // row is still listed.
  void OnCityInput(const char* cityName) override;
  CDlgForceTaskList* RowOfTask(int taskId);

  CMyUIImage m_imgBg;

 protected:
  void AddRows(const Json::Value& reply) override;

 private:
  int m_nAskingTask = -1;
};
