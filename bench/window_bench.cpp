// The processor time of a window frame against the same headless frame:
// the still world map after the demo's login road, drawn by the program in
// a window on a virtual display and headless, side by side at the window's
// pace of 30 frames a second, in two processes started together. Each
// process counts the processor time of all its threads (the software
// rasteriser's included) over the same number of frames. Goal: the window
// frame costs at most 1.2 times the headless one. Uses the display of
// DISPLAY, or starts Xvfb on a free display of its own.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ProgramBench.h"
#include "app/AppShell.h"

namespace {

constexpr int kWarmFrames = 60;
constexpr int kFrames = 600;  // 20 seconds at the window's pace
constexpr auto kFrameTime = std::chrono::microseconds(1000000 / 30);

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// In a child: the program's frames at the window's pace; the processor time
// a frame in milliseconds, or a negative value when the program did not
// start.
double MeasureFrames(bool headless) {
  programbench::Program program;
  std::string error;
  if (!program.Start(programbench::kRoadToWorldMap, programbench::kRoadToWorldMapFrames, headless, error)) {
    std::fprintf(stderr, "window_bench (%s): %s\n", headless ? "headless" : "window", error.c_str());
    return -1;
  }
  std::vector<platform::ViewTouch> touches;
  std::vector<platform::ViewText> text;
  double start = 0;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < kWarmFrames + kFrames; ++i) {
    if (i == kWarmFrames) start = ProcessCpuMs();
    program.Shell()->View()->PollInput(touches, text);
    program.Frame();
    next += kFrameTime;
    std::this_thread::sleep_until(next);
  }
  return (ProcessCpuMs() - start) / kFrames;
}

pid_t StartChild(bool headless, int out) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const double ms = MeasureFrames(headless);
  programbench::End();
  const ssize_t written = write(out, &ms, sizeof ms);
  _exit(written == static_cast<ssize_t>(sizeof ms) ? 0 : 1);
}

// A virtual display when there is none: Xvfb names the display it took.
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

double ReadResult(pid_t pid, int in) {
  double ms = -1;
  if (read(in, &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1;
  close(in);
  waitpid(pid, nullptr, 0);
  return ms;
}

void BM_WindowAgainstHeadless(benchmark::State& state) {
  const pid_t xvfb = StartXvfb();
  if (xvfb < 0) {
    state.SkipWithError("no display and no Xvfb");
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
    const double windowMs = ReadResult(w, window[0]);
    const double headlessMs = ReadResult(h, headless[0]);
    if (windowMs <= 0 || headlessMs <= 0) {
      state.SkipWithError("a program did not start (see above)");
      break;
    }
    state.SetIterationTime(windowMs / 1000.0);
    state.counters["window ms"] = windowMs;
    state.counters["headless ms"] = headlessMs;
    state.counters["window/headless"] = windowMs / headlessMs;
    std::printf("processor time a frame, still world map at 30 frames a second: window %.2f ms, headless %.2f ms: "
                "%.2fx (goal: 1.2 or less)\n",
                windowMs, headlessMs, windowMs / headlessMs);
  }
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
}

}  // namespace

BENCHMARK(BM_WindowAgainstHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
