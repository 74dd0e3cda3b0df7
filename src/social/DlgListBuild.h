#pragma once
// The builder ranking: players by building, traffic, business, defence and order (a page of the ranking board; the behaviour is the family's).
#include "social/RankPage.h"

class CDlgListBuild : public CDlgRankPage {
 public:
  enum { IDD = 304 };
  CDlgListBuild();
  ~CDlgListBuild() override = default;
};
