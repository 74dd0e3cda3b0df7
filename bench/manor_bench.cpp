// Frames per second of a full manor (33 built slots with badges, fences,
// activity animations, soldiers, the flag and the yield figure over the
// ground tiles) on the headless context at 1024 x 768, against an empty
// frame. Needs the sample bundle of the build folder it runs in.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "city/ManorSceneController.h"
#include "core/GlobalData.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace manor_bench {

struct Manor {
  std::unique_ptr<platform::IGLView> view;
  std::unique_ptr<CManorSceneController> scene;
  bool ok = false;
};

void Frame(Manor& m, bool withScene) {
  ISystemObj* system = GetSystemObject();
  if (!system->PreShow()) return;
  if (withScene) {
    m.scene->Process(nullptr);
    m.scene->Render();
  }
  system->PostShow();
  glFinish();
}

// Every slot built and busy: the most a manor draws.
Json::Value FullManor() {
  Json::Value d;
  d["op"] = 704;
  d["id"] = 1;
  d["cityID"] = -1;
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

Manor& GetManor() {
  // Kept to the end of the program, as the game object keeps its scenes: the
  // scene's timer lives in the event controller, which is made after it.
  static Manor& manor = *new Manor;
  static bool started = false;
  if (started) return manor;
  started = true;
  const std::filesystem::path bundle = std::filesystem::current_path() / "bundle" / "App";
  char root[] = "/tmp/k5manorbench.XXXXXX";
  if (!std::filesystem::exists(bundle / "ani" / "manor.ani") || !mkdtemp(root)) return manor;
  std::filesystem::create_directory_symlink(bundle, std::string(root) + "/App");
  std::filesystem::create_directories(std::string(root) + "/Documents");
  platform::SetRootDir(root);
  manor.view = platform::CreateGLView(platform::GLViewConfig());
  if (!manor.view) return manor;
  System_Init(manor.view.get(), platform::BundleDir().c_str(), false);
  GetSystemObject()->SetOrientation(3);
  Vela_GLOBAL_DATA::s_CurUser.iNationID = 1;
  Vela_GLOBAL_DATA::s_mapNation[1].iFlag = 1;
  manor.scene = std::make_unique<CManorSceneController>();
  CSystemDirector::addScene(manor.scene.get());
  CSystemDirector::setActiveScene(SCENE_MANOR);
  manor.scene->GetGameMapObj();
  Json::Value detail = FullManor();
  manor.scene->newNetPackage(&detail);
  // Past the fade, with every visible tile made.
  for (int i = 0; i < 40; ++i) Frame(manor, true);
  manor.ok = true;
  return manor;
}

void RunFrames(benchmark::State& state, bool withScene) {
  Manor& m = GetManor();
  if (!m.ok) {
    state.SkipWithError("no headless GL context or no sample bundle (run from the build folder)");
    return;
  }
  for (auto _ : state) Frame(m, withScene);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_ManorFrame(benchmark::State& state) { RunFrames(state, true); }

}  // namespace manor_bench

BENCHMARK(manor_bench::BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(manor_bench::BM_ManorFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
