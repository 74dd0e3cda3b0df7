// The whole road into the game driven through the dialogs by an input
// script, as a player would take it, against the scripted server: a new
// account types its name and password, picks the third server of the list,
// is told it has no role, chooses a state, a sex and a portrait, names its
// role and reaches the world map. The server's record of requests and the
// player's files are checked afterwards.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MemoryCredentialStore.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "TextFitWatch.h"
#include "UIRendererLayer.h"
#include "app/AppShell.h"
#include "core/GlobalData.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/SysResManager.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgMainSource.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/HttpPostSocket.h"
#include "platform/JsonGet.h"
#include "platform/CIniFile.h"
#include "social/ChatGuard.h"
#include "social/DlgChatView.h"
#include "ui/Caption.h"
#include "ui/UI.h"
#include "ui/UITextTools.h"

namespace loginroadscript_test {

Json::Value ReadJson(const std::string& text) {
  Json::Value value;
  jsonget::Parse(text.data(), text.size(), value);
  return value;
}

// The demo road with the newcomer's replies (and the request whose name it
// takes for the new role) laid over it op by op, as the server merges its
// scripts.
std::string NewcomerScript() {
  const std::string server = testsupport::SourceDir() + "/tests/server/";
  Json::Value script = ReadJson(testsupport::ReadFile(server + "demo.json"));
  const Json::Value newcomer = ReadJson(testsupport::ReadFile(server + "newcomer.json"));
  for (const char* table : {"replies", "echo"}) {
    for (const std::string& op : newcomer[table].getMemberNames()) script[table][op] = newcomer[table][op];
  }
  return Json::FastWriter().write(script);
}

// The server list: the entries marked 1 and 2 (marks a download brings and
// the client does not take) name a port where nothing listens, so only the
// third entry can log in.
std::string ServerList(int gamePort) {
  Json::Value list;
  list["versionid"] = 7;
  const struct {
    const char* name;
    int status;
    int port;
  } entries[] = {{"Old Hills", 1, 1}, {"Second Vale", 2, 1}, {"Scripted", 0, gamePort}};
  for (const auto& e : entries) {
    Json::Value entry;
    entry["name"] = e.name;
    entry["status"] = e.status;
    entry["ip"] = "127.0.0.1";
    entry["port"] = e.port;
    entry["url"] = "scripted";
    list["list"].append(entry);
  }
  return Json::FastWriter().write(list);
}

const char kRoad[] =
    "# the account box: name, password, enter\n"
    "1 wait 134 1011\n"
    "1 click 134 1004\n"
    "1 text a b&c\n"
    "2 click 134 1005\n"
    "2 text p&ss word\n"
    "3 click 134 1011\n"
    "# the server list, once the download enabled its third entry\n"
    "4 wait 259 1032\n"
    "4 click 259 1032\n"
    "# no role yet: the one state offered, then next\n"
    "5 wait 136 1003\n"
    "5 click 136 1003\n"
    "6 click 136 1017\n"
    "# role creation: sex 2, the next portrait, a name, enter the game\n"
    "7 wait 135 1018\n"
    "7 click 135 1011\n"
    "8 click 135 1004\n"
    "9 click 135 1007\n"
    "9 text Lord \"Q\" \xe5\x90\x8d\n"
    "10 click 135 1018\n"
    "11 wait scene 5\n"
    "12 wait scene 1\n";

class LoginRoadScript : public ::testing::Test {
 protected:
  // Starts the server with its script and the server list, and points the
  // client at it.
  void StartServer(const std::string& serverScript, const std::string& extraNetLines = "") {
    // The whole road runs against one server: a sanitizer build on a busy
    // machine takes minutes for it.
    ASSERT_TRUE(server.Start(serverScript, 600));
    const std::string base = server.HttpBase();
    ASSERT_TRUE(testsupport::WriteFile(doc + "/client.ini", "[net]\nPassportUrl=" + base +
                                                                "\nPassportUrlEdition0=" + base +
                                                                "\nPlatformPassportUrl=" + base +
                                                                "\nServerListUrl=" + base + "\n" +
                                                                extraNetLines));
    GetClientSettings().Reload();
    Json::Value reply;
    reply["body"] = ServerList(server.GamePort());
    ScriptServerList(reply);
  }

  // The server's answer to the server list request, on both of its paths.
  void ScriptServerList(const Json::Value& reply) {
    for (const char* path : {"/ios/vela/server1.ini", "/ios/vela/server2.ini"}) {
      Json::Value command;
      command["cmd"] = "http";
      command["path"] = path;
      command["reply"] = reply;
      ASSERT_TRUE(server.Command(Json::FastWriter().write(command)));
    }
  }

  // Runs the road script to its end, which is the world map unless said;
  // atEnd looks at the program before it ends.
  void RunRoad(const char* road, int frames, int endScene = SCENE_WORLDMAP,
               const std::function<void()>& atEnd = nullptr) {
    RunOnScreen(road, 1024, 768, frames);
    if (HasFatalFailure()) return;
    ISceneController* scene = CSystemDirector::getActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSceneID(), endScene);
    if (atEnd) atEnd();
    server.Events();  // reads what the server has written
  }

