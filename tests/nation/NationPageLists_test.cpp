// The nation window's paged lists against the scripted server: the
// buildings with the contribution dialog, foreign relations with the
// proposal window, and the tasks with their countdowns and the city popup.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NationTestSupport.h"
#include "SharedProcess.h"
#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "engine/BaseFunc.h"
#include "core/MultLangController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "hud/ChatColor.h"
#include "hud/HudText.h"
#include "nation/DlgDiplomatismInside.h"
#include "nation/DlgDiplomatismList.h"
#include "nation/DlgDiplomatismPalaver.h"
#include "nation/DlgForceBuilding.h"
#include "nation/DlgForceBuildingList.h"
#include "nation/DlgForceTask.h"
#include "nation/DlgForceTaskList.h"
#include "nation/DlgForeignRelations.h"
#include "nation/DlgForeignRelationsHistory.h"
#include "nation/DlgForeignRelationsNow.h"
#include "nation/DlgInfluenceIssuance.h"
#include "nation/DlgTechnologyContribute.h"
#include "nation/NationPages.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace nation_page_lists_test {

// Controls hold their text in GB, while the expectations here are built in UTF-8, so a text
// outside ASCII has to pass through this before it is compared with GetText or searched for in it.
std::string Gb(const std::string& utf8) { return CTString::UTF82GB(utf8.c_str()); }

// The building, relation and task tests share these helpers. They read the request log, so a test
// that cares about exact counts calls Mark first and then accounts for what its own clicks and
// replies caused.
class NationListsTest : public nationtest::ServerSuite {
 protected:
  int Count(int op) {
    int n = 0;
    for (int o : RequestOps()) n += o == op ? 1 : 0;
    return n;
  }
  // The pages asked of op since the mark, in order.
  std::vector<int> Pages(int op) {
    // The order of arrival is kept, so a walk over pages can be compared as a list. A body without
    // a page reads as 0 and still takes its place in the result.
    std::vector<int> pages;
    for (const herotest::Request& r : Requests()) {
      if (r.op == op) pages.push_back(r.body["page"].asInt());
    }
    return pages;
  }
  template <typename T>
  static T* RowOf(CCtrlList& list, int index) {
    // The cast gives null when the cell holds another kind of row. Callers that go on to read
    // several members assert on it first or rely on a row count already checked.
    return dynamic_cast<T*>(list.GetColObj(index, 0));
  }
};

// ---- buildings

std::string Techs(int now, int max, int firstId, int count, int allow = 1) {
  // Ids run on from firstId: Techs(1, 3, 1, 2) is page 1 of 3 with Hall 1 and Hall 2. Giving each
  // page its own ids lets a test tell from a row's name which page it came from.
  Json::Value reply;
  reply["op"] = 1130;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["max"] = max;
  // Set before the loop so that a count of 0 still sends an empty array instead of leaving the key
  // out.
  reply["techs"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < count; ++i) {
    Json::Value tech;
    tech["id"] = firstId + i;
    tech["name"] = "Hall " + std::to_string(firstId + i);
    tech["level"] = 2;
    tech["desc"] = "Grain<br>[3#+5%#]";
    // The four amounts differ so that a label filled from the wrong field shows up. Since 250 left
    // is less than 300 needed, the tests can also tell which of the two bounds a contribution.
    tech["needCoin"] = 300;
    tech["nowCoin"] = 100;
    tech["totalCoin"] = 400;
    tech["leftCoin"] = 250;
    // With 1 the row's contribute button gets status 0 and can be used; with 0 it gets status 2.
    tech["allowPower"] = allow;
    reply["techs"].append(tech);
  }
  return Json::FastWriter().write(reply);
}

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class NationListsFreshTest : public NationListsTest {};

SHARES_A_PROCESS(NationListsTest);

