#pragma once
// What the bazaar's pages share: how they read a success result and a
// manor record, and numbers shown in a label.
#include <json/json.h>

class CCtrlEdit;
class CCtrlStatic;

namespace bazaar {

// A generic result (op 104) of the request op whose "ret" is 0 or absent;
// "c_op" must be an integer.
bool IsDoneOf(const Json::Value& reply, int op);
// A manor record (op 704) that names a city other than cityId: other
// windows ask for other cities' manors, and their stocks are not this
// city's.
bool IsOtherCity(const Json::Value& reply, int cityId);
// The "stock" element of a manor record as an integer, 0 when missing.
int StockOf(const Json::Value& reply, int resource);
// "%lld" of the value.
void ShowNumber(CCtrlStatic& label, long long value);
void ShowNumber(CCtrlEdit& edit, long long value);

}  // namespace bazaar