  // Runs a script on a screen of that size for that many frames; beforeRun
  // sees the launched program before its first frame.
  void RunOnScreen(const std::string& script, int width, int height, int frames,
                   const std::function<void(app::CAppShell&)>& beforeRun = nullptr) {
    ASSERT_TRUE(testsupport::WriteFile(doc + "/road.txt", script));
    app::AppOptions options;
    options.root = testsupport::RootDir();
    options.headless = true;
    options.screenWidth = width;
    options.screenHeight = height;
    options.frames = frames;
    options.input = doc + "/road.txt";
    app::CAppShell shell(options);
    std::string error;
    ASSERT_TRUE(shell.Launch(error)) << error;
    if (beforeRun) beforeRun(shell);
    ASSERT_EQ(shell.Run(), 0) << "a click or a wait of the road failed";
  }

  // The game requests the server received in order, pings left out; the
  // body of each in bodies.
  std::vector<int> ServerOps(std::map<int, Json::Value>* bodies = nullptr) {
    std::vector<int> ops;
    for (const Json::Value& event : server.Events()) {
      if (jsonget::String(event, "event") != "frame" || jsonget::Int(event, "op") == 1) continue;
      ops.push_back(jsonget::Int(event, "op"));
      if (bodies)
        (*bodies)[ops.back()] = ReadJson(jsonget::ToString(jsonget::Element(jsonget::Member(event, "fields"), 0)));
    }
    return ops;
  }

  // The passport request as the server saw it: its form as sent (the
  // password masked) and the mark of the password.
  Json::Value PassportRequest() {
    Json::Value passport;
    EXPECT_TRUE(server.WaitFor(
        [](const Json::Value& e) {
          return jsonget::String(e, "event") == "http" &&
                 jsonget::String(e, "path").find("getPassportInfo") != std::string::npos;
        },
        0, &passport));
    return passport;
  }
  // The form sent the account and, percent-encoded, the password.
  void ExpectPassportForm(const std::string& encodedAccount, const std::string& password) {
    const Json::Value passport = PassportRequest();
    const std::string form = jsonget::String(passport, "raw");
    EXPECT_NE(form.find("username=" + encodedAccount + "&userpass=***"), std::string::npos) << form;
    EXPECT_EQ(jsonget::UInt(passport, "userpass_crc32"), testsupport::PasswordMark(password)) << "the password sent";
  }

  // The marks of the cached server list, in list order.
  std::vector<int> CachedMarks() {
    const Json::Value cache = ReadJson(testsupport::ReadFile(doc + "/server.ini"));
    EXPECT_EQ(jsonget::Int(cache, "op"), 999);
    const Json::Value& list = jsonget::Member(cache, "list");
    std::vector<int> marks;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) marks.push_back(jsonget::Int(list[i], "status"));
    return marks;
  }

  testsupport::MemoryCredentialStore store;
  testsupport::ScriptedServer server;
  const std::string doc = testsupport::DocDir();
};

TEST_F(LoginRoadScript, NewAccountThroughTheDialogsToTheWorldMap) {
  StartServer(NewcomerScript());
  if (HasFatalFailure()) return;
  RunRoad(kRoad, 13);
  if (HasFatalFailure()) return;

  // The passport form: each field percent-encoded.
  ExpectPassportForm("a%20b%26c", "p&ss word");

  // The road's requests in order: the login, the user record the server
  // answers with "no such player", the state list of the role creation,
  // the creation, the user record again, then the world.
  std::map<int, Json::Value> bodies;
  const std::vector<int> ops = ServerOps(&bodies);
  const std::vector<int> road = {5, 201, 207, 203, 201, 503, 301, 1169, 701, 1163};
  ASSERT_GE(ops.size(), road.size());
  EXPECT_EQ(std::vector<int>(ops.begin(), ops.begin() + road.size()), road);
  const Json::Value& create = bodies[203];
  EXPECT_EQ(jsonget::String(create, "name"), "Lord \"Q\" \xe5\x90\x8d");
  EXPECT_EQ(jsonget::Int(create, "state"), 1);
  EXPECT_EQ(jsonget::Int(create, "icon"), 11);
  EXPECT_EQ(jsonget::Int(create, "sex"), 2);
  EXPECT_EQ(jsonget::Int(create, "feature"), 1);
  // The new role comes back under the name typed for it, with the portrait
  // and the sex chosen for it.
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.strNickname, "Lord \"Q\" \xe5\x90\x8d");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iIcon, 11);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iSex, 2);

  Json::Value login;
  ASSERT_TRUE(server.WaitForEvent("login", -1, 0, &login));
  EXPECT_EQ(jsonget::String(login, "passport"), "P-a b&c");

  // The chosen entry is marked 1; the marks the download came with are not
  // the player's, who had used no server before.
  EXPECT_EQ(CachedMarks(), (std::vector<int>{0, 0, 1}));

  // The account is remembered, its secret only in the store.
  CIniFile accounts;
  ASSERT_TRUE(accounts.ReadFile(doc + "/user.ini"));
  EXPECT_STREQ(accounts.GetValue("1", "username"), "a b&c");
  EXPECT_STREQ(accounts.GetValue("1", "password"), "");
  EXPECT_EQ(store.secrets["a b&c"], "p&ss word");
}

