#include "items/BagItems.h"

#include <cstdlib>

#include "core/GameApp.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "platform/JsonGet.h"

namespace bag_items_read {

int IntOr(const Json::Value& from, const char* key, int fallback) {
  const Json::Value& v = jsonget::Member(from, key);
  return jsonget::as::IsInt(v) ? jsonget::as::Int(v) : fallback;
}

}  // namespace bag_items_read

bag_items ReadBagItem(const Json::Value& item) {
  bag_items out;
  out.id = bag_items_read::IntOr(item, "id", -1);
  out.isBind = bag_items_read::IntOr(item, "isBind", -1);
  out.itemID = bag_items_read::IntOr(item, "itemID", -1);
  out.num = bag_items_read::IntOr(item, "num", -1);
  out.useTarget = bag_items_read::IntOr(item, "useTarget", -1);
  const Json::Value& equipment = jsonget::Member(item, "equipment");
  out.isEquip = !equipment.isNull();
  if (out.isEquip) {
    const Json::Value& color = jsonget::Member(equipment, "color");
    if (!color.isNull()) out.color = jsonget::as::Int(color);
  }
  out.iconFrame = out.isEquip ? out.itemID : getSysResManager()->GetShopItemIcon(out.itemID);
  return out;
}

std::string BagItemName(const bag_items& item) {
  return item.isEquip ? getSysResManager()->GetIniString(11, item.itemID, 3)
                      : getSysResManager()->GetIniString(7, item.itemID, 1);
}

int BagClassId(const Json::Value& entry) {
  const Json::Value& id = jsonget::Member(entry, "id");
  return id.isString() ? std::atoi(id.asCString()) : 0;
}

bag_tab ReadBagTab(const Json::Value& entry) {
  bag_tab tab;
  tab.id = BagClassId(entry);
  tab.name = jsonget::as::Text(entry, "name");
  const Json::Value& subs = jsonget::Member(entry, "subTabs");
  if (subs.isArray()) {
    for (const Json::Value& s : subs) tab.subTabs.push_back({BagClassId(s), jsonget::as::Text(s, "name")});
  }
  return tab;
}

void ShowDeveloping() {
  const char* text = getIMultLangController()->get_SysResStringByID(57000053);
  ShowUsrAlertMsg_UTF8(text ? text : "");
}
