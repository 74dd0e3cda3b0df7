// The bazaar: its frame passes the city to the four pages and asks for the
// city's manor record, and the data of the exchange and develop tabs once
// in the program's run; the buying page spends 10 or 100 of a currency at
// the server's rate; the exchange page shares the city's stocks out anew;
// the food business trades crop at the day's rate with a countdown to the
// next; the development page sends an idle hero to work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../city/CityBuildTestSupport.h"
#include "AlertRecord.h"
#include "SharedProcess.h"
#include "core/GlobalData.h"
#include "core/SysEvents.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "hud/DlgEditInput.h"
#include "hud/HudText.h"
#include "items/DlgBazaar.h"
#include "items/DlgBazaarBuy.h"
#include "items/DlgBazaarDev.h"
#include "items/DlgBazaarExg.h"
#include "items/DlgBazaarFoodbusiness.h"
#include "items/HeroCards.h"
#include "platform/Clock.h"

namespace bazaar_test {

template <typename T>
T* Page(int handle) {
  return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
}

std::string Text(const CCtrlStatic& label) { return label.GetWindowText(); }

// The bazaar of a city, opened as the city scene opens it, with its pages.
template <typename Base>
class BazaarFixture : public citybuildtest::ServerSuite<Base> {
 protected:
  void SetUp() override {
    platform::ClockUseManual(1000, 0);
    citytest::MakeGameApp();
    frame = citybuildtest::Dialog<CDlgBazaar>(CDlgBazaar::IDD);
    ASSERT_NE(frame, nullptr);
    buy = Page<CDlgBazaar_Buy>(frame->PageHandle(CDlgBazaar::kTabBuy));
    exg = Page<CDlgBazaar_exg>(frame->PageHandle(CDlgBazaar::kTabExchange));
    food = Page<CDlgBazaarFoodbusiness>(frame->PageHandle(CDlgBazaar::kTabFood));
    dev = Page<CDlgBazaar_dev>(frame->PageHandle(CDlgBazaar::kTabDevelop));
    ASSERT_TRUE(buy && exg && food && dev);
  }
  void Open(int city) {
    GetUI()->SetShow(frame->GetHandle(), true, true);
    GetUI()->SetParam(frame->GetHandle(), 0, citybuildtest::IntPtr(city));
  }
  static void Deliver(const std::string& reply) { citytest::Deliver(citytest::Parse(reply)); }
  std::vector<std::string> Texts(int op) {
    return citybuildtest::SentTexts(*citybuildtest::ServerSuite<Base>::s_link, op);
  }

