#pragma once
// The nation ranking: nations by cities, population and technology, with their prime ministers (a page of the ranking board; the behaviour is the family's).
#include "social/RankPage.h"

class CDlgListNation : public CDlgRankPage {
 public:
  enum { IDD = 302 };
  CDlgListNation();
  ~CDlgListNation() override = default;
};
