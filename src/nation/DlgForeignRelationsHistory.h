#pragma once
// The relation history (dialog 276), second tab of foreign relations: one
// card per change of a relation between two nations, loaded page after
// page into one list.
#include <json/json.h>

#include "nation/PagedListPage.h"

class CDlgForeignRelationsHistory : public CPagedListPage {
 public:
  enum { IDD = 276, IDC_LIST = 1001 };
  enum { kOpList = 1127, kOpListReply = 1128 };
  static constexpr int kCodeReset = 234;

  CDlgForeignRelationsHistory() : CPagedListPage({kOpList, kOpListReply, kCodeReset, IDC_LIST, true}) {}
  ~CDlgForeignRelationsHistory() override = default;

  int GetTemplateID() override { return IDD; }

 protected:
  void AddRows(const Json::Value& reply) override;
};
