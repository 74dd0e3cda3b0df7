#pragma once
// Reading the one battle record for the dialogs of the battlefield: a
// troop by its id, a troop's wide texts as UTF-8, and the own troops.
#include <string>
#include <vector>

#include "core/GlobalData.h"

// The troop of that id in the battle record, and its place among the
// record's troops; null (place unchanged) when none has it.
const bf_troops* FindBattleTroop(int troopId, int* index = nullptr);
// A name of the record, UTF-8.
std::string BattleWideText(const wchar_t* text);
// The name of a soldier type (UTF-8; empty when the language has none).
std::string BattleSoldierName(int soldierType);
// The troops of the record that the own user leads, in record order.
std::vector<const bf_troops*> OwnBattleTroops();

class CCtrlImage;
// Frame of a sprite atlas as the image's picture; false (image unchanged)
// when the atlas has no such frame.
bool SetBattleAtlasFrame(CCtrlImage& image, unsigned atlas, int frame);
