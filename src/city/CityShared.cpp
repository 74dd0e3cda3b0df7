/*
 * Gives the city and manor dialogs their common steps: checking and reading replies, fetching
 * texts, switching scenes, and asking for a new manor. A new manor request runs through one shared
 * note: SendNewManor records the requesting dialog, and TakeNewManorResult lets that dialog claim
 * the result once. A second request before the answer replaces the first requester.
 */
#include "city/CityShared.h"

#include "core/GameApp.h"
#include "core/GameRecords.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

namespace citydlg {

const Json::Value* AsReply(const void* packet) {
  if (!packet) return nullptr;
  const auto* reply = static_cast<const Json::Value*>(packet);
  return reply->isObject() ? reply : nullptr;
}

int OpOf(const Json::Value& reply) {
  const Json::Value& op = jsonget::Member(reply, "op");
  return op.isNull() ? -1 : jsonget::ToInt(op);
}

// A missing "ret" counts as failure, not as 0, and so does a "c_op" that is no integer.
int SuccessfulOp(const Json::Value& reply) {
  if (OpOf(reply) != 104) return -1;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  if (ret.isNull() || jsonget::ToInt(ret) != 0 || !cop.isInt()) return -1;
  return cop.asInt();
}

// The op asked for must not be -1, because SuccessfulOp also returns -1 for a failed reply.
bool IsSuccessOf(const Json::Value& reply, int op) { return SuccessfulOp(reply) == op; }

std::string LangText(int id) { return HudText(id); }

std::string KeyText(int a, int b, int c) { return getSysResManager()->GetIniString(a, b, c); }

std::string LandformBonus(int landform) {
  // The resource each of landforms 3 to 6 raises, a quarter more of it.
  static const int kResourceText[] = {28000122, 28000121, 28000120, 28000119};
  if (landform < 3 || landform > 6) return std::string();
  // Landform 3 is entry 0, so landform 5 reads entry 2, text 28000120.
  return LangText(kResourceText[landform - 3]) + "+25%";
}

void Alert(const std::string& utf8) { ShowUsrAlertMsg_UTF8(utf8.c_str()); }

void EnterScene(int sceneId, int cityId, std::initializer_list<int> codes) {
  CSystemDirector::setActiveScene(sceneId);
  ISceneController* scene = CSystemDirector::getActiveScene();
  // Reads the active scene back after the switch, so the city id goes to no other scene if the
  // switch did not take place.
  if (!scene || scene->getSceneID() != sceneId) return;
  for (int code : codes) scene->SetParam(code, IntPtr(cityId));
}

int EnsureDialog(int& handle, int dialogId) {
  if (handle < 1) handle = GetUI()->CreateDialog(dialogId, 0);
  return handle;
}

namespace {
int s_newManorRequester = 0;
}  // namespace

void NoteNewManorRequest(int dialogId) { s_newManorRequester = dialogId; }

bool TakeNewManorResult(int dialogId) {
  // The value 0 stands for no pending request, so dialog ids must not be 0.
  if (s_newManorRequester != dialogId) return false;
  s_newManorRequester = 0;
  return true;
}

void SendNewManor(int requester, int cityId, bool withOp) {
  const bool ok = withOp ? CRVLog::Format("{\"op\":705,\"cityID\":%d, \"type\":0}", cityId)
                         : CRVLog::Format("{\"cityID\":%d, \"type\":0}", cityId);
  if (!ok) return;
  // Noted after the text is formatted, so a failed format leaves an earlier note as it was.
  NoteNewManorRequest(requester);
  getNetDataCenter()->SendOP(705, CRVLog::tmpBuffer());
}

void MarkOwnManor(int cityId) {
  if (CITY_ITEM* city = CITY_ITEM::getCityItemById(cityId)) city->bHasManor = true;
}

uint32_t PaintElapsed(uint32_t& last) {
  const uint32_t now = TimeGetTime();
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 32.
  const uint32_t elapsed = now - last;
  last = now;
  return elapsed;
}

}  // namespace citydlg
