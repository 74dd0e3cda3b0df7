// The army page: the troop's figures, a hero without a troop, the busy
// troop's alerts, and the army windows its buttons open.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "HeroTestSupport.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "core/GameRecords.h"
#include "core/SysResManager.h"

namespace hero_army_test {

using testsupport::RecordingParamDialog;

// The tests choose rows by index: 0 has no troop, 1 has an idle troop with all its figures, and 2
// has a troop of status 2 with few fields. The busy cases change the status of row 1 instead.
const char kArmyHeroes[] = R"({"op":402,"heroes":[
  {"id":7,"name":"Lan"},
  {"id":8,"name":"Wei","troop":{"id":12,"status":0,"cityID":101,"formationID":5,"soldierID":3,"morale":70,
     "soldierNum":300,"soldierMax":400,"forecastRound":4,"carryMax":500,"carrys":[100,0,50,25,9],
     "attackStrategy":2,"defendStrategy":0}},
  {"id":9,"name":"Zhao","troop":{"id":13,"status":2,"cityID":57}}]})";

// Sets up one city, 101, and one manor in it, 5001, so the troop of row 1 stands in a manor. A
// test that needs it otherwise sends another reply over these.
class HeroArmyTest : public herotest::ArtSuite {
 protected:
  void SetUp() override {
    herotest::ArtSuite::SetUp();
    std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
    table.assign(1, CITY_ITEM());
    table[0].iCityID = 101;
    table[0].strName = "Riverford";
    herotest::Reply(R"({"op":702,"manors":[{"id":5001,"cityID":101}]})");
    herotest::Reply(kArmyHeroes);
  }
  CDlgHeroArmy& Army() { return dlg->m_dlgHeroArmy; }
  // The list's buttons count from 1, the rows here from 0.
  void Choose(int row) { dlg->m_dlgHerolist.OnBtnchoosebtnClick(row + 1); }

  // Recording dialogs under the ids the page opens. Get() stays null until one is created, which
  // is how the tests tell that a window was not opened; params keeps (code, value) pairs in the
  // order they came.
  testsupport::ScopedTestDialog<RecordingParamDialog> goOut{CDlgHeroArmy::kDlgGoOut};
  testsupport::ScopedTestDialog<RecordingParamDialog> editor{CDlgHeroArmy::kDlgWeaveEditor};
  testsupport::ScopedTestDialog<RecordingParamDialog> weaveList{CDlgHeroArmy::kDlgWeaveList};
  testsupport::ScopedTestDialog<RecordingParamDialog> itemUse{CDlgHeroArmy::kDlgItemUse};
};

SHARES_A_PROCESS(HeroArmyTest);

TEST_F(HeroArmyTest, ATroopShowsItsFiguresAndTheLoadOfItsFirstFourAmounts) {
  Choose(1);
  CDlgHeroArmy& a = Army();
  EXPECT_STREQ(a.m_stPlace.GetWindowText(), "Riverford");
  EXPECT_EQ(a.m_stPlace.m_dwColor, a.GetLayoutColour());
  EXPECT_STREQ(a.m_stMorale.GetWindowText(), "70");
  EXPECT_STREQ(a.m_stSoldiers.GetWindowText(), "300/400");
  EXPECT_STREQ(a.m_stRounds.GetWindowText(), "4");
  // 100 + 0 + 50 + 25 + 9 = 184: the fifth amount is in the sum although the four controls below
  // leave it out.
  EXPECT_STREQ(a.m_stLoad.GetWindowText(), "184/500");  // every integer carried counts
  // Amounts 0 to 3 go to controls 1020, 1022, 1021 and 1023.
  EXPECT_STREQ(static_cast<CCtrlStatic*>(a.GetDlgItem(1020))->GetWindowText(), "100");
  EXPECT_STREQ(static_cast<CCtrlStatic*>(a.GetDlgItem(1022))->GetWindowText(), "0");
  EXPECT_STREQ(static_cast<CCtrlStatic*>(a.GetDlgItem(1021))->GetWindowText(), "50");
  EXPECT_STREQ(static_cast<CCtrlStatic*>(a.GetDlgItem(1023))->GetWindowText(), "25");
  EXPECT_STREQ(a.m_stAttack.GetWindowText(), getSysResManager()->GetIniString(57, 600, 12));
  EXPECT_STREQ(a.m_stDefend.GetWindowText(), getSysResManager()->GetIniString(57, 600, 11));
  EXPECT_TRUE(Shows(a.m_imgSoldier, kSpriteSoldier, 3));
  EXPECT_TRUE(Shows(a.m_imgFormation, kSpriteFormation, 5));

  // Without a troop: the red notice, every value empty, the soldier icon
  // back to its empty frame; then a troop again in the layout's colour.
  Choose(0);
  EXPECT_STREQ(a.m_stPlace.GetWindowText(), getSysResManager()->GetIniString(57, 600, 10));
  EXPECT_EQ(a.m_stPlace.m_dwColor, 0xFF0000u);
  for (CCtrlStatic* value : {&a.m_stMorale, &a.m_stSoldiers, &a.m_stLoad, &a.m_stAttack}) {
    EXPECT_STREQ(value->GetWindowText(), "");
  }
  EXPECT_TRUE(Shows(a.m_imgSoldier, kSpriteSoldier, 0));
  EXPECT_EQ(a.GetTroopId(), -1);
  Choose(1);
  EXPECT_EQ(a.m_stPlace.m_dwColor, a.GetLayoutColour());
  // If the layout's own colour were red, the check above would pass with the notice's colour still
  // set.
  EXPECT_NE(a.GetLayoutColour(), 0xFF0000u);

  // A row beyond the list leaves everything as it was.
  a.WndProc(1, 0, 5);
  // Row 5 is past the three heroes, so the morale of row 1 has to stay.
  EXPECT_STREQ(a.m_stMorale.GetWindowText(), "70");
}

