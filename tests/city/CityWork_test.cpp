// The city works with a hero: the wall, the watch house and the post
// station's road page list the idle heroes of their city, bound the times
// by the hero's power and the player's coin, ask before sending the work
// (op 643) with their own kind, and show its result with their follow-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlertRecord.h"
#include "CityBuildTestSupport.h"
#include "SharedProcess.h"
#include "city/CityWork.h"
#include "hud/DlgEditInput.h"
#include "hud/HudText.h"
#include "items/HeroCards.h"

namespace citywork_test {

// City 101: Ann idle with 10 soldiers, Bo marching, Cy idle in city 57, Di
// idle with 40 soldiers, Ed without a troop.
const char* const kHeroes = R"({"op":402,"heroes":[
  {"id":1,"name":"Ann","power":250,"lv":3,"troop":{"cityID":101,"status":0,"soldierNum":10,"soldierID":2}},
  {"id":2,"name":"Bo","power":400,"troop":{"cityID":101,"status":1,"soldierNum":10}},
  {"id":3,"name":"Cy","power":400,"troop":{"cityID":57,"status":0,"soldierNum":10}},
  {"id":4,"name":"Di","power":99,"troop":{"cityID":101,"status":0,"soldierNum":40}},
  {"id":5,"name":"Ed","power":400}]})";

struct Family {
  int dialogId;
  bool asksHeroes;
  int workType;
  int resultKind;
  bool coinAfterResult;
  bool coinAfterHeroes;
};

class CityWorkTest : public citybuildtest::ServerSuite<::testing::TestWithParam<Family>> {
 protected:
  void SetUp() override {
    citytest::MakeGameApp();
    citybuildtest::SetCoin(5000);
    dlg = citybuildtest::Dialog<CCityWorkDlg>(GetParam().dialogId);
    ASSERT_NE(dlg, nullptr);
    GetUI()->SetShow(dlg->GetHandle(), true, true);
  }
  void Open() {
    dlg->SetParam(0, citybuildtest::IntPtr(101));
    citytest::Deliver(citytest::Parse(kHeroes));
  }
  std::string Text(const CCtrlStatic& s) { return s.GetWindowText(); }

  CCityWorkDlg* dlg = nullptr;
};

TEST_P(CityWorkTest, ListsTheIdleHeroesOfItsCityWithTheFirstSelected) {
  dlg->SetParam(0, citybuildtest::IntPtr(101));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), GetParam().asksHeroes ? 1u : 0u);
  citytest::Deliver(citytest::Parse(kHeroes));
  ASSERT_EQ(dlg->m_list.GetRowCount(), 2);
  EXPECT_EQ(dlg->m_list.GetSelRow(), 0);
  ASSERT_EQ(g_CurHeroList.size(), 2u);
  EXPECT_EQ(g_CurHeroCount, 2);
  EXPECT_EQ(g_CurHeroList[0].strName, "Ann");
  EXPECT_EQ(g_CurHeroList[1].strName, "Di");
  EXPECT_EQ(dlg->SelectedHero()->iID, 1);
  EXPECT_EQ(Text(dlg->m_stTimes), "1");
  EXPECT_EQ(Text(dlg->m_stCoin), "50");
  EXPECT_EQ(Text(dlg->m_stPower), "100");
  EXPECT_EQ(dlg->CoinCost(), 50);

  // Choosing the second hero starts over with its cost.
  dlg->m_list.SetSelRow(1);
  EXPECT_EQ(Text(dlg->m_stCoin), "200");
  EXPECT_EQ(Text(dlg->m_stTimes), "1");

  // A hero list asked by another window refills the list, first row again.
  citytest::Deliver(citytest::Parse(kHeroes));
  EXPECT_EQ(dlg->m_list.GetSelRow(), 0);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 201).size(), GetParam().coinAfterHeroes ? 2u : 0u);
}

TEST_P(CityWorkTest, TheTimesFollowTheHerosPowerAndThePlayersCoin) {
  citybuildtest::SetCoin(120);
  Open();
  dlg->OnBtnMaxClick();  // power 250: 2; coin 120 / 50: 2
  EXPECT_EQ(Text(dlg->m_stTimes), "2");
  EXPECT_EQ(Text(dlg->m_stCoin), "100");
  EXPECT_EQ(Text(dlg->m_stPower), "200");
  dlg->OnBtnincreasebtnClick();  // kept at the maximum
  EXPECT_EQ(Text(dlg->m_stTimes), "2");

  citybuildtest::SetCoin(99);
  dlg->OnBtnMaxClick();
  EXPECT_EQ(Text(dlg->m_stTimes), "1");

  dlg->OnBtndecreasebtnClick();
  EXPECT_EQ(Text(dlg->m_stTimes), "0");
  EXPECT_EQ(Text(dlg->m_stCoin), "0");
  EXPECT_EQ(Text(dlg->m_stPower), "0");
  dlg->OnBtndecreasebtnClick();  // at 0 nothing changes
  EXPECT_EQ(Text(dlg->m_stTimes), "0");

  // Power 99 allows no time: one more shows 0.
  dlg->m_list.SetSelRow(1);
  dlg->OnBtnincreasebtnClick();
  EXPECT_EQ(Text(dlg->m_stTimes), "0");
}

