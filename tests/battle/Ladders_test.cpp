// The challenger ladder, charge forward and the merit exchange against the
// scripted server: paging bounds before and after the first reply, the
// challenge of the chosen player, reloads after a challenge or an exchange,
// odds as text, the next settlement past and future, the sign-up states,
// any success reloading charge forward, and the exchange's local pages.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "SharedProcess.h"
#include "army/DlgWeaveTroop.h"
#include "battle/DlgActionRegister.h"
#include "battle/DlgChargeForward.h"
#include "battle/DlgExchange.h"
#include "battle/Dlgchallenger.h"
#include "core/MultLangController.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "ui/TString.h"

namespace ladders_test {

inline std::string Lang(int id) { return getIMultLangController()->get_SysResStringByID(id); }
// The control's text goes through GB2UTF8 so that it can be compared with the plain literals here
// and with what Lang returns; comparing GetWindowText directly would fail on text outside ASCII.
template <typename T>
std::string Text(const T& control) {
  return CTString::GB2UTF8(control.GetWindowText());
}

// A ladder page: players first..first+2, page now of max.
inline Json::Value Ladder(int now, int max, double nextTime = 0) {
  Json::Value r;
  r["op"] = 1006;
  for (int k = 0; k < 3; ++k) {
    Json::Value p;
    // Three players a page, so ranks run on across pages: page 2 gives (2 - 1) * 3 + 0 + 1 = 4 for
    // its first row, then 5 and 6.
    p["rankNum"] = (now - 1) * 3 + k + 1;
    p["userName"] = "Rival " + std::to_string(k);
    // Sent as text on purpose: 30, 35 and 40 for the three rows, which the list has to show with a
    // percent sign.
    p["oddsRatio"] = std::to_string(30 + k * 5);
    p["repute"] = 100 * (k + 1);
    // The ids do not depend on the page: row k is player 900 + k whatever now is, so the second
    // row is 901 on each page.
    p["id"] = 900 + k;
    r["ranks"].append(p);
  }
  r["reputeChange"] = -4;
  r["repute"] = 1250;
  // myRank and exploit travel as text while repute and reputeChange travel as numbers, so the
  // dialog has to take both forms from one reply.
  r["myRank"] = "17";
  r["pageInfo"]["now"] = now;
  r["pageInfo"]["max"] = max;
  r["challengeNum"] = 3;
  r["challengeCount"] = 10;
  r["exploit"] = "88";
  r["nextTime"] = nextTime;
  return r;
}

// Which paging button, and the page it asks for (0: nothing is sent).
struct Paging {
  int now;  // 0: before the first reply
  int max;
  int button;  // 0 first, 1 previous, 2 next, 3 last
  int asked;
};

// Before the first reply the dialog must be one no earlier test has fed:
// those cases run each in a process of its own, the others share one.
const std::vector<Paging>& FirstPagingCases() {
  // With nothing received yet, first still asks for page 1, while previous, next and last have no
  // page to count from and must send nothing.
  static const std::vector<Paging> cases = {{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 2, 0}, {0, 0, 3, 0}};
  return cases;
}
const std::vector<Paging>& PagingCases() {
  // Each row reads now, max, button, asked. On 1/4 previous is silent, next asks 2 and last asks
  // 4; on 4/4 previous asks 3, next is silent and first asks 1.
  static const std::vector<Paging> cases = {
      {1, 4, 1, 0}, {1, 4, 2, 2}, {1, 4, 3, 4},  // the first page
      {4, 4, 1, 3}, {4, 4, 2, 0}, {4, 4, 0, 1},  // the last page
  };
  return cases;
}

// Check holds the whole test body so that this suite and the one derived from it run the same
// steps on different tables.
class ChallengerPagingTest : public activitytest::Suite, public ::testing::WithParamInterface<Paging> {
 protected:
  void Check();
};
// Adds nothing but a suite name of its own. SHARES_A_PROCESS names the base suite only, which
// keeps these cases apart from dialogs that have already been fed.
class ChallengerFirstPagingTest : public ChallengerPagingTest {};

SHARES_A_PROCESS(ChallengerPagingTest);

TEST_P(ChallengerPagingTest, PagingAsksOnlyPagesTheLadderHas) { Check(); }
TEST_P(ChallengerFirstPagingTest, PagingAsksOnlyPagesTheLadderHas) { Check(); }

void ChallengerPagingTest::Check() {
  const Paging& c = GetParam();
  auto* ladder = hudtest::Make<CDlgchallenger>(CDlgchallenger::IDD);
  ASSERT_NE(ladder, nullptr);
  // A now of 0 feeds no reply, leaving the dialog as it was made. The other cases share a process,
  // so each must set its own page and maximum here instead of relying on what the case before
  // left.
  if (c.now > 0) activitytest::Reply(Ladder(c.now, c.max));
  // Marked after the reply and just before the click, so that only what the click sends is looked
  // at below.
  Mark();
  hudtest::Click(ladder->m_btnPages[c.button]);
  Settle();
  const std::vector<Json::Value> asked = Bodies(CDlgchallenger::kOpLadder);
  if (c.asked == 0) {
    EXPECT_TRUE(asked.empty());
  } else {
    // An assertion, not an expectation: asked[0] on the next line would read past the end of an
    // empty vector.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], activitytest::Parse("{\"page\":" + std::to_string(c.asked) + "}"));
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ChallengerPagingTest, ::testing::ValuesIn(PagingCases()));
INSTANTIATE_TEST_SUITE_P(Bounds, ChallengerFirstPagingTest, ::testing::ValuesIn(FirstPagingCases()));

// Built like the challenger's paging suites and run on the same two tables, since the ranking's
// buttons must keep the same bounds as the ladder's.
class ChargePagingTest : public activitytest::Suite, public ::testing::WithParamInterface<Paging> {
 protected:
  void Check();
};
class ChargeFirstPagingTest : public ChargePagingTest {};

SHARES_A_PROCESS(ChargePagingTest);

TEST_P(ChargePagingTest, PagingAsksOnlyPagesTheRankingHas) { Check(); }
TEST_P(ChargeFirstPagingTest, PagingAsksOnlyPagesTheRankingHas) { Check(); }

void ChargePagingTest::Check() {
  const Paging& c = GetParam();
  auto* charge = hudtest::Make<CDlgChargeForward>(CDlgChargeForward::IDD);
  ASSERT_NE(charge, nullptr);
  if (c.now > 0) {
    // The page is spliced into raw text; for now 1 and max 4 it ends in
    // "pageInfo":{"now":1,"max":4}}. The ranking itself stays empty because paging must follow
    // pageInfo and not the number of rows.
    activitytest::Reply(R"({"op":1010,"ranks":[],"status":1,"pageInfo":{"now":)" + std::to_string(c.now) +
                        ",\"max\":" + std::to_string(c.max) + "}}");
  }
  Mark();
  hudtest::Click(charge->m_btnPages[c.button]);
  Settle();
  const std::vector<Json::Value> asked = Bodies(CDlgChargeForward::kOpRanking);
  if (c.asked == 0) {
    EXPECT_TRUE(asked.empty());
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], activitytest::Parse("{\"page\":" + std::to_string(c.asked) + "}"));
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ChargePagingTest, ::testing::ValuesIn(PagingCases()));
INSTANTIATE_TEST_SUITE_P(Bounds, ChargeFirstPagingTest, ::testing::ValuesIn(FirstPagingCases()));

class ChallengerTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    ladder = hudtest::Make<CDlgchallenger>(CDlgchallenger::IDD);
    ASSERT_NE(ladder, nullptr);
    GetUI()->SetShow(ladder->GetHandle(), true, true);
    // The world clock is pinned to 1700000000 as of the current tick, one hour east of UTC. The
    // settlement test depends on this: it decides which nextTime values are still ahead, and it
    // fixes the text shown for them whatever the machine's own clock says.
    WORLD_TIME::s_ZoneSec = 3600;
    WORLD_TIME::s_LastWorldTimeTick = 1700000000;
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
    // Last in SetUp, so that requests caused by making and showing the dialog are not counted by
    // the tests.
    Mark();
  }
  CDlgchallenger* ladder = nullptr;
};

