#pragma once
// What the manor's building dialogs share: the building kind pictures of
// atlas 47, countdown texts, the manor detail cache's tiles, world seconds
// and the construction chooser opened on a tile.
#include <json/json.h>

#include <string>

class CCtrlImage;

namespace manorbuild {

enum { kAtlasBuildings = 47 };
enum { kDlgBuilding = 106, kDlgQueue = 107, kDlgChooser = 108, kDlgBarracks = 110, kDlgRecruitQueue = 111,
       kDlgItemUse = 311 };
// The item chooser's codes.
enum { kUseCodeReset = 0, kUseCodeManor = 2, kUseCodeQueue = 6, kUseCodeText = 7, kUseCodeList = 1305 };
// A speed-up with fewer seconds than this left is paid for in gold at once.
constexpr int kGoldBelowSeconds = 301;

// Frame kind - 1 of atlas 47 into the image; unchanged when the atlas lacks it.
void ShowKindPicture(CCtrlImage& image, int kind);
// "%02d:%02d:%02d" of the seconds (0 for fewer than 0).
std::string Hms(int seconds);
// The current world time in seconds (the zone included).
int WorldNow();
// A server time read from an int or a numeric text, with the zone added.
int ZonedTime(const Json::Value& serverSeconds);
// Tile record tileId - 1 of the cached manor detail; false when the manor is
// not cached, or the tile is not in it.
bool CachedTile(int manorId, int tileId, Json::Value& out);
// The cached manor detail; false when it is not cached.
bool CachedManor(int manorId, Json::Value& out);
// Whether a manor detail may be shown: in the manor scene only its current
// city's (the city information window asks op 703 for any city); entering
// the manor asks its own detail again, so elsewhere any.
bool IsShownManorDetail(const Json::Value& detail);
// The language text of (a, b, c) with its "%d" filled by n.
std::string KeyNumber(int a, int b, int c, long long n);
// Shows the construction chooser to front on a tile: SetParam 0 manor id,
// 1 slot id, 2 landform.
void OpenChooser(int manorId, int slotId, int landform);
// Opens the speed-up item chooser (creating it when *handle is below 1) for
// the manor, with the list type; a queue id and a request text when given.
void OpenItemChooser(int& handle, int manorId, int listType, const int* queueId, const std::string* text);
// Sends the request text under op (the text is copied into the scratch buffer).
void Send(int op, const char* format, int a, int b = 0);

}  // namespace manorbuild
