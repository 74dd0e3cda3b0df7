// The refreshable equipment market: opening and fetching per user, the own
// user record after lists, buying with its pending buys, the refresh lines'
// countdowns, prices and requests, confirmations, and the results it reads.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "MarketTestSupport.h"
#include "SharedProcess.h"
#include "hud/HudText.h"
#include "items/DlgSuperMarket.h"

namespace super_market_test {

using markettest::Cell;
using markettest::kWorldNow;
using markettest::Offer;
using markettest::Offers;
using markettest::Result;
using markettest::ShownIds;

std::string OwnUser(int accountType, int a, int b) {
  return "{\"op\":202,\"id\":10001,\"accountType\":" + std::to_string(accountType) +
         ",\"nextRefreshEquipTimeA\":" + std::to_string(a) + ",\"nextRefreshEquipTimeB\":" + std::to_string(b) + "}";
}

template <class Suite>
class MarketT : public Suite {
 protected:
  void SetUp() override {
    Suite::SetUp();
    markettest::ResetUser();
    market = hudtest::Make<CDlgSuperMarket>(CDlgSuperMarket::IDD);
    ASSERT_NE(market, nullptr);
    market->SetShow(true);
  }
  // Lines that run out in a and b seconds (0: no time).
  void Lines(int accountType, int a, int b) {
    herotest::Reply(OwnUser(accountType, a ? kWorldNow + a : 0, b ? kWorldNow + b : 0));
  }
  CDlgSuperMarket* market = nullptr;
};
using MarketTest = MarketT<taverntest::ArtSuite>;
using MarketRequestTest = MarketT<taverntest::ServerSuite>;

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class MarketRequestFreshTest : public MarketRequestTest {};

SHARES_A_PROCESS(MarketRequestTest);

TEST_F(MarketRequestFreshTest, OpensOncePerUserAndFetchesTheOwnRecordAfterLaterLists) {
  Mark();
  market->SetParam(CDlgSuperMarket::kCodeOpen, nullptr);
  EXPECT_EQ(Sent(655), 1);
  herotest::Reply(markettest::ThreeOffers());
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 502, 503}));
  EXPECT_EQ(herotest::Alert(), HudText(57000081));
  EXPECT_EQ(Sent(201), 0);  // the first list after creation
  herotest::Reply(Offers({Offer(601, 2, 1, 1)}));
  EXPECT_EQ(Sent(201), 1);
  herotest::Reply(Offers({Offer(602, 2, 1, 1)}));
  EXPECT_EQ(Sent(201), 2);

  // The same user again: nothing is sent and the list stays.
  market->SetParam(CDlgSuperMarket::kCodeOpen, nullptr);
  market->SetParam(5, nullptr);
  EXPECT_EQ(Sent(655), 1);
  EXPECT_EQ(market->m_list.GetRowCount(), 1);

  // Another user after a re-login: cleared and fetched.
  Vela_GLOBAL_DATA::s_CurUser.iUserID = 20002;
  market->SetParam(CDlgSuperMarket::kCodeOpen, nullptr);
  EXPECT_EQ(market->m_list.GetRowCount(), 0);
  EXPECT_EQ(Sent(655), 2);
}

TEST_F(MarketRequestTest, BuyingSendsTheOfferIdAndASuccessRemovesTheBoughtRow) {
  herotest::Reply(markettest::ThreeOffers());
  Mark();
  CDlgChildMarketItem* cell = Cell(market->m_list, 1);
  ASSERT_NE(cell, nullptr);
  hudtest::Click(cell->m_btnBuy);
  ASSERT_TRUE(WaitRequests(659, 1));
  EXPECT_EQ(LastBody(659), herotest::Parse(R"({"id":502})"));
  EXPECT_EQ(cell->GetItem().num, 0);
  EXPECT_TRUE(market->HasValuableOffer());

  // The list's selection plays no part: the bought row goes.
  market->m_list.SetSelRow(0);
  herotest::ClearAlert();
  herotest::Reply(Result(659, 0));
  EXPECT_EQ(herotest::Alert(), HudText(57000080));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 503}));
  EXPECT_FALSE(market->HasValuableOffer());  // the valuable one was bought
  EXPECT_EQ(Sent(201), 1);

  // A result with no pending buy shows its text and removes nothing.
  herotest::ClearAlert();
  herotest::Reply(Result(659, 0));
  EXPECT_EQ(herotest::Alert(), HudText(57000080));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 503}));
  EXPECT_EQ(Sent(201), 1);
}

