// Loads arbitrary JSON into the battle record as the battle scene does (a
// reset by the reply's status, then the parse), under both step layouts
// and an unknown one, chosen by the first byte. Whatever the reply, loading
// it again lists no troop twice and every name stays terminated.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>

#include "FuzzRoot.h"
#include "battle/BattleSceneController.h"
#include "core/GlobalData.h"
#include "hud/DlgSysLogin.h"
#include "platform/JsonGet.h"

namespace battle_record_fuzz {

void CheckRecord() {
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  for (const bf_troops& t : record.field.troops) {
    if (t.heroName[bf_troops::kNameChars - 1] || t.playerName[bf_troops::kNameChars - 1] ||
        t.corpsName[bf_troops::kNameChars - 1])
      std::abort();
  }
}

}  // namespace battle_record_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DocumentsDir();
  static CBattleSceneController* controller = new CBattleSceneController;
  if (size == 0) return 0;
  static const int kVersions[] = {100, 130, 0};
  g_GameVersion = kVersions[data[0] % 3];
  Json::Value reply;
  jsonget::Parse(reinterpret_cast<const char*>(data + 1), size - 1, reply);
  // The same reply twice: the second load must give the same troops, never
  // more.
  size_t troops[2] = {0, 0};
  for (int pass = 0; pass < 2; ++pass) {
    controller->ClearJsonData(jsonget::as::Int(reply, "status") == 0);
    const Json::Value before = reply;
    controller->LoadJsonData(&reply, false);
    if (!(reply == before)) std::abort();  // reading never grows the reply
    battle_record_fuzz::CheckRecord();
    troops[pass] = Vela_GLOBAL_DATA::m_battleJson.field.troops.size();
  }
  if (troops[1] != troops[0]) std::abort();
  controller->SetRecordHandedOn();
  return 0;
}
