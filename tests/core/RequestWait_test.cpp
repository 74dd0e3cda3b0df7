// A request's loading wait against a server that answers at once: the
// reply can end the wait before Send even returns, and must still leave the
// screen unlocked, with no time-out notice later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharedProcess.h"
#include "core/NetDataCenter.h"
#include "core/net/NetClientHooks.h"
#include "core/scenes/LoadingLayer.h"
#include "platform/Clock.h"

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

class RequestWaitTest : public ::testing::TestWithParam<WaitCase> {
 protected:
  void SetUp() override {
    g_notices.clear();
    platform::ClockUseManual(100, 0);
    CLoadingLayer::SetTimeoutNotice(RecordNotice);
  }
  void TearDown() override {
    CLoadingLayer::SetTimeoutNotice(nullptr);
    platform::ClockUseReal();
  }

  CLoadingLayer layer;
  LayerHooks hooks{layer};
  CInstantServerCenter center;
};

SHARES_A_PROCESS(RequestWaitTest);

TEST_P(RequestWaitTest, TheWaitEndsWithItsReplyWhenever) {
  const WaitCase& c = GetParam();
  center.connected = c.connected;
  center.reply = c.reply;
  EXPECT_EQ(center.SendOP_ToService(c.op, "{}"), c.result) << c.label;
  EXPECT_EQ(layer.isLocked(), c.lockedAfterSend) << c.label;
  // The frame loop's check, frame by frame, well past the 10 s time-out.
  for (int frame = 0; frame < 400; ++frame) {
    platform::ClockAdvanceMs(33);
    layer.process(nullptr);
  }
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

}  // namespace requestwait_test
