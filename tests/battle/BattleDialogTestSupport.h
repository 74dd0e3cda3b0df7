#pragma once
// What the tests of the battlefield's dialogs share: the army tests' suite
// against the scripted server, troops written straight into the battle
// record, and a stand-in dialog that keeps its codes and showings.
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "../army/ArmyTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "core/GlobalData.h"

namespace battledlgtest {

constexpr int kOwnUser = 10001;

inline bf_troops Troop(int troopId, int heroId, int owner, const wchar_t* hero, int soldierType, int soldiers) {
  bf_troops t;
  t.troopID = troopId;
  t.heroID = heroId;
  t.ownerID = owner;
  t.nationID = 1;
  std::wcsncpy(t.heroName, hero, bf_troops::kNameChars - 1);
  std::wcsncpy(t.playerName, L"Pat", bf_troops::kNameChars - 1);
  std::wcsncpy(t.corpsName, L"Oak", bf_troops::kNameChars - 1);
  t.level = 12;
  for (int i = 0; i < 6; ++i) t.attrs[i] = 10 * (i + 1);
  for (int i = 0; i < 4; ++i) t.res[i] = 100 * (i + 1);
  t.soldierType = soldierType;
  t.soldierNum = soldiers;
  t.formationID = 1;
  t.carryFactor = 1.0;
  return t;
}

// The battle record holds these troops (and nothing else of note).
inline void Record(const std::vector<bf_troops>& troops, int type = 0, int cityId = 7) {
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  record = battle_json();
  record.type = type;
  record.id = 555;
  record.round = 3;
  record.field.cityID = cityId;
  record.field.troops = troops;
  Vela_GLOBAL_DATA::s_CurUser.iUserID = kOwnUser;
}

// A stand-in that keeps every (code, integer) and every showing.
class Recorder : public testsupport::RecordingParamDialog {
 public:
  void SetShow(bool show) override {
    shows.push_back(show);
    CMyDialog::SetShow(show);
  }
  std::vector<bool> shows;
};

}  // namespace battledlgtest
