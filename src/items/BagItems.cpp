/*
 * Reads bag items and the class list out of JSON replies and answers questions about them for the
 * bag windows. ReadClassList fills the tab list through ReadBagTab; ClassIdAt, SubClassIdAt and
 * ShowSubClassButtons then work on that list by position. The position of a sub-class button is
 * also the sub-class number that SubClassIdAt expects, so the two must change together.
 */
#include "items/BagItems.h"

#include <cstdlib>

#include "core/GameApp.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "platform/JsonGet.h"
#include "ui/MyUIControls.h"

namespace bag_items_read {

int IntOr(const Json::Value& from, const char* key, int fallback) {
  // A missing key and a value of another type both give the fallback, so -1 stays distinct from a
  // real 0.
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
  // The mere presence of "equipment" decides, even when it is an empty object.
  out.isEquip = !equipment.isNull();
  if (out.isEquip) {
    const Json::Value& color = jsonget::Member(equipment, "color");
    if (!color.isNull()) out.color = jsonget::as::Int(color);
  }
  // Needs itemID and isEquip, so it comes after both are read.
  out.iconFrame = out.isEquip ? out.itemID : getSysResManager()->GetShopItemIcon(out.itemID);
  return out;
}

std::string BagItemName(const bag_items& item) {
  return item.isEquip ? getSysResManager()->GetIniString(11, item.itemID, 3)
                      : getSysResManager()->GetIniString(7, item.itemID, 1);
}

int BagClassId(const Json::Value& entry) {
  const Json::Value& id = jsonget::Member(entry, "id");
  // Text that does not begin with a number also gives 0, the value ClassIdAt returns for an
  // unknown class.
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

bool ReadClassList(const Json::Value& reply, std::vector<bag_tab>& tabs) {
  tabs.clear();
  const Json::Value& list = jsonget::Member(reply, "tabs");
  if (!list.isArray()) return false;
  // No entry is skipped, so a position in the list is the position in the reply.
  for (const Json::Value& entry : list) tabs.push_back(ReadBagTab(entry));
  return true;
}

int ClassIdAt(const std::vector<bag_tab>& tabs, int t) {
  return t >= 0 && t < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(t)].id : 0;
}

int SubClassIdAt(const std::vector<bag_tab>& tabs, int t, int s) {
  if (s <= 0 || t < 0 || t >= static_cast<int>(tabs.size())) return 0;
  const std::vector<bag_sub_tab>& subs = tabs[static_cast<size_t>(t)].subTabs;
  // With sub-class ids {11, 12}, s = 1 gives 11, s = 2 gives 12 and s = 3 gives 0.
  return s - 1 < static_cast<int>(subs.size()) ? subs[static_cast<size_t>(s - 1)].id : 0;
}

bool ShowSubClassButtons(const std::vector<bag_tab>& tabs, int t, CMyUIButton* buttons, int count) {
  // All are hidden first so that no button of the previously shown class stays behind.
  for (int n = 0; n < count; ++n) buttons[n].SetVisible(false);
  if (t < 0 || t >= static_cast<int>(tabs.size())) return false;
  const std::vector<bag_sub_tab>& subs = tabs[static_cast<size_t>(t)].subTabs;
  // A class without sub-classes is still a known class: true, with every button hidden.
  if (subs.empty() || count < 1) return true;
  buttons[0].SetWindowTextWithUTF8(getSysResManager()->GetIniString(57, 600, 66));
  buttons[0].SetVisible(true);
  // Button 0 is taken, so four buttons show at most three sub-classes; further ones get no button.
  for (size_t j = 0; j < subs.size() && j + 1 < static_cast<size_t>(count); ++j) {
    buttons[j + 1].SetWindowTextWithUTF8(subs[j].name.c_str());
    buttons[j + 1].SetVisible(true);
  }
  return true;
}

void ShowDeveloping() {
  const char* text = getIMultLangController()->get_SysResStringByID(57000053);
  ShowUsrAlertMsg_UTF8(text ? text : "");
}
