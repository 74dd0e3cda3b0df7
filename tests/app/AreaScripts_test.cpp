// Every game area's input script under docs/screenshots/ (and the road into
// the game they include), played to its end against the demo server on both
// screens: each click finds its control on top, each wait is met, nothing
// drawn after the window the player opened (another dialog, the alert, a
// notice, a guide hint) covers one of its controls, and none of the scene's
// own panels (menu, chat, quick actions, ...) covers another's, nor the
// notice any of theirs, nor a figure the scene's map labels (CoverCheck.h).
// On the small screen an area's AREA_small.input stands in for AREA.input
// where the two screens' taps differ.
//
// Each run is a CTest test of its own (tests/slow_suites.txt gives the
// suites one test a share), so that a parallel run spreads them. They run in
// the plain build only: the sanitizer build already covers the same code
// with the unit tests, and would make each run of hundreds of frames many
// times slower. A run draws every frame the script needs and no more (its
// last event's, and one after it for that event's effect), takes no
// picture, and waits on state, never on time: the program's clock steps
// once a frame. The test programs draw on the calling thread alone
// (LP_NUM_THREADS=0), so side by side runs do not oversubscribe the
// processors; and since no run reads a pixel back, the software driver
// skips what only the pixels need (texturing, blending, depth and alpha
// tests), which halves a run's cost: every draw call the game makes is
// still made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CoverCheck.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "TextFitWatch.h"
#include "app/AppShell.h"
#include "app/InputScript.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace areascripts_test {

struct AreaRun {
  std::string area;    // the script's name without .input
  std::string script;  // its path
  int width;
  int height;
};

void PrintTo(const AreaRun& r, std::ostream* os) { *os << r.area << " on " << r.width << "x" << r.height; }

const char kSmall[] = "_small";

std::string ScriptDir() { return testsupport::SourceDir() + "/docs/screenshots/"; }

// The areas' scripts for a screen, in name order.
std::vector<AreaRun> Runs(int width, int height) {
  std::vector<std::string> areas;
  for (const auto& entry : std::filesystem::directory_iterator(ScriptDir())) {
    const std::string stem = entry.path().stem().string();
    const bool variant = stem.size() > sizeof kSmall - 1 &&
                         stem.compare(stem.size() - (sizeof kSmall - 1), std::string::npos, kSmall) == 0;
    if (entry.path().extension() == ".input" && !variant) areas.push_back(stem);
  }
  std::sort(areas.begin(), areas.end());
  std::vector<AreaRun> runs;
  for (const std::string& area : areas) {
    std::string script = ScriptDir() + area + ".input";
    const std::string small = ScriptDir() + area + kSmall + ".input";
    if (width < 1024 && std::filesystem::exists(small)) script = small;
    runs.push_back({area, script, width, height});
  }
  return runs;
}

bool EndsOnACheck(const app::ScriptEvent& e) {
  return e.kind == app::ScriptEvent::kWait || e.kind == app::ScriptEvent::kWaitScene ||
         e.kind == app::ScriptEvent::kWaitGuide || e.kind == app::ScriptEvent::kWaitAlert ||
         e.kind == app::ScriptEvent::kClick;
}

class AreaScript : public ::testing::TestWithParam<AreaRun> {};

TEST_P(AreaScript, RunsToItsEnd) {
  const AreaRun& r = GetParam();
  const std::string& script = r.script;
  std::vector<app::ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(app::ReadInputScript(script, events, error)) << error;
  ASSERT_FALSE(events.empty()) << script;
  // Only a wait or a click finds out whether what came before it worked, and
  // the run stops a frame after the last event: a tap, drag or typed text at
  // the end would go unchecked.
  ASSERT_TRUE(EndsOnACheck(events.back()))
      << script << ": the last event (frame " << events.back().frame
      << ") is not a wait or a click: end on a wait for what the last step opens";

  setenv("LP_PERF", "no_tex,no_blend,no_depth,no_alphatest,no_mipmap,no_linear,no_mip_linear", 0);
  testsupport::ScriptedServer server;
  ASSERT_TRUE(server.StartWithFiles(testsupport::DemoScriptFiles(), 900, true));
  ASSERT_TRUE(server.PointClientHere());
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.screenWidth = r.width;
  options.screenHeight = r.height;
  options.input = script;
  options.frames = events.back().frame + 1;
  app::CAppShell shell(options);
  ASSERT_TRUE(shell.Launch(error)) << error;
  testsupport::TextFitWatch texts([&shell] { return shell.Frame(); });
  testsupport::CoverCheck cover([&shell] { return shell.Frame(); });
  testing::internal::CaptureStderr();
  const int status = shell.Run();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0) << script << " on " << r.width << "x" << r.height << ":\n" << said;
  // Every text the player reads is whole, apart from the others and clear
  // of the controls.
  for (const auto& cut : texts.Findings())
    ADD_FAILURE() << r.area << " on " << r.width << "x" << r.height << ", " << testsupport::TextFitWatch::Line(cut);
  const std::string covered = cover.Untolerated({});
  EXPECT_TRUE(covered.empty()) << r.area << " on " << r.width << "x" << r.height
                               << ": a later draw covers the window in front or a scene's own panel:\n" << covered;
}

std::string RunName(const ::testing::TestParamInfo<AreaRun>& info) { return info.param.area; }

INSTANTIATE_TEST_SUITE_P(Large, AreaScript, ::testing::ValuesIn(Runs(1024, 768)), RunName);
INSTANTIATE_TEST_SUITE_P(Small, AreaScript, ::testing::ValuesIn(Runs(480, 320)), RunName);

}  // namespace areascripts_test

#endif
