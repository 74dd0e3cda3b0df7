#pragma once
// The present relations (dialog 275), first tab of foreign relations: one
// card per nation with its relation to the player's nation, loaded page
// after page into one list.
#include <json/json.h>

#include "nation/PagedListPage.h"

class CDlgForeignRelationsNow : public CPagedListPage {
 public:
  enum { IDD = 275, IDC_LIST = 1001 };
  enum { kOpList = 1121, kOpListReply = 1122 };
  static constexpr int kCodeReset = 234;

  CDlgForeignRelationsNow() : CPagedListPage({kOpList, kOpListReply, kCodeReset, IDC_LIST, true}) {}
  ~CDlgForeignRelationsNow() override = default;

  int GetTemplateID() override { return IDD; }

 protected:
  void AddRows(const Json::Value& reply) override;
};
