// The network client against the scripted server over loopback: passport,
// login, key switch, requests and replies in every framing, pings, lost
// connections, the server list and the proxy's own-user cache.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "RecordingNetHooks.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/AsynTaskManager.h"
#include "core/NetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SysEvents.h"
#include "engine/BaseFunc.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"

namespace netintegration_test {

using testsupport::ScriptedServer;

constexpr int kWaitMs = 10000;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
  const int64_t deadline = NowMs() + timeoutMs;
  while (!done()) {
    if (NowMs() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class NetIntegrationTest : public ::testing::Test {
 protected:
  NetIntegrationTest() : hooks(false) {}

  void SetUp() override {
    ASSERT_TRUE(server.Start(Script()));
    ASSERT_TRUE(server.PointClientHere("HttpTimeoutMs=1500\n"));
    Center().InitNetSokcet();
  }
  void TearDown() override { Center().Shutdown(); }

  virtual std::string Script() { return "{}"; }

  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  // Takes queued replies until one with that op ("op" -1: none) arrives.
  bool WaitForReply(int op, Json::Value* out = nullptr, int timeoutMs = kWaitMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
      Json::Value value;
      while (Center().read_FrontNetData(value)) {
        Center().remove_FrontNetData();
        const int valueOp = value.isMember("op") ? jsonget::Int(value, "op") : -1;
        seenOps.push_back(valueOp);
        if (valueOp == op) {
          if (out) *out = value;
          return true;
        }
      }
      if (NowMs() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  void LogIn(const char* user = "player", const char* pass = "secret") {
    ASSERT_EQ(1, Center().GetPassPortId(1, user, pass));
    ASSERT_TRUE(WaitForReply(-1));
    ASSERT_EQ(1, Center().Login("127.0.0.1", server.GamePort(), "scripted"));
    ASSERT_TRUE(WaitForReply(6));
    ASSERT_TRUE(Center().IsConnected());
  }

  // Fires the ping timer once: a timer pass sees it, 30 s pass, a second
  // pass fires it.
  void PassThirtySeconds() {
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
    platform::ClockAdvanceMs(30000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }

  testsupport::RecordingNetHooks hooks;
  ScriptedServer server;
  std::vector<int> seenOps;  // every reply taken from the queue
};

SHARES_A_PROCESS(NetIntegrationTest);

TEST_F(NetIntegrationTest, PassportLoginAndRequestsUnderTheNewKeys) {
  // Quotes and separators in the account must neither break the form nor
  // add fields to the login text.
  const std::string user = "pl ayer\",\"userpass\":\"x&y=1";
  const std::string pass = "p\"a%ss\\";
  ASSERT_EQ(1, Center().GetPassPortId(1, user.c_str(), pass.c_str()));
  Json::Value http;
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs, &http));
  EXPECT_EQ("/index.php?act=Iphone.getPassportInfo", http["path"].asString());
  EXPECT_EQ(user, http["form"]["username"].asString());
  // The server's output never shows the password, only its mark.
  EXPECT_EQ("***", http["form"]["userpass"].asString());
  EXPECT_EQ(testsupport::PasswordMark(pass), http["userpass_crc32"].asUInt());
  EXPECT_EQ(std::string::npos, http["raw"].asString().find("a%25ss")) << http["raw"].asString();
  EXPECT_EQ("vel", http["form"]["token"].asString());
  EXPECT_NE(std::string::npos, http["content_type"].asString().find("application/x-www-form-urlencoded"));
  Json::Value passport;
  ASSERT_TRUE(WaitForReply(-1, &passport));
  EXPECT_EQ("P-" + user, passport["passportId"].asString());

  ASSERT_EQ(1, Center().Login("127.0.0.1", server.GamePort(), "scripted"));
  Json::Value login;
  ASSERT_TRUE(server.WaitForEvent("login", -1, kWaitMs, &login));
  EXPECT_TRUE(login["ok"].asBool());
  EXPECT_EQ("passport.vela.local", login["platform"].asString());
  EXPECT_EQ("P-" + user, login["passport"].asString());
  ASSERT_EQ(2u, login["account"].size());
  EXPECT_EQ(user, login["account"]["username"].asString());
  EXPECT_EQ("***", login["account"]["userpass"].asString());
  EXPECT_EQ(testsupport::PasswordMark(pass), login["userpass_crc32"].asUInt());
  Json::Value loginFrame;
  ASSERT_TRUE(server.WaitForEvent("frame", 5, kWaitMs, &loginFrame));
  EXPECT_EQ(std::string::npos, Json::FastWriter().write(loginFrame).find("a%ss")) << "the login frame shows the password";
  EXPECT_EQ(0, hooks.startLoading.load());  // the login waits without the overlay

  ASSERT_TRUE(WaitForReply(6));
  EXPECT_TRUE(Center().IsConnected());
  ASSERT_EQ(1, Center().SendOP(300, R"({"a":"\u00e9"})"));
  EXPECT_EQ(1, hooks.startLoading.load());
  EXPECT_EQ(10000, hooks.lastLoadingTimeout.load());
  Json::Value frame;
  ASSERT_TRUE(server.WaitForEvent("frame", 300, kWaitMs, &frame));
  EXPECT_EQ(R"({"a":"\u00e9"})", frame["fields"][0].asString());
  EXPECT_EQ(0x0C0FFEE5u, frame["key"].asUInt());  // enciphered with the key of the login reply
  Json::Value result;
  ASSERT_TRUE(WaitForReply(104, &result));
  EXPECT_EQ(300, result["c_op"].asInt());
  EXPECT_EQ(0, result["ret"].asInt());

  ASSERT_EQ(1, Center().SendChatMsg(3, "hello", nullptr));
  ASSERT_TRUE(server.WaitForEvent("frame", 10, kWaitMs, &frame));
  ASSERT_EQ(2u, frame["fields"].size());
  EXPECT_EQ("3", frame["fields"][0].asString());
  EXPECT_EQ("hello", frame["fields"][1].asString());
  EXPECT_EQ(1, hooks.startLoading.load());
}

class FramingTest : public NetIntegrationTest {
 protected:
  std::string Script() override {
    const std::string big = "\"" + std::string(6000, 'q') + "\"";
    return R"({"replies":{"400":[
      {"body":{"op":401,"n":1}, "mode":"plain"},
      {"body":{"op":401,"n":2,"big":)" + big + R"(}, "mode":"compress"},
      {"body":{"op":401,"n":3,"big":)" + big + R"(}, "mode":"fragment", "chunk":40},
      {"body":{"op":401,"n":4}, "mode":"split"},
      {"body":{"op":401,"n":5,"big":)" + big + R"(}, "mode":"split-fragment", "chunk":300}]}})";
  }
};

