// The client program ends cleanly wherever a player is: in each scene of
// the game (with a server list download, a game connection, the loading
// scene's parser and the scenes' own work running), by its window's close
// and by Ctrl-C (SIGINT) or a logout (SIGTERM), which end it as the close
// does, with the shell's status for a signal; and over many short runs,
// where a thread still at work when the program ends once crashed it.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "app/InputScript.h"
#include "platform/JsonGet.h"

namespace program_exit_test {

// The demo's replies as scripts/run lays them (the base, each game area's,
// the newcomer's), and a last file that leaves the world data (op 301)
// unanswered when the run is to end in the loading scene.
std::vector<std::string> DemoScripts(bool answerWorld) {
  std::vector<std::string> files = testsupport::DemoScriptFiles();
  if (!answerWorld) {
    const std::string silent = testsupport::RootDir() + "/no_world.json";
    testsupport::WriteFile(silent, R"({"replies": {"301": []}})");
    files.push_back(silent);
  }
  return files;
}

// A status no exit gives: the command was ended by that signal.
constexpr int kKilledBy = 1000;

// Runs a shell command line; its exit status, or kKilledBy + the signal that
// ended it, with what it printed.
int Shell(const std::string& command, std::string& output) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  const int status = pclose(p);
  if (WIFSIGNALED(status)) return kKilledBy + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program with the test root, headless; "timeout" ends a run that
// hangs at exit (status 124) and kills one that ignores that. The limit
// leaves a loaded machine time for the whole road into the game.
std::string Client(const std::string& args, int limitS) {
  return "timeout -k 10 " + std::to_string(limitS) + " " + testsupport::BinaryDir() + "/k5client --headless --root " +
         testsupport::RootDir() + " " + args;
}

// The road of a new account into the game as the demo's pictures take it
// (the newcomer's road that docs/screenshots/city.input and battle.input
// include), its guide's greeting closed, then the manor by the holdings
// list, the city by the top bar and its college's archery game, or the
// battle of the city at war found by the mini map's search. The frames left
// between some steps let a slide or the map's glide end, so that a tap
// lands where its control then is.
std::string ToWorldMap() { return "1 include " + testsupport::NewcomerRoad() + "\n58 wait guide\n58 tap 512 600\n"; }
const char kToManor[] = "60 click 102 1002\n61 wait 366 1005\n75 tap 824 224\n76 wait scene 2\n77 wait 156 1010\n";
const char kToCity[] = "78 click 155 1002\n79 wait scene 4\n80 wait 158 1005\n";
const char kToArchery[] = "88 tap 530 300\n89 wait 126 1009\n89 click 126 1009\n90 wait scene 8\n";
const char kToBattle[] = "60 click 151 1008\n61 wait 330 1002\n61 click 330 1002\n62 text City 102\n"
                         "63 click 330 1003\n112 wait 212 1001\n112 click 212 1001\n113 wait scene 3\n";

// The newcomer's road into the loading scene: its last step, the wait for
// the world map, left out.
std::string ToLoading() {
  std::string road = testsupport::ReadFile(testsupport::NewcomerRoad());
  const size_t world = road.rfind(" wait scene 1");
  return world == std::string::npos ? "" : road.erase(road.rfind('\n', world) + 1);
}

// The last frame of a script's events, 0 when it has none.
int LastFrame(const std::string& road) {
  const std::string path = testsupport::DocDir() + "/road_only.txt";
  std::vector<app::ScriptEvent> events;
  std::string error;
  if (!testsupport::WriteFile(path, road) || !app::ReadInputScript(path, events, error) || events.empty()) return 0;
  return events.back().frame;
}

// How the run is ended, a few frames after its road arrived: the window's
// close, or a signal to the process.
enum Way { kClose, kInterrupt, kTerminate };

struct SceneEnd {
  const char* name;
  std::string (*road)();
  Way way;
  bool connected;  // a game connection is open when the run ends
  bool answerWorld;
};

std::string WayName(Way way) { return way == kClose ? "Close" : way == kInterrupt ? "Interrupt" : "Terminate"; }

void PrintTo(const SceneEnd& c, std::ostream* out) { *out << c.name << " by " << WayName(c.way); }

std::string ToLogin() { return "1 wait 134 1011\n"; }
std::string ToManor() { return ToWorldMap() + kToManor; }
std::string ToCity() { return ToManor() + kToCity; }
std::string ToArchery() { return ToCity() + kToArchery; }
std::string ToBattle() { return ToWorldMap() + kToBattle; }

// Every scene ends by a signal, which runs the end a closed window runs;
// the close itself ends the scenes the road reaches soonest, so that each
// scene further on costs the test one start of the program.
const SceneEnd kLogin[] = {{"Login", ToLogin, kClose, false, true}, {"Login", ToLogin, kInterrupt, false, true}};
const SceneEnd kLoading[] = {{"Loading", ToLoading, kClose, true, false}, {"Loading", ToLoading, kTerminate, true, false}};
const SceneEnd kWorldMap[] = {{"WorldMap", ToWorldMap, kClose, true, true},
                              {"WorldMap", ToWorldMap, kInterrupt, true, true}};
const SceneEnd kManor[] = {{"Manor", ToManor, kTerminate, true, true}};
const SceneEnd kCity[] = {{"City", ToCity, kInterrupt, true, true}};
const SceneEnd kArchery[] = {{"Archery", ToArchery, kTerminate, true, true}};
const SceneEnd kBattle[] = {{"Battle", ToBattle, kInterrupt, true, true}};

class EndsInEveryScene : public ::testing::TestWithParam<SceneEnd> {};

TEST_P(EndsInEveryScene, AsAClosedWindowWithTheStatusOfItsWay) {
  const SceneEnd& c = GetParam();
  testsupport::ScriptedServer server;
  ASSERT_TRUE(server.StartWithFiles(DemoScripts(c.answerWorld), 600));
  ASSERT_TRUE(server.PointClientHere());
  const std::string docs = testsupport::DocDir();
  const std::string script = docs + "/exit.txt";
  const std::string road = c.road();
  const int lastFrame = LastFrame(road);
  ASSERT_GT(lastFrame, 0) << "no road to scene " << c.name;
  const int endFrame = lastFrame + 3;
  const char* const ends[] = {"close", "signal INT", "signal TERM"};
  ASSERT_TRUE(testsupport::WriteFile(script, road + std::to_string(endFrame) + " " + ends[c.way] + "\n"));
  std::filesystem::remove(docs + "/syssetting.ini");
  // Reached only when the end asked for did not come.
  const int limit = endFrame + 300;
  const std::string beyond = docs + "/beyond.png";
  std::string said;
  // Run in the shell's place ("timeout" passes on a signal that ended the
  // program as its own): a program the signal killed is told apart from one
  // that ended with the status the signal asks for.
  const int status = Shell("exec " + Client("--input " + script + " --frames " + std::to_string(limit) + " --screenshot-at " +
                                      std::to_string(limit) + ":" + beyond,
                                  240),
                           said);
  const int expected = c.way == kClose ? 0 : c.way == kInterrupt ? 130 : 143;
  EXPECT_EQ(status, expected) << "ended in scene " << c.name << ":\n" << said;
  EXPECT_FALSE(std::filesystem::exists(beyond)) << "the run went on to its last frame";
  // Every step of the road succeeded: a failed one says so on standard
  // error.
  EXPECT_EQ(said.find("k5client:"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(docs + "/syssetting.ini")) << "the settings were not saved";
  if (c.connected) {
    EXPECT_TRUE(server.WaitForEvent("disconnect", -1, 10000)) << "the game connection was not closed";
  }
}

std::string CaseName(const ::testing::TestParamInfo<SceneEnd>& info) {
  return std::string(info.param.name) + WayName(info.param.way);
}

// A suite a scene, so that the runs go side by side.
INSTANTIATE_TEST_SUITE_P(Login, EndsInEveryScene, ::testing::ValuesIn(kLogin), CaseName);
INSTANTIATE_TEST_SUITE_P(Loading, EndsInEveryScene, ::testing::ValuesIn(kLoading), CaseName);
INSTANTIATE_TEST_SUITE_P(WorldMap, EndsInEveryScene, ::testing::ValuesIn(kWorldMap), CaseName);
INSTANTIATE_TEST_SUITE_P(Manor, EndsInEveryScene, ::testing::ValuesIn(kManor), CaseName);
INSTANTIATE_TEST_SUITE_P(City, EndsInEveryScene, ::testing::ValuesIn(kCity), CaseName);
INSTANTIATE_TEST_SUITE_P(Archery, EndsInEveryScene, ::testing::ValuesIn(kArchery), CaseName);
INSTANTIATE_TEST_SUITE_P(Battle, EndsInEveryScene, ::testing::ValuesIn(kBattle), CaseName);

// --screenshot keeps the frame drawn last whatever ended the run: the same
// picture as that frame taken by number, and the run's own status.
struct EarlyEnd {
  const char* name;
  const char* end;
  int status;
};

const EarlyEnd kEarlyEnds[] = {{"Close", "close", 0}, {"Interrupt", "signal INT", 130}, {"Terminate", "signal TERM", 143}};

class ScreenshotOfAnEarlyEnd : public ::testing::TestWithParam<EarlyEnd> {};

SHARES_A_PROCESS(ScreenshotOfAnEarlyEnd);

TEST_P(ScreenshotOfAnEarlyEnd, IsTheFrameDrawnLast) {
  const EarlyEnd& c = GetParam();
  testsupport::ScriptedServer server;
  ASSERT_TRUE(server.Start("{}", 600));
  ASSERT_TRUE(server.PointClientHere());
  const std::string docs = testsupport::DocDir();
  const std::string script = docs + "/end_" + c.name + ".txt";
  ASSERT_TRUE(testsupport::WriteFile(script, std::string("1 wait 134 1011\n4 ") + c.end + "\n"));
  const std::string last = docs + "/last_" + c.name + ".png";
  const std::string fourth = docs + "/fourth_" + c.name + ".png";
  std::string said;
  const int status = Shell("exec " + Client("--input " + script + " --frames 300 --screenshot " + last +
                                                " --screenshot-at 4:" + fourth,
                                            240),
                           said);
  EXPECT_EQ(status, c.status) << said;
  EXPECT_EQ(said.find("k5client:"), std::string::npos) << said;
  const std::string kept = testsupport::ReadFile(last);
  ASSERT_FALSE(kept.empty()) << "no screenshot";
  EXPECT_TRUE(kept == testsupport::ReadFile(fourth)) << "the screenshot is not the frame drawn last";
}

INSTANTIATE_TEST_SUITE_P(Ways, ScreenshotOfAnEarlyEnd, ::testing::ValuesIn(kEarlyEnds),
                         [](const ::testing::TestParamInfo<EarlyEnd>& info) { return std::string(info.param.name); });

// Short runs that end while the server list is still being fetched, several
// at a time so the ends meet a busy machine: none may crash or hang (the crash
// this guards against came about once in two hundred runs). The count keeps
// the test within a few minutes on a loaded machine; a sanitizer build
// starts each run several times slower and runs fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShortRuns = 30;
constexpr int kAtATime = 2;
#else
constexpr int kShortRuns = 120;
constexpr int kAtATime = 4;
#endif

SHARES_A_PROCESS(ShortRuns);

TEST(ShortRuns, ManyEndWithoutACrash) {
  testsupport::ScriptedServer server;
  ASSERT_TRUE(server.Start("{}", 600));
  ASSERT_TRUE(server.PointClientHere());
  const std::string command = "seq " + std::to_string(kShortRuns) + " | xargs -P " + std::to_string(kAtATime) +
                              " -I{} sh -c '" +
                              Client("--frames 3 --dialog 1001 >/dev/null 2>&1", 60) +
                              " || { echo \"run {} ended with $?\"; exit 255; }'";
  std::string said;
  EXPECT_EQ(Shell(command, said), 0) << said;
}

}  // namespace program_exit_test
