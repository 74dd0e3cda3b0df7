/*
 * Brings the whole program to a scripted point against a local game server, then measures frames,
 * or parts of a frame, from there. Program::Start makes a temporary root, forks the server,
 * launches the shell and plays the road. Program::Run compares the state with the claim before and
 * after its timed loop, and a mismatch turns the run into an error that TimesReporter leaves out
 * of its means. The root and the server's process are held in one global, which End or the exit
 * handler cleans up.
 */
#include "ProgramBench.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/AppOptions.h"
#include "app/AppShell.h"
#include "core/GameAppHooks.h"
#include "core/GameGuide.h"
#include "core/GameThreads.h"
#include "core/SceneController.h"
#include "core/ScreenUserMsg.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "platform/Clock.h"
#include "platform/HttpGlobal.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"

namespace programbench {

namespace {

constexpr int kStepMs = 33;  // the program's headless clock step

namespace fs = std::filesystem;

// The root and the server, ended when the benchmark program ends.
struct Leftovers {
  std::string root;
  pid_t server = 0;
  bool gameStarted = false;  // its threads end before main returns, as the program's do
};
Leftovers g_left;

// Runs twice on the normal way out, from End and again at exit. Clearing the pid keeps the second
// call from signalling a number the system may have given to another process.
void EndLeftovers() {
  if (g_left.server > 0) {
    kill(g_left.server, SIGTERM);
    // Waits until the server is gone, so that it no longer writes its logs into the folder removed
    // next.
    waitpid(g_left.server, nullptr, 0);
    g_left.server = 0;
  }
  std::error_code ec;
  if (!g_left.root.empty()) fs::remove_all(g_left.root, ec);
}

bool MakeRoot(std::string& error) {
  char path[] = "/tmp/k5bench.XXXXXX";
  if (!mkdtemp(path)) {
    error = "no temporary folder";
    return false;
  }
  // Recorded before the checks below, so the folder is removed at exit even when one of them
  // fails.
  g_left.root = path;
  std::error_code ec;
  if (!fs::exists(fs::path(K5_BENCH_BUNDLE_DIR) / "ini")) {
    error = "the sample bundle is not built (" K5_BENCH_BUNDLE_DIR ")";
    return false;
  }
  // A link, not a copy: remove_all does not follow symbolic links, so the clean-up takes away the
  // link and leaves the bundle as it is.
  fs::create_directory_symlink(K5_BENCH_BUNDLE_DIR, g_left.root + "/App", ec);
  fs::create_directories(g_left.root + "/Documents", ec);
  return !ec;
}

// The scripted server with the demo's replies (as scripts/run starts it),
// its first line naming its ports; the service addresses of the client's
// settings point at it.
bool StartServer(std::string& error) {
  const std::string source = K5_BENCH_SOURCE_DIR;
  std::vector<std::string> args = {K5_BENCH_PYTHON, source + "/tests/server/game_server.py", "--settings",
                                   g_left.root + "/App/ini/client.ini", "--script",
                                   source + "/tests/server/demo.json"};
  std::vector<std::string> areas;
  for (const fs::directory_entry& e : fs::directory_iterator(source + "/tests/server/demo")) {
    if (e.path().extension() == ".json") areas.push_back(e.path().string());
  }
  // A directory iterator gives no fixed order; sorting passes the scripts in the same order on
  // every machine.
  std::sort(areas.begin(), areas.end());
  for (const std::string& area : areas) args.insert(args.end(), {"--script", area});
  args.insert(args.end(), {"--script", source + "/tests/server/newcomer.json", "--game-port", "0", "--http-port", "0",
                           "--lifetime", "0", "--control", "none"});
  const std::string log = g_left.root + "/server.log";
  const std::string err = g_left.root + "/server.err";
  const pid_t pid = fork();
  if (pid < 0) {
    error = "cannot start the game server";
    return false;
  }
  if (pid == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errs = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(errs, 2);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until execv has taken
    // them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers the child inherited;
    // EndLeftovers among them would delete the root the parent still uses.
    _exit(127);
  }
  g_left.server = pid;
  // At most 600 waits of 50 ms, about 30 seconds, for the first line of the log.
  for (int i = 0; i < 600; ++i) {
    std::ifstream in(log);
    std::string line;
    if (std::getline(in, line) && in) {
      Json::Value ports;
      if (!jsonget::Parse(line.data(), line.size(), ports)) break;
      const std::string url = "http://127.0.0.1:" + std::to_string(jsonget::Int(ports, "http_port"));
      // Written to the root's own Documents folder, since App is a link and a change there would
      // reach the real bundle.
      std::ofstream ini(g_left.root + "/Documents/client.ini");
      ini << "[net]\n";
      for (const char* key : {"PassportUrl", "PassportUrlEdition0", "PlatformPassportUrl", "ServerListUrl"})
        ini << key << "=" << url << "\n";
      return static_cast<bool>(ini);
    }
    // With WNOHANG this gives 0 while the server runs and its pid once it has ended. The child is
    // then already reaped, so its pid is forgotten.
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      g_left.server = 0;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error = "the game server did not start (see " + err + ")";
  return false;
}

void DrawOverScene() {
  // What the program's frame draws after the scene, in its order.
  GetUI()->Render();
  GetGameAppHooks().ShowScreenMsg();
  GetGameAppHooks().LoadingRender();
  GetGameAppHooks().GuideRender();
}

}  // namespace

bool Program::Start(const std::string& road, int frames, bool headless, std::string& error) {
  m_headless = headless;
  // Also when the program ends early.
  std::atexit(EndLeftovers);
  if (!MakeRoot(error) || !StartServer(error)) {
    m_error = error;
    return false;
  }
  const std::string script = g_left.root + "/road.input";
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the shell is launched.
  std::ofstream(script) << road;
  app::AppOptions options;
  options.root = g_left.root;
  options.headless = headless;
  options.frames = frames;
  options.stepMs = kStepMs;
  options.input = script;
  platform::HttpGlobalInit();
  // Kept to the end of the program, as the program keeps its shell.
  m_shell = new app::CAppShell(options);
  if (!m_shell->Launch(error)) {
    m_error = error;
    return false;
  }
  // Set before the road is played, so End stops the game's threads even when the road fails.
  g_left.gameStarted = true;
  if (m_shell->Run() != 0) {
    m_error = error = "the road's input script did not go through (the server's log: " + g_left.root + ")";
    return false;
  }
  m_error.clear();
  return true;
}

// Made to be called before every frame: it does nothing while a notice shows, and queues a new one
// only when none is waiting, so notices do not pile up.
void KeepANotice() {
  CScreenUserMsg* notices = CScreenUserMsg::GetInstance();
  if (notices->Current().bShowing) return;
  if (notices->PendingCount() == 0) notices->AddScreenMsg("The benchmark's notice", 0xFFFFFFFF);
  notices->GetScreenMsg();
}

void Program::Frame() {
  m_shell->DrawView();
  // Game time follows the number of frames, not their speed: each adds 33 ms, so 30 frames add 990
  // ms. The partial frames below leave the clock alone.
  if (m_headless) platform::ClockAdvanceMs(kStepMs);
}

// The cost that SceneFrame and HudFrame also carry, measured alone so that PrintWholeAgainstParts
// can subtract it. When PreShow refuses, nothing is drawn and PostShow is not called.
void Program::EmptyFrame() {
  ISystemObj* system = GetSystemObject();
  if (!system->PreShow()) return;
  system->PostShow();
}

void Program::SceneFrame() {
  ISystemObj* system = GetSystemObject();
  if (!system->PreShow()) return;
  if (ISceneController* scene = CSystemDirector::getActiveScene()) {
    scene->Process(nullptr);
    scene->Render();
  }
  system->PostShow();
}

void Program::HudFrame() {
  ISystemObj* system = GetSystemObject();
  if (!system->PreShow()) return;
  DrawOverScene();
  system->PostShow();
}

// Empty when the state matches the claim; otherwise the differences joined by "; ", such as
// "dialog 103 is not shown; no notice is shown". Dialogs are checked one way only: those listed
// must be visible, and others that happen to be open are not reported.
std::string Unlike(const Claim& claim) {
  std::string differs;
  const auto add = [&differs](const std::string& what) { differs += (differs.empty() ? "" : "; ") + what; };
  ISceneController* scene = CSystemDirector::getActiveScene();
  // 0 stands for no active scene, both in the message and in the guide's lookup below.
  const int active = scene ? scene->getSceneID() : 0;
  if (active != claim.scene) add("scene " + std::to_string(active) + " is active, not " + std::to_string(claim.scene));
  for (int dialog : claim.dialogs) {
    if (!GetUI()->IsDlgVisible(dialog)) add("dialog " + std::to_string(dialog) + " is not shown");
  }
  const bool notice = CScreenUserMsg::GetInstance()->Current().bShowing;
  if (notice != claim.notice) add(notice ? "a notice is shown" : "no notice is shown");
  const bool guide = !getCGameGuide()->Layout(active).empty();
  if (guide != claim.guide) add(guide ? "the guide's hint is shown" : "the guide's hint is not shown");
  if (claim.own) {
    const std::string own = claim.own();
    if (!own.empty()) add(own);
  }
  return differs;
}

Claim StillWorldMap() {
  Claim claim;
  claim.scene = SCENE_WORLDMAP;
  claim.dialogs = {103, 100, 102, 151, 153};
  claim.notice = true;
  claim.guide = true;
  return claim;
}

// Times fn once per iteration, with before, when given, ahead of each call and inside the timed
// loop, so its cost is part of the figure. An error left by Start ends every benchmark here with
// that same message.
void Program::Run(benchmark::State& state, void (Program::*fn)(), void (*before)()) {
  if (!m_error.empty()) {
    state.SkipWithError(m_error.c_str());
    return;
  }
  const auto unlike = [this, &state](const char* when) {
    const std::string differs = Unlike(m_claim);
    if (!differs.empty()) state.SkipWithError((std::string(when) + " the frames " + differs).c_str());
    return !differs.empty();
  };
  // K5_BENCH_SHOT=file.png keeps a frame of the state measured, to look at.
  const char* shot = std::getenv("K5_BENCH_SHOT");
  // The library calls a benchmark function several times, so the flag limits this to one picture.
  // It is taken ahead of the check, so a state that fails its claim can be looked at too.
  if (shot && !m_shotTaken) {
    m_shotTaken = true;
    m_shell->View()->CaptureNextFrame();
    Frame();
    if (!m_shell->View()->SaveScreenshot(shot)) std::fprintf(stderr, "cannot write %s\n", shot);
  }
  // Checked before the hook has run even once, so the state must already hold when Run is entered.
  if (unlike("before")) return;
  rusage start{}, end{};
  // RUSAGE_THREAD counts the calling thread only, so both readings must come from the thread that
  // draws. The screenshot and the first check fall outside them.
  getrusage(RUSAGE_THREAD, &start);
  for (auto _ : state) {
    if (before) before();
    (this->*fn)();
  }
  getrusage(RUSAGE_THREAD, &end);
  // The state a next frame would be drawn in, as every frame was.
  if (before) before();
  if (unlike("after")) return;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Pages the main thread faulted in a frame: memory the heap gave back and
  // the driver took again costs more than most drawing on a virtual machine.
  state.counters["faults"] = benchmark::Counter(static_cast<double>(end.ru_minflt - start.ru_minflt),
                                                benchmark::Counter::kAvgIterations);
  // The main thread alone: the rasteriser's threads draw beside it.
  const auto ms = [](const rusage& u) {
    // User and system time together, in milliseconds: 1 s 200000 us and 0 s 50000 us give 1000 +
    // 250 = 1250. Averaged over 500 iterations, that is 2.5 ms a frame.
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  };
  state.counters["main"] = benchmark::Counter(ms(end) - ms(start), benchmark::Counter::kAvgIterations);
}

// The game's threads stop first, while the server and the root they were started with still exist.
void End() {
  if (g_left.gameStarted) StopGameThreads();
  g_left.gameStarted = false;
  EndLeftovers();
}

// Only the first call's arguments count; later calls get the same program, started or not. After a
// failed start prepare is skipped, and the error kept in the program makes each Run report it.
Program& StartedProgram(const std::string& road, int frames, const Claim& claim, void (*prepare)(Program&)) {
  static Program program;
  static bool started = false;
  if (started) return program;
  started = true;
  program.SetClaim(claim);
  std::string error;
  if (!program.Start(road, frames, true, error)) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
  } else if (prepare) {
    prepare(program);
  }
  return program;
}

void TimesReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate rows, such as the mean over repetitions, are left out, or they would be counted
    // again beside the runs they sum up.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
    Mean& mean = m_cpuTimes[run.run_name.function_name];
    // Per iteration and in the benchmark's own time unit, so the figures printed below as ms need
    // benchmarks registered in milliseconds.
    mean.sum += run.GetAdjustedCPUTime();
    ++mean.count;
    const auto main = run.counters.find("main");
    if (main != run.counters.end()) {
      Mean& mainMean = m_mainTimes[run.run_name.function_name];
      // The library has already divided this counter by the iterations. It has a mean of its own
      // because a benchmark need not set it.
      mainMean.sum += main->second.value;
      ++mainMean.count;
    }
  }
  CheckedReporter::ReportRuns(runs);
}

