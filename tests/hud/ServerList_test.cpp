// The server list: entries a login could not use are skipped, the cached
// list is read whole, a download of the same version changes nothing,
// choosing a server rotates the marks and rewrites the cache, the marks are
// the player's own and never a downloaded list's, and a list that could not
// be had is told with an offer to fetch it again.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <string>

#include "AlertRecord.h"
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
  // The download's own status values mark nothing: no server was used.
  EXPECT_EQ(dlg->m_btnBefore.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(dlg->GetBeforeIndex(), -1);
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
  // The marks of earlier choices, kept in the cache.
  const Json::Value list = List(2, {Entry("E0", 1, "h0"), Entry("E1", 0, "h1"), Entry("E2", 0, "h2"), Entry("E3", 2, "h3")});
  ASSERT_TRUE(testsupport::WriteFile(CDlgServerInsideBg::CachePath(), Json::StyledWriter().write(list)));
  CDlgServerInsideBg* dlg = Make();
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

// The two frames at the top are captioned, and hold the servers the player
// chose before: on a fresh root none, whatever status values the download
// brings; a new list keeps the player's marks on the same servers (address
// and port), wherever the list now puts them.
TEST_F(ServerListTest, TheMarksAreThePlayersOwn) {
  CDlgServerInsideBg* fresh = Make();
  EXPECT_STREQ(fresh->m_rowTexts[0][0].GetWindowText(), "Last used");
  EXPECT_STREQ(fresh->m_rowTexts[1][0].GetWindowText(), "Before that");
  Json::Value demo = List(4, {Entry("Scripted", 1, "h0"), Entry("Other", 2, "h1")});
  fresh->newNetPackage(&demo);
  EXPECT_EQ(fresh->m_btnLast.GetStatus(), enSTATUS_DISABLED);
  EXPECT_STREQ(fresh->m_btnLast.GetWindowText(), "");
  EXPECT_EQ(fresh->m_btnBefore.GetStatus(), enSTATUS_DISABLED);
  EXPECT_STREQ(fresh->m_btnEntry[0].GetWindowText(), "Scripted");
  Json::Value cache = Cache();
  EXPECT_EQ(cache["list"][0]["status"].asInt(), 0);
  EXPECT_EQ(cache["list"][1]["status"].asInt(), 0);

  // Chosen once, then a new list with the servers moved and marked at will.
  fresh->UpdateFile(1);
  Json::Value moved = List(5, {Entry("New", 1, "h9"), Entry("Scripted", 2, "h0"), Entry("Other", 0, "h1")});
  fresh->newNetPackage(&moved);
  EXPECT_EQ(fresh->GetLastIndex(), 2);
  EXPECT_STREQ(fresh->m_btnLast.GetWindowText(), "Other");
  EXPECT_EQ(fresh->GetBeforeIndex(), -1);
  EXPECT_EQ(fresh->m_btnBefore.GetStatus(), enSTATUS_DISABLED);
  cache = Cache();
  EXPECT_EQ(cache["list"][0]["status"].asInt(), 0);
  EXPECT_EQ(cache["list"][1]["status"].asInt(), 0);
  EXPECT_EQ(cache["list"][2]["status"].asInt(), 1);
}

// A download that gives no usable list (the result of a failed request has
// none) with no server known: once the chooser is shown it says so and
// offers to try again, which fetches the list anew; with a cached list the
// chooser keeps it and says nothing.
struct MissingCase {
  const char* label;
  const char* result;  // the op 999 packet
  bool cached;
  bool told;
};

class ServerListMissingTest : public ServerListTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ServerListMissingTest, ANoListIsToldWithATryAgain) {
  const MissingCase& c = GetParam();
  int downloads = 0;
  CDlgServerInsideBg::s_startDownload = [&downloads] { ++downloads; };
  if (c.cached) {
    ASSERT_TRUE(testsupport::WriteFile(CDlgServerInsideBg::CachePath(),
                                       Json::StyledWriter().write(List(3, {Entry("Kept", 1)}))));
  }
  testsupport::ScriptedMessageBox boxes;
  CDlgServerInsideBg* dlg = Make();
  ASSERT_EQ(downloads, 1);
  Json::Value result;
  ASSERT_TRUE(jsonget::Parse(c.result, std::strlen(c.result), result)) << c.label;
  dlg->newNetPackage(&result);
  dlg->SetParam(0, nullptr);  // shown after the passport
  ASSERT_EQ(boxes.boxes.size(), c.told ? 1u : 0u) << c.label;
  if (!c.told) {
    EXPECT_STREQ(dlg->m_btnEntry[0].GetWindowText(), "Kept") << c.label;
    return;
  }
  EXPECT_EQ(boxes.boxes[0].text, "The server list could not be fetched.");
  EXPECT_EQ(boxes.boxes[0].mode, 1);
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(downloads, 2) << c.label << ": Try again fetched nothing";
  Json::Value list = List(6, {Entry("Back", 0)});
  dlg->newNetPackage(&list);
  EXPECT_EQ(dlg->m_btnEntry[0].GetStatus(), enSTATUS_NORMAL);
  dlg->SetParam(0, nullptr);
  EXPECT_EQ(boxes.boxes.size(), 1u) << c.label << ": told again after the list came";
}

INSTANTIATE_TEST_SUITE_P(
    Results, ServerListMissingTest,
    ::testing::Values(MissingCase{"no list came", R"({"op":999})", false, true},
                      MissingCase{"an empty list", R"({"op":999,"versionid":2,"list":[]})", false, true},
                      MissingCase{"no usable entry", R"({"op":999,"versionid":2,"list":[{"name":"x","port":0}]})",
                                  false, true},
                      MissingCase{"no list, but a cached one", R"({"op":999})", true, false}));

}  // namespace serverlist_test
