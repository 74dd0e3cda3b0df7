#include "ui/UIServices.h"

UIServices& GetUIServices() {
  static UIServices services;
  return services;
}

INumPad* GetNumPad() {
  const UIServices& services = GetUIServices();
  return services.numPad ? services.numPad() : nullptr;
}
