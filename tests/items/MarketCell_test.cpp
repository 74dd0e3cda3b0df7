// The market offer cell: the offer record and the list filled from an
// offer list with its valuable-offer flag, what a cell shows, the detail
// panel while the finger rests on the detail button, and buying.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "MarketTestSupport.h"
#include "SharedProcess.h"
#include "core/SysEvents.h"
#include "hud/ChatColor.h"
#include "hud/HudText.h"
#include "items/DlgSuperMarketOld.h"
#include "social/DlgChatTip.h"
#include "ui/Caption.h"

namespace market_cell_test {

using markettest::Cell;
using markettest::Offer;
using markettest::Offers;

class MarketCellT : public taverntest::ArtSuite {
 protected:
  void SetUp() override {
    taverntest::ArtSuite::SetUp();
    markettest::ResetUser();
    market = hudtest::Make<CDlgSuperMarketOld>(CDlgSuperMarketOld::IDD);
    ASSERT_NE(market, nullptr);
    market->SetShow(true);
  }
  CDlgSuperMarketOld* market = nullptr;
};
using MarketCellTest = MarketCellT;

SHARES_A_PROCESS(MarketOfferRecord);

TEST(MarketOfferRecord, ReadsEveryFieldWithAndWithoutEquipment) {
  const MARKET_ITEM full = ReadMarketItem(Offer(7, 3, 4, 2, 11, 250));
  EXPECT_EQ(full.id, 7);
  EXPECT_EQ(full.itemID, 3);
  EXPECT_EQ(full.num, 4);
  EXPECT_EQ(full.needCoin, 250);
  EXPECT_FALSE(full.isBind);
  EXPECT_TRUE(full.hasEquipment);
  EXPECT_EQ(full.color, 102);
  EXPECT_EQ(full.strength, 11);
  EXPECT_EQ(full.effects, (std::vector<std::string>{"Attack +12", "Speed +3"}));
  EXPECT_EQ(full.effectsBase, (std::vector<std::string>{"Force +5", "Govern +2"}));

  // Without "equipment": the default colour and strength 0. Ids given as
  // decimal texts read as numbers; a number where a text belongs reads "".
  const MARKET_ITEM plain = ReadMarketItem(herotest::Parse(
      R"({"id":"9","itemID":"4","num":1,"needCoin":"30","isBind":1,"equipment":null})"));
  EXPECT_EQ(plain.id, 9);
  EXPECT_EQ(plain.itemID, 4);
  EXPECT_EQ(plain.needCoin, 30);
  EXPECT_TRUE(plain.isBind);
  EXPECT_FALSE(plain.hasEquipment);
  EXPECT_EQ(plain.color, -1);
  EXPECT_EQ(plain.strength, 0);
  const MARKET_ITEM odd = ReadMarketItem(herotest::Parse(R"({"equipment":{"effects":[5,"x"],"effectsBase":"no"}})"));
  EXPECT_EQ(odd.effects, (std::vector<std::string>{"", "x"}));
  EXPECT_TRUE(odd.effectsBase.empty());
}

struct FillCase {
  const char* reply;
  int rows;
  bool valuable;
};
class MarketFillTest : public MarketCellT, public ::testing::WithParamInterface<FillCase> {};

SHARES_A_PROCESS(MarketFillTest);

TEST_P(MarketFillTest, RowsAndTheValuableFlag) {
  const FillCase& c = GetParam();
  // A list before, so that every reply replaces one.
  herotest::Reply(Offers({Offer(1, 1, 1, 5), Offer(2, 2, 1, 5)}));
  ASSERT_TRUE(market->HasValuableOffer());
  herotest::Reply(c.reply);
  EXPECT_EQ(market->m_list.GetRowCount(), c.rows);
  EXPECT_EQ(market->HasValuableOffer(), c.valuable);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MarketFillTest,
    ::testing::Values(FillCase{R"({"op":656,"equips":[]})", 0, false}, FillCase{R"({"op":656})", 0, false},
                      FillCase{R"({"op":656,"equips":{"id":1}})", 0, false},
                      FillCase{R"({"op":656,"equips":[{"id":1,"itemID":2,"equipment":{"color":1}}]})", 1, false},
                      FillCase{R"({"op":656,"equips":[{"id":1,"itemID":2,"equipment":{"color":2}}]})", 1, true},
                      FillCase{R"({"op":656,"equips":[{"id":1,"itemID":2},{"id":2,"itemID":3}]})", 2, false},
                      FillCase{R"({"op":656,"equips":[{"id":1,"equipment":{"color":1}},7,{"equipment":{"color":5}}]})",
                               3, true}));

SHARES_A_PROCESS(MarketCellTest);

TEST_F(MarketCellTest, ACellShowsTheOfferInItsQualityColour) {
  constexpr int kLevelCaption = 19700005;  // the layout's caption of item text 7
  herotest::Reply(Offers({Offer(501, 3, 2, 1, 4, 120), Offer(502, 7, 1, 4, 9, 300), Offer(503, 12, 5, 0, 0, 80)}));
  ASSERT_EQ(market->m_list.GetRowCount(), 3);
  ISysResManager* res = getSysResManager();
  const struct {
    int itemID, colourIndex;
    const char *price, *strength;
  } want[] = {{3, 101, "120", "4"}, {7, 104, "300", "9"}, {12, -1, "80", "0"}};
  for (int row = 0; row < 3; ++row) {
    CDlgChildMarketItem* cell = Cell(market->m_list, row);
    ASSERT_NE(cell, nullptr);
    const int itemID = want[row].itemID;
    EXPECT_STREQ(cell->m_stName.GetWindowText(), Utf8ToGb18030(res->GetIniString(11, itemID, 3)).c_str()) << row;
    EXPECT_EQ(cell->m_stName.m_dwColor, GetColorWithIndex(want[row].colourIndex)) << row;
    EXPECT_STREQ(cell->m_stText1.GetWindowText(), Utf8ToGb18030(res->GetIniString(11, itemID, 1)).c_str()) << row;
    EXPECT_STREQ(cell->m_stText7.GetWindowText(), Utf8ToGb18030(res->GetIniString(11, itemID, 7)).c_str()) << row;
    // The level the piece needs is a bare number: its caption stands
    // before it on its line.
    const auto* caption = dynamic_cast<CCtrlStatic*>(cell->GetDlgItem(CDlgChildMarketItem::IDC_STATIC_TEXT7_LABEL));
    ASSERT_NE(caption, nullptr) << row;
    EXPECT_TRUE(caption->IsVisible()) << row;
    EXPECT_STREQ(caption->GetWindowText(), Utf8ToGb18030(HudText(kLevelCaption)).c_str()) << row;
    const K5_RECT& label = caption->GetClientRect();
    const K5_RECT& level = cell->m_stText7.GetClientRect();
    EXPECT_LE(label.right, level.left) << row;
    EXPECT_EQ(label.top, level.top) << row;
    EXPECT_STREQ(cell->m_stPrice.GetWindowText(), want[row].price) << row;
    EXPECT_STREQ(cell->m_stStrength.GetWindowText(), want[row].strength) << row;
    EXPECT_TRUE(ShowsAtlas(cell->m_imgIcon, CDlgChildMarketItem::kAtlasIcons, itemID)) << row;
  }
  // The default colour of an index the table does not know differs from
  // every quality's, so an offer without equipment reads apart.
  EXPECT_NE(GetColorWithIndex(-1), GetColorWithIndex(101));
}

TEST_F(MarketCellTest, TheDetailPanelShowsWhileTheFingerRestsOnTheButton) {
  herotest::Reply(Offers({Offer(501, 3, 2, 3, 4, 120)}));
  CDlgChildMarketItem* cell = Cell(market->m_list, 0);
  ASSERT_NE(cell, nullptr);
  CDlgChatTip* tip = CDlgChildMarketItem::Tip();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->IsVisible());

