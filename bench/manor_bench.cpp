// A full manor (33 built slots with badges, fences, activity animations,
// soldiers, the flag and the yield figure over the ground tiles) at
// 1024 x 768 on the headless context, reached in the program along the
// demo's road through the world map's holdings list: the program's whole
// frame, and its parts in the same state (the scene alone, the manor's
// dialogs, the HUD and a notice over it alone, an empty frame). Prints the
// whole frame against the sum of its parts.
#include <json/json.h>

#include <string>

#include "ProgramBench.h"
#include "city/ManorSceneController.h"
#include "city/MapFarmObj.h"
#include "core/INetDataCenter.h"
#include "core/SystemDirector.h"

namespace manor_bench {

using programbench::Program;

// Into the manor of the capital from the holdings list.
const std::string kRoad = std::string(programbench::kRoadToWorldMap) +
                          "60 click 102 1002\n"
                          "61 wait 366 1005\n"
                          "75 tap 824 224\n"
                          "76 wait scene 2\n"
                          "77 wait 156 1010\n";
constexpr int kRoadFrames = 140;
constexpr int kSettleFrames = 40;  // the full manor's reply handled, its tiles made

// Every slot built and busy: the most a manor draws. The manor shown takes
// a detail of its own city only.
Json::Value FullManor(const CMapFarmObj& shown) {
  Json::Value d;
  d["op"] = 704;
  d["id"] = shown.ManorID();
  d["cityID"] = shown.CityID();
  d["now"] = 0;
  for (int i = 0; i < 33; ++i) {
    Json::Value t;
    t["id"] = i + 1;
    t["landform"] = 2 + i % 5;
    t["houseType"] = i == 0 ? 1 : 2 + i % 12;
    t["houseLv"] = 1 + i % 20;
    t["isLock"] = i % 9 == 4 ? 1 : 0;
    t["status"] = i % 4 == 1 ? 1 : i % 4 == 2 ? 3 : 0;
    d["tiles"].append(t);
  }
  for (int i = 0; i < 6; ++i) {
    Json::Value s;
    s["soldierID"] = 1 + i % 6;
    s["soldierNum"] = 100 + i;
    d["soldiers"].append(s);
  }
  for (int k = 0; k < 4; ++k) d["stock"].append(1000);
  for (int k = 0; k < 5; ++k) d["yield"].append(36000);
  return d;
}

const CMapFarmObj* ShownManor() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene && scene->getSceneID() == SCENE_MANOR ? static_cast<CManorSceneController*>(scene)->MapObj() : nullptr;
}

void FillManor(Program& p) {
  // As a reply of the server: to the scene and the manor's dialogs.
  const CMapFarmObj* shown = ShownManor();
  if (!shown) return;  // the claim's check names it
  Json::Value manor = FullManor(*shown);
  getNetDataCenter()->append_NetData(manor);
  for (int i = 0; i < kSettleFrames; ++i) p.Frame();
}

// The manor shows every slot of the reply built, and soldiers.
std::string FullManorShown() {
  const CMapFarmObj* map = ShownManor();
  if (!map) return "no manor map";
  int built = 0, soldiers = 0;
  for (const build_sprite_state& slot : map->Slots()) built += slot.houseType > 0;
  for (const build_solid_state& place : map->SoldierPlaces()) soldiers += place.figure && place.count > 0;
  if (built == 33 && soldiers > 0) return "";
  return std::to_string(built) + " of " + std::to_string(map->Slots().size()) + " slots built and " + std::to_string(soldiers) + " soldier places shown";
}

Program& Manor() {
  programbench::Claim claim;
  claim.scene = SCENE_MANOR;
  claim.dialogs = {156, 103, 100, 102, 153};  // the manor's info, resource bar, menus and chat view
  claim.notice = true;
  claim.own = FullManorShown;
  return programbench::StartedProgram(kRoad, kRoadFrames, claim, FillManor);
}

void BM_EmptyFrame(benchmark::State& state) { Manor().Run(state, &Program::EmptyFrame); }
void BM_ManorFrame(benchmark::State& state) { Manor().Run(state, &Program::SceneFrame); }
void BM_HudFrame(benchmark::State& state) { Manor().Run(state, &Program::HudFrame); }
void BM_ProgramFrame(benchmark::State& state) { Manor().Run(state, &Program::Frame); }

void Report(const programbench::TimesReporter& times) {
  programbench::PrintWholeAgainstParts("manor", times, "manor_bench::BM_EmptyFrame", "manor_bench::BM_ManorFrame",
                                       "manor_bench::BM_HudFrame", "manor_bench::BM_ProgramFrame");
}

}  // namespace manor_bench

BENCHMARK(manor_bench::BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(manor_bench::BM_ManorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(manor_bench::BM_HudFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(manor_bench::BM_ProgramFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv) { return programbench::RunBenchmarks(argc, argv, manor_bench::Report); }
