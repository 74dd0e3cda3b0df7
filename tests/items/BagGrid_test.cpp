// The bag's classes, its page flags, the records of its items, the grid's
// cells and the item tips: class lists of every shape, the tabs that hide
// buttons, missing keys, strength suffixes, icons beyond their sprite, and
// a tip held, lifted and replaced under the test clock.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <tuple>
#include <vector>

#include "BagTestSupport.h"
#include "SharedProcess.h"
#include "items/BagItems.h"

namespace bag_grid_test {

using Asked = std::tuple<int, int, int>;

// Fixture for the grid's tests: it adds a reader for the page requests that reached the server,
// and shortcuts that call the grid's paint and the controls' touch handlers directly, with no hit
// test in between.
class BagGridTest : public bagtest::BagSuiteT<true> {
 protected:
  // Returns tab, sub-class and page of each recorded page request. It first sends op 9 as an end
  // marker and waits until one more of these has arrived than before: with two already recorded,
  // it waits for the third. Requests sent earlier have then arrived as well, so an empty result
  // means that nothing was asked, not that the test looked too soon.
  std::vector<Asked> PagesAsked() {
    size_t before = 0;
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, before + 1));
    std::vector<Asked> asked;
    for (const herotest::Request& r : Requests()) {
      if (r.op == 1303) {
        asked.emplace_back(jsonget::Int(r.body, "tab"), jsonget::Int(r.body, "subTab"), jsonget::Int(r.body, "page"));
      }
    }
    return asked;
  }
  // Paints the grid once over the full screen, in place of a frame; the tip tests call it after
  // moving the clock, so that elapsed time can take effect.
  void Paint() { grid->DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}); }
  static void Press(CWndObject& wnd) { wnd.MouseDownHandler(&wnd, {0, 0}, nullptr); }
  static void Lift(CWndObject& wnd) { wnd.MouseUpHandler(&wnd, {0, 0}, nullptr); }
};

struct ClassCase {
  const char* name;
  const char* tabs;
  int tab;                    // the tab button pressed, 0 to 4
  int subButton;              // then the sub-class button, 1 to 7 (0 none)
  std::vector<Asked> asked;   // the class reply's request, then the presses'
  // Includes the leading button that stands for the whole class, so one sub-class gives two
  // buttons; a class without sub-classes shows none at all.
  int subButtonsShown;
};

