#pragma once
// The shop's records: the class list (the bag's class records, read the
// same way), one goods entry of a page, and what the purchase box is given
// of a goods entry. The shop, its grid, the purchase box and the speed-up
// item chooser share them.
#include <json/json.h>

#include <string>

#include "items/BagItems.h"

// The shop's operations and their replies.
enum ShopOp {
  kOpShopClasses = 1201,       // "{}"
  kOpShopClassesReply = 1202,  // {"tabs":[{"id","name","subTabs":[{"id","name"}]}]}
  kOpShopPage = 1203,          // {"tab","subTab","page","perpage"}
  kOpShopPageReply = 1204,     // {"pageInfo","tabID","subTabID","goods"}
  kOpShopBuy = 1205,           // {"id","num","type"}
  kOpShopBuyReply = 1206,      // {"num"} on success
};

// The shop's classes are the bag's: a decimal id as a JSON text, a name and
// the sub-classes.
using list_sub_tab = bag_sub_tab;
using list_tab = bag_tab;

// One goods entry of a page reply. "id", "iconTag", "price",
// "rebatePrice", "type" and "enableGiftGold" are taken only when they hold
// integers; an entry without a goods id keeps -1, which buys nothing.
struct shop_items {
  int id = -1;
  int itemID = 0;
  int iconTag = 0;      // 0 no mark, n: mark picture n - 1 of sprite 9
  int price = 0;
  int rebatePrice = 0;  // shown instead of price when above 0
  int type = 0;
  int enableGiftGold = 0;
  bool isEquip = false;
  int color = -1;
  int iconFrame = -1;   // equipment: itemID; others: the shop icon of itemID
};
shop_items ReadShopGoods(const Json::Value& entry);
// The price a player pays and sees: the rebate price when above 0.
inline int ShownPrice(const shop_items& goods) { return goods.rebatePrice > 0 ? goods.rebatePrice : goods.price; }
// (11, itemID, 3) for equipment, (7, itemID, 1) otherwise.
std::string ShopGoodsName(const shop_items& goods);

// What the purchase box is given of one goods entry.
struct s_buy_res {
  int itemID = 0;
  int id = -1;        // the goods id the purchase sends
  int iconTag = 0;
  int price = 0;      // the displayed unit price
  std::string name;
  bool isEquip = false;
};

// The picture of a goods entry: sprite 5 frame itemID for equipment, sprite
// 4 frame "shop icon of itemID" otherwise. False (image untouched) when the
// sprite lacks that frame.
class CCtrlImage;
bool ShowShopIcon(CCtrlImage& image, int itemID, bool isEquip);
