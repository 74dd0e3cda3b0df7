// 2,000 small textured, blended quads from one texture per frame: through
// the sprite batch against one draw call per quad, on the headless context.
// Within a frame the quads gather into batches on their own, so the naive
// frame sends each quad to GL as it is drawn, as the engine did before the
// batch. BM_BatchSpeedup reports the frames per second of both and their
// ratio, in processor time (every thread's, the rasteriser's too), and every
// benchmark the draws a frame made, so a frame that did not
// draw as its name says shows. BM_Sampling draws the same quads (batched)
// texel for texel, which samples them nearest, and from a source one texel
// smaller, which filters them: the same pixels drawn, the frames per second
// of both side by side (each comparison stops with an error when a frame's
// texture was not sampled as its kind says).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "engine/DrawQueue.h"
#include "engine/MyBitmap.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kQuadSize = 16;

struct Scene {
  std::string root;  // the temporary root, removed when the program ends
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
  scene.root = root;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(GetScene().root, ec);
  });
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

// filtered: each quad shows a source one texel smaller than itself, so it is
// scaled and filtered; otherwise it shows the whole texture texel for texel.
// Not batched, each quad goes to GL on its own draw. The draws the frame
// made come back.
unsigned DrawFrame(Scene& s, bool batched, bool filtered = false) {
  const K5_RECT smaller{0, 0, kQuadSize - 1, kQuadSize - 1};
  const unsigned before = DrawQueue_GetStats().draws;
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0);
  if (batched) Sprite_BatchBegin();
  for (int i = 0; i < kQuads; ++i) {
    CMyBitmap::PrepareSprite();
    Sprite_SetTexCoord(&s.sprite, filtered ? &smaller : nullptr, s.x[i], s.y[i], kQuadSize, kQuadSize);
    Sprite_SetColor(&s.sprite, 255, 255, static_cast<uint8_t>(i), 255);
    Sprite_Draw(&s.sprite, 0);
    if (!batched) Sprite_FlushBatch();
  }
  if (batched) Sprite_BatchEnd();
  CMyBitmap::End3D();
  glFinish();
  return DrawQueue_GetStats().draws - before;
}

// False, and the benchmark ends with an error, when a frame made other
// draws than its kind makes: then it measured something else.
bool DrewAsNamed(benchmark::State& state, bool batched, unsigned draws) {
  const bool ok = batched ? draws < kQuads / 100 : draws == kQuads;
  if (!ok)
    state.SkipWithError((std::string(batched ? "the batched" : "the naive") + " frame made " +
                         std::to_string(draws) + " draws for " + std::to_string(kQuads) + " quads")
                            .c_str());
  return ok;
}

// False, and the benchmark ends with an error, when a frame's texture was
// not sampled as its kind says: filtered, or nearest texel for texel.
bool SampledAsNamed(benchmark::State& state, bool filtered, bool nearest) {
  const bool ok = filtered != nearest;
  if (!ok) state.SkipWithError(filtered ? "the filtered frame sampled nearest" : "the texel-for-texel frame filtered");
  return ok;
}

void RunFrames(benchmark::State& state, bool batched) {
  Scene& s = GetScene();
  if (!s.ok) {
    state.SkipWithError("no headless GL context");
    return;
  }
  unsigned draws = 0;
  for (auto _ : state) draws = DrawFrame(s, batched);
  if (!DrewAsNamed(state, batched, draws)) return;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = draws;
}

void BM_SpriteNaive(benchmark::State& state) { RunFrames(state, false); }
void BM_SpriteBatch(benchmark::State& state) { RunFrames(state, true); }

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Two kinds of frame per iteration, each timed on its own in processor
// time: the counters give the frames per second of both (named first and
// second) and the ratio of the first's time to the second's. glFinish ends
// each frame, so the rasteriser's work falls within its frame.
void CompareFrames(benchmark::State& state, const char* first, const char* second, bool batchedFirst,
                   bool filteredFirst, bool batchedSecond, bool filteredSecond) {
  Scene& s = GetScene();
  if (!s.ok) {
    state.SkipWithError("no headless GL context");
    return;
  }
  double a = 0.0, b = 0.0;
  unsigned drawsFirst = 0, drawsSecond = 0;
  bool nearestFirst = false, nearestSecond = false;
  for (auto _ : state) {
    const double t0 = ProcessCpuSeconds();
    drawsFirst = DrawFrame(s, batchedFirst, filteredFirst);
    const double t1 = ProcessCpuSeconds();
    nearestFirst = s.texture->nearest;
    const double t2 = ProcessCpuSeconds();
    drawsSecond = DrawFrame(s, batchedSecond, filteredSecond);
    const double t3 = ProcessCpuSeconds();
    nearestSecond = s.texture->nearest;
    a += t1 - t0;
    b += t3 - t2;
  }
  if (!DrewAsNamed(state, batchedFirst, drawsFirst) || !DrewAsNamed(state, batchedSecond, drawsSecond) ||
      !SampledAsNamed(state, filteredFirst, nearestFirst) || !SampledAsNamed(state, filteredSecond, nearestSecond))
    return;
  const double frames = static_cast<double>(state.iterations());
  state.counters[first] = frames / a;
  state.counters[second] = frames / b;
  state.counters["ratio"] = a / b;
}

// Naive against batched frames.
void BM_BatchSpeedup(benchmark::State& state) {
  CompareFrames(state, "naive_fps", "batch_fps", false, false, true, false);
}

// Batched frames filtered against the same sampled nearest.
void BM_Sampling(benchmark::State& state) {
  CompareFrames(state, "filtered_fps", "nearest_fps", true, true, true, false);
}

}  // namespace

BENCHMARK(BM_SpriteNaive)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SpriteBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BatchSpeedup)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Sampling)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv) {
  benchrun::CheckedReporter reporter;
  return benchrun::Run(argc, argv, reporter);
}
