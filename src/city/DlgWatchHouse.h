#pragma once
// The watch house (dialog 118): an idle hero of the city mans the watch house.
#include "city/CityWork.h"

class CDlgWatchHouse : public CCityWallFrame {
 public:
  enum { IDD = 118 };

  CDlgWatchHouse();
  int GetTemplateID() override { return IDD; }
};
