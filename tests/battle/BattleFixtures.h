#pragma once
// The recorded battle of tests/fixtures/battle/ and what the grid's tests
// share: the record loaded as the scene controller loads it, the world
// clock on the round's start, the nations, the own user, and a grid on the
// battle test field driven frame by frame on the test clock.
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "TestRoot.h"
#include "battle/BattleSceneController.h"
#include "battle/CrossObj.h"
#include "core/Action.h"
#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "hud/DlgSysLogin.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"

namespace battlefixtures {

constexpr int kOwnUser = 10001;
constexpr int kOwn = 9001;        // the player's troop, nation 1
constexpr int kDefender = 9101;   // nation 2, which defends
constexpr int kNoNation = 9201;   // no nation
constexpr int kStime = 1700000000;
constexpr int kEtime = kStime + 40;

inline Json::Value Fixture(const std::string& name) {
  const std::string text = testsupport::ReadFile(testsupport::SourceDir() + "/tests/fixtures/battle/" + name);
  Json::Value v;
  jsonget::Parse(text.data(), text.size(), v);
  return v;
}

// The world clock reads kStime + seconds now, without a zone.
inline void SetWorldTime(int seconds) {
  WORLD_TIME::s_ZoneSec = 0;
  WORLD_TIME::s_LastWorldTimeTick = kStime + seconds;
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
}

// withGame: the game object makes its scenes, whose battle scene zeroes the
// record, now rather than on the first alert, which makes it on first use.
inline void SetUpGame(bool withGame = true) {
  if (withGame) getGameApp();
  g_GameVersion = 100;
  Vela_GLOBAL_DATA::s_CurUser.iUserID = kOwnUser;
  NATION_INFO north;
  north.iNationID = 1;
  north.strName = "North";
  north.iFlag = 1;
  NATION_INFO east;
  east.iNationID = 2;
  east.strName = "East";
  east.iFlag = 2;
  Vela_GLOBAL_DATA::s_mapNation = {{1, north}, {2, east}};
  SetWorldTime(0);
}

// Loads a reply into the battle record as the scene controller does.
inline void Load(const Json::Value& reply) {
  static CBattleSceneController* loader = new CBattleSceneController;  // lives to the end of the process
  Json::Value copy = reply;
  loader->ClearJsonData(jsonget::Int(copy, "status") == 0);
  loader->LoadJsonData(&copy, false);
}

// The soldiers each troop shows on the battlefield.
inline std::map<int, int> Soldiers(CCrossObj& grid) {
  std::map<int, int> out;
  for (int id : {kOwn, kDefender, kNoNation}) {
    const ArmyInfo* a = grid.GetArmyObj() ? grid.GetArmyObj()->GetArmyInfo(id) : nullptr;
    out[id] = a ? a->soldiers : -1;
  }
  return out;
}

// One frame of the grid on the test clock, as the scene drives it.
inline void Frame(CCrossObj& grid, int ms) {
  platform::ClockAdvanceMs(ms);
  IActionManager::ProcessAllActions();
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  grid.Process(nullptr);
  testsupport::BeginFrame();
  grid.Show();
  testsupport::FinishFrame();
}

}  // namespace battlefixtures
