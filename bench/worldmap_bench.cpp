// Frames per second of the world map scene (tiles, clouds, the scene's own
// processing) on the headless context at 1024 x 768, against an empty
// frame. Needs the sample bundle of the build folder it runs in.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GlobalData.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "core/scenes/MainSceneController.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace {

struct World {
  std::unique_ptr<platform::IGLView> view;
  std::unique_ptr<CMainSceneController> scene;
  bool ok = false;
};

void Frame(World& w, bool withScene) {
  ISystemObj* system = GetSystemObject();
  if (!system->PreShow()) return;
  if (withScene) {
    w.scene->Process(nullptr);
    w.scene->Render();
  }
  system->PostShow();
  glFinish();
}

World& GetWorld() {
  static World world;
  static bool started = false;
  if (started) return world;
  started = true;
  const std::filesystem::path bundle = std::filesystem::current_path() / "bundle" / "App";
  char root[] = "/tmp/k5worldbench.XXXXXX";
  if (!std::filesystem::exists(bundle / "ani" / "whole.ani") || !mkdtemp(root)) return world;
  std::filesystem::create_directory_symlink(bundle, std::string(root) + "/App");
  std::filesystem::create_directories(std::string(root) + "/Documents");
  platform::SetRootDir(root);
  world.view = platform::CreateGLView(platform::GLViewConfig());
  if (!world.view) return world;
  System_Init(world.view.get(), platform::BundleDir().c_str(), false);
  GetSystemObject()->SetOrientation(3);
  Vela_GLOBAL_DATA::s_MainMapInitViewPos = CMyPos{2600, 2000};
  world.scene = std::make_unique<CMainSceneController>();
  CSystemDirector::addScene(world.scene.get());
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  // Past the fade, with every visible tile made.
  for (int i = 0; i < 40; ++i) Frame(world, true);
  world.ok = true;
  return world;
}

void RunFrames(benchmark::State& state, bool withScene) {
  World& w = GetWorld();
  if (!w.ok) {
    state.SkipWithError("no headless GL context or no sample bundle (run from the build folder)");
    return;
  }
  for (auto _ : state) Frame(w, withScene);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_WorldMapFrame(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