SHARES_A_PROCESS(MarketTest);

TEST_F(MarketTest, TwoBuysBeforeTheFirstResultRemoveBothBoughtRowsAndNoOther) {
  herotest::Reply(Offers({Offer(1, 1, 3, 1), Offer(2, 2, 3, 1), Offer(3, 3, 3, 1), Offer(4, 4, 3, 1)}));
  hudtest::Click(Cell(market->m_list, 0)->m_btnBuy);
  hudtest::Click(Cell(market->m_list, 2)->m_btnBuy);
  herotest::Reply(Result(659, 0));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{2, 3, 4}));
  herotest::Reply(Result(659, 0));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{2, 4}));

  // A failed result answers its buy too: the cell stays, the next result
  // concerns the next buy.
  hudtest::Click(Cell(market->m_list, 0)->m_btnBuy);
  hudtest::Click(Cell(market->m_list, 1)->m_btnBuy);
  herotest::Reply(Result(659, 3));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{2, 4}));
  herotest::Reply(Result(659, 0));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{2}));
  EXPECT_EQ(market_list::PendingCount(), 0u);
}

TEST_F(MarketTest, ANewListBetweenABuyAndItsResultRemovesNothing) {
  herotest::Reply(markettest::ThreeOffers());
  hudtest::Click(Cell(market->m_list, 0)->m_btnBuy);
  herotest::Reply(markettest::ThreeOffers());  // the bought cell is gone
  hudtest::Click(Cell(market->m_list, 2)->m_btnBuy);
  herotest::Reply(Result(659, 0));  // answers the buy of the gone cell
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 502, 503}));
  herotest::Reply(Result(659, 0));
  EXPECT_EQ(ShownIds(market->m_list), (std::vector<int>{501, 502}));
}

struct LineCase {
  int left;  // seconds to the next free refresh; 0 none, below 0 past
  const char* clock;
  int price;
};
class MarketLineTest : public MarketT<taverntest::ArtSuite>, public ::testing::WithParamInterface<LineCase> {};

SHARES_A_PROCESS(MarketLineTest);

