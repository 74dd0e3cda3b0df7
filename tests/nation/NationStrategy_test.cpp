// The strategy page and the tactic editor against the scripted server: the
// rows a notice list makes, the city the nation window hands over, the
// requests of Add, Amend and Delete as the server receives them, the target
// city typed or picked on the world map, and the entrance lists.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NationTestSupport.h"
#include "SharedProcess.h"
#include "core/GameRecords.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/MainSceneController.h"
#include "nation/DlgForceNotification.h"
#include "nation/DlgForceNotificationList.h"
#include "nation/DlgInfluenceTactic.h"
#include "nation/NationPages.h"
#include "ui/MySprite.h"
#include "ui/TString.h"

namespace nation_strategy_test {

// Refills the client's city table and its id-to-index map together, because a lookup by id goes
// through both. Clearing only one would leave ids pointing at rows of an earlier list. An id given
// twice would add two rows, with the map naming the later one.
void SetCities(const std::vector<std::pair<int, const char*>>& list) {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  table.clear();
  Vela_GLOBAL_DATA::s_mapCitys.clear();
  for (const auto& [id, name] : list) {
    CITY_ITEM item;
    item.iCityID = id;
    item.strName = name;
    // The size is read before the push, so it is the index the new row is about to get: for the
    // fixture's list, city 100 maps to 0, 101 to 1 and 102 to 2. Pushing first would put every
    // index one too high.
    Vela_GLOBAL_DATA::s_mapCitys[id] = static_cast<int>(table.size());
    table.push_back(item);
  }
}

// SetParam takes its value as a pointer, so a city id travels as the pointer's bits. Widening to
// intptr_t first makes the cast one of pointer width. The result points at nothing and must not be
// dereferenced.
void* Code(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

// Three notices that differ where the code branches: the first has three entrances, the second an
// empty list, the third no list at all, an empty description and arrow type 7. The tests reach
// them by position, Row(0) to Row(2), so the order matters.
const char kNotices[] = R"({"op":1170,"strategys":[
  {"id":1,"cityID":101,"type":0,"desc":"Hold \"the\" pass","arrowType":1,"icon":2,"droit":3,"fromCitys":[100,102,61]},
  {"id":2,"cityID":142,"type":0,"desc":"Take it","arrowType":0,"icon":0,"droit":8,"fromCitys":[]},
  {"id":3,"cityID":57,"type":0,"desc":"","arrowType":7,"icon":3,"droit":1}]})";

class NationStrategyTest : public nationtest::ServerSuite {
 protected:
  // The order counts: the cities and the scripted answers are in place before the dialogs are
  // made, and Mark comes last so that requests sent while building them do not count towards a
  // test's own. The assertions are fatal, which keeps a test body from running with a null dialog.
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    SetCities({{100, "Oakford"}, {101, "Highhold"}, {102, "Rivermouth"}, {61, "Stonebridge"}, {142, "Ferry"},
               {57, "Westmarch"}, {143, "Reedby"}, {141, "Ashdale"}});
    // As the world map stores them from the notices.
    CITY_ITEM::getCityItemById(101)->vecFromCitys = {100, 102, 61};
    // This scripted answer names no city and carries no entrances, so a 503 alone fills no box. A
    // test that needs entrances hands over its own 504 through Reply.
    Script(503, R"([{"body":{"op":504,"mapID":1}}])");
    Script(1171, R"([{"body":{"op":104,"ret":0,"c_op":1171}}])");
    page = hudtest::Make<CDlgForceNotification>(CDlgForceNotification::IDD);
    editor = hudtest::Make<CDlgInfluenceTactic>(CDlgInfluenceTactic::IDD);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(editor, nullptr);
    GetUI()->SetShow(editor->GetHandle(), false, false);
    Mark();
  }
  // The list keeps its cells as general objects. The cast gives null when the cell holds something
  // other than a notice row.
  CDlgForceNotificationList* Row(int index) {
    return dynamic_cast<CDlgForceNotificationList*>(page->m_list.GetColObj(index, 0));
  }
  // Looks at the requests known at the moment of the call and does not wait, unlike Sent.
  int Count(int op) {
    int n = 0;
    for (int o : RequestOps()) n += o == op ? 1 : 0;
    return n;
  }
  // The request last sent of op, once it reached the server.
  Json::Value Sent(int op, size_t count = 1) {
    // The count is the total of this op since the mark, not the number of new ones: a test's
    // second 1171 needs 2 and its third needs 3, or the wait could end on an earlier request and
    // return its body. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(WaitRequests(op, count));
    return LastBody(op);
  }
  // Labels hold their text in GB encoding while the expected strings are UTF-8, so these are
  // converted before comparing. Plain ASCII names such as "Highhold" are the same in both and need
  // no conversion.
  static std::string Gb(const char* utf8) { return CTString::UTF82GB(utf8); }

  CDlgForceNotification* page = nullptr;
  CDlgInfluenceTactic* editor = nullptr;
};

