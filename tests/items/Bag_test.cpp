// The bag against the scripted server: the main menu's button opens it and
// the class list leads to the first page; tabs, sub-classes and the page
// buttons ask for what they show; a use with confirmation, a drop and an
// equip each send their request, and every result reloads page 1.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BagTestSupport.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/ImageDecode.h"
#include "hud/DlgMainMenu.h"
#include "hud/DlgNumPad.h"
#include "items/DlgDropItem.h"
#include "ui/UIServices.h"

namespace bag_test {

using Asked = std::tuple<int, int, int>;  // tab, sub-class, page

class BagTest : public bagtest::BagSuiteT<true> {
 protected:
  // The page requests since the mark, once everything sent has arrived.
  std::vector<Asked> PagesAsked() {
    EndOfRequests();
    std::vector<Asked> asked;
    for (const herotest::Request& r : Requests()) {
      if (r.op != 1303) continue;
      EXPECT_EQ(jsonget::Int(r.body, "perpage"), 12);
      asked.emplace_back(jsonget::Int(r.body, "tab"), jsonget::Int(r.body, "subTab"), jsonget::Int(r.body, "page"));
    }
    return asked;
  }
  void EndOfRequests() {
    size_t before = 0;
    for (const herotest::Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    ASSERT_TRUE(WaitRequests(9, before + 1));
  }
  // Opens the bag on page `now` of `max` of tab 2, sub-class 21, holding
  // the items.
  void OpenOn(int now, int max, const std::vector<Json::Value>& items) {
    herotest::Reply(bagtest::kClasses);
    herotest::Reply(bagtest::Page(2, 21, now, max, items));
    Mark();
  }
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class BagFreshTest : public BagTest {};

SHARES_A_PROCESS(BagTest);

TEST_F(BagTest, TheMainMenuButtonOpensTheBagOnTheFirstPageOfTwelve) {
  Script(1301, std::string(R"([{"body":)") + bagtest::kClasses + "}]");
  Script(1303, "[{\"body\":" +
                   bagtest::Text(bagtest::Page(1, 0, 1, 2,
                                               {bagtest::Item(501, 3, 7, 1), bagtest::Equipment(502, 2, 3, 1)})) +
                   "}]");
  auto* menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
  ASSERT_NE(menu, nullptr);
  menu->OnBtnbagClick();
  ASSERT_TRUE(WaitRequests(1301, 1));
  EXPECT_EQ(LastBody(1301), Json::Value(Json::objectValue));
  EXPECT_TRUE(bag->IsVisible());
  ASSERT_TRUE(Deliver(1302));
  ASSERT_TRUE(Deliver(1304));
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{1, 0, 1}}));
  EXPECT_EQ(bag->SelectedTab(), 0);
  EXPECT_STREQ(bag->m_btnTab[2].GetWindowText(), "Equipment");

  EXPECT_STREQ(bag->m_stPage.GetWindowText(), "1/2");
  ASSERT_EQ(bag->Items().size(), 2u);
  EXPECT_TRUE(grid->m_imgFrame[0].IsVisible());
  EXPECT_TRUE(grid->m_stName[1].IsVisible());
  EXPECT_FALSE(grid->m_imgFrame[2].IsVisible());
  EXPECT_FALSE(grid->m_btnUse[0].IsVisible());  // tab 1: no use buttons
  EXPECT_STREQ(grid->m_stCount[0].GetWindowText(), "7");
  EXPECT_TRUE(Shows(grid->m_imgIcon[0], kBagSpriteItem, getSysResManager()->GetShopItemIcon(3)));
  EXPECT_TRUE(Shows(grid->m_imgIcon[1], kBagSpriteEquip, 2));
  s_equip_color quality;
  ASSERT_TRUE(getSysResManager()->GetEquipColor(quality, 3));
  EXPECT_EQ(grid->m_stName[1].m_dwColor, static_cast<unsigned>(quality.color));
  EXPECT_EQ(grid->m_stName[0].m_dwColor, CDlgbaginside::kColourPlainName);
}