SHARES_A_PROCESS(ChallengerTest);

TEST_F(ChallengerTest, TheLadderShowsItsPlayersAndChallengesTheChosenOne) {
  GetUI()->SetParam(ladder->GetHandle(), 0, nullptr);
  activitytest::Reply(Ladder(2, 5, 1700000100));
  ASSERT_EQ(ladder->m_list.GetRowCount(), 3);
  EXPECT_EQ(Text(ladder->m_stPage), "2/5");
  EXPECT_EQ(CTString::GB2UTF8(ladder->m_list.GetItemText(0, 0)), "4");
  EXPECT_EQ(CTString::GB2UTF8(ladder->m_list.GetItemText(0, 1)), "Rival 0");
  EXPECT_EQ(CTString::GB2UTF8(ladder->m_list.GetItemText(1, 2)), "35%");  // odds given as text
  EXPECT_EQ(CTString::GB2UTF8(ladder->m_list.GetItemText(2, 3)), "300");
  EXPECT_EQ(Text(ladder->m_stChallenges), "3/10");
  EXPECT_EQ(Text(ladder->m_stRank), "17");
  EXPECT_EQ(Text(ladder->m_stRepute), "1250");
  EXPECT_EQ(Text(ladder->m_stChange), "-4");
  EXPECT_EQ(Text(ladder->m_stExploit), "88");
  // The next settlement, in the server's zone, still to come.
  EXPECT_EQ(Text(ladder->m_stState), Lang(CDlgchallenger::kTextNextSettlement));
  // 1700000100 is 22:15:00 UTC, 100 seconds after the pinned clock; the zone's 3600 seconds make
  // it 23:15:00.
  EXPECT_EQ(Text(ladder->m_stNext), "11-14 23:15:00");

  // No row chosen: nothing; the second row: its player.
  hudtest::Click(ladder->m_btnChallenge);
  // Row 1 holds id 900 + 1 = 901. The comparison with a vector of exactly one body below also
  // proves that the click made without a selection sent nothing.
  ladder->m_list.SetSelRow(1);
  hudtest::Click(ladder->m_btnChallenge);
  ASSERT_TRUE(WaitRequests(CDlgchallenger::kOpChallenge, 1));
  Settle();
  EXPECT_EQ(Bodies(CDlgchallenger::kOpChallenge),
            std::vector<Json::Value>{activitytest::Parse(R"({"type":2,"id":901})")});
  // A null body means that no page was named; the paging buttons are what send {"page":n}.
  EXPECT_TRUE(LastBody(CDlgchallenger::kOpLadder).isNull());

  // A settlement already passed.
  activitytest::Reply(Ladder(2, 5, 1699990000));
  // 1699990000 lies 10000 seconds before the pinned clock, so the state text changes and the time
  // is emptied instead of showing a past moment.
  EXPECT_EQ(Text(ladder->m_stState), Lang(CDlgchallenger::kTextSettled));
  EXPECT_EQ(Text(ladder->m_stNext), "");
}

