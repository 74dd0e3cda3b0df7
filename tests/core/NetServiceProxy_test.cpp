/*
 * Checks when the request proxy answers an own-user request (op 201) from its stored 202 reply and
 * when it asks the server. Replies enter through Update_NetPkg; the fake center lists requests
 * that went out in sent, and delivered or replayed replies in queued, so the two lists tell the
 * paths apart. A manual clock makes the record's lifetime exact. The last test covers the files
 * the proxy writes for chosen ops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "platform/Clock.h"

namespace netserviceproxy_test {

// Records what the proxy sends and queues.
class FakeCenter : public INetDataCenter {
 public:
  int InitNetSokcet() override { return 1; }
  int Send(const char*, unsigned long) override { return 1; }
  void SetNetState(int) override {}
  bool IsConnected() override { return true; }
  int SendOP(int, const char*) override { return 1; }
  int SendOP_ToService(int op, const char*) override {
    sent.push_back(op);
    return 1;
  }
  int SendChatMsg(int, const char*, const char*) override { return 1; }
  void pushNetData(const char*, int) override {}
  // Keeps a copy, so later changes to the proxy's record do not alter what was queued earlier.
  int append_NetData(Json::Value& value) override {
    queued.push_back(value);
    return 1;
  }
  int read_FrontNetData(Json::Value&) override { return 0; }
  int remove_FrontNetData() override { return 0; }
  int Login(const char*, const char*, char*) override { return 1; }
  int Login(const char*, int, const char*) override { return 1; }
  int Login() override { return 1; }
  int LoginOut() override { return 1; }
  int GetPassPortId(int, const char*, const char*) override { return 1; }
  int RequestPassPortId(int, const char*, const char*) override { return 1; }
  std::string GetUrl() override { return std::string(); }

  std::vector<int> sent;
  std::vector<Json::Value> queued;
};

Json::Value Reply(int op) {
  Json::Value value;
  value["op"] = op;
  value["coin"] = 5;
  return value;
}

class ProxyTest : public ::testing::Test {
 protected:
  ProxyTest() : proxy(&center) { platform::ClockUseManual(100, 0); }
  // The clock is shared by the process, so it goes back to real time for the tests that follow.
  ~ProxyTest() override { platform::ClockUseReal(); }

  void Deliver(int op) {
    Json::Value value = Reply(op);
    proxy.Update_NetPkg(value);
  }

  // Declared before the proxy so that it is built first and destroyed last; the proxy holds its
  // address.
  FakeCenter center;
  CNetServiceProxy proxy;
};

SHARES_A_PROCESS(ProxyTest);

TEST_F(ProxyTest, WithBufferingOffEveryOwnUserRequestIsSent) {
  Deliver(202);
  EXPECT_EQ(1u, center.queued.size());
  EXPECT_EQ(1, proxy.SendOP(201, nullptr));
  EXPECT_EQ(1, proxy.SendOP(201, nullptr));
  EXPECT_EQ((std::vector<int>{201, 201}), center.sent);
}

TEST_F(ProxyTest, StoredRecordAnswersForOneHour) {
  proxy.SetUseBuffer(true);
  Deliver(202);
  // One millisecond short of an hour (3600000 ms) the record still answers; at exactly one hour it
  // no longer does.
  platform::ClockAdvanceMs(3599999);
  EXPECT_EQ(1, proxy.SendOP(201, nullptr));
  EXPECT_TRUE(center.sent.empty());
  // The first entry is the delivered reply, the second the answer from the record.
  ASSERT_EQ(2u, center.queued.size());
  EXPECT_EQ(202, center.queued[1]["op"].asInt());

  platform::ClockAdvanceMs(1);
  proxy.SendOP(201, nullptr);
  EXPECT_EQ((std::vector<int>{201}), center.sent);
  EXPECT_EQ(2u, center.queued.size());
}

TEST_F(ProxyTest, ChangeAnnouncementsInvalidateTheRecord) {
  proxy.SetUseBuffer(true);
  for (int announcement : {240, 242, 244}) {
    center.sent.clear();
    // Each round needs a fresh record: the one before was invalidated, and without a valid one the
    // request would go out whatever the announcement did.
    Deliver(202);
    Deliver(announcement);
    proxy.SendOP(201, nullptr);
    EXPECT_EQ((std::vector<int>{201}), center.sent) << announcement;
  }
  center.sent.clear();
  Deliver(202);
  proxy.Invalidate202();
  proxy.SendOP(201, nullptr);
  EXPECT_EQ((std::vector<int>{201}), center.sent);
}

TEST_F(ProxyTest, RefreshAndConsumeMoneyAlwaysAskTheServer) {
  proxy.SetUseBuffer(true);
  Deliver(202);
  // Asks the server although the record is valid, and leaves the record usable, as the unsent
  // request after UpdateSilver shows.
  proxy.ConsumeMoney(1, 2);
  EXPECT_EQ((std::vector<int>{201}), center.sent);
  proxy.UpdateSilver(77);
  proxy.SendOP(201, nullptr);  // still valid: answered from the record
  EXPECT_EQ(1u, center.sent.size());
  // UpdateSilver changed the stored coin from 5 to 77, and the replayed reply carries it.
  EXPECT_DOUBLE_EQ(77.0, center.queued.back()["coin"].asDouble());

  proxy.Refresh_PKG202();
  proxy.SendOP(201, nullptr);
  // One request each from ConsumeMoney, Refresh_PKG202 and the SendOP after it: the refresh also
  // drops the record, so that SendOP cannot be answered locally.
  EXPECT_EQ((std::vector<int>{201, 201, 201}), center.sent);
  // Other requests are never answered from the record.
  proxy.SendOP(300, "{}");
  EXPECT_EQ(300, center.sent.back());
}

struct FolderCase {
  const char* given;
  const char* folder;  // "" when dumps stay off
};

TEST_F(ProxyTest, DumpsGoOnlyToASafeFolderBelowData) {
  namespace fs = std::filesystem;
  // Colons, slashes and spaces are removed, which joins the two ".." into four dots inside one
  // plain folder name. Names that end up as ".", ".." or nothing turn the dumps off.
  const FolderCase cases[] = {
      {"127.0.0.1player", "127.0.0.1player"},
      {"host:7000/../../etc x", "host7000....etcx"},
      {"..", ""},
      {".", ""},
      {"/", ""},
  };
  // Only op 300 is registered, so the 301 delivered below must leave no file.
  proxy.AddOpToFile(300);
  const fs::path data = fs::path(testsupport::DocDir()) / "Data";
  for (const FolderCase& c : cases) {
    // Removes the previous case's files, which would otherwise be counted again.
    fs::remove_all(data);
    proxy.SetSaveFolder(c.given);
    Deliver(300);
    Deliver(301);
    std::vector<std::string> files;
    // The folder is missing when dumps are off, and iterating over a missing path would throw.
    if (fs::exists(data))
      for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), data).string());
    if (*c.folder) {
      EXPECT_EQ(std::vector<std::string>{std::string(c.folder) + "/300.ini"}, files) << c.given;
      const std::string text = testsupport::ReadFile((data / c.folder / "300.ini").string());
      EXPECT_NE(std::string::npos, text.find("\"op\" : 300")) << text;
    } else {
      EXPECT_TRUE(files.empty()) << c.given;
    }
  }
  EXPECT_FALSE(fs::exists(fs::path(testsupport::DocDir()).parent_path() / "etc"));
}

}  // namespace netserviceproxy_test