// The walk is driven by the replies: one whose now is below max asks for the next page. Showing
// the page asks for page 1 and the first two replies ask for 2 and 3, which makes the three
// requests waited for. The third reply has now equal to max and ends the walk.
TEST_F(NationListsFreshTest, BuildingsWalkTheirPagesAndAWalkThatDoesNotAdvanceStops) {
  CDlgForceBuilding* page = hudtest::Make<CDlgForceBuilding>(CDlgForceBuilding::IDD);
  ASSERT_NE(page, nullptr);
  page->SetVisible(false);
  page->SetVisible(true);  // shown, not loaded: page 1
  ASSERT_TRUE(WaitRequests(1129, 1));
  nationtest::Reply(Techs(1, 3, 1, 2));
  nationtest::Reply(Techs(2, 3, 3, 1, 0));
  nationtest::Reply(Techs(3, 3, 4, 1));
  ASSERT_TRUE(WaitRequests(1129, 3));
  Mark();
  // Two rows from page 1 and one each from pages 2 and 3: later pages are appended and do not
  // replace the earlier ones.
  EXPECT_EQ(page->m_list.GetRowCount(), 4);
  // Index 2 is the first row of page 2, the one sent with allow 0, so its button differs from that
  // of row 0.
  auto* row = RowOf<CDlgForceBuildingList>(page->m_list, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->m_stName.GetWindowText(), "Hall 3");
  EXPECT_STREQ(row->m_stLevel.GetWindowText(), "Lv.2");
  EXPECT_STREQ(row->m_stNeed.GetWindowText(), "400");
  EXPECT_STREQ(row->m_stGiven.GetWindowText(), "100");
  EXPECT_EQ(row->m_editDesc.GetText(), "Grain+5%");  // the break tag gone, the markup read
  EXPECT_EQ(row->m_btnContribute.GetStatus(), 2);
  EXPECT_EQ(RowOf<CDlgForceBuildingList>(page->m_list, 0)->m_btnContribute.GetStatus(), 0);
  // The frame shown is the building's id, 3, not its row index.
  EXPECT_TRUE(nationtest::ShowsFrame(row->m_imgIcon, CDlgForceBuildingList::kSpriteIcon, 3));

  // Page 1 again starts afresh; a "now" that does not advance asks no more.
  nationtest::Reply(Techs(1, 50, 1, 1));
  nationtest::Reply(Techs(2, 50, 2, 1));
  nationtest::Reply(Techs(2, 50, 3, 1));
  nationtest::Reply(Techs(1, 50, 9, 0));
  // Three requests come from the four replies. Page 1 asks 2, page 2 asks 3, the repeated page 2
  // asks nothing, and the last page 1 asks 2 again. That last reply is empty and starts the list
  // anew, hence no rows.
  ASSERT_TRUE(WaitRequests(1129, 3));
  Mark();
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  // Shown again while loaded: nothing; forgotten: page 1.
  page->SetVisible(false);
  page->SetVisible(true);
  // The reset hides the page and drops its loaded state. The next showing then asks for page 1,
  // where the plain hide and show just before found the data still loaded.
  page->SetParam(CDlgForceBuilding::kCodeReset, nullptr);
  EXPECT_FALSE(page->IsVisible());
  page->SetVisible(true);
  ASSERT_TRUE(WaitRequests(1129, 1));
  Mark();
  EXPECT_EQ(Pages(1129), std::vector<int>{});
}

