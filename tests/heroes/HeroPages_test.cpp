// The hero list pane and the attributes page: rows, colours and the
// selection's manor; attributes, steps, points assigned and sent, buffs, and
// the windows the page opens.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "HeroTestSupport.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "social/DlgChat.h"

namespace hero_pages_test {

using testsupport::RecordingParamDialog;

// The accessors are written once for both bases. The tests on ScreenSuite are those that wait for
// requests and compare their bodies; dlg needs this-> because the base is a template parameter.
template <class Suite>
class HeroPagesT : public Suite {
 protected:
  CDlgherolist& Pane() { return this->dlg->m_dlgHerolist; }
  CDlgHeroDetail& Detail() { return this->dlg->m_dlgHeroDetail; }
};
using HeroPagesTest = HeroPagesT<herotest::ArtSuite>;
// Tests that read the requests from the server's record.
using HeroRequestsTest = HeroPagesT<herotest::ScreenSuite>;

SHARES_A_PROCESS(HeroPagesTest);

// Ids run from 100 to 114 and levels from 1 to 15, so a value read back tells which hero it
// belongs to: index 12 is "Hero 12", level 13, id 112.
TEST_F(HeroPagesTest, FifteenHeroesDrawThirteenRowsAndTheLastTwoCannotBeChosen) {
  Json::Value reply = herotest::Parse(R"({"op":402,"heroes":[]})");
  for (int i = 0; i < 15; ++i) {
    Json::Value hero;
    hero["id"] = 100 + i;
    hero["name"] = "Hero " + std::to_string(i);
    hero["lv"] = i + 1;
    reply["heroes"].append(hero);
  }
  herotest::Reply(reply);
  EXPECT_EQ(Pane().GetHeroCount(), 15);
  EXPECT_STREQ(Pane().m_stName[12].GetWindowText(), "Hero 12");
  EXPECT_STREQ(Pane().m_stLevel[12].GetWindowText(), "Lv.13");
  EXPECT_EQ(Pane().GetSelectedHeroId(), 100);
  // Sent through this code, 13 selects nothing, and pane and dialog both stay on hero 100. As a
  // row number in the click below, which counts from 1, the same 13 is the last drawn row: 100 +
  // 12 = 112.
  Pane().SetParam(CDlgherolist::kCodeSelect, HeroParam(13));
  EXPECT_EQ(Pane().GetSelectedHeroId(), 100);
  EXPECT_EQ(dlg->GetSelectedHeroId(), 100);
  Pane().OnBtnchoosebtnClick(13);
  EXPECT_EQ(dlg->GetSelectedHeroId(), 112);

  // A reply without a hero list empties the rows and keeps the count.
  herotest::Reply(R"({"op":402,"heroes":{"id":1}})");
  // "heroes" is an object here, not an array. The rows empty but the count stays 15, so the count
  // does not tell whether the rows are filled.
  EXPECT_STREQ(Pane().m_stName[0].GetWindowText(), "");
  EXPECT_EQ(Pane().GetHeroCount(), 15);
}

// A row without a hero takes no tap: the selection frame stays on the hero
// the pages show.
TEST_F(HeroPagesTest, AnEmptyRowKeepsTheSelectionOnTheHeroShown) {
  herotest::Reply(R"({"op":402,"heroes":[{"id":1,"name":"A"},{"id":2,"name":"B"},{"id":3,"name":"C"}]})");
  CTabCtrlBtn& second = Pane().m_btnChoose[1];
  // Goes through the button's own handler, as a tap does, and not straight to OnBtnchoosebtnClick,
  // so that the tab control and the selection frame take part.
  second.MouseClickedHandler(&second, {1, 1}, nullptr);
  // Starts from the second hero, so that a selection falling back to the first row would show up
  // as a change.
  ASSERT_EQ(dlg->GetSelectedHeroId(), 2);
  // With three heroes, index 3 is the first row without one and index 12 the last row drawn.
  for (int empty : {3, 12}) {
    CTabCtrlBtn& row = Pane().m_btnChoose[empty];
    row.MouseClickedHandler(&row, {1, 1}, nullptr);
    EXPECT_EQ(Pane().GetSelectedRow(), 1) << empty;
    EXPECT_EQ(dlg->GetSelectedHeroId(), 2) << empty;
    // The selection is held in several places: the pane's row, the dialog's hero, the tab control
    // and the buttons' flags. An ignored tap must leave them all in agreement.
    EXPECT_EQ(Pane().m_tab.GetCurSel(), 1) << empty;
    EXPECT_TRUE(second.m_bSelected) << empty;
    EXPECT_FALSE(row.m_bSelected) << empty << ": the empty row took the selection frame";
  }
}

// One row of the colour table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores, as GoogleTest demands; hero is the JSON object that goes
// into the list as it stands.
struct ColourCase {
  const char* name;
  const char* hero;
  unsigned colour;
  int stateFrame;
};

// Type 2 gives 0xFFFF00, other types or none 0xFFFFFF, and status 2 turns the name grey unless a
// troop has a state of its own. The troop's status also decides the icon: hero status 2 alone
// shows frame 12, with troop status 4 it shows 14, and with troop status 2 it shows 13.
const ColourCase kColours[] = {
    {"Plain", R"({"name":"A","type":0})", 0xFFFFFF, 10},
    {"FixedName", R"({"name":"A","type":1,"status":1})", 0xFFFFFF, 11},
    {"Named", R"({"name":"A","type":2,"status":3})", 0xFFFF00, 15},
    {"NamedInjured", R"({"name":"A","type":2,"status":2})", 0x808080, 12},
    {"InjuredButFighting", R"({"name":"A","type":2,"status":2,"troop":{"status":4}})", 0xFFFF00, 14},
    {"InjuredAndMarching", R"({"name":"A","status":2,"troop":{"status":2}})", 0xFFFFFF, 13},
};

// Derives from the pane's fixture to keep Pane(), and adds the interface that provides GetParam().
class HeroColourTest : public HeroPagesTest, public ::testing::WithParamInterface<ColourCase> {};

SHARES_A_PROCESS(HeroColourTest);

TEST_P(HeroColourTest, NameAndLevelTakeTheColourOfKindAndStateAndTheStateIcon) {
  const ColourCase& c = GetParam();
  // The list holds just this one hero, so his colours and icon are found in row 0.
  herotest::Reply(std::string(R"({"op":402,"heroes":[)") + c.hero + "]}");
  EXPECT_EQ(Pane().m_stName[0].m_dwColor, c.colour);
  EXPECT_EQ(Pane().m_stLevel[0].m_dwColor, c.colour);
  EXPECT_TRUE(Shows(Pane().m_imgState[0], kSpriteHeroState, c.stateFrame));
}

// Names the cases after the table's first column; otherwise GoogleTest would number them, and a
// failure would show an index.
INSTANTIATE_TEST_SUITE_P(Colours, HeroColourTest, ::testing::ValuesIn(kColours),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST_F(HeroPagesTest, TheArmyPageGetsTheManorOfTheTroopsCityOrNone) {
  // The manors are loaded before the heroes, so the link from city 101 to manor 5001 is known when
  // a hero is chosen.
  herotest::Reply(R"({"op":702,"manors":[{"id":5001,"cityID":101}]})");
  herotest::Reply(R"({"op":402,"heroes":[{"id":1,"name":"A","troop":{"cityID":101}},
    {"id":2,"name":"B"},{"id":3,"name":"C","troop":{"cityID":57}},{"id":4,"name":"D","troop":{"cityID":"101"}}]})");
  // Hero 1's city 101 has manor 5001. Hero 2 has no troop, hero 3's city 57 has no manor, and hero
  // 4 gives "101" as text, which does not count as the number: -1 for all three.
  const int expected[] = {5001, -1, -1, -1};
  for (int row = 0; row < 4; ++row) {
    Pane().OnBtnchoosebtnClick(row + 1);
    EXPECT_EQ(dlg->m_dlgHeroArmy.GetManorId(), expected[row]) << row;
  }
  // A manor list without a list forgets the manors and selects nothing.
  herotest::Reply(R"({"op":702,"manors":"none"})");
  Pane().OnBtnchoosebtnClick(1);
  // The same hero gave 5001 above and his record has not changed, so -1 can come only from the
  // forgotten manors.
  EXPECT_EQ(dlg->m_dlgHeroArmy.GetManorId(), -1);
}

