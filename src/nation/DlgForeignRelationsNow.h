#pragma once
// The present relations (dialog 275), first tab of foreign relations: one
// card per nation with its relation to the player's nation, loaded page
// after page into one list.
#include <json/json.h>

#include "nation/PagedWalk.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"

class CDlgForeignRelationsNow : public CMyDialog {
 public:
  enum { IDD = 275, IDC_LIST = 1001 };
  enum { kOpList = 1121, kOpListReply = 1122 };
  static constexpr int kCodeReset = 234;

  ~CDlgForeignRelationsNow() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void SendCommand(int page);
  bool IsLoaded() const { return m_bLoaded; }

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
