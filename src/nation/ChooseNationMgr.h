#pragma once
// The nations a player may defect to, as the last defection reply listed
// them: one store for the whole program, filled by the defection notice and
// read by the nation choice.
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

struct StruNation {
  int id = 0;
  std::string name;  // UTF-8
  int icon = 0;      // kept, not shown
  std::string yieldAddition;
  std::string recruitAddition;
  int status = 0;  // kept, not shown
  std::string desc;

  // From one element of the reply's "nations"; missing keys keep the start
  // values.
  static StruNation FromJson(const Json::Value& nation);
};

class CChooseNationMgr {
 public:
  static CChooseNationMgr* GetInstance();

  // The store owns the record from then on; null is ignored.
  void AddNation(StruNation* nation);
  // False (and *out null) for an index outside the store.
  bool GetNation(int index, StruNation** out) const;
  void ClearAll() { m_nations.clear(); }
  int GetCount() const { return static_cast<int>(m_nations.size()); }

 private:
  std::vector<std::unique_ptr<StruNation>> m_nations;
};