  CDlgBazaar* frame = nullptr;
  CDlgBazaar_Buy* buy = nullptr;
  CDlgBazaar_exg* exg = nullptr;
  CDlgBazaarFoodbusiness* food = nullptr;
  CDlgBazaar_dev* dev = nullptr;
};

using BazaarTest = BazaarFixture<::testing::Test>;

// ---------------------------------------------------------------- frame

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class BazaarFreshTest : public BazaarTest {};

SHARES_A_PROCESS(BazaarTest);

TEST_F(BazaarFreshTest, OpeningPassesTheCityToThePagesAndAsksItsManorAndFood) {
  Open(101);
  EXPECT_EQ(Texts(703), std::vector<std::string>{"{\"cityID\":101}"});
  EXPECT_EQ(Texts(665), std::vector<std::string>{"{\"cityID\":101}"});
  EXPECT_TRUE(Texts(401).empty());
  EXPECT_EQ(buy->CityID(), 101);
  EXPECT_EQ(exg->CityID(), 101);
  EXPECT_EQ(food->CityID(), 101);
  EXPECT_EQ(dev->CityID(), 101);
  EXPECT_EQ(frame->CurTab(), CDlgBazaar::kTabBuy);
  EXPECT_TRUE(buy->isVisible());
  EXPECT_FALSE(exg->isVisible());

  // The exchange and develop tabs ask their data on their first use only.
  for (int round = 0; round < 2; ++round) {
    frame->m_btnTab[CDlgBazaar::kTabExchange].m_OnClick();
    EXPECT_TRUE(exg->isVisible());
    frame->m_btnTab[CDlgBazaar::kTabDevelop].m_OnClick();
    EXPECT_TRUE(dev->isVisible());
    frame->m_btnTab[CDlgBazaar::kTabFood].m_OnClick();
    EXPECT_TRUE(food->isVisible());
    frame->m_btnTab[CDlgBazaar::kTabBuy].m_OnClick();
  }
  EXPECT_EQ(Texts(665).size(), 2u);
  EXPECT_EQ(Texts(401).size(), 1u);

  // Another city's bazaar: its manor and food, but no first-use request again.
  frame->m_btnTab[CDlgBazaar::kTabDevelop].m_OnClick();
  Open(102);
  EXPECT_EQ(Texts(703), (std::vector<std::string>{"{\"cityID\":101}", "{\"cityID\":102}"}));
  EXPECT_EQ(Texts(665).back(), "{\"cityID\":102}");
  EXPECT_EQ(Texts(665).size(), 3u);
  EXPECT_EQ(Texts(401).size(), 1u);
  EXPECT_EQ(buy->CityID(), 102);
  EXPECT_EQ(dev->CityID(), 102);
  EXPECT_EQ(frame->CurTab(), CDlgBazaar::kTabDevelop);
  EXPECT_TRUE(dev->isVisible());

  // Closing the window hides every page and goes back to the buying tab.
  frame->OnCloseWindow();
  EXPECT_EQ(frame->CurTab(), CDlgBazaar::kTabBuy);
  for (int t = 0; t < 4; ++t) {
    EXPECT_FALSE(static_cast<CUI*>(GetUI())->GetDlg(frame->PageHandle(t))->IsVisible()) << t;
  }
}

// ---------------------------------------------------------------- buying

TEST_F(BazaarTest, BuyingShowsTheRateAndStocksOfItsCity) {
  Open(101);
  const std::string before = Text(buy->m_stRate);
  EXPECT_EQ(before, HudText(12300007));  // the layout's text until the first rates
  Deliver(R"({"op":602,"resourceRates":[]})");
  EXPECT_EQ(Text(buy->m_stRate), before);
  Deliver(R"({"op":602,"resourceRates":[7,3]})");
  EXPECT_EQ(Text(buy->m_stRate), FillNumbers(HudText(57000062), {7}));
  EXPECT_EQ(Text(buy->m_stTen), "70");
  EXPECT_EQ(Text(buy->m_stHundred), "700");

  Deliver(R"({"op":704,"cityID":101,"stock":[100,50,30,20]})");
  Deliver(R"({"op":704,"cityID":57,"stock":[1,1,1,1]})");
  const char* const stocks[] = {"100", "50", "30", "20"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Text(buy->m_stStock[r]), stocks[r]);
}

struct Purchase {
  int resource;  // 0 to 3
  bool hundred;
  bool secondCurrency;
  const char* body;
};

using BazaarBuyTest = BazaarFixture<::testing::TestWithParam<Purchase>>;

TEST_P(BazaarBuyTest, TheRequestCarriesTheChoices) {
  const Purchase& p = GetParam();
  Open(101);
  if (p.secondCurrency) {
    buy->OnCheckConsume2();
  } else {
    buy->OnCheckConsume1();
  }
  EXPECT_EQ(buy->m_imgCurrency.m_nBgFrame, p.secondCurrency ? 1 : 0);
  // The resource's box, as a tap on it.
  buy->m_chkResource[p.resource].m_OnClick();
  for (int r = 0; r < 4; ++r) EXPECT_EQ(buy->m_chkResource[r].GetChecked(), r == p.resource);
  EXPECT_EQ(Text(buy->m_stName1), HudText(57000063 + p.resource));
  EXPECT_EQ(Text(buy->m_stName2), HudText(57000063 + p.resource));
  if (p.hundred) buy->OnCheckHundredClick();
  EXPECT_EQ(Text(buy->m_stAmount), p.hundred ? "100" : "10");
  EXPECT_NE(buy->m_chkTen.GetChecked(), buy->m_chkHundred.GetChecked());
  buy->OnBtnbuyClick();
  EXPECT_EQ(Texts(607), std::vector<std::string>{p.body});
}

INSTANTIATE_TEST_SUITE_P(
    Choices, BazaarBuyTest,
    ::testing::Values(Purchase{0, false, false, R"({"cityID":101,"money":10,"type":1,"moneyType":0})"},
                      Purchase{1, true, false, R"({"cityID":101,"money":100,"type":2,"moneyType":0})"},
                      Purchase{2, false, true, R"({"cityID":101,"money":10,"type":3,"moneyType":1})"},
                      Purchase{3, true, true, R"({"cityID":101,"money":100,"type":4,"moneyType":1})"}));

TEST_F(BazaarFreshTest, APurchaseAlertsAndFetchesTheManorAndTheFreeCountAgain) {
  testsupport::AlertRecord alerts;
  Vela_GLOBAL_DATA::s_CurUser.iFreeBuyResourceNum = 3;
  Open(101);
  GetUI()->SetShow(buy->GetHandle(), true, false);
  EXPECT_EQ(Text(buy->m_stFree), FillNumbers(HudText(57000128), {3}));

  // A refusal changes nothing.
  Deliver(R"({"op":104,"ret":5,"c_op":607,"errstr":"no"})");
  Deliver(R"({"op":104,"ret":0,"c_op":619})");
  EXPECT_TRUE(alerts.texts.empty());

  const size_t users = Texts(201).size();
  Deliver(R"({"op":104,"ret":0,"c_op":607})");
  EXPECT_EQ(alerts.texts, std::vector<std::string>{HudText(57000061)});
  EXPECT_EQ(Texts(703), (std::vector<std::string>{"{\"cityID\":101}", "{\"cityID\":101}"}));
  EXPECT_EQ(Texts(201).size(), users + 1);
  Deliver(R"({"op":202,"id":10001,"freebuyResourceNum":2})");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iFreeBuyResourceNum, 2);
  EXPECT_EQ(Text(buy->m_stFree), FillNumbers(HudText(57000128), {2}));