TEST_F(HeroArmyTest, TheTroopButtonOpensTheEditorForAnIdleTroopInItsManor) {
  Choose(1);
  hudtest::Click(Army().m_btnTroops);
  ASSERT_NE(editor.Get(), nullptr);
  // Compared as a whole, order included. From the replies come hero 8 under code 2, manor 5001
  // under 3, formation 5 under 9 and troop 12 under 10.
  const std::vector<std::pair<int, int>> expected = {{2, 8}, {3, 5001}, {9, 5}, {10, 12}, {4, 2}};
  EXPECT_EQ(editor.Get()->params, expected);
  EXPECT_TRUE(editor.Get()->IsVisible());
  ASSERT_NE(weaveList.Get(), nullptr);
  EXPECT_FALSE(weaveList.Get()->IsVisible());
  EXPECT_EQ(itemUse.Get(), nullptr);
}

TEST_F(HeroArmyTest, WithoutAManorTheEditorAlsoGetsTheHeroList) {
  // Replaces the manor from SetUp, so the troop's city no longer has one: code 3 then carries -1,
  // and a code 0 comes after it.
  herotest::Reply(R"({"op":702,"manors":[]})");
  Choose(1);
  hudtest::Click(Army().m_btnTroops);
  ASSERT_NE(editor.Get(), nullptr);
  std::vector<int> codes;
  for (const auto& p : editor.Get()->params) codes.push_back(p.first);
  EXPECT_EQ(codes, (std::vector<int>{2, 3, 0, 9, 10, 4}));
  EXPECT_EQ(editor.Get()->params[1].second, -1);
}

TEST_F(HeroArmyTest, AHeroWithoutATroopGetsTheItemUseChooser) {
  Choose(0);
  hudtest::Click(Army().m_btnTroops);
  ASSERT_NE(itemUse.Get(), nullptr);
  EXPECT_TRUE(itemUse.Get()->IsVisible());
  // Code 5 carries the id of row 0's hero, 7.
  EXPECT_EQ(itemUse.Get()->params, (std::vector<std::pair<int, int>>{{5, 7}, {6, 1}}));
  EXPECT_EQ(editor.Get(), nullptr);
}

// Go resets the one march setup, preselects the page's hero and asks for
// the hero list.
TEST_F(HeroArmyTest, GoReusesOneMarchSetup) {
  Choose(1);
  hudtest::Click(Army().m_btnGoto);
  hudtest::Click(Army().m_btnGoto);
  ASSERT_NE(goOut.Get(), nullptr);
  EXPECT_TRUE(goOut.Get()->IsVisible());
  // Two clicks leave two equal rounds in one recording. A second dialog would hold just its own
  // three pairs, so six of them prove the reuse.
  EXPECT_EQ(goOut.Get()->params,
            (std::vector<std::pair<int, int>>{{0, 0}, {2, 8}, {401, 1}, {0, 0}, {2, 8}, {401, 1}}));
}

struct BusyCase {
  int status;
  int a, b, c;  // the alert's key; 0 for an empty alert
};

class HeroBusyTroopTest : public HeroArmyTest, public ::testing::WithParamInterface<BusyCase> {};

SHARES_A_PROCESS(HeroBusyTroopTest);

TEST_P(HeroBusyTroopTest, ABusyTroopOnlyAlerts) {
  const BusyCase& c = GetParam();
  Json::Value reply = herotest::Parse(kArmyHeroes);
  // Row 1 opens the editor when idle, so the changed status alone is what keeps it shut here.
  reply["heroes"][1]["troop"]["status"] = c.status;
  herotest::Reply(reply);
  Choose(1);
  // A marker: status 8 expects an empty alert, which shows that the click cleared the old text
  // rather than left it alone.
  g_UsrAlertMsg = L"before";
  hudtest::Click(Army().m_btnTroops);
  EXPECT_EQ(herotest::Alert(), c.a ? getSysResManager()->GetIniString(c.a, c.b, c.c) : "");
  EXPECT_EQ(editor.Get(), nullptr);
  EXPECT_EQ(itemUse.Get(), nullptr);
}

// Statuses 1, 3 and 7 share one text, 2 and 4 have their own, and 8 opens nothing and leaves the
// alert empty.
INSTANTIATE_TEST_SUITE_P(Statuses, HeroBusyTroopTest,
                         ::testing::Values(BusyCase{1, 57, 600, 97}, BusyCase{2, 55, 413, 2}, BusyCase{3, 57, 600, 97},
                                           BusyCase{4, 55, 414, 2}, BusyCase{7, 57, 600, 97}, BusyCase{8, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                           return "Status" + std::to_string(info.param.status);
                         });

}  // namespace hero_army_test
