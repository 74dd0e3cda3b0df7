// The processor time of a window frame, against the same frame headless
// and with the frame skip against without it: the world map after the
// demo's login road, drawn by the program at the window's pace of 30 frames
// a second, in processes started together and measured side by side, each
// counting the processor time of all its threads (the software
// rasteriser's included) over the same number of frames.
//
// - The still map: a window and a headless run, both drawing every frame
//   whole (the frame skip off), compare like with like. Goal: the window
//   frame costs at most 1.2 times the headless one. A window with the skip
//   on (its default) runs beside them, its figure printed as its own.
// - The map dragged every frame, in a window with the skip on and off: every
//   frame changes throughout, and the skip must then cost nothing. Goal: the
//   ratio 1.0 or less.
//
// Uses the display of DISPLAY for every window, or starts an Xvfb of its own
// for each window of a comparison, once for every repetition, and ends them
// when the program ends; then the time each X server spends on its window's
// frames (showing them) is printed too, since a window's frame costs that
// as well. A window that is not on the X display (SDL fell back to a driver
// of no display) stops the benchmark with an error: it would measure no
// window at all, as does a dragged map that did not change every frame.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramBench.h"
#include "app/AppShell.h"
#include "core/ScreenUserMsg.h"
#include "engine/DrawQueue.h"

namespace {

constexpr int kWarmFrames = 60;
constexpr int kFramesASecond = 30;  // the window's pace
// The frames measured: 20 seconds' worth unless --seconds=S says otherwise.
int g_frames = 20 * kFramesASecond;
constexpr auto kFrameTime = std::chrono::microseconds(1000000 / kFramesASecond);

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time of all threads of another process, or a negative value.
double OtherProcessCpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 1));
  std::string field;
  double utime = -1, stime = -1;
  for (int i = 3; fields >> field; ++i) {  // the state is field 3
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  if (utime < 0 || stime < 0) return -1;
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// An X display for the windows: its name, and the Xvfb this benchmark
// started for it (0 when it is DISPLAY's, shared by every window).
struct XDisplay {
  std::string name;
  pid_t xvfb = 0;
};
std::vector<XDisplay> g_started;

// Ends the displays this benchmark started.
void EndDisplays() {
  for (XDisplay& d : g_started) {
    kill(d.xvfb, SIGTERM);
    waitpid(d.xvfb, nullptr, 0);
  }
  g_started.clear();
}

// The nth display of the windows: DISPLAY's for all when set, else a
// virtual display of the benchmark's own for each, started once for all
// repetitions (Xvfb names the display it took). False when none starts.
bool WindowDisplay(size_t n, XDisplay& display) {
  const char* named = std::getenv("DISPLAY");
  if (named && *named) {
    display = {named, 0};
    return true;
  }
  if (g_started.empty()) std::atexit(EndDisplays);
  while (g_started.size() <= n) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      waitpid(pid, nullptr, 0);
      return false;
    }
    g_started.push_back({":" + number, pid});
  }
  if (waitpid(g_started[n].xvfb, nullptr, WNOHANG) != 0) return false;
  display = g_started[n];
  return true;
}

// One program of a comparison.
struct Run {
  const char* name;
  bool headless;
  bool skip;  // the frame skip on
  bool drag;  // the map dragged every frame, else still
  XDisplay display;
};

struct FrameCost {
  double ms = -1;         // this process, a frame
  double displayMs = -1;  // its X server over the same frames, a frame; -1 when not known
  double perSecond = 0;   // frames drawn a second
};

// A finger that drags the map every frame, to and fro across its middle.
class Drag {
 public:
  explicit Drag(app::CAppShell* shell) : m_shell(shell) {}
  void Step(int frame) {
    platform::ViewTouch t;
    t.prevX = m_x;
    t.prevY = m_y;
    if (frame == 0) {
      t.state = 0;
    } else {
      t.state = 1;
      m_x += (frame / 40) % 2 == 0 ? 6 : -6;
      m_y += (frame / 40) % 2 == 0 ? 2 : -2;
    }
    t.x = m_x;
    t.y = m_y;
    m_shell->TranslateEvent(t);
  }
  void End() {
    platform::ViewTouch t;
    t.state = 2;
    t.x = t.prevX = m_x;
    t.y = t.prevY = m_y;
    m_shell->TranslateEvent(t);
  }