  // The purchase's own reply does the same but for the user record.
  Deliver(R"({"op":608})");
  EXPECT_EQ(alerts.texts.size(), 2u);
  EXPECT_EQ(Texts(703).size(), 3u);
  EXPECT_EQ(Texts(201).size(), users + 1);
}

// ---------------------------------------------------------------- exchange

class BazaarExchangeTest : public BazaarTest {
 protected:
  void Stocks(const char* stock) {
    Deliver(std::string(R"({"op":704,"cityID":101,"stock":)") + stock + "}");
  }
  void Drag(int r, int value) { exg->m_slider[r].UserDragTo(value); }
  std::string Diff(int r) { return Text(exg->m_stDiff[r]); }
  std::string Available() { return Text(exg->m_stAvailable); }
};

TEST_F(BazaarExchangeTest, AManorRecordSetsTheSlidersAndAsksTheRates) {
  Open(101);
  Stocks("[100,50,30,20]");
  EXPECT_EQ(Texts(601), std::vector<std::string>{"{\"cityID\":101}"});
  EXPECT_EQ(exg->Total(), 200);
  const int stocks[] = {100, 50, 30, 20};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Text(exg->m_stStock[r]), std::to_string(stocks[r]));
    EXPECT_EQ(exg->m_editTarget[r].GetText(), std::to_string(stocks[r]));
    EXPECT_EQ(exg->m_slider[r].GetValue(), stocks[r]);
    EXPECT_EQ(exg->m_slider[r].m_nMax, 200);
    EXPECT_EQ(exg->m_editTarget[r].GetMaxValue(), 200);
    EXPECT_EQ(Diff(r), "0");
  }
  EXPECT_EQ(Available(), "0");

  // A packet with ret 1 and another city's record are not this page's.
  Deliver(R"({"op":704,"ret":1,"cityID":101,"stock":[1,2,3,4]})");
  Deliver(R"({"op":704,"cityID":57,"stock":[1,2,3,4]})");
  EXPECT_EQ(exg->Total(), 200);
  EXPECT_EQ(Texts(601).size(), 1u);

  // An empty city: the sliders keep their ranges and go to 0.
  Stocks("[0,0,0,0]");
  EXPECT_EQ(exg->Total(), 0);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(exg->m_slider[r].m_nMax, 200);
    EXPECT_EQ(exg->m_slider[r].GetValue(), 0);
  }
  EXPECT_EQ(Texts(601).size(), 2u);
}