TEST_F(NationListsTest, ContributingChoosesWithinTheBoundsAndReloadsAfterASuccess) {
  CDlgForceBuilding* page = hudtest::Make<CDlgForceBuilding>(CDlgForceBuilding::IDD);
  ASSERT_NE(page, nullptr);
  // Page 1 of 2 asks page 2, whose building has nothing left.
  nationtest::Reply(Techs(1, 2, 1, 2));
  // Techs writes fixed amounts, so its text is parsed back and the amounts set to zero by hand.
  // The total stays 400, which makes the later progress 0 of 400.
  Json::Value other = herotest::Parse(Techs(2, 2, 7, 1));
  other["techs"][0]["needCoin"] = 0;
  other["techs"][0]["nowCoin"] = 0;
  other["techs"][0]["leftCoin"] = 0;
  nationtest::Reply(other);
  // The list now holds Hall 1, Hall 2 and Hall 7, in rows 0 to 2.
  auto* first = RowOf<CDlgForceBuildingList>(page->m_list, 0);
  hudtest::Click(first->m_btnContribute);
  CDlgTechnologyContribute* box = hudtest::Make<CDlgTechnologyContribute>(CDlgTechnologyContribute::IDD);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->GetIconId(), 1);
  EXPECT_STREQ(box->m_stName.GetWindowText(), "Hall 1");
  // 100 given of 400 in total is 25%.
  EXPECT_STREQ(box->m_stProgress.GetWindowText(), "25%");
  EXPECT_STREQ(box->m_stStill.GetWindowText(), "300");
  EXPECT_STREQ(box->m_stMax.GetWindowText(), "250");
  // The slider, the edit and the label share the 250 left as their upper bound, although 300 are
  // still needed.
  EXPECT_EQ(box->m_slider.m_nMax, 250);
  EXPECT_EQ(box->m_editAmount.GetMaxValue(), 250);
  EXPECT_EQ(box->m_editAmount.GetBindSlider(), &box->m_slider);
  // Setting the value does not by itself stand for a drag, so the handler is called by hand to
  // carry 120 from the slider into the edit.
  box->m_slider.SetValue(120);
  box->OnSliderChanged(0, 0);
  EXPECT_EQ(box->m_editAmount.GetText(), "120");

  // The same building again keeps the amount; beyond the bounds is held in.
  hudtest::Click(first->m_btnContribute);
  EXPECT_EQ(box->m_editAmount.GetText(), "120");
  // Typed text can exceed the edit's maximum. What counts is the request: 99999 has to go out as
  // 250.
  box->m_editAmount.SetWindowText("99999");
  Mark();
  hudtest::Click(box->m_btnConfirm);
  ASSERT_TRUE(WaitRequests(1131, 1));
  Json::Value body = LastBody(1131);
  EXPECT_EQ(body["techID"].asInt(), 1);
  EXPECT_EQ(body["contributeNum"].asInt(), 250);
  // Sending does not close the dialog. It waits for the general answer, op 104, whose c_op names
  // the request it belongs to and whose ret is 0 on success.
  EXPECT_TRUE(box->isVisible());

  // A refusal keeps the dialog; a success reloads page 1 and closes it.
  nationtest::Reply(R"({"op":104,"ret":5,"c_op":1131,"errstr":"no"})");
  EXPECT_TRUE(box->isVisible());
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1131})");
  EXPECT_FALSE(box->isVisible());
  // Closing also lets go of the building, which reads as icon -1.
  EXPECT_EQ(box->GetIconId(), -1);
  // The new page 1 is asked for but not answered here, so the old three rows are still in the list
  // and row 2, Hall 7, can be clicked below.
  ASSERT_TRUE(WaitRequests(1129, 1));
  EXPECT_EQ(Pages(1129), std::vector<int>{1});

  // Another building with nothing left: progress 0%, the edit bounded to 0
  // while the slider keeps its range.
  hudtest::Click(RowOf<CDlgForceBuildingList>(page->m_list, 2)->m_btnContribute);
  EXPECT_EQ(box->GetIconId(), 7);
  EXPECT_STREQ(box->m_stProgress.GetWindowText(), "0%");
  EXPECT_EQ(box->m_slider.m_nMax, 250);
  EXPECT_EQ(box->m_editAmount.GetMaxValue(), 0);
  box->m_editAmount.SetWindowText("40");
  hudtest::Click(box->m_btnConfirm);
  // No mark was set since the first confirmation, so this is the second 1131 in the log. A bound
  // of 0 does not hold the request back: the typed 40 goes out as 0.
  ASSERT_TRUE(WaitRequests(1131, 2));
  EXPECT_EQ(LastBody(1131)["contributeNum"].asInt(), 0);
}

// ---- foreign relations

const char kNations[] = R"({"op":1122,"pageInfo":{"now":1,"max":1},"nations":[
  {"nationID":2,"nationName":"South","nationPopulation":1600,"nationCityNum":24,"relationName":"War","relationTypeId":3},
  {"nationID":3,"nationName":"East","nationPopulation":900,"nationCityNum":5,"relationName":"Pact","relationTypeId":2}]})";

// The colours of an edit's characters, in order, one per run.
std::vector<unsigned> Colours(const CCtrlEdit& edit) {
  // A colour is added when it differs from the last one, not when it is new to the list: runs of
  // red, blue and red give three entries.
  std::vector<unsigned> colours;
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem* item = edit.GetItem(i);
    // Embedded windows, missing items and items without attributes have no text colour to report,
    // and they do not break a run.
    if (!item || item->isWindow || !item->att) continue;
    if (colours.empty() || colours.back() != item->att->colour) colours.push_back(item->att->colour);
  }
  return colours;
}