TEST_P(MarketLineTest, CountdownTextAndPriceOfBothLines) {
  const LineCase& c = GetParam();
  const int next = c.left == 0 ? 0 : kWorldNow + c.left;
  herotest::Reply(OwnUser(1, next, next));
  market->OnTimer(0, nullptr);
  const char* freeTexts[] = {"1%s", "10%s"};
  for (int line = 0; line < 2; ++line) {
    EXPECT_EQ(market->GetSpeedGoldCount(line), c.price) << line;
    if (c.clock) {
      EXPECT_STREQ(market->m_stTime[line].GetWindowText(), c.clock) << line;
      EXPECT_EQ(market->m_btnSpeedup[line].GetStatus(), 2) << line;
      EXPECT_EQ(std::string(market->m_btnExecute[line].GetWindowText()),
                FillNumbers(HudText(57000126), {c.price}))
          << line;
    } else {
      EXPECT_EQ(std::string(market->m_stTime[line].GetWindowText()), FillTexts(freeTexts[line], {HudText(57000083)}))
          << line;
      EXPECT_EQ(market->m_btnSpeedup[line].GetStatus(), 0) << line;
      EXPECT_STREQ(market->m_btnExecute[line].GetWindowText(), HudText(57000110)) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, MarketLineTest,
                         ::testing::Values(LineCase{0, nullptr, 1}, LineCase{-300, nullptr, 1},
                                           LineCase{1, "00:00:01", 1}, LineCase{14340, "03:59:00", 1},
                                           LineCase{14400, "04:00:00", 1}, LineCase{14401, "04:00:01", 2},
                                           LineCase{28801, "08:00:01", 3}, LineCase{90061, "25:01:01", 7}));

TEST_F(MarketTest, TheCountdownRunsOnTheProgramClockAndThePriceFollowsIt) {
  Lines(1, 14401, 0);
  EXPECT_EQ(market->GetSpeedGoldCount(CDlgSuperMarket::kLineA), 2);
  platform::ClockAdvanceMs(1000);
  market->OnTimer(0, nullptr);
  EXPECT_STREQ(market->m_stTime[0].GetWindowText(), "04:00:00");
  EXPECT_EQ(market->GetSpeedGoldCount(CDlgSuperMarket::kLineA), 1);
  // A record that gives the same remainder keeps the stamp (the world
  // clock has moved on by a second meanwhile).
  const uint32_t stamp = market->GetStamp();
  platform::ClockAdvanceMs(400);
  Lines(1, 14402, 0);
  EXPECT_EQ(market->GetStamp(), stamp);
  EXPECT_EQ(market->GetStoredRemaining(CDlgSuperMarket::kLineA), 14401);
  platform::ClockAdvanceMs(13000);
  market->OnTimer(0, nullptr);
  EXPECT_STREQ(market->m_stTime[0].GetWindowText(), "03:59:46");
  // Run out on the clock: the free text and the refresh caption.
  platform::ClockAdvanceMs(14400 * 1000);
  market->OnTimer(0, nullptr);
  EXPECT_EQ(std::string(market->m_stTime[0].GetWindowText()), FillTexts("1%s", {HudText(57000083)}));
  EXPECT_EQ(market->m_btnSpeedup[0].GetStatus(), 0);
  EXPECT_EQ(market->GetSpeedGoldCount(CDlgSuperMarket::kLineA), 1);
}

TEST_F(MarketTest, LineBIsShownForAccountTypeOneOnlyButAlwaysCounted) {
  struct Case {
    int accountType;
    bool shown;
  };
  for (const Case& c : {Case{0, false}, Case{2, false}, Case{1, true}, Case{0, false}}) {
    Lines(c.accountType, 0, 3600);
    market->OnTimer(0, nullptr);
    EXPECT_EQ(market->IsAccountB(), c.shown);
    for (CWndObject* w : {static_cast<CWndObject*>(&market->m_stTime[1]),
                          static_cast<CWndObject*>(&market->m_btnSpeedup[1]),
                          static_cast<CWndObject*>(&market->m_btnExecute[1]),
                          static_cast<CWndObject*>(&market->m_stLabel[1]),
                          static_cast<CWndObject*>(&market->m_imgLine[1])}) {
      EXPECT_EQ(w->IsVisible(), c.shown) << c.accountType;
    }
    EXPECT_TRUE(market->m_btnExecute[0].IsVisible());
    EXPECT_STREQ(market->m_stTime[1].GetWindowText(), "01:00:00") << c.accountType;
    EXPECT_EQ(market->m_btnSpeedup[1].GetStatus(), 2);
    EXPECT_EQ(market->GetSpeedGoldCount(CDlgSuperMarket::kLineB), 1);
  }
}

TEST_F(MarketRequestTest, RunningLinesSpeedUpForGoldAndRunOutLinesRefresh) {
  Lines(1, 30000, 50000);
  market->OnTimer(0, nullptr);
  herotest::Reply(markettest::ThreeOffers());  // valuable: no box for speeding up
  Mark();
  hudtest::Click(market->m_btnExecute[0]);
  hudtest::Click(market->m_btnExecute[1]);
  ASSERT_TRUE(WaitRequests(669, 2));
  std::vector<Json::Value> bodies;
  for (const herotest::Request& r : Requests()) {
    if (r.op == 669) bodies.push_back(r.body);
  }
  EXPECT_EQ(bodies, (std::vector<Json::Value>{herotest::Parse(R"({"gold":3,"type":2})"),
                                              herotest::Parse(R"({"gold":4,"type":3})")}));
  EXPECT_EQ(Count(657), 0);

  // Every result of 669 fetches the own user record.
  herotest::Reply(Result(669, 0));
  herotest::Reply(Result(669, 7));
  EXPECT_EQ(Sent(201), 2);

  // Run out, nothing valuable: each button refreshes at once.
  herotest::Reply(Offers({Offer(1, 1, 1, 1)}));
  Lines(1, 0, 0);
  market->OnTimer(0, nullptr);
  Mark();
  hudtest::Click(market->m_btnExecute[0]);
  hudtest::Click(market->m_btnSpeedup[0]);
  hudtest::Click(market->m_btnExecute[1]);
  hudtest::Click(market->m_btnSpeedup[1]);
  ASSERT_TRUE(WaitRequests(657, 4));
  bodies.clear();
  for (const herotest::Request& r : Requests()) {
    if (r.op == 657) bodies.push_back(r.body);
  }
  EXPECT_EQ(bodies, (std::vector<Json::Value>{herotest::Parse(R"({"type":2,"refreshAndSpeedUp":0})"),
                                              herotest::Parse(R"({"type":2,"refreshAndSpeedUp":1})"),
                                              herotest::Parse(R"({"type":3,"refreshAndSpeedUp":0})"),
                                              herotest::Parse(R"({"type":3,"refreshAndSpeedUp":1})")}));
  EXPECT_EQ(Count(669), 0);
}

TEST_F(MarketRequestTest, ARefreshWithAValuableOfferAsksFirstAndCancelSendsNothing) {
  Lines(1, 0, 0);
  market->OnTimer(0, nullptr);
  herotest::Reply(markettest::ThreeOffers());
  ASSERT_TRUE(market->HasValuableOffer());
  Mark();
  hudtest::Click(market->m_btnExecute[0]);
  ASSERT_TRUE(Box()->IsVisible());
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), HudText(57000084));
  Box()->OnBtncancelClick();
  EXPECT_EQ(Sent(657), 0);
  hudtest::Click(market->m_btnSpeedup[1]);
  Box()->OnBtnconfirm1Click();
  ASSERT_TRUE(WaitRequests(657, 1));
  EXPECT_EQ(LastBody(657), herotest::Parse(R"({"type":3,"refreshAndSpeedUp":1})"));
  hudtest::Click(market->m_btnExecute[0]);
  Box()->OnBtnconfirm1Click();
  ASSERT_TRUE(WaitRequests(657, 2));
  EXPECT_EQ(LastBody(657), herotest::Parse(R"({"type":2,"refreshAndSpeedUp":0})"));
}

