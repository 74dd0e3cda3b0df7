// The client program ends cleanly wherever it is: at the end of its frames
// in each scene of the road into the game (with a server list download, a
// game connection and the loading scene's parser running), and over many
// short runs, where a thread still at work when the program ends once
// crashed it.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "platform/JsonGet.h"

namespace program_exit_test {

Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  jsonget::Parse(text.data(), text.size(), value);
  return value;
}

// The demo's replies with the newcomer's laid over them; op 301 (the world
// data) left unanswered when the run is to end in the loading scene.
std::string DemoScript(bool answerWorld) {
  const std::string dir = testsupport::SourceDir() + "/tests/server/";
  Json::Value script = ParseJson(testsupport::ReadFile(dir + "demo.json"));
  const Json::Value newcomer = ParseJson(testsupport::ReadFile(dir + "newcomer.json"));
  for (const std::string& op : newcomer["replies"].getMemberNames()) script["replies"][op] = newcomer["replies"][op];
  if (!answerWorld) script["replies"]["301"] = Json::Value(Json::arrayValue);
  return Json::FastWriter().write(script);
}

// Runs a shell command line; its exit status, or 128 + the signal that
// ended it, with what it printed.
int Shell(const std::string& command, std::string& output) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  const int status = pclose(p);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program with the test root, headless; "timeout" ends a run that
// hangs at exit (status 124) and kills one that ignores that. The limit
// leaves a loaded machine time for the whole road into the game.
std::string Client(const std::string& args, int limitS) {
  return "timeout -k 10 " + std::to_string(limitS) + " " + testsupport::BinaryDir() + "/k5client --headless --root " +
         testsupport::RootDir() + " " + args;
}

// A road that waits until the scene named, then runs a few more frames.
struct SceneEnd {
  const char* name;
  const char* road;
  bool answerWorld;
};

const char kToRoleCreation[] =
    "1 wait 134 1011\n1 click 134 1004\n1 text exit test\n2 click 134 1005\n2 text pw\n3 click 134 1011\n"
    "4 wait 259 1030\n4 click 259 1030\n5 wait 136 1017\n5 click 136 1017\n6 wait 135 1018\n"
    "6 click 135 1007\n6 text Lord of the exit\n";

const SceneEnd kSceneEnds[] = {
    {"Login", "1 wait 134 1011\n", true},
    {"Loading", "7 click 135 1018\n8 wait scene 5\n", false},
    {"WorldMap", "7 click 135 1018\n8 wait scene 1\n", true},
};

class EndsInEveryScene : public ::testing::TestWithParam<SceneEnd> {};

SHARES_A_PROCESS(EndsInEveryScene);

TEST_P(EndsInEveryScene, ExitsWithStatusZero) {
  const SceneEnd& c = GetParam();
  testsupport::ScriptedServer server;
  ASSERT_TRUE(server.Start(DemoScript(c.answerWorld), 600));
  ASSERT_TRUE(server.PointClientHere());
  const std::string script = testsupport::DocDir() + "/exit.txt";
  const bool login = std::string(c.name) == "Login";
  ASSERT_TRUE(testsupport::WriteFile(script, login ? std::string(c.road) : std::string(kToRoleCreation) + c.road));
  std::string said;
  // The waits hold the script; the frames after the last one end the run
  // in that scene.
  const int status = Shell(Client("--input " + script + " --frames 12", 240), said);
  EXPECT_EQ(status, 0) << "ended in scene " << c.name << ":\n" << said;
}

INSTANTIATE_TEST_SUITE_P(Scenes, EndsInEveryScene, ::testing::ValuesIn(kSceneEnds),
                         [](const ::testing::TestParamInfo<SceneEnd>& info) { return std::string(info.param.name); });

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