SHARES_A_PROCESS(NationStrategyTest);

TEST_F(NationStrategyTest, ANoticeListMakesOneRowPerNoticeEvenWhileHidden) {
  page->SetVisible(false);
  nationtest::Reply(kNotices);
  EXPECT_TRUE(page->IsLoaded());
  ASSERT_EQ(page->m_list.GetRowCount(), 3);
  CDlgForceNotificationList* first = Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->m_stCity.GetWindowText(), "Highhold");
  EXPECT_EQ(first->m_stArrow.GetWindowText(), Gb(NationText(57040013).c_str()));
  EXPECT_EQ(first->m_stDroit.GetWindowText(), Gb(("3" + NationText(57040011)).c_str()));
  EXPECT_STREQ(first->m_stDesc.GetWindowText(), "Hold \"the\" pass");
  CMySprite strip;
  // The icon strip is loaded separately from the row's own image, so the expected rectangle does
  // not come from the object under test. Frame 2 is the first notice's icon value.
  ASSERT_TRUE(strip.Init(nullptr, "./ani/ui.ani", CDlgForceNotificationList::kIconSection, 1, 4, 4));
  tagRECT frame{};
  ASSERT_TRUE(strip.GetFrameRect(2, &frame));
  EXPECT_EQ(first->m_imgIcon.m_rcSrc.left, frame.left);
  // A sprite frame's right edge is inclusive and an image's source rectangle ends one past it,
  // hence the 1.
  EXPECT_EQ(first->m_imgIcon.m_rcSrc.right, frame.right + 1);
  EXPECT_EQ(Row(1)->m_stArrow.GetWindowText(), Gb(NationText(57040012).c_str()));
  EXPECT_STREQ(Row(2)->m_stArrow.GetWindowText(), "");  // an arrow type of neither kind

  // Shown after a list came: nothing asked. A list without notices empties.
  page->SetVisible(true);
  Mark();
  EXPECT_EQ(Count(1169), 0);
  nationtest::Reply(R"({"op":1170})");
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  // Forgotten, it asks on its next showing.
  page->SetParam(CDlgForceNotification::kCodeReset, nullptr);
  EXPECT_FALSE(page->IsVisible());
  page->SetVisible(true);
  EXPECT_TRUE(WaitRequests(1169, 1));
}