TEST_F(BagTest, TabsSubClassesAndPageButtonsAskWhatTheyShowAndNothingAtTheEnds) {
  herotest::Reply(bagtest::kClasses);
  herotest::Reply(bagtest::Page(1, 0, 1, 1, {bagtest::Item(501, 3, 7, 1)}));
  Mark();
  bag->OnBtnproduceClick();
  EXPECT_EQ(bag->SelectedTab(), 1);
  EXPECT_FALSE(grid->IsCellShown(0));  // empty until the reply
  EXPECT_TRUE(bag->m_btnSub[0].IsVisible());
  EXPECT_TRUE(bag->m_btnSub[2].IsVisible());
  EXPECT_FALSE(bag->m_btnSub[3].IsVisible());
  EXPECT_STREQ(bag->m_btnSub[2].GetWindowText(), "Wood");
  hudtest::Click(bag->m_btnSub[2]);
  hudtest::Click(bag->m_btnSub[0]);
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 0, 1}, {2, 22, 1}, {2, 0, 1}}));

  // Page 1 of 3: first and previous send nothing; next asks page 2.
  herotest::Reply(bagtest::Page(2, 22, 1, 3, {bagtest::Item(501, 3, 7, 1)}));
  Mark();
  hudtest::Click(bag->m_btnFirstPage);
  hudtest::Click(bag->m_btnPrevious);
  hudtest::Click(bag->m_btnNext);
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 22, 2}}));
  EXPECT_TRUE(grid->IsCellShown(0));  // the page stays on show meanwhile

  // Page 3 of 3: next sends nothing; last asks page 3 again; previous 2.
  herotest::Reply(bagtest::Page(2, 22, 3, 3, {bagtest::Item(501, 3, 7, 1)}));
  Mark();
  hudtest::Click(bag->m_btnNext);
  hudtest::Click(bag->m_btnLastPage);
  hudtest::Click(bag->m_btnLastPage);
  hudtest::Click(bag->m_btnPrevious);
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 22, 3}, {2, 22, 2}}));
  EXPECT_STREQ(bag->m_stPage.GetWindowText(), "3/3");
}

TEST_F(BagTest, AConfirmedUseSendsTheUseAndItsResultReloadsPageOneAndTheManor) {
  bagtest::ManorScene& manor = bagtest::ActiveManor();
  OpenOn(3, 3, {bagtest::Item(500, 1, 4, 1)});
  grid->OnBtnuseClick(0);
  ASSERT_NE(Box(), nullptr);
  EXPECT_TRUE(Box()->IsVisible());
  EXPECT_NE(std::string(Box()->m_stMsg.GetWindowText()).find("?"), std::string::npos);
  Box()->OnBtncancelClick();
  grid->OnBtnuseClick(0);
  Box()->OnBtnconfirm1Click();
  EndOfRequests();
  std::vector<Json::Value> uses;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 1401) uses.push_back(r.body);
  }
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0], herotest::Parse(R"({"id":500,"args":{"num":1,"manorID":0,"heroID":0}})"));

  Mark();
  manor.codes.clear();
  herotest::Reply(R"({"op":1402,"info":"Used.","num":3})");
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 21, 1}}));
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back(), "Used. (3 left)");
  // The bag and its grid each ask the manor to reload.
  EXPECT_EQ(manor.codes, (std::vector<std::pair<int, bool>>{{703, true}, {703, true}}));
}

struct UseResultCase {
  const char* name;
  const char* reply;
  bool reloads;
};

