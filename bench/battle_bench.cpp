// Frames per second of the battle scene on the headless context at
// 1024 x 768: the empty battlefield (map, grid, buildings), and the same
// battlefield with 60 troops of seven figures each, every troop showing a
// loss notice as a running sprite effect. Needs the sample bundle of the
// build folder it runs in.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleSceneController.h"
#include "battle/CrossObj.h"
#include "core/GlobalData.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace {

constexpr int kTroops = 60;

struct Battle {
  std::unique_ptr<platform::IGLView> view;
  CBattleSceneController* scene = nullptr;  // kept by the director
  battle_steps losses;
  bool ok = false;
};

// A battlefield reply: kTroops troops of formation 1 (seven figures) on
// crossings of their own, or none.
Json::Value Battlefield(int troops) {
  Json::Value r;
  r["op"] = 902;
  r["status"] = 0;
  r["type"] = 2;
  r["defendNations"].append(2);
  r["troops"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < troops; ++i) {
    Json::Value t(Json::arrayValue);
    const int values[28] = {i, 5000 + i, 1 + i % 2, 20000 + i, 0, 0, 1, 0, 0, 10, 1, 1, 1, 1, 1, 1, 0, 0,
                            0, 0, 0, 0, 1 + i % 6, 1000000, 1, 2 + i % 15, 3 + (i / 15) * 3, 1};
    for (int v : values) t.append(v);
    t[4] = "Hero";
    t[5] = "Player";
    t[8] = "";
    t[17] = Json::Value(Json::arrayValue);
    r["troops"].append(t);
  }
  return r;
}

void Frame(Battle& b, bool busy) {
  ISystemObj* system = GetSystemObject();
  if (!system->PreShow()) return;
  if (busy) {
    CArmyObj* armies = b.scene->GetCrossObj()->GetArmyObj();
    if (armies && armies->GetSpriteEffect().IsFinish()) {
      for (const steps_v4& loss : b.losses.losses) {
        if (ArmyInfo* a = armies->GetArmyInfo(loss.troopID)) a->change = -1;
      }
      armies->SetMovieState(10, b.losses);
    }
  }
  b.scene->Process(nullptr);
  b.scene->Render();
  system->PostShow();
  glFinish();
}

Battle& GetBattle(bool busy) {
  static Battle battles[2];
  static bool started[2] = {false, false};
  Battle& b = battles[busy ? 1 : 0];
  if (started[busy ? 1 : 0]) return b;
  started[busy ? 1 : 0] = true;
  static std::unique_ptr<platform::IGLView> view;
  static CBattleSceneController* scene = nullptr;
  if (!view) {
    const std::filesystem::path bundle = std::filesystem::current_path() / "bundle" / "App";
    char root[] = "/tmp/k5battlebench.XXXXXX";
    if (!std::filesystem::exists(bundle / "ani" / "map_grass.ani") || !mkdtemp(root)) return b;
    std::filesystem::create_directory_symlink(bundle, std::string(root) + "/App");
    std::filesystem::create_directories(std::string(root) + "/Documents");
    platform::SetRootDir(root);
    view = platform::CreateGLView(platform::GLViewConfig());
    if (!view) return b;
    System_Init(view.get(), platform::BundleDir().c_str(), false);
    GetSystemObject()->SetOrientation(3);
    scene = new CBattleSceneController;
    CSystemDirector::addScene(scene);
    CSystemDirector::setActiveScene(SCENE_BATTLE);
  }
  b.scene = scene;
  scene->SetParam(0, reinterpret_cast<void*>(-1));
  Json::Value reply = Battlefield(busy ? kTroops : 0);
  scene->newNetPackage(&reply);
  CCrossObj* grid = scene->GetCrossObj();
  if (!grid) return b;
  grid->SetMapID(2);
  if (grid->GetArmyObj()) grid->GetArmyObj()->SetDynamicFocus(false);
  for (int i = 0; i < kTroops; ++i) b.losses.losses.push_back(steps_v4{5000 + i, -1, {0, 0}});
  // Past the fade, with every visible tile made.
  for (int i = 0; i < 40; ++i) Frame(b, busy);
  b.ok = true;
  return b;
}

void RunFrames(benchmark::State& state, bool busy) {
  Battle& b = GetBattle(busy);
  if (!b.ok) {
    state.SkipWithError("no headless GL context or no sample bundle (run from the build folder)");
    return;
  }
  for (auto _ : state) Frame(b, busy);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyBattlefield(benchmark::State& state) { RunFrames(state, false); }
void BM_SixtyTroopsWithEffects(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_EmptyBattlefield)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SixtyTroopsWithEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