TEST_F(NationStrategyTest, ACityWithANoticeOpensItForAmendingAndOneWithoutOpensAnAddOnce) {
  // The city arrives before any list does, so the page keeps it as pending and asks for the
  // notices. The choice between amending and adding falls when the reply comes, and the pending
  // city then goes back to 0.
  page->SetParam(CDlgForceNotification::kCodeCity, Code(101));
  EXPECT_TRUE(WaitRequests(1169, 1));
  nationtest::Reply(kNotices);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->CurActionType(), CDlgInfluenceTactic::kActionAmend);
  EXPECT_EQ(editor->TargetCity(), 101);
  EXPECT_EQ(page->PendingCity(), 0);
  std::string desc;
  editor->m_editDesc.GetWindowText(desc);
  EXPECT_EQ(desc, "Hold \"the\" pass");
  // Its three entrances are known: shown, the notice's ticked; no 503.
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(editor->m_chkFrom[slot].IsVisible()) << slot;
  // Slots follow the order of the city's stored entrances, {100, 102, 61}, so the last slot, 2, is
  // city 61.
  EXPECT_EQ(editor->SlotCity(2), 61);
  EXPECT_TRUE(editor->m_chkFrom[0].GetChecked());
  EXPECT_TRUE(editor->m_chkArrow1.GetChecked());
  EXPECT_FALSE(editor->m_chkArrow0.GetChecked());

  GetUI()->SetShow(editor->GetHandle(), false, false);
  // City 143 is in the city table but in none of the three notices, which is what leads to an add
  // with an empty description.
  page->SetParam(CDlgForceNotification::kCodeCity, Code(143));
  nationtest::Reply(kNotices);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->CurActionType(), CDlgInfluenceTactic::kActionAdd);
  EXPECT_EQ(editor->TargetCity(), 143);
  editor->m_editDesc.GetWindowText(desc);
  EXPECT_EQ(desc, "");
  // Once: the next list leaves the editor alone.
  GetUI()->SetShow(editor->GetHandle(), false, false);
  GetUI()->ShowModalDlg(0);
  nationtest::Reply(kNotices);
  EXPECT_FALSE(editor->isVisible());
}

TEST_F(NationStrategyTest, AddAmendAndDeleteSendTheirNoticesAsJson) {
  nationtest::Reply(kNotices);
  // Add: a description with quotes and a backslash, the second entrance only.
  hudtest::Click(page->m_btnAdd);
  EXPECT_TRUE(editor->isVisible());
  // The target has to be set before a box is ticked, since it decides which city each slot stands
  // for. For 101 the slots are 100, 102 and 61, so ticking slot 1 sends 102.
  editor->SetParam(CDlgInfluenceTactic::kCodePicked, Code(101));
  editor->m_editDesc.SetWindowTextWithUTF8("Meet at \"dawn\" \\ sharp");
  editor->m_chkFrom[1].SetChecked(true);
  hudtest::Click(editor->m_chkArrow1);
  editor->SetIcon(3);
  editor->SetDroit(4);
  hudtest::Click(editor->m_btnIssue);
  EXPECT_FALSE(editor->isVisible());
  Json::Value body = Sent(1171);
  EXPECT_EQ(body["action"].asInt(), 0);
  EXPECT_EQ(body["cityID"].asInt(), 101);
  EXPECT_EQ(body["desc"].asString(), "Meet at \"dawn\" \\ sharp");
  EXPECT_EQ(body["arrowType"].asInt(), 1);
  EXPECT_EQ(body["icon"].asInt(), 3);
  EXPECT_EQ(body["droit"].asInt(), 4);
  ASSERT_TRUE(body["fromCitys"].isArray());
  EXPECT_EQ(body["fromCitys"].size(), 1u);
  EXPECT_EQ(body["fromCitys"][0].asInt(), 102);

  // Amend: the row's values come back unchanged.
  hudtest::Click(Row(0)->m_btnAmend);
  // Issued with no edits, so whatever the editor lost or altered while loading the row would show
  // in the body. Action is 1 here, against 0 for an add and 2 for a delete.
  hudtest::Click(editor->m_btnIssue);
  body = Sent(1171, 2);
  EXPECT_EQ(body["action"].asInt(), 1);
  EXPECT_EQ(body["desc"].asString(), "Hold \"the\" pass");
  EXPECT_EQ(body["fromCitys"].size(), 3u);
  EXPECT_EQ(body["droit"].asInt(), 3);
  EXPECT_EQ(body["icon"].asInt(), 2);

  // Delete echoes an official's description that tries to rewrite the
  // request: it stays the one field it was.
  const std::string hostile = R"(x","action":0,"cityID":1,"desc":"y)";
  Json::Value notices = herotest::Parse(kNotices);
  notices["strategys"][1]["desc"] = hostile;
  nationtest::Reply(notices);
  hudtest::Click(Row(1)->m_btnDelete);
  body = Sent(1171, 3);
  EXPECT_EQ(body["action"].asInt(), 2);
  EXPECT_EQ(body["cityID"].asInt(), 142);
  EXPECT_EQ(body["desc"].asString(), hostile);
  EXPECT_EQ(body["fromCitys"], Json::Value(Json::arrayValue));
  EXPECT_EQ(body.size(), 7u);
}

