// The equipment market without refresh: the refresh sent at creation and
// the list that follows its result, the own user record after each list,
// buying, and the three refresh buttons with their confirmation.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "MarketTestSupport.h"
#include "hud/HudText.h"
#include "items/DlgSuperMarketOld.h"

namespace super_market_old_test {

using markettest::Cell;
using markettest::Offer;
using markettest::Offers;
using markettest::Result;
using markettest::ShownIds;

class MarketOldTest : public taverntest::ServerSuite {
 protected:
  void SetUp() override {
    taverntest::ServerSuite::SetUp();
    markettest::ResetUser();
    Mark();
    market = hudtest::Make<CDlgSuperMarketOld>(CDlgSuperMarketOld::IDD);
    ASSERT_NE(market, nullptr);
    market->SetShow(true);
  }
  std::vector<Json::Value> Bodies(int op) {
    std::vector<Json::Value> bodies;
    for (const herotest::Request& r : Requests()) {
      if (r.op == op) bodies.push_back(r.body);
    }
    return bodies;
  }
  CDlgSuperMarketOld* market = nullptr;
};

TEST_F(MarketOldTest, CreationRefreshesAndTheListFollowsTheResult) {
  ASSERT_TRUE(WaitRequests(657, 1));
  EXPECT_EQ(LastBody(657), herotest::Parse(R"({"type":1})"));
  // The city scene's code sends nothing; neither does showing it again.
  market->SetParam(CDlgSuperMarketOld::kCodeOpen, nullptr);
  EXPECT_EQ(Sent(655), 0);
  EXPECT_EQ(Sent(657), 1);

  struct Case {
    const char* reply;
    int lists;
  };
  const Case cases[] = {{R"({"op":104,"ret":0,"c_op":657})", 1}, {R"({"op":104,"c_op":657})", 1},
                        {R"({"op":104,"ret":1,"c_op":657})", 0}, {R"({"op":104,"ret":0,"c_op":"657"})", 0},
                        {R"({"ret":0,"c_op":657})", 0}};
  for (const Case& c : cases) {
    Mark();
    herotest::Reply(c.reply);
    EXPECT_EQ(Sent(655), c.lists) << c.reply;
  }

  // Every list, the first too, is followed by the own user record with an
  // empty text; no alert comes with it.
  Mark();
  herotest::ClearAlert();
  herotest::Reply(markettest::ThreeOffers());
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 502, 503}));
  EXPECT_EQ(herotest::Alert(), "");
  herotest::Reply(Offers({Offer(9, 1, 1, 1)}));
  EXPECT_EQ(Sent(201), 2);
  EXPECT_EQ(Sent(655), 0);
}

TEST_F(MarketOldTest, BuyingRemovesTheBoughtRowAndFetchesTheOwnRecord) {
  herotest::Reply(markettest::ThreeOffers());
  Mark();
  hudtest::Click(Cell(market->m_list, 1)->m_btnBuy);
  hudtest::Click(Cell(market->m_list, 2)->m_btnBuy);
  ASSERT_TRUE(WaitRequests(659, 2));
  EXPECT_EQ(Bodies(659), (std::vector<Json::Value>{herotest::Parse(R"({"id":502})"), herotest::Parse(R"({"id":503})")}));

  // A failure is left to the frame loop; its buy is answered and its row stays.
  herotest::ClearAlert();
  herotest::Reply(Result(659, 1));
  EXPECT_EQ(herotest::Alert(), "");
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 502, 503}));
  EXPECT_EQ(Sent(201), 0);

  herotest::Reply(herotest::Parse(R"({"op":104,"c_op":659})"));
  EXPECT_EQ(herotest::Alert(), HudText(57000080));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 502}));
  EXPECT_TRUE(market->HasValuableOffer());
  EXPECT_EQ(Sent(201), 1);
}

TEST_F(MarketOldTest, RefreshButtonsSendTheirTypeAndAskFirstWithAValuableOffer) {
  herotest::Reply(Offers({Offer(1, 1, 1, 1)}));
  ASSERT_FALSE(market->HasValuableOffer());
  Mark();
  for (CMyUIButton& button : market->m_btnRefresh) hudtest::Click(button);
  ASSERT_TRUE(WaitRequests(657, 3));
  EXPECT_EQ(Bodies(657), (std::vector<Json::Value>{herotest::Parse(R"({"type":1})"), herotest::Parse(R"({"type":2})"),
                                                   herotest::Parse(R"({"type":3})")}));

  herotest::Reply(markettest::ThreeOffers());
  Mark();
  hudtest::Click(market->m_btnRefresh[1]);
  ASSERT_TRUE(Box()->IsVisible());
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), HudText(57000084));
  Box()->OnBtncancelClick();
  EXPECT_EQ(Sent(657), 0);
  hudtest::Click(market->m_btnRefresh[2]);
  Box()->OnBtnconfirm1Click();
  ASSERT_TRUE(WaitRequests(657, 1));
  EXPECT_EQ(LastBody(657), herotest::Parse(R"({"type":3})"));
}

}  // namespace super_market_old_test
