#include "nation/NationPages.h"

#include <strings.h>

#include <cctype>
#include <vector>

#include "core/GameApp.h"
#include "core/GameRecords.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"

std::string NationText(int id) { return getIMultLangController()->get_SysResStringByID(id); }

void NationAlert(int id) { ShowUsrAlertMsg_UTF8(NationText(id).c_str()); }

void NationShowDeveloping() { NationAlert(57000053); }

std::string NationPlainMarkup(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '<') {
      out += "\xEF\xBC\x9C";
    } else if (c == '>') {
      out += "\xEF\xBC\x9E";
    } else if (c == '#' && i + 1 < utf8.size() && utf8[i + 1] == ']') {
      out += "\xEF\xBC\x83";
    } else if (c == '[' && (i + 1 == utf8.size() || std::isdigit(static_cast<unsigned char>(utf8[i + 1])))) {
      out += "\xEF\xBC\xBB";
    } else {
      out += c;
    }
  }
  return out;
}

int NationCityByName(const std::string& utf8) {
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
