// Lists filled from more than one reply, against a server that sends every
// reply to their requests twice: each shows what it lists once, as it does
// with one reply each. The received mail joins a reply of type 1 and one of
// type 2 (each type-1 reply asks type 2 again); the nation's paged lists
// and the corps applications walk their pages, each page asking the next.
#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../nation/CorpsTestSupport.h"
#include "MailTestSupport.h"
#include "ScriptedLogin.h"
#include "SharedProcess.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgAuditingmember.h"
#include "nation/DlgForceBuilding.h"
#include "nation/DlgForceBuildingList.h"

namespace repeated_replies_test {

using herotest::Parse;

// An op's replies by a field of the request ("by" table), each sent twice.
std::string Twice(const char* field, const std::vector<std::pair<std::string, std::string>>& cases) {
  Json::Value script;
  script["by"] = field;
  for (const auto& c : cases) {
    Json::Value reply;
    reply["body"] = Parse(c.second);
    script["cases"][c.first].append(reply);
    script["cases"][c.first].append(reply);
  }
  return Json::FastWriter().write(script);
}

// A list reply of a page with rows named first .. first + count - 1.
std::string PageReply(int op, const char* key, const char* nameKey, int now, int max, int first, int count) {
  Json::Value reply;
  reply["op"] = op;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["max"] = max;
  reply[key] = Json::Value(Json::arrayValue);
  for (int n = first; n < first + count; ++n) {
    Json::Value row;
    row["id"] = n;
    row["recordID"] = n;
    row["userID"] = n;
    row[nameKey] = "Row " + std::to_string(n);
    reply[key].append(row);
  }
  return Json::FastWriter().write(reply);
}

const char kType1[] = R"({"op":1702,"type":1,"pageInfo":{"now":1,"max":1},"mails":[
  {"id":11,"title":"Grain for the front","sender":"Bran","read":0,"time":1700000000},
  {"id":12,"title":"Terms","sender":"Cato","read":1,"time":1700003600}]})";
const char kType2[] = R"({"op":1702,"type":2,"pageInfo":{"now":1,"max":1},"mails":[
  {"id":21,"title":"Corps muster","sender":"Dara","read":0,"time":1700007200}]})";

std::vector<std::string> CellTexts(CCtrlList& list, int col) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetRowCount(); ++row) texts.push_back(corpstest::CellText(list, row, col));
  return texts;
}

class RepeatedRepliesTest : public mailtest::ServerSuite {
 protected:
  // Hands every reply to the dialogs until the lists stop asking for more:
  // each round delivers what came before a marker pushed behind the
  // replies to everything sent so far; a round after which no request of
  // the op was sent ends it.
  void DeliverAll(int op) {
    size_t asked = 0;
    for (int round = 0; round < 10; ++round) {
      ASSERT_TRUE(testsupport::SettleConnection(*s_server, 9, [](const Json::Value& v) {
        Json::Value reply = v;
        GetUI()->newNetPackage(&reply);
      }));
      size_t now = 0;
      for (const herotest::Request& r : Requests()) now += r.op == op ? 1 : 0;
      if (round > 0 && now == asked) return;
      asked = now;
    }
    FAIL() << "the requests of op " << op << " did not stop";
  }
};

SHARES_A_PROCESS(RepeatedRepliesTest);

TEST_F(RepeatedRepliesTest, EachListShowsWhatItListsOnce) {
  struct Case {
    const char* name;
    int op;
    std::string replies;
    // Shows the list, which asks its first page; the list's row texts.
    std::function<void()> open;
    std::function<std::vector<std::string>()> rows;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"received mail, both types", CDlgplayermail::kOpList, Twice("type", {{"1", kType1}, {"2", kType2}}),
       [this] { Received()->OnBtnFirstClick(); },
       [this] { return CellTexts(Received()->m_listMails, CDlgplayermail::kColumnTitle); },
       {"Grain for the front", "Terms", "Corps muster"}},
      {"nation buildings, two pages", 1129,
       Twice("page", {{"1", PageReply(1130, "techs", "name", 1, 2, 1, 2)}, {"2", PageReply(1130, "techs", "name", 2, 2, 3, 1)}}),
       [] { hudtest::Make<CDlgForceBuilding>(CDlgForceBuilding::IDD)->SetVisible(true); },
       [] {
         CCtrlList& list = hudtest::Make<CDlgForceBuilding>(CDlgForceBuilding::IDD)->m_list;
         std::vector<std::string> names;
         for (int row = 0; row < list.GetRowCount(); ++row) {
           auto* cell = dynamic_cast<CDlgForceBuildingList*>(list.GetColObj(row, 0));
           names.push_back(cell ? cell->m_stName.GetWindowText() : "");
         }
         return names;
       },
       {"Row 1", "Row 2", "Row 3"}},
      {"corps applications, two pages", corps::kOpApplications,
       Twice("page", {{"1", PageReply(1810, "applys", "name", 1, 2, 1, 2)}, {"2", PageReply(1810, "applys", "name", 2, 2, 3, 1)}}),
       [] { hudtest::Make<CDlgauditingmember>(CDlgauditingmember::IDD)->SetVisible(true); },
       [] {
         return CellTexts(hudtest::Make<CDlgauditingmember>(CDlgauditingmember::IDD)->m_list, 1);
       },
       {"Row 1", "Row 2", "Row 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.op, c.replies);
    Mark();
    c.open();
    DeliverAll(c.op);
    EXPECT_EQ(c.rows(), c.expected);
  }
}

}  // namespace repeated_replies_test