// Lan's record mixes the cases: energy given as text, steps that are whole, fractional and
// negative, and a buff id given as a number between two given as text. Wei has no steps, no buffs
// and no points, so leftovers from Lan would be visible on his page.
const char kDetailHeroes[] = R"({"op":402,"heroes":[
  {"id":7,"name":"Lan","type":2,"icon":3,"lv":12,"exp":5400,"expMax":8000,"power":340,"powerMax":400,
   "energy":"80","energyMax":100,"force":92,"intelligence":61,"govern":78,"politics":45,
   "forceStep":2,"intelligenceStep":0.5,"governStep":-1,"politicsStep":1.5,"potential":3,
   "buffs":[{"id":"9"},{"id":10},{"id":"11"}]},
  {"id":8,"name":"Wei","type":0,"lv":5,"force":50,"intelligence":40,"govern":30,"politics":20,"potential":0}]})";

TEST_F(HeroPagesTest, AttributesShowTheRecordWithSignedStepsAndTheBuffsGivenAsText) {
  herotest::Reply(kDetailHeroes);
  CDlgHeroDetail& d = Detail();
  EXPECT_STREQ(d.m_stName.GetWindowText(), "Lan");
  EXPECT_STREQ(d.m_stLevel.GetWindowText(), "12");
  EXPECT_STREQ(d.m_stExp.GetWindowText(), "5400/8000");
  EXPECT_STREQ(d.m_stPower.GetWindowText(), "340/400");
  EXPECT_STREQ(d.m_stEnergy.GetWindowText(), "");  // "80" is no integer
  EXPECT_STREQ(d.m_stForce.GetWindowText(), "92");
  EXPECT_STREQ(d.m_stForceStep.GetWindowText(), "+2");
  EXPECT_STREQ(d.m_stIntelligenceStep.GetWindowText(), "+0.5");
  // A plus sign is put before positive steps; a negative one just keeps its own minus.
  EXPECT_STREQ(d.m_stGovernStep.GetWindowText(), "-1");
  EXPECT_STREQ(d.m_stPoliticsStep.GetWindowText(), "+1.5");
  EXPECT_STREQ(d.m_stPoints.GetWindowText(), "3");
  EXPECT_EQ(d.m_btnRename.GetStatus(), 2);  // kind 2 keeps its name
  // Status 0 while there are points to assign; Wei, who has none, gets 2 below.
  EXPECT_EQ(d.m_btnAddForce.GetStatus(), 0);
  EXPECT_TRUE(Shows(d.m_imgPortrait, kSpritePortrait, 3));
  EXPECT_TRUE(d.m_imgPortrait.m_bPlaying);  // points to assign: the level-up glow
  EXPECT_EQ(d.m_imgPortrait.m_ptDrawOffset.x, -70);
  EXPECT_EQ(d.m_imgPortrait.m_ptDrawOffset.y, -140);
  // The frame belongs to the place and the sprite tells whether the buff is on: the first place
  // shows frame 32 from one sprite for Lan and the same frame from the other for Wei.
  EXPECT_TRUE(Shows(d.m_imgBuff[0], kSpriteHeroState, 32));
  EXPECT_TRUE(Shows(d.m_imgBuff[1], kSpriteBuffOff, 33));  // given as a number
  EXPECT_TRUE(Shows(d.m_imgBuff[2], kSpriteHeroState, 31));

  // A hero without points: no add buttons and no glow started for him.
  d.m_imgPortrait.m_bPlaying = false;
  // The flag was reset by hand because Lan's glow had set it. If it is still false after this
  // choice, nothing started a glow for Wei.
  Pane().OnBtnchoosebtnClick(2);
  EXPECT_STREQ(d.m_stName.GetWindowText(), "Wei");
  EXPECT_EQ(d.m_btnRename.GetStatus(), 0);
  EXPECT_EQ(d.m_btnAddPolitics.GetStatus(), 2);
  EXPECT_FALSE(d.m_imgPortrait.m_bPlaying);
  EXPECT_TRUE(Shows(d.m_imgBuff[0], kSpriteBuffOff, 32));
}

