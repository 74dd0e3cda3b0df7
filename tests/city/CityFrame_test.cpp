// The city frame: the top bar's tabs follow the active scene on paint time
// and its manor and city tabs check the city; the information window asks
// a city's figures and manor and takes only its own city's answers; the
// information panel sits 544 pixels right on the large screen and slides
// one move at a time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AlertRecord.h"
#include "CityTestSupport.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "city/DlgCityInfo.h"
#include "city/DlgCityInfoFloat.h"
#include "city/DlgCitytop.h"
#include "core/Action.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "platform/Clock.h"

namespace cityframe_test {

using ParamDlg = testsupport::RecordingParamDialog;
using Params = std::vector<std::pair<int, int>>;

// Replies are picked by the request's "cityID". City 502 alone has answers: its figures for 601
// and a manor, id 7002 with status 0, for 703. Other cities fall to an empty default, so a test
// about 501 must deliver its replies by hand. The name "Nobody" beside satrapID 0 is deliberate
// bait: the window has to leave the governor's field empty in spite of it.
const char* const kScript = R"({"replies": {
  "601": {"by": "cityID", "cases": {"502": [{"body": {"op": 602, "cityID": 502, "size": "Large", "manorNum": "2",
      "soldierNum": "900", "specialty": "Silk", "trade": "40", "traffic": "50", "defend": "60", "police": "70",
      "crop": "80", "satrapID": 0, "satrap": "Nobody", "droit": 0}}]}, "default": []},
  "703": {"by": "cityID", "cases": {"502": [{"body": {"op": 704, "id": 7002, "cityID": 502, "status": 0}}]},
          "default": []}}})";

// The scripted server is started once for the suite, while the cities, scenes, clock and top bar
// are set up again before each test. The manual clock makes tab changes and slides depend on the
// time a test advances, not on how fast it runs.
class CityFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_link = new citytest::ServerLink;
    ASSERT_TRUE(s_link->Start(kScript));
  }
  static void TearDownTestSuite() {
    s_link->Stop();
    delete s_link;
    s_link = nullptr;
  }
  void SetUp() override {
    const platform::ClockReading now = platform::ClockNow();
    // The manual clock starts 1000 seconds past the current reading, and TearDown puts the real
    // clock back so that the manual one does not outlast the test.
    platform::ClockUseManual(now.seconds + 1000, 0);
    // Each row is id, nation, at war, has a manor. With the player in nation 3, 501 is an own city
    // with a manor, 502 an own city at war without one, and 504 belongs to another nation.
    citytest::SetCities({{501, 3, false, true}, {502, 3, true, false}, {504, 4, false, false}});
    Vela_GLOBAL_DATA::s_OwnerNationID = 3;
    s_world = citytest::SceneFor(SCENE_WORLDMAP);
    s_manor = citytest::SceneFor(SCENE_MANOR);
    s_battle = citytest::SceneFor(SCENE_BATTLE);
    s_city = citytest::SceneFor(SCENE_CITY);
    ASSERT_TRUE(s_world && s_manor && s_battle && s_city);
    citytest::MakeGameApp();
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
    top = dynamic_cast<CDlgcitytop*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(155, 0)));
    ASSERT_NE(top, nullptr);
  }
  void TearDown() override { platform::ClockUseReal(); }
  // Moves the clock first and then paints by a direct call, since the bar looks at the active
  // scene while painting. The argument is therefore the time passed since the previous paint.
  void PaintTop(int ms) {
    platform::ClockAdvanceMs(ms);
    const K5_RECT all{0, 0, 1024, 768};
    top->DoPaintForeground(K5_POS{0, 0}, all, all, K5_POS{0, 0});
  }

  // The screen is declared before the test dialogs, so it is destroyed after them. The dialogs
  // stand in for ids 156, 160 and 298 and record the parameters they are given.
  citytest::Screen screen;
  testsupport::ScopedTestDialog<ParamDlg> manorPanel{156};
  testsupport::ScopedTestDialog<ParamDlg> battlefield{160};
  testsupport::ScopedTestDialog<ParamDlg> weave{298};
  CDlgcitytop* top = nullptr;

  static citytest::ServerLink* s_link;
  static citytest::RecordingScene *s_world, *s_manor, *s_battle, *s_city;
};

