#pragma once
// The client-wide table from player names (UTF-8, as the server sends them)
// to user ids: filled from other players' information, read by the chat
// view to link a private line's target when the line carries no id.
#include <map>
#include <string>

class CUserIDMgr {
 public:
  static CUserIDMgr* GetInstance();

  // Names can change, so the latest id given for a name wins.
  void SetUserInfo(const std::string& name, int userId);
  // 0 for a name never seen.
  int GetUserIDByName(const std::string& name) const;

 private:
  std::map<std::string, int> m_mapUsers;
};
