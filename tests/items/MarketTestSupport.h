#pragma once
// What the equipment markets' and strengthening's tests share: the
// taverns' suites (drawing device, manual clock, scripted server once per
// suite or none), offer lists built from a few fields, the cells of a
// market's list, and the own user record at a fixed world time.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "../heroes/TavernTestSupport.h"
#include "core/GlobalData.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "items/DlgChildMarketItem.h"
#include "ui/CtrlList.h"

namespace markettest {

constexpr int kWorldNow = 1700000000;
constexpr int kUser = 10001;

// One offer; color 0 leaves "equipment" out.
inline Json::Value Offer(int id, int itemID, int num, int color, int strength = 0, int needCoin = 100) {
  Json::Value offer;
  offer["id"] = id;
  offer["itemID"] = itemID;
  offer["isBind"] = 0;
  offer["num"] = num;
  offer["needCoin"] = needCoin;
  if (color != 0) {
    Json::Value& equipment = offer["equipment"];
    equipment["color"] = color;
    equipment["strength"] = strength;
    equipment["effects"].append("Attack +12");
    equipment["effects"].append("Speed +3");
    equipment["effectsBase"].append("Force +5");
    equipment["effectsBase"].append("Govern +2");
  }
  return offer;
}

// An offer list (reply 656).
inline Json::Value Offers(const std::vector<Json::Value>& offers) {
  Json::Value reply;
  reply["op"] = 656;
  reply["equips"] = Json::Value(Json::arrayValue);
  for (const Json::Value& offer : offers) reply["equips"].append(offer);
  return reply;
}

// Three offers: a plain one, a valuable one, one without equipment.
inline Json::Value ThreeOffers() {
  return Offers({Offer(501, 3, 2, 1, 4, 120), Offer(502, 7, 1, 3, 9, 300), Offer(503, 12, 5, 0)});
}

inline CDlgChildMarketItem* Cell(CCtrlList& list, int row) {
  return dynamic_cast<CDlgChildMarketItem*>(list.GetColObj(row, 0));
}

// The offer ids the list shows, in row order.
inline std::vector<int> ShownIds(CCtrlList& list) {
  std::vector<int> ids;
  for (int row = 0; row < list.GetRowCount(); ++row) {
    const CDlgChildMarketItem* cell = Cell(list, row);
    ids.push_back(cell ? cell->GetItem().id : -1);
  }
  return ids;
}

// The own user record and the world clock at kWorldNow.
inline void ResetUser() {
  Vela_GLOBAL_DATA::s_CurUser = USER_INFO();
  Vela_GLOBAL_DATA::s_CurUser.iUserID = kUser;
  WORLD_TIME::s_LastWorldTimeTick = kWorldNow;
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
}

inline Json::Value Result(int cop, int ret) {
  Json::Value reply;
  reply["op"] = 104;
  reply["c_op"] = cop;
  reply["ret"] = ret;
  return reply;
}

}  // namespace markettest
