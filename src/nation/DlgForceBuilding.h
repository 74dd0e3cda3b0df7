#pragma once
// The nation's buildings (dialog 279), a tab of the nation window: one row
// per building with its level, description and the coin it needs, loaded
// page after page into one list.
#include <json/json.h>

#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgForceBuilding : public CMyDialog {
 public:
  enum { IDD = 279, IDC_IMG_BG = 1001, IDC_LIST = 1002 };
  enum { kOpList = 1129, kOpListReply = 1130 };
  static constexpr int kCodeReset = 233;

  ~CDlgForceBuilding() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  // Asks a page of the list; page 1 starts a new walk.
  void SendCommand(int page);
  bool IsLoaded() const { return m_bLoaded; }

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
  CPagedWalk m_walk;
};
