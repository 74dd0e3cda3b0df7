#pragma once
// The corps ranking: corps by members, martial merit and level (a page of the ranking board; the behaviour is the family's).
#include "social/RankPage.h"

class CDlgChartBoardInside : public CDlgRankPage {
 public:
  enum { IDD = 239 };
  CDlgChartBoardInside();
  ~CDlgChartBoardInside() override = default;
};