TEST_F(NationStrategyTest, ATypedTargetMatchesInAnyCaseAndIssueWithoutATargetAlerts) {
  editor->Reset();
  hudtest::Click(editor->m_btnIssue);  // no target yet
  EXPECT_EQ(nationtest::Alert(), NationText(57040023));
  nationtest::ClearAlert();
  editor->m_editCity.SetWindowTextWithUTF8("rIVERMOUTH");
  // The typed name is looked up when the keyboard closes, not while the text changes, so the test
  // sends that event itself.
  editor->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &editor->m_editCity, {0, 0}, nullptr);
  EXPECT_EQ(editor->TargetCity(), 102);
  EXPECT_EQ(nationtest::Alert(), "");
  editor->m_editCity.SetWindowTextWithUTF8("Atlantis");
  editor->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &editor->m_editCity, {0, 0}, nullptr);
  // A name that matches no city also drops the earlier target: 102 becomes -1 instead of staying
  // behind the new text.
  EXPECT_EQ(editor->TargetCity(), -1);
  EXPECT_EQ(nationtest::Alert(), NationText(57040023));
  Mark();
  hudtest::Click(editor->m_btnIssue);
  Mark();
  EXPECT_EQ(Count(1171), 0);
}

TEST_F(NationStrategyTest, IncompleteEntrancesAreAskedAndOnlyTheTargetsAnswerChangesTheBoxes) {
  CITY_ITEM::getCityItemById(142)->vecFromCitys = {141, 143};  // two: not complete
  editor->SetParam(CDlgInfluenceTactic::kCodeCity, Code(142));
  Json::Value body = Sent(503);
  EXPECT_EQ(body["id"].asInt(), 142);
  // The city command dialog's answer for another city is stored, no box.
  nationtest::Reply(R"({"op":504,"id":57,"entrances":[[56],[58]]})");
  // Each inner array gives its first number as the entrance. Cities 56 and 58 are stored although
  // the table has no row for them.
  EXPECT_EQ(CITY_ITEM::getCityItemById(57)->vecFromCitys, (std::vector<int>{56, 58}));
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(editor->m_chkFrom[slot].IsVisible()) << slot;
  // A city not in the table: nothing.
  nationtest::Reply(R"({"op":504,"id":9999,"entrances":[[1]]})");
  // The target's: five entrances (one empty) show the first three.
  nationtest::Reply(R"({"op":504,"id":142,"entrances":[[141,7],[],[143],[102],[100],[61]]})");
  // From [141,7] only 141 is kept and the empty array is skipped without leaving a gap, so 143
  // moves up to slot 1. All five ids are stored even though there are only three boxes.
  EXPECT_EQ(CITY_ITEM::getCityItemById(142)->vecFromCitys, (std::vector<int>{141, 143, 102, 100, 61}));
  EXPECT_EQ(editor->SlotCity(0), 141);
  EXPECT_EQ(editor->SlotCity(2), 102);
  EXPECT_STREQ(editor->m_chkFrom[1].GetWindowText(), "Reedby");
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(editor->m_chkFrom[slot].IsVisible()) << slot;
  // Two entrances: the third box stays hidden, and it is asked every time.
  nationtest::Reply(R"({"op":504,"id":142,"entrances":[[141],[143]]})");
  EXPECT_FALSE(editor->m_chkFrom[2].IsVisible());
  editor->SetParam(CDlgInfluenceTactic::kCodePicked, Code(142));
  // Two stored entrances are fewer than the three that count as complete, so picking the same city
  // again sends a second 503.
  Sent(503, 2);
  // No box ticked: an empty array.
  hudtest::Click(editor->m_btnIssue);
  EXPECT_EQ(Sent(1171)["fromCitys"], Json::Value(Json::arrayValue));
}