TEST_F(BazaarExchangeTest, EachSliderIsHeldToWhatTheOthersLeave) {
  Open(101);
  Stocks("[100,50,30,20]");
  // Raising wood to 150 is held at 200 - 50 - 30 - 20.
  Drag(CDlgBazaar_exg::kWood, 150);
  EXPECT_EQ(exg->Target(CDlgBazaar_exg::kWood), 100);
  EXPECT_EQ(exg->m_slider[CDlgBazaar_exg::kWood].GetValue(), 100);
  EXPECT_EQ(Diff(CDlgBazaar_exg::kWood), "0");

  // Lowering wood by 40 frees 40.
  Drag(CDlgBazaar_exg::kWood, 60);
  EXPECT_EQ(Diff(CDlgBazaar_exg::kWood), "-40");
  EXPECT_EQ(exg->m_editTarget[CDlgBazaar_exg::kWood].GetText(), "60");
  EXPECT_EQ(Available(), "40");
  exg->OnBtnbuyClick();

  // The crop slider is held too: at most 200 - 60 - 50 - 30.
  Drag(CDlgBazaar_exg::kCrop, 150);
  EXPECT_EQ(exg->m_slider[CDlgBazaar_exg::kCrop].GetValue(), 60);
  EXPECT_EQ(Diff(CDlgBazaar_exg::kCrop), "40");
  EXPECT_EQ(Available(), "0");
  exg->OnCheckConsume2();
  EXPECT_EQ(exg->m_imgCurrency.m_nBgFrame, 1);
  exg->OnBtnbuyClick();

  EXPECT_EQ(Texts(609),
            (std::vector<std::string>{
                R"({"cityID":101,"resource":{"wood":-40,"stone":0,"iron":0,"crop":0},"moneyType":0})",
                R"({"cityID":101,"resource":{"wood":-40,"stone":0,"iron":0,"crop":40},"moneyType":1})"}));
}

TEST_F(BazaarExchangeTest, AnEvenSplitPutsTheRemainderOnCrop) {
  Open(101);
  Stocks("[200,3,0,0]");
  exg->OnBtnSellAllClick();
  const int expected[] = {50, 50, 50, 53};
  const char* const diffs[] = {"-150", "47", "50", "53"};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(exg->Target(r), expected[r]);
    EXPECT_EQ(exg->m_slider[r].GetValue(), expected[r]);
    EXPECT_EQ(exg->m_editTarget[r].GetText(), std::to_string(expected[r]));
    EXPECT_EQ(Diff(r), diffs[r]);
  }
  EXPECT_EQ(Available(), "0");
}

TEST_F(BazaarExchangeTest, ADoneExchangeAlertsAndTheNewRecordResetsThePage) {
  testsupport::AlertRecord alerts;
  Open(101);
  Stocks("[100,50,30,20]");
  Drag(CDlgBazaar_exg::kWood, 60);
  const size_t users = Texts(201).size();
  Deliver(R"({"op":104,"ret":1,"c_op":609})");
  EXPECT_TRUE(alerts.texts.empty());
  Deliver(R"({"op":104,"ret":0,"c_op":609})");
  EXPECT_EQ(alerts.texts, std::vector<std::string>{HudText(57000070)});
  EXPECT_EQ(Texts(703).size(), 2u);
  EXPECT_EQ(Texts(201).size(), users + 1);
  Stocks("[60,90,30,20]");
  EXPECT_EQ(exg->Target(CDlgBazaar_exg::kWood), 60);
  EXPECT_EQ(Diff(CDlgBazaar_exg::kWood), "0");
  EXPECT_EQ(Text(exg->m_stStock[CDlgBazaar_exg::kStone]), "90");
}