// A player who logged in before: the account box offers the stored account
// with its secret from the store, the cached list its marks; the server
// knows the role, so the road goes straight into the game.
TEST_F(LoginRoadScript, KnownAccountFromTheCachesStraightIntoTheGame) {
  ASSERT_TRUE(testsupport::WriteFile(doc + "/user.ini",
                                     "[count]\ncount=1\ncurrent=1\nautologin=0\n[1]\nusername=a b&c\npassword=\n"));
  store.secrets["a b&c"] = "p&ss word";
  const char script[] =
      "1 wait 134 1011\n"
      "1 click 134 1011\n"
      "2 wait 259 1028\n"
      "2 click 259 1028\n"
      "3 wait scene 1\n";
  // The cache names the live server as the one used last; the download has
  // the cache's version and so changes nothing.
  StartServer(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json"));
  if (HasFatalFailure()) return;
  Json::Value cache = ReadJson(ServerList(server.GamePort()));
  cache["op"] = 999;
  const int marks[] = {2, 0, 1};
  for (Json::ArrayIndex i = 0; i < 3; ++i) cache["list"][i]["status"] = marks[i];
  ASSERT_TRUE(testsupport::WriteFile(doc + "/server.ini", Json::StyledWriter().write(cache)));
  RunRoad(script, 4);
  if (HasFatalFailure()) return;

  ExpectPassportForm("a%20b%26c", "p&ss word");
  const std::vector<int> road = {5, 201, 503, 301, 1169, 701, 1163};
  const std::vector<int> ops = ServerOps();
  ASSERT_GE(ops.size(), road.size());
  EXPECT_EQ(std::vector<int>(ops.begin(), ops.begin() + road.size()), road);
  // The server already marked 1 was chosen: the cache is as it was.
  EXPECT_EQ(CachedMarks(), (std::vector<int>{2, 0, 1}));
}

// The newcomer's road (the README's) run a second time: the first run left
// its account in the account box and its server list, naming a game port of
// a server that is gone, in the cache. The new server's list differs, so it
// replaces the cached one, and the road types over the remembered account.
TEST_F(LoginRoadScript, NewcomerRoadWorksOnASecondRun) {
  const std::string road = "1 include " + testsupport::NewcomerRoad() + "\n";
  // The first run's server stays up until the second one has its ports,
  // so the two never share one.
  auto first = std::make_unique<testsupport::ScriptedServer>();
  ASSERT_TRUE(first->Start("{}", 60));
  // The list as the client fetches it.
  struct ListRequest : platform::HttpPostSocket {
    using platform::HttpPostSocket::HttpPostSocket;
    void OnData(const char* data, size_t length) override { body.assign(data, length); }
    std::string body;
  } request(first->HttpBase() + "/ios/vela/server1.ini");
  ASSERT_TRUE(request.Open());
  const std::string firstList = request.body;
  const size_t from = firstList.find('{');
  Json::Value cache = ReadJson(firstList.substr(from == std::string::npos ? 0 : from));
  ASSERT_TRUE(cache.isObject()) << firstList;
  cache["op"] = 999;
  ASSERT_TRUE(testsupport::WriteFile(doc + "/server.ini", Json::StyledWriter().write(cache)));
  ASSERT_TRUE(testsupport::WriteFile(doc + "/user.ini",
                                     "[count]\ncount=1\ncurrent=1\nautologin=0\n[1]\nusername=my name\npassword=\n"));

  // The second run's server, with its own list.
  ASSERT_TRUE(server.Start(NewcomerScript(), 600));
  first.reset();
  ASSERT_TRUE(server.PointClientHere());
  ASSERT_NE(server.GamePort(), jsonget::Int(jsonget::Element(jsonget::Member(cache, "list"), 0), "port"));
  RunRoad(road.c_str(), 43);
  if (HasFatalFailure()) return;
  ExpectPassportForm("my%20name", "my password");
  Json::Value login;
  EXPECT_TRUE(server.WaitForEvent("login", -1, 0, &login));
  // The new list is the cache now.
  EXPECT_EQ(jsonget::Int(jsonget::Element(jsonget::Member(ReadJson(testsupport::ReadFile(doc + "/server.ini")), "list"), 0), "port"),
            server.GamePort());
}

// An account longer than the server list's account line: the line draws it
// smaller, or shortened with an ellipsis, and never cut at its box, on
// either screen (each run a program of its own). The account box it was
// typed into scrolls like any typed field, so no text of the road is cut.
class LongAccountLine : public LoginRoadScript, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LongAccountLine, TheServerListShowsItUncut) {
  StartServer(NewcomerScript());
  if (HasFatalFailure()) return;
  std::unique_ptr<testsupport::TextFitWatch> texts;
  RunOnScreen("1 wait 134 1011\n1 click 134 1004\n1 key clear\n"
              "1 text the very long account of the keeper of the northern hills\n"
              "2 click 134 1005\n2 key clear\n2 text my password\n3 click 134 1011\n"
              "4 wait 259 1030\n",
              GetParam().first, GetParam().second, 5, [&texts](app::CAppShell& shell) {
                texts = std::make_unique<testsupport::TextFitWatch>([&shell] { return shell.Frame(); });
              });
  if (HasFatalFailure()) return;
  for (const auto& cut : texts->Findings()) ADD_FAILURE() << testsupport::TextFitWatch::Line(cut);
}

