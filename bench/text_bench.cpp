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
// Then texts fitted to their boxes as the toolkit fits them, at 10,000 and
// 100,000 characters (a name from a server can be that long): a name
// shortened before an ellipsis in its label and on its button, a caption cut
// to the whole words that fit, and a text split into the lines of a box.
// Their work must grow with the text, not with its square: the ratio of ten
// times the text to once is printed for each (linear: 10). A fit that comes
// out other than its box asks stops with an error.
// Last, a frame of a window that shows a long text in one control of each
// kind (a label, a label of several lines, a button, a check box, a
// one-line field and a page of text), drawn by the engine with the text
// set before: once a text is laid out, a frame costs about what a short
// text's does, so the ratio of 100,000 characters to 100 is printed for
// each (kept: about 1). A frame that drew no text stops with an error.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "engine/FontEngine.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "platform/GLView.h"
#include "platform/Paths.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/EngineUIRenderer.h"
#include "ui/FontSetInfo.h"
#include "ui/TextSplit.h"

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
  if (!CMyBitmap::GameFontCreate()) return false;
  SetUIRenderer(&EngineUIRenderer());
  return true;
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

// The fits, by kind: milliseconds per fit at each length.
enum FitKind { kFitMarkedLabel, kFitButton, kFitWholeWords, kFitLines, kFitKinds };
const char* const kFitNames[kFitKinds] = {"a name in its label", "a name on its button",
                                          "a caption by whole words", "a text into lines"};
std::map<int, double> g_fitMs[kFitKinds];

// A text of that many characters: Latin words and Chinese characters
// (GB18030), spaced; two of them differ in their first letter, so that a
// control fits each anew.
std::string FitText(int characters, char first) {
  std::string text(1, first);
  const char* const words[] = {"ady", " of the", " \xB1\xB1\xC9\xBD", " Northern", " Hills"};
  int count = 1;
  for (size_t i = 0; count < characters; ++i) {
    const std::string word = words[i % 5];
    text += word;
    count += i % 5 == 2 ? 3 : static_cast<int>(word.size());
  }
  return text;
}

// The fit ends with an error when what it drew is wider than its box.
void FitWithin(benchmark::State& state, int width, int room) {
  if (width > room) {
    state.SkipWithError(("a fit drew " + std::to_string(width) + " px in a box of " + std::to_string(room)).c_str());
  }
  state.counters["chars"] = static_cast<double>(state.range(0));
}

// A control's caption set anew to a text of state.range(0) characters
// (alternately two, so that each is fitted anew) and fitted to its box.
template <typename Control>
void FitCaption(benchmark::State& state, Control& control, int room) {
  const std::string texts[2] = {FitText(static_cast<int>(state.range(0)), 'L'),
                                FitText(static_cast<int>(state.range(0)), 'M')};
  int width = 0;
  size_t i = 0;
  for (auto _ : state) {
    control.SetWindowText(texts[i++ % 2].c_str());
    width = control.Drawn().width;
  }
  FitWithin(state, width, room);
}

// A 280 x 20 label of the resource bar's name: drawn smaller down to its
// least size, then shortened before an ellipsis (marked) or to its whole
// words.
void FitLabel(benchmark::State& state, bool marked) {
  if (!Start()) {
    state.SkipWithError("no GL context or fonts");
    return;
  }
  CCtrlStatic label;
  label.Create({0, 0, 280, 20}, 0, nullptr);
  label.SetFitToWidth(true, marked);
  FitCaption(state, label, label.GetWidth() - 2);
}

void BM_FitNameLabel(benchmark::State& state) { FitLabel(state, true); }
void BM_FitWholeWords(benchmark::State& state) { FitLabel(state, false); }

// A 236 x 56 button of the name: its caption drawn smaller, then shortened.
void BM_FitNameButton(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("no GL context or fonts");
    return;
  }
  CCtrlButton button;
  button.Create({0, 0, 236, 56}, 0, nullptr);
  FitCaption(state, button, button.GetWidth());
}

// The text into the lines of a 300 px box, as a multi-line label draws it.
void BM_FitLines(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("no GL context or fonts");
    return;
  }
  const std::string text = FitText(static_cast<int>(state.range(0)), 'L');
  const UITypes::FONT_SET_INFO* font = GetFontSetInfo();
  std::vector<std::string> lines;
  for (auto _ : state) {
    SplitText2MLine(text.c_str(), font->szGUIFont, font->nFontSize, 300, &lines, "English", ' ', true, false);
  }
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    CWndObject::GetStringWidth(line.c_str(), font->nFontSize, w, h);
    if (line.find(' ') != std::string::npos) widest = std::max(widest, w);
  }
  FitWithin(state, widest, 300);
  state.counters["lines"] = static_cast<double>(lines.size());
}

// The controls a window shows a long text in, by kind: milliseconds per
// frame at each length.
enum ShownKind { kShownLabel, kShownLines, kShownButton, kShownCheckBox, kShownField, kShownPage, kShownKinds };
const char* const kShownNames[kShownKinds] = {"a label",   "a label of lines", "a button",
                                              "a check box", "a one-line field", "a page of text"};
