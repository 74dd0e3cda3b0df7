// The item use target chooser against the scripted server: each mode asks
// for its list and builds its rows while shown; a manor row uses the item,
// opens the land-opening dialog for the land item, or opens the weaving
// editor for a hero picking his manor; a hero row uses the item or puts the
// equipment on; the last piece disables the rows.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "../army/ArmyTestSupport.h"
#include "SharedProcess.h"
#include "items/DlgBagListInside1.h"
#include "items/DlgBagListInside2.h"
#include "items/DlgItemUse.h"

namespace itemuse_test {

using Params = std::vector<std::pair<int, int>>;

// Manor ids and city ids differ in both entries, so a row that mixed them up would show in a
// request or a name. The second entry is manor 32 in city 6.
constexpr const char* kManors =
    R"({"op":702,"manors":[{"id":31,"cityID":5,"name":"North field"},{"id":32,"cityID":6,"name":"Mill"}]})";

// Fixture for the chooser, which is made once per test and shown at once, because it ignores
// replies while hidden. A test picks a mode, feeds the matching list and clicks the rows built
// from it.
class ItemUseTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    chooser = hudtest::Make<CDlgItemUse>(CDlgItemUse::IDD);
    ASSERT_NE(chooser, nullptr);
    GetUI()->SetShow(chooser->GetHandle(), true, true);
  }
  void TearDown() override {
    GetUI()->SetShow(chooser->GetHandle(), false, false);
    armytest::ArmySuiteT<true>::TearDown();
  }
  // Opened as the bag grid opens it.
  void OpenForItem(int mode, const bag_items& item, int pieces) {
    // The mode is set before the item, as the grid does. The tests feed the list only after this
    // returns, so the rows are built with the mode, the item and the number of pieces all known.
    IUI* ui = GetUI();
    const int h = chooser->GetHandle();
    ui->SetParam(h, 0, HeroParam(4));
    ui->SetParam(h, 1, HeroParam(pieces));
    ui->SetParam(h, 3, HeroParam(1));
    ui->SetParam(h, 6, HeroParam(mode));
    ui->SetParam(h, 2, const_cast<bag_items*>(&item));
  }
  static bag_items Item(int id, int itemID, int useTarget, bool equip = false) {
    bag_items item;
    item.id = id;
    item.itemID = itemID;
    item.useTarget = useTarget;
    item.isEquip = equip;
    // A fixed stack size; the pieces the chooser counts down are the ones handed to OpenForItem.
    item.num = 3;
    return item;
  }

  CDlgItemUse* chooser = nullptr;
};

SHARES_A_PROCESS(ItemUseTest);

TEST_F(ItemUseTest, TheTitleSaysWhetherManorsOrHeroesAreOffered) {
  const std::pair<int, const char*> cases[] = {{CDlgItemUse::kModeManor, "Choose a manor"},
                                               {CDlgItemUse::kModeHero, "Choose a hero"},
                                               {CDlgItemUse::kModeHeroPicksManor, "Choose a manor"}};
  for (const auto& [mode, title] : cases) {
    SCOPED_TRACE(mode);
    // Heroes get an item with use target 1 and both manor modes one with 2, so the title is
    // checked with an item that fits the mode.
    OpenForItem(mode, Item(501, 12, mode == CDlgItemUse::kModeHero ? 1 : 2), 2);
    EXPECT_EQ(Text(chooser->m_stTitle), title);
    EXPECT_TRUE(chooser->m_stTitle.IsVisible());
  }
}

TEST_F(ItemUseTest, AHeroWithoutATroopPicksTheManorInWhichTheEditorOpens) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> editor{CDlgBagListInside1::kDlgEditor};
  // No item is passed here: the hero's id 7 and the mode are enough to ask for the manor list.
  GetUI()->SetParam(chooser->GetHandle(), 5, HeroParam(7));
  GetUI()->SetParam(chooser->GetHandle(), 6, HeroParam(1));
  EXPECT_EQ(Ops(), (std::vector<int>{701}));
  EXPECT_EQ(Bodies(701), (std::vector<std::string>{""}));
  herotest::Reply(kManors);
  ASSERT_EQ(chooser->ManorRows().size(), 2u);
  // The second row is used, so that a handler which took the first manor regardless would fail.
  CDlgBagListInside1* row = chooser->ManorRows()[1];
  EXPECT_EQ(Text(row->m_stManor), "Mill");
  EXPECT_EQ(Text(row->m_stCity), getSysResManager()->GetCityName(6));
  EXPECT_EQ(Text(row->m_stKind2), getSysResManager()->GetCityKind(6));
  EXPECT_EQ(row->m_btnUse.GetWindowText(), Gb(getSysResManager()->GetIniString(57, 600, 42)));
  EXPECT_EQ(getSysResManager()->GetManorID(6), 32);  // the list reached the game tables
  Mark();
  hudtest::Click(row->m_btnUse);
  ASSERT_NE(editor.Get(), nullptr);
  EXPECT_TRUE(editor.Get()->IsVisible());
  // The editor gets the hero under code 2 and the picked manor under code 3, in this order, with a
  // 2 under code 4. The click itself sends nothing to the server.
  EXPECT_EQ(editor.Get()->params, (Params{{2, 7}, {3, 32}, {4, 2}}));
  EXPECT_EQ(Ops(), std::vector<int>{});
  // Mode 1 disables nothing when the pieces run out.
  herotest::Reply(R"({"op":1402,"num":0})");
  EXPECT_EQ(row->m_btnUse.GetStatus(), enSTATUS_NORMAL);
}