SHARES_A_PROCESS(FramingTest);

TEST_F(FramingTest, SplitCompressedAndFragmentedRepliesArrive) {
  LogIn();
  ASSERT_EQ(1, Center().SendOP(400, "{}"));
  for (int n = 1; n <= 5; ++n) {
    Json::Value reply;
    ASSERT_TRUE(WaitForReply(401, &reply)) << n;
    EXPECT_EQ(n, reply["n"].asInt());
    if (reply.isMember("big")) {
      EXPECT_EQ(std::string(6000, 'q'), reply["big"].asString());
    }
  }
  // Malformed units in between do not stop the stream.
  ASSERT_TRUE(server.Command(R"({"cmd":"raw","hex":"0000000204ff0003017878"})"));
  ASSERT_TRUE(server.Command(R"({"cmd":"send","body":{"op":402},"mode":"compress"})"));
  EXPECT_TRUE(WaitForReply(402));
  EXPECT_TRUE(Center().IsConnected());
}

TEST_F(NetIntegrationTest, PingsRollTheKeyAndMissedPongsLockTheScreen) {
  platform::ClockUseManual(1000, 0);
  LogIn();
  for (int ping = 0; ping < 3; ++ping) {
    PassThirtySeconds();
    Json::Value frame;
    ASSERT_TRUE(server.WaitForEvent("frame", 1, kWaitMs, &frame)) << ping;
    ASSERT_TRUE(WaitUntil([&] { return Center().GetMissedPongs() == 0; }));
    // The next request goes under the rolled key, which the server rolled
    // the same way.
    ASSERT_EQ(1, Center().SendOP(300, "{}"));
    ASSERT_TRUE(server.WaitForEvent("frame", 300, kWaitMs, &frame)) << ping;
    ASSERT_TRUE(WaitForReply(104));
  }
  EXPECT_EQ(3, hooks.startLoading.load());  // pings start no overlay
  EXPECT_EQ(0, std::count(seenOps.begin(), seenOps.end(), 2));  // pongs are not queued
  for (const Json::Value& event : server.Events()) EXPECT_NE("bad_frame", event["event"].asString());

  ASSERT_TRUE(server.Command(R"({"cmd":"pong","answer":false})"));
  for (int ping = 1; ping <= 5; ++ping) {
    PassThirtySeconds();
    ASSERT_TRUE(server.WaitForEvent("frame", 1, kWaitMs)) << ping;
    EXPECT_EQ(ping >= 4 ? std::vector<int>{1} : std::vector<int>{}, hooks.Locks()) << ping;
  }
  EXPECT_FALSE(Center().IsConnected());
  platform::ClockUseReal();
}