// The cards are checked first, then a proposal is followed through the dialog, the question box, a
// refusal and a success.
TEST_F(NationListsFreshTest, PresentRelationsShowColouredSentencesAndTheKingProposes) {
  CDlgForeignRelationsNow* now = hudtest::Make<CDlgForeignRelationsNow>(CDlgForeignRelationsNow::IDD);
  ASSERT_NE(now, nullptr);
  nationtest::Reply(kNations);
  ASSERT_EQ(now->m_list.GetRowCount(), 2);
  auto* war = RowOf<CDlgDiplomatismInside>(now->m_list, 0);
  auto* pact = RowOf<CDlgDiplomatismInside>(now->m_list, 1);
  // The expected sentences are filled from the language table, so the test follows the wording
  // there. The relation's name comes twice in the first line; the second takes nation, population
  // and number of cities.
  const std::string line1 = FillTexts(NationText(57040018), {"War", "South", "War"});
  const std::string line2 = FillTexts(NationText(57040031), {"South", "1600", "24"});
  EXPECT_EQ(war->m_editText.GetText(), Gb(line1 + "\r\n" + line2));
  const unsigned plain = CDlgDiplomatismInside::kTextColour;
  // The colour index does not follow from the type by a fixed sum: type 3 takes 203 while type 2
  // takes 201.
  EXPECT_EQ(Colours(war->m_editText)[0], GetColorWithIndex(203));
  EXPECT_EQ(Colours(pact->m_editText)[0], GetColorWithIndex(201));
  // Without this the colour checks could pass on a sentence drawn in the plain colour.
  EXPECT_NE(GetColorWithIndex(203), plain);
  // The flag's frame is the nation's id, 2, though the card is in row 0.
  EXPECT_TRUE(nationtest::ShowsFrame(war->m_imgFlag, CDlgDiplomatismInside::kSpriteFlag, 2));
  EXPECT_TRUE(war->m_btnPropose.IsVisible());
  EXPECT_FALSE(war->m_btnAccept.IsVisible());
  EXPECT_FALSE(war->m_btnRefuse.IsVisible());

  // Propose: type 2 comes checked; the third box, confirmed, goes out.
  hudtest::Click(war->m_btnPropose);
  CDlgDiplomatismPalaver* palaver = hudtest::Make<CDlgDiplomatismPalaver>(CDlgDiplomatismPalaver::IDD);
  ASSERT_NE(palaver, nullptr);
  EXPECT_TRUE(palaver->isVisible());
  EXPECT_EQ(palaver->NationId(), 2);
  // This holds for the first opening in a process. The dialog remembers the last choice, as the
  // end of the test shows, so an earlier proposal would change the result.
  EXPECT_EQ(palaver->ChosenType(), 2);
  EXPECT_TRUE(palaver->m_chkType[0].GetChecked());
  // A box's index is two below its type: box 0 is type 2 and box 2 is type 4. The boxes exclude
  // each other, so checking this one clears the first.
  hudtest::Click(palaver->m_chkType[2]);
  EXPECT_EQ(palaver->ChosenType(), 4);
  EXPECT_FALSE(palaver->m_chkType[0].GetChecked());
  EXPECT_EQ(palaver->m_editDesc.GetText(), Gb(NationText(53045601) + "\n" + NationText(54220302)));
  Mark();
  hudtest::Click(palaver->m_btnConfirm);
  // Confirming in the dialog asks the question and nothing more. The request leaves when the box
  // itself is confirmed.
  ASSERT_NE(Box(), nullptr);
  std::string question;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53042201, {"South"}, question);
  EXPECT_EQ(CTString::GB2UTF8(Box()->m_stMsg.GetWindowText()), question);
  Box()->OnBtnconfirm1Click();
  ASSERT_TRUE(WaitRequests(1123, 1));
  const Json::Value body = LastBody(1123);
  EXPECT_EQ(body["nationID"].asInt(), 2);
  EXPECT_EQ(body["relationType"].asInt(), 4);
  // A refusal keeps the choice on screen for another try. The success that follows closes the
  // dialog and raises the alert.
  nationtest::Reply(R"({"op":104,"ret":3,"c_op":1123,"errstr":"no"})");
  EXPECT_TRUE(palaver->isVisible());
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1123})");
  EXPECT_FALSE(palaver->isVisible());
  EXPECT_EQ(nationtest::Alert(), NationText(53043701));

  // Reopened for another nation, the last type stays checked.
  hudtest::Click(pact->m_btnPropose);
  EXPECT_EQ(palaver->NationId(), 3);
  EXPECT_EQ(palaver->ChosenType(), 4);
}

TEST_F(NationListsFreshTest, TheRelationsHostShowsTheCurrentTabAndEachReplyReachesItOnce) {
  CDlgForeignRelations* host = hudtest::Make<CDlgForeignRelations>(CDlgForeignRelations::IDD);
  ASSERT_NE(host, nullptr);
  // Made, both tabs ask their first page, once.
  ASSERT_TRUE(WaitRequests(1121, 1));
  ASSERT_TRUE(WaitRequests(1127, 1));
  // Passing the host's handle as the parent fetches the tab that lives inside the host, so the
  // reply below is seen in the page the host shows.
  auto* now = hudtest::Make<CDlgForeignRelationsNow>(CDlgForeignRelationsNow::IDD, host->GetHandle());
  ASSERT_NE(now, nullptr);
  Json::Value nations = herotest::Parse(kNations);
  // Raising max to 2 makes the reply have a countable effect, one request for the next page.
  nations["pageInfo"]["max"] = 2;
  nationtest::Reply(nations);
  EXPECT_EQ(now->m_list.GetRowCount(), 2);
  // Two in all: page 1 when the tab was made and page 2 after this reply.
  ASSERT_TRUE(WaitRequests(1121, 2));
  hudtest::Click(host->m_btnHistory);
  EXPECT_TRUE(host->IsTabSelected(1));
  // The chosen tab does not survive hiding. History was selected, yet the host comes back on the
  // first tab.
  host->SetVisible(false);
  host->SetVisible(true);
  EXPECT_TRUE(host->IsTabSelected(0));
  // Forgotten: both tabs hide with the host and ask afresh when shown.
  host->SetParam(CDlgForeignRelations::kCodeReset, nullptr);
  EXPECT_FALSE(host->IsVisible());
  EXPECT_FALSE(now->IsLoaded());
  // Set after the reset so that only the requests of the next showing are counted.
  Mark();
  host->SetVisible(true);
  ASSERT_TRUE(WaitRequests(1121, 1));
  // Page 1, not a continuation at page 2: the reset has dropped the walk along with the data.
  EXPECT_EQ(Pages(1121), std::vector<int>{1});
}