TEST_F(ItemUseTest, AManorRowUsesTheItemOrOpensTheLandOpeningForTheLandItem) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> land{CDlgBagListInside1::kDlgLand};
  // Item type 749 is the land item, but here with use target 3. The type alone does not open the
  // land dialog, so the row sends an ordinary use for manor 31.
  OpenForItem(CDlgItemUse::kModeManor, Item(501, 749, 3), 2);
  herotest::Reply(kManors);
  ASSERT_EQ(chooser->ManorRows().size(), 2u);
  EXPECT_EQ(chooser->ManorRows()[0]->m_btnUse.GetWindowText(), Gb(getSysResManager()->GetIniString(57, 600, 2)));
  Mark();
  hudtest::Click(chooser->ManorRows()[0]->m_btnUse);
  // Compared as raw text, so the spaces and the order of the keys count too.
  EXPECT_EQ(Bodies(1401), (std::vector<std::string>{"{\"id\":501, \"args\":{\"num\":1, \"manorID\":31}}"}));
  EXPECT_EQ(land.Get(), nullptr);

  // The land item with its manor target opens the land-opening dialog.
  OpenForItem(CDlgItemUse::kModeManor, Item(502, 749, 2), 2);
  herotest::Reply(kManors);
  Mark();
  hudtest::Click(chooser->ManorRows()[1]->m_btnUse);
  EXPECT_EQ(Ops(), std::vector<int>{});
  ASSERT_NE(land.Get(), nullptr);
  EXPECT_TRUE(land.Get()->IsVisible());
  ASSERT_EQ(land.Get()->params.size(), 2u);
  EXPECT_EQ(land.Get()->params[0].first, 1);
  // Only checked for not being 0; the manor under code 2 is the value compared exactly.
  EXPECT_NE(land.Get()->params[0].second, 0);
  EXPECT_EQ(land.Get()->params[1], std::make_pair(2, 32));

  // The last piece disables every row, which stays on show.
  herotest::Reply(R"({"op":1402,"num":0})");
  EXPECT_EQ(chooser->PiecesLeft(), 0);
  for (CDlgBagListInside1* row : chooser->ManorRows()) EXPECT_EQ(row->m_btnUse.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(chooser->m_list.GetRowCount(), 2);
}

