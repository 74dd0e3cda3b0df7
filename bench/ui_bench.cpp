// The window toolkit's cost per frame: painting a tree of 500 windows and
// dispatching touches through it, against a frame with no windows. Drawing
// goes to a renderer that only counts, so the toolkit's own work shows. The
// paint benchmark stops with an error when a window of the tree was not
// painted, the touch benchmark when no tap clicked a button or every one
// did: then they measured something else.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "platform/SoundEngine.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlView.h"
#include "ui/UIRenderer.h"
#include "ui/WndApp.h"

namespace {

class CountingImage : public IUIImage {
 public:
  K5_SIZE GetSize(int) override { return {16, 16}; }
  void Show(int, int, int) override { ++draws; }
  void ShowEx(int, int, int, const K5_RECT&, int, int) override { ++draws; }
  long draws = 0;
};

class CountingRenderer : public CNullUIRenderer {
 public:
  IUIImage* GetUIImage(const char* section) override { return section ? &image : nullptr; }
  K5_SIZE ShowStringEx(int, int, uint32_t, const char* text, const char*, int size, bool, int, uint32_t,
                       K5_POS) override {
    return CalcuTextExtent(text, nullptr, size);
  }
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    int n = 0;
    while (text && text[n]) ++n;
    return {n * size / 2, size};
  }
  int GetFontSize() override { return 12; }
  const char* GetVersionInfo() override { return "English"; }
  CountingImage image;
};

// Button clicks play the click sound; here it goes nowhere.
class SilentSoundEngine : public platform::ISoundEngine {
 public:
  void Initialize(double) override {}
  void SetListenerPosition(float, float, float) override {}
  bool LoadEffect(const std::string&, int* id) override {
    *id = 1;
    return true;
  }
  void UnloadEffect(int) override {}
  void StartEffect(int) override { ++clicks; }
  void StopEffect(int, bool) override {}
  bool LoadBackgroundMusicTrack(const std::string&, bool, bool) override { return true; }
  void UnloadBackgroundMusicTrack() override {}
  void StartBackgroundMusic() override {}
  void StopBackgroundMusic(bool) override {}
  void SetMasterVolume(float) override {}
  void SetEffectsVolume(float) override {}
  long clicks = 0;
};

// Ten dialogs of 49 buttons each, with 20 x 20 pixel buttons in rows.
struct Tree {
  explicit Tree(int dialogs) {
    for (int d = 0; d < dialogs; ++d) {
      auto dlg = std::make_unique<CCtrlDlg>();
      dlg->SetTemplateID(1000 + d);
      dlg->SetBgAni("panel", enBGMODE_STRETCH, 0);
      dlg->Create({d * 10, d * 10, d * 10 + 700, d * 10 + 400}, 0, nullptr);
      for (int b = 0; b < 49; ++b) {
        auto button = std::make_unique<CCtrlButton>();
        button->SetTemplateID(b + 1);
        button->SetBgAni("button", enBGMODE_STRETCH, 0);
        button->Create({(b % 7) * 90 + 10, (b / 7) * 50 + 10, (b % 7) * 90 + 90, (b / 7) * 50 + 50}, 0, dlg.get());
        button->SetWindowText("OK");
        buttons.push_back(std::move(button));
      }
      dialogs_.push_back(std::move(dlg));
    }
  }
  std::vector<std::unique_ptr<CCtrlDlg>> dialogs_;
  std::vector<std::unique_ptr<CCtrlButton>> buttons;
};

void BM_PaintEmptyFrame(benchmark::State& state) {
  CountingRenderer renderer;
  SetUIRenderer(&renderer);
  for (auto _ : state) CWndApp::GetApp()->Paint();
  SetUIRenderer(nullptr);
}
BENCHMARK(BM_PaintEmptyFrame);

void BM_PaintTreeOf500Windows(benchmark::State& state) {
  CountingRenderer renderer;
  SetUIRenderer(&renderer);
  Tree tree(10);
  for (auto _ : state) CWndApp::GetApp()->Paint();
  // A picture a window: fewer, and the tree was not painted whole.
  if (renderer.image.draws < 500 * state.iterations()) state.SkipWithError("not every window of the tree was painted");
  state.counters["draws/frame"] = benchmark::Counter(static_cast<double>(renderer.image.draws),
                                                     benchmark::Counter::kAvgIterations);
  SetUIRenderer(nullptr);
}
BENCHMARK(BM_PaintTreeOf500Windows);

// 10,000 touches a frame: taps (down, a small drag, up) over the buttons of
// the front dialog and onto nothing.
void BM_Dispatch10000Touches(benchmark::State& state) {
  CountingRenderer renderer;
  SetUIRenderer(&renderer);
  auto sound = std::make_unique<SilentSoundEngine>();
  const SilentSoundEngine& clicked = *sound;
  platform::SetSoundEngine(std::move(sound));
  Tree tree(10);
  CWndApp* app = CWndApp::GetApp();
  for (auto _ : state) {
    for (int i = 0; i < 10000 / 3; ++i) {
      const K5_POS pt = {(i * 37) % 1024, (i * 53) % 768};
      app->MouseDown(0, pt, nullptr);
      app->MouseMove(1, {2, 1}, nullptr);
      app->MouseUp(2, {pt.x + 2, pt.y + 1}, nullptr);
    }
  }
  // Some taps click a button, the others land on nothing: else the
  // touches did not go where this benchmark says.
  const double clicks = static_cast<double>(clicked.clicks) / static_cast<double>(state.iterations());
  if (clicks < 1 || clicks >= 10000 / 3) {
    state.SkipWithError(("taps a frame that clicked a button: " + std::to_string(clicks)).c_str());
  }
  state.counters["clicks/frame"] = clicks;
  state.SetItemsProcessed(state.iterations() * (10000 / 3) * 3);
  // Time per touch, next to the frame times of the paint benchmarks.
  state.counters["time/touch"] =
      benchmark::Counter((10000 / 3) * 3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  SetUIRenderer(nullptr);
  platform::SetSoundEngine(nullptr);
}
BENCHMARK(BM_Dispatch10000Touches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchrun::CheckedReporter reporter;
  return benchrun::Run(argc, argv, reporter);
}
