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

// The battle record: the one copy of the battle the battle scene shows,
// filled from the replies 902, 1002 and 10042 by the battle scene
// controller. Times are world-clock seconds with the zone offset added.

// A grid crossing.
struct step_pos {
  int x = 0;
  int y = 0;
};

// The acting troop of a step.
struct steps_v2 {
  int troopID = 0;
  int a[3] = {};                // kept with the troop during the step
  std::vector<step_pos> path;   // crossings walked through; empty: no move
  int b[5] = {};                // skill id, its parameter, own soldier change, two kept
};

// The troop (or, for an unknown or 0 id, the building) acted on.
struct steps_v3 {
  int troopID = 0;
  int value = 0;                // kept
  std::vector<step_pos> path;   // element 0: the crossing of the target
  int b[5] = {};                // counter skill, its parameter, soldier change or damage, two kept
};

// A further troop whose soldier number changes.
struct steps_v4 {
  int troopID = 0;
  int change = 0;
  int kept[2] = {};
};

struct battle_steps {
  int stepID = 0;
  double duration = 0.0;  // seconds
  int forceAttack = 0;    // > 0: attack even when the target is unknown
  int value3 = 0;
  steps_v2 actor;
  steps_v3 target;
  std::vector<steps_v4> losses;
};

struct battle_entrance {
  int x = 0;
  int y = 0;
  int cityID = 0;  // the neighbouring city it leads to
};

// One troop, from a positional array of 28 elements.
struct bf_troops {
  static constexpr int kNameChars = 32;  // with the terminating zero

  int heroID = 0;
  int troopID = 0;
  int nationID = 0;  // 0: no nation
  int ownerID = 0;
  wchar_t heroName[kNameChars] = {};
  wchar_t playerName[kNameChars] = {};
  int faceID = 0;
  int value7 = 0;
  wchar_t corpsName[kNameChars] = {};
  int level = 0;
  int attrs[6] = {};  // the hero's force, govern, intelligence, politics, attack, defence
  int value16 = 0;
  std::vector<int> buffIDs;
  int res[4] = {};  // carried wood, stone, iron, crop
  int soldierType = 0;
  int soldierNum = 0;
  int formationID = 0;
  int crossX = 0;
  int crossY = 0;
  double carryFactor = 0.0;
};

struct battle_field {
  int cityID = 0;
  int mapID = 0;
  int viewDroit = 0;
  int isManager = 0;
  std::vector<int> defendNations;
  int troopGranary = 0;
  int wallHP = 0;
  int marketHP = 0;
  int innHP = 0;
  int towerHP = 0;
  std::vector<battle_entrance> entrances;
  std::vector<bf_troops> troops;
};

struct battle_json {
  int op = 0;  // 902, 1002 or 10042
  int id = 0;
  int status = 0;  // 0: a full battlefield and a new round; 1: no new round yet
  int type = 0;
  int round = 0;
  int stepNum = 0;
  double stime = 0.0;
  double etime = 0.0;
  double now = 0.0;
  battle_field field;
  std::vector<battle_steps> steps;
};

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
  static battle_json m_battleJson;  // written only by the battle scene controller's record operations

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
