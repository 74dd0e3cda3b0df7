// A request's loading wait against a server that answers at once: the
// reply can end the wait before Send even returns, and must still leave the
// screen unlocked, with no time-out notice later. Against the scripted
// server, a request the player was told had timed out stays failed when its
// answer comes after all.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/NetDataCenter.h"
#include "core/net/NetClientHooks.h"
#include "core/scenes/LoadingLayer.h"
#include "engine/BaseFunc.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"

namespace requestwait_test {

std::vector<std::string> g_notices;

void RecordNotice(const char* text) { g_notices.push_back(text); }

// The send path's seam: the bytes "leave" and, when a reply is set, the
// receive thread's hand-over runs before Send returns.
class CInstantServerCenter : public CNetDataCenter {
 public:
  int Send(const char* /*data*/, unsigned long /*length*/) override {
    if (!connected) return 0;
    ++sent;
    if (!reply.empty()) pushNetData(reply.c_str(), 0);
    return 1;
  }

  bool connected = true;
  std::string reply;
  int sent = 0;
};

// The network client's wait goes to a loading layer of the test's own, as
// the game object wires it.
class LayerHooks : public INetClientHooks {
 public:
  explicit LayerHooks(CLoadingLayer& layer) : m_layer(layer) { SetNetClientHooks(this); }
  ~LayerHooks() override { SetNetClientHooks(nullptr); }
  void StartLoading(int timeoutMs) override { m_layer.startLoading(timeoutMs); }
  void EndLoading() override { m_layer.endLoading(); }

 private:
  CLoadingLayer& m_layer;
};

struct WaitCase {
  const char* label;
  int op;
  bool connected;
  const char* reply;  // delivered during Send; empty: none
  int result;
  bool lockedAfterSend;
  size_t notices;  // after the time-out has long passed
};

// A loading layer of the test's own on the manual clock, the notices it
// gives recorded, and the send seam; nothing left queued afterwards.
class InstantWaitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_notices.clear();
    platform::ClockUseManual(100, 0);
    CLoadingLayer::SetTimeoutNotice(RecordNotice);
  }
  void TearDown() override {
    CLoadingLayer::SetTimeoutNotice(nullptr);
    platform::ClockUseReal();
    while (getNetDataCenter()->remove_FrontNetData()) {
    }
  }
  // The frame loop's check, frame by frame, well past the 10 s time-out.
  void RunPastTheTimeout() {
    for (int frame = 0; frame < 400; ++frame) {
      platform::ClockAdvanceMs(33);
      layer.process(nullptr);
    }
  }

  CLoadingLayer layer;
  LayerHooks hooks{layer};
  CInstantServerCenter center;
};

class RequestWaitTest : public InstantWaitFixture, public ::testing::WithParamInterface<WaitCase> {};

SHARES_A_PROCESS(RequestWaitTest);

TEST_P(RequestWaitTest, TheWaitEndsWithItsReplyWhenever) {
  const WaitCase& c = GetParam();
  center.connected = c.connected;
  center.reply = c.reply;
  EXPECT_EQ(center.SendOP_ToService(c.op, "{}"), c.result) << c.label;
  EXPECT_EQ(layer.isLocked(), c.lockedAfterSend) << c.label;
  RunPastTheTimeout();
  EXPECT_FALSE(layer.isLocked()) << c.label;
  EXPECT_EQ(g_notices.size(), c.notices) << c.label;
  // The reply is still handed on to the frame loop (through the request
  // proxy, to the program's received-packet queue).
  int queued = 0;
  while (getNetDataCenter()->remove_FrontNetData()) ++queued;
  EXPECT_EQ(queued, *c.reply ? 1 : 0) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RequestWaitTest,
    ::testing::Values(WaitCase{"reply during the send", 301, true, R"({"op":302,"ret":0})", 1, false, 0},
                      WaitCase{"generic result during the send", 203, true, R"({"op":104,"ret":0,"c_op":203})", 1,
                               false, 0},
                      WaitCase{"no reply: the wait times out once", 301, true, "", 1, true, 1},
                      WaitCase{"a ping waits for nothing", 1, true, "", 1, false, 0},
                      WaitCase{"a failed send leaves no wait", 301, false, "", 0, false, 0}));

// A wait ends on the answer to its own request: its reply op (the request's
// op + 1) or the shared result naming it. Any other reply is handed on and
// leaves the wait running, so a request whose answer does not come ends in
// the time-out notice even when other replies come meanwhile.
struct AnswerCase {
  const char* label;
  std::vector<int> sent;
  std::vector<const char*> replies;  // delivered after every send
  bool lockedAfterReplies;
  size_t notices;  // after the time-out has long passed
};

class RequestAnswerTest : public InstantWaitFixture, public ::testing::WithParamInterface<AnswerCase> {};

SHARES_A_PROCESS(RequestAnswerTest);

