/*
 * Answers lookups on scenes, art, shop items, buffs, language texts, heroes, cities and manors
 * from tables held by one shared manager. Constructing the manager reads the sprite atlas table
 * but none of its pictures; those, the shop items, the buffs and the animations are loaded on the
 * first request and then kept. Cities and manors are not loaded here: callers fill the city vector
 * through its reference and hand in the manor JSON, so lookups before that find nothing. Text
 * lookups all go through a three-part key, and several of them combine it with a city, quality or
 * state number.
 */
#include "core/SysResManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/GlobalData.h"
#include "core/ImageObj.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "engine/BaseFunc.h"
#include "platform/CIniFile.h"
#include "platform/JsonGet.h"
#include "platform/NumberedSections.h"
#include "platform/Paths.h"
#include "ui/IniFile.h"
#include "ui/MySprite.h"
#include "ui/TString.h"

namespace {

// A row with mapId -1 has no map: its sizes are 0 and its mapFile is null, so only its dialogs may
// be used.
struct SceneRow {
  int sceneId;
  int mapId;
  int width, height;
  const char* mapFile;
  std::vector<int> dialogs;
};

const std::vector<SceneRow>& SceneRows() {
  static const std::vector<SceneRow> rows = {
      {SCENE_WORLDMAP, 8184, 5391, 4992, "./ani/whole.ani", {100, 102, 103, 104, 153, 151, 154}},
      {SCENE_MANOR, 8186, 1440, 900, "./ani/bg_manor.ani", {100, 102, 103, 104, 153, 154, 314}},
      {SCENE_BATTLE, 8185, 2048, 2048, "./ani/map_grass.ani", {100, 102, 103, 104, 153, 154}},
      {SCENE_CITY, -1, 0, 0, nullptr, {100, 102, 103, 104, 153, 154, 158, 155}},
      {SCENE_LOADING, -1, 0, 0, nullptr, {260}},
      {SCENE_LOGIN, -1, 0, 0, nullptr, {134, 334}},
      {7, -1, 0, 0, nullptr, {100, 102, 103, 104, 153, 154, 158, 155}},
      {SCENE_ARCHERY, -1, 0, 0, nullptr, {364}},
  };
  return rows;
}

// Indexed directly by the code GetHeroState computes, so the order must follow the codes 0 to 5.
const char* const kHeroStateIcons[] = {"general_noorganizeico",  "general_organizedico", "general_bodilyharmico",
                                       "general_gooutforbattleico", "general_fightico",  "general_practiceico"};

std::string BundleIni(const char* name) { return platform::BundleDir() + "/ini/" + name; }

}  // namespace

ISysResManager::ISysResManager() { LoadSpriteAtlases(); }

// The atlases hold raw pointers and need the explicit delete, which does nothing for pictures
// never loaded; the animations are freed by their unique_ptr.
ISysResManager::~ISysResManager() {
  for (auto& entry : m_atlases) delete entry.second.pImage;
}

// The system object reports its sizes exchanged, so asking for its height gives the width. With a
// system object reporting 768 wide and 1024 high, this returns 1024 and getScreenHeight 768.
int ISysResManager::getScreenWidth() { return GetSystemObject()->GetScreenHeight(); }

int ISysResManager::getScreenHeight() { return GetSystemObject()->GetScreenWidth(); }

// An unknown id gives map id -1 and no dialogs, yet still returns 1, so callers must look at the
// record and not at the result.
int ISysResManager::getSceneInfo(int sceneId, SCENE_BASEINFO& info) {
  info.iMapID = -1;
  info.vecDialogs.clear();
  for (const SceneRow& row : SceneRows()) {
    if (row.sceneId != sceneId) continue;
    info.vecDialogs = row.dialogs;
    // Without a map the sizes, reserved values and file name keep whatever the caller's record
    // held, so they mean something only when iMapID is not -1.
    if (row.mapId != -1) {
      info.iMapID = row.mapId;
      info.iReserved1 = 100;
      info.iReserved2 = 100;
      info.mapSize = CMySize{row.width, row.height};
      info.strMapFile = row.mapFile;
    }
  }
  return 1;
}

std::vector<CITY_ITEM>& ISysResManager::getCityInfo() { return m_cities; }

