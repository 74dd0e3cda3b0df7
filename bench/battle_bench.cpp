// The battle scene at 1024 x 768 on the headless context, reached in the
// program along the demo's road (the city search finds City 102 at war, its
// commands enter its battle), then given a battlefield of 60 troops of seven
// figures each, every troop showing a loss notice as a running sprite
// effect: the program's whole frame, and its parts in the same state (the
// scene alone, the battle's dialogs over it alone, an empty frame). Prints
// the whole frame against the sum of its parts.
#include <json/json.h>

#include <string>

#include "ProgramBench.h"
#include "battle/BattleSceneController.h"
#include "battle/CrossObj.h"
#include "core/INetDataCenter.h"
#include "core/SystemDirector.h"

namespace {

using programbench::Program;

constexpr int kTroops = 60;

// Into the battle of City 102 from the mini map's city search.
const std::string kRoad = std::string(programbench::kRoadToWorldMap) +
                          "110 click 151 1008\n"
                          "111 wait 330 1002\n"
                          "111 click 330 1002\n"
                          "112 text City 102\n"
                          "113 click 330 1003\n"
                          "161 wait 212 1001\n"
                          "161 click 212 1001\n"
                          "162 wait scene 3\n";
constexpr int kRoadFrames = 200;
constexpr int kSettleFrames = 40;  // the battlefield's reply handled, its tiles made

// A battle's record (the reply to a battle's round) whose battlefield holds
// kTroops troops of formation 1 (seven figures) on crossings of their own,
// and no steps: the scene in a battle takes a battlefield only so.
Json::Value Battlefield() {
  Json::Value field;
  field["status"] = 0;
  field["defendNations"].append(2);
  field["troops"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < kTroops; ++i) {
    Json::Value t(Json::arrayValue);
    const int values[28] = {i, 5000 + i, 1 + i % 2, 20000 + i, 0, 0, 1, 0, 0, 10, 1, 1, 1, 1, 1, 1, 0, 0,
                            0, 0, 0, 0, 1 + i % 6, 1000000, 1, 2 + i % 15, 3 + (i / 15) * 3, 1};
    for (int v : values) t.append(v);
    t[4] = "Hero";
    t[5] = "Player";
    t[8] = "";
    t[17] = Json::Value(Json::arrayValue);
    field["troops"].append(t);
  }
  Json::Value r;
  r["op"] = 1002;
  r["status"] = 0;
  r["type"] = 2;
  r["battlefield"] = field;
  r["steps"] = Json::Value(Json::arrayValue);
  return r;
}

battle_steps g_losses;

CBattleSceneController* Scene() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene && scene->getSceneID() == SCENE_BATTLE ? static_cast<CBattleSceneController*>(scene) : nullptr;
}

// Every troop shows its loss again once the last showing ended.
void ShowLosses() {
  CBattleSceneController* scene = Scene();
  CArmyObj* armies = scene && scene->GetCrossObj() ? scene->GetCrossObj()->GetArmyObj() : nullptr;
  if (!armies || !armies->GetSpriteEffect().IsFinish()) return;
  for (const steps_v4& loss : g_losses.losses) {
    if (ArmyInfo* a = armies->GetArmyInfo(loss.troopID)) a->change = -1;
  }
  armies->SetMovieState(10, g_losses);
}

void FillBattlefield(Program& p) {
  // A battlefield of its own, not a city's, given as a reply of the server:
  // to the scene and the battle's dialogs. A record adds its troops to those
  // on the field, so the demo battle's troops go first.
  if (CBattleSceneController* scene = Scene()) {
    scene->SetParam(0, reinterpret_cast<void*>(-1));
    if (CCrossObj* grid = scene->GetCrossObj(); grid && grid->GetArmyObj()) grid->GetArmyObj()->ClearArmy();
  }
  Json::Value field = Battlefield();
  getNetDataCenter()->append_NetData(field);
  for (int i = 0; i < kTroops; ++i) g_losses.losses.push_back(steps_v4{5000 + i, -1, {0, 0}});
  for (int i = 0; i < kSettleFrames; ++i) p.Frame();
  CBattleSceneController* scene = Scene();
  if (CCrossObj* grid = scene ? scene->GetCrossObj() : nullptr) {
    grid->SetMapID(2);
    if (grid->GetArmyObj()) grid->GetArmyObj()->SetDynamicFocus(false);
  }
  ShowLosses();
}

// Every troop of the battlefield drawn, each showing its loss as the next
// frame shows it. A showing ends after its time on the program's clock,
// and every frame starts by showing the ended ones again; how many frames
// ran (which the benchmark library chooses by how long they took) decides
// whether the last one ended a showing, so the check shows them again
// first, as a frame would.
std::string LossesShown() {
  ShowLosses();
  CBattleSceneController* scene = Scene();
  CArmyObj* armies = scene && scene->GetCrossObj() ? scene->GetCrossObj()->GetArmyObj() : nullptr;
  if (!armies) return "no troops";
  const size_t drawn = armies->GetDrawList().size();
  int losses = 0;
  for (const sprite_attribute& notice : armies->GetSpriteEffect().GetEntries()) losses += notice.state != 3;
  if (drawn == kTroops && losses == kTroops) return "";
  return std::to_string(drawn) + " troops drawn, " + std::to_string(losses) + " showing a loss";
}

Program& Battle() {
  programbench::Claim claim;
  claim.scene = SCENE_BATTLE;
  claim.notice = true;
  claim.own = LossesShown;
  return programbench::StartedProgram(kRoad, kRoadFrames, claim, FillBattlefield);
}

void BM_EmptyFrame(benchmark::State& state) { Battle().Run(state, &Program::EmptyFrame, ShowLosses); }
void BM_SixtyTroopsWithEffects(benchmark::State& state) { Battle().Run(state, &Program::SceneFrame, ShowLosses); }
void BM_HudFrame(benchmark::State& state) { Battle().Run(state, &Program::HudFrame, ShowLosses); }
void BM_ProgramFrame(benchmark::State& state) { Battle().Run(state, &Program::Frame, ShowLosses); }

void Report(const programbench::TimesReporter& times) {
  programbench::PrintWholeAgainstParts("battle", times, "BM_EmptyFrame", "BM_SixtyTroopsWithEffects", "BM_HudFrame",
                                       "BM_ProgramFrame");
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SixtyTroopsWithEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ProgramFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv) { return programbench::RunBenchmarks(argc, argv, Report); }
