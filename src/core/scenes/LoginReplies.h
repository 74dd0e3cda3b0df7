#pragma once
// The pieces of the login road the login scene reads from replies: the own
// user record (op 202), the server's "player does not exist" answer to op
// 201, and the map cache that keeps the world map id (op 504).
#include <json/json.h>

#include <string>

struct USER_INFO;

// Copies the own user record's keys (and the flags derived from them),
// the shared ones and those the login scene alone reads.
void ReadOwnUserRecord(const Json::Value& reply, USER_INFO& user);

// True when an "errstr" says the account has no role yet. The server writes
// it in UTF-8; the GB18030 form is matched as well.
bool IsMissingPlayerError(const std::string& errstr);
// True for the generic result that refuses the user record (op 201) of an
// account without a role: the normal way into role creation, not an error
// the player is shown.
bool IsRoleCreationRoad(const Json::Value& reply);

class CGameMapLocalCache {
 public:
  std::string m_strName;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nValue3 = -1;
  int m_nMapID = -1;  // "mapID" of the last op 504
};

CGameMapLocalCache* getGameMapLocalCache();