// ---------------------------------------------------------------- food business

class BazaarFoodTest : public BazaarTest {
 protected:
  void SetUp() override {
    BazaarTest::SetUp();
    WORLD_TIME::s_LastWorldTimeTick = 1000000;
    WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  }
  // A list whose next rate comes after the given seconds.
  void List(int nextIn, int sellLimit = 0) {
    Deliver(R"({"op":666,"rate":1.23456,"trend":1,"tradeNum":2,"tradeMax":5,"cropBuyLimit":300,"cropSellLimit":)" +
            std::to_string(sellLimit) + R"(,"nextTime":)" + std::to_string(1000000 + nextIn) + "}");
  }
  void Tick(int ms) {
    platform::ClockAdvanceMs(ms);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
};

TEST_F(BazaarFoodTest, TheListShowsTheRateTrendTradesAndLimits) {
  Open(101);
  EXPECT_EQ(Text(food->m_stNext), "--");
  const size_t users = Texts(201).size();
  List(3600, 0);
  EXPECT_EQ(food->Rate(), 12345);
  EXPECT_EQ(Text(food->m_stRate), "1.23");
  EXPECT_EQ(Text(food->m_stTrend), HudText(57000073));
  EXPECT_EQ(Text(food->m_stTrades), "2/5");
  EXPECT_EQ(Text(food->m_stBuyLimit), "300");
  EXPECT_EQ(Text(food->m_stSellLimit), "0");
  EXPECT_EQ(food->m_sliderBuy.m_nMax, 300);
  EXPECT_EQ(food->m_editBuy.GetMaxValue(), 300);
  // No selling allowed: the slider keeps its range and stands at 0.
  EXPECT_EQ(food->m_sliderSell.m_nMax, 100);
  EXPECT_EQ(food->m_sliderSell.GetValue(), 0);
  EXPECT_EQ(Texts(201).size(), users + 1);
  Deliver(R"({"op":666,"rate":1,"trend":0})");
  EXPECT_EQ(Text(food->m_stTrend), HudText(57000072));
}

TEST_F(BazaarFoodTest, TheSlidersPriceTheCropAndTheTradesCarryTheRate) {
  Open(101);
  List(3600, 80);
  food->m_sliderBuy.UserDragTo(200);
  EXPECT_EQ(food->m_editBuy.GetText(), "200");
  EXPECT_EQ(Text(food->m_stBuyPrice), "246");  // 200 x 12345 / 10000 = 246.9
  food->m_sliderSell.UserDragTo(50);
  EXPECT_EQ(food->m_editSell.GetText(), "50");
  EXPECT_EQ(Text(food->m_stSellPrice), "61");
  food->OnBtnbuybtnClick();
  food->OnBtnsellClick();
  EXPECT_EQ(Texts(667), (std::vector<std::string>{R"({"cityID":101,"type":0,"crop":200,"rate":1.235})",
                                                  R"({"cityID":101,"type":1,"crop":50,"rate":1.235})"}));

  // A done trade asks the list again, whose reply sets the sliders back to 0.
  testsupport::AlertRecord alerts;
  Deliver(R"({"op":104,"ret":2,"c_op":667})");
  EXPECT_TRUE(alerts.texts.empty());
  const size_t users = Texts(201).size();
  Deliver(R"({"op":104,"ret":0,"c_op":667})");
  EXPECT_EQ(alerts.texts, std::vector<std::string>{HudText(57000071)});
  EXPECT_EQ(Texts(665).size(), 2u);
  EXPECT_EQ(Texts(201).size(), users + 1);
  List(3600, 80);
  EXPECT_EQ(food->m_sliderBuy.GetValue(), 0);
  EXPECT_EQ(food->m_editSell.GetText(), "0");
  EXPECT_EQ(Text(food->m_stBuyPrice), "0");
}

TEST_F(BazaarFoodTest, TheCountdownShowsTheTimeOfDayLeftOnOneTimer) {
  Open(101);
  List(90061);  // 25 hours, 1 minute and 1 second: the hours wrap
  food->ShowCountdown();
  EXPECT_EQ(Text(food->m_stNext), "01:01:01");
  Tick(0);
  Tick(1000);
  EXPECT_EQ(Text(food->m_stNext), "01:01:00");

  List(-1);  // a time already past counts back from midnight
  Tick(0);
  Tick(1000);
  EXPECT_EQ(Text(food->m_stNext), "23:59:57");  // 2 s after the news

  // More lists restart the one countdown: with it stopped, nothing ticks.
  List(100);
  List(200);
  const int timer = food->TimerId();
  ASSERT_NE(timer, 0);
  getSysEvents()->killTimer(timer);
  food->m_stNext.SetWindowText("stopped");
  Tick(0);
  Tick(1000);
  Tick(1000);
  EXPECT_EQ(Text(food->m_stNext), "stopped");
}

// ---------------------------------------------------------------- development

// City 101: Ann idle with 10 soldiers and one skill, Bo marching, Cy idle in
// city 57, Di idle without soldiers and with a troop that carries things.
const char* const kHeroes = R"({"op":402,"heroes":[
  {"id":1,"name":"Ann","power":250,"skills":[{"type":"12"}],"formations":[0,0,3,0,5],
   "troop":{"cityID":101,"status":0,"soldierNum":10}},
  {"id":2,"name":"Bo","power":400,"troop":{"cityID":101,"status":1,"soldierNum":10}},
  {"id":3,"name":"Cy","power":400,"troop":{"cityID":57,"status":0,"soldierNum":10}},
  {"id":4,"name":"Di","power":350,"skills":[{"type":"4"},{"type":"9"}],"formations":[0,0],
   "troop":{"cityID":101,"status":0,"soldierNum":0,"carrys":[1,2,3,4],"formationID":6,"forecastRound":7}}]})";

