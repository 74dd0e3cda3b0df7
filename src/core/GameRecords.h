#pragma once
// Records of the global game state shared by scenes and dialogs: the own
// user, the account, a city of the world map, a nation, a manor, a soldier
// kind, the system settings and a world-map area.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MyPos.h"

// The own user record (op 202 reply).
struct USER_INFO {
  int iUserID = 0;                 // "id"
  int iIcon = 0;                   // "icon"
  double dCoin = 0.0;              // "coin"
  int iCapitalID = 0;              // "capitalID"
  int iFreeBuyResourceNum = 0;     // "freebuyResourceNum"
  int iCapitalX = 0;               // "capitalPos"[0]
  int iCapitalY = 0;               // "capitalPos"[1]
  std::string strNickname;         // "nickname"
  int iSex = 0;                    // "sex"
  std::string strNation;           // "nation"
  int iNationID = 0;               // "nationID"
  int iCorpsID = 0;                // "corpsID"
  int iDroit = 0;                  // "droit"
  std::string strOfficial;         // "official"
  bool bKing = false;              // "droit" is 9
  int iCourtTribute = 0;           // "courtTribute"
  int iNobility = 0;               // "nobility"
  int iGuideStep = 0;              // "guideStep"
  bool bLoginMark = false;         // cleared by the login scene on every op 202
  int iAccountType = 0;            // "accountType"
  bool bLoginHaveLotGold = false;  // "haveLotGold" non-zero, as the login scene writes it
  bool bOpenRefreshHero50 = false; // "openRefreshHero50" is 1
  bool bRefreshType = false;       // "refreshType"
  int iHeroNumMax = 0;             // "heroNumMax"
  bool bCanSkipTask = false;       // "canSkipTask" is 1
  bool bHaveLotGold = false;       // "haveLotGold" non-zero
  int iNextRefreshEquipTimeA = 0;
  int iNextRefreshEquipTimeB = 0;
  int iNextRefreshHeroTimeA = 0;
  int iNextRefreshHeroTimeB = 0;
  int iNextRefreshHeroTimeC = 0;
};

struct ACCOUNT_INFO {
  std::string strAccount;
  std::string strPassword;
  std::string strPassportID;
};

// One city of the world map; the city table is a vector of them.
struct CITY_ITEM {
  int iType = 0;                // the reply's "type" - 1
  int iX = 0, iY = 0;           // world position
  int iRadarX = 0, iRadarY = 0; // position on the mini map
  int iImageX = 0, iImageY = 0; // image origin: x - 80, y - 100
  // Recomputed every frame by the world map's city layer.
  CMyPos posImage, posName, posBubble;
  bool bCapital = false;
  bool bBigCity = false;
  std::wstring wstrName;
  std::string strName;          // UTF-8
  int iCityID = 0;
  bool bFiring = false;         // "status" is 1
  int iAttackers[6] = {-1, -1, -1, -1, -1, -1};
  int iReserved1[2] = {};
  bool bHasManor = false;       // the player holds a manor here
  int iReserved2[4] = {};
  int iNationID = 0;
  std::string strReserved;
  int iFlag = 0;
  int iKind = 0;
  int iStrategyType = -1;       // -1 when none
  std::wstring wstrStrategyDesc;
  std::string strStrategyDesc;  // UTF-8
  int iArrowType = 0;
  int iIcon = 0;
  std::vector<int> vecFromCitys;  // the cities a strategy arrow starts from
  int iStrategyDroit = 0;
  int iCounsellor = -1;         // the counsellor mark on the mini map, -1 when none

  // The index in the city table, -1 when the id is not there.
  static int getCityIndexById(int cityId);
  // The record, null when the id is not there.
  static CITY_ITEM* getCityItemById(int cityId);
};

struct NATION_INFO {
  int iNationID = 0;
  std::wstring wstrName;
  std::string strName;  // UTF-8
  int iCapitalCityID = 0;
  int iType = 0;
  int iFlag = 0;
  int iFlagWord = 0;
};

struct MANOR_INFO {
  unsigned uManorID = 0;
  std::string strName;
  int iCityID = 0;
};

struct SOLDIER_INFO {
  int iID = 0;
  double dCarry = 0.0;    // amount one soldier carries
  double dConsume = 0.0;  // crop one soldier eats a round, mostly a fraction of one
  int iType = 0;
};

// The system settings, kept in "syssetting.ini" (section "total", keys
// named as the fields).
struct SYS_SETTING {
  static const int kMapVersions = 10;

  uint8_t ShowLeaderCmd = 1;
  uint8_t MusicEnabled = 1;
  uint8_t SoundEnabled = 1;
  int MusicVolume = 50;
  int SoundVolume = 50;
  int SysLanguage = 0;
  int GameMapVersion[kMapVersions] = {};  // keys "GameMapVersion_01" to "_10"

  void init();
};

// A 256 x 256 pixel area of the world map.
struct MAP_AREA {
  uint16_t row = 0;
  uint16_t col = 0;
  // The area read as one 32-bit key: row + column * 65536.
  uint32_t Key() const { return static_cast<uint32_t>(row) | (static_cast<uint32_t>(col) << 16); }
};