INSTANTIATE_TEST_SUITE_P(Screens, LongAccountLine, ::testing::Values(std::pair{1024, 768}, std::pair{480, 320}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The demo's script with its world data's cities reply changed.
std::string DemoWithCities(const std::function<void(Json::Value& reply)>& change) {
  Json::Value script = ReadJson(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json"));
  change(script["replies"]["301"][0]);
  return Json::FastWriter().write(script);
}

// The account box and the server list, as the new account's road; the demo's
// account has a role, so the login goes on to the loading scene.
std::string RoadToTheLoading(const char* rest) {
  return std::string(kRoad).substr(0, std::string(kRoad).find("# no role yet")) + "5 wait scene 5\n" + rest;
}

std::string DayLogs(const std::string& doc) {
  std::string logged;
  for (const auto& entry : std::filesystem::directory_iterator(doc))
    if (entry.path().filename().string().rfind("K5_", 0) == 0) logged += testsupport::ReadFile(entry.path().string());
  return logged;
}

void ExpectTheTimeOutNotice() {
  CUI* ui = static_cast<CUI*>(GetUI());
  auto* box = dynamic_cast<CDlgSysMessageBox*>(ui->GetDlg(ui->CreateDialog(CDlgSysMessageBox::IDD, 0)));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_STREQ(box->m_stMsg.GetWindowText(), "The request timed out.");
}

// The world data's first reply inflates past what a message may hold: the
// client drops it, logs the drop with its op, and the loading scene, which
// gets no answer, ends the wait as any request that times out does: the
// message, and the login again.
TEST_F(LoginRoadScript, DroppedWorldDataTimesOutBackToTheLogin) {
  // The cities reply comes compressed in about 4.5 kB and inflates to 42 kB.
  StartServer(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json"), "MaxMessageBytes=20000\n");
  if (HasFatalFailure()) return;
  RunRoad(RoadToTheLoading("6 wait 353 1006\n").c_str(), 7, SCENE_LOGIN, ExpectTheTimeOutNotice);
  if (HasFatalFailure()) return;

  const std::string logged = DayLogs(doc);
  EXPECT_NE(logged.find("(op 302, "), std::string::npos) << logged;
  EXPECT_NE(logged.find("inflates past the 20000 bytes"), std::string::npos) << logged;
}

// Every short cities reply moves the progress, which kept the stall check
// from running out: the cities are asked again three times, and the fourth
// short reply ends the loading as a stalled request does.
TEST_F(LoginRoadScript, CitiesTooFewAreAskedAgainThreeTimesThenTimeOut) {
  StartServer(DemoWithCities([](Json::Value& reply) { reply["cities"] = 299; }));
  if (HasFatalFailure()) return;
  RunRoad(RoadToTheLoading("6 wait 353 1006\n").c_str(), 7, SCENE_LOGIN, ExpectTheTimeOutNotice);
  if (HasFatalFailure()) return;
  const std::vector<int> ops = ServerOps();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), 301), 4);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), 1169), 0);
}

// The server answers in real time: a world whose cities come six seconds
// late still loads, however fast the machine draws the frames the script's
// wait holds, and the program's clock has not run ahead of the real one
// meanwhile (its held frames, drawn as fast as the machine could, ran out
// the loading's 10 s stall and the wait itself before the answer came).
TEST_F(LoginRoadScript, AWorldThatAnswersLateInRealTimeStillLoads) {
  StartServer(DemoWithCities([](Json::Value& reply) { reply["delay_ms"] = 6000; }));
  if (HasFatalFailure()) return;
  const auto start = std::chrono::steady_clock::now();
  int64_t clockMs = 0;
  RunRoad(RoadToTheLoading("6 wait scene 1\n").c_str(), 7, SCENE_WORLDMAP, [&clockMs] {
    const platform::ClockReading now = platform::ClockNow();
    clockMs = now.seconds * 1000 + now.microseconds / 1000;
  });
  const int64_t realMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // The headless clock starts at 1 s; the script's own 7 frames step it
  // whatever the real time.
  EXPECT_LE(clockMs - 1000, realMs + 7 * 33) << "the program's clock ran ahead of the real time";
}

// A world at the limits: the city table's 900 cities with long names, in
// one reply of a message's 200,000 bytes, loads; the same reply a byte
// longer is dropped with a line naming its op, and the loading ends as a
// stalled request does.
struct WorldAtTheLimit {
  const char* name;
  int bytes;  // the reply's JSON text as the server writes it
  bool loads;
};

class LoginRoadAtTheLimit : public LoginRoadScript, public ::testing::WithParamInterface<WorldAtTheLimit> {};

// The bytes of a JSON text as the server writes it: a space after each ':'
// and ',' between values (none of the test's texts holds either).
size_t ServerTextBytes(const std::string& text) {
  return text.size() + std::count(text.begin(), text.end(), ':') + std::count(text.begin(), text.end(), ',');
}

