#pragma once
// Small helpers the city and manor dialogs share: integer ids carried as
// pointer values, replies read without throwing, language texts, alerts and
// the scene switch that entering a city or a manor makes.
#include <json/json.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace citydlg {

inline void* IntPtr(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
inline int PtrInt(const void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

// The reply a dialog or scene is handed, null when it is no JSON object.
const Json::Value* AsReply(const void* packet);
// The reply's "op", -1 when it has none.
int OpOf(const Json::Value& reply);
// A generic result (op 104) with "ret" 0 whose "c_op" is an integer equal to op.
bool IsSuccessOf(const Json::Value& reply, int op);
// The integer "c_op" of a successful generic result, -1 otherwise.
int SuccessfulOp(const Json::Value& reply);

// The language text of an id, "" when none.
std::string LangText(int id);
// The language text of key (a, b, c): id a * 1000000 + b * 100 + c.
std::string KeyText(int a, int b, int c);
// Shows the floating alert line.
void Alert(const std::string& utf8);
// What a plot of the landform adds to its yield, "Crop +25%" for landforms
// 3 to 6 (each raises one resource); "" for any other.
std::string LandformBonus(int landform);

// Activates a scene and passes it SetParam(code, city id) for each code.
void EnterScene(int sceneId, int cityId, std::initializer_list<int> codes);
// The dialog's handle, creating the dialog (top level) when handle is below 1.
int EnsureDialog(int& handle, int dialogId);
// Milliseconds since *last (the test clock), and *last moved to now.
uint32_t PaintElapsed(uint32_t& last);

}  // namespace citydlg

namespace citydlg {

// Who asked for the last new manor (op 705), so that its result raises the
// go-to question once, in the dialog whose request it answers.
void NoteNewManorRequest(int dialogId);
// True (and the note cleared) when dialogId made the pending request.
bool TakeNewManorResult(int dialogId);
// Sends op 705 for the city with the given text form; notes the requester.
void SendNewManor(int requester, int cityId, bool withOp);
// Marks the city of the table as holding one of the player's manors.
void MarkOwnManor(int cityId);

}  // namespace citydlg
