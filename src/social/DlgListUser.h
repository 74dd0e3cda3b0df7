#pragma once
// The player ranking: players by prestige, development, martial merit and nobility, with their corps (a page of the ranking board; the behaviour is the family's).
#include "social/RankPage.h"

class CDlgListUser : public CDlgRankPage {
 public:
  enum { IDD = 303 };
  CDlgListUser();
  ~CDlgListUser() override = default;
};