double TimesReporter::CpuTime(const std::string& name) const {
  const auto it = m_cpuTimes.find(name);
  return it == m_cpuTimes.end() ? 0 : it->second.Value();
}

double TimesReporter::MainThreadTime(const std::string& name) const {
  const auto it = m_mainTimes.find(name);
  return it == m_mainTimes.end() ? 0 : it->second.Value();
}

// Prints nothing unless all four benchmarks gave a time, as when a filter leaves one out.
void PrintWholeAgainstParts(const char* what, const TimesReporter& times, const std::string& empty,
                            const std::string& scene, const std::string& hud, const std::string& program) {
  const double e = times.CpuTime(empty), s = times.CpuTime(scene), h = times.CpuTime(hud), p = times.CpuTime(program);
  if (e <= 0 || s <= 0 || h <= 0 || p <= 0) return;
  // Scene and HUD frames each contain an empty frame, so one is taken off. With scene 5, HUD 3 and
  // empty 1 the parts are 7; a program frame of 7.5 then gives 7 / 7.5 = 0.93x.
  const double parts = s + h - e;
  std::printf("%s, processor time: program %.2f ms a frame; scene %.2f + over the scene %.2f - empty frame %.2f = "
              "%.2f ms: %.2fx of the sum of its parts (goal: 0.8 or more)\n",
              what, p, s, h, e, parts, parts / p);
  const double me = times.MainThreadTime(empty), mh = times.MainThreadTime(hud), mp = times.MainThreadTime(program);
  if (mp <= 0) return;
  std::printf("%s: the HUD takes %.2f of the program frame's %.2f ms on the main thread: %.0f %%\n", what,
              mh - me, mp, 100.0 * (mh - me) / mp);
}

// Repetitions given on the command line win, and then interleaving is not switched on either.
// Otherwise argv is moved to a static array, which must outlive this call because the caller
// passes it on to the library.
void DefaultRepetitions(int& argc, char**& argv, int repetitions) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) return;
  }
  static std::string repeat, interleave = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> args;
  repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
  args.assign(argv, argv + argc);
  args.push_back(repeat.data());
  args.push_back(interleave.data());
  args.push_back(nullptr);
  // The closing null is not counted: one argument becomes four entries and argc 3.
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
}

int RunBenchmarks(int argc, char** argv, void (*report)(const TimesReporter&)) {
  // Unless told otherwise, each benchmark runs three times, the runs of all
  // of them interleaved.
  DefaultRepetitions(argc, argv, 3);
  TimesReporter reporter;
  // The wrapper is never empty, so report is called without a test and must not be null.
  const int status = benchrun::Run(argc, argv, reporter, [&reporter, report] { report(reporter); });
  // Only after the last benchmark and the report, since all benchmarks share the one started
  // program.
  End();
  return status;
}

}  // namespace programbench