// 900 cities whose names fill the reply's text to the bytes given, with
// "op" first (where the server writes it), as a JSON text.
std::string NineHundredCities(const Json::Value& demoBody, size_t bytes) {
  Json::Value body = demoBody;
  body.removeMember("op");
  body["citys"] = Json::Value(Json::arrayValue);
  for (int id = 1; id <= 900; ++id) {
    Json::Value city;
    city["id"] = id;
    city["name"] = "";
    city["type"] = 1 + id % 3;
    city["flag"] = 1 + id % 4;
    city["kind"] = 1;
    city["nationID"] = 1 + id % 4;
    city["x"] = 300 + (id - 1) % 30 * 160;
    city["y"] = 280 + (id - 1) / 30 * 140;
    city["status"] = 0;
    body["citys"].append(city);
  }
  const auto text = [&body] {
    const std::string rest = Json::FastWriter().write(body);
    return "{\"op\":302," + rest.substr(1, rest.size() - 2);
  };
  const size_t bare = ServerTextBytes(text());
  if (bare >= bytes) return text();
  const size_t room = bytes - bare;
  for (Json::ArrayIndex i = 0; i < 900; ++i) {
    const size_t length = room / 900 + (i < room % 900 ? 1 : 0);
    std::string name = "City " + std::to_string(i + 1) + " of the long road";
    while (name.size() < length) name += " and the hills";
    name.resize(length);
    body["citys"][i]["name"] = name;
  }
  return text();
}

