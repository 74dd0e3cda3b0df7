#pragma once
// The nation's buildings (dialog 279), a tab of the nation window: one row
// per building with its level, description and the coin it needs, loaded
// page after page into one list.
#include <json/json.h>

#include "nation/PagedListPage.h"
#include "ui/MyUIControls.h"

class CDlgForceBuilding : public CPagedListPage {
 public:
  enum { IDD = 279, IDC_IMG_BG = 1001, IDC_LIST = 1002 };
  enum { kOpList = 1129, kOpListReply = 1130 };
  static constexpr int kCodeReset = 233;

  CDlgForceBuilding() : CPagedListPage({kOpList, kOpListReply, kCodeReset, IDC_LIST, false}) {}
  ~CDlgForceBuilding() override = default;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;

  CMyUIImage m_imgBg;

 protected:
  void AddRows(const Json::Value& reply) override;
};
