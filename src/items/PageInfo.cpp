/*
 * Copies the paging numbers of a server reply into a page_info, leaving a field unchanged when its
 * value is not an integer.
 */
#include "items/PageInfo.h"

#include "platform/JsonGet.h"

namespace page_info_read {

void Field(const Json::Value& from, const char* key, int& field) {
  const Json::Value& v = jsonget::Member(from, key);
  if (v.isInt()) field = v.asInt();
}

}  // namespace page_info_read

bool ReadPageInfo(const Json::Value& reply, page_info& info) {
  const Json::Value& page = jsonget::Member(reply, "pageInfo");
  if (!page.isObject()) return false;
  page_info_read::Field(page, "max", info.max);
  page_info_read::Field(page, "now", info.now);
  page_info_read::Field(page, "perpage", info.perpage);
  page_info_read::Field(page, "total", info.total);
  // The two class ids are read from the reply itself, not from pageInfo.
  page_info_read::Field(reply, "tabID", info.tabID);
  page_info_read::Field(reply, "subTabID", info.subTabID);
  return true;
}
