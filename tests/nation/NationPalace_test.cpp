// The city palace and the king's command against the scripted server: the
// palace's tabs, its task countdowns on the test clock and world time, the
// tasks of each city, the satrap and the two rights levels; the king's
// command chain from its state to the hero cards, signing up and weaving.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "CorpsTestSupport.h"
#include "SharedProcess.h"
#include "core/GameRecords.h"
#include "core/GlobalData.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "nation/DlgBackDrop.h"
#include "nation/DlgEmperor.h"
#include "nation/DlgPalace.h"
#include "nation/DlgPalaceLimit.h"
#include "nation/DlgPalaceProcess.h"
#include "nation/OfficesCommon.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace nation_palace_test {

// The palace and the king's command tests share this setup. Opening a palace goes through the UI
// manager as in the game, and the countdowns depend on the fixed world time below.
class PalaceTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    // A reply that names Me as satrap makes the player the satrap, which gives rights that the
    // plain level would not.
    Vela_GLOBAL_DATA::s_CurUser.strNickname = "Me";
    WORLD_TIME::s_LastWorldTimeTick = 1000000;
    // Ties the fixed world time to the present tick, so advancing the test clock by a second moves
    // world time by one too.
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    WORLD_TIME::s_ZoneSec = 0;
  }
  // A timer set since the last pass is stamped by the next one.
  void Stamp() { getSysEvents()->processTimer(static_cast<int>(TimeGetTime())); }
  void Tick() {
    platform::ClockAdvanceMs(1000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
  // Can be called again on an open palace: it then hands the same window another city, which is
  // how the tests change cities while keeping their pointer.
  CDlgPalace* Open(int city) {
    auto* palace = hudtest::Make<CDlgPalace>(CDlgPalace::IDD);
    if (!palace) return nullptr;
    GetUI()->SetShow(palace->GetHandle(), true, true);
    // The city's number travels in the pointer parameter itself and is not an address. It is
    // widened to pointer size first so that the cast is well defined in width.
    GetUI()->SetParam(palace->GetHandle(), CDlgPalace::kCodeCity, reinterpret_cast<void*>(static_cast<intptr_t>(city)));
    return palace;
  }
  // Gives the cities in the order asked, repeats included, so a request sent twice shows as two
  // entries. A body without a city counts as 0.
  std::vector<int> CitiesAsked(int op) {
    std::vector<int> out;
    for (const herotest::Request& r : Of(op)) out.push_back(r.body["cityID"].asInt());
    return out;
  }
  static std::string Utf8(const char* gb) { return CTString::GB2UTF8(gb); }
};

std::string Tasks(const std::string& tasks) { return R"({"op":630,"tasks":[)" + tasks + "]}"; }

TEST_F(PalaceTest, OpeningOnACityAsksItsInformationAndTasksAndTheTabsSwitchPages) {
  nationtest::SetRights(7);
  CDlgPalace* palace = Open(101);
  ASSERT_NE(palace, nullptr);
  ASSERT_NE(palace->Process(), nullptr);
  ASSERT_NE(palace->Limit(), nullptr);
  // The requests are compared as whole lists afterwards, so they must all have come in before the
  // log is read.
  Settle();
  EXPECT_EQ(CitiesAsked(601), (std::vector<int>{101}));
  EXPECT_EQ(CitiesAsked(629), (std::vector<int>{101}));
  EXPECT_EQ(palace->CurrentTab(), 0);
  EXPECT_TRUE(palace->Process()->IsVisible());
  palace->OnBtnpermissionClick();
  EXPECT_EQ(palace->CurrentTab(), 1);
  EXPECT_TRUE(palace->Limit()->IsVisible());
  EXPECT_FALSE(palace->Process()->IsVisible());
  // Nothing is enabled before the first task list.
  for (auto& button : palace->Process()->m_btnIssue) EXPECT_EQ(button.GetStatus(), 2);

  // The same city again asks its information but not its tasks; another
  // city asks both, on the tab that was chosen.
  Mark();
  Open(101);
  Open(102);
  Settle();
  // After the mark, each opening asked for the information, but the tasks were asked for the new
  // city alone.
  EXPECT_EQ(CitiesAsked(601), (std::vector<int>{101, 102}));
  EXPECT_EQ(CitiesAsked(629), (std::vector<int>{102}));
  EXPECT_EQ(palace->CurrentTab(), 1);
  palace->OnBtncloseClick();
  EXPECT_FALSE(palace->isVisible());
}

// World time is 1000000. Task 1 has a long way to go, task 2 has only a next time, task 3 has no
// times, task 4 ends in two seconds, and id 9 has no place among the tasks checked.
TEST_F(PalaceTest, TaskTimesCountDownWithoutWrappingAndRunningOutAsksOnce) {
  CDlgPalace* palace = Open(101);
  CDlgPalaceProcess* process = palace->Process();
  nationtest::SetRights(8);
  nationtest::Reply(Tasks(R"({"taskID":1,"endTime":1090000},{"taskID":2,"nextTime":1000500},)"
                          R"({"taskID":3},{"taskID":9,"endTime":5},{"taskID":4,"endTime":1000002})"));
  EXPECT_EQ(process->EndTime(1), 1090000);
  EXPECT_EQ(process->NextTime(2), 1000500);
  // A time the reply leaves out reads as 0, and the two kinds of time are kept apart.
  EXPECT_EQ(process->EndTime(2), 0);
  EXPECT_EQ(process->EndTime(3), 0);
  EXPECT_EQ(process->NextTime(3), 0);
  EXPECT_NE(process->TimerID(), 0);
  // The list has just set a new timer. This pass stamps it, so that the first Tick counts a whole
  // second.
  Stamp();
  Mark();
  Tick();
  // The controls are indexed from 0 and the tasks from 1, so slot 0 is task 1: 1090000 less
  // 1000001.
  EXPECT_EQ(Utf8(process->m_stTimes[0].GetWindowText()), "24:59:59");  // 89,999 s, hours not wrapped
  EXPECT_TRUE(process->m_stTimes[0].IsVisible());
  EXPECT_TRUE(process->m_imgMarks[0].IsVisible());
  EXPECT_EQ(process->m_btnIssue[0].GetStatus(), 2);
  EXPECT_FALSE(process->m_stTimes[1].IsVisible());
  // An end time is what shows a countdown and disables the button. Task 2, with a next time alone,
  // stays as free as task 3 with neither.
  EXPECT_EQ(process->m_btnIssue[1].GetStatus(), 0);
  EXPECT_EQ(process->m_btnIssue[2].GetStatus(), 0);
  EXPECT_EQ(Utf8(process->m_stTimes[3].GetWindowText()), "00:00:01");
  Tick();
  Tick();
  Tick();
  // Three more ticks bring the time to 1000004, two seconds past the end. The text stops at zero
  // and does not go negative.
  EXPECT_EQ(Utf8(process->m_stTimes[3].GetWindowText()), "00:00:00");
  // Running out does not free the button. It waits for the server's new list.
  EXPECT_EQ(process->m_btnIssue[3].GetStatus(), 2);
  Settle();
  EXPECT_EQ(CitiesAsked(629), (std::vector<int>{101}));  // once, at zero
  // The new list says what became of the task, and replaces the timer.
  nationtest::Reply(Tasks(R"({"taskID":1,"endTime":1090000})"));
  // The new list set a new timer, which needs its stamp again before a tick can count.
  Stamp();
  Tick();
  // Task 4 is missing from the new list, so its old end time is forgotten and the task can be
  // issued again.
  EXPECT_FALSE(process->m_stTimes[3].IsVisible());
  EXPECT_EQ(process->m_btnIssue[3].GetStatus(), 0);
  // Below an official nothing can be issued.
  nationtest::SetRights(7);
  // The rights are looked at on each tick, so a change takes effect without a new list.
  Tick();
  EXPECT_EQ(process->m_btnIssue[3].GetStatus(), 2);
}

TEST_F(PalaceTest, IssuingSendsTheTaskAndASuccessAlertsAndAsksTheListAgain) {
  CDlgPalace* palace = Open(101);
  Mark();
  // The third button issues task 3 for the city the palace was opened on.
  palace->Process()->OnBtnissue3Click();
  nationtest::Reply(R"({"op":104,"c_op":625,"ret":1})");
  nationtest::Reply(R"({"op":104,"c_op":625,"ret":0})");
  EXPECT_EQ(nationtest::Alert(), offices::Text(CDlgPalaceProcess::kTextIssued));
  Settle();
  // The refusal led to nothing and the success to a single 629. The lists read after Settle end in
  // a 9 whatever was clicked, so 625 and 629 are what issuing caused.
  EXPECT_EQ(RequestOps(), (std::vector<int>{625, 629, 9}));
  EXPECT_EQ(LastBody(625), herotest::Parse(R"({"cityID":101,"taskID":3})"));
}

std::string City(int id, int view, int droit, const std::string& satrap, int satrapId) {
  Json::Value r;
  r["op"] = 602;
  // An id of 0 leaves the city out, which makes a reply that does not say whom it is for.
  if (id) r["cityID"] = id;
  r["viewDroit"] = view;
  r["droitID"] = droit;
  r["satrap"] = satrap;
  r["satrapID"] = satrapId;
  return Json::FastWriter().write(r);
}

TEST_F(PalaceTest, TheLimitsPageShowsItsCityAndIgnoresAnotherWindowsCity) {
  nationtest::SetRights(5);
  CDlgPalace* palace = Open(101);
  CDlgPalaceLimit* limit = palace->Limit();
  // Before the city's reply a player at level 5 can neither appoint nor change rights.
  EXPECT_EQ(limit->m_btnNominate.GetStatus(), 2);
  EXPECT_EQ(limit->m_btnRework1.GetStatus(), 2);
  EXPECT_FALSE(limit->InEditMode());
  // The level is still 5, but being the satrap of this city is enough to change its rights.
  nationtest::Reply(City(101, 3, 2, "Me", 44));  // the player is the satrap
  EXPECT_EQ(limit->BattleLevel(), 3);
  EXPECT_EQ(limit->ManorLevel(), 2);
  int row = -1, col = -1;
  limit->m_comboBattle.GetSelPos(row, col);
  // A level is one more than its row: battle level 3 selects row 2.
  EXPECT_EQ(row, 2);
  EXPECT_EQ(Utf8(limit->m_stSatrap.GetWindowText()), "Me");
  EXPECT_EQ(limit->m_btnRework1.GetStatus(), 0);
  EXPECT_EQ(limit->m_btnRework2.GetStatus(), 0);
  EXPECT_TRUE(limit->m_btnDisemploy.IsVisible());
  // The button stays disabled for appointing but its caption already follows the city, which has a
  // satrap to change.
  EXPECT_EQ(Utf8(limit->m_btnNominate.GetWindowText()), offices::Text(CDlgPalaceLimit::kTextChange));

  // Another window's city, named or asked by it, changes nothing.
  nationtest::Reply(City(555, 7, 7, "", 0));
  // The page's own request was answered above, so a reply without a city now belongs to some other
  // window and is passed over.
  nationtest::Reply(City(0, 7, 7, "", 0));
  EXPECT_EQ(limit->BattleLevel(), 3);
  EXPECT_TRUE(limit->HasSatrap());

  // A reply naming no city answers this page's own request.
  Mark();
  // The message with id 0 makes the page ask its city again; the one with id 4 does not. That
  // leaves one request, and the page is now waiting for an answer.
  nationtest::Reply(R"({"op":11,"id":0,"msg":"The realm changed"})");
  nationtest::Reply(R"({"op":11,"id":4,"msg":"chat"})");
  Settle();
  EXPECT_EQ(CitiesAsked(601), (std::vector<int>{101}));
  // The same kind of nameless reply that was passed over before is taken now, because the page has
  // a request open.
  nationtest::Reply(City(0, 0, 0, "", 0));
  EXPECT_FALSE(limit->HasSatrap());
  EXPECT_EQ(Utf8(limit->m_stSatrap.GetWindowText()), offices::Text(CDlgPalaceLimit::kTextNone));
  EXPECT_EQ(limit->m_btnRework1.GetStatus(), 2);  // no longer the satrap
  EXPECT_FALSE(limit->m_btnDisemploy.IsVisible());
  limit->m_comboBattle.GetSelPos(row, col);
  EXPECT_EQ(row, -1);
  // Level 0 selects no row: applying sends nothing.
  nationtest::SetRights(8);
  Mark();
  // At level 8 the player may change rights, so the missing row is the one reason left for sending
  // nothing.
  limit->OnBtnrework2Click();
  Settle();
  EXPECT_EQ(Count(631), 0);
}

TEST_F(PalaceTest, RightsAreAppliedThenAlertedAndTheCityAskedAgain) {
  nationtest::SetRights(8);
  CDlgPalace* palace = Open(101);
  CDlgPalaceLimit* limit = palace->Limit();
  nationtest::Reply(City(101, 3, 2, "Zhou", 9));
  EXPECT_EQ(limit->m_btnNominate.GetStatus(), 2);  // only the king appoints
  // Row 6 is level 7. The battle level is left as the reply set it, so its request repeats 3.
  limit->m_comboManor.m_dropList.m_listRows.SetSelRow(6);
  Mark();
  limit->OnBtnrework1Click();
  limit->OnBtnrework2Click();
  nationtest::Reply(R"({"op":104,"c_op":631,"ret":0})");
  EXPECT_EQ(nationtest::Alert(), offices::Text(CDlgPalaceLimit::kTextRightsChanged));
  Settle();
  const std::vector<herotest::Request> rights = Of(631);
  // Asserted before the two are read by index. The first button sends the manor level and the
  // second the battlefield level, each without the other's field.
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_EQ(rights[0].body, herotest::Parse(R"({"cityID":101,"manorDroit":7})"));
  EXPECT_EQ(rights[1].body, herotest::Parse(R"({"cityID":101,"battlefieldDroit":3})"));
  // The one success answered here asks for the city once.
  EXPECT_EQ(CitiesAsked(601), (std::vector<int>{101}));
}

TEST_F(PalaceTest, TheKingAppointsAndRecallsWithThePendingNotice) {
  CDlgPalace* palace = Open(101);
  CDlgPalaceLimit* limit = palace->Limit();
  // Records the message boxes, so that the test can read a question and choose the answer.
  corpstest::BoxRecorder boxes;
  nationtest::Reply(City(101, 1, 1, "", 0));
  EXPECT_EQ(limit->m_btnNominate.GetStatus(), 0);
  Mark();
  // The two buttons change their meaning with the mode. In edit mode the first confirms the typed
  // name and the second cancels, which is why the second becomes visible though the city has no
  // satrap.
  limit->OnBtnominateClick();  // edit mode
  EXPECT_TRUE(limit->InEditMode());
  EXPECT_FALSE(limit->m_stSatrap.IsVisible());
  EXPECT_TRUE(limit->m_btnDisemploy.IsVisible());
  EXPECT_EQ(Utf8(limit->m_btnNominate.GetWindowText()), offices::Text(CDlgPalaceLimit::kTextConfirm));
  limit->OnBtnominateClick();  // nothing typed
  EXPECT_EQ(nationtest::Alert(), offices::Text(CDlgPalaceLimit::kTextNoName));
  // Quotes in the name check that it reaches the request as one JSON string.
  limit->m_editName.SetWindowText(CTString::UTF82GB("Cao \"Cao\"").c_str());
  limit->OnBtnominateClick();
  // Sending does not end edit mode. The city's next reply does, and that reply also brings the
  // notice.
  EXPECT_TRUE(limit->InEditMode());
  Settle();
  EXPECT_EQ(LastBody(505), herotest::Parse(R"({"cityID":101,"userName":"Cao \"Cao\""})"));
  nationtest::ClearAlert();
  nationtest::Reply(City(101, 1, 1, "Cao \"Cao\"", 77));
  EXPECT_EQ(nationtest::Alert(), offices::Text(CDlgPalaceLimit::kTextSatrapChanged));
  EXPECT_FALSE(limit->InEditMode());
  nationtest::ClearAlert();
  // The same reply a second time: the notice was used up by the first, so no alert comes.
  nationtest::Reply(City(101, 1, 1, "Cao \"Cao\"", 77));
  EXPECT_EQ(nationtest::Alert(), "");  // once

  // Recall: cancel sends nothing, confirm sends 507 and the next reply
  // tells it.
  limit->OnBtndisemployClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, offices::Text(CDlgPalaceLimit::kTextRecallAsk));
  Mark();
  // The one recorded box is answered twice, with 0 for cancel and 1 for confirm. A single 507
  // below shows that the cancel sent nothing.
  boxes.Answer(boxes.boxes[0], 0);
  boxes.Answer(boxes.boxes[0], 1);
  Settle();
  EXPECT_EQ(RequestOps(), (std::vector<int>{507, 9}));
  EXPECT_EQ(LastBody(507), herotest::Parse(R"({"cityID":101})"));
  // An empty satrap is a change as well, so the recall is told with the same notice as an
  // appointment.
  nationtest::Reply(City(101, 1, 1, "", 0));
  EXPECT_EQ(nationtest::Alert(), offices::Text(CDlgPalaceLimit::kTextSatrapChanged));

  // Cancel in edit mode returns to the view.
  limit->OnBtnominateClick();
  limit->OnBtndisemployClick();
  EXPECT_FALSE(limit->InEditMode());
  // Back in the view the second button means recall again, and without a satrap there is nobody to
  // recall.
  EXPECT_FALSE(limit->m_btnDisemploy.IsVisible());
  // In edit mode the second button opened no question, so the count is still that of the recall.
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// ---- king's command

class KingCommandTest : public PalaceTest {
 protected:
  void SetUp() override {
    PalaceTest::SetUp();
    std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
    // The tables are global, so a city left by another test in the shared process is removed
    // first.
    table.clear();
    CITY_ITEM city;
    city.iCityID = 101;
    city.strName = "Highhold";
    table.push_back(city);
    Vela_GLOBAL_DATA::s_mapCitys.clear();
    Vela_GLOBAL_DATA::s_mapCitys[101] = 0;
  }
  // Hides the palace's Open for these tests: the same way of passing the city, but to the king's
  // command window.
  CDlgEmperor* Open(int city) {
    auto* window = hudtest::Make<CDlgEmperor>(CDlgEmperor::IDD);
    if (!window) return nullptr;
    GetUI()->SetParam(window->GetHandle(), CDlgEmperor::kCodeCity, reinterpret_cast<void*>(static_cast<intptr_t>(city)));
    return window;
  }
  static CDlgBackDrop* Card(CDlgEmperor* window, int row) {
    return dynamic_cast<CDlgBackDrop*>(window->m_list.GetColObj(row, 0));
  }
};

// The two statuses decide whether the hero gets a card and what its button does. The other values
// are fixed, so that a test can name them in its checks.
Json::Value Hero(int id, int status, int troopStatus, int soldiers = 300, int formation = 2) {
  Json::Value h;
  h["id"] = id;
  h["name"] = "Hero " + std::to_string(id);
  h["icon"] = 3;
  h["lv"] = 12;
  h["status"] = status;
  h["skills"] = Json::Value(Json::arrayValue);
  h["troop"]["soldierID"] = 1;
  h["troop"]["soldierNum"] = soldiers;
  h["troop"]["status"] = troopStatus;
  h["troop"]["forecastRound"] = 4;
  h["troop"]["formationID"] = formation;
  // Four different values, 10 to 13, so that a label filled from the wrong slot is noticed: the
  // second label must read 11.
  for (int i = 0; i < 4; ++i) h["troop"]["carrys"].append(10 + i);
  return h;
}

std::string Heroes(const std::vector<Json::Value>& heroes) {
  Json::Value r;
  r["op"] = 402;
  r["heroes"] = Json::Value(Json::arrayValue);
  for (const Json::Value& h : heroes) r["heroes"].append(h);
  return Json::FastWriter().write(r);
}

SHARES_A_PROCESS(KingCommandTest);

TEST_F(KingCommandTest, TheStateAsksTheHeroesAndOnlyEligibleHeroesGetCards) {
  Mark();
  CDlgEmperor* window = Open(101);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_stEnd.m_dwColor, CDlgEmperor::kEndColour);
  // The window says what it is above its figures.
  EXPECT_EQ(Utf8(window->m_stTitle.GetWindowText()), "King's command");
  EXPECT_TRUE(window->m_stTitle.IsVisible());
  Settle();
  EXPECT_EQ(RequestOps(), (std::vector<int>{1173, 9}));
  // The state is asked without a body, so the city is not sent. It serves the window's own
  // display.
  EXPECT_TRUE(LastBody(1173).isNull());
  Mark();
  nationtest::Reply(R"({"op":1174,"nextTime":86400,"totalSoldierNum":5000,"currSoldierNum":6200})");
  // 86400 seconds is one day after the epoch, and with the zone at 0 it falls on midnight.
  EXPECT_EQ(Utf8(window->m_stEnd.GetWindowText()), "1970-01-02 00:00:00");
  EXPECT_EQ(Utf8(window->m_stNeed.GetWindowText()), "Sign-ups need 5000 soldiers or more (6200 so far)");
  EXPECT_EQ(Utf8(window->m_stCity.GetWindowText()), "Highhold");
  Settle();
  // The heroes are asked for when the state arrives, not when the window opens.
  EXPECT_EQ(RequestOps(), (std::vector<int>{401, 9}));

  // Heroes 1, 2 and 4 get cards; hero 3 has neither status 0 nor troop status 5 and is left out.
  // Rows therefore follow the accepted heroes, not their places in the reply.
  nationtest::Reply(Heroes({Hero(1, 0, 1), Hero(2, 3, 5, 0, -1), Hero(3, 2, 1), Hero(4, 0, 5)}));
  ASSERT_EQ(window->m_list.GetRowCount(), 3);
  EXPECT_EQ(Card(window, 0)->Hero().iID, 1);
  CDlgBackDrop* ready = Card(window, 1);
  EXPECT_EQ(ready->Hero().iID, 2);
  EXPECT_EQ(Utf8(ready->m_stName.GetWindowText()), "Hero 2");
  EXPECT_EQ(Utf8(ready->m_stLevel.GetWindowText()), "Lv.12");
  // No soldiers show as an empty text, while a formation of -1 is written out as it is.
  EXPECT_EQ(Utf8(ready->m_stSoldiers.GetWindowText()), "");
  EXPECT_EQ(Utf8(ready->m_stFormation.GetWindowText()), "-1");
  EXPECT_EQ(Utf8(ready->m_stRounds.GetWindowText()), "4");
  EXPECT_EQ(Utf8(ready->m_stCarry2.GetWindowText()), "11");
  EXPECT_EQ(Utf8(ready->m_stCarry4.GetWindowText()), "13");
  // Troop status 5 is a ready troop and takes its own caption. Hero 1 in row 0 has troop status 1
  // and is offered the plain sign-up.
  EXPECT_EQ(Utf8(ready->m_btnSignUp.GetWindowText()), offices::Text(CDlgBackDrop::kTextReadyTroop));
  EXPECT_EQ(Utf8(Card(window, 0)->m_stSoldiers.GetWindowText()), "300");
  EXPECT_EQ(Utf8(Card(window, 0)->m_btnSignUp.GetWindowText()), offices::Text(CDlgBackDrop::kTextSignUp));
  // A new reply replaces the cards, and with no hero accepted the list ends up empty.
  nationtest::Reply(Heroes({Hero(3, 2, 1)}));
  EXPECT_EQ(window->m_list.GetRowCount(), 0);
}

