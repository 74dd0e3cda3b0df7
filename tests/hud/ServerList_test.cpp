// The server list: entries a login could not use are skipped, the cached
// list is read whole, a download of the same version changes nothing, and
// choosing a server rotates the marks and rewrites the cache.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "HudTestSupport.h"
#include "TestRoot.h"
#include "hud/DlgServerInsideBg.h"
#include "platform/JsonGet.h"

namespace serverlist_test {

Json::Value Entry(const std::string& name, int status, const std::string& ip = "127.0.0.1", int port = 9000) {
  Json::Value e;
  e["name"] = name;
  e["status"] = status;
  e["ip"] = ip;
  e["port"] = port;
  e["url"] = "u";
  return e;
}

Json::Value List(int version, std::initializer_list<Json::Value> entries) {
  Json::Value list;
  list["op"] = 999;
  list["versionid"] = version;
  list["list"] = Json::Value(Json::arrayValue);
  for (const Json::Value& e : entries) list["list"].append(e);
  return list;
}

class ServerListTest : public ::testing::Test {
 protected:
  void SetUp() override { CDlgServerInsideBg::s_startDownload = [] {}; }
  CDlgServerInsideBg* Make() { return hudtest::Make<CDlgServerInsideBg>(CDlgServerInsideBg::IDD); }
  Json::Value Cache() {
    const std::string text = testsupport::ReadFile(CDlgServerInsideBg::CachePath());
    Json::Value v;
    jsonget::Parse(text.data(), text.size(), v);
    return v;
  }
  hudtest::Screen screen;
};

TEST_F(ServerListTest, UnusableEntriesAreSkippedAndOnlyListedButtonsEnabled) {
  CDlgServerInsideBg* dlg = Make();
  ASSERT_NE(dlg, nullptr);
  Json::Value list = List(3, {Entry("A", 0), Entry("noip", 1, ""), Entry("B", 2), Entry("port0", 0, "h", 0),
                              Entry("port70000", 0, "h", 70000)});
  dlg->newNetPackage(&list);
  EXPECT_EQ(dlg->GetList()["list"].size(), 2u);
  EXPECT_EQ(dlg->m_btnEntry[0].GetStatus(), enSTATUS_NORMAL);
  EXPECT_STREQ(dlg->m_btnEntry[1].GetWindowText(), "B");
  EXPECT_EQ(dlg->m_btnEntry[2].GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(dlg->m_btnEntry[3].GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(dlg->m_btnLast.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(dlg->GetBeforeIndex(), 1);
  EXPECT_EQ(Cache()["op"].asInt(), 999);
}

TEST_F(ServerListTest, ALongCacheIsReadWholeAndASameVersionDownloadChangesNothing) {
  Json::Value cached = List(5, {});
  for (int i = 0; i < 60; ++i) cached["list"].append(Entry("server-with-a-long-name-" + std::to_string(i), i == 0 ? 1 : 0));
  Json::StyledWriter writer;
  const std::string text = writer.write(cached);
  ASSERT_GT(text.size(), 1024u);
  ASSERT_TRUE(testsupport::WriteFile(CDlgServerInsideBg::CachePath(), text));
  CDlgServerInsideBg* dlg = Make();
  EXPECT_EQ(dlg->GetCachedVersion(), 5);
  EXPECT_EQ(dlg->GetList()["list"].size(), 60u);
  EXPECT_EQ(dlg->GetLastIndex(), 0);

  Json::Value same = List(5, {Entry("X", 1)});
  dlg->newNetPackage(&same);
  EXPECT_STREQ(dlg->m_btnLast.GetWindowText(), "server-with-a-long-name-0");
  EXPECT_EQ(testsupport::ReadFile(CDlgServerInsideBg::CachePath()), text);
}

TEST_F(ServerListTest, WithoutACacheAVersionZeroListIsIgnored) {
  CDlgServerInsideBg* dlg = Make();
  Json::Value zero = List(0, {Entry("A", 1)});
  dlg->newNetPackage(&zero);
  EXPECT_EQ(dlg->m_btnEntry[0].GetStatus(), enSTATUS_DISABLED);
}

TEST_F(ServerListTest, ChoosingRotatesTheMarksAndRewritesTheCache) {
  CDlgServerInsideBg* dlg = Make();
  Json::Value list = List(2, {Entry("E0", 1), Entry("E1", 0), Entry("E2", 0), Entry("E3", 2)});
  dlg->newNetPackage(&list);
  dlg->UpdateFile(2);
  Json::Value cache = Cache();
  EXPECT_EQ(cache["list"][0]["status"].asInt(), 2);
  EXPECT_EQ(cache["list"][2]["status"].asInt(), 1);
  EXPECT_EQ(cache["list"][3]["status"].asInt(), 0);
  EXPECT_EQ(cache["op"].asInt(), 999);
  const std::string before = testsupport::ReadFile(CDlgServerInsideBg::CachePath());
  dlg->UpdateFile(2);
  EXPECT_EQ(testsupport::ReadFile(CDlgServerInsideBg::CachePath()), before);
}

}  // namespace serverlist_test