SHARES_A_PROCESS(HeroRequestsTest);

TEST_F(HeroRequestsTest, PointsAreAssignedHereAndSentTogetherOrPutBack) {
  herotest::Reply(kDetailHeroes);
  CDlgHeroDetail& d = Detail();
  EXPECT_FALSE(d.m_btnOK.IsVisible());
  // Three clicks use up the three points: force 92 + 3 = 95, points 3 - 3 = 0. The changed value
  // also takes another colour until it is sent or put back.
  for (int i = 0; i < 3; ++i) hudtest::Click(d.m_btnAddForce);
  EXPECT_STREQ(d.m_stForce.GetWindowText(), "95");
  EXPECT_EQ(d.m_stForce.m_dwColor, 0xFF0000u);
  EXPECT_STREQ(d.m_stPoints.GetWindowText(), "0");
  EXPECT_TRUE(d.m_btnOK.IsVisible());
  hudtest::Click(d.m_btnAddGovern);  // none left: nothing more
  EXPECT_STREQ(d.m_stGovern.GetWindowText(), "78");

  // Reset goes back to the loaded values, 92 and 3, in one step, however many points were placed.
  hudtest::Click(d.m_btnReset);
  EXPECT_STREQ(d.m_stForce.GetWindowText(), "92");
  EXPECT_STREQ(d.m_stPoints.GetWindowText(), "3");
  EXPECT_EQ(d.m_stForce.m_dwColor, 0xFFFFFFu);
  EXPECT_FALSE(d.m_btnOK.IsVisible());

  hudtest::Click(d.m_btnAddForce);
  hudtest::Click(d.m_btnAddIntelligence);
  hudtest::Click(d.m_btnAddIntelligence);
  hudtest::Click(d.m_btnOK);
  // The request carries the points added, not the new totals: one for force and two for
  // intelligence. Their order in the array is not the order of the clicks.
  ASSERT_TRUE(WaitRequests(413, 1));
  // Force, govern, intelligence, politics.
  EXPECT_EQ(LastBody(413), herotest::Parse(R"({"id":7,"value":[1,0,2,0]})"));
  // Sending ends the pending state just as Reset does: the button goes and the value loses its
  // mark.
  EXPECT_FALSE(d.m_btnOK.IsVisible());
  EXPECT_EQ(d.m_stIntelligence.m_dwColor, 0xFFFFFFu);

  // OK still shown when another hero is chosen: his points as loaded, so
  // OK sends zeros for him.
  hudtest::Click(d.m_btnAddPolitics);
  Pane().OnBtnchoosebtnClick(2);
  EXPECT_TRUE(d.m_btnOK.IsVisible());
  EXPECT_STREQ(d.m_stPolitics.GetWindowText(), "20");
  hudtest::Click(d.m_btnOK);
  // The count covers the whole test, so the second request of this kind is waited for; with 1 the
  // wait could end on Lan's.
  ASSERT_TRUE(WaitRequests(413, 2));
  EXPECT_EQ(LastBody(413), herotest::Parse(R"({"id":8,"value":[0,0,0,0]})"));
}