TEST_P(LoginRoadAtTheLimit, NineHundredCitiesWithLongNames) {
  const WorldAtTheLimit& w = GetParam();
  std::string body;
  std::string script = DemoWithCities([&](Json::Value& reply) {
    body = NineHundredCities(reply["body"], static_cast<size_t>(w.bytes));
    reply = Json::Value(Json::objectValue);
    reply["body"] = "@body@";
    reply["fromNow"]["now"] = 0;
    reply["mode"] = "fragment";
  });
  ASSERT_EQ(ServerTextBytes(body), static_cast<size_t>(w.bytes));
  script.replace(script.find("\"@body@\""), 8, body);
  StartServer(script);
  if (HasFatalFailure()) return;
  if (w.loads) {
    RunRoad(RoadToTheLoading("6 wait scene 1\n").c_str(), 7, SCENE_WORLDMAP, [] {
      const std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
      ASSERT_EQ(table.size(), 900u);
      EXPECT_EQ(table[899].iCityID, 900);
      EXPECT_EQ(table[899].strName.rfind("City 900 of the long road", 0), 0u) << table[899].strName;
    });
    return;
  }
  RunRoad(RoadToTheLoading("6 wait 353 1006\n").c_str(), 7, SCENE_LOGIN, ExpectTheTimeOutNotice);
  if (HasFatalFailure()) return;
  const std::string logged = DayLogs(doc);
  EXPECT_NE(logged.find("(op 302, "), std::string::npos) << logged;
  EXPECT_NE(logged.find("inflates past the 200000 bytes"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(Worlds, LoginRoadAtTheLimit,
                         ::testing::Values(WorldAtTheLimit{"AtTheCap", 200000, true},
                                           WorldAtTheLimit{"OneByteOver", 200001, false}),
                         [](const ::testing::TestParamInfo<WorldAtTheLimit>& info) { return info.param.name; });

// Each step of the road shows its own dialogs alone: the account box, the
// server list and the list's back button are gone under the state choice
// and under the role creation (a tap on the back button left there piled the
// account box and the list over the state window).
void ExpectOnlyShown(int own) {
  IUI* ui = GetUI();
  const int road[] = {134, 258, 259, 260, 136, 135};
  for (int id : road) {
    const int handle = ui->CreateDialog(id, 0);
    EXPECT_EQ(ui->isVisible(handle), id == own) << "dialog " << id << " under dialog " << own;
  }
}

TEST_F(LoginRoadScript, TheStateChoiceShowsItsOwnDialogAlone) {
  StartServer(NewcomerScript());
  if (HasFatalFailure()) return;
  const std::string road = std::string(kRoad).substr(0, std::string(kRoad).find("5 click 136 1003"));
  RunRoad(road.c_str(), 6, SCENE_LOGIN, [] { ExpectOnlyShown(136); });
}

TEST_F(LoginRoadScript, TheRoleCreationShowsItsOwnDialogAlone) {
  StartServer(NewcomerScript());
  if (HasFatalFailure()) return;
  const std::string road = std::string(kRoad).substr(0, std::string(kRoad).find("7 click 135 1011"));
  RunRoad(road.c_str(), 8, SCENE_LOGIN, [] { ExpectOnlyShown(135); });
}

// Back on the server list, then a quick tap on its third server while the
// list slides away (the small screen's slide; the large one shows and hides
// it at once): the leaving list takes no tap, so no server is logged into
// and nothing of the list is left half gone; the account box is shown alone
// and takes taps again.
TEST_F(LoginRoadScript, ATapOnTheServerListSlidingAwayIsIgnored) {
  StartServer(NewcomerScript());
  if (HasFatalFailure()) return;
  RunOnScreen("1 wait 134 1011\n1 click 134 1004\n1 text my name\n"
              "2 click 134 1005\n2 text my password\n3 click 134 1011\n"
              "4 wait 259 1032\n4 click 260 1001\n"
              "# the middle of the third server's button, the list one frame on its way\n"
              "5 tap 161 219\n"
              "60 wait 134 1011\n",
              480, 320, 61);
  if (HasFatalFailure()) return;
  ASSERT_NE(CSystemDirector::getActiveScene(), nullptr);
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_LOGIN);
  ExpectOnlyShown(134);
  EXPECT_FALSE(server.WaitForEvent("login", -1, 0)) << "the leaving list logged in";
}

// An account typed into the account box and sent (frames 1 to 3).
const char kAccountThrough[] =
    "1 wait 134 1011\n"
    "1 click 134 1004\n"
    "1 text tester\n"
    "2 click 134 1005\n"
    "2 text secret\n"
    "3 click 134 1011\n";

// A server list that cannot be had (no answer, an empty body, "{}", an
// error status) leaves no chooser empty without a word: once the account
// is through, a box says the list could not be fetched, and its Try again
// fetches the list anew, which this time comes and fills the chooser.
struct MissingListCase {
  const char* label;
  const char* failure;  // the server's first answer to the list request
};

class ServerListUnavailable : public LoginRoadScript, public ::testing::WithParamInterface<MissingListCase> {};

TEST_P(ServerListUnavailable, TheChooserSaysSoAndTryAgainWorks) {
  const MissingListCase& c = GetParam();
  // A list request nobody answers gives up after half a second.
  StartServer(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json"), "HttpTimeoutMs=500\n");
  if (HasFatalFailure()) return;
  Json::Value good;
  good["body"] = ServerList(server.GamePort());
  Json::Value reply;
  reply["sequence"].append(ReadJson(c.failure));
  reply["sequence"].append(good);
  ScriptServerList(reply);
  if (HasFatalFailure()) return;
  const std::string script = std::string(kAccountThrough) +
      "4 wait 353 1007\n"
      "4 click 353 1007\n"
      "5 wait 259 1032\n";
  RunRoad(script.c_str(), 6, SCENE_LOGIN, [&] {
    CUI* ui = static_cast<CUI*>(GetUI());
    auto* box = dynamic_cast<CDlgSysMessageBox*>(ui->GetDlg(ui->CreateDialog(CDlgSysMessageBox::IDD, 0)));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->m_stMsg.GetWindowText(), "The server list could not be fetched.") << c.label;
    EXPECT_STREQ(box->m_btnConfirm1.GetWindowText(), "Try again") << c.label;
    auto* list = dynamic_cast<CDlgServerInsideBg*>(ui->GetDlg(ui->CreateDialog(CDlgServerInsideBg::IDD, 0)));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->m_btnEntry[2].GetWindowText(), "Scripted") << c.label;
  });
  if (HasFatalFailure()) return;
  int asked = 0;
  for (const Json::Value& event : server.Events()) {
    if (jsonget::String(event, "event") == "http" && jsonget::String(event, "path").find("/ios/vela/") == 0) ++asked;
  }
  EXPECT_EQ(asked, 2) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ServerListUnavailable,
    ::testing::Values(MissingListCase{"no answer", R"({"hang": 3})"},
                      MissingListCase{"an empty body", R"({"body": ""})"},
                      MissingListCase{"an empty object", R"({"body": "{}"})"},
                      MissingListCase{"an error status", R"({"status": 500, "body": "server error"})"}));

// The demo's replies with the hero screen's laid over them.
Json::Value DemoWithHeroes() {
  const std::string folder = testsupport::SourceDir() + "/tests/server/";
  Json::Value script = ReadJson(testsupport::ReadFile(folder + "demo.json"));
  const Json::Value heroes = ReadJson(testsupport::ReadFile(folder + "demo/heroes.json"));
  for (const std::string& op : heroes["replies"].getMemberNames()) script["replies"][op] = heroes["replies"][op];
  return script;
}

// Into the game with the test's server list, and the hero screen opened
// from the main menu (frames 1 to 7).
const std::string kToTheHeroes = std::string(kAccountThrough) +
                                 "4 wait 259 1032\n"
                                 "4 click 259 1032\n"
                                 "5 wait scene 1\n"
                                 "6 click 100 1002\n"
                                 "7 wait 100 1004\n"
                                 "7 click 100 1004\n";

// The hero screen asks for the hero list (op 401) and the bag's tabs (op
// 1301). When the list's answer is of the wrong op, or dropped while the
// tabs' answer comes, the screen does not stand there empty without a
// word: the request times out, and the box says so.
struct UnansweredCase {
  const char* label;
  const char* heroListReplies;
};

class UnansweredRequest : public LoginRoadScript, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredRequest, TheHeroScreenSaysTheRequestTimedOut) {
  const UnansweredCase& c = GetParam();
  Json::Value script = DemoWithHeroes();
  script["replies"]["401"] = ReadJson(c.heroListReplies);
  StartServer(Json::FastWriter().write(script));
  if (HasFatalFailure()) return;
  const std::string road = kToTheHeroes + "8 wait 353 1006\n";
  RunOnScreen(road, 1024, 768, 9);
  if (HasFatalFailure()) return;
  CUI* ui = static_cast<CUI*>(GetUI());
  auto* box = dynamic_cast<CDlgSysMessageBox*>(ui->GetDlg(ui->CreateDialog(CDlgSysMessageBox::IDD, 0)));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible()) << c.label;
  EXPECT_STREQ(box->m_stMsg.GetWindowText(), "The request timed out.") << c.label;
  int bagTabs = 0;
  for (const Json::Value& event : server.Events()) {
    if (jsonget::String(event, "event") == "frame" && jsonget::Int(event, "op") == 1301) ++bagTabs;
  }
  EXPECT_GE(bagTabs, 1) << c.label << ": the other request's answer came meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Replies, UnansweredRequest,
                         ::testing::Values(UnansweredCase{"a reply of the wrong op", R"([{"body": {"op": 404}}])"},
                                           UnansweredCase{"a dropped reply", "[]"}));