TEST_F(NationListsTest, ANonKingSeesNoButtonsOnTheCards) {
  // The rights are lowered before the page is made and the cards are built, so the cards start out
  // without their buttons.
  nationtest::SetRights(3);
  CDlgForeignRelationsNow* now = hudtest::Make<CDlgForeignRelationsNow>(CDlgForeignRelationsNow::IDD);
  ASSERT_NE(now, nullptr);
  nationtest::Reply(kNations);
  auto* card = RowOf<CDlgDiplomatismInside>(now->m_list, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->m_btnPropose.IsVisible());
  EXPECT_FALSE(card->m_btnAccept.IsVisible());
}

TEST_F(NationListsTest, HistoryWalksItsPagesAndTellsEachChangeFromTheRightSide) {
  // A log is told from the player's own side when its nationID1 equals this id, so the first log
  // below is the player's own and the other two are foreign.
  Vela_GLOBAL_DATA::s_CurUser.iNationID = 1;
  CDlgForeignRelationsHistory* history =
      hudtest::Make<CDlgForeignRelationsHistory>(CDlgForeignRelationsHistory::IDD);
  ASSERT_NE(history, nullptr);
  // Drops what making the page has asked. The replies for pages 1 and 2 then account for the two
  // requests waited for, and page 3 of 3 asks nothing.
  Mark();
  nationtest::Reply(R"({"op":1128,"pageInfo":{"now":1,"max":3},"logs":[
    {"nationID1":1,"nationName":"South","relationTypeId":3,"relationShip":"War","operationType":0,
     "operater":"Lan","operationTime":"2026-12-14 20:15"}]})");
  // The operator's name carries a link and colour markup on purpose, to show that text coming from
  // a player is not read as markup.
  nationtest::Reply(R"({"op":1128,"pageInfo":{"now":2,"max":3},"logs":[
    {"nationID1":3,"nationName":"East","relationTypeId":4,"relationShip":"Truce","operationType":1,
     "operater":"Mei <a href='event:player-1'>x</a> [2#red#]","operationTime":"t2"}]})");
  nationtest::Reply(R"({"op":1128,"pageInfo":{"now":3,"max":3},"logs":[
    {"nationID1":3,"nationName":"East","relationTypeId":2,"relationShip":"Pact","operationType":5,
     "operater":"Mei","operationTime":"t3"}]})");
  ASSERT_TRUE(WaitRequests(1127, 2));
  Mark();
  EXPECT_EQ(Count(1127), 0);
  ASSERT_EQ(history->m_list.GetRowCount(), 3);

  auto* own = RowOf<CDlgDiplomatismList>(history->m_list, 0);
  std::string sentence;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53042901, {"Lan", "South", "", "War"}, sentence);
  // The expected sentence still has the end of a colour run that the control consumes when it
  // reads the text, so those two characters are cut out. If the sentence had no such run, erase
  // would throw and the test would fail here.
  sentence.erase(sentence.find("#]"), 2);  // the colour run the third value opens, read
  EXPECT_EQ(own->m_editText.GetText(), Gb(sentence));
  EXPECT_STREQ(own->m_stTime.GetWindowText(), "2026-12-14 20:15");
  EXPECT_TRUE(nationtest::ShowsFrame(own->m_imgFlag, CDlgDiplomatismInside::kSpriteFlag, 1));

  // The other nation first; the operator's markup stays text.
  auto* other = RowOf<CDlgDiplomatismList>(history->m_list, 1);
  const std::string text = other->m_editText.GetText();
  EXPECT_LT(text.find(Gb("East")), text.find(Gb("Mei")));
  // The escapes are full-width forms of the angle brackets, which the reader of tags does not take
  // for a tag. The literal is split after \x9C because the a that follows is a hex digit and would
  // be read as part of the escape.
  EXPECT_NE(text.find(Gb("\xEF\xBC\x9C" "a href='event:player-1'\xEF\xBC\x9E" "x")), std::string::npos);
  // The opening bracket and the closing # are widened. The # after the 2 stays as it is, since
  // without its bracket it opens nothing. The split keeps the 2 out of the escape.
  EXPECT_NE(text.find(Gb("\xEF\xBC\xBB" "2#red\xEF\xBC\x83]")), std::string::npos);
  // No item of the text may carry a link, wherever the name was placed in the sentence.
  for (int i = 0; i < other->m_editText.GetItemCount(); ++i) {
    EXPECT_EQ(other->m_editText.GetHref(i), nullptr);
  }
  const std::vector<unsigned> colours = Colours(other->m_editText);
  // Type 4 takes colour 204. It is searched for among all the runs because here the sentence does
  // not have to begin with it.
  EXPECT_NE(std::find(colours.begin(), colours.end(), GetColorWithIndex(204)), colours.end());

  // An operation type without a sentence: no text, but time and flag.
  auto* unknown = RowOf<CDlgDiplomatismList>(history->m_list, 2);
  EXPECT_EQ(unknown->m_editText.GetText(), "");
  EXPECT_STREQ(unknown->m_stTime.GetWindowText(), "t3");
  EXPECT_TRUE(nationtest::ShowsFrame(unknown->m_imgFlag, CDlgDiplomatismInside::kSpriteFlag, 3));
}