TEST_F(NetIntegrationTest, ServerCloseLocksTheScreenAndLoginReconnects) {
  LogIn();
  ASSERT_TRUE(server.Command(R"({"cmd":"close"})"));
  ASSERT_TRUE(WaitUntil([&] { return !hooks.Locks().empty(); }));
  EXPECT_EQ(std::vector<int>{1}, hooks.Locks());
  EXPECT_EQ(2, Center().GetNetState());
  EXPECT_FALSE(Center().IsConnected());

  // The lock box's button: the same server, a fresh login frame.
  ASSERT_EQ(1, Center().Login());
  ASSERT_TRUE(server.WaitFor(
      [](const Json::Value& e) { return e["event"].asString() == "login" && e["conn"].asInt() == 2; }, kWaitMs));
  ASSERT_TRUE(WaitForReply(6));
  EXPECT_TRUE(Center().IsConnected());
  EXPECT_EQ("scripted", Center().GetUrl());
  ASSERT_EQ(1, Center().SendOP(300, "{}"));
  EXPECT_TRUE(WaitForReply(104));
}

TEST_F(NetIntegrationTest, UnreachablePortReportsTheTimeOutState) {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  ASSERT_EQ(0, bind(probe, reinterpret_cast<sockaddr*>(&address), size));
  ASSERT_EQ(0, getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size));
  close(probe);  // nothing listens there now

  EXPECT_EQ(1, Center().Login("127.0.0.1", ntohs(address.sin_port), ""));
  ASSERT_TRUE(WaitUntil([&] { return !hooks.Locks().empty(); }));
  EXPECT_EQ(std::vector<int>{2}, hooks.Locks());
  EXPECT_EQ(3, Center().GetNetState());
  EXPECT_EQ(0, Center().Login("no.such.host.invalid", 80, ""));
}

TEST_F(NetIntegrationTest, ServerListArrivesAsOp999) {
  unsigned id = 0;
  ASSERT_TRUE(getAsynTaskManager()->createThread(GetServerListThread, nullptr, id));
  Json::Value list;
  ASSERT_TRUE(WaitForReply(999, &list));
  ASSERT_TRUE(getAsynTaskManager()->joinThread(id));
  // The scripted server's version follows its entries.
  EXPECT_TRUE(list["versionid"].isIntegral());
  EXPECT_GT(list["versionid"].asInt64(), 0);
  EXPECT_EQ(server.GamePort(), list["list"][0]["port"].asInt());
  Json::Value http;
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs, &http));
  EXPECT_EQ("/ios/vela/server2.ini", http["path"].asString());
  EXPECT_EQ("", http["raw"].asString());
  // The list answers no request of the game connection: it ends no wait.
  EXPECT_EQ(0, hooks.endLoading.load());
}

struct PassportCase {
  const char* name;
  const char* reply;  // the scripted HTTP reply
  int type;
  int result;
  bool queued;
  // Why there is no passport (for a result of 0): the service refused, or
  // its answer could not be read, or it gave none.
  INetDataCenter::PassportFailure failure = INetDataCenter::kPassportUnreachable;
};

TEST_F(NetIntegrationTest, PassportRepliesThatFail) {
  const auto refused = INetDataCenter::kPassportRefused;
  const auto unreadable = INetDataCenter::kPassportUnreadable;
  const PassportCase cases[] = {
      {"two characters", R"({"body":{"passportId":"ab"}})", 1, 1, true},
      {"one character", R"({"body":{"passportId":"a"}})", 1, 0, true, refused},
      {"no id", R"({"body":{"other":1}})", 1, 0, true, refused},
      {"an empty object", R"({"body":{}})", 1, 0, false, unreadable},
      {"an empty body", R"({"body":""})", 1, 0, false, unreadable},
      {"a list", R"({"body":[{"passportId":"abc"}]})", 1, 0, false, unreadable},
      {"no JSON", R"({"body":"<html>busy</html>"})", 1, 0, false, unreadable},
      {"server error", R"({"status":500,"body":{"passportId":"abc"}})", 1, 0, false},
      {"never answers", R"({"hang":5})", 1, 0, false},
      {"platform id", R"({"body":[1,{"user_id":"u77"}]})", 2, 1, true},
      {"platform refusal", R"({"body":[0,{"user_id":"u77"}]})", 2, 0, false, refused},
      {"platform id too short", R"({"body":[1,{"user_id":"u"}]})", 2, 0, true, refused},
      {"platform object, no list", R"({"body":{"user_id":"u77"}})", 2, 0, false, unreadable},
      {"platform list without the account", R"({"body":[1]})", 2, 0, false, unreadable},
      {"platform status no number", R"({"body":["1",{"user_id":"u77"}]})", 2, 0, false, unreadable},
  };
  for (const PassportCase& c : cases) {
    const std::string path =
        c.type == 2 ? "/index.php?act=Iphone.getPassportInfoById" : "/index.php?act=Iphone.getPassportInfo";
    ASSERT_TRUE(server.Command(std::string(R"({"cmd":"http","path":")") + path + R"(","reply":)" + c.reply + "}"));
    const int64_t start = NowMs();
    EXPECT_EQ(c.result, Center().GetPassPortId(c.type, "acct", c.type == 2 ? nullptr : "pw")) << c.name;
    EXPECT_LT(NowMs() - start, 4000) << c.name;  // bounded by the HTTP time-out
    if (c.result == 0) {
      EXPECT_EQ(c.failure, Center().LastPassportFailure()) << c.name;
    }
    Json::Value queued;
    EXPECT_EQ(c.queued, Center().read_FrontNetData(queued) == 1) << c.name;
    while (Center().remove_FrontNetData()) {
    }
  }
  Json::Value http;
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs, &http));
}

