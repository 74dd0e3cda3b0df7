// A screen of text per frame (about 2,000 glyphs, Chinese and Latin mixed),
// with the glyph cache warm and with it cold (every font and glyph texture
// dropped before the frame, so each distinct character is rendered by
// FreeType again), in the plain style (one quad a glyph) and in the outline
// style the game mostly draws (two quads a glyph: the glyph over one
// picture of its opaque outline). Prints the cold/warm ratio of their
// processor time (every thread, the rasteriser's too) per style. A
// benchmark stops with an error when its frame drew other quads than its
// style draws, or rendered glyphs where its cache should be warm or none
// where it should be cold: then it measured something else.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "engine/FontEngine.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "platform/GLView.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kFace = "fonts/simsun.ttc";
constexpr int kLines = 40;
constexpr int kCharsPerLine = 50;

std::unique_ptr<platform::IGLView> g_view;
std::vector<std::string> g_lines;
// Milliseconds per frame by style (0 plain, 2 outline).
double g_warmMs[3] = {};
double g_coldMs[3] = {};

// Lines of GBK text: runs of Chinese characters (from the common range of
// GB2312) between short Latin words.
std::vector<std::string> ScreenOfText() {
  std::vector<std::string> lines;
  int hanzi = 0;
  const char* words[] = {"Vela", "army", "city", "gold", "food", "hero", "level", "troop"};
  for (int line = 0; line < kLines; ++line) {
    std::string text;
    int glyphs = 0;
    for (int run = 0; glyphs < kCharsPerLine; ++run) {
      for (int i = 0; i < 6 && glyphs < kCharsPerLine; ++i, ++glyphs, ++hanzi) {
        const int index = hanzi % 600;
        text += static_cast<char>(0xB0 + index / 94);
        text += static_cast<char>(0xA1 + index % 94);
      }
      const std::string word = words[(line + run) % 8];
      for (char c : word) {
        if (glyphs++ >= kCharsPerLine) break;
        text += c;
      }
    }
    lines.push_back(text);
  }
  return lines;
}

bool Start() {
  if (g_view) return true;
  // Run from the build folder, whose bundle holds the fonts.
  const std::string root = std::filesystem::exists("bundle/App") ? "bundle" : ".";
  platform::SetRootDir(root);
  platform::GLViewConfig config;
  g_view = platform::CreateGLView(config);
  if (!g_view || !CMyBitmap::Init3DEx(g_view.get(), platform::BundleDir().c_str(), false)) return false;
  CMyBitmap::GameCameraSetOrientation(3);
  g_lines = ScreenOfText();
  return CMyBitmap::GameFontCreate();
}

// The quads the frame drew (two triangles each) come back.
unsigned DrawScreen(int style) {
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0);
  CMyBitmap::FontDrawBegin();
  for (int i = 0; i < kLines; ++i) {
    CMyBitmap::ShowStringEx(8, 4 + i * 19, 0xFFFFFFFF, g_lines[static_cast<size_t>(i)].c_str(), kFace, 14, true, style,
                            0xFF000000, K5_POS{1, 1});
  }
  CMyBitmap::FontDrawEnd();
  CMyBitmap::End3D();
  glFinish();
  return g_dwTriTotal / 2;  // counted from the frame's begin
}

// The benchmark ends with an error when a frame's text was not drawn as its
// style draws it or its glyphs not rendered as its cache says.
void DrewAsNamed(benchmark::State& state, int style, unsigned quads, bool warm, uint32_t rendered) {
  const unsigned glyphs = kLines * kCharsPerLine;
  const unsigned perGlyph = style == 2 ? 2 : 1;
  std::string fault;
  if (quads != glyphs * perGlyph) {
    fault = "the frame drew " + std::to_string(quads) + " quads for " + std::to_string(glyphs) + " glyphs";
  } else if (warm ? rendered != 0 : rendered == 0) {
    fault = "a " + std::string(warm ? "warm" : "cold") + " frame rendered " + std::to_string(rendered) + " glyphs";
  }
  if (!fault.empty()) state.SkipWithError(fault.c_str());
  state.counters["glyphs"] = glyphs;
  state.counters["quads/glyph"] = static_cast<double>(quads) / glyphs;
}

void BM_TextScreenWarm(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("no GL context or fonts");
    return;
  }
  const int style = static_cast<int>(state.range(0));
  DrawScreen(style);  // fills the glyph cache
  const uint32_t before = Font_GetStats().glyphsRendered;
  unsigned quads = 0;
  for (auto _ : state) quads = DrawScreen(style);
  DrewAsNamed(state, style, quads, true, Font_GetStats().glyphsRendered - before);
}

void BM_TextScreenCold(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("no GL context or fonts");
    return;
  }
  const int style = static_cast<int>(state.range(0));
  unsigned quads = 0;
  uint32_t rendered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CMyBitmap::GameFontDestroy();
    CMyBitmap::GameFontCreate();
    const uint32_t before = Font_GetStats().glyphsRendered;
    state.ResumeTiming();
    quads = DrawScreen(style);
    rendered = Font_GetStats().glyphsRendered - before;
  }
  DrewAsNamed(state, style, quads, false, rendered);
}

// Keeps each run's mean time per frame for the ratio; with repetitions the
// ratio takes the mean of the repetitions, never the mean, median or
// deviation rows the library adds after them.
class RatioReporter : public benchrun::CheckedReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations == 0 || run.run_type == Run::RT_Aggregate) continue;
      // Processor time of every thread, the rasteriser's too; every run
      // reports milliseconds.
      const double ms = run.GetAdjustedCPUTime();
      const int style = run.run_name.args == "2" ? 2 : 0;
      const bool warm = run.run_name.function_name.find("Warm") != std::string::npos;
      Mean& mean = warm ? m_warm[style] : m_cold[style];
      mean.sum += ms;
      ++mean.count;
      (warm ? g_warmMs : g_coldMs)[style] = mean.sum / mean.count;
    }
    CheckedReporter::ReportRuns(runs);
  }

 private:
  struct Mean {
    double sum = 0;
    int count = 0;
  };
  Mean m_warm[3];
  Mean m_cold[3];
};

}  // namespace

BENCHMARK(BM_TextScreenWarm)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_TextScreenCold)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
  if (!benchrun::Start(&argc, argv)) return 1;
  RatioReporter reporter;
  const size_t ran = benchrun::RunAll(reporter);
  for (int style : {0, 2}) {
    if (g_warmMs[style] <= 0 || g_coldMs[style] <= 0) continue;
    std::printf("style %d, processor time: warm %.2f ms/frame, cold %.2f ms/frame: a cold cache costs %.1fx a warm one\n", style,
                g_warmMs[style], g_coldMs[style], g_coldMs[style] / g_warmMs[style]);
  }
  return benchrun::Finish(reporter, ran);
}