TEST_F(HeroRequestsTest, DismissalAsksFirstAndSendsOnlyOnConfirm) {
  herotest::Reply(kDetailHeroes);
  hudtest::Click(Detail().m_btnFire);
  ASSERT_TRUE(Box()->IsVisible());
  const std::string question = FillTexts(getSysResManager()->GetIniString(57, 600, 14), {"Lan"});
  // Without this check, a resource text that has no place for the name would still equal the
  // question shown, and the missing name would go unnoticed.
  EXPECT_NE(question.find("Lan"), std::string::npos);
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), question.c_str());
  EXPECT_TRUE(Box()->m_btnCancel.IsVisible());
  // Refused first, then asked again and confirmed, so that one run covers both answers.
  Answer(false);
  hudtest::Click(Detail().m_btnFire);
  Answer(true);
  // A refused dismissal leaves nothing to wait for. Op 9 is sent last, and once it is on record
  // the dismissals sent before it can be counted: one, from the confirmed question.
  getNetDataCenter()->SendOP(9, "{}");
  ASSERT_TRUE(WaitRequests(9, 1));
  int dismissals = 0;
  for (const herotest::Request& r : Requests()) dismissals += r.op == 429 ? 1 : 0;
  EXPECT_EQ(dismissals, 1);
  EXPECT_EQ(LastBody(429), herotest::Parse(R"({"id":7})"));
}

