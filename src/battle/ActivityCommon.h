#pragma once
// What the battle activity dialogs share: opening another dialog in front
// with a code, the generic result test, the time texts of their next-time
// lines and war records, the paging of the server-paged ladders, and the
// way into the battle scene to watch a fight.
#include <json/json.h>

#include <cstdint>
#include <string>

namespace activity {

// Creates (or finds) the dialog, shows it in front and passes it the code
// with a null value; the handle, 0 when the id is not registered.
int OpenInFront(int dialogId, int code);
// Same, passing the integer value as the pointer.
int OpenInFront(int dialogId, int code, int value);

// Opens the troop weaving list (created once, the handle kept by the
// caller, -1 or 0 before) in front in that weave mode, and asks for the
// heroes it lists (op 401).
void OpenWeaveList(int& handle, int mode);

// A generic result (op 104) of the request op cop with that "ret".
bool IsResult(const Json::Value& reply, int cop, int ret);
// Opens the troop weaving list (created once, the handle kept by the
// caller, -1 or 0 before) in front in that weave mode, and asks for the
// heroes it lists (op 401).
void OpenWeaveList(int& handle, int mode);

// A generic result with "ret" 0, whatever request it answers.
bool IsSuccess(const Json::Value& reply);

// Seconds broken down as UTC: "MM-DD hh:mm:ss" and "YYYY-MM-DD hh:mm:ss".
std::string ShortTime(int64_t seconds);
std::string LongTime(int64_t seconds);

// Switches to the battle scene in battle mode (no city) and asks for the
// battle: op 1001 with the war id (a decimal text), the round and the
// record type. A war id that is not a decimal integer sends nothing (one
// line is logged); false then.
bool WatchBattle(const std::string& warId, int round, int type);

// Paging of a ladder the server pages ("pageInfo" {"now", "max"} of the
// kept reply). Each gives the page to ask, or 0 when the move must not be
// sent; the first page is always asked.
struct ServerPages {
  int now = 0;               // from the last reply; 0 before it
  Json::Value kept;          // the last reply, null before it
  void Take(const Json::Value& reply);
  int Previous() const;
  int Next() const;
  int Last() const;
};

}  // namespace activity
