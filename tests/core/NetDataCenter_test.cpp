/*
 * Feeds hand-made server messages to the network client and checks what comes out: the queue the
 * main thread reads, the key variables, the connection state and the calls recorded by the hooks.
 * A message passes two stages. Pushing it deciphers and parses it, and already takes new keys or
 * counts a pong; reading or removing it at the front of the queue applies the remaining steps,
 * such as starting the ping timer or caching a manor. The client comes from getNetDataCenter() and
 * the keys are globals, so a test sets the keys and state it depends on before it pushes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "RecordingNetHooks.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "core/NetDataCenter.h"
#include "core/net/NetKeys.h"
#include "core/net/PacketCipher.h"
#include "engine/BaseFunc.h"
#include "platform/ClientSettings.h"

namespace netdatacenter_test {

// The network client without a connection: replies are fed as the receive
// thread would feed them.
class NetDataCenterTest : public ::testing::Test {
 protected:
  NetDataCenterTest() : hooks(true) {}

  // The cast is not checked at run time, so it holds only while getNetDataCenter() hands out a
  // CNetDataCenter.
  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  // A message body as the server sends it, enciphered with the current
  // server key; compressed when flags say so.
  void Push(const std::string& json, uint8_t flags = 0) {
    std::string payload = json;
    // Either of the two low bits asks for compression. It must come before enciphering, since the
    // receiver deciphers first and then inflates.
    if (flags & 0x03) {
      // compressBound gives the worst-case size; compress then stores the real length in size, and
      // the resize cuts off the unused tail, which would otherwise be enciphered and sent too.
      uLongf size = compressBound(json.size());
      payload.assign(size, '\0');
      compress(reinterpret_cast<Bytef*>(&payload[0]), &size, reinterpret_cast<const Bytef*>(json.data()), json.size());
      payload.resize(size);
    }
    // The key is read at each push, so a message pushed after a login reply with a new crykey goes
    // out under that new key.
    GetPacketCipher().Encrypt(reinterpret_cast<uint8_t*>(&payload[0]), payload.size(), sKey.load());
    // The flag byte stays in clear in front of the enciphered payload; the body is one byte longer
    // than the payload.
    const std::string body = std::string(1, static_cast<char>(flags)) + payload;
    Center().pushNetData(body.data(), static_cast<int>(body.size()));
  }

  // Empties the queue and returns the ops in order, with -1 for a message that has no op. Reading
  // leaves the message at the front, so without the remove the loop would never end.
  std::vector<int> DrainOps() {
    std::vector<int> ops;
    Json::Value value;
    while (Center().read_FrontNetData(value)) {
      ops.push_back(value.isMember("op") ? value["op"].asInt() : -1);
      Center().remove_FrontNetData();
    }
    return ops;
  }

  testsupport::RecordingNetHooks hooks;
};

TEST_F(NetDataCenterTest, LoginReplyTakesKeysAndStartsOnePingTimer) {
  Center().InitNetSokcet();
  sKey.store(0x2468ACE0);
  // 3000000000 does not fit a signed 32-bit integer, so this also checks that the key is read as
  // unsigned.
  Push(R"({"op":6,"ret":0,"crykey":3000000000,"crykeyc":77})", 0x01);
  EXPECT_EQ(3000000000u, sKey.load());
  EXPECT_EQ(77u, cKey.load());
  EXPECT_EQ(77u, cKey0.load());
  // No login was sent here: the reply ends no wait.
  EXPECT_EQ(0, hooks.endLoading.load());

  // The timer starts when the main thread takes the reply, once.
  EXPECT_TRUE(hooks.timersSet.empty());
  Json::Value reply;
  ASSERT_EQ(1, Center().read_FrontNetData(reply));
  // A second read returns the same message, as nothing was removed, and must not start a second
  // timer.
  ASSERT_EQ(1, Center().read_FrontNetData(reply));
  EXPECT_EQ(6, reply["op"].asInt());
  ASSERT_EQ(1u, hooks.timersSet.size());
  EXPECT_EQ(30000, hooks.timerIntervals[0]);
  Center().remove_FrontNetData();

  // A second login reply replaces the timer; the next key comes with the
  // new server key.
  Push(R"({"op":6,"ret":0})");
  EXPECT_EQ(3000000000u, sKey.load());
  // Draining is what takes the second reply, so it has to come before the timer checks below.
  EXPECT_EQ((std::vector<int>{6}), DrainOps());
  EXPECT_EQ((std::vector<int>{1}), hooks.timersKilled);
  EXPECT_EQ(2u, hooks.timersSet.size());
}

TEST_F(NetDataCenterTest, LoginReplyWithoutServerKeyKeepsTheStartValue) {
  sKey.store(0x2468ACE0);
  cKey.store(0x13572468);
  // This key is hexadecimal text, not a number: "0x10" becomes 16. With no crykey in the reply,
  // only the client key changes.
  Push(R"({"op":6,"ret":0,"crykeyc":"0x10"})");
  EXPECT_EQ(0x2468ACE0u, sKey.load());
  EXPECT_EQ(16u, cKey.load());
}

// A non-zero ret moves the state from 1 to 2 without a lock call, unlike a lost connection, and
// the reply still reaches the reader of the queue.
TEST_F(NetDataCenterTest, RefusedLoginLogsOutQuietlyAndStillQueuesTheReply) {
  Center().SetNetState(1);
  Push(R"({"op":6,"ret":3})");
  EXPECT_EQ(2, Center().GetNetState());
  EXPECT_TRUE(hooks.Locks().empty());
  EXPECT_FALSE(Center().IsConnected());
  EXPECT_EQ((std::vector<int>{6}), DrainOps());
}

TEST_F(NetDataCenterTest, FourthMissedPongLocksTheScreenOnce) {
  Center().InitNetSokcet();
  Center().SetNetState(1);
  Push(R"({"op":6,"ret":0,"crykeyc":1000})");
  DrainOps();
  for (int ping = 1; ping <= 5; ++ping) {
    Center().SendPing();
    // Measured after each ping, the distance to cKey0 must stay within 1 to 99: a cKey0 of 1000
    // allows 1001 to 1099. The unsigned subtraction stays right if the key wraps.
    const uint32_t rolled = cKey.load() - cKey0.load();
    EXPECT_GE(rolled, 1u);
    EXPECT_LE(rolled, 99u);
    EXPECT_EQ(ping, Center().GetMissedPongs());
    // Pings 1 to 3 expect no lock; pings 4 and 5 both expect the single entry made at the fourth.
    EXPECT_EQ(ping >= 4 ? std::vector<int>{1} : std::vector<int>{}, hooks.Locks()) << "ping " << ping;
  }
  EXPECT_EQ(2, Center().GetNetState());
  EXPECT_EQ(0, hooks.startLoading.load());  // a ping is no request
}

TEST_F(NetDataCenterTest, PongIsCountedNotQueued) {
  Center().SendPing();
  Center().SendPing();
  const int endsBefore = hooks.endLoading.load();
  Push(R"({"op":2})");
  // One pong takes one off the count, from 2 to 1; it does not clear it.
  EXPECT_EQ(1, Center().GetMissedPongs());
  EXPECT_EQ(endsBefore, hooks.endLoading.load());
  EXPECT_TRUE(DrainOps().empty());
}

TEST_F(NetDataCenterTest, ResultWithoutOpIsQueuedWithoutEndingTheWait) {
  // Length 0 passes plain JSON as a C string, with no flag byte and no cipher.
  Center().pushNetData(R"({"passportId":"ab"})", 0);
  EXPECT_EQ(0, hooks.endLoading.load());
  // Nor does a result for a request that was never sent end a wait.
  Push(R"({"op":104,"ret":0,"c_op":300})");
  EXPECT_EQ(0, hooks.endLoading.load());
  EXPECT_EQ((std::vector<int>{-1, 104}), DrainOps());
}

TEST_F(NetDataCenterTest, ManorDetailIsCachedWhenTakenAndQueued) {
  Push(R"({"op":704,"id":12,"name":"first"})");
  Push(R"({"op":704,"id":12,"name":"second"})", 0x01);
  Json::Value reply;
  ASSERT_TRUE(Center().read_FrontNetData(reply));
  // Both details were pushed before this read, yet "first" is cached: the cache is filled when a
  // message is taken, not when it arrives.
  EXPECT_EQ("first", hooks.manors[12]["name"].asString());
  Center().remove_FrontNetData();
  // Removing without reading still applies the reply's steps.
  Center().remove_FrontNetData();
  EXPECT_EQ("second", hooks.manors[12]["name"].asString());
}

// Uses no fixture and so installs no recording hooks, which lets the client's default handling
// store the manor.
TEST(NetDataCenterDefaults, ManorDetailGoesToTheGlobalStateWhenTaken) {
  INetDataCenter* center = getNetDataCenter();
  center->pushNetData(R"({"op":704,"id":12,"name":"manor"})", 0);
  Json::Value cached;
  EXPECT_EQ(0, Vela_GLOBAL_DATA::GetManorInfo(12, cached));
  Json::Value reply;
  ASSERT_EQ(1, center->read_FrontNetData(reply));
  ASSERT_EQ(1, Vela_GLOBAL_DATA::GetManorInfo(12, cached));
  EXPECT_EQ("manor", cached["name"].asString());
}

// The day's log files of the documents folder, read whole.
std::string DayLogs() {
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::DocDir())) {
    // rfind with position 0 is a prefix test. The directory order is unspecified, so the joined
    // text is only fit for searching.
    if (entry.path().filename().string().rfind("K5_", 0) == 0) text += testsupport::ReadFile(entry.path().string());
  }
  return text;
}

TEST_F(NetDataCenterTest, LinesForEachMessageAreWrittenOnlyWhenDebugLogIsOn) {
  SetLogFolderPath(testsupport::DocDir());
  Push(R"({"op":202,"id":1})", 0x01);
  EXPECT_EQ(DayLogs().find("crypt data"), std::string::npos);
  EXPECT_EQ(DayLogs().find("uncompress"), std::string::npos);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/client.ini", "[net]\nDebugLog=1\n"));
  // The settings file just written counts only after a reload.
  GetClientSettings().Reload();
  Push(R"({"op":202,"id":1})", 0x01);
  EXPECT_NE(DayLogs().find("crypt data"), std::string::npos);
  EXPECT_NE(DayLogs().find("uncompress"), std::string::npos);
  EXPECT_EQ(DrainOps(), (std::vector<int>{202, 202}));
  SetLogFolderPath("");
}

// A caller must check the return value, because on 0 the argument still holds its old content.
TEST_F(NetDataCenterTest, ReadingAnEmptyQueueLeavesTheArgument) {
  Json::Value out("untouched");
  EXPECT_EQ(0, Center().read_FrontNetData(out));
  EXPECT_EQ("untouched", out.asString());
  EXPECT_EQ(0, Center().remove_FrontNetData());
}

TEST_F(NetDataCenterTest, UndecodableMessagesAreDropped) {
  // The flag byte announces compressed data, but the eight bytes after it are no zlib stream. The
  // pushes below fail later: a list, cut-off JSON, an empty text and a bare number are not
  // objects.
  const std::string garbage("\x01not zlib", 9);
  Center().pushNetData(garbage.data(), static_cast<int>(garbage.size()));
  Push("[1,2,3]");
  Push("{\"op\":");
  Center().pushNetData("", 0);
  Center().pushNetData("7", 0);
  EXPECT_TRUE(DrainOps().empty());
  EXPECT_EQ(0, hooks.endLoading.load());
}

TEST_F(NetDataCenterTest, OverlongRequestsAreRefusedNotCut) {
  EXPECT_EQ(0, Center().SendOP_ToService(300, std::string(1023, 'x').c_str()));
  EXPECT_EQ(0, Center().SendChatMsg(1, std::string(600, 'x').c_str(), std::string(600, 'y').c_str()));
  // A refused request must start no wait, since no reply would come to end it.
  EXPECT_EQ(0, hooks.startLoading.load());
  // Without a connection nothing can be sent either.
  EXPECT_EQ(0, Center().SendOP_ToService(300, "{}"));
  EXPECT_EQ(0, Center().Send("x", 1));
}

TEST(NetDataCenterQueue, BeyondTheHighWaterMarkTheConnectionCountsAsLost) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/client.ini", "[net]\nMaxQueuedPackets=3\n"));
  GetClientSettings().Reload();
  testsupport::RecordingNetHooks hooks(true);
  CNetDataCenter& center = *static_cast<CNetDataCenter*>(getNetDataCenter());
  center.SetNetState(1);
  // With the mark at 3, five packets go in and none is taken; the lock is recorded once, not again
  // for each further packet.
  for (int i = 0; i < 5; ++i) center.pushNetData(R"({"passportId":"ab"})", 0);
  EXPECT_EQ(5u, center.QueuedPackets());  // nothing is dropped
  EXPECT_EQ(std::vector<int>{1}, hooks.Locks());
  EXPECT_EQ(2, center.GetNetState());
}

}  // namespace netdatacenter_test
