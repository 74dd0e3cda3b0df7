// The processor time of a window frame against the same headless frame:
// the still world map after the demo's login road, drawn by the program in
// a window on a virtual display and headless, side by side at the window's
// pace of 30 frames a second, in two processes started together. Each
// process counts the processor time of all its threads (the software
// rasteriser's included) over the same number of frames. Goal: the window
// frame costs at most 1.2 times the headless one. Uses the display of
// DISPLAY, or starts Xvfb on a free display of its own, once for every
// repetition, and ends it when the program ends; then the time the X server
// spends on the window's frames (showing them) is printed too, since a
// window's frame costs that as well. A window that is not on the X display
// (SDL fell back to a driver of no display) stops the benchmark with an
// error: it would measure no window at all.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ProgramBench.h"
#include "app/AppShell.h"
#include "core/ScreenUserMsg.h"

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

// The X server this benchmark started, 0 when it uses another's.
pid_t g_xvfb = 0;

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

// The still world map shows a notice. A notice goes after five seconds of
// the program's clock, which a window's frames count on the wall's clock:
// how long the road and the frames took on the machine would decide
// whether the notice is still there when they end. Both programs put the
// same notice on screen again whenever it went, before each frame.
void KeepANotice() {
  CScreenUserMsg* notices = CScreenUserMsg::GetInstance();
  if (notices->Current().bShowing) return;
  if (notices->PendingCount() == 0) notices->AddScreenMsg("The benchmark's notice", 0xFFFFFFFF);
  notices->GetScreenMsg();
}

struct FrameCost {
  double ms = -1;  // this process, a frame
  double displayMs = -1;  // the X server over the same frames, a frame; -1 when not known
};

// In a child: the program's frames at the window's pace and their
// processor time; a negative time when the program did not start.
FrameCost MeasureFrames(bool headless) {
  programbench::Program program;
  std::string error;
  if (!program.Start(programbench::kRoadToWorldMap, programbench::kRoadToWorldMapFrames, headless, error)) {
    std::fprintf(stderr, "window_bench (%s): %s\n", headless ? "headless" : "window", error.c_str());
    return {};
  }
  // The still world map, drawn straight into the window's buffer or on
  // the headless layer, before and after the frames, or the figures
  // compare something else.
  const auto unlike = [&program, headless](const char* when) {
    std::string differs = programbench::Unlike(programbench::StillWorldMap());
    const platform::IGLView* view = program.Shell()->View();
    if (view->IsHeadless() != headless || view->DrawsOnWindowBuffer() == headless)
      differs += std::string(differs.empty() ? "" : "; ") + "the program does not draw " +
                 (headless ? "headless" : "into the window's buffer");
    const char* driver = headless ? nullptr : SDL_GetCurrentVideoDriver();
    if (!headless && (!driver || std::string(driver) != "x11"))
      differs += std::string(differs.empty() ? "" : "; ") + "the window is not on the X display " +
                 (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(none)") + " (SDL's video driver: " +
                 (driver ? driver : "none") + ")";
    if (!differs.empty())
      std::fprintf(stderr, "window_bench (%s): %s the frames %s\n", headless ? "headless" : "window", when,
                   differs.c_str());
    return !differs.empty();
  };
  KeepANotice();
  if (unlike("before")) return {};
  // Only the window's frames reach the X server.
  const pid_t display = headless ? 0 : g_xvfb;
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;
  double start = 0, displayStart = -1;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < kWarmFrames + g_frames; ++i) {
    if (i == kWarmFrames) {
      start = ProcessCpuMs();
      if (display > 0) displayStart = OtherProcessCpuMs(display);
    }
    KeepANotice();
    program.Shell()->View()->PollInput(touches, text);
    program.Frame();
    next += kFrameTime;
    std::this_thread::sleep_until(next);
  }
  FrameCost cost;
  cost.ms = (ProcessCpuMs() - start) / g_frames;
  const double displayEnd = display > 0 ? OtherProcessCpuMs(display) : -1;
  if (displayStart >= 0 && displayEnd >= 0) cost.displayMs = (displayEnd - displayStart) / g_frames;
  KeepANotice();
  if (unlike("after")) return {};
  return cost;
}

pid_t StartChild(bool headless, int out) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const FrameCost cost = MeasureFrames(headless);
  programbench::End();
  const ssize_t written = write(out, &cost, sizeof cost);
  _exit(written == static_cast<ssize_t>(sizeof cost) ? 0 : 1);
}

// A virtual display when there is none: Xvfb names the display it took.
// Started once for all repetitions.
pid_t StartXvfb() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return 0;
  int fds[2];
  if (pipe(fds) != 0) return -1;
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
    return -1;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return pid;
}

FrameCost ReadResult(pid_t pid, int in) {
  FrameCost cost;
  if (read(in, &cost, sizeof cost) != static_cast<ssize_t>(sizeof cost)) cost = FrameCost();
  close(in);
  waitpid(pid, nullptr, 0);
  return cost;
}

// Ends the display this benchmark started, and its name with it.
void EndXvfb() {
  if (g_xvfb <= 0) return;
  kill(g_xvfb, SIGTERM);
  waitpid(g_xvfb, nullptr, 0);
  g_xvfb = 0;
  unsetenv("DISPLAY");
}

void BM_WindowAgainstHeadless(benchmark::State& state) {
  static const pid_t xvfb = [] {
    const pid_t pid = StartXvfb();
    g_xvfb = pid > 0 ? pid : 0;
    if (pid > 0) std::atexit(EndXvfb);
    return pid;
  }();
  if (xvfb < 0) {
    state.SkipWithError("no display and no Xvfb");
    return;
  }
  if (g_xvfb > 0 && waitpid(g_xvfb, nullptr, WNOHANG) != 0) {
    state.SkipWithError("the virtual display this benchmark started has ended");
    return;
  }
  for (auto _ : state) {
    int window[2], headless[2];
    if (pipe(window) != 0 || pipe(headless) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t w = StartChild(false, window[1]);
    const pid_t h = StartChild(true, headless[1]);
    close(window[1]);
    close(headless[1]);
    const FrameCost windowCost = ReadResult(w, window[0]);
    const double windowMs = windowCost.ms;
    const double headlessMs = ReadResult(h, headless[0]).ms;
    if (windowMs <= 0 || headlessMs <= 0) {
      state.SkipWithError("a program did not start or run as said (see above)");
      break;
    }
    state.SetIterationTime(windowMs / 1000.0);
    state.counters["window ms"] = windowMs;
    state.counters["headless ms"] = headlessMs;
    state.counters["window/headless"] = windowMs / headlessMs;
    std::printf("processor time a frame, still world map at 30 frames a second: window %.2f ms, headless %.2f ms: "
                "%.2fx (goal: 1.2 or less)\n",
                windowMs, headlessMs, windowMs / headlessMs);
    if (windowCost.displayMs >= 0) {
      state.counters["X server ms"] = windowCost.displayMs;
      std::printf("the X server showing the window's frames: %.2f ms a frame; window and X server together "
                  "%.2fx the headless frame\n",
                  windowCost.displayMs, (windowMs + windowCost.displayMs) / headlessMs);
    }
  }
}

}  // namespace

BENCHMARK(BM_WindowAgainstHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
