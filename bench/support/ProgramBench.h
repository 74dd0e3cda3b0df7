#pragma once
// What the frame benchmarks share: the whole program in the benchmark's own
// process, logged in to the scripted game server with the demo's replies
// along a road (an input script, as a player would tap), and then one frame
// at a time: the program's own frame, or only one of its parts (the scene,
// or what the frame draws over it) between the same frame begin and end.
// The benchmark's root and the server go when the benchmark program ends.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "BenchRun.h"

namespace app {
class CAppShell;
}

namespace programbench {

// What a frame benchmark says it measures: the active scene, the dialogs
// shown over it, whether a notice and the guide's hint are on screen, and
// a check of its own (empty when the state is as said, else what is not).
// Checked before and after each benchmark's frames: one that finds the
// program in another state stops with an error naming what differs, since
// it then measured something else.
struct Claim {
  int scene = 0;
  std::vector<int> dialogs;
  bool notice = false;
  bool guide = false;
  std::string (*own)() = nullptr;
};
// What differs from the claim now, empty when nothing does.
std::string Unlike(const Claim& claim);
// The world map at the end of kRoadToWorldMap: the resource bar, the main
// menu, the scene-change bar, the mini map and the chat view, a notice and
// the guide's hint over it.
Claim StillWorldMap();

// The login road of a new account (the one the walks of docs/screenshots/
// include): the account box, the server list, a state, a new role, the
// loading scene and the world map, whose beginner guide a tap at frame 58
// closes; by frame 200 the replies of the login are in and its one-line
// alert has passed. Roads to other scenes go on from it.
extern const char* const kRoadToWorldMap;
// The last frame of that road.
constexpr int kRoadToWorldMapFrames = 200;

// The still world map shows a notice, and a notice goes after five seconds
// of the program's clock: a run of frames longer than that (a window's
// frames on the wall's clock, or many headless ones) would end without it.
// Puts the same notice on screen again whenever it went; called before
// each frame.
void KeepANotice();

class Program {
 public:
  // Starts the server, then the program (headless, or in a window on the
  // display of DISPLAY) on a fresh root, and runs the road's frames; false
  // with the reason when any of it fails or the road's script does.
  bool Start(const std::string& road, int frames, bool headless, std::string& error);
  // The program's frame: its frame loop's work and drawing, and the
  // headless clock's step.
  void Frame();
  // The parts, each between the frame begin and end the program uses:
  // nothing drawn; the active scene's processing and drawing; what the
  // frame draws over the scene (dialogs, notices, the request overlay and
  // the guide; a passing one-line alert aside).
  void EmptyFrame();
  void SceneFrame();
  void HudFrame();
  // Runs every benchmark iteration on fn (after before, when given), or
  // skips with the start's error or with what differs from the claim
  // before or after the frames.
  void Run(benchmark::State& state, void (Program::*fn)(), void (*before)() = nullptr);
  void SetClaim(const Claim& claim) { m_claim = claim; }
  app::CAppShell* Shell() { return m_shell; }

 private:
  app::CAppShell* m_shell = nullptr;
  bool m_headless = true;
  bool m_shotTaken = false;
  std::string m_error = "not started";
  Claim m_claim;
};

// The program of this benchmark process, headless, started on the first
// call along the road; prepare then runs once on it (the state to measure
// beyond the road), and each benchmark checks the claim. A failure is
// printed, and each benchmark skips with it.
Program& StartedProgram(const std::string& road, int frames, const Claim& claim,
                        void (*prepare)(Program&) = nullptr);

// Ends the game's threads, the server and the root, as the program ends
// its threads before main returns (RunBenchmarks does it itself).
void End();

// Keeps each benchmark's processor time per iteration (the CPU column:
// milliseconds for the frame benchmarks, which count every thread of the
// process, the rasteriser's too) and its main thread's processor time (the
// "main" counter of the frame benchmarks, milliseconds a frame), the means
// of its repetitions, for the lines printed after the runs. Processor time,
// not the time on the clock: on a machine other work shares, a frame's
// threads wait for a core for as long as that work takes, and the clock
// counts the wait.
class TimesReporter : public benchrun::CheckedReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // By the name the benchmark was registered under; 0 when it did not run.
  double CpuTime(const std::string& name) const;
  double MainThreadTime(const std::string& name) const;

 private:
  struct Mean {
    double sum = 0;
    int count = 0;
    double Value() const { return count == 0 ? 0 : sum / count; }
  };
  std::map<std::string, Mean> m_cpuTimes;
  std::map<std::string, Mean> m_mainTimes;
};

// Prints how the program's frame compares with the sum of its parts (scene
// and HUD, the empty frame's begin and end counted once), in processor
// time; the goal is 0.8 or more. Then the HUD's share of the program
// frame's main thread: its processor time over an empty frame's against
// the program frame's.
void PrintWholeAgainstParts(const char* what, const TimesReporter& times, const std::string& empty,
                            const std::string& scene, const std::string& hud, const std::string& program);

// The command line with "--benchmark_repetitions=N" and their random
// interleaving added, unless it says how often to run: the machine's other
// load changes over a run, and repetitions spread over it show that. To be
// called before benchmark::Initialize; what argv then points at lives to the
// end of the program.
void DefaultRepetitions(int& argc, char**& argv, int repetitions);

// Runs the benchmarks with a TimesReporter (three times each, interleaved,
// unless the command line says how often) and hands it to report; the
// exit status of benchrun::Run.
int RunBenchmarks(int argc, char** argv, void (*report)(const TimesReporter&));

}  // namespace programbench