const UseResultCase kUseResults[] = {
    {"InfoAndCount", R"({"op":1402,"info":"Used.","num":0})", true},
    {"NoInfo", R"({"op":1402,"num":3})", false},
    {"NoCount", R"({"op":1402,"info":"Used."})", false},
    {"DropDone", R"({"op":104,"ret":0,"c_op":1403})", true},
    {"EquipDone", R"({"op":104,"ret":0,"c_op":1501})", true},
    {"DropRefused", R"({"op":104,"ret":5,"c_op":1403,"errstr":"No."})", false},
    {"OtherResult", R"({"op":104,"ret":0,"c_op":1201})", false},
    {"CountAsText", R"({"op":104,"ret":0,"c_op":"1403"})", false},
};

class BagResultTest : public BagTest, public ::testing::WithParamInterface<UseResultCase> {};

SHARES_A_PROCESS(BagResultTest);

TEST_P(BagResultTest, ReloadsPageOneOfTheSameClassOnlyOnSuccess) {
  OpenOn(3, 3, {bagtest::Item(500, 1, 4, 1)});
  herotest::Reply(GetParam().reply);
  const std::vector<Asked> want = GetParam().reloads ? std::vector<Asked>{{2, 21, 1}} : std::vector<Asked>{};
  EXPECT_EQ(PagesAsked(), want);
  EXPECT_EQ(alerts.empty(), !GetParam().reloads && std::string(GetParam().name) != "DropRefused");
}

INSTANTIATE_TEST_SUITE_P(Results, BagResultTest, ::testing::ValuesIn(kUseResults),
                         [](const ::testing::TestParamInfo<UseResultCase>& info) { return info.param.name; });

TEST_F(BagFreshTest, ADropSendsTheChosenCountAndItsResultReloadsPageOne) {
  Script(1403, R"([{"body":{"op":104,"ret":0,"c_op":1403}}])");
  OpenOn(2, 2, {bagtest::Item(500, 1, 4, 1), bagtest::Item(600, 2, 9, 1)});
  grid->OnBtndropClick(1);
  auto* drop = hudtest::Make<CDlgDropItem>(CDlgDropItem::IDD);
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->IsVisible());
  EXPECT_EQ(drop->Item().id, 600);
  EXPECT_STREQ(drop->m_editCount.GetText().c_str(), "1");
  hudtest::Click(drop->m_btnIncrease);
  hudtest::Click(drop->m_btnIncrease);
  hudtest::Click(drop->m_btnSure);
  EXPECT_FALSE(drop->IsVisible());
  ASSERT_TRUE(WaitRequests(1403, 1));
  EXPECT_EQ(LastBody(1403), herotest::Parse(R"({"id":600,"num":3})"));
  ASSERT_TRUE(DeliverResult(1403));
  EXPECT_EQ(PagesAsked(), (std::vector<Asked>{{2, 21, 1}}));
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back(), getSysResManager()->GetIniString(57, 600, 44));
}