// ---- tasks

class NationTasksTest : public NationListsTest {
 protected:
  void SetUp() override {
    NationListsTest::SetUp();
    // World time is pinned at 1000000 and tied to the present tick, so it moves on with the test
    // clock and a countdown can be worked out by hand.
    WORLD_TIME::s_LastWorldTimeTick = 1000000;
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    WORLD_TIME::s_ZoneSec = 0;
    std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
    // These tables are global and outlive a test, and the task tests share a process, so they are
    // emptied before being filled.
    table.clear();
    Vela_GLOBAL_DATA::s_mapCitys.clear();
    CITY_ITEM city;
    city.iCityID = 12;
    city.strName = "Highhold";
    city.iNationID = 2;
    // The 0 is also the city's index in the table that was just cleared, so the map and the table
    // have to be filled together.
    Vela_GLOBAL_DATA::s_mapCitys[12] = 0;
    table.push_back(city);
    NATION_INFO nation;
    nation.iNationID = 2;
    nation.strName = "South";
    // The city popup shows the name of the city's nation, which it can find through this entry.
    Vela_GLOBAL_DATA::s_mapNation[2] = nation;
    page = hudtest::Make<CDlgForceTask>(CDlgForceTask::IDD);
    // A fatal failure in SetUp keeps the test body from running, so the tests use page without
    // checking it.
    ASSERT_NE(page, nullptr);
    Mark();
  }
  void Tick() {
    // The clock moves before the timers are run, so each pass sees a full second gone by.
    platform::ClockAdvanceMs(1000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
  CDlgForceTaskList* Task(int index) { return RowOf<CDlgForceTaskList>(page->m_list, index); }
  std::string Caption(int index) { return CTString::GB2UTF8(Task(index)->m_btnIssue.GetWindowText()); }

  CDlgForceTask* page = nullptr;
};

// The tasks are given as ready JSON objects joined by commas. An empty string makes an empty list,
// which the tests use to take all rows away.
std::string Tasks(int now, int max, const std::string& tasks) {
  return R"({"op":1134,"pageInfo":{"now":)" + std::to_string(now) + R"(,"max":)" + std::to_string(max) +
         R"(},"tasks":[)" + tasks + "]}";
}

SHARES_A_PROCESS(NationTasksTest);

// World time starts at 1000000. The five rows cover equal times, a coming end, a coming start, an
// end already passed and a task the player may not publish.
TEST_F(NationTasksTest, RowsCountDownTickByTickWithCaptionsByStatus) {
  const std::string sep = NationText(CDlgForceTaskList::kTextSeparator);
  nationtest::Reply(Tasks(1, 2, R"({"taskID":1,"taskName":"Muster","taskDesc":"Go A)" + sep + R"(x)" + sep +
                                    R"( 5 coin","needCity":0,"taskStatus":0,"publishPower":1,"startTime":5,"endTime":5},
    {"taskID":2,"taskName":"Harvest","taskDesc":"No separator here","needCity":0,"taskStatus":1,"publishPower":1,
     "startTime":1000000,"endTime":1003725})"));
  ASSERT_TRUE(WaitRequests(1133, 1));
  EXPECT_EQ(Pages(1133), std::vector<int>{2});
  nationtest::Reply(Tasks(2, 2, R"({"taskID":3,"taskName":"Watch","taskDesc":"","needCity":0,"taskStatus":2,
     "publishPower":1,"startTime":1000003,"endTime":10},
    {"taskID":4,"taskName":"Late","taskDesc":"","needCity":0,"taskStatus":7,"publishPower":1,"startTime":1,"endTime":999990},
    {"taskID":5,"taskName":"Closed","taskDesc":"","needCity":0,"taskStatus":0,"publishPower":0,"startTime":1,"endTime":1999999})"));
  ASSERT_EQ(page->m_list.GetRowCount(), 5);

  // The last separator splits; none gives all as detail.
  EXPECT_EQ(CTString::GB2UTF8(Task(0)->m_stDetail.GetWindowText()), "Go A" + sep + "x");
  // The separator stays with the second part. The first one in the text, before the x, is left
  // inside the detail.
  EXPECT_EQ(CTString::GB2UTF8(Task(0)->m_stExplain.GetWindowText()), sep + " 5 coin");
  EXPECT_STREQ(Task(1)->m_stDetail.GetWindowText(), "No separator here");
  EXPECT_STREQ(Task(1)->m_stExplain.GetWindowText(), "");

  // Status 0 can be issued, 1 is under way with its button disabled, and 2 has a caption of its
  // own. Status 7 is none of these and starts without a caption.
  EXPECT_EQ(Caption(0), NationText(57040016));
  EXPECT_EQ(Task(0)->m_btnIssue.GetStatus(), 0);
  EXPECT_EQ(Caption(1), NationText(57040015));
  EXPECT_EQ(Task(1)->m_btnIssue.GetStatus(), 2);
  EXPECT_EQ(Caption(2), NationText(57040017));
  EXPECT_EQ(Caption(3), "");
  // The status is 0 as in the first row, but publishPower 0 disables the button, and no timer runs
  // although the end lies far ahead.
  EXPECT_EQ(Task(4)->m_btnIssue.GetStatus(), 2);
  // No countdown: equal times, no power.
  EXPECT_FALSE(Task(0)->HasTimer());
  EXPECT_FALSE(Task(4)->HasTimer());
  EXPECT_TRUE(Task(1)->HasTimer());

  // This pass gives the new timers their starting tick. Without it the first Tick would do that
  // instead of counting.
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));  // the frame loop's first look
  Tick();
  // The end is 1003725 and the time now 1000001, which leaves 3724 seconds: one hour, two minutes
  // and four seconds.
  EXPECT_STREQ(Task(1)->m_stCountdown.GetWindowText(), "01:02:04");
  // With status 2 the countdown runs to the start, 1000003, under a prefix of its own. The end of
  // 10 plays no part.
  EXPECT_EQ(CTString::GB2UTF8(Task(2)->m_stCountdown.GetWindowText()), NationText(53003201) + "00:00:02");
  // A countdown whose end has passed ends at the first tick.
  EXPECT_FALSE(Task(3)->HasTimer());
  // Once its time has run out, the row takes the caption that status 2 has.
  EXPECT_EQ(Caption(3), NationText(57040017));
  Tick();
  EXPECT_STREQ(Task(1)->m_stCountdown.GetWindowText(), "01:02:03");
  Tick();
  Tick();
  // The start was reached on the third tick. After the fourth the text still reads zero and has
  // not gone negative; the timer is found gone after the fifth.
  EXPECT_EQ(CTString::GB2UTF8(Task(2)->m_stCountdown.GetWindowText()), NationText(53003201) + "00:00:00");
  Tick();
  EXPECT_FALSE(Task(2)->HasTimer());
  // A rebuilt list stops the old rows' timers with them.
  nationtest::Reply(Tasks(1, 1, ""));
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  // Nothing is left to check here but that the tick passes: a timer that had outlived its row
  // would now call into it.
  Tick();
}

