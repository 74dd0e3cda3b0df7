/*
 * Helper functions for opening dialogs, reading server results, asking for a battle to watch and
 * working out which ladder page to request. They hold no state of their own: the weave list's
 * handle belongs to the caller, and the paging state sits in a ServerPages that must be given each
 * reply through Take.
 */
#include "battle/ActivityCommon.h"

#include <cstdio>
#include <ctime>

#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

namespace activity {

namespace activity_common_cpp {
// The troop weaving list, its weave mode code, and the hero list it shows.
constexpr int kDlgWeave = 298;
constexpr int kCodeWeaveMode = 4;
constexpr int kOpHeroList = 401;
}  // namespace activity_common_cpp

int OpenInFront(int dialogId, int code) {
  IUI* ui = GetUI();
  const int handle = ui->CreateDialog(dialogId, 0);
  if (handle <= 0) return 0;
  ui->SetShow(handle, true, true);
  ui->SetParam(handle, code, nullptr);
  return handle;
}

int OpenInFront(int dialogId, int code, int value) {
  IUI* ui = GetUI();
  const int handle = ui->CreateDialog(dialogId, 0);
  if (handle <= 0) return 0;
  ui->SetShow(handle, true, true);
  ui->SetParam(handle, code, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
  return handle;
}

void OpenWeaveList(int& handle, int mode) {
  IUI* ui = GetUI();
  // The caller's handle is reused once it is positive; the heroes are asked for on each opening,
  // so the list is refreshed.
  if (handle <= 0) handle = ui->CreateDialog(activity_common_cpp::kDlgWeave, 0);
  ui->SetShow(handle, true, true);
  ui->SetParam(handle, activity_common_cpp::kCodeWeaveMode, reinterpret_cast<void*>(static_cast<intptr_t>(mode)));
  getNetDataCenter()->SendOP(activity_common_cpp::kOpHeroList, nullptr);
}

bool IsResult(const Json::Value& reply, int cop, int ret) {
  return jsonget::as::Int(reply, "op") == 104 && jsonget::as::Int(reply, "c_op") == cop &&
         jsonget::as::Int(reply, "ret") == ret;
}

bool IsSuccess(const Json::Value& reply) {
  // The null test keeps a result that carries no "ret" from passing as ret 0.
  return jsonget::as::Int(reply, "op") == 104 && !jsonget::Member(reply, "ret").isNull() &&
         jsonget::as::Int(reply, "ret") == 0;
}

std::string ShortTime(int64_t seconds) { return ClockText(seconds, ClockLayout::kMonthDayTime); }

std::string LongTime(int64_t seconds) { return ClockText(seconds, ClockLayout::kDateTime); }

bool WatchBattle(const std::string& warId, int round, int type) {
  // The id is put into the JSON below as a bare number, so it must be decimal digits. Testing it
  // first also means a bad id leaves the current scene in place.
  if (!CRVLog::IsDecimalId(warId, "battle war id")) return false;
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  // Fetched after the switch, so the parameter reaches the battle scene and not the one just left.
  if (ISceneController* scene = CSystemDirector::getActiveScene()) {
    scene->SetParam(0, reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
  }
  if (!CRVLog::Format(R"({"id":%s,"cityID":0,"round":%d,"step":0,"type":%d,"arrangMode":1})", warId.c_str(), round,
                      type)) {
    return false;
  }
  getNetDataCenter()->SendOP(1001, CRVLog::tmpBuffer());
  return true;
}

void ServerPages::Take(const Json::Value& reply) {
  kept = reply;
  now = jsonget::as::Int(jsonget::Member(reply, "pageInfo"), "now");
}

int ServerPages::Previous() const { return now >= 2 ? now - 1 : 0; }

int ServerPages::Next() const {
  const int max = jsonget::as::Int(jsonget::Member(kept, "pageInfo"), "max");
  // On page 3 of 5 this gives 4, and on page 5 it gives 0. Before the first reply now is 0 and no
  // maximum is known.
  return now <= max - 1 ? now + 1 : 0;
}

int ServerPages::Last() const {
  const Json::Value& max = jsonget::Member(jsonget::Member(kept, "pageInfo"), "max");
  return max.isNull() ? 0 : jsonget::as::Int(max);
}

}  // namespace activity