TEST_F(HeroPagesTest, RenameAndTheItemButtonsOpenTheirWindowsForTheHero) {
  // The recording dialogs are set up under the real ids before the first click, so the windows the
  // page opens are the ones whose parameters can be read here.
  testsupport::ScopedTestDialog<RecordingParamDialog> rename(CDlgHeroDetail::kDlgRename);
  testsupport::ScopedTestDialog<RecordingParamDialog> items(CDlgHeroDetail::kDlgItemUse);
  herotest::Reply(kDetailHeroes);
  // Wei is chosen because his type 0 leaves the rename button usable; Lan's type 2 does not.
  Pane().OnBtnchoosebtnClick(2);
  hudtest::Click(Detail().m_btnRename);
  ASSERT_NE(rename.Get(), nullptr);
  EXPECT_TRUE(rename.Get()->IsVisible());
  // Asserted, because the next lines index both entries.
  ASSERT_EQ(rename.Get()->params.size(), 2u);
  EXPECT_EQ(rename.Get()->params[0], std::make_pair(2, 8));  // hero mode, the hero
  // For the name just the code is compared; the text itself is read back from the page in the next
  // line.
  EXPECT_EQ(rename.Get()->params[1].first, 3);                // and the hero's name
  EXPECT_EQ(Detail().GetHeroName(), "Wei");

  hudtest::Click(Detail().m_btnItemsA);
  hudtest::Click(Detail().m_btnItemsB);
  ASSERT_NE(items.Get(), nullptr);
  EXPECT_TRUE(items.Get()->IsVisible());
  // Both buttons open the same window, so one record holds both clicks, three pairs each. They
  // differ only in the last value, 6 or 10. Comparing the whole list also catches an extra or
  // misplaced parameter.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 8}, {1305, 6}, {0, 0}, {1, 8}, {1305, 10}};
  EXPECT_EQ(items.Get()->params, expected);
}

TEST_F(HeroPagesTest, PublishingPutsTheHeroIntoTheChatBar) {
  // The chat input bar itself, under its id.
  testsupport::ScopedTestDialog<CDlgChat> bar(CDlgChat::IDD);
  // The bar has to exist before the hero is published, because the link is looked for in its edit
  // box.
  GetUI()->CreateDialog(CDlgChat::IDD, 0);
  CDlgChat* chat = bar.Get();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(g_dlgChatInput, chat);
  // Emptied first, so that a link found later can come only from the click.
  chat->m_editMessage.Clear();
  herotest::Reply(kDetailHeroes);
  hudtest::Click(Detail().m_btnSend);
  std::string href;
  // Stops at the first item that has a link. Items without one give null, which must not be
  // assigned to a std::string.
  for (int i = 0; i < chat->m_editMessage.GetItemCount() && href.empty(); ++i) {
    if (const char* h = chat->m_editMessage.GetHref(i)) href = h;
  }
  // No row was chosen in this test, so the hero published is the first of the list, id 7.
  EXPECT_EQ(href, "event:hero-7");
}

}  // namespace hero_pages_test
