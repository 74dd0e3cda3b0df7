#pragma once
// The black-list page of the own information window (dialog 349): the
// friends page's twin, showing the players on the black list.
#include "social/DlgIndividualFriend.h"

class CDlgIndividualBlack : public CDlgIndividualFriend {
 public:
  enum { IDD_BLACK = 349 };
  ~CDlgIndividualBlack() override = default;

  bool OnInitDialog() override;
  void OnBtnAddBlackListClick() {}
  int ListType() const override { return 1; }

 protected:
  bool TakesType(int type) const override { return type != 0; }
};
