// The army granary against the scripted server: opening asks for the
// granary and the hero list; the granary reply builds the manor slider and
// the hero list the rows of the city's troops; the contribution is sent in
// ascending troop id with entries back at 0; nothing to give alerts; a
// success asks again and shows the total; a reopen forgets what no slider
// shows any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmyTestSupport.h"
#include "SharedProcess.h"
#include "army/DlgArmyGranary.h"
#include "core/MultLangController.h"

namespace granary_test {

Json::Value CityHero(int id, int troopId, int cityId, int crop) {
  Json::Value hero = armytest::Hero(id, "H" + std::to_string(id));
  hero["troop"] = armytest::Troop(troopId, cityId, 2, 50, 1);
  hero["troop"]["carrys"][3] = crop;
  return hero;
}

class GranaryTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    granary = hudtest::Make<CDlgArmyGranary>(CDlgArmyGranary::IDD);
    ASSERT_NE(granary, nullptr);
  }
  void Open(int city) {
    IUI* ui = GetUI();
    ui->SetShow(granary->GetHandle(), true, true);
    ui->SetParam(granary->GetHandle(), 0, HeroParam(city));
  }
  // The replies to an opening: granary 500/2000 with 300 from the manor,
  // troops 9 (80 crop) and 4 (0 crop) in city 5, troop 7 in city 6.
  void Answer() {
    herotest::Reply(R"({"op":514,"crop":500,"cropMax":2000,"manorCrop":"300"})");
    Json::Value noCarrys = CityHero(3, 4, 5, 0);
    noCarrys["troop"].removeMember("carrys");
    herotest::Reply(armytest::HeroList({CityHero(1, 9, 5, 80), CityHero(2, 7, 6, 60), noCarrys}));
  }
  static std::string Alert(int amount) {
    return std::string(getIMultLangController()->get_SysResStringByID(55081601)) + ":" + std::to_string(amount);
  }

  CDlgArmyGranary* granary = nullptr;
};

SHARES_A_PROCESS(GranaryTest);

TEST_F(GranaryTest, OpeningBuildsTheManorSliderAndTheRowsOfTheCitysTroops) {
  Open(5);
  EXPECT_EQ(Ops(), (std::vector<int>{513, 401}));
  EXPECT_EQ(Bodies(513), (std::vector<std::string>{R"({"cityID":5})"}));
  Answer();
  EXPECT_EQ(Text(granary->m_stFill), "500/2000");
  EXPECT_EQ(Text(granary->m_stManorCrop), "300");
  EXPECT_EQ(granary->m_sldManor.m_nMax, 300);
  EXPECT_EQ(granary->m_edManor.GetMaxValue(), 300);
  ASSERT_EQ(granary->m_list.GetRowCount(), 2);
  CDlgArmyGranaryInside* first = granary->Row(0);
  EXPECT_EQ(first->TroopID(), 9);
  EXPECT_EQ(Text(first->m_stName), "H1");
  EXPECT_EQ(Text(first->m_stCrop), "80");
  EXPECT_EQ(Text(first->m_stCount), "*50");
  EXPECT_EQ(first->m_sldContribution.m_nMax, 80);
  EXPECT_EQ(first->m_sldContribution.GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(Text(granary->Row(1)->m_stCrop), "0");
  EXPECT_EQ(granary->Row(1)->m_sldContribution.GetStatus(), enSTATUS_DISABLED);

  granary->m_sldManor.UserDragTo(120);
  EXPECT_EQ(Text(granary->m_stFill), "620/2000");
  EXPECT_EQ(granary->m_edManor.GetText(), "120");
}

TEST_F(GranaryTest, TheContributionListsTroopsInAscendingIdWithEntriesBackAtZero) {
  Open(5);
  Answer();
  granary->OnBtncontributeClick();
  EXPECT_EQ(alerts->texts.back(), Alert(0));
  EXPECT_EQ(Ops(), (std::vector<int>{513, 401}));

  CDlgArmyGranaryInside* row = granary->Row(0);
  row->m_sldContribution.UserDragTo(50);
  row->m_sldContribution.UserDragTo(0);
  granary->m_sldManor.UserDragTo(10);
  granary->UpdateHeroSupply(3, 5);  // a troop of a lower id than 9
  Mark();
  granary->OnBtncontributeClick();
  EXPECT_EQ(Bodies(515),
            (std::vector<std::string>{R"({"op":515,"cityID":5,"supplyManorCrop":10,"supplyTroopCrop":[)"
                                      R"({"troopID":3,"crop":5},{"troopID":9,"crop":0}]})"}));
}

TEST_F(GranaryTest, ASuccessAsksAgainShowsTheTotalAndAReopenForgetsWhatNoSliderShows) {
  Open(5);
  Answer();
  granary->m_sldManor.UserDragTo(120);
  granary->Row(0)->m_sldContribution.UserDragTo(50);
  EXPECT_EQ(granary->ContributionTotal(), 170);
  Mark();
  granary->OnBtncontributeClick();
  EXPECT_EQ(Bodies(515), (std::vector<std::string>{R"({"op":515,"cityID":5,"supplyManorCrop":120,)"
                                                   R"("supplyTroopCrop":[{"troopID":9,"crop":50}]})"}));
  herotest::Reply(R"({"op":104,"c_op":515,"ret":1})");
  EXPECT_EQ(granary->ContributionTotal(), 170);
  Mark();
  herotest::Reply(R"({"op":104,"c_op":515,"ret":0})");
  EXPECT_EQ(Ops(), (std::vector<int>{513, 401}));
  EXPECT_EQ(alerts->texts.back(), Alert(170));
  EXPECT_EQ(granary->ContributionTotal(), 0);

  // Moved sliders, then a reopen: only what the sliders hold is sent.
  Answer();
  granary->m_sldManor.UserDragTo(30);
  granary->Row(0)->m_sldContribution.UserDragTo(20);
  Open(5);
  Answer();
  EXPECT_EQ(granary->ContributionTotal(), 0);
  granary->OnBtncontributeClick();
  EXPECT_EQ(alerts->texts.back(), Alert(0));
  granary->m_sldManor.UserDragTo(7);
  Mark();
  granary->OnBtncontributeClick();
  EXPECT_EQ(Bodies(515), (std::vector<std::string>{
                             R"({"op":515,"cityID":5,"supplyManorCrop":7,"supplyTroopCrop":[]})"}));
  herotest::Reply(R"({"op":104,"c_op":515,"ret":0})");
  EXPECT_EQ(alerts->texts.back(), Alert(7));

  // Hidden, the granary takes no reply.
  granary->OnBtncloseClick();
  herotest::Reply(R"({"op":514,"crop":1,"cropMax":2,"manorCrop":"3"})");
  EXPECT_NE(Text(granary->m_stFill), "1/2");
}

}  // namespace granary_test
