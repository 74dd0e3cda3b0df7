/*
 * Fills and reads the shared list of nations: FromJson makes a record, AddNation stores it and
 * GetNation lends it out by index.
 */
#include "nation/ChooseNationMgr.h"

#include "platform/JsonGet.h"

StruNation StruNation::FromJson(const Json::Value& nation) {
  StruNation n;
  n.id = jsonget::Int(nation, "id");
  n.name = jsonget::String(nation, "name");
  n.icon = jsonget::Int(nation, "icon");
  n.yieldAddition = jsonget::String(nation, "yieldAddition");
  n.recruitAddition = jsonget::String(nation, "recruitAddition");
  n.status = jsonget::Int(nation, "status");
  n.desc = jsonget::String(nation, "desc");
  return n;
}

CChooseNationMgr* CChooseNationMgr::GetInstance() {
  static CChooseNationMgr store;
  return &store;
}

void CChooseNationMgr::AddNation(StruNation* nation) {
  // Wrapped in a unique_ptr, so the record must come from new and be added once.
  if (nation) m_nations.emplace_back(nation);
}

bool CChooseNationMgr::GetNation(int index, StruNation** out) const {
  const bool found = index >= 0 && index < GetCount();
  // The pointer is only lent and dangles after ClearAll.
  if (out) *out = found ? m_nations[static_cast<size_t>(index)].get() : nullptr;
  return found;
}
