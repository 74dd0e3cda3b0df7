/*
 * Gathers what the office pages need around their requests: the player's own rights, texts, the
 * confirmation box, JSON bodies and the test of a result. A typical page calls Ask, sends through
 * Send when the box is confirmed, and recognises the answer with Succeeded. The rights are read
 * from the global current user on each call, so nothing is cached here.
 */
#include "nation/OfficesCommon.h"

#include <cstdint>

#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SpriteManage.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/JsonGet.h"
#include "ui/MySprite.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

namespace offices {

int OwnUserId() { return Vela_GLOBAL_DATA::s_CurUser.iUserID; }
int OwnNationId() { return Vela_GLOBAL_DATA::s_CurUser.iNationID; }
int OwnDroit() { return Vela_GLOBAL_DATA::s_CurUser.iDroit; }
bool IsKing() { return Vela_GLOBAL_DATA::s_CurUser.bKing; }
// Whoever passes this also passes IsOfficial, whose limit is one lower: a droit of 8 makes an
// official who may not appoint.
bool MayAppoint() { return IsKing() || OwnDroit() >= 9; }
bool IsOfficial() { return IsKing() || OwnDroit() >= 8; }
const std::string& OwnNickname() { return Vela_GLOBAL_DATA::s_CurUser.strNickname; }

std::string Text(int id) {
  if (id <= 0) return "";  // id 0 names the empty text
  const char* text = getIMultLangController()->get_SysResStringByID(id);
  return text ? text : "";
}

std::string TextWith(int id, const std::string& first, const std::string& second) {
  std::string out;
  // If the replacement fails, the text is shown with its placeholders unfilled.
  if (!getIMultLangController()->get_MultiLangWordByIDWithRepStrs(id, {first, second}, out)) out = Text(id);
  return out;
}

void Alert(int id) { ShowUsrAlertMsg_UTF8(Text(id).c_str()); }

int Ask(const std::string& utf8, IMessageBoxDelegate* delegate) {
  return SysMessageBox(utf8.c_str(), 1, delegate, Text(kTextConfirm).c_str(), Text(kTextCancel).c_str());
}

// An empty body is sent as a null pointer, not as an empty string.
void Send(int op, const std::string& body) { getNetDataCenter()->SendOP(op, body.empty() ? nullptr : body.c_str()); }

std::string IdBody(const char* key, int id) { return std::string("{\"") + key + "\":" + std::to_string(id) + "}"; }

// The result already has its quotes, so callers must not add their own. Null gives a pair of
// quotes with nothing between.
std::string QuotedName(const char* gb18030) {
  return "\"" + CRVLog::JsonEscape(CTString::GB2UTF8(gb18030 ? gb18030 : "")) + "\"";
}

void OpenOnRecord(int dialogId, int id) {
  const int handle = GetUI()->CreateDialog(dialogId, 0);
  if (handle <= 0) return;
  // The id travels in the pointer value itself, so the receiver must cast it back and not
  // dereference it. It is delivered before the window is shown, so the window knows its record by
  // then.
  GetUI()->SetParam(handle, kCodeOpen, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  GetUI()->SetShow(handle, true, true);
}

void ShowHead(CCtrlImage& image, int icon) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(kSpriteHeads);
  // Without the head sprite the image is left unchanged.
  if (!sprite) return;
  SetSpriteFrame(image, sprite, icon, true);
}

bool Succeeded(const Json::Value& reply, int op) {
  // "c_op" says which request the result belongs to, so an op 104 for another request is refused.
  // The IsInt checks keep a "ret" of another type from passing as 0.
  return jsonget::Int(reply, "op") == 104 && jsonget::as::IsInt(reply, "c_op") && jsonget::Int(reply, "c_op") == op &&
         jsonget::as::IsInt(reply, "ret") && jsonget::Int(reply, "ret") == 0;
}

}  // namespace offices