// The server goes away while the hero screen is open. The lost connection's
// box offers to log in again; each attempt that fails (nothing listens any
// more) is told by a box in front of the hero screen, the second as the
// first, on both screens. The script's clicks fail on a box that another
// window covers, and its waits on a box that never comes.
class FailedReconnect : public LoginRoadScript, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FailedReconnect, EachFailedAttemptIsToldInFrontOfTheWindow) {
  StartServer(Json::FastWriter().write(DemoWithHeroes()));
  if (HasFatalFailure()) return;
  // Once the hero screen has asked for its bag tabs, the server quits.
  std::thread ender([this] {
    if (server.WaitForEvent("frame", 1301, 120000)) server.Command(R"({"cmd":"quit"})");
  });
  const std::string road = std::string(kToTheHeroes) +
      "8 wait 172 1006\n"
      "# the server has gone: the lost connection's box\n"
      "9 wait 353 1006\n"
      "9 click 353 1006\n"
      "# the attempt fails, and is told; so is the next one\n"
      "10 wait 353 1006\n"
      "10 click 353 1006\n"
      "11 wait 353 1006\n";
  const auto [width, height] = GetParam();
  RunOnScreen(road, width, height, 12);
  ender.join();
  if (HasFatalFailure()) return;
  CUI* ui = static_cast<CUI*>(GetUI());
  auto* box = dynamic_cast<CDlgSysMessageBox*>(ui->GetDlg(ui->CreateDialog(CDlgSysMessageBox::IDD, 0)));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_STREQ(box->m_stMsg.GetWindowText(), "Connecting to the server timed out.");
  EXPECT_STREQ(box->m_btnConfirm.GetWindowText(), "Log in again");
}

INSTANTIATE_TEST_SUITE_P(Screens, FailedReconnect,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(480, 320)));
// Counts the bytes of every text measured through the renderer in use, so
// that a test sees what fitting its texts cost. Past its budget it measures
// nothing (width 0): a fit whose work grows with the square of a text then
// ends at once, and the test reports it rather than running for minutes.
class MeasureBudget : public testsupport::UIRendererLayer {
 public:
  explicit MeasureBudget(size_t budget) : m_budget(budget) {}

  size_t Measured() const { return m_measured; }

  K5_SIZE CalcuTextExtent(const char* text, const char* face, int size) override {
    m_measured += text ? std::strlen(text) : 0;
    if (m_measured > m_budget) return {0, size};
    return m_inner.CalcuTextExtent(text, face, size);
  }

 private:
  size_t m_budget;
  size_t m_measured = 0;
};

// A text of that many characters, Latin words and Chinese ones (UTF-8).
std::string LongText(const char* start, size_t characters) {
  const char* const words[] = {" of the", " \xe5\x8c\x97\xe5\xb1\xb1", " Northern", " Hills"};  // 北山
  std::string text = start;
  size_t count = text.size();
  for (size_t i = 0; count < characters; ++i) {
    text += words[i % 4];
    count += i % 4 == 1 ? 3 : std::strlen(words[i % 4]);
  }
  return text;
}

// What a label shows of a GB18030 text: all of it, or its start cut between
// two characters and ended by the ellipsis.
void ExpectWholeOrItsStart(const std::string& shown, const std::string& text, const char* what) {
  if (shown == text) return;
  const std::string ellipsis = "\xA1\xAD";
  ASSERT_GT(shown.size(), ellipsis.size()) << what << ": " << shown;
  EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << what << ": " << shown;
  const size_t kept = shown.size() - ellipsis.size();
  EXPECT_EQ(text.compare(0, kept, shown, 0, kept), 0) << what << ": " << shown;
  size_t at = 0;
  while (at < kept) at += static_cast<size_t>(Gb18030CharLength(text.c_str() + at));
  EXPECT_EQ(at, kept) << what << ": cut inside a character";
}

template <typename Dialog>
Dialog* Shown(int id) {
  IUI* ui = GetUI();
  return dynamic_cast<Dialog*>(static_cast<CUI*>(ui)->GetDlg(ui->CreateDialog(id, 0)));
}

