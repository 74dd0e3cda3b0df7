/*
 * Helpers that the corps dialogs call to show texts, open one another, send requests and judge the
 * answers. They hold no state of their own: each works through the UI, the net data center or the
 * current user's global record.
 */
#include "nation/CorpsCommon.h"

#include <cstdint>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/CtrlList.h"
#include "ui/UI.h"

namespace corps {

const char* Text(int id) { return HudText(id); }

void Alert(int id) { ShowUsrAlertMsg_UTF8(Text(id)); }

void AlertTooLong(int most) {
  std::string alert;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextTooLong, {std::to_string(most)}, alert);
  ShowUsrAlertMsg_UTF8(alert.c_str());
}

// Op 104 answers many requests; "c_op" names the one it belongs to.
bool IsResultOf(const Json::Value& reply, int op) {
  return jsonget::Int(reply, "op") == kOpResult && jsonget::Int(reply, "c_op") == op;
}

bool Succeeded(const Json::Value& reply, int op) {
  // The type is tested first, so that a reply without an integer "ret" is not taken for success.
  return IsResultOf(reply, op) && jsonget::as::IsInt(reply, "ret") && jsonget::Int(reply, "ret") == 0;
}

int OwnUserId() { return Vela_GLOBAL_DATA::s_CurUser.iUserID; }
int OwnCorpsId() { return Vela_GLOBAL_DATA::s_CurUser.iCorpsID; }

int ShowInFront(int dialogId) {
  const int handle = GetUI()->CreateDialog(dialogId, 0);
  if (handle > 0) GetUI()->SetShow(handle, true, true);
  return handle > 0 ? handle : 0;
}

void OpenOnRecord(int dialogId, int id) {
  const int handle = GetUI()->CreateDialog(dialogId, 0);
  if (handle <= 0) return;
  // The id travels as the pointer's value, so the receiver casts it back and must not dereference
  // it. It is passed before SetShow, so that the dialog knows its record when it appears.
  GetUI()->SetParam(handle, kCodeOpen, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  GetUI()->SetShow(handle, true, true);
}

void OpenCard(int corpsId) { OpenOnRecord(kDlgCard, corpsId); }
void OpenPlayer(int userId) { OpenOnRecord(kDlgPlayer, userId); }

void SendJoin(int corpsId) {
  getNetDataCenter()->SendOP(kOpJoin, ("{\"id\":" + std::to_string(corpsId) + "}").c_str());
}

void SendListPage(int page) {
  getNetDataCenter()->SendOP(kOpList, ("{\"page\":" + std::to_string(page) + ", \"perpage\":10}").c_str());
}

bool TouchedCell(const CWndObject* source, CCtrlList& list, int& row, int& col) {
  // The click's source must be a grandchild of the list; otherwise row and col stay as the caller
  // set them.
  if (!source || !source->GetParent() || source->GetParent()->GetParent() != &list) return false;
  row = list.GetSelRow();
  col = list.GetSelCol();
  return true;
}

}  // namespace corps