TEST_F(ItemUseTest, HeroRowsShowTroopAndStateAndUseOrEquip) {
  // Four heroes, one for each way a row can look: no troop, a troop with no soldiers, a troop of
  // 120, and one with odd fields. Their status values 0, 1, 2 and 99 each lead to a different
  // state text.
  Json::Value none = armytest::Hero(1, "Ada");  // no troop
  none["status"] = 0;
  none["exp"] = 30;
  none["expMax"] = 100;
  Json::Value empty = armytest::Hero(2, "Bo");
  empty["troop"] = herotest::Parse(R"({"id":9,"cityID":5,"soldierID":3,"soldierNum":0})");
  empty["status"] = 1;
  Json::Value full = armytest::Hero(3, "Cy");
  full["troop"] = herotest::Parse(R"({"id":10,"cityID":5,"soldierID":3,"soldierNum":120})");
  full["status"] = 2;
  full["expMax"] = -1;
  Json::Value odd = armytest::Hero(4, "Di");
  // The id is given as text, which the row does not read as a number: its HeroId is -1 and its
  // button sends nothing.
  odd["id"] = "4";
  odd["status"] = 99;
  OpenForItem(CDlgItemUse::kModeHero, Item(601, 20, 3), 5);
  EXPECT_EQ(Ops(), (std::vector<int>{401}));
  herotest::Reply(kManors);  // a manor list in mode 3 builds nothing
  EXPECT_EQ(chooser->m_list.GetRowCount(), 0);
  herotest::Reply(armytest::HeroList({none, empty, full, odd}));
  const std::vector<CDlgBagListInside2*>& rows = chooser->HeroRows();
  ASSERT_EQ(rows.size(), 4u);
  ISysResManager* res = getSysResManager();
  EXPECT_EQ(Text(rows[0]->m_stTroop), res->GetIniString(57, 600, 10));
  EXPECT_EQ(rows[0]->m_stTroop.m_dwColor, CDlgBagListInside2::kColourNone);
  // A troop without soldiers shows only the count, with no soldier name, in the same colour as
  // having no troop at all.
  EXPECT_EQ(Text(rows[1]->m_stTroop), "(0)");
  EXPECT_EQ(rows[1]->m_stTroop.m_dwColor, CDlgBagListInside2::kColourNone);
  EXPECT_EQ(Text(rows[2]->m_stTroop), std::string(res->GetIniString(5, 3, 1)) + "(120)");
  EXPECT_EQ(rows[2]->m_stTroop.m_dwColor, CDlgBagListInside2::kColourTroop);
  EXPECT_EQ(Text(rows[0]->m_stState), res->GetIniString(57, 600, 10));
  // Status 1 shows the city in which the troop stands, here city 5, rather than a fixed text.
  // Status 99 is unknown and falls to text 47.
  EXPECT_EQ(Text(rows[1]->m_stState), res->GetCityName(5));
  EXPECT_EQ(Text(rows[2]->m_stState), res->GetIniString(57, 600, 45));
  EXPECT_EQ(Text(rows[3]->m_stState), res->GetIniString(57, 600, 47));
  EXPECT_EQ(Text(rows[0]->m_stExp), "30/100");
  EXPECT_EQ(rows[0]->m_progressExp.m_nMax, 100);
  EXPECT_EQ(rows[2]->m_progressExp.m_nMax, 100);  // "expMax" -1 keeps the range it had
  EXPECT_EQ(Text(rows[1]->m_stLevel), "Lv.12");
  EXPECT_EQ(rows[3]->HeroId(), -1);

  Mark();
  // Both rows are clicked before the check, so the single body below shows that only the readable
  // hero, id 2, was sent.
  hudtest::Click(rows[1]->m_btnUse);
  hudtest::Click(rows[3]->m_btnUse);  // no readable id: nothing
  EXPECT_EQ(Bodies(1401),
            (std::vector<std::string>{"{\"id\":601, \"args\":{\"num\":1, \"manorID\":0, \"heroID\":2}}"}));

  // An equipment item takes the other road: the click sends 1501 with the piece and the hero, not
  // a use request. Row 1 is now hero 3, since the new list has only two heroes.
  OpenForItem(CDlgItemUse::kModeHero, Item(602, 7, 0, true), 1);
  herotest::Reply(armytest::HeroList({none, full}));
  Mark();
  hudtest::Click(chooser->HeroRows()[1]->m_btnUse);
  EXPECT_EQ(Bodies(1501), (std::vector<std::string>{"{\"id\":602, \"heroID\":3}"}));
  // Hero rows follow the same rule as manor rows when the last piece goes, for equipment too.
  herotest::Reply(R"({"op":1402,"num":0})");
  for (CDlgBagListInside2* row : chooser->HeroRows()) EXPECT_EQ(row->m_btnUse.GetStatus(), enSTATUS_DISABLED);
}

TEST_F(ItemUseTest, RepliesWhileHiddenChangeNothing) {
  OpenForItem(CDlgItemUse::kModeManor, Item(501, 5, 2), 2);
  herotest::Reply(kManors);
  // Closing hides the chooser but keeps its two rows and its count of 2, which the replies below
  // must leave alone.
  chooser->OnBtncloseClick();
  herotest::Reply(R"({"op":702,"manors":[{"id":40,"cityID":8,"name":"Far"}]})");
  herotest::Reply(R"({"op":1402,"num":0})");
  ASSERT_EQ(chooser->ManorRows().size(), 2u);
  EXPECT_EQ(chooser->PiecesLeft(), 2);
  EXPECT_EQ(chooser->ManorRows()[0]->m_btnUse.GetStatus(), enSTATUS_NORMAL);
  // City 8 was only in the list that came while hidden, so -1 shows that the ignored list did not
  // reach the game tables either.
  EXPECT_EQ(getSysResManager()->GetManorID(8), -1);
}

}  // namespace itemuse_test
