#pragma once
// The city wall (dialog 133): an idle hero of the city repairs the wall.
#include "city/CityWork.h"

class CDlgCityWall : public CCityWallFrame {
 public:
  enum { IDD = 133 };

  CDlgCityWall();
  int GetTemplateID() override { return IDD; }
};
