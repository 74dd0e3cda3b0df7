#pragma once
// The game's tables and lookups: the screen size in game terms, each scene's
// record, the world's city table, the sprite atlases, shop item icons,
// buffs, language texts by three-part key, equipment colours, hero states
// and the names of cities, nations and manors.
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRecords.h"
#include "core/SceneBaseInfo.h"
#include "ui/GeoHelpers.h"

class IAniObj;
class IImageObj;

struct SPRITE_ATLAS {
  unsigned uID = 0;
  std::string strSrcFile;  // the picture holding the frames
  int iFrameWidth = 0;
  int iFrameHeight = 0;
  IImageObj* pImage = nullptr;  // loaded on first use; owned by the manager
  int iRows = -1;               // -1 until the picture is loaded
  int iCols = -1;
  int iFrameCount = 0;
};

struct sta_buff {
  int id = 0;
  std::string name;
  std::string desc;
};

struct s_equip_color {
  int quality = 0;  // 1 to 5
  int color = 0;    // 0xRRGGBB
  std::string colorText;
  std::string qualityName;
  int number = 0;
};

class CMySprite;

class ISysResManager {
 public:
  ISysResManager();
  virtual ~ISysResManager();
  ISysResManager(const ISysResManager&) = delete;
  ISysResManager& operator=(const ISysResManager&) = delete;

  // The landscape screen (the system object's sizes exchanged back).
  virtual int getScreenWidth();
  virtual int getScreenHeight();
  // Fills the record of a scene id; returns 1.
  virtual int getSceneInfo(int sceneId, SCENE_BASEINFO& info);
  virtual std::vector<CITY_ITEM>& getCityInfo();
  // The cached animation of a section: of the soldier art for kind 1, of no
  // file for any other kind; made on first use, null when it cannot be.
  virtual IAniObj* getAni(int kind, const char* name);
  // A new sprite the caller owns, on the active scene's map: kind 1 is cut
  // from the soldier art's section (4 rows, 8 columns, 32 frames), kind 2
  // from the war art's section (1, 2, 2); any other kind is not set up.
  virtual CMySprite* getSpr(int kind, const char* name);

  // Frame count of an atlas (loading its picture on first use); 0 for an
  // unknown atlas or one whose picture cannot be made.
  int getSpriteAtlasFrameCount(unsigned atlasId);
  // The atlas picture and the cell of a frame; false (picture null) for an
  // unknown atlas, a picture that cannot be made or a frame size of 0.
  bool getSpriteAtlasFrame(unsigned atlasId, int frame, IImageObj*& image, tagRECT& rect);

  // The "ItemID" of a shop item, -1 when unknown.
  int GetShopItemIcon(int id);
  bool GetBuffValue(int id, sta_buff& out);
  // The language text of id a * 1000000 + b * 100 + c, "" when none.
  const char* GetIniString(int a, int b, int c);
  const char* GetCityKind(int cityId);
  // The colour of an equipment quality (1 to 5) from its language texts;
  // false for another quality or a colour text of fewer than three numbers.
  bool GetEquipColor(s_equip_color& out, int quality);
  // The state code of a hero and the name of its icon.
  int GetHeroState(const Json::Value& hero, std::string& icon);
  const char* GetHeroStateName(int code);

  void SetManors(const Json::Value& manorList);
  void SetHeros(const Json::Value& heroList);
  int GetManorID(int cityId);
  std::string GetManorName(int cityId);
  std::string GetCityName(int cityId);
  std::string GetNationName(int cityId);

 private:
  void LoadSpriteAtlases();
  void LoadShopItems();
  void LoadBuffs();
  SPRITE_ATLAS* LoadedAtlas(unsigned atlasId);
  const CITY_ITEM* FindCity(int cityId) const;
  const Json::Value* FindManor(int cityId) const;

  std::map<unsigned, SPRITE_ATLAS> m_atlases;
  std::vector<CITY_ITEM> m_cities;
  std::map<std::string, std::unique_ptr<IAniObj>> m_anis;
  std::map<int, int> m_shopItems;  // shop item id -> item id
  bool m_shopItemsRead = false;
  Json::Value m_manors;
  Json::Value m_heros;
  std::vector<sta_buff> m_buffs;
  bool m_buffsRead = false;
};

ISysResManager* getSysResManager();
// The city table's record at index, null outside the table.
CITY_ITEM* getCityItemByIndex(int index);
