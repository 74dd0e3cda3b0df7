#pragma once
// The nation's tasks (dialog 281), a tab of the nation window: one row per
// task with its countdown and an Issue button, loaded page after page into
// one list. A task that needs a target city asks for its name in a popup,
// which answers to the page with the task it was opened for.
#include <json/json.h>

#include <string>

#include "nation/DlgInfluenceIssuance.h"
#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgForceTaskList;

class CDlgForceTask : public CMyDialog, public ICityIssuance {
 public:
  enum { IDD = 281, IDC_IMG_BG = 1001, IDC_LIST = 1002 };
  enum { kOpList = 1133, kOpListReply = 1134, kOpIssue = 1135, kOpResult = 104, kDlgPopup = 335 };
  static constexpr int kCodeReset = 233;

  ~CDlgForceTask() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void SendCommand(int page);
  bool IsLoaded() const { return m_bLoaded; }
  // A row asks for a target city for its task.
  void AskCity(int taskId);
  // The popup's answer: the task asked for goes out with the city, when its
  // row is still listed.
  void OnCityInput(const char* cityName) override;
  CDlgForceTaskList* RowOfTask(int taskId);

  CMyUIImage m_imgBg;
  CCtrlList m_list;

 private:
  void OnList(const Json::Value& reply);

  bool m_bLoaded = false;
  // A first page asked and not answered yet: showing the page meanwhile
  // asks nothing more, so that one walk fills the list.
  bool m_bAsking = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  int m_nAskingTask = -1;
  CPagedWalk m_walk;
};