std::map<int, double> g_shownMs[kShownKinds];

// A control of the kind, 300 x 60 at (40, 40) of the screen, showing text.
std::unique_ptr<CWndObject> ShowingControl(int kind, const std::string& text) {
  const K5_RECT box = {40, 40, 340, 100};
  switch (kind) {
    case kShownLabel:
    case kShownLines: {
      auto label = std::make_unique<CCtrlStatic>();
      label->Create(box, 0, nullptr);
      label->m_bMultiLine = kind == kShownLines;
      label->SetWindowText(text.c_str());
      return label;
    }
    case kShownButton: {
      auto button = std::make_unique<CCtrlButton>();
      button->Create(box, 0, nullptr);
      button->SetWindowText(text.c_str());
      return button;
    }
    case kShownCheckBox: {
      auto check = std::make_unique<CCtrlCheckBox>();
      check->Create(box, 0, nullptr);
      check->SetWindowText(text.c_str());
      return check;
    }
    default: {
      auto edit = std::make_unique<CCtrlEdit>();
      edit->m_bReadOnly = true;
      edit->m_bMultiLine = kind == kShownPage;
      edit->Create(box, 0, nullptr);
      edit->SetWindowText(text.c_str());
      return edit;
    }
  }
}

// Frames of a window showing a text of state.range(1) characters in a
// control of kind state.range(0), set once before the frames.
void BM_LongTextFrame(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("no GL context or fonts");
    return;
  }
  const int kind = static_cast<int>(state.range(0));
  std::unique_ptr<CWndObject> control = ShowingControl(kind, FitText(static_cast<int>(state.range(1)), 'L'));
  const auto frame = [&control] {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(true, true, 0);
    control->Paint({0, 0}, {0, 0, CMyBitmap::GetScreenWidth(), CMyBitmap::GetScreenHeight()});
    CMyBitmap::End3D();
    glFinish();
    return g_dwTriTotal / 2;
  };
  frame();  // its glyphs rendered, as a window's first frame renders them
  unsigned quads = 0;
  for (auto _ : state) quads = frame();
  if (quads == 0) state.SkipWithError("the frame drew no text");
  state.counters["chars"] = static_cast<double>(state.range(1));
  state.counters["quads"] = quads;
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
      const std::string& function = run.run_name.function_name;
      if (function == "BM_LongTextFrame") {
        const size_t slash = run.run_name.args.find('/');
        const int kind = std::atoi(run.run_name.args.c_str());
        g_shownMs[kind][std::atoi(run.run_name.args.c_str() + slash + 1)] = ms;
        continue;
      }
      if (function.rfind("BM_Fit", 0) == 0) {
        const int kind = function == "BM_FitNameLabel"    ? kFitMarkedLabel
                         : function == "BM_FitNameButton" ? kFitButton
                         : function == "BM_FitWholeWords" ? kFitWholeWords
                                                          : kFitLines;
        g_fitMs[kind][std::atoi(run.run_name.args.c_str())] = ms;
        continue;
      }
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
BENCHMARK(BM_FitNameLabel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FitNameButton)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FitWholeWords)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FitLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LongTextFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kShownKinds - 1, 1), {100, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

int main(int argc, char** argv) {
  if (!benchrun::Start(&argc, argv)) return 1;
  RatioReporter reporter;
  const size_t ran = benchrun::RunAll(reporter);
  for (int style : {0, 2}) {
    if (g_warmMs[style] <= 0 || g_coldMs[style] <= 0) continue;
    std::printf("style %d, processor time: warm %.2f ms/frame, cold %.2f ms/frame: a cold cache costs %.1fx a warm one\n", style,
                g_warmMs[style], g_coldMs[style], g_coldMs[style] / g_warmMs[style]);
  }
  for (int kind = 0; kind < kFitKinds; ++kind) {
    const std::map<int, double>& ms = g_fitMs[kind];
    for (auto it = ms.begin(); it != ms.end() && std::next(it) != ms.end(); ++it) {
      const auto longer = std::next(it);
      std::printf("%s, processor time: %d characters %.3f ms, %d characters %.3f ms: %gx the text costs %.1fx "
                  "(linear: %g)\n",
                  kFitNames[kind], it->first, it->second, longer->first, longer->second,
                  static_cast<double>(longer->first) / it->first, longer->second / it->second,
                  static_cast<double>(longer->first) / it->first);
    }
  }
  for (int kind = 0; kind < kShownKinds; ++kind) {
    const std::map<int, double>& ms = g_shownMs[kind];
    if (ms.size() < 2) continue;
    const auto shortText = ms.begin();
    const auto longText = std::prev(ms.end());
    std::printf("a frame showing %s, processor time: %d characters %.3f ms, %d characters %.3f ms: %.1fx (kept: 1)\n",
                kShownNames[kind], shortText->first, shortText->second, longText->first, longText->second,
                longText->second / shortText->second);
  }
  return benchrun::Finish(reporter, ran);
}