citytest::ServerLink* CityFrameTest::s_link = nullptr;
citytest::RecordingScene* CityFrameTest::s_world = nullptr;
citytest::RecordingScene* CityFrameTest::s_manor = nullptr;
citytest::RecordingScene* CityFrameTest::s_battle = nullptr;
citytest::RecordingScene* CityFrameTest::s_city = nullptr;

TEST_F(CityFrameTest, TheTopBarSelectsTheActiveScenesTabWithinASecondOfPaint) {
  // This first paint gives the bar a starting time, from which the 600 and 500 ms below are
  // counted.
  PaintTop(0);
  // The city id itself travels in the pointer argument; there is no object behind it, so a
  // receiver must turn it back into a number and not dereference it.
  top->SetParam(1, reinterpret_cast<void*>(501));
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabFarmland);
  CSystemDirector::setActiveScene(SCENE_CITY);
  // 600 ms after the first paint the old tab still stands although the scene has changed. The next
  // 500 ms bring the total to 1100 ms, past the second, and the tab follows.
  PaintTop(600);
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabFarmland);
  PaintTop(500);
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabCity);
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  PaintTop(1001);
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabBattlefield);
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);  // no tab of its own: left as it is
  PaintTop(1001);
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabBattlefield);
  // The city goes on to the manor panel and the battlefield information.
  EXPECT_EQ(manorPanel.Get()->params, (Params{{1, 501}}));
  EXPECT_EQ(battlefield.Get()->params, (Params{{1, 501}}));
}

TEST_F(CityFrameTest, TheCityTabRefusesAnotherNationsCityAndKeepsTheTab) {
  testsupport::AlertRecord alerts;
  top->SetParam(1, reinterpret_cast<void*>(504));
  // Calls the button's click handler directly, without a touch event.
  top->m_btnCity.m_OnClick();
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabFarmland);
  // The refusal has to leave both the tab and the scene alone; a tab that moved without its scene
  // would show the wrong page as selected.
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_world);
  ASSERT_FALSE(alerts.texts.empty());
  EXPECT_EQ(alerts.texts.back(), getSysResManager()->GetIniString(57, 600, 27));

  top->SetParam(1, reinterpret_cast<void*>(501));
  top->m_btnCity.m_OnClick();
  EXPECT_EQ(top->CurTab(), CDlgcitytop::kTabCity);
  EXPECT_EQ(s_city->params.back(), (std::pair<int, int>{0, 501}));
}

TEST_F(CityFrameTest, TheManorTabOffersANewManorAndTheBattlefieldTabFollowsTheWar) {
  testsupport::AlertRecord alerts;
  testsupport::ScriptedMessageBox boxes;
  top->SetParam(1, reinterpret_cast<void*>(502));
  // The 7002 given here under parameter 3 is expected again at the end of the test, passed on to
  // the battlefield dialog under the same number.
  top->SetParam(3, reinterpret_cast<void*>(7002));
  top->m_btnFarmland.m_OnClick();
  ASSERT_EQ(alerts.texts.size(), 1u);
  EXPECT_EQ(alerts.texts[0], getSysResManager()->GetIniString(57, 600, 25));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, getSysResManager()->GetIniString(57, 600, 23));
  // Answer 0 declines the offer and answer 1 accepts it. The tab is clicked once for each, so the
  // offer appears twice.
  boxes.Answer(0);
  EXPECT_TRUE(s_link->Bodies(705).empty());
  top->m_btnFarmland.m_OnClick();
  boxes.Answer(1);
  ASSERT_TRUE(s_link->DeliverUntil(104));
  const std::vector<std::string> sent = s_link->Texts(705);
  // Counted after the result has come back, so the single request covers both rounds: the declined
  // offer added none.
  ASSERT_EQ(sent.size(), 1u);
  // Compared as raw text, so the order of the keys and the space before "type" count too.
  EXPECT_EQ(sent[0], R"({"op":705,"cityID":502, "type":0})");
  // The panel answers the result with the go-to question; the city holds a manor now.
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[2].text, getSysResManager()->GetIniString(57, 600, 22));
  EXPECT_TRUE(CITY_ITEM::getCityItemById(502)->bHasManor);

  // City 502 is at war: the battlefield tab opens its running battle.
  top->m_btnBattlefield.m_OnClick();
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_battle);
  // The scene gets the city under 0 and again under 2, the same pair that the city menu's enter
  // button passes for a city at war.
  EXPECT_EQ(s_battle->params, (Params{{0, 502}, {2, 502}}));
  EXPECT_EQ(battlefield.Get()->params.back(), (std::pair<int, int>{3, 7002}));
}