  LastTouch(TOUCH_BEGAN, 10, 10);
  Press(cell->m_btnCheck);
  ASSERT_TRUE(tip->IsVisible());
  ISysResManager* res = getSysResManager();
  EXPECT_STREQ(tip->NameLine().GetWindowText(), Utf8ToGb18030(res->GetIniString(11, 3, 3)).c_str());
  EXPECT_EQ(tip->NameLine().m_dwColor, GetColorWithIndex(103));
  EXPECT_STREQ(tip->SecondLine().GetWindowText(), "");
  const std::string want = std::string(HudText(57000059)) + "\r\n    " + res->GetIniString(11, 3, 4) + "\r\n" +
                           HudText(57000060) + "\r\n    Force +5    Govern +2\r\n    Attack +12\r\n    Speed +3\r\n";
  std::string body;
  tip->m_editBody.GetWindowText(body);
  EXPECT_EQ(body, Utf8ToGb18030(want.c_str()));
  EXPECT_TRUE(ShowsAtlas(tip->Picture(), CDlgChildMarketItem::kAtlasIcons, 3));

  // A cell painted while the finger stays down keeps it; once lifted
  // anywhere, the next painting of a cell hides it.
  cell->DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 700, 112}, {0, 0});
  EXPECT_TRUE(tip->IsVisible());
  LastTouch(TOUCH_ENDED, 900, 700);
  cell->DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 700, 112}, {0, 0});
  EXPECT_FALSE(tip->IsVisible());

  // The panel outlives the cells: a new list keeps the same one, and an
  // offer without effects adds no effect lines.
  herotest::Reply(Offers({Offer(9, 12, 1, 0)}));
  Press(Cell(market->m_list, 0)->m_btnCheck);
  EXPECT_EQ(CDlgChildMarketItem::Tip(), tip);
  tip->m_editBody.GetWindowText(body);
  const std::string bare = std::string(HudText(57000059)) + "\r\n    " + res->GetIniString(11, 12, 4) + "\r\n" +
                           HudText(57000060) + "\r\n";
  EXPECT_EQ(body, Utf8ToGb18030(bare.c_str()));
  EXPECT_EQ(tip->NameLine().m_dwColor, GetColorWithIndex(-1));
}

TEST_F(MarketCellTest, BuyingTheLastPieceLeavesZeroAndASecondTapIsRefused) {
  herotest::Reply(Offers({Offer(501, 3, 1, 1)}));
  CDlgChildMarketItem* cell = Cell(market->m_list, 0);
  ASSERT_NE(cell, nullptr);
  hudtest::Click(cell->m_btnBuy);
  EXPECT_EQ(cell->GetItem().num, 0);
  EXPECT_EQ(market_list::PendingCount(), 1u);
  herotest::ClearAlert();
  hudtest::Click(cell->m_btnBuy);
  EXPECT_EQ(herotest::Alert(), HudText(57000058));
  EXPECT_EQ(cell->GetItem().num, 0);
  EXPECT_EQ(market_list::PendingCount(), 1u);
}

}  // namespace market_cell_test
