/*
 * Small helpers shared by the nation pages: text and alert by language id, neutralising of chat
 * markup, and city lookups in both directions.
 */
#include "nation/NationPages.h"

#include <strings.h>

#include <vector>

#include "core/GameApp.h"
#include "core/GameRecords.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "social/ChatGuard.h"
#include "ui/TString.h"

std::string NationText(int id) { return getIMultLangController()->get_SysResStringByID(id); }

void NationAlert(int id) { ShowUsrAlertMsg_UTF8(NationText(id).c_str()); }

std::string NationPlainMarkup(const std::string& utf8) {
  // The neutraliser works on GB text, so the UTF-8 input is converted there and back.
  return CTString::GB2UTF8(NeutraliseChatText(CTString::UTF82GB(utf8.c_str())).c_str());
}

int NationCityByName(const std::string& utf8) {
  // An empty name is refused first, so it cannot match a table entry whose name is empty. Among
  // equal names the first in the table wins.
  if (utf8.empty()) return -1;
  for (const CITY_ITEM& city : getSysResManager()->getCityInfo()) {
    if (strcasecmp(city.strName.c_str(), utf8.c_str()) == 0) return city.iCityID;
  }
  return -1;
}

std::string NationCityName(int cityId) {
  const CITY_ITEM* city = CITY_ITEM::getCityItemById(cityId);
  return city ? city->strName : std::string();
}
