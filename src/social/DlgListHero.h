#pragma once
// The hero ranking: heroes by level and their four values, with their owners (a page of the ranking board; the behaviour is the family's).
#include "social/RankPage.h"

class CDlgListHero : public CDlgRankPage {
 public:
  enum { IDD = 306 };
  CDlgListHero();
  ~CDlgListHero() override = default;
};