class OwnRecordTest : public NetIntegrationTest {
 protected:
  std::string Script() override { return R"({"replies":{"201":[{"body":{"op":202,"coin":10}}]}})"; }
};

TEST_F(OwnRecordTest, ProxyAnswersRepeatedOwnUserRequestsFromTheRecord) {
  LogIn();
  CNetServiceProxy* proxy = GetNetServiceProxy();
  proxy->SetUseBuffer(true);
  ASSERT_EQ(1, Center().SendOP(201, nullptr));
  ASSERT_TRUE(WaitForReply(202));
  ASSERT_EQ(1, Center().SendOP(201, nullptr));
  ASSERT_TRUE(WaitForReply(202));

  // The server announces a change: the next request goes out again.
  ASSERT_TRUE(server.Command(R"({"cmd":"send","body":{"op":242}})"));
  ASSERT_TRUE(WaitForReply(242));
  ASSERT_EQ(1, Center().SendOP(201, nullptr));
  ASSERT_TRUE(WaitForReply(202));
  int sent = 0;
  for (const Json::Value& event : server.Events())
    if (event["event"].asString() == "frame" && event["op"].asInt() == 201) ++sent;
  EXPECT_EQ(2, sent);
  proxy->SetUseBuffer(false);
}

// One clock for the times a script writes from the server's clock: a time
// gone by (a letter's) is told alike by every reply that tells it, however
// long after the first, while a time ahead (a countdown's end) stays that
// far ahead of the clock. The server's clock is stepped, not waited for.
class ServerClockTest : public NetIntegrationTest {
 protected:
  std::string Script() override {
    return R"({"replies":{
      "1701":[{"body":{"op":1702,"mails":[{"id":101,"time":1765696400}]},"fromNow":{"mails.0.time":-6600}}],
      "1707":[{"body":{"op":1708,"id":101,"time":1765696400,"end":1700000000},
               "fromNow":{"time":-6600,"end":600}}]}})";
  }
};

TEST_F(ServerClockTest, ALetterHasOneTimeWhileACountdownKeepsItsLead) {
  LogIn();
  Json::Value list, reader, later;
  ASSERT_EQ(1, Center().SendOP(1701, nullptr));
  ASSERT_TRUE(WaitForReply(1702, &list));
  ASSERT_TRUE(server.Command(R"({"cmd":"clock","advance":7})"));
  ASSERT_EQ(1, Center().SendOP(1707, R"({"id":101})"));
  ASSERT_TRUE(WaitForReply(1708, &reader));
  ASSERT_TRUE(server.Command(R"({"cmd":"clock","advance":100})"));
  ASSERT_EQ(1, Center().SendOP(1707, R"({"id":101})"));
  ASSERT_TRUE(WaitForReply(1708, &later));
  const Json::Int64 told = list["mails"][0]["time"].asInt64();
  EXPECT_EQ(reader["time"].asInt64(), told);
  EXPECT_EQ(later["time"].asInt64(), told);
  // The countdown's end moved on with the clock, 600 s ahead each time (a
  // real second may pass between the two asks).
  const Json::Int64 moved = later["end"].asInt64() - reader["end"].asInt64();
  EXPECT_GE(moved, 100);
  EXPECT_LE(moved, 110);
  EXPECT_GE(reader["end"].asInt64() - told, 6600 + 600 + 7);
}

}  // namespace netintegration_test