// The name, the title and a chat line of the world map, each of that many
// characters, for a known account. The long ones take the road in the frames
// of the short ones, and the player reads the start of each: the name in its
// label and on its tab (shortened before an ellipsis where too long), the
// title in its label, the chat line on the chat page. Fitting them costs in
// proportion to their length (the work of measuring them a few times over,
// not once for each character dropped).
struct WorldTexts {
  const char* name;
  size_t characters;
};

class LongWorldTexts : public LoginRoadScript, public ::testing::WithParamInterface<WorldTexts> {};

TEST_P(LongWorldTexts, ReachTheWorldMapAndShowTheirStart) {
  const std::string name = LongText("Lady", GetParam().characters);
  const std::string title = LongText("Warden", GetParam().characters);
  const std::string chat = LongText("Hear", GetParam().characters);
  Json::Value script = ReadJson(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json"));
  Json::Value& replies = script["replies"];
  // Compressed, as a server sends a long reply: a unit holds 64 kB.
  // The own information answers a request naming no one, or the role's id.
  Json::Value& ownInfo = replies["215"]["cases"]["null"][0];
  Json::Value& ownInfoById = replies["215"]["cases"]["10001"][0];
  for (Json::Value* reply : {&replies["201"][0], &replies["201"][1], &ownInfo, &ownInfoById}) {
    (*reply)["mode"] = "compress";
  }
  replies["201"][0]["body"]["nickname"] = name;
  replies["201"][1]["body"]["official"] = title;
  ownInfo["body"]["official"] = title;
  ownInfoById["body"]["official"] = title;
  StartServer(Json::FastWriter().write(script));
  if (HasFatalFailure()) return;

  const size_t textBytes = name.size() + title.size() + chat.size();
  const size_t budget = 1000000 + 30 * textBytes;
  ASSERT_TRUE(testsupport::WriteFile(doc + "/road.txt", RoadToTheLoading("6 wait scene 1\n")));
  app::AppOptions options;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.frames = 7;
  options.input = doc + "/road.txt";
  app::CAppShell shell(options);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  MeasureBudget measured(budget);
  ASSERT_EQ(shell.Run(), 0) << "a click or a wait of the road failed";
  EXPECT_EQ(shell.Frame(), 7);
  ASSERT_NE(CSystemDirector::getActiveScene(), nullptr);
  EXPECT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_WORLDMAP);

  // A player's line on the world channel, while the map is shown.
  Json::Value push;
  push["cmd"] = "send";
  push["mode"] = "compress";
  push["body"] = ReadJson(R"({"op":11,"type":2,"id":2001,"name":"Bram","chatdata":"1"})");
  push["body"]["msg"] = chat;
  ASSERT_TRUE(server.Command(Json::FastWriter().write(push)));
  auto* chatView = Shown<CDlgChatView>(CDlgChatView::IDD);
  ASSERT_NE(chatView, nullptr);
  const std::string& page = chatView->m_editPages[0].GetText();
  // The page keeps its newest lines: the end of the line as far as the chat
  // keeps a line's text, and the whole of a short one. A long line's start
  // (its sender) has scrolled off the kept lines, so the wait is on its end.
  const std::string body = Utf8ToGb18030(CutChatBody(chat).c_str());
  const std::string end = body.substr(body.rfind(' ')) + "\n";
  const auto endsThePage = [&] {
    return page.size() >= end.size() && page.compare(page.size() - end.size(), end.size(), end) == 0;
  };
  // The deadline only bounds a failure: the line comes in a few frames.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!endsThePage() && std::chrono::steady_clock::now() < deadline) {
    platform::ClockAdvanceMs(33);
    shell.DrawView();
  }
  EXPECT_TRUE(endsThePage()) << page.substr(page.size() - std::min<size_t>(page.size(), 200));
  if (CutChatBody(chat) == chat) {
    EXPECT_NE(page.find("Bram:" + body), std::string::npos) << page;
  }

  auto* bar = Shown<CDlgMainSource>(CDlgMainSource::IDD);
  ASSERT_NE(bar, nullptr);
  const std::string gbName = Utf8ToGb18030(name.c_str());
  const CCtrlStatic::DrawnCaption& label = bar->m_stNickname.Drawn();
  ExpectWholeOrItsStart(label.text, gbName, "the name's label");
  EXPECT_LE(label.width, bar->m_stNickname.GetWidth() - 2) << label.text;
  const CCtrlButton::DrawnCaption& tab = bar->m_btnDrag.Drawn();
  ExpectWholeOrItsStart(tab.text, gbName, "the name's tab");
  EXPECT_LE(tab.width, bar->m_btnDrag.GetWidth() - 2 * CCtrlButton::kFrameRim) << tab.text;
  EXPECT_EQ(bar->m_stOfficial.GetWindowText(), Utf8ToGb18030(title.c_str()));

  EXPECT_LE(measured.Measured(), budget) << "fitting " << textBytes << " bytes of texts measured "
                                         << measured.Measured() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongWorldTexts,
                         ::testing::Values(WorldTexts{"Short", 20}, WorldTexts{"HundredThousand", 100000}),
                         [](const ::testing::TestParamInfo<WorldTexts>& info) { return info.param.name; });

}  // namespace loginroadscript_test
