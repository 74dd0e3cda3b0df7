// The troop weaving list against the scripted server: an opener's codes
// make it ask for the hero list, which fills it only while it is shown;
// each weave mode lists its heroes with the troop it shows; a row's weave
// button opens the editor with the row's figures; and a weave from deep in
// a long list comes back scrolled to the same place.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "ArmyTestSupport.h"
#include "SharedProcess.h"
#include "army/DlgWeaveTroop.h"
#include "army/Dlgarmyweavebg.h"
#include "army/Dlgtroopsinsidebg.h"

namespace weavelist_test {

using Params = std::vector<std::pair<int, int>>;

class WeaveListTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    list = hudtest::Make<CDlgWeaveTroop>(CDlgWeaveTroop::IDD);
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    GetUI()->SetShow(list->GetHandle(), false, false);
    armytest::ArmySuiteT<true>::TearDown();
  }
  // Opens the list as the city and farmland information do.
  void OpenForCity(int city, int manor, int mode) {
    IUI* ui = GetUI();
    ui->SetShow(list->GetHandle(), true, true);
    ui->SetParam(list->GetHandle(), 0, HeroParam(city));
    ui->SetParam(list->GetHandle(), 3, HeroParam(manor));
    ui->SetParam(list->GetHandle(), 4, HeroParam(mode));
    ui->SetParam(list->GetHandle(), 401, HeroParam(1));
  }
  CDlgtroopsinsidebg* Row(int i) { return dynamic_cast<CDlgtroopsinsidebg*>(list->m_list.GetColObj(i, 0)); }
  std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (const hero_info& h : list->Heroes()) ids.push_back(h.heroId);
    return ids;
  }

  CDlgWeaveTroop* list = nullptr;
};

SHARES_A_PROCESS(WeaveListTest);