 private:
  app::CAppShell* m_shell;
  int m_x = 650, m_y = 560;  // on the map, clear of the panels and the chat
};

// In a child: the program's frames at the window's pace and their
// processor time; a negative time when the program did not start or did
// not run as said.
FrameCost MeasureFrames(const Run& run) {
  setenv("K5_FRAME_SKIP", run.skip ? "1" : "0", 1);
  if (!run.headless) setenv("DISPLAY", run.display.name.c_str(), 1);
  programbench::Program program;
  std::string error;
  if (!program.Start(programbench::kRoadToWorldMap, programbench::kRoadToWorldMapFrames, run.headless, error)) {
    std::fprintf(stderr, "window_bench (%s): %s\n", run.name, error.c_str());
    return {};
  }
  // The world map, drawn straight into the window's buffer or on the
  // headless layer, before and after the frames, or the figures compare
  // something else.
  const auto unlike = [&program, &run](const char* when) {
    std::string differs = programbench::Unlike(programbench::StillWorldMap());
    const auto add = [&differs](const std::string& what) { differs += (differs.empty() ? "" : "; ") + what; };
    const platform::IGLView* view = program.Shell()->View();
    if (view->IsHeadless() != run.headless || view->DrawsOnWindowBuffer() == run.headless)
      add(std::string("the program does not draw ") + (run.headless ? "headless" : "into the window's buffer"));
    if (DrawQueue_RecordsFrames() != run.skip)
      add(std::string("the frame skip is ") + (run.skip ? "off" : "on"));
    const char* driver = run.headless ? nullptr : SDL_GetCurrentVideoDriver();
    if (!run.headless && (!driver || std::string(driver) != "x11"))
      add("the window is not on the X display " + run.display.name + " (SDL's video driver: " +
          (driver ? driver : "none") + ")");
    if (!differs.empty())
      std::fprintf(stderr, "window_bench (%s): %s the frames %s\n", run.name, when, differs.c_str());
    return !differs.empty();
  };
  programbench::KeepANotice();
  if (unlike("before")) return {};
  // Only the window's frames reach its X server, when it is the window's own.
  const pid_t display = run.headless ? 0 : run.display.xvfb;
  Drag drag(program.Shell());
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;
  double start = 0, displayStart = -1;
  FrameRecordStats before;
  std::chrono::steady_clock::time_point wallStart;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < kWarmFrames + g_frames; ++i) {
    if (i == kWarmFrames) {
      start = ProcessCpuMs();
      if (display > 0) displayStart = OtherProcessCpuMs(display);
      before = DrawQueue_GetFrameRecordStats();
      wallStart = std::chrono::steady_clock::now();
    }
    programbench::KeepANotice();
    program.Shell()->View()->PollInput(touches, text);
    if (run.drag) drag.Step(i);
    program.Frame();
    next += kFrameTime;
    std::this_thread::sleep_until(next);
  }
  FrameCost cost;
  cost.ms = (ProcessCpuMs() - start) / g_frames;
  cost.perSecond = g_frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double displayEnd = display > 0 ? OtherProcessCpuMs(display) : -1;
  if (displayStart >= 0 && displayEnd >= 0) cost.displayMs = (displayEnd - displayStart) / g_frames;
  if (run.drag) {
    drag.End();
    program.Frame();
    // Every frame of a dragged map changes throughout: the skip draws each
    // whole (else the map did not move).
    const FrameRecordStats after = DrawQueue_GetFrameRecordStats();
    if (run.skip && after.wholeFrames - before.wholeFrames < g_frames * 9 / 10) {
      std::fprintf(stderr, "window_bench (%s): the map was not dragged: %u of %d frames changed throughout\n",
                   run.name, after.wholeFrames - before.wholeFrames, g_frames);
      return {};
    }
  }
  programbench::KeepANotice();
  if (unlike("after")) return {};
  return cost;
}