TEST_F(MarketRequestFreshTest, RefreshResultsAndThePollOfAnEmptyList) {
  struct Case {
    const char* reply;
    int lists;  // 655 requests it sends
  };
  const Case cases[] = {
      {R"({"op":104,"ret":0,"c_op":657})", 1},   {R"({"op":104,"ret":0,"c_op":"657"})", 1},
      {R"({"op":104,"ret":101,"c_op":"657"})", 1}, {R"({"op":104,"ret":101,"c_op":657})", 0},
      {R"({"op":104,"ret":2,"c_op":657})", 0},   {R"({"op":104,"c_op":657})", 0},
      {R"({"ret":0,"c_op":657})", 0},            {R"({"op":105,"ret":0,"c_op":657})", 0},
  };
  for (const Case& c : cases) {
    Mark();
    herotest::Reply(c.reply);
    EXPECT_EQ(Sent(655), c.lists) << c.reply;
  }

  // An empty list is asked for again every ten seconds, shown or hidden;
  // a full one is not.
  Mark();
  market->SetShow(false);
  platform::ClockAdvanceMs(9999);
  market->OnTimer(0, nullptr);
  platform::ClockAdvanceMs(2);
  market->OnTimer(0, nullptr);
  platform::ClockAdvanceMs(5000);
  market->OnTimer(0, nullptr);
  EXPECT_EQ(Sent(655), 1);
  herotest::Reply(Offers({Offer(1, 1, 1, 1)}));
  platform::ClockAdvanceMs(10001);
  market->OnTimer(0, nullptr);
  EXPECT_EQ(Sent(655), 1);
}

}  // namespace super_market_test
