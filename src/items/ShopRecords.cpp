/*
 * Turns shop goods entries from JSON into shop_items records, and looks up the name and picture
 * that belong to one. ReadShopGoods settles whether an entry is equipment, and that flag then
 * decides which table, sprite and frame number the item uses: equipment goes by its itemID itself,
 * other goods by the shop icon looked up for it.
 */
#include "items/ShopRecords.h"

#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/CtrlImage.h"
#include "ui/MySprite.h"

namespace shop_records {

void IntField(const Json::Value& entry, const char* key, int& field) {
  const Json::Value& v = jsonget::Member(entry, key);
  if (v.isInt()) field = v.asInt();
}

}  // namespace shop_records

shop_items ReadShopGoods(const Json::Value& entry) {
  shop_items goods;
  shop_records::IntField(entry, "id", goods.id);
  const Json::Value& itemID = jsonget::Member(entry, "itemID");
  // Unlike the fields read by IntField, this one is converted, so a value that is not a JSON
  // integer is not skipped; a null leaves 0.
  if (!itemID.isNull()) goods.itemID = jsonget::as::Int(itemID);
  shop_records::IntField(entry, "iconTag", goods.iconTag);
  shop_records::IntField(entry, "price", goods.price);
  shop_records::IntField(entry, "rebatePrice", goods.rebatePrice);
  shop_records::IntField(entry, "type", goods.type);
  shop_records::IntField(entry, "enableGiftGold", goods.enableGiftGold);
  const Json::Value& equipment = jsonget::Member(entry, "equipment");
  goods.isEquip = equipment.isObject();
  if (goods.isEquip) {
    const Json::Value& color = jsonget::Member(equipment, "color");
    if (color.isInt()) goods.color = color.asInt();
  }
  // Has to come after itemID and isEquip are read, since both choose the frame.
  goods.iconFrame = goods.isEquip ? goods.itemID : getSysResManager()->GetShopItemIcon(goods.itemID);
  return goods;
}

std::string ShopGoodsName(const shop_items& goods) {
  ISysResManager* res = getSysResManager();
  return goods.isEquip ? res->GetIniString(11, goods.itemID, 3) : res->GetIniString(7, goods.itemID, 1);
}

bool ShowShopIcon(CCtrlImage& image, int itemID, bool isEquip) {
  const int frame = isEquip ? itemID : getSysResManager()->GetShopItemIcon(itemID);
  CMySprite* sprite = HeroSpriteOf(isEquip ? kBagSpriteEquip : kBagSpriteItem);
  // Frames count from 0: a sprite of 10 takes 0 to 9.
  if (!sprite || frame < 0 || frame >= sprite->GetFrameCount()) return false;
  return SetSpriteFrame(image, sprite, frame, true);
}