// The cache is keyed by the name alone, so kind matters only when the animation is first made. A
// failure is not stored, and the next call tries again. The manager owns the result.
IAniObj* ISysResManager::getAni(int kind, const char* name) {
  const std::string key = name ? name : "";
  auto it = m_anis.find(key);
  if (it != m_anis.end()) return it->second.get();
  IAniObj* ani = CreateAniObject(kind == 1 ? "./ani/soldier/soldier.ani" : "", key.c_str());
  if (!ani) return nullptr;
  m_anis[key].reset(ani);
  return ani;
}

// Never returns null: when Init fails, the failure is logged and the caller still receives, and
// must delete, a sprite that was not set up. The map passed on is null when no scene is active.
CMySprite* ISysResManager::getSpr(int kind, const char* name) {
  auto* sprite = new CMySprite;
  const std::string section = name ? name : "";
  ISceneController* scene = CSystemDirector::getActiveScene();
  IGameMapObj* map = scene ? scene->GetGameMapObj() : nullptr;
  // Each sprite loads its own first frame: a frame shared from the
  // animation cache could be released by the cache's life check while a
  // sprite still draws it.
  if (kind == 1 && !sprite->Init(map, "./ani/soldier/soldier.ani", section.c_str(), 4, 8, 32))
    LogMsg("soldier sprite %s cannot be made", section.c_str());
  if (kind == 2 && !sprite->Init(map, "./ani/war.ani", section.c_str(), 1, 2, 2))
    LogMsg("war sprite %s cannot be made", section.c_str());
  return sprite;
}

// Records only the table's numbers and file names; LoadedAtlas makes a picture when one is first
// asked for. An unreadable table leaves the map empty, so every atlas is then unknown.
void ISysResManager::LoadSpriteAtlases() {
  IniFile ini;
  const std::string path = BundleIni("spriteatlas.ini");
  if (!ini.Open(path.c_str(), true)) {
    LogMsg("sprite atlas table %s cannot be read", path.c_str());
    return;
  }
  // Stays 0 when the table has no count to read, which leaves no numbers from 1 up to visit.
  int32_t count = 0;
  ini.ReadNum("total", "count", &count, 10);
  // The atlases the table holds (it leaves numbers out), up to its count.
  for (int n : platform::NumberedSections(ini.GetSections(), "%05d", 1, count)) {
    char section[16];
    std::snprintf(section, sizeof section, "%05d", n);
    SPRITE_ATLAS atlas;
    atlas.uID = static_cast<unsigned>(n);
    int32_t number = 0;
    // Each value is copied only when it was read, so a missing key leaves the atlas's default of 0
    // and not the previous key's number.
    if (ini.ReadNum(section, "framewidth", &number, 10)) atlas.iFrameWidth = number;
    if (ini.ReadNum(section, "frameheight", &number, 10)) atlas.iFrameHeight = number;
    if (ini.ReadNum(section, "framecount", &number, 10)) atlas.iFrameCount = number;
    ini.ReadString(section, "srcfile", atlas.strSrcFile);
    m_atlases[atlas.uID] = atlas;
  }
  ini.Close(true);
}

// Common entry for both atlas queries. The grid is worked out once, together with the picture;
// while the picture cannot be made pImage stays null, so each later call tries again.
SPRITE_ATLAS* ISysResManager::LoadedAtlas(unsigned atlasId) {
  auto it = m_atlases.find(atlasId);
  if (it == m_atlases.end()) return nullptr;
  SPRITE_ATLAS& atlas = it->second;
  if (!atlas.pImage) {
    atlas.pImage = CreateImgObject(atlas.strSrcFile.c_str());
    if (!atlas.pImage) return nullptr;
    // A frame size of 0 would divide by zero: such an atlas has no cells.
    atlas.iRows = atlas.iFrameHeight > 0 ? atlas.pImage->GetHeight() / atlas.iFrameHeight : 0;
    // Integer division drops a partial cell at the edge: a picture 500 wide with frames of 128 has
    // 3 columns.
    atlas.iCols = atlas.iFrameWidth > 0 ? atlas.pImage->GetWidth() / atlas.iFrameWidth : 0;
  }
  return &atlas;
}

int ISysResManager::getSpriteAtlasFrameCount(unsigned atlasId) {
  SPRITE_ATLAS* atlas = LoadedAtlas(atlasId);
  return atlas ? atlas->iFrameCount : 0;
}

