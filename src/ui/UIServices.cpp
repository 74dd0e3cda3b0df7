/*
 * Hands out one shared service table and turns layout distances into the current screen's scale.
 */
#include "ui/UIServices.h"

#include <cmath>

#include "core/SysResManager.h"

UIServices& GetUIServices() {
  static UIServices services;
  return services;
}

INumPad* GetNumPad() {
  const UIServices& services = GetUIServices();
  return services.numPad ? services.numPad() : nullptr;
}

bool isIPAD() { return getSysResManager()->getScreenWidth() == 1024; }

// Off the tablet, 100 gives 46.875, so 47.
int LayoutX(int pixels) { return isIPAD() ? pixels : static_cast<int>(std::nearbyint(pixels * 480.0 / 1024.0)); }

int LayoutY(int pixels) { return isIPAD() ? pixels : static_cast<int>(std::nearbyint(pixels * 320.0 / 768.0)); }