TEST_F(BazaarTest, DevelopmentListsTheIdleHeroesOfItsCityAsCards) {
  Open(101);
  frame->m_btnTab[CDlgBazaar::kTabDevelop].m_OnClick();
  Deliver(kHeroes);
  ASSERT_EQ(dev->m_list.GetRowCount(), 2);
  ASSERT_EQ(g_CurHeroList.size(), 2u);
  EXPECT_EQ(dev->m_list.GetSelRow(), 0);
  for (int row = 0; row < 2; ++row) EXPECT_EQ(HeroCardOfRow(dev->m_list, row)->iID, g_CurHeroList[row].iID);
  const HERO_INFO& ann = g_CurHeroList[0];
  const HERO_INFO& di = g_CurHeroList[1];
  EXPECT_EQ(ann.strName, "Ann");
  EXPECT_EQ(di.strName, "Di");
  EXPECT_EQ(ann.iSkill1, 12);
  EXPECT_EQ(ann.iSkill2, -1);
  EXPECT_EQ(ann.iFormation1, 3);
  EXPECT_EQ(ann.iFormation2, 5);
  EXPECT_EQ(di.iSkill1, 4);
  EXPECT_EQ(di.iSkill2, 9);
  EXPECT_EQ(di.iFormation1, -1);
  EXPECT_EQ(di.iFormation2, -1);
  // The troop's carried amounts, formation and rounds are not the pick lists'.
  const int carried[] = {di.iCarrys[0], di.iCarrys[1], di.iCarrys[2], di.iCarrys[3], di.iTroopFormationID,
                         di.iForecastRound, di.iTroopStatus};
  for (int value : carried) EXPECT_EQ(value, 0);
  EXPECT_EQ(Text(dev->m_stCoin), "50");
  EXPECT_EQ(Text(dev->m_stPower), "100");

  // Opening the bazaar again keeps the list, which no request refills.
  Open(101);
  EXPECT_EQ(dev->m_list.GetRowCount(), 2);

  // A hero list asked by another window, with the page hidden, rebuilds it.
  frame->OnCloseWindow();
  Deliver(R"({"op":402,"heroes":[{"id":4,"name":"Di","power":350,"troop":{"cityID":101,"status":0}}]})");
  ASSERT_EQ(dev->m_list.GetRowCount(), 1);
  EXPECT_EQ(g_CurHeroList.size(), 1u);
  EXPECT_EQ(g_CurHeroList[0].iID, 4);
}

