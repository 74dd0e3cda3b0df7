#include "ui/UIServices.h"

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