TEST_P(RequestAnswerTest, OnlyItsOwnAnswerEndsAWait) {
  const AnswerCase& c = GetParam();
  for (int op : c.sent) ASSERT_EQ(center.SendOP_ToService(op, "{}"), 1) << c.label;
  for (const char* reply : c.replies) center.pushNetData(reply, 0);
  EXPECT_EQ(layer.isLocked(), c.lockedAfterReplies) << c.label;
  RunPastTheTimeout();
  EXPECT_FALSE(layer.isLocked()) << c.label;
  EXPECT_EQ(g_notices, std::vector<std::string>(c.notices, CLoadingLayer::TimeoutText())) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RequestAnswerTest,
    ::testing::Values(
        AnswerCase{"a reply of the wrong op", {401}, {R"({"op":406})"}, true, 1},
        AnswerCase{"a message the server pushes", {2701}, {R"({"op":11,"msg":"hi"})"}, true, 1},
        AnswerCase{"the shared result naming another request", {401}, {R"({"op":104,"ret":0,"c_op":403})"}, true, 1},
        AnswerCase{"a dropped reply, then another request's", {401, 1701}, {R"({"op":1702})"}, true, 1},
        AnswerCase{"both answered, the later first", {401, 1701}, {R"({"op":1702})", R"({"op":402})"}, false, 0},
        AnswerCase{"answered by the shared result", {2703}, {R"({"op":104,"ret":1,"c_op":2703})"}, false, 0},
        AnswerCase{"one request sent twice waits for both answers", {2403, 2403}, {R"({"op":2404})"}, true, 1},
        AnswerCase{"and ends with the second", {2403, 2403}, {R"({"op":2404})", R"({"op":2404})"}, false, 0},
        AnswerCase{"the guide's end answered by the guide step", {2101}, {R"({"op":2104,"guideStep":0})"}, false,
                   0},
        AnswerCase{"a seizure answered by its room's news", {1019}, {R"({"op":1042,"type":6})"}, false, 0}));

// The frame loop may answer a reply with a new request at once: by the time
// the reply is in the queue its wait has ended, so that end cannot cut the
// new request's wait short.
class QueueWatchingHooks : public INetClientHooks {
 public:
  QueueWatchingHooks() { SetNetClientHooks(this); }
  ~QueueWatchingHooks() override { SetNetClientHooks(nullptr); }
  void StartLoading(int) override {}
  void EndLoading() override { queuedAtEnd.push_back(static_cast<CNetDataCenter*>(getNetDataCenter())->QueuedPackets()); }
  std::vector<size_t> queuedAtEnd;
};

SHARES_A_PROCESS(RequestWaitOrder);

TEST(RequestWaitOrder, TheWaitEndsBeforeTheReplyIsHandedOn) {
  QueueWatchingHooks hooks;
  CNetDataCenter& queue = *static_cast<CNetDataCenter*>(getNetDataCenter());
  while (queue.remove_FrontNetData()) {
  }
  CInstantServerCenter center;
  center.reply = R"({"op":302,"ret":0})";
  ASSERT_EQ(center.SendOP_ToService(301, "{}"), 1);
  ASSERT_EQ(hooks.queuedAtEnd.size(), 1u);
  EXPECT_EQ(hooks.queuedAtEnd[0], 0u);
  EXPECT_EQ(queue.QueuedPackets(), 1u);
}

// The server holds its answer to 4001 back for three seconds of real time,
// and answers the requests read after it (one connection reads one request
// after the other) behind it: 4003 with the shared result, 4005 and 4007
// with a reply of the next op.
const char kLateScript[] = R"({"replies": {
  "4001": [{"body": {"op": 4002}, "delay_ms": 3000}],
  "4003": [{"body": {"op": 104, "ret": 0, "c_op": 4003}}],
  "4005": [{"body": {"op": 4006}}],
  "4007": [{"body": {"op": 4008}}]}})";

class LateReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_notices.clear();
    CLoadingLayer::SetTimeoutNotice(RecordNotice);
    SetLogFolderPath(testsupport::DocDir());
    ASSERT_TRUE(server.Start(kLateScript));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(server));
    while (testsupport::NetCenter().remove_FrontNetData()) {
    }
    platform::ClockUseManual(100, 0);
  }
  void TearDown() override {
    testsupport::NetCenter().Shutdown();
    CLoadingLayer::SetTimeoutNotice(nullptr);
    platform::ClockUseReal();
  }

  CLoadingLayer layer;
  LayerHooks hooks{layer};
  testsupport::ScriptedServer server;
};

// The answers to requests the time-out notice gave up reach neither the
// frame loop nor a wait running then, each dropped with a line naming its
// op; a request asked again after the notice gets its answer, and so does
// one sent afterwards, and a message the server pushes meanwhile.
TEST_F(LateReplyTest, AnswersToRequestsTheNoticeGaveUpAreDropped) {
  CNetDataCenter& center = testsupport::NetCenter();
  for (int op : {4001, 4003, 4005}) ASSERT_EQ(center.SendOP(op, "{}"), 1);
  ASSERT_TRUE(layer.isLocked());
  platform::ClockAdvanceMs(10001);
  layer.process(nullptr);
  ASSERT_EQ(g_notices, std::vector<std::string>{CLoadingLayer::TimeoutText()});
  // The first answer is held back for seconds: none has come yet.
  ASSERT_EQ(center.QueuedPackets(), 0u);

  ASSERT_EQ(center.SendOP(4005, "{}"), 1);
  ASSERT_TRUE(server.Command(R"({"cmd": "send", "body": {"op": 4010}})"));
  ASSERT_EQ(center.SendOP(4007, "{}"), 1);
  std::vector<int> ops;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ops.empty() || ops.back() != 4008) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the answer to 4007 never came";
    Json::Value reply;
    if (!center.read_FrontNetData(reply)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    center.remove_FrontNetData();
    ops.push_back(jsonget::Int(reply, "op"));
  }
  // The push comes at once; the answers behind the held one come in order:
  // 4005's first counts as the answer to it asked again.
  EXPECT_EQ(ops, (std::vector<int>{4010, 4006, 4006, 4008}));
  EXPECT_FALSE(layer.isLocked());
  EXPECT_EQ(g_notices.size(), 1u);
  const std::string logs = testsupport::DayLogs();
  EXPECT_NE(logs.find("the reply (op 4002) to op 4001 came after the request timed out; dropped"), std::string::npos)
      << logs;
  EXPECT_NE(logs.find("the reply (op 104) to op 4003 came after the request timed out; dropped"), std::string::npos)
      << logs;
}

}  // namespace requestwait_test