// An end the zone takes past the int range counts down from the range's
// end, where the sum wrapped and the countdown started from elsewhere.
TEST_F(NationTasksTest, AnEndTheZoneTakesPastTheRangeCountsDownFromTheRangesEnd) {
  // The end below is the largest int, so adding an hour would overflow. It has to be held at that
  // largest value, while world time itself reads 1003600.
  WORLD_TIME::s_ZoneSec = 3600;
  nationtest::Reply(Tasks(1, 1, R"({"taskID":1,"taskName":"Far","taskDesc":"","needCity":0,"taskStatus":1,
     "publishPower":1,"startTime":1,"endTime":2147483647})"));
  ASSERT_EQ(page->m_list.GetRowCount(), 1);
  ASSERT_TRUE(Task(0)->HasTimer());
  getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  // 2146480046 seconds remain, which is 596244 hours, 27 minutes and 26 seconds. The hours are
  // neither wrapped at a day nor cut to two digits.
  Tick();
  // 2147483647 - (1000000 + 3600) - 1 seconds.
  EXPECT_STREQ(Task(0)->m_stCountdown.GetWindowText(), "596244:27:26");
  // The row goes before the zone is set back, so no countdown of this test is left running under
  // another zone.
  nationtest::Reply(Tasks(1, 1, ""));
  WORLD_TIME::s_ZoneSec = 0;
}

