// The post station asks the data of the tab on show (op 703 or 401) and of
// the other tab once; its transport page offers the player's manors in
// other cities, takes only its own city's manor detail as the stock, cuts
// proportions down, refuses a send without target or amounts and sends
// the transport (op 619) with the city's transit bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlertRecord.h"
#include "CityBuildTestSupport.h"
#include "SharedProcess.h"
#include "city/DlgDak.h"
#include "city/DlgDakTraffic.h"
#include "core/GlobalData.h"
#include "core/scenes/CitySceneController.h"
#include "hud/HudText.h"

namespace poststation_test {

void SetManors(const std::vector<MANOR_INFO>& manors) {
  Vela_GLOBAL_DATA::s_mapManor.clear();
  for (const MANOR_INFO& m : manors) Vela_GLOBAL_DATA::s_mapManor[m.uManorID] = m;
}

class PostStationTest : public citybuildtest::ServerSuite<> {
 protected:
  void SetUp() override {
    citytest::MakeGameApp();
    SetManors({{5004, "Hill", 88}, {5001, "Home", 101}, {5002, "River", 57}, {5003, "Second home", 101}});
    g_bTransitBuff = false;
    station = citybuildtest::Dialog<CDlgDak>(CDlgDak::IDD);
    ASSERT_NE(station, nullptr);
    traffic = dynamic_cast<CDlgDak_Traffic*>(static_cast<CUI*>(GetUI())->GetDlg(station->TrafficHandle()));
    ASSERT_NE(traffic, nullptr);
  }
  void Stock(const char* stock) {
    citytest::Deliver(citytest::Parse(std::string(R"({"op":704,"cityID":101,"stock":)") + stock +
                                      R"(,"yield":[1,2,3,4]})"));
  }
  std::string Edit(int resource) { return traffic->m_editAmount[resource].GetText(); }
  int Slider(int resource) { return traffic->m_slider[resource].GetValue(); }

  CDlgDak* station = nullptr;
  CDlgDak_Traffic* traffic = nullptr;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class PostStationFreshTest : public PostStationTest {};

SHARES_A_PROCESS(PostStationTest);

TEST_F(PostStationFreshTest, TheShownTabAsksItsDataAndTheOtherTabOnceOnItsFirstChoice) {
  station->SetParam(0, citybuildtest::IntPtr(101));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 703), (std::vector<Json::Value>{citytest::Parse(R"({"cityID":101})")}));
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 401).empty());
  station->m_btnTabRoad.m_OnClick();
  station->m_btnTabTraffic.m_OnClick();
  station->m_btnTabRoad.m_OnClick();
  EXPECT_EQ(station->CurTab(), CDlgDak::kTabRoad);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), 1u);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 703).size(), 1u);

  // Opened again on the road tab: the heroes first, the stock on the first switch.
  station->SetParam(0, citybuildtest::IntPtr(101));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), 2u);
  station->m_btnTabTraffic.m_OnClick();
  station->m_btnTabTraffic.m_OnClick();
  EXPECT_EQ(citybuildtest::Sent(*s_link, 703).size(), 2u);
}

TEST_F(PostStationTest, TheTargetsAreThePlayersManorsInOtherCities) {
  station->SetParam(0, citybuildtest::IntPtr(101));
  ASSERT_EQ(traffic->Targets().size(), 2u);
  EXPECT_EQ(traffic->Targets()[0].strName, "River");  // by manor id
  EXPECT_EQ(traffic->Targets()[1].strName, "Hill");
  EXPECT_EQ(traffic->TargetIndex(), 0);
  EXPECT_EQ(traffic->m_comboTarget.GetText(), "River");
}

