#pragma once
// The relation history (dialog 276), second tab of foreign relations: one
// card per change of a relation between two nations, loaded page after
// page into one list.
#include <json/json.h>

#include "nation/RelationsPage.h"

class CDlgForeignRelationsHistory : public CRelationsPage {
 public:
  enum { IDD = 276 };
  enum { kOpList = 1127, kOpListReply = 1128 };

  CDlgForeignRelationsHistory() : CRelationsPage(kOpList, kOpListReply) {}
  ~CDlgForeignRelationsHistory() override = default;

  int GetTemplateID() override { return IDD; }

 protected:
  void AddCards(const Json::Value& reply) override;
};