TEST_F(NationStrategyTest, CityIdsPastTheIntRangeAreLeftOutOfNoticesAndEntrances) {
  // No city has such an id; reading one as an int must not end the program.
  nationtest::Reply(R"({"op":1170,"strategys":[{"id":1,"cityID":101,"desc":"d","arrowType":1,"icon":2,"droit":3,
    "fromCitys":[100,4294967296,102,-2147483649,9223372036854775807,18446744073709551615]}]})");
  ASSERT_EQ(page->m_list.GetRowCount(), 1);
  hudtest::Click(Row(0)->m_btnAmend);
  hudtest::Click(editor->m_btnIssue);
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits, and -2147483649 is one below the
  // smallest int. The last two are the largest signed and unsigned 64-bit values. All four are
  // dropped, and 100 and 102 keep their order.
  EXPECT_EQ(Sent(1171)["fromCitys"], herotest::Parse("[100,102]"));

  nationtest::Reply(R"({"op":504,"id":57,"entrances":[[4294967296],[56],[-2147483649],[18446744073709551615],[58]]})");
  EXPECT_EQ(CITY_ITEM::getCityItemById(57)->vecFromCitys, (std::vector<int>{56, 58}));
}

TEST_F(NationStrategyTest, PickingOnTheMapKeepsTheInputsAndReturnsTheCity) {
  ISceneController* before = CSystemDirector::getActiveScene();
  // There may be no active scene when the test starts; 0 stands for that.
  const int previous = before ? before->getSceneID() : 0;
  editor->Reset();
  GetUI()->ShowModalDlg(editor->GetHandle());
  editor->m_editDesc.SetWindowTextWithUTF8("Keep me");
  hudtest::Click(editor->m_chkArrow1);
  editor->SetDroit(6);
  hudtest::Click(editor->m_btnChoose);
  EXPECT_FALSE(editor->isVisible());
  auto* world = dynamic_cast<CMainSceneController*>(CSystemDirector::getActiveScene());
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(world->IsPicking());
  // Stands in for a tap on city 57: the world scene ends its picking and hands the id back to the
  // editor.
  world->SetParam(CMainSceneController::PARAM_CITY_PICKED, Code(57));
  EXPECT_FALSE(world->IsPicking());
  ISceneController* after = CSystemDirector::getActiveScene();
  // Picking returns to the scene that was active before it, or to scene 1 if there was none.
  EXPECT_EQ(after ? after->getSceneID() : 0, previous ? previous : 1);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->TargetCity(), 57);
  std::string city;
  editor->m_editCity.GetWindowText(city);
  EXPECT_EQ(city, "Westmarch");
  // Issuing shows that the description, arrow and droit entered before the trip to the map are
  // still what gets sent, now with the picked city.
  hudtest::Click(editor->m_btnIssue);
  const Json::Value body = Sent(1171);
  EXPECT_EQ(body["cityID"].asInt(), 57);
  EXPECT_EQ(body["desc"].asString(), "Keep me");
  EXPECT_EQ(body["arrowType"].asInt(), 1);
  EXPECT_EQ(body["droit"].asInt(), 6);
}

}  // namespace nation_strategy_test