// The count to drop stays within one piece and the pieces held, stepped or
// typed: a step past either end is disabled, a typed count past either end
// is brought back at once, and Drop sends what the field shows.
TEST_F(BagTest, TheDropCountStaysWithinOnePieceAndThePiecesHeld) {
  OpenOn(1, 1, {bagtest::Equipment(500, 2, 3, 0), bagtest::Item(600, 99, 6, 1)});
  grid->OnBtndropClick(0);
  auto* drop = hudtest::Make<CDlgDropItem>(CDlgDropItem::IDD);
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(Shows(drop->m_imgIcon, kBagSpriteEquip, 2));
  // One piece held: neither step moves the count.
  hudtest::Click(drop->m_btnDecrease);
  hudtest::Click(drop->m_btnIncrease);
  EXPECT_STREQ(drop->m_editCount.GetText().c_str(), "1");
  EXPECT_EQ(drop->m_btnDecrease.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(drop->m_btnIncrease.GetStatus(), enSTATUS_DISABLED);
  hudtest::Click(drop->m_btnSure);
  // Six held; a plain item whose icon lies beyond its sprite keeps the last
  // icon. Stepped up past the six.
  grid->OnBtndropClick(1);
  EXPECT_STREQ(drop->m_editCount.GetText().c_str(), "1");
  EXPECT_TRUE(Shows(drop->m_imgIcon, kBagSpriteEquip, 2));
  EXPECT_EQ(drop->m_btnIncrease.GetStatus(), enSTATUS_NORMAL);
  for (int i = 0; i < 8; ++i) hudtest::Click(drop->m_btnIncrease);
  EXPECT_STREQ(drop->m_editCount.GetText().c_str(), "6");
  EXPECT_EQ(drop->m_btnIncrease.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(drop->m_btnDecrease.GetStatus(), enSTATUS_NORMAL);
  hudtest::Click(drop->m_btnSure);
  struct Typed {
    const char* text;
    const char* shown;
  };
  for (const Typed t : {Typed{"9", "6"}, Typed{"0", "1"}, Typed{"-4", "1"}, Typed{"3", "3"}}) {
    grid->OnBtndropClick(1);
    drop->m_editCount.SetWindowText(t.text);
    EXPECT_STREQ(drop->m_editCount.GetText().c_str(), t.shown) << "typed " << t.text;
    hudtest::Click(drop->m_btnSure);
  }
  EndOfRequests();
  std::vector<std::pair<int, int>> drops;  // item, pieces
  for (const herotest::Request& r : Requests()) {
    if (r.op == 1403) drops.emplace_back(jsonget::Int(r.body, "id"), jsonget::Int(r.body, "num"));
  }
  EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{500, 1}, {600, 6}, {600, 6}, {600, 1}, {600, 1}, {600, 3}}));
}

// The drop count's number pad has the count's bounds: Max gives the pieces
// held, Min one piece, digits past the pieces held the pieces held.
TEST_F(BagTest, TheNumberPadOfTheDropCountKeepsToThePiecesHeld) {
  OpenOn(1, 1, {bagtest::Item(600, 99, 40, 1), bagtest::Item(700, 98, 3, 1)});
  auto* drop = hudtest::Make<CDlgDropItem>(CDlgDropItem::IDD);
  ASSERT_NE(drop, nullptr);
  auto* pad = dynamic_cast<CDlgNumPad*>(GetNumPad());
  ASSERT_NE(pad, nullptr);
  struct Case {
    int cell;
    std::vector<std::string> shown;  // after Max, Min, 9, 9
  };
  for (const Case& c : {Case{0, {"40", "1", "19", "40"}}, Case{1, {"3", "1", "3", "3"}}}) {
    SCOPED_TRACE(c.cell);
    grid->OnBtndropClick(c.cell);
    pad->SetBindEdit(&drop->m_editCount);
    std::vector<std::string> shown;
    for (CMyUIButton* key : {&pad->m_btnMax, &pad->m_btnMin, &pad->m_btnNum[9], &pad->m_btnNum[9]}) {
      hudtest::Click(*key);
      shown.push_back(drop->m_editCount.GetText());
    }
    EXPECT_EQ(shown, c.shown);
    pad->Hide();
    drop->OnBtncancelClick();
  }
}

// The bag's ground, which its header stands on, and its cells, which its
// rows stand on, are opaque: the player card and the map under the window
// never show through them.
TEST(BagArt, TheGroundAndTheCellsAreOpaque) {
  Image_Init();
  for (const char* name : {"bag_bg", "bag_cell"}) {
    DecodedImage image;
    ASSERT_TRUE(Image_DecodeFile(testsupport::AppDir() + "/data/ui/" + name + ".png", image)) << name;
    ASSERT_FALSE(image.levels.empty()) << name;
    const DecodedLevel& level = image.levels[0];
    if (image.format != 0x1908u) continue;  // no alpha at all
    int seen = 0;
    for (size_t i = 3; i < level.data.size(); i += 4) seen += level.data[i] != 255;
    EXPECT_EQ(seen, 0) << name << ": texels the window's underside shows through";
  }
}

}  // namespace bag_test