TEST_F(PostStationFreshTest, OnlyTheStationsOwnManorDetailSetsTheStock) {
  station->SetParam(0, citybuildtest::IntPtr(101));
  const size_t heroAsks = citybuildtest::Sent(*s_link, 401).size();
  citytest::Deliver(citytest::Parse(R"({"op":704,"cityID":57,"stock":[900,900,900,900]})"));
  EXPECT_STREQ(traffic->m_stStock[CDlgDak_Traffic::kWood].GetWindowText(), "--");
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), heroAsks);

  Stock("[7,20,0,-3]");
  EXPECT_STREQ(traffic->m_stStock[CDlgDak_Traffic::kWood].GetWindowText(), "7");
  EXPECT_STREQ(traffic->m_stStock[CDlgDak_Traffic::kStone].GetWindowText(), "20");
  EXPECT_STREQ(traffic->m_stStock[CDlgDak_Traffic::kFood].GetWindowText(), "-3");
  EXPECT_EQ(citybuildtest::Sent(*s_link, 401).size(), heroAsks + 1);

  traffic->OnBtnP80Click();
  EXPECT_EQ(Slider(CDlgDak_Traffic::kWood), 5);
  EXPECT_EQ(Edit(CDlgDak_Traffic::kWood), "5");
  EXPECT_EQ(Edit(CDlgDak_Traffic::kStone), "16");
  traffic->OnBtnP50Click();
  EXPECT_EQ(Edit(CDlgDak_Traffic::kWood), "3");
  EXPECT_EQ(Edit(CDlgDak_Traffic::kStone), "10");
  traffic->OnBtnP100Click();
  EXPECT_EQ(Edit(CDlgDak_Traffic::kWood), "7");
  EXPECT_EQ(Edit(CDlgDak_Traffic::kIron), "0");
  EXPECT_EQ(Edit(CDlgDak_Traffic::kFood), "0");  // nothing in store, nothing to send

  // A later stock starts again from nothing chosen.
  Stock("[0,0,0,0]");
  EXPECT_EQ(Slider(CDlgDak_Traffic::kWood), 0);
  traffic->OnBtnP100Click();
  EXPECT_EQ(Edit(CDlgDak_Traffic::kWood), "0");
}

TEST_F(PostStationTest, SendRefusesNoAmountsTransportDoesNotAndBothCarryTheTransitBonus) {
  testsupport::AlertRecord alerts;
  station->SetParam(0, citybuildtest::IntPtr(101));
  Stock("[10,20,30,40]");
  traffic->OnBtnbuybtnClick();
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 619).empty());
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{HudText(57000057)}));

  traffic->OnBtntransportClick();
  g_bTransitBuff = true;  // the city scene's last op 602 granted the bonus
  traffic->OnBtnP50Click();
  traffic->OnBtnbuybtnClick();
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 619),
            (std::vector<std::string>{
                "{\"cityID\":101,\"targetID\":57,\"resource\":{\"wood\":0,\"stone\":0,\"iron\":0,\"crop\":0},"
                "\"moneyType\":0,\"transitBuff\":0}",
                "{\"cityID\":101,\"targetID\":57,\"resource\":{\"wood\":5,\"stone\":10,\"iron\":15,\"crop\":20},"
                "\"moneyType\":0,\"transitBuff\":1}"}));
  ASSERT_EQ(alerts.texts.size(), 2u);
  EXPECT_EQ(alerts.texts[1], HudText(57000052));
}

TEST_F(PostStationFreshTest, WithoutAManorElsewhereNothingIsSent) {
  testsupport::AlertRecord alerts;
  SetManors({{5001, "Home", 101}});
  station->SetParam(0, citybuildtest::IntPtr(101));
  EXPECT_TRUE(traffic->Targets().empty());
  EXPECT_EQ(traffic->TargetIndex(), -1);
  Stock("[10,20,30,40]");
  traffic->OnBtnP100Click();
  traffic->OnBtnbuybtnClick();
  traffic->OnBtntransportClick();
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 619).empty());
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{HudText(57000056), HudText(57000056)}));
}

TEST_F(PostStationTest, ASuccessfulTransportAsksTheStockAndTheCoinAgain) {
  station->SetParam(0, citybuildtest::IntPtr(101));
  const size_t stockAsks = citybuildtest::Sent(*s_link, 703).size();
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":4,"c_op":619,"errstr":"no"})"));
  citytest::Deliver(citytest::Parse(R"({"op":104,"ret":0,"c_op":618})"));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 703).size(), stockAsks);
  citytest::Deliver(citytest::Parse(R"({"op":104,"c_op":619})"));
  EXPECT_EQ(citybuildtest::Sent(*s_link, 703).size(), stockAsks + 1);
  EXPECT_EQ(citybuildtest::Sent(*s_link, 201).size(), 1u);
}

}  // namespace poststation_test
