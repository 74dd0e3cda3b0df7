#pragma once
// The present relations (dialog 275), first tab of foreign relations: one
// card per nation with its relation to the player's nation, loaded page
// after page into one list.
#include <json/json.h>

#include "nation/RelationsPage.h"

class CDlgForeignRelationsNow : public CRelationsPage {
 public:
  enum { IDD = 275 };
  enum { kOpList = 1121, kOpListReply = 1122 };

  CDlgForeignRelationsNow() : CRelationsPage(kOpList, kOpListReply) {}
  ~CDlgForeignRelationsNow() override = default;

  int GetTemplateID() override { return IDD; }

 protected:
  void AddCards(const Json::Value& reply) override;
};
