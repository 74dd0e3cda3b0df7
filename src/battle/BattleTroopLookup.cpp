/*
 * Looks things up in the global battle record for the dialogs and turns its texts and picture
 * numbers into usable form. The troop pointers handed out point into the record's own list, so
 * they must not be kept past the next reply that replaces the troops.
 */
#include "battle/BattleTroopLookup.h"

#include <cstdlib>

#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "ui/CtrlImage.h"
#include "core/Utf8Convert.h"
#include "ui/GeoHelpers.h"

const bf_troops* FindBattleTroop(int troopId, int* index) {
  const std::vector<bf_troops>& troops = Vela_GLOBAL_DATA::m_battleJson.field.troops;
  for (size_t i = 0; i < troops.size(); ++i) {
    if (troops[i].troopID != troopId) continue;
    if (index) *index = static_cast<int>(i);
    return &troops[i];
  }
  return nullptr;
}

std::string BattleWideText(const wchar_t* text) {
  char* utf8 = ConvertUnicodeToUtf8(text);
  std::string out = utf8 ? utf8 : "";
  std::free(utf8);
  return out;
}

std::string BattleSoldierName(int soldierType) {
  // Names lie 100 ids apart: soldier type 3 reads text 5000301. The 64-bit product cannot overflow
  // for any int.
  const char* name = getIMultLangController()->get_SysResStringByID(LangTextID(5000001 + 100 * int64_t{soldierType}));
  return name ? name : "";
}

std::vector<const bf_troops*> OwnBattleTroops() {
  std::vector<const bf_troops*> own;
  const int me = Vela_GLOBAL_DATA::s_CurUser.iUserID;
  for (const bf_troops& troop : Vela_GLOBAL_DATA::m_battleJson.field.troops) {
    if (troop.ownerID == me) own.push_back(&troop);
  }
  return own;
}

bool SetBattleAtlasFrame(CCtrlImage& image, unsigned atlas, int frame) {
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  // A negative frame is refused before the atlas is asked.
  if (frame < 0 || !getSysResManager()->getSpriteAtlasFrame(atlas, frame, picture, rect) || !picture) return false;
  image.SetImage(picture, rect, true);
  return true;
}