// In these replies c_op names the request being answered and ret 0 means success. The ladder
// treats its two operations differently: an answered challenge reloads it whatever ret says, an
// exchange only when accepted.
TEST_F(ChallengerTest, AnsweredChallengesAndAcceptedExchangesReloadTheLadder) {
  activitytest::Reply(R"({"op":104,"ret":5,"c_op":1019,"errstr":"refused"})");  // refused: still reloads
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1019})");
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1023})");
  activitytest::Reply(R"({"op":104,"ret":2,"c_op":1023,"errstr":"short"})");  // a refused exchange: no
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":407})");
  Settle();
  // Three of the five replies count: both answers to 1019 and the accepted 1023. The refused 1023
  // and the success of 407 must add nothing.
  EXPECT_EQ(Count(CDlgchallenger::kOpLadder), 3);
  // A reload names no page, so it does not ask for the page that was on show.
  for (const Json::Value& body : Bodies(CDlgchallenger::kOpLadder)) EXPECT_TRUE(body.isNull());
}

TEST_F(ChallengerTest, ItsButtonsOpenTheLadderTroopsTheExchangeAndTheRecords) {
  hudtest::Click(ladder->m_btnArmy);
  // Make is used here to get at the dialog the click has opened, so the visibility and mode
  // checked next are results of the click.
  auto* weave = hudtest::Make<CDlgWeaveTroop>(CDlgWeaveTroop::IDD);
  ASSERT_NE(weave, nullptr);
  EXPECT_TRUE(weave->isVisible());
  EXPECT_EQ(weave->GetMode(), 5);
  hudtest::Click(ladder->m_btnExchange);
  auto* exchange = hudtest::Make<CDlgExchange>(CDlgExchange::IDD);
  ASSERT_NE(exchange, nullptr);
  EXPECT_TRUE(exchange->isVisible());
  hudtest::Click(ladder->m_btnRecords);
  EXPECT_TRUE(hudtest::Make<CDlgActionRegister>(CDlgActionRegister::IDD)->isVisible());
  ASSERT_TRUE(WaitRequests(1011, 1));
  // The same operation serves charge forward's records button, which sends type 3; the type is
  // what tells the two kinds of record apart.
  EXPECT_EQ(LastBody(1011), activitytest::Parse(R"({"type":2})"));
  EXPECT_EQ(Count(CDlgExchange::kOpList), 1);
  EXPECT_EQ(Count(401), 1);
}

class ChargeTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    charge = hudtest::Make<CDlgChargeForward>(CDlgChargeForward::IDD);
    ASSERT_NE(charge, nullptr);
    GetUI()->SetShow(charge->GetHandle(), true, true);
    Mark();
  }
  // Feeds an empty ranking of one page in which only the status varies, so a change in the text or
  // the button can come from the status alone.
  void Status(int status) {
    activitytest::Reply(R"({"op":1010,"ranks":[],"pageInfo":{"now":1,"max":1},"status":)" + std::to_string(status) +
                        "}");
  }
  CDlgChargeForward* charge = nullptr;
};

SHARES_A_PROCESS(ChargeTest);

TEST_F(ChargeTest, TheRankingAndTheSignUpStates) {
  GetUI()->SetParam(charge->GetHandle(), 0, nullptr);
  activitytest::Reply(R"({"op":1010,"status":1,"pageInfo":{"now":1,"max":2},"ranks":[
    {"rankNum":1,"userName":"Ardent","killNum":120,"deadNum":30,"winNum":4,"loseNum":1}]})");
  ASSERT_EQ(charge->m_list.GetRowCount(), 1);
  const char* want[] = {"1", "Ardent", "120", "30", "4", "1"};
  for (int col = 0; col < 6; ++col) EXPECT_EQ(CTString::GB2UTF8(charge->m_list.GetItemText(0, col)), want[col]);
  EXPECT_EQ(Text(charge->m_stPage), "1/2");
  EXPECT_EQ(Text(charge->m_stStatus), Lang(CDlgChargeForward::kTextOpen));
  EXPECT_EQ(charge->m_btnSignUp.GetStatus(), enSTATUS_NORMAL);

  // 2 and 3 disable the button; 0 and 4 leave text and button alone; 1
  // enables it again.
  const struct {
    int status;
    int text;
    int button;
  } steps[] = {{2, CDlgChargeForward::kTextSignedUp, enSTATUS_DISABLED},
               {0, CDlgChargeForward::kTextSignedUp, enSTATUS_DISABLED},
               {3, CDlgChargeForward::kTextClosed, enSTATUS_DISABLED},
               {4, CDlgChargeForward::kTextClosed, enSTATUS_DISABLED},
               {1, CDlgChargeForward::kTextOpen, enSTATUS_NORMAL}};
  // The order of the steps matters, as each starts from the state the last one left. Status 0 is
  // expected to show what 2 set, and 4 what 3 set; moved elsewhere in the table, those two rows
  // would need other expectations.
  for (const auto& step : steps) {
    Status(step.status);
    EXPECT_EQ(Text(charge->m_stStatus), Lang(step.text)) << step.status;
    EXPECT_EQ(charge->m_btnSignUp.GetStatus(), step.button) << step.status;
  }
}