// The runs side by side, each in a child process; false (the benchmark
// skipped) when any did not start or run as said.
bool MeasureSideBySide(benchmark::State& state, std::vector<Run>& runs, std::vector<FrameCost>& costs) {
  size_t windows = 0;
  for (Run& run : runs) {
    if (!run.headless && !WindowDisplay(windows++, run.display)) {
      state.SkipWithError("no display and no Xvfb (or one this benchmark started has ended)");
      return false;
    }
  }
  std::vector<pid_t> children;
  std::vector<int> pipes;
  for (const Run& run : runs) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const FrameCost cost = MeasureFrames(run);
      programbench::End();
      const ssize_t written = write(fds[1], &cost, sizeof cost);
      _exit(written == static_cast<ssize_t>(sizeof cost) ? 0 : 1);
    }
    close(fds[1]);
    children.push_back(pid);
    pipes.push_back(fds[0]);
  }
  costs.assign(runs.size(), FrameCost());
  bool ran = true;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (read(pipes[i], &costs[i], sizeof costs[i]) != static_cast<ssize_t>(sizeof costs[i])) costs[i] = FrameCost();
    close(pipes[i]);
    waitpid(children[i], nullptr, 0);
    ran = ran && costs[i].ms > 0;
  }
  if (!ran) state.SkipWithError("a program did not start or run as said (see above)");
  return ran;
}

void BM_WindowAgainstHeadless(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Run> runs = {{"window, skip off", false, false, false, {}},
                             {"headless, skip off", true, false, false, {}},
                             {"window, skip on", false, true, false, {}}};
    std::vector<FrameCost> costs;
    if (!MeasureSideBySide(state, runs, costs)) break;
    const double windowMs = costs[0].ms, headlessMs = costs[1].ms, skipMs = costs[2].ms;
    state.SetIterationTime(windowMs / 1000.0);
    state.counters["window ms"] = windowMs;
    state.counters["headless ms"] = headlessMs;
    state.counters["window/headless"] = windowMs / headlessMs;
    state.counters["window skip ms"] = skipMs;
    std::printf("still world map at 30 frames a second, processor time a frame, the frame skip off in both: window "
                "%.2f ms, headless %.2f ms: %.2fx (goal: 1.2 or less)\n",
                windowMs, headlessMs, windowMs / headlessMs);
    std::printf("the window with the frame skip on: %.2f ms a frame, %.2fx its frame without the skip\n", skipMs,
                skipMs / windowMs);
    if (costs[0].displayMs >= 0 && costs[2].displayMs >= 0) {
      state.counters["X server ms"] = costs[0].displayMs;
      state.counters["X server skip ms"] = costs[2].displayMs;
      std::printf("the X server showing the window's frames: %.2f ms a frame without the skip (window and X server "
                  "together %.2fx the headless frame), %.2f ms with it\n",
                  costs[0].displayMs, (windowMs + costs[0].displayMs) / headlessMs, costs[2].displayMs);
    }
  }
}

void BM_DraggedMapSkipAgainstNoSkip(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Run> runs = {{"dragged, skip on", false, true, true, {}}, {"dragged, skip off", false, false, true, {}}};
    std::vector<FrameCost> costs;
    if (!MeasureSideBySide(state, runs, costs)) break;
    const double skipMs = costs[0].ms, plainMs = costs[1].ms;
    state.SetIterationTime(skipMs / 1000.0);
    state.counters["skip ms"] = skipMs;
    state.counters["no skip ms"] = plainMs;
    state.counters["skip/no skip"] = skipMs / plainMs;
    std::printf("world map dragged every frame in a window, processor time a frame: frame skip on %.2f ms (%.1f "
                "frames a second), off %.2f ms (%.1f frames a second): %.2fx (goal: 1.0 or less)\n",
                skipMs, costs[0].perSecond, plainMs, costs[1].perSecond, skipMs / plainMs);
    if (costs[0].displayMs >= 0 && costs[1].displayMs >= 0)
      std::printf("the X server showing them: %.2f ms a frame with the skip, %.2f ms without\n", costs[0].displayMs,
                  costs[1].displayMs);
  }
}

}  // namespace

BENCHMARK(BM_WindowAgainstHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraggedMapSkipAgainstNoSkip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// --seconds=S (a brief run, say) is this benchmark's own; the rest goes to
// the library.
int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--seconds=", 0) != 0) {
      args.push_back(argv[i]);
      continue;
    }
    const double seconds = std::atof(arg.c_str() + 10);
    if (!(seconds > 0 && seconds <= 3600)) {
      std::fprintf(stderr, "window_bench: --seconds takes from 0 to 3600 seconds\n");
      return 1;
    }
    g_frames = std::max(1, static_cast<int>(seconds * kFramesASecond));
  }
  benchrun::CheckedReporter reporter;
  return benchrun::Run(static_cast<int>(args.size()), args.data(), reporter);
}