// In the first row tab button 4 has id 5. Its first sub button asks for sub-class 0, so button 7
// is the sixth sub-class, id 56, and 57 and 58 get no button. An id given as a number instead of
// text reads as 0, as does the id of a tab past the list's end. When "tabs" is no list, the reply
// still asks once, for class 0.
const ClassCase kClassCases[] = {
    {"SevenTabsEightSubClasses",
     R"([{"id":"1","name":"A"},{"id":"2","name":"B"},{"id":"3","name":"C"},{"id":"4","name":"D"},)"
     R"({"id":"5","name":"E","subTabs":[{"id":"51"},{"id":"52"},{"id":"53"},{"id":"54"},{"id":"55"},)"
     R"({"id":"56"},{"id":"57"},{"id":"58"}]},{"id":"6","name":"F"},{"id":"7","name":"G"}])",
     4, 7, {{1, 0, 1}, {5, 0, 1}, {5, 56, 1}}, 7},
    {"TabIdAsNumber", R"([{"id":"1"},{"id":2,"subTabs":[{"id":21,"name":"x"}]}])", 1, 2,
     {{1, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 2},
    {"TabBeyondTheList", R"([{"id":"1"},{"id":"2"}])", 3, 0, {{1, 0, 1}, {0, 0, 1}}, 0},
    {"NoSubClasses", R"([{"id":"1"},{"id":"8","subTabs":"none"}])", 1, 0, {{1, 0, 1}, {8, 0, 1}}, 0},
    {"NoTabs", R"(null)", 0, 0, {{0, 0, 1}}, 0},
    {"TabsNoList", R"("tabs")", 0, 0, {{0, 0, 1}}, 0},
};

// WithParamInterface adds only the parameter: BagGridTest is already a test fixture, and
// TestWithParam would bring in a second Test base.
class BagClassTest : public BagGridTest, public ::testing::WithParamInterface<ClassCase> {};

SHARES_A_PROCESS(BagClassTest);

TEST_P(BagClassTest, TheClassListLabelsTheTabsAndThePressesAskTheirIds) {
  const ClassCase& c = GetParam();
  // The class list has to come first, because the presses below take their ids from it.
  herotest::Reply(std::string(R"({"op":1302,"tabs":)") + c.tabs + "}");
  switch (c.tab) {
    case 0: bag->OnBtnspeedupClick(); break;
    case 1: bag->OnBtnproduceClick(); break;
    case 3: bag->OnBtnitemClick(); break;
    default: bag->OnBtntreasureClick(); break;
  }
  if (c.subButton > 0) hudtest::Click(bag->m_btnSub[c.subButton - 1]);
  // No Mark() is called before this, so the list starts with the request that the class reply
  // itself caused.
  EXPECT_EQ(PagesAsked(), c.asked);
  int shown = 0;
  for (const CMyUIButton& b : bag->m_btnSub) shown += b.IsVisible() ? 1 : 0;
  EXPECT_EQ(shown, c.subButtonsShown);
  // Labels and the class count are checked for the full list only; the fifth button must carry the
  // fifth class's name.
  if (std::string(c.name) == "SevenTabsEightSubClasses") {
    EXPECT_STREQ(bag->m_btnTab[4].GetWindowText(), "E");
    EXPECT_EQ(bag->ClassCount(), 7u);
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, BagClassTest, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

struct FlagCase {
  int tab;
  bool subRow;
  bool use;
  bool drop;
};

class BagFlagTest : public BagGridTest, public ::testing::WithParamInterface<FlagCase> {};

SHARES_A_PROCESS(BagFlagTest);

// The same tab button is pressed in each case and only the tab in the page reply differs, so the
// buttons must follow the reply and not the press. A reply for tab 1 hides the sub-class row that
// the press has just shown, along with the use buttons; one for tab 3 hides the drop buttons.
TEST_P(BagFlagTest, TabsOneAndThreeHideTheirButtons) {
  herotest::Reply(bagtest::kClasses);
  bag->OnBtnproduceClick();  // shows the sub-class row
  // The first item has "useTarget" 1 and the second 0, so one page covers both an item that may
  // get a use button and one that never does.
  herotest::Reply(bagtest::Page(GetParam().tab, 0, 1, 1, {bagtest::Item(1, 3, 2, 1), bagtest::Item(2, 4, 2, 0)}));
  EXPECT_EQ(bag->m_btnSub[0].IsVisible(), GetParam().subRow);
  EXPECT_EQ(grid->m_btnUse[0].IsVisible(), GetParam().use);
  EXPECT_FALSE(grid->m_btnUse[1].IsVisible());  // "useTarget" 0
  EXPECT_EQ(grid->m_btnDrop[0].IsVisible(), GetParam().drop);
  EXPECT_TRUE(grid->m_btnIssue[0].IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Tabs, BagFlagTest,
                         ::testing::Values(FlagCase{1, false, false, true}, FlagCase{2, true, true, true},
                                           FlagCase{3, true, true, false}));

SHARES_A_PROCESS(BagItemRecordTest);

TEST(BagItemRecordTest, MissingOrOddKeysReadMinusOne) {
  struct Case {
    const char* item;
    bag_items want;
  };
  const int shopIcon = getSysResManager()->GetShopItemIcon(3);
  // Numbers are not converted from other types: the text "7", the fraction 1.5 and the value true
  // all read as -1. The equipment's colour is the exception, where the text "3" gives 3. Equipment
  // uses its itemID as icon frame, while a plain item's frame is looked up; a null "equipment"
  // counts as a plain item.
  const Case cases[] = {
      {R"({"id":7,"isBind":1,"itemID":3,"num":2,"useTarget":4})", {7, 1, 3, shopIcon, 2, 4, -1, false}},
      {R"({"id":7,"itemID":3,"num":2})", {7, -1, 3, shopIcon, 2, -1, -1, false}},
      {R"({"id":"7","itemID":5,"num":1.5,"useTarget":true,"equipment":{"strength":2}})", {-1, -1, 5, 5, -1, -1, -1, true}},
      {R"({"id":8,"itemID":6,"equipment":{"color":"3"}})", {8, -1, 6, 6, -1, -1, 3, true}},
      {R"({"id":8,"itemID":6,"equipment":null})", {8, -1, 6, getSysResManager()->GetShopItemIcon(6), -1, -1, -1, false}},
  };
  for (const Case& c : cases) {
    const bag_items got = ReadBagItem(herotest::Parse(c.item));
    // The records are compared as tuples of their fields, so one check covers the whole record and
    // a failure prints the JSON it came from.
    EXPECT_EQ(std::make_tuple(got.id, got.isBind, got.itemID, got.iconFrame, got.num, got.useTarget, got.color,
                              got.isEquip),
              std::make_tuple(c.want.id, c.want.isBind, c.want.itemID, c.want.iconFrame, c.want.num, c.want.useTarget,
                              c.want.color, c.want.isEquip))
        << c.item;
  }
}

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class BagGridFreshTest : public BagGridTest {};

SHARES_A_PROCESS(BagGridTest);

// Puts three pages' worth of replies through one grid: a page with odd values, a reply whose
// "items" is no list, and a page with more items than cells.
TEST_F(BagGridTest, CellsShowNameCountAndIconAndAnIconBeyondItsSpriteStaysEmpty) {
  herotest::Reply(bagtest::Page(2, 0, 1, 1,
                                {bagtest::Equipment(1, 2, 7, 0), bagtest::Equipment(2, 90, 2, 0),
                                 bagtest::Item(3, 99, 5, 1)}));
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(grid->m_imgFrame[k].IsVisible() && grid->m_stName[k].IsVisible()) << k;
  EXPECT_TRUE(grid->IsCellShown(2));
  EXPECT_FALSE(grid->IsCellShown(3));
  // Quality above 5: the plain name colour and no quality name.
  EXPECT_EQ(grid->m_stName[0].m_dwColor, CDlgbaginside::kColourPlainName);
  // Stops the test here if the cell has no record, since the next line reads through the pointer.
  ASSERT_NE(grid->TipRecord(0), nullptr);
  EXPECT_TRUE(grid->TipRecord(0)->qualityName.empty());
  // Item ids 90 and 99 have no frame in their sprites. The picture stays null, yet the cell's
  // frame, name and count are still shown, as the checks around this one require.
  EXPECT_EQ(grid->m_imgIcon[1].m_pImage, nullptr);
  EXPECT_EQ(grid->m_imgIcon[2].m_pImage, nullptr);
  EXPECT_STREQ(grid->m_stCount[2].GetWindowText(), "5");
  // A page without a list of items changes nothing.
  herotest::Reply(R"({"op":1304,"pageInfo":{"max":1,"now":1},"items":{"id":1}})");
  EXPECT_EQ(bag->Items().size(), 3u);
  EXPECT_TRUE(grid->IsCellShown(2));
  // A page of more than twelve fills twelve cells.
  std::vector<Json::Value> many;
  for (int i = 0; i < 14; ++i) many.push_back(bagtest::Item(100 + i, 3, 1, 1));
  herotest::Reply(bagtest::Page(2, 0, 1, 1, many));
  // Fourteen items were sent; cells 0 to 11 take the first twelve, and index 12 is past the grid
  // and has no tip record.
  EXPECT_TRUE(grid->IsCellShown(11));
  EXPECT_EQ(grid->TipRecord(12), nullptr);
}

struct StrengthCase {
  int strength;
  const char* suffix;
};

class BagStrengthTest : public BagGridTest, public ::testing::WithParamInterface<StrengthCase> {};

SHARES_A_PROCESS(BagStrengthTest);

// The expected name, colour and quality text come from the game's own data and not from literals,
// so only the strength suffix is fixed by this test.
TEST_P(BagStrengthTest, TheTipTitleCarriesTheSignedStrength) {
  herotest::Reply(bagtest::Page(2, 0, 1, 1, {bagtest::Equipment(1, 2, 3, GetParam().strength)}));
  Press(grid->m_imgIcon[0]);
  CDlgChatTip& tip = grid->Tip();
  EXPECT_TRUE(tip.IsVisible());
  const std::string name = getSysResManager()->GetIniString(11, 2, 3);
  EXPECT_EQ(std::string(tip.NameLine().GetWindowText()), name + GetParam().suffix);
  s_equip_color quality;
  ASSERT_TRUE(getSysResManager()->GetEquipColor(quality, 3));
  EXPECT_EQ(tip.NameLine().m_dwColor, static_cast<unsigned>(quality.color));
  EXPECT_EQ(std::string(tip.SecondLine().GetWindowText()), quality.qualityName);
}

// The signed number is padded to three places: 12 gives "+12" and 5 gives " +5" with a space in
// front. Strength 0 adds nothing to the name.
INSTANTIATE_TEST_SUITE_P(Strengths, BagStrengthTest,
                         ::testing::Values(StrengthCase{12, "+12"}, StrengthCase{5, " +5"}, StrengthCase{0, ""}));

// Follows a tip through the manual clock. While the icon is held time does not count; after the
// lift the tip has two seconds, and a press on another icon gives it new content at once.
TEST_F(BagGridTest, ATipStaysWhileHeldGoesTwoSecondsAfterTheLiftAndAnotherIconReplacesIt) {
  // The last cell is equipment: the plain item's tip keeps its own picture.
  herotest::Reply(bagtest::Page(2, 0, 1, 1, {bagtest::Item(1, 3, 2, 1), bagtest::Equipment(2, 2, 3, 0)}));
  CDlgChatTip& tip = grid->Tip();
  Press(grid->m_imgIcon[0]);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_TRUE(Shows(tip.Picture(), kBagSpriteItem, getSysResManager()->GetShopItemIcon(3)));
  EXPECT_EQ(std::string(tip.NameLine().GetWindowText()), getSysResManager()->GetIniString(7, 3, 1));
  EXPECT_STREQ(tip.SecondLine().GetWindowText(), "");
  // Far more than two seconds pass without a lift, which shows that the time does not run from the
  // press.
  platform::ClockAdvanceMs(5000);
  Paint();
  EXPECT_TRUE(tip.IsVisible());  // held
  Lift(grid->m_imgIcon[0]);
  // 1500 ms after the lift is still inside the two seconds, so the tip must survive this paint.
  platform::ClockAdvanceMs(1500);
  Paint();
  EXPECT_TRUE(tip.IsVisible());
  // Another icon replaces it at once.
  Press(grid->m_imgIcon[1]);
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_TRUE(Shows(tip.Picture(), kBagSpriteEquip, 2));
  EXPECT_EQ(std::string(tip.NameLine().GetWindowText()), getSysResManager()->GetIniString(11, 2, 3));
  Lift(grid->m_imgIcon[1]);
  platform::ClockAdvanceMs(1000);
  Paint();
  // Together with the 1000 ms before, this makes 2001 ms since the second lift, just past the
  // limit. The paint in between must not start the count again.
  platform::ClockAdvanceMs(1001);
  Paint();
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_STREQ(tip.NameLine().GetWindowText(), "");
  // A touch elsewhere in the grid hides a tip at once.
  Press(grid->m_imgIcon[0]);
  // The page holds two items, so cell 5 is empty; a press on its button still counts as a touch in
  // the grid.
  Press(grid->m_btnDrop[5]);
  EXPECT_FALSE(tip.IsVisible());
}

// The second item has "useTarget" 2, yet on tab 3 the chooser receives 3 under code 6. The same
// target on tab 2 passes 2, so it is the tab that overrides the item's own value.
TEST_F(BagGridFreshTest, OnTheHeroItemsTabEveryUseOpensTheChooserWithHeroes) {
  // Takes the place of the chooser dialog and records each parameter in order. It has to exist
  // before the press that opens the dialog.
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> chooser(CDlgbaginside::kDlgUseTarget);
  herotest::Reply(bagtest::Page(3, 0, 1, 1, {bagtest::Item(1, 3, 2, 1), bagtest::Item(2, 4, 6, 2)}));
  grid->OnBtnuseClick(1);
  ASSERT_NE(chooser.Get(), nullptr);
  // The count is asserted first because the lines below index the list up to 4.
  ASSERT_EQ(chooser.Get()->params.size(), 5u);
  EXPECT_EQ(chooser.Get()->params[0], std::make_pair(0, 1));
  EXPECT_EQ(chooser.Get()->params[1], std::make_pair(1, 6));
  EXPECT_EQ(chooser.Get()->params[2], std::make_pair(3, 1));
  EXPECT_EQ(chooser.Get()->params[3], std::make_pair(6, 3));
  EXPECT_EQ(chooser.Get()->params[4].first, 2);
  // Manors on another tab.
  herotest::Reply(bagtest::Page(2, 0, 1, 1, {bagtest::Item(1, 3, 2, 2)}));
  // The recorder keeps adding to its list, so it is emptied before each new press; otherwise the
  // indexes would still point at the first press's values.
  chooser.Get()->params.clear();
  grid->OnBtnuseClick(0);
  ASSERT_EQ(chooser.Get()->params.size(), 5u);
  EXPECT_EQ(chooser.Get()->params[3], std::make_pair(6, 2));
  // A press beyond the page does nothing.
  chooser.Get()->params.clear();
  grid->OnBtnuseClick(4);
  grid->OnBtndropClick(4);
  grid->OnBtnissueClick(4);
  EXPECT_TRUE(chooser.Get()->params.empty());
}

// The chat dialog is replaced by a recorder, so the test sees that publishing opens it and passes
// exactly one parameter, not what the chat bar then shows.
TEST_F(BagGridTest, PublishingPutsTheItemIntoTheChatBar) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> chat(CDlgbaginside::kDlgChat);
  herotest::Reply(bagtest::Page(2, 0, 1, 1, {bagtest::Equipment(1, 2, 3, 1)}));
  grid->OnBtnissueClick(0);
  ASSERT_NE(chat.Get(), nullptr);
  ASSERT_EQ(chat.Get()->params.size(), 1u);
  EXPECT_EQ(chat.Get()->params[0], std::make_pair(233, 233));
}

TEST_F(BagGridTest, TheGoButtonOnlyShowsTheNotOpenNotice) {
  herotest::Reply(bagtest::Page(2, 0, 1, 1, {bagtest::Item(1, 3, 2, 1)}));
  // Starts the request record afresh, so that PagesAsked() below covers only what the press on the
  // button sends.
  Mark();
  hudtest::Click(bag->m_btnGo);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], getIMultLangController()->get_SysResStringByID(57000053));
  EXPECT_TRUE(PagesAsked().empty());
  // The page on show must survive the press: the notice neither empties the grid nor reloads it.
  EXPECT_TRUE(grid->IsCellShown(0));
}

}  // namespace bag_grid_test