TEST_F(KingCommandTest, AReadyTroopSignsUpAndAnIdleHeroOpensTheWeavingInCommandMode) {
  // Puts a double in place of the weaving page. It records the parameters it is given, so the
  // hand-over can be checked without the real page.
  nationtest::PageDoubles doubles({CDlgBackDrop::kDlgWeave});
  CDlgEmperor* window = Open(101);
  nationtest::Reply(Heroes({Hero(7, 0, 1), Hero(8, 1, 5)}));
  Mark();
  // Row 1 is hero 8, whose troop is ready, so the click signs up at once.
  Card(window, 1)->OnBtnSignUpClick();
  nationtest::Reply(R"({"op":104,"c_op":1175,"ret":2})");
  nationtest::Reply(R"({"op":104,"c_op":1175,"ret":0})");
  Settle();
  // The refusal asks nothing and the success asks the state again. No heroes are asked for, since
  // that state is not answered here.
  EXPECT_EQ(RequestOps(), (std::vector<int>{1175, 1173, 9}));
  EXPECT_EQ(LastBody(1175), herotest::Parse(R"({"heroID":8})"));
  Card(window, 0)->OnBtnSignUpClick();
  // The idle hero 7 sends nothing and opens the weaving page. The parameters are compared in
  // order: 7, the hero's id, under code 2, then 1 under code 3, then 7 under code 4.
  EXPECT_EQ(doubles.Get(CDlgBackDrop::kDlgWeave)->params,
            (std::vector<std::pair<int, int>>{{2, 7}, {3, 1}, {4, 7}}));
  EXPECT_TRUE(GetUI()->isVisible(doubles.Get(CDlgBackDrop::kDlgWeave)->GetHandle()));
}

}  // namespace nation_palace_test
