#pragma once
// The task tab of the task window (dialog 246): the player's tasks, one
// list row each, and a detail pane of the selected task with its
// description, reward and targets in chat markup and inline pictures. It
// asks for its list when shown while not loaded and claims the reward of a
// finished task.
#include <json/json.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hud/TaskDetail.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

// One task of the task tab.
struct struTask : taskdetail::TaskRecord {
  // Target lines in order: a picture id with its caption, or picture id 0
  // and a line of chat markup.
  std::vector<std::pair<int, std::string>> targets;
};

class CDlgTaskInside : public CMyDialog {
 public:
  enum {
    IDD = 246,
    IDC_IMG_BG = 1001,
    IDC_LIST = 1002,
    IDC_IMG_DECO = 1003,
    IDC_EDIT_DETAIL = 1004,
    IDC_BTN_DRAW = 1005,
  };
  enum { kTab = 1 };
  static constexpr int kStatusFinished = 2;

  ~CDlgTaskInside() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // Code 233: not loaded any more, and hidden.
  void SetParam(int code, void* data) override;
  void DoShow(bool shown) override;
  void newNetPackage(void* packet) override;

  void OnBtndrawbtnClick();
  void OnSelChange();

  // Target lines from a picture list (its first character skipped, ids
  // split at ",") and captions split at ",", appended to the task's.
  void AddTaskImg(const std::string& pictures, const std::string& captions, struTask& task) const;
  // Cuts a caption at the delimiter text unless the picture shows it whole.
  void GetImgAndText(int pictureId, std::string& caption) const;

  bool IsLoaded() const { return m_bLoaded; }
  bool IsClaimPending() const { return m_bClaimPending; }
  const std::vector<struTask*>& Tasks() const { return m_vecTasks; }

  CMyUIImage m_imgBg;
  CMyListCtrl m_list;
  CMyUIImage m_imgDeco;
  CCtrlEdit m_editDetail;
  CMyUIButton m_btnDraw;

 private:
  void InitImgWithNameSet();
  void ClearTaskList();
  void LoadTasks(const Json::Value& reply);
  void ShowTaskInfo(const struTask& task);
  void AddImage(int spriteId, int frame, const std::string& caption);

  bool m_bLoaded = false;
  bool m_bClaimPending = false;
  bool m_bLoading = false;  // a reload is selecting its first row
  std::vector<struTask*> m_vecTasks;
  std::set<int> m_setImgWithName;
};