TEST_F(WeaveListTest, AnOpenerMakesItAskForTheHeroListWhichFillsItOnlyWhileShown) {
  OpenForCity(5, 77, kWeaveCity);
  EXPECT_EQ(Ops(), (std::vector<int>{401}));
  EXPECT_EQ(Bodies(401), (std::vector<std::string>{""}));
  herotest::Reply(armytest::HeroList({armytest::Hero(1, "Ada"), armytest::Hero(2, "Bo")}));
  ASSERT_EQ(list->m_list.GetRowCount(), 2);
  EXPECT_EQ(list->m_btnActivity.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(Text(Row(1)->m_stName), "Bo");
  EXPECT_EQ(Text(Row(1)->m_stLevel), "Lv.12");
  EXPECT_EQ(Row(0)->Info().manorId, 77);

  // Hidden, a later reply leaves the rows of the earlier one.
  list->OnBtncloseClick();
  herotest::Reply(armytest::HeroList({armytest::Hero(3, "Cy")}));
  EXPECT_EQ(ListedIds(), (std::vector<int>{1, 2}));

  // Shown again, an empty list says so.
  GetUI()->SetShow(list->GetHandle(), true, true);
  herotest::Reply(armytest::HeroList({}));
  EXPECT_EQ(list->m_list.GetRowCount(), 0);
  EXPECT_EQ(alerts->texts.back(), getSysResManager()->GetIniString(57, 600, 31));
}

// One weave mode: the heroes listed and what the first listed row shows.
struct ModeCase {
  const char* name;
  int mode;
  std::vector<int> listed;
  int soldierFrame;     // of the soldier icons; -1: image left empty
  int formationSprite;  // the sprite the formation image shows a frame of
  int formationFrame;
  const char* count;
};

class WeaveModeTest : public WeaveListTest, public ::testing::WithParamInterface<ModeCase> {};

SHARES_A_PROCESS(WeaveModeTest);

TEST_P(WeaveModeTest, ListsItsHeroesWithTheTroopItShows) {
  const ModeCase& c = GetParam();
  // Hero 1 in city 5, hero 2 in city 6, hero 3's troop without a city,
  // hero 4 without a troop; hero 1 fields text-valued activity troops.
  Json::Value h1 = armytest::Hero(1, "Ada");
  h1["troop"] = armytest::Troop(101, 5, 3, 300, 2);
  h1["babelTroop"] = herotest::Parse(R"({"id":"12","formationID":"3","soldierID":"5","soldierNum":"800"})");
  h1["matchTroop"] = herotest::Parse(R"({"id":"13","formationID":"4","soldierID":"6","soldierNum":"70"})");
  h1["tournamentTroop"] = herotest::Parse(R"({"id":"14","formationID":"1","soldierID":"2","soldierNum":"9"})");
  Json::Value h2 = armytest::Hero(2, "Bo");
  h2["troop"] = armytest::Troop(102, 6, 4, 10, 1);
  Json::Value h3 = armytest::Hero(3, "Cy");
  h3["troop"] = armytest::Troop(103, -1, -1, 0, 1);
  Json::Value h4 = armytest::Hero(4, "Di");
  OpenForCity(5, 77, c.mode);
  herotest::Reply(armytest::HeroList({h1, h2, h3, h4}));
  EXPECT_EQ(ListedIds(), c.listed);
  ASSERT_GT(list->m_list.GetRowCount(), 0);
  CDlgtroopsinsidebg* row = Row(0);
  if (c.soldierFrame >= 0) {
    EXPECT_TRUE(Shows(row->m_imgSoldier, kSpriteSoldier, c.soldierFrame));
    EXPECT_TRUE(Shows(row->m_imgFormation, c.formationSprite, c.formationFrame));
  } else {
    EXPECT_EQ(row->m_imgSoldier.m_pImage, nullptr);
    EXPECT_EQ(row->m_imgFormation.m_pImage, nullptr);
  }
  EXPECT_EQ(Text(row->m_stCount), c.count);
  EXPECT_EQ(list->m_btnActivity.GetStatus(), WeaveShowsActivity(c.mode) ? enSTATUS_NORMAL : enSTATUS_DISABLED);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WeaveModeTest,
    ::testing::Values(ModeCase{"City", kWeaveCity, {1, 3, 4}, 3, kSpriteFormation, 2, "300"},
                      ModeCase{"HeroScreen", kWeaveHero, {1, 2, 3, 4}, -1, 0, 0, ""},
                      ModeCase{"Battlefield", kWeaveBattlefield, {1, 3, 4}, 3, kSpriteFormation, 2, "300"},
                      ModeCase{"Tower", kWeaveTower, {1, 2, 3, 4}, 5, kSpriteFormation, 3, "800"},
                      ModeCase{"Ladder", kWeaveLadder, {1, 2, 3, 4}, 6, kSpriteFormation, 4, "70"},
                      ModeCase{"Charge", kWeaveCharge, {1, 2, 3, 4}, 2, kSpriteFormation, 1, "9"},
                      ModeCase{"KingsCommand", kWeaveKing, {1, 2, 3, 4}, -1, 0, 0, ""}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(WeaveListTest, ActivityTroopsOfOtherKindsOrWithoutTextsShowTheEmptyShield) {
  Json::Value h1 = armytest::Hero(1, "Ada");
  h1["babelTroop"] = herotest::Parse(R"({"id":12,"formationID":3,"soldierID":5,"soldierNum":800})");
  Json::Value h2 = armytest::Hero(2, "Bo");
  h2["troop"] = armytest::Troop(102, 5, -1, 0, -1);
  for (int mode : {kWeaveTower, kWeaveLadder, kWeaveCity}) {
    OpenForCity(5, 77, mode);
    herotest::Reply(armytest::HeroList({h1, h2}));
    const int row = mode == kWeaveCity ? 1 : 0;  // the troop with soldier type -1, or hero 1's activity
    ASSERT_GT(list->m_list.GetRowCount(), row) << mode;
    EXPECT_TRUE(Shows(Row(row)->m_imgSoldier, kSpriteSoldier, 0)) << mode;
    EXPECT_TRUE(Shows(Row(row)->m_imgFormation, kSpriteSoldier, 0)) << mode;
    EXPECT_EQ(Text(Row(row)->m_stCount), "") << mode;
  }
}

TEST_F(WeaveListTest, ReadsTheTroopAndKeepsTheFirstFourCarriedAmounts) {
  Json::Value h1 = armytest::Hero(1, "Ada");
  h1["troop"] = armytest::Troop(101, 5, 3, 300, 2);
  h1["troop"]["carrys"] = herotest::Parse("[1,2,3,4,5,6]");
  Json::Value h2 = armytest::Hero(2, "Bo");
  h2["troop"] = herotest::Parse(R"({"soldierID":"4","soldierNum":7})");  // no id, status, capacity
  const std::vector<hero_info> heroes = ParseHeroInfo(armytest::HeroList({h1, h2}), kWeaveHero, -1, 9);
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(std::vector<int>(heroes[0].carrys, heroes[0].carrys + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(heroes[0].troopId, 101);
  EXPECT_EQ(heroes[0].carryMax, 500);
  EXPECT_EQ(heroes[0].attackStrategy, 1);
  EXPECT_EQ(heroes[1].troopId, -1);
  EXPECT_EQ(heroes[1].troopStatus, -1);
  EXPECT_EQ(heroes[1].carryMax, 0);
  EXPECT_EQ(heroes[1].soldierId, -1);  // a text is not an integer here
  EXPECT_EQ(heroes[1].soldierNum, 7);
  EXPECT_EQ(heroes[1].manorId, 9);
}

TEST_F(WeaveListTest, TheWeaveButtonOpensTheEditorWithTheRowsFiguresTheModeLast) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> editor{CDlgtroopsinsidebg::kDlgEditor};
  Json::Value h1 = armytest::Hero(1, "Ada");
  h1["troop"] = armytest::Troop(101, 5, 3, 300, 2);
  OpenForCity(5, 77, kWeaveCity);
  herotest::Reply(armytest::HeroList({h1}));
  hudtest::Click(Row(0)->m_btnWeave);
  hudtest::Click(Row(0)->m_btnWeave);
  ASSERT_NE(editor.Get(), nullptr);
  EXPECT_TRUE(editor.Get()->IsVisible());
  const Params once{{2, 1}, {3, 77}, {5, 3}, {6, 500}, {7, 1}, {8, 0}, {9, 2}, {10, 101}, {4, kWeaveCity}};
  Params twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(editor.Get()->params, twice);
}

TEST_F(WeaveListTest, AWeaveFromRowThirtyComesBackScrolledToRowThirty) {
  std::vector<Json::Value> heroes;
  for (int i = 1; i <= 40; ++i) {
    Json::Value h = armytest::Hero(i, "Hero " + std::to_string(i));
    h["troop"] = armytest::Troop(100 + i, 5, 3, 300, 2);
    heroes.push_back(h);
  }
  OpenForCity(5, 77, kWeaveCity);
  herotest::Reply(armytest::HeroList(heroes));
  ASSERT_EQ(list->m_list.GetRowCount(), 40);
  const int rowHeight = list->m_list.GetRowHeight();
  list->m_list.SetScrollPos({0, 30 * rowHeight});
  const K5_POS there = list->m_list.GetScrollPos();
  ASSERT_GT(there.y, 20 * rowHeight);

  // The editor weaves and succeeds; the list asks again and refills.
  auto* frame = hudtest::Make<CDlgarmyweavebg>(CDlgarmyweavebg::IDD);
  ASSERT_NE(frame, nullptr);
  GetUI()->SetParam(frame->GetHandle(), 2, HeroParam(30));
  GetUI()->SetParam(frame->GetHandle(), 3, HeroParam(77));
  GetUI()->SetParam(frame->GetHandle(), 4, HeroParam(kWeaveCity));
  herotest::Reply(R"({"op":406,"soldiers":[{"id":3,"num":100,"appetite":1,"capacity":1}],
                      "holdSoldier":{"id":3,"num":300,"capacity":1},"soldierMax":1000,"resource":[0,0,0,0]})");
  Mark();
  frame->OnBtnwevasClick();
  herotest::Reply(R"({"op":104,"ret":0,"c_op":407})");
  EXPECT_EQ(Ops(), (std::vector<int>{407, 401}));
  herotest::Reply(armytest::HeroList(heroes));
  EXPECT_EQ(list->m_list.GetScrollPos().y, there.y);
  GetUI()->SetShow(frame->GetHandle(), false, false);

  // A plain reload starts at the top.
  herotest::Reply(armytest::HeroList(heroes));
  EXPECT_EQ(list->m_list.GetScrollPos().y, 0);
}

}  // namespace weavelist_test