// Frames run left to right, then down. The limit is the picture's grid and not iFrameCount. On
// failure rect is left as it was.
bool ISysResManager::getSpriteAtlasFrame(unsigned atlasId, int frame, IImageObj*& image, tagRECT& rect) {
  image = nullptr;
  SPRITE_ATLAS* atlas = LoadedAtlas(atlasId);
  // A picture narrower than one frame has no columns to count frames in,
  // and a frame past the picture's grid (a number a reply names, up to the
  // type's limit) has no place in it.
  if (!atlas || atlas->iCols <= 0 || atlas->iFrameHeight <= 0 || frame < 0) return false;
  if (frame / atlas->iCols >= atlas->iRows) return false;
  image = atlas->pImage;
  // With 4 columns of 128 x 64 cells, frame 6 lies in column 2 of row 1: left 256, top 64, right
  // 384, bottom 128.
  rect.left = (frame % atlas->iCols) * atlas->iFrameWidth;
  rect.top = (frame / atlas->iCols) * atlas->iFrameHeight;
  rect.right = rect.left + atlas->iFrameWidth;
  rect.bottom = rect.top + atlas->iFrameHeight;
  return true;
}

void ISysResManager::LoadShopItems() {
  // Set before the file is opened, so an unreadable table is logged once and not tried again on
  // every lookup.
  m_shopItemsRead = true;
  CIniFile ini;
  const std::string path = platform::BundleDir() + "/./ini/shop_items.ini";
  if (!ini.ReadFile(path)) {
    LogMsg("shop item table %s cannot be read", path.c_str());
    return;
  }
  const int count = ini.GetValueI("item_count", "count");
  for (int n : platform::NumberedSections(ini.GetSections(), "%d", 1, count)) {
    const std::string section = std::to_string(n);
    // Keyed by the section's "id" value, not its number; if two sections share an id, the one
    // visited later replaces the other.
    m_shopItems[ini.GetValueI(section, "id")] = ini.GetValueI(section, "ItemID");
  }
}

int ISysResManager::GetShopItemIcon(int id) {
  if (!m_shopItemsRead) LoadShopItems();
  auto it = m_shopItems.find(id);
  return it == m_shopItems.end() ? -1 : it->second;
}

void ISysResManager::LoadBuffs() {
  m_buffsRead = true;
  CIniFile ini;
  const std::string path = BundleIni("buff.ini");
  if (!ini.ReadFile(path)) {
    LogMsg("buff table %s cannot be read", path.c_str());
    return;
  }
  const int count = ini.GetValueI("buff", "count");
  // Sections count from 0 here, unlike the shop table: a count of 3 means 0, 1 and 2. The 1LL
  // makes the subtraction 64-bit, so even the smallest int cannot overflow.
  for (int n : platform::NumberedSections(ini.GetSections(), "%d", 0, count - 1LL)) {
    const std::string section = std::to_string(n);
    sta_buff buff;
    buff.id = ini.GetValueI(section, "id");
    // Ids start at 1, so a section with a zero or negative id is left out.
    if (buff.id <= 0) continue;
    buff.name = ini.GetValue(section, "name");
    buff.desc = ini.GetValue(section, "desc");
    m_buffs.push_back(buff);
  }
}

// The first record with the id wins, and out is untouched when there is none.
bool ISysResManager::GetBuffValue(int id, sta_buff& out) {
  if (!m_buffsRead) LoadBuffs();
  for (const sta_buff& buff : m_buffs) {
    if (buff.id == id) {
      out = buff;
      return true;
    }
  }
  return false;
}

const char* ISysResManager::GetIniString(int a, int b, int c) {
  // Kept as a double so that a large key can be checked against the int range before the cast;
  // converting an out-of-range double to int is undefined.
  const double id = ConvertLangID(a, b, c);
  // No text id lies outside the int range; such a key has no text.
  if (id < INT_MIN || id > INT_MAX) return "";
  return getIMultLangController()->get_SysResStringByID(static_cast<int>(id));
}

const char* ISysResManager::GetCityKind(int cityId) {
  const CITY_ITEM* city = FindCity(cityId);
  // An unknown city is treated as kind 0 and gets that kind's text. Kind 2 asks for (19, 3, 3),
  // which is id 19000303.
  return GetIniString(19, (city ? city->iKind : 0) + 1, 3);
}

// Nothing is written to out until the quality and the colour text have passed, so a false result
// leaves it unchanged.
bool ISysResManager::GetEquipColor(s_equip_color& out, int quality) {
  if (quality < 1 || quality > 5) return false;
  const std::string text = GetIniString(56, quality, 3);
  std::vector<std::string> parts;
  CTString(text.c_str()).SplitChar(parts, ',');
  if (parts.size() < 3) return false;
  const int red = std::atoi(parts[0].c_str());
  const int green = std::atoi(parts[1].c_str());
  const int blue = std::atoi(parts[2].c_str());
  out.quality = quality;
  // Only the low byte of each part is kept, so no part spills into its neighbour. The text
  // "255,128,0" gives 0xFF8000.
  out.color = ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
  out.colorText = text;
  out.qualityName = GetIniString(56, quality, 4);
  out.number = std::atoi(GetIniString(56, quality, 5));
  return true;
}