TEST_F(ChargeTest, SigningUpAndAnySuccessOfTheGameReloadTheRanking) {
  hudtest::Click(charge->m_btnSignUp);
  ASSERT_TRUE(WaitRequests(CDlgChargeForward::kOpSignUp, 1));
  EXPECT_TRUE(LastBody(CDlgChargeForward::kOpSignUp).isNull());
  activitytest::Reply(R"({"op":104,"ret":4,"c_op":1025,"errstr":"closed"})");
  GetUI()->SetShow(charge->GetHandle(), false, false);  // hidden, it still listens
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1025})");
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1301})");
  Settle();
  // The refused sign-up adds nothing; the accepted one and the success of 1301, which is not this
  // dialog's own request, add one reload each. The ladder, by contrast, ignores successes of other
  // operations.
  EXPECT_EQ(Count(CDlgChargeForward::kOpRanking), 2);

  hudtest::Click(charge->m_btnTroops);
  auto* weave = hudtest::Make<CDlgWeaveTroop>(CDlgWeaveTroop::IDD);
  ASSERT_NE(weave, nullptr);
  EXPECT_EQ(weave->GetMode(), 6);
  hudtest::Click(charge->m_btnRecords);
  ASSERT_TRUE(WaitRequests(1011, 1));
  EXPECT_EQ(LastBody(1011), activitytest::Parse(R"({"type":3})"));
}

// The merit exchange: n rewards, ids 500 on.
inline Json::Value Rewards(int n) {
  Json::Value r;
  r["op"] = 1022;
  r["exploit"] = "340";
  r["repute"] = "1200";
  // Set to an array explicitly so that Rewards(0) still carries an empty list; without this line
  // the member would be missing from the reply altogether.
  r["rewards"] = Json::Value(Json::arrayValue);
  for (int k = 0; k < n; ++k) {
    Json::Value w;
    w["id"] = 500 + k;
    w["name"] = "Reward " + std::to_string(k);
    // Text again, and different from the exploit for each k above 0: reward 8 costs 80 repute and
    // 8 exploit, so swapped columns would show.
    w["repute"] = std::to_string(10 * k);
    w["exploit"] = std::to_string(k);
    w["itemID"] = 1;
    r["rewards"].append(w);
  }
  return r;
}

class ExchangeTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    exchange = hudtest::Make<CDlgExchange>(CDlgExchange::IDD);
    ASSERT_NE(exchange, nullptr);
    GetUI()->SetShow(exchange->GetHandle(), true, true);
    Mark();
  }
  CDlgExchangeInside& Rows() { return exchange->m_dlgInside; }
  bool Enabled(int row) { return Rows().m_rows[row].exchange.GetStatus() == enSTATUS_NORMAL; }
  CDlgExchange* exchange = nullptr;
};

SHARES_A_PROCESS(ExchangeTest);

