// 2,000 small textured, blended quads from one texture per frame: through
// the sprite batch against one draw call per quad, on the headless context.
// BM_BatchSpeedup reports the frames per second of both and their ratio.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/MyBitmap.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kQuadSize = 16;

struct Scene {
  std::unique_ptr<platform::IGLView> view;
  K5Texture* texture = nullptr;
  K5Sprite sprite{};
  std::vector<float> x, y;
  bool ok = false;
};

Scene& GetScene() {
  static Scene scene;
  static bool started = false;
  if (started) return scene;
  started = true;
  char root[] = "/tmp/k5bench.XXXXXX";
  if (!mkdtemp(root)) return scene;
  std::filesystem::create_directories(std::string(root) + "/App");
  std::filesystem::create_directories(std::string(root) + "/Documents");
  platform::SetRootDir(root);
  platform::GLViewConfig config;
  scene.view = platform::CreateGLView(config);
  if (!scene.view || !CMyBitmap::Init3DEx(scene.view.get(), platform::BundleDir().c_str(), false)) return scene;
  CMyBitmap::GameCameraSetOrientation(3);
  if (!Texture_Create(&scene.texture, kQuadSize, kQuadSize, GL_RGBA, true)) return scene;
  std::vector<uint8_t> texels(kQuadSize * kQuadSize * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = static_cast<uint8_t>(i);
    texels[i + 1] = 200;
    texels[i + 2] = 80;
    texels[i + 3] = 180;
  }
  glBindTexture(GL_TEXTURE_2D, scene.texture->id);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kQuadSize, kQuadSize, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  Sprite_Clear(&scene.sprite);
  scene.sprite.texture = scene.texture;
  uint32_t seed = 12345;
  for (int i = 0; i < kQuads; ++i) {
    seed = seed * 1103515245u + 12345u;
    scene.x.push_back(static_cast<float>((seed >> 8) % (1024 - kQuadSize)));
    seed = seed * 1103515245u + 12345u;
    scene.y.push_back(static_cast<float>((seed >> 8) % (768 - kQuadSize)));
  }
  scene.ok = true;
  return scene;
}

void DrawFrame(Scene& s, bool batched) {
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0);
  if (batched) Sprite_BatchBegin();
  for (int i = 0; i < kQuads; ++i) {
    CMyBitmap::PrepareSprite();
    Sprite_SetTexCoord(&s.sprite, nullptr, s.x[i], s.y[i], kQuadSize, kQuadSize);
    Sprite_SetColor(&s.sprite, 255, 255, static_cast<uint8_t>(i), 255);
    Sprite_Draw(&s.sprite, 0);
  }
  if (batched) Sprite_BatchEnd();
  CMyBitmap::End3D();
  glFinish();
}

void RunFrames(benchmark::State& state, bool batched) {
  Scene& s = GetScene();
  if (!s.ok) {
    state.SkipWithError("no headless GL context");
    return;
  }
  for (auto _ : state) DrawFrame(s, batched);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SpriteNaive(benchmark::State& state) { RunFrames(state, false); }
void BM_SpriteBatch(benchmark::State& state) { RunFrames(state, true); }

// One naive and one batched frame per iteration, each timed on its own.
void BM_BatchSpeedup(benchmark::State& state) {
  Scene& s = GetScene();
  if (!s.ok) {
    state.SkipWithError("no headless GL context");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double naive = 0.0, batch = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    DrawFrame(s, false);
    const auto t1 = Clock::now();
    DrawFrame(s, true);
    const auto t2 = Clock::now();
    naive += std::chrono::duration<double>(t1 - t0).count();
    batch += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["naive_fps"] = frames / naive;
  state.counters["batch_fps"] = frames / batch;
  state.counters["ratio"] = naive / batch;
}

}  // namespace

BENCHMARK(BM_SpriteNaive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpriteBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchSpeedup)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
