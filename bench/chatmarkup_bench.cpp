// A screen of chat lines into a rich edit: 200 lines of mixed chat markup
// (colour runs, nested runs, font tags, player, hero and item links, line
// breaks, GB18030 text) parsed into the edit, against inserting the same
// visible text without markup (it stops with an error when the plain lines
// do not show the markup's text), and the parsing alone. Prints the ratio
// of their processor times.
// Then one long message from another player (a mail body of many runs) at
// two lengths: its cost must grow with its length, not with its square, so
// the ratio of four times the text to once is printed too. Last, one line
// appended to a chat page of 200 lines and of ten times as many: an append
// costs the line it adds, not the page it lands on, so the ratio of the two
// is printed (goal: about 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "platform/Paths.h"
#include "ui/CtrlEdit.h"
#include "ui/UIRenderer.h"

namespace chatmarkup_bench {

constexpr int kLines = 200;

// Measures a byte 7 pixels wide and a character of two or more 14, so that
// lines wrap as on the screen.
class FixedWidthRenderer : public CNullUIRenderer {
 public:
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    const size_t n = std::string(text ? text : "").size();
    return {n > 1 ? 14 : 7 * static_cast<int>(n), size > 0 ? size : 14};
  }
  int GetFontSize() override { return 14; }
};

std::vector<std::string> MarkupLines() {
  // Names and words of the chat, GB18030 and Latin.
  const char* const senders[] = {"\xD5\xC5\xC8\xFD", "Ann", "\xC0\xEE\xCB\xC4", "Bo"};
  const char* const words[] = {"\xB9\xA5\xB3\xC7", "gold", "\xBE\xFC\xB6\xD3", "troops ready", "\xC3\xF7\xCC\xEC"};
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) {
    std::string line = "[" + std::to_string(1 + i % 8) + "#[" + std::string(i % 2 ? "World" : "Nation") + "]#] ";
    line += "[5#<a href='event:player-" + std::to_string(1000 + i) + "'>" + senders[i % 4] + "</a>#]: ";
    line += words[i % 5];
    line += " [3#" + std::string(words[(i + 1) % 5]) + " [7#" + words[(i + 2) % 5] + "#] " + words[(i + 3) % 5] + "#]";
    if (i % 3 == 0) line += " <a href='event:hero-" + std::to_string(i) + "'>" + std::string(senders[(i + 1) % 4]) + "</a>";
    if (i % 4 == 0) line += " <font color='#ff8800'>" + std::string(words[(i + 4) % 5]) + "</font>";
    if (i % 5 == 0) line += " [5#<a href='event:item-" + std::to_string(i) + "'>" + words[i % 5] + "</a>#]";
    line += "<br>";
    lines.push_back(line);
  }
  return lines;
}

// The same lines as the text a player sees.
std::vector<std::string> PlainLines(const std::vector<std::string>& markup) {
  std::vector<std::string> plain;
  CChatHtml parse;
  for (const std::string& line : markup) {
    parse.Parse(line, kChatDefaultColour);
    std::string text;
    for (const structObj& run : parse.GetObjs()) text += run.text ? *run.text : std::string();
    plain.push_back(text);
  }
  return plain;
}

struct Fixture {
  Fixture() {
    SetUIRenderer(&renderer);
    // Run from the build folder, whose bundle holds the colour table.
    platform::SetRootDir(std::filesystem::exists("bundle/App") ? "bundle" : ".");
    LoadChatColorIndex(GUI_COLOR_FILE);
    markup = MarkupLines();
    plain = PlainLines(markup);
    edit.m_bMultiLine = true;
    edit.SetClientRect({0, 0, 600, 400});
    // What the markup makes of the screen, for the plain benchmark to match.
    CChatHtml parse;
    for (const std::string& line : markup) parse.ParseToEdit(line, edit, kChatDefaultColour);
    markupItems = edit.GetItemCount();
    markupText = edit.GetText();
    edit.Clear();
  }
  FixedWidthRenderer renderer;
  std::vector<std::string> markup;
  std::vector<std::string> plain;
  CCtrlEdit edit;
  int markupItems = 0;
  std::string markupText;
};

Fixture& Get() {
  static Fixture fixture;
  return fixture;
}

double g_markupMs = 0;
double g_plainMs = 0;
double g_appendUs[2] = {};  // a line onto kLines lines, onto ten times as many
double g_longMs[5] = {};  // by multiple of the long message's unit length

// The long message: colour runs, links and plain words in turn, about
// kLongUnitBytes bytes per multiple.
constexpr size_t kLongUnitBytes = 4608;
std::string LongMessage(int multiple) {
  const char* const pieces[] = {"[3#\xB9\xA5\xB3\xC7 gold#] ", "<a href='event:player-7'>\xD5\xC5\xC8\xFD</a> ",
                                "troops ready ", "[5#<a href='event:city-12'>Bo</a>#] ", "<br>",
                                "<font color='#ff8800'>\xBE\xFC\xB6\xD3</font> "};
  std::string text;
  for (int i = 0; text.size() < kLongUnitBytes * static_cast<size_t>(multiple); ++i) text += pieces[i % 6];
  return text;
}

void BM_ChatScreenMarkup(benchmark::State& state) {
  Fixture& f = Get();
  CChatHtml parse;
  for (auto _ : state) {
    f.edit.Clear();
    for (const std::string& line : f.markup) parse.ParseToEdit(line, f.edit, kChatDefaultColour);
    benchmark::DoNotOptimize(f.edit.GetItemCount());
  }
  state.counters["items"] = f.edit.GetItemCount();
}

// The parser's own share: the same lines into runs only.
void BM_ChatScreenParseOnly(benchmark::State& state) {
  Fixture& f = Get();
  CChatHtml parse;
  for (auto _ : state) {
    for (const std::string& line : f.markup) parse.Parse(line, kChatDefaultColour);
    benchmark::DoNotOptimize(parse.GetObjs().size());
  }
}

