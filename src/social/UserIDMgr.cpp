/*
 * Keeps one map, built on the first GetInstance call, and looks names up exactly without adding
 * missing ones.
 */
#include "social/UserIDMgr.h"

CUserIDMgr* CUserIDMgr::GetInstance() {
  static CUserIDMgr table;
  return &table;
}

void CUserIDMgr::SetUserInfo(const std::string& name, int userId) { m_mapUsers[name] = userId; }

int CUserIDMgr::GetUserIDByName(const std::string& name) const {
  const auto it = m_mapUsers.find(name);
  return it == m_mapUsers.end() ? 0 : it->second;
}