TEST_F(CityFrameTest, TheWindowAsksItsCityAndTakesOnlyItsOwnAnswers) {
  auto* window = dynamic_cast<CDlgCityInfo*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(112, 0)));
  ASSERT_NE(window, nullptr);
  // Setting the city sends both requests, 601 for the figures and 703 for the manor. The army
  // button stays in status 2 until a manor with status 0 arrives for this city, then goes to 0.
  window->SetParam(233, reinterpret_cast<void*>(502));
  EXPECT_EQ(window->CityID(), 502);
  EXPECT_EQ(window->m_btnArmy.GetStatus(), 2);
  ASSERT_TRUE(s_link->DeliverUntil(602));
  ASSERT_TRUE(s_link->DeliverUntil(704));
  EXPECT_EQ(s_link->Texts(601).back(), R"({"cityID":502})");
  EXPECT_EQ(s_link->Texts(703).back(), R"({"cityID":502})");
  EXPECT_STREQ(window->m_stTrade.GetWindowText(), "40");
  EXPECT_STREQ(window->m_stSatrap.GetWindowText(), "");  // no governor
  // The rank's text is found at droit + 1, so droit 0 reads entry 1.
  EXPECT_EQ(std::string(window->m_stDroit.GetWindowText()), getSysResManager()->GetIniString(28, 2, 1));
  EXPECT_EQ(window->ManorID(), 7002);
  EXPECT_EQ(window->m_btnArmy.GetStatus(), 0);

  // Another city's figures and manor are not this window's.
  citytest::Deliver(citytest::Parse(R"({"op":602,"cityID":501,"trade":"999"})"));
  EXPECT_STREQ(window->m_stTrade.GetWindowText(), "40");
  // Changing the city drops the manor of the previous one. Of the two replies below, the first
  // names the wrong city and the second has status 1, so the manor id stays -1 and the button
  // stays in status 2.
  window->SetParam(233, reinterpret_cast<void*>(501));
  citytest::Deliver(citytest::Parse(R"({"op":704,"id":9,"cityID":502,"status":0})"));
  citytest::Deliver(citytest::Parse(R"({"op":704,"id":9,"cityID":501,"status":1})"));
  EXPECT_EQ(window->m_btnArmy.GetStatus(), 2);
  EXPECT_EQ(window->ManorID(), -1);

  // Going back to 502 asks for the manor again; the click must wait for that answer, because the
  // dialog it opens is given the manor id 7002.
  window->SetParam(233, reinterpret_cast<void*>(502));
  ASSERT_TRUE(s_link->DeliverUntil(704));
  window->OnBtnArmyClick();
  EXPECT_EQ(weave.Get()->params, (Params{{0, 502}, {3, 7002}, {4, 1}}));
}

TEST_F(CityFrameTest, ThePanelSitsRightOnTheLargeScreenAndSlidesOneMoveAtATime) {
  auto* panel =
      dynamic_cast<CDlgCityInfoFloat*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(158, 0)));
  ASSERT_NE(panel, nullptr);
  // The rectangle as laid out, before the shift, is the base for the checks: the panel stands 544
  // pixels to its right and, while collapsed, is 205 pixels shorter.
  const K5_RECT laid = panel->m_rcOrg;
  EXPECT_EQ(panel->GetClientRect().left, laid.left + 544);
  EXPECT_EQ(panel->GetHeight(), laid.bottom - laid.top - 205);
  panel->OnBtnpopupClick();
  panel->OnBtnpopup2Click();  // within the first move: ignored
  EXPECT_TRUE(panel->IsSliding());
  // One running action shows that the second click neither queued a move nor started one beside
  // the first.
  EXPECT_EQ(IActionManager::RunningCount(), 1u);
  // Steps the slide by hand, advancing the clock before running the actions. The limit of 20
  // steps, 660 ms in all, ends the loop even if the slide does not finish, and the check after it
  // then fails.
  for (int i = 0; i < 20 && panel->IsSliding(); ++i) {
    platform::ClockAdvanceMs(33);
    IActionManager::ProcessAllActions();
  }
  EXPECT_TRUE(panel->IsExpanded());
  EXPECT_EQ(panel->GetHeight(), laid.bottom - laid.top);
  // Expanding adds back the 205 pixels of height and leaves the sideways shift as it was.
  EXPECT_EQ(panel->GetClientRect().left, laid.left + 544);
}