SHARES_A_PROCESS(CityWorkLimit);

TEST(CityWorkLimit, AHeroWithoutSoldiersIsBoundByItsPowerAlone) {
  citytest::Screen screen;
  HERO_INFO hero;
  hero.iPower = 350;
  hero.iSoldierNum = 0;
  EXPECT_EQ(GetHeroMaxTimes(hero), 3);  // no coin at all, no division by zero
  hero.iSoldierNum = -4;
  EXPECT_EQ(GetHeroMaxTimes(hero), 3);
  hero.iPower = -10;
  EXPECT_EQ(GetHeroMaxTimes(hero), 0);
}

TEST_P(CityWorkTest, WithoutAHeroTheButtonsOnlyMoveTheTimesDown) {
  testsupport::ScriptedMessageBox boxes;
  dlg->SetParam(0, citybuildtest::IntPtr(57));
  citytest::Deliver(citytest::Parse(R"({"op":402,"heroes":[]})"));
  ASSERT_EQ(dlg->m_list.GetRowCount(), 0);
  dlg->OnBtnincreasebtnClick();
  dlg->OnBtnMaxClick();
  EXPECT_EQ(Text(dlg->m_stTimes), "1");
  dlg->OnBtnsendClick();
  EXPECT_TRUE(boxes.boxes.empty());
  dlg->OnBtndecreasebtnClick();
  EXPECT_EQ(Text(dlg->m_stTimes), "0");
}

TEST_P(CityWorkTest, SendAsksFirstAndSendsTheWorkOfItsKind) {
  testsupport::ScriptedMessageBox boxes;
  Open();
  dlg->OnBtnincreasebtnClick();
  dlg->OnBtnsendClick();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].mode, 1);
  EXPECT_EQ(boxes.boxes[0].text, HudText(GetParam().dialogId == 121 ? 57000050 : 57000068));
  ASSERT_TRUE(boxes.Answer(0));
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 643).empty());

  dlg->OnBtnsendClick();
  ASSERT_TRUE(boxes.Answer(1));
  // From 1 down to 0: the times sent may be 0.
  dlg->OnBtndecreasebtnClick();
  dlg->OnBtndecreasebtnClick();
  dlg->OnBtnsendClick();
  ASSERT_TRUE(boxes.Answer(1));
  const std::vector<std::string> texts = citybuildtest::SentTexts(*s_link, 643);
  ASSERT_EQ(texts.size(), 2u);
  const int type = GetParam().workType;
  EXPECT_EQ(texts[0], "{\"cityID\":101,\"heroID\":1,\"type\":" + std::to_string(type) + ",\"times\":2}");
  EXPECT_EQ(texts[1], "{\"cityID\":101,\"heroID\":1,\"type\":" + std::to_string(type) + ",\"times\":0}");
}

TEST_P(CityWorkTest, TheResultIsShownWhileVisibleAndAsksTheHeroesAgain) {
  testsupport::ScriptedMessageBox boxes;
  Open();
  const int coinBefore = static_cast<int>(citybuildtest::Sent(*s_link, 201).size());
  const Json::Value result = citytest::Parse(R"({"op":644,"values":[3,4,5],"items":[]})");
  citytest::Deliver(result);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, CityWorkResultText(GetParam().resultKind, result, "Ann"));
  const size_t asked = GetParam().asksHeroes ? 2u : 1u;
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), asked);
  EXPECT_EQ(static_cast<int>(citybuildtest::Sent(*s_link, 201).size()) - coinBefore,
            GetParam().coinAfterResult ? 1 : 0);

  // Hidden, or refused: nothing.
  GetUI()->SetShow(dlg->GetHandle(), false, false);
  citytest::Deliver(result);
  GetUI()->SetShow(dlg->GetHandle(), true, true);
  citytest::Deliver(citytest::Parse(R"({"op":644,"ret":3,"values":[1,1,1]})"));
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), asked);
}

INSTANTIATE_TEST_SUITE_P(Family, CityWorkTest,
                         ::testing::Values(Family{133, true, 2, 1, true, false}, Family{118, true, 4, 3, true, false},
                                           Family{121, false, 3, 2, false, true}),
                         [](const ::testing::TestParamInfo<Family>& info) {
                           return "Dialog" + std::to_string(info.param.dialogId);
                         });

}  // namespace citywork_test