TEST_F(BazaarTest, DevelopmentTimesAreBoundAndTheChosenHeroIsSent) {
  testsupport::ScriptedMessageBox boxes;
  citybuildtest::SetCoin(5000);
  Open(101);
  frame->m_btnTab[CDlgBazaar::kTabDevelop].m_OnClick();
  Deliver(kHeroes);

  // Ann: power 250 gives 2 at most.
  for (int i = 0; i < 3; ++i) dev->OnBtnincreasebtnClick();
  EXPECT_EQ(Text(dev->m_stTimes), "2");
  EXPECT_EQ(Text(dev->m_stCoin), "100");
  EXPECT_EQ(Text(dev->m_stPower), "200");
  // Di has no soldiers: its power alone bounds it, and it costs no coin.
  dev->m_list.SetSelRow(1);
  dev->OnBtnMaxClick();
  EXPECT_EQ(Text(dev->m_stTimes), "3");
  EXPECT_EQ(Text(dev->m_stCoin), "0");
  dev->OnBtnsendClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, HudText(57000068));
  ASSERT_TRUE(boxes.Answer(1));
  // From 1 down to 0, and 0 is sent as it stands.
  dev->m_list.SetSelRow(0);
  dev->OnBtndecreasebtnClick();
  dev->OnBtnsendClick();
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(Texts(643), (std::vector<std::string>{R"({"cityID":101,"heroID":4,"type":1,"times":3})",
                                                  R"({"cityID":101,"heroID":1,"type":1,"times":0})"}));
}

TEST_F(BazaarTest, ADevelopmentResultIsShownWithTheSelectedHerosName) {
  testsupport::ScriptedMessageBox boxes;
  Open(101);
  frame->m_btnTab[CDlgBazaar::kTabDevelop].m_OnClick();
  Deliver(kHeroes);
  const size_t users = Texts(201).size();
  const Json::Value result = citytest::Parse(R"({"op":644,"values":[3,4,5],"items":[]})");
  citytest::Deliver(result);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, CityWorkResultText(0, result, "Ann"));
  EXPECT_EQ(Texts(401).size(), 2u);
  EXPECT_EQ(Texts(201).size(), users + 1);

  // No row selected: the result names no hero.
  Deliver(R"({"op":402,"heroes":[]})");
  citytest::Deliver(result);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, CityWorkResultText(0, result, ""));

  // Another tab shown: the page shows nothing.
  frame->m_btnTab[CDlgBazaar::kTabBuy].m_OnClick();
  citytest::Deliver(result);
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(BazaarFreshTest, FortyEligibleHeroesGiveFortyCardsAndTheSelectedOneIsSent) {
  testsupport::ScriptedMessageBox boxes;
  citybuildtest::SetCoin(5000);
  Open(101);
  frame->m_btnTab[CDlgBazaar::kTabDevelop].m_OnClick();
  Json::Value reply = citytest::Parse(R"({"op":402,"heroes":[]})");
  for (int i = 0; i < 40; ++i) {
    Json::Value hero;
    hero["id"] = 100 + i;
    hero["name"] = "Hero " + std::to_string(i);
    hero["power"] = 300;
    hero["troop"]["cityID"] = 101;
    hero["troop"]["status"] = 0;
    hero["troop"]["soldierNum"] = i;
    reply["heroes"].append(hero);
  }
  citytest::Deliver(reply);
  ASSERT_EQ(dev->m_list.GetRowCount(), 40);
  ASSERT_EQ(g_CurHeroList.size(), 40u);
  EXPECT_EQ(g_CurHeroCount, 40);
  EXPECT_EQ(g_CurHeroList[39].iID, 139);
  dev->m_list.SetSelRow(39);
  EXPECT_EQ(Text(dev->m_stCoin), "195");
  dev->OnBtnsendClick();
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_EQ(Texts(643), std::vector<std::string>{R"({"cityID":101,"heroID":139,"type":1,"times":1})"});
}

}  // namespace bazaar_test