TEST_F(CityFrameTest, ThePanelEntersOnlyAnOwnManorAndShowsTheFiguresAsText) {
  testsupport::AlertRecord alerts;
  testsupport::ScriptedMessageBox boxes;
  auto* panel =
      dynamic_cast<CDlgCityInfoFloat*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(158, 0)));
  ASSERT_NE(panel, nullptr);
  // Another nation's city: the refusal, then the offer of a new manor; cancel sends nothing.
  panel->SetParam(1, reinterpret_cast<void*>(504));
  panel->OnBtnEnterFarmlandClick();
  EXPECT_EQ(alerts.texts, std::vector<std::string>{getSysResManager()->GetIniString(57, 600, 24)});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, getSysResManager()->GetIniString(57, 600, 23));
  boxes.Answer(0);
  EXPECT_TRUE(s_link->Bodies(705).empty());
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_world);
  // The player's own manor: straight in.
  panel->SetParam(1, reinterpret_cast<void*>(501));
  panel->OnBtnEnterFarmlandClick();
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_manor);
  EXPECT_EQ(s_manor->params, (Params{{0, 501}}));
  // Still the one box from the other nation's city: entering an own manor asks nothing.
  EXPECT_EQ(boxes.boxes.size(), 1u);

  // The figures page shows texts as they come; a rank sent as text goes
  // through its format, a figure sent as a number leaves the field as it was.
  CDlgCityInside& page = panel->m_dlgInside;
  Json::Value reply = citytest::Parse(
      R"({"op":602,"size":"Large","manorNum":"2","droit":"3","trade":40,"police":"70","satrap":"Lan"})");
  // Here the pointer argument is a real address, that of the parsed reply, unlike the city ids
  // passed as plain numbers under parameter 1.
  panel->SetParam(602, &reply);
  EXPECT_STREQ(page.Value(1002).GetWindowText(), "Large");
  EXPECT_STREQ(page.Value(1004).GetWindowText(), "2");
  EXPECT_EQ(std::string(page.Value(1006).GetWindowText()), FillTexts(getSysResManager()->GetIniString(57, 600, 26), {"3"}));
  EXPECT_STREQ(page.Value(1010).GetWindowText(), "Lan");
  EXPECT_STREQ(page.Value(1014).GetWindowText(), "");
  EXPECT_STREQ(page.Value(1020).GetWindowText(), "70");
  EXPECT_STREQ(page.Value(1008).GetWindowText(), "");  // no "cityID": the kind is left alone
}

TEST_F(CityFrameTest, TheFiguresPageNamesTheGovernorsRankAsTheWindowDoes) {
  auto* panel =
      dynamic_cast<CDlgCityInfoFloat*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(158, 0)));
  auto* window = dynamic_cast<CDlgCityInfo*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(112, 0)));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(window, nullptr);
  // The window takes figures for its own city only, so it must hold 502, the cityID of the reply
  // built below.
  window->SetParam(233, reinterpret_cast<void*>(502));
  ASSERT_TRUE(s_link->DeliverUntil(704));
  // The governor's rank as the figures reply gives it: a number.
  for (int droit : {9, 0}) {
    Json::Value reply = citytest::Parse(R"({"op":602,"cityID":502,"satrapID":10001,"satrap":"Lan","droit":9})");
    reply["droit"] = droit;
    panel->SetParam(602, &reply);
    // The panel was handed the reply directly, while the window gets it as a delivered message;
    // both must end with the same rank text.
    citytest::Deliver(reply);
    const std::string rank = panel->m_dlgInside.Value(1006).GetWindowText();
    EXPECT_EQ(rank, getSysResManager()->GetIniString(28, 2, droit + 1));
    EXPECT_EQ(rank, window->m_stDroit.GetWindowText());
  }
}

}  // namespace cityframe_test