TEST_F(ExchangeTest, NineRewardsGiveThreePagesAndTheLastShowsOne) {
  GetUI()->SetParam(exchange->GetHandle(), 0, nullptr);
  activitytest::Reply(Rewards(9));
  EXPECT_EQ(Text(exchange->m_stExploit), "340");
  EXPECT_EQ(Text(exchange->m_stRepute), "1200");
  // Four rows a page, so nine rewards make 4 + 4 + 1 and need three pages.
  EXPECT_EQ(Text(exchange->m_stPage), "1/3");
  EXPECT_EQ(Text(Rows().m_rows[3].name), "Reward 3");
  // First and previous do nothing on page 1.
  hudtest::Click(exchange->m_btnPages[0]);
  hudtest::Click(exchange->m_btnPages[1]);
  EXPECT_EQ(exchange->Page(), 1);
  hudtest::Click(exchange->m_btnPages[3]);
  EXPECT_EQ(Text(exchange->m_stPage), "3/3");
  EXPECT_EQ(Text(Rows().m_rows[0].name), "Reward 8");
  EXPECT_EQ(Text(Rows().m_rows[0].repute), "80");
  EXPECT_TRUE(Enabled(0));
  // The last page holds only index 8, in row 0. The rows after it must be cleared and disabled, or
  // they would still offer rewards of the page shown before.
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(Text(Rows().m_rows[r].name), "--");
    EXPECT_EQ(Text(Rows().m_rows[r].exploit), "");
    EXPECT_FALSE(Enabled(r));
  }
  // Next and last do nothing on the last page.
  hudtest::Click(exchange->m_btnPages[2]);
  hudtest::Click(exchange->m_btnPages[3]);
  EXPECT_EQ(exchange->Page(), 3);
  Settle();
  // The one list request comes from the SetParam at the top: paging works on the rewards already
  // received and asks the server for nothing.
  EXPECT_EQ(Count(CDlgExchange::kOpList), 1);
}

TEST_F(ExchangeTest, NoRewardsShowPageOneOfNoneAndNothingToExchange) {
  activitytest::Reply(Rewards(0));
  // The page number stays at 1 even though the maximum is 0, so page must not be taken to be at
  // most max.
  EXPECT_EQ(Text(exchange->m_stPage), "1/0");
  for (CMyUIButton* b : {&exchange->m_btnPages[3], &exchange->m_btnPages[1], &exchange->m_btnPages[2]}) {
    hudtest::Click(*b);
  }
  EXPECT_EQ(exchange->Page(), 1);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Text(Rows().m_rows[r].name), "--");
    EXPECT_FALSE(Enabled(r));
    // The handler is called directly, past the disabled button, so it must itself refuse to send
    // when its row has no reward.
    Rows().OnBtnChange1Click();
  }
  Settle();
  EXPECT_EQ(Count(CDlgExchange::kOpExchange), 0);
}

TEST_F(ExchangeTest, AnExchangeOnPageTwoSendsItsRewardAndTheListComesBackOnPageOne) {
  activitytest::Reply(Rewards(8));
  EXPECT_EQ(Text(exchange->m_stPage), "1/2");
  hudtest::Click(exchange->m_btnPages[2]);
  EXPECT_EQ(exchange->Page(), 2);
  hudtest::Click(Rows().m_rows[2].exchange);
  ASSERT_TRUE(WaitRequests(CDlgExchange::kOpExchange, 1));
  // Page 2 starts at index 4 and row 2 is the third on it: 4 + 2 = 6, hence id 500 + 6. An id
  // taken from the row alone would be 502.
  EXPECT_EQ(LastBody(CDlgExchange::kOpExchange), activitytest::Parse(R"({"id":506})"));
  activitytest::Reply(R"({"op":104,"ret":1,"c_op":1023,"errstr":"short"})");
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1023})");
  ASSERT_TRUE(WaitRequests(CDlgExchange::kOpList, 1));
  activitytest::Reply(Rewards(8));
  EXPECT_EQ(exchange->Page(), 1);
  EXPECT_EQ(Text(Rows().m_rows[0].name), "Reward 0");
  // Hidden, it takes no list.
  GetUI()->SetShow(exchange->GetHandle(), false, false);
  // Had the hidden dialog taken this list, the single reward would make the page text 1/1; it has
  // to keep the 1/2 of the eight rewards.
  activitytest::Reply(Rewards(1));
  EXPECT_EQ(Text(exchange->m_stPage), "1/2");
}

}  // namespace ladders_test
