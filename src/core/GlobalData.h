#pragma once
// The client's global game state: filled by the login and loading scenes
// from the server's replies, read by scenes and dialogs everywhere. Main
// thread only (the loading scene's workers write it while the frame loop
// waits for them).
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameRecords.h"

// The edition number of this program: every test of it (server list file,
// passport host, tips, version line, default language) takes its non-zero
// branch.
int get_VerLanguageType();

class Vela_GLOBAL_DATA {
 public:
  static int s_OwnerNationID;  // -1 until the own user record came
  static std::map<int, SOLDIER_INFO> s_mapSoldierInfo;
  static bool bFirring;  // some city is burning
  static std::vector<int> vecFireCityId;
  static USER_INFO s_CurUser;
  static ACCOUNT_INFO s_CurAccount;
  static std::map<unsigned, MANOR_INFO> s_mapManor;
  static std::map<unsigned, Json::Value> s_mapJson704;  // last manor detail reply per manor
  static std::vector<int> s_vecFavCity;
  static std::map<int, int> s_mapCitys;  // city id -> index in the city table
  static std::map<int, NATION_INFO> s_mapNation;
  static CMyPos s_MainMapInitViewPos;
  static std::map<unsigned, std::vector<int>> s_mapAreaCitys;  // MAP_AREA key -> city indexes
  static SYS_SETTING s_SysSetting;
  static Json::Value s_Json1722;  // "newMailNums" of the cities reply

  // Defaults, then "syssetting.ini" of the documents folder over them (a
  // missing file or a value that is no decimal number keeps the default),
  // then applies them.
  static void LoadSysSetting();
  // Writes every setting into "syssetting.ini", keeping its other lines.
  static bool SaveSysSetting();
  // Hands the switches and volumes to the sound controller and starts or
  // stops the music accordingly.
  static void ApplySysSetting();

  // The UTF-8 name of the nation, empty when unknown.
  static void GetNationNameByID(int nationId, std::string& name);
  // The cached manor detail reply: 1, or 0 when the manor is not cached.
  static int GetManorInfo(unsigned manorId, Json::Value& reply);

  // The favourite cities of a bookmarks reply (op 308): the list is emptied,
  // then every element of "bookmarks" appended as a number, in order.
  static void ReadFavouriteCities(const Json::Value& reply);
};

// Copies the own user record's shared keys (op 202) into user; fields that
// only particular readers fill (the login scene's flags, the account type)
// are left alone. A missing key reads as 0 or "".
void ReadOwnUserFields(const Json::Value& reply, USER_INFO& user);