TEST_F(NationTasksTest, IssueGoesOutWithOrWithoutACityAndSurvivesARebuiltList) {
  // Kept as a string because the same list is sent again later, to rebuild the rows while the
  // popup is open.
  const std::string tasks = R"({"taskID":7,"taskName":"Muster","taskDesc":"","needCity":0,"taskStatus":0,
     "publishPower":1,"startTime":0,"endTime":0},
    {"taskID":8,"taskName":"Siege","taskDesc":"","needCity":1,"taskStatus":0,"publishPower":1,"startTime":0,"endTime":0})";
  nationtest::Reply(Tasks(1, 1, tasks));
  hudtest::Click(Task(0)->m_btnIssue);
  // The button is disabled by the click itself, before any answer, so the same task cannot be
  // issued twice meanwhile.
  EXPECT_EQ(Task(0)->m_btnIssue.GetStatus(), 2);
  EXPECT_EQ(Caption(0), NationText(57040015));
  ASSERT_TRUE(WaitRequests(1135, 1));
  EXPECT_EQ(LastBody(1135), herotest::Parse(R"({"taskID":7})"));

  // A task that needs a city asks for it.
  hudtest::Click(Task(1)->m_btnIssue);
  CDlgInfluenceIssuance* popup = hudtest::Make<CDlgInfluenceIssuance>(CDlgInfluenceIssuance::IDD);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  hudtest::Click(popup->m_btnIssue);  // nothing typed: nothing
  // The typed name is checked when the keyboard goes away. Setting the text raises no such event,
  // so the test sends it.
  popup->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &popup->m_editCity, {0, 0}, nullptr);  // empty: no check
  EXPECT_STREQ(popup->m_stResult.GetWindowText(), "");
  popup->m_editCity.SetWindowTextWithUTF8("Nowhere");
  popup->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &popup->m_editCity, {0, 0}, nullptr);
  EXPECT_EQ(CTString::GB2UTF8(popup->m_stResult.GetWindowText()), NationText(53042301));
  // With the name not found, the click sends nothing and the popup stays open for another try.
  hudtest::Click(popup->m_btnIssue);
  EXPECT_TRUE(popup->isVisible());
  popup->m_editCity.SetWindowTextWithUTF8("hIGHHOLD");
  popup->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &popup->m_editCity, {0, 0}, nullptr);
  // The name is matched without regard to case, and the result is the nation of the city found:
  // Highhold belongs to nation 2, South.
  EXPECT_STREQ(popup->m_stResult.GetWindowText(), "South");

  // The first issue's success rebuilds the list while the popup is open.
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1135})");
  ASSERT_TRUE(WaitRequests(1133, 1));
  // The rows that opened the popup are gone after this. The popup therefore has to know its task
  // by id, not by row.
  nationtest::Reply(Tasks(1, 1, tasks));
  hudtest::Click(popup->m_btnIssue);
  EXPECT_FALSE(popup->isVisible());
  ASSERT_TRUE(WaitRequests(1135, 2));
  const Json::Value body = LastBody(1135);
  EXPECT_EQ(body["taskID"].asInt(), 8);
  // The name goes out as it was typed, not in the spelling of the table.
  EXPECT_EQ(body["cityName"].asString(), "hIGHHOLD");
  // The row checked is the rebuilt one: the issue made from the popup found its way to the new
  // card of task 8.
  EXPECT_EQ(Task(1)->m_btnIssue.GetStatus(), 2);
  EXPECT_EQ(Caption(1), NationText(57040015));
}

TEST_F(NationTasksTest, ACityNameWithQuotesIsEscaped) {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  // Renames the city that SetUp put in the table; the id and the map entry stay valid.
  table[0].strName = "Fort \"Dawn\"";
  nationtest::Reply(Tasks(1, 1, R"({"taskID":8,"taskName":"Siege","taskDesc":"","needCity":1,"taskStatus":0,
     "publishPower":1,"startTime":0,"endTime":0})"));
  hudtest::Click(Task(0)->m_btnIssue);
  CDlgInfluenceIssuance* popup = hudtest::Make<CDlgInfluenceIssuance>(CDlgInfluenceIssuance::IDD);
  popup->m_editCity.SetWindowTextWithUTF8("Fort \"Dawn\"");
  popup->RefWndPro(enREFEVENT_KEYBOARDHIDDEN, &popup->m_editCity, {0, 0}, nullptr);
  hudtest::Click(popup->m_btnIssue);
  ASSERT_TRUE(WaitRequests(1135, 1));
  // The body is read back after parsing. Unescaped quotes would have ended the string early and
  // spoiled the JSON.
  EXPECT_EQ(LastBody(1135)["cityName"].asString(), "Fort \"Dawn\"");
}

}  // namespace nation_page_lists_test