// The hero's own status picks a code first, then a troop status of 2 or 4 overrides it: hero
// status 3 gives 5, but with troop status 2 the result is 3. Unlisted values leave the code alone,
// so it stays within the icon table.
int ISysResManager::GetHeroState(const Json::Value& hero, std::string& icon) {
  int code = 0;
  switch (jsonget::Int(hero, "status")) {
    case 1:
      code = 1;
      break;
    case 2:
      code = 2;
      break;
    case 3:
    case 4:
      code = 5;
      break;
    default:
      break;
  }
  const Json::Value& troop = jsonget::Member(hero, "troop");
  if (!troop.isNull()) {
    const int troopStatus = jsonget::Int(troop, "status");
    if (troopStatus == 2) code = 3;
    if (troopStatus == 4) code = 4;
  }
  icon = kHeroStateIcons[code];
  return code;
}

const char* ISysResManager::GetHeroStateName(int code) {
  // An unknown code is named like code 0. Code 5 asks for (55, 415, 1), which is id 55041501.
  if (code < 0 || code > 5) code = 0;
  return GetIniString(55, 410 + code, 1);
}

void ISysResManager::SetManors(const Json::Value& manorList) { m_manors = manorList; }

void ISysResManager::SetHeros(const Json::Value& heroList) { m_heros = heroList; }

// Returns the first match as a pointer into m_manors, so it must not be kept across a SetManors
// call.
const Json::Value* ISysResManager::FindManor(int cityId) const {
  const Json::Value& manors = jsonget::Member(m_manors, "manors");
  if (!manors.isArray()) return nullptr;
  for (const Json::Value& manor : manors) {
    if (jsonget::Int(manor, "cityID") == cityId) return &manor;
  }
  return nullptr;
}

int ISysResManager::GetManorID(int cityId) {
  const Json::Value* manor = FindManor(cityId);
  return manor ? jsonget::Int(*manor, "id") : -1;
}

std::string ISysResManager::GetManorName(int cityId) {
  const Json::Value* manor = FindManor(cityId);
  return manor ? jsonget::String(*manor, "name") : std::string();
}

// The result points into the city vector and is invalid once that vector reallocates.
const CITY_ITEM* ISysResManager::FindCity(int cityId) const {
  const CITY_ITEM* found = nullptr;
  for (const CITY_ITEM& city : m_cities) {
    if (city.iCityID == cityId) found = &city;  // the last one counts
  }
  return found;
}

std::string ISysResManager::GetCityName(int cityId) {
  const CITY_ITEM* city = FindCity(cityId);
  return city ? city->strName : std::string();
}

std::string ISysResManager::GetNationName(int cityId) {
  const CITY_ITEM* city = FindCity(cityId);
  if (!city) return std::string();
  std::string name;
  Vela_GLOBAL_DATA::GetNationNameByID(city->iNationID, name);
  return name;
}

ISysResManager* getSysResManager() {
  // Never destroyed: its pictures belong to an engine that is never shut
  // down, and must not be released after it at exit.
  static ISysResManager* manager = new ISysResManager();
  return manager;
}

// The reference allows changes to the shared record, but adding cities can move it, so the pointer
// is for immediate use.
CITY_ITEM* getCityItemByIndex(int index) {
  std::vector<CITY_ITEM>& cities = getSysResManager()->getCityInfo();
  if (index < 0 || index >= static_cast<int>(cities.size())) return nullptr;
  return &cities[static_cast<size_t>(index)];
}

// Uses the global id-to-index map instead of searching the vector as FindCity does, so the map's
// indexes must match the vector's order.
int CITY_ITEM::getCityIndexById(int cityId) {
  auto it = Vela_GLOBAL_DATA::s_mapCitys.find(cityId);
  return it == Vela_GLOBAL_DATA::s_mapCitys.end() ? -1 : it->second;
}

CITY_ITEM* CITY_ITEM::getCityItemById(int cityId) {
  const int index = getCityIndexById(cityId);
  // An index past the end of the vector also yields null, through the bounds check in
  // getCityItemByIndex.
  return index < 0 ? nullptr : getCityItemByIndex(index);
}
