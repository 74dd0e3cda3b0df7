#pragma once
// The bag's records and requests, shared by every window that lists, uses,
// drops or equips bag items: one item of a page reply as the bag keeps it,
// the classes and sub-classes of the class list, the item operations, and
// the notice for a feature that is not open yet.
#include <json/json.h>

#include <string>
#include <vector>

class CMyUIButton;

// The item operations of the bag family and their replies.
enum BagOp {
  kOpBagClasses = 1301,       // "{}"
  kOpBagClassesReply = 1302,  // {"tabs":[{"id","name","subTabs":[{"id","name"}]}]}
  kOpBagPage = 1303,          // {"tab","subTab","page","perpage"}
  kOpBagPageReply = 1304,     // {"pageInfo","tabID","subTabID","items"}
  kOpUseItem = 1401,          // {"id","args":{"num", and the target}}
  kOpUseItemReply = 1402,     // {"info","num","items"}
  kOpDropItem = 1403,         // {"id","num"}; answered by 104
  kOpEquipItem = 1501,        // {"id","heroID"}; answered by 104
  kOpBagResult = 104,         // {"ret","c_op","errstr"}
};

// Sprites of the sprite catalogue that bag items are drawn from.
enum BagSprite { kBagSpriteItem = 4, kBagSpriteEquip = 5, kBagSpriteOther = 29 };

// One bag item as the bag and the windows it opens keep it (copied by
// value). Keys that are missing or not a JSON integer read -1.
struct bag_items {
  int id = -1;
  int isBind = -1;
  int itemID = -1;
  int iconFrame = -1;  // equipment: itemID; others: the shop item's icon
  int num = -1;
  int useTarget = -1;  // 0 no use, 1 no target, 2 a manor, 3 a hero, 4/5 a gift pack
  int color = -1;      // the equipment's quality; -1 for other items
  bool isEquip = false;
};

// One element of the "items" of a page reply.
bag_items ReadBagItem(const Json::Value& item);
// Its name: (11, itemID, 3) for equipment, (7, itemID, 1) for other items.
std::string BagItemName(const bag_items& item);

struct bag_sub_tab {
  int id = 0;
  std::string name;
};

struct bag_tab {
  int id = 0;
  std::string name;
  std::vector<bag_sub_tab> subTabs;
};

// A class or sub-class id: a decimal number held as a JSON text; any other
// JSON type reads 0.
int BagClassId(const Json::Value& entry);
bag_tab ReadBagTab(const Json::Value& entry);

// The class list of a class reply's "tabs" in place of the kept one; false,
// and the kept list emptied, when "tabs" is not a list.
bool ReadClassList(const Json::Value& reply, std::vector<bag_tab>& tabs);
// The id of class t, or of its sub-class s (1 on; 0 is "all"); 0 for a
// class or sub-class the list does not hold.
int ClassIdAt(const std::vector<bag_tab>& tabs, int t);
int SubClassIdAt(const std::vector<bag_tab>& tabs, int t, int s);
// Hides the sub-class buttons, then for class t with sub-classes shows the
// first as "all" and the next ones with the sub-classes' names, as many as
// there are buttons. False for a class the list does not hold.
bool ShowSubClassButtons(const std::vector<bag_tab>& tabs, int t, CMyUIButton* buttons, int count);

// Shows the "not open yet" notice as the floating alert; changes nothing.
void ShowDeveloping();
