/*
 * Checks replies for the bazaar pages and prints numbers into their controls. A page can use
 * IsDoneOf to match a result to its own request, and IsOtherCity before taking stocks with
 * StockOf.
 */
#include "items/BazaarShared.h"

#include <cstdio>

#include "platform/JsonGet.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"

namespace bazaar {

bool IsDoneOf(const Json::Value& reply, int op) {
  if (jsonget::Int(reply, "op") != 104) return false;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  if (!ret.isNull() && jsonget::ToInt(ret) != 0) return false;
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  // The type test keeps a missing "c_op" from passing as operation 0.
  return cop.isInt() && cop.asInt() == op;
}

bool IsOtherCity(const Json::Value& reply, int cityId) {
  const Json::Value& city = jsonget::Member(reply, "cityID");
  // A record without "cityID" counts as this city's.
  return !city.isNull() && jsonget::ToInt(city) != cityId;
}

int StockOf(const Json::Value& reply, int resource) {
  return jsonget::ToInt(jsonget::Element(jsonget::Member(reply, "stock"), static_cast<unsigned>(resource)));
}

void ShowNumber(CCtrlStatic& label, long long value) {
  // The longest value has 20 characters with its sign, so 32 bytes suffice.
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  label.SetWindowText(text);
}

void ShowNumber(CCtrlEdit& edit, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", value);
  edit.SetWindowText(text);
}

}  // namespace bazaar