void BM_ChatScreenPlain(benchmark::State& state) {
  Fixture& f = Get();
  for (auto _ : state) {
    f.edit.Clear();
    for (const std::string& line : f.plain) f.edit.Replace(line.c_str(), kChatDefaultColour, 0, nullptr, 0);
    benchmark::DoNotOptimize(f.edit.GetItemCount());
  }
  // The same visible text as the markup's, or the ratio compares unlike.
  if (f.edit.GetItemCount() != f.markupItems || f.edit.GetText() != f.markupText)
    state.SkipWithError("the plain lines do not show what the markup shows");
  state.counters["items"] = f.edit.GetItemCount();
}

// The message into a mail-sized edit, laid out as it is shown.
void BM_LongMessage(benchmark::State& state) {
  Fixture& f = Get();
  const std::string text = LongMessage(static_cast<int>(state.range(0)));
  CChatHtml parse;
  for (auto _ : state) {
    f.edit.Clear();
    parse.ParseToEdit(text, f.edit, kChatDefaultColour);
    benchmark::DoNotOptimize(f.edit.GetLineCount());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["items"] = f.edit.GetItemCount();
}

// One chat line appended as the chat view appends it (its runs, then its
// end) to a read-only page that follows its newest line, holding
// state.range(0) lines; the line is taken out again, untimed, so every
// append meets the same page.
void BM_AppendLine(benchmark::State& state) {
  Fixture& f = Get();
  CCtrlEdit page;
  page.m_bMultiLine = true;
  page.m_bReadOnly = true;
  page.m_bWholeLines = true;
  page.SetClientRect({0, 0, 600, 400});
  const int lines = static_cast<int>(state.range(0));
  {
    CCtrlEdit::Batch batch(page);
    for (int i = 0; i < lines; ++i) {
      page.SetSel(page.GetItemCount(), page.GetItemCount());
      page.Replace((f.plain[static_cast<size_t>(i) % f.plain.size()] + "\n").c_str(), kChatDefaultColour, 0, nullptr, 0);
    }
  }
  const int items = page.GetItemCount();
  const int pageLines = page.GetLineCount();
  const std::string& line = f.plain[7];
  for (auto _ : state) {
    page.SetSel(items - 1, items - 1);
    page.Replace(line.c_str(), kChatDefaultColour, 0, nullptr, 0);
    page.Replace("\n", kChatDefaultColour, 0, nullptr, 0);
    state.PauseTiming();
    page.DeleteChar(items, page.GetItemCount() - 1);
    state.ResumeTiming();
  }
  if (page.GetItemCount() != items || page.GetLineCount() != pageLines)
    state.SkipWithError("the page did not come back to its lines after an append");
  state.counters["lines"] = page.GetLineCount();
}

class RatioReporter : public benchrun::CheckedReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations == 0) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      if (run.benchmark_name().find("Markup") != std::string::npos) g_markupMs = run.GetAdjustedCPUTime();
      if (run.benchmark_name().find("Plain") != std::string::npos) g_plainMs = run.GetAdjustedCPUTime();
      const std::string name = run.benchmark_name();
      if (name.find("AppendLine/") != std::string::npos)
        g_appendUs[std::atoi(name.c_str() + name.find('/') + 1) == kLines ? 0 : 1] = run.GetAdjustedCPUTime();
      if (name.find("LongMessage/") != std::string::npos) {
        const int multiple = std::atoi(name.c_str() + name.find('/') + 1);
        if (multiple >= 1 && multiple <= 4) g_longMs[multiple] = run.GetAdjustedCPUTime();
      }
    }
    CheckedReporter::ReportRuns(runs);
  }
};

}  // namespace chatmarkup_bench

BENCHMARK(chatmarkup_bench::BM_ChatScreenMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(chatmarkup_bench::BM_ChatScreenParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(chatmarkup_bench::BM_ChatScreenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(chatmarkup_bench::BM_LongMessage)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(chatmarkup_bench::BM_AppendLine)
    ->Arg(chatmarkup_bench::kLines)
    ->Arg(10 * chatmarkup_bench::kLines)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (!benchrun::Start(&argc, argv)) return 1;
  chatmarkup_bench::RatioReporter reporter;
  const size_t ran = benchrun::RunAll(reporter);
  using chatmarkup_bench::g_markupMs;
  using chatmarkup_bench::g_plainMs;
  if (g_markupMs > 0 && g_plainMs > 0) {
    std::printf("%d lines, processor time: with markup %.2f ms, plain %.2f ms: markup costs %.1fx plain text\n",
                chatmarkup_bench::kLines, g_markupMs, g_plainMs, g_markupMs / g_plainMs);
  }
  const double* longMs = chatmarkup_bench::g_longMs;
  if (longMs[1] > 0 && longMs[4] > 0) {
    std::printf("long message, processor time: %zu bytes %.2f ms, 4x %.2f ms: 4x the text costs %.1fx (linear: 4)\n",
                chatmarkup_bench::LongMessage(1).size(), longMs[1], longMs[4], longMs[4] / longMs[1]);
  }
  const double* appendUs = chatmarkup_bench::g_appendUs;
  if (appendUs[0] > 0 && appendUs[1] > 0) {
    std::printf("a chat line appended, processor time: onto %d lines %.1f us, onto %d lines %.1f us: 10x the lines "
                "costs %.2fx (goal: about 1)\n",
                chatmarkup_bench::kLines, appendUs[0], 10 * chatmarkup_bench::kLines, appendUs[1],
                appendUs[1] / appendUs[0]);
  }
  return benchrun::Finish(reporter, ran);
}
