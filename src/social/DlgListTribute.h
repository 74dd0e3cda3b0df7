#pragma once
// The tribute ranking: players by tribute, victories and crops, with their corps (a page of the ranking board; the behaviour is the family's).
#include "social/RankPage.h"

class CDlgListTribute : public CDlgRankPage {
 public:
  enum { IDD = 305 };
  CDlgListTribute();
  ~CDlgListTribute() override = default;
};
