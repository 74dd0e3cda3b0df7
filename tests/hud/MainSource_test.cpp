// The resource bar: the own user record into the global state, the
// follow-up requests of a new user id, the guide switch, the silver counter
// and the levy and mail signs on the test clock, the windows its buttons
// open, and the slide that a tablet-sized screen never makes.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "RecordingNetHooks.h"
#include "RecordingParamDialog.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/Action.h"
#include "core/GameGuide.h"
#include "core/GlobalData.h"
#include "core/NetDataCenter.h"
#include "core/SysEvents.h"
#include "engine/BaseFunc.h"
#include "hud/DlgMainSource.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/TString.h"

namespace mainsource_test {

using ParamDlg = testsupport::RecordingParamDialog;

Json::Value Parse(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), value)) << text;
  return value;
}

// A record that keeps the guide off, so that no request follows from it.
Json::Value Record(const std::string& extra) {
  return Parse(R"({"op":202,"id":7,"guideStep":999,"nickname":"Lord")" + (extra.empty() ? "" : "," + extra) + "}");
}

// The bar on a screen of the given width, with the test clock running well
// past the program start (a levy due time must come out positive).
class MainSourceTest : public ::testing::Test {
 protected:
  explicit MainSourceTest(int width = 1024, int height = 768) : system(width, height) {
    renderer.screenWidth = width;
    renderer.screenHeight = height;
    getIMultLangController()->SetCurLangID(get_VerLanguageType());
    const platform::ClockReading now = platform::ClockNow();
    platform::ClockUseManual(now.seconds + 1000, 0);
  }
  ~MainSourceTest() override { platform::ClockUseReal(); }
  void SetUp() override {
    bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    ASSERT_NE(bar, nullptr);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
  void Deliver(const Json::Value& reply) {
    Json::Value copy = reply;
    GetUI()->newNetPackage(&copy);
  }
  // Deliver a record, then let the timers see it once, as the frame loop does.
  void DeliverRecord(const Json::Value& reply) {
    Deliver(reply);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
  void Tick() {
    platform::ClockAdvanceMs(1000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }

  testsupport::RecordingUIRenderer renderer;
  testsupport::FakeSystemObj system;
  CDlgMainSource* bar = nullptr;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class MainSourceFreshTest : public MainSourceTest {};

SHARES_A_PROCESS(MainSourceTest);

TEST_F(MainSourceTest, TheRecordFillsTheOwnUserAndLeavesOtherFieldsAlone) {
  USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  user.iAccountType = 4;
  user.bRefreshType = true;
  Deliver(Parse(R"({"op":202,"id":10001,"icon":3,"coin":5000.5,"capitalID":101,"freebuyResourceNum":2,
      "capitalPos":[300,"200"],"nickname":"Lord","sex":1,"nation":"North","nationID":4,"corpsID":7,"droit":9,
      "official":"Duke","courtTribute":11,"nobility":3,"guideStep":999,"openRefreshHero50":1,"haveLotGold":2,
      "nextRefreshEquipTimeA":60,"nextRefreshEquipTimeB":70,"nextRefreshHeroTimeA":80,"nextRefreshHeroTimeB":90,
      "nextRefreshHeroTimeC":100,"accountType":1,"refreshType":0})"));
  const struct {
    const char* key;
    double actual;
    double expected;
  } fields[] = {
      {"id", double(user.iUserID), 10001}, {"icon", double(user.iIcon), 3}, {"coin", user.dCoin, 5000.5},
      {"capitalID", double(user.iCapitalID), 101}, {"freebuyResourceNum", double(user.iFreeBuyResourceNum), 2},
      {"capitalPos[0]", double(user.iCapitalX), 300}, {"capitalPos[1]", double(user.iCapitalY), 200},
      {"sex", double(user.iSex), 1}, {"nationID", double(user.iNationID), 4}, {"corpsID", double(user.iCorpsID), 7},
      {"droit", double(user.iDroit), 9}, {"king", double(user.bKing), 1},
      {"courtTribute", double(user.iCourtTribute), 11}, {"nobility", double(user.iNobility), 3},
      {"guideStep", double(user.iGuideStep), 999}, {"openRefreshHero50", double(user.bOpenRefreshHero50), 1},
      {"haveLotGold", double(user.bHaveLotGold), 1}, {"nextRefreshEquipTimeA", double(user.iNextRefreshEquipTimeA), 60},
      {"nextRefreshEquipTimeB", double(user.iNextRefreshEquipTimeB), 70},
      {"nextRefreshHeroTimeA", double(user.iNextRefreshHeroTimeA), 80},
      {"nextRefreshHeroTimeB", double(user.iNextRefreshHeroTimeB), 90},
      {"nextRefreshHeroTimeC", double(user.iNextRefreshHeroTimeC), 100},
      // Keys other readers own stay as they were.
      {"accountType untouched", double(user.iAccountType), 4}, {"refreshType untouched", double(user.bRefreshType), 1},
  };
  for (const auto& f : fields) EXPECT_DOUBLE_EQ(f.actual, f.expected) << f.key;
  EXPECT_EQ(user.strNickname, "Lord");
  EXPECT_EQ(user.strNation, "North");
  EXPECT_EQ(user.strOfficial, "Duke");
  EXPECT_STREQ(bar->m_stNickname.GetWindowText(), "Lord");
  EXPECT_STREQ(bar->m_stSilver.GetWindowText(), "5000");
  EXPECT_EQ(CDlgMainSource::GetCurCoin(), 5000);
  EXPECT_EQ(bar->m_stDroit.GetWindowText(), CTString::UTF82GB(FillNumbers(HudText(57000039), {9}).c_str()));
  EXPECT_EQ(bar->m_stNobility.GetWindowText(), CTString::UTF82GB(HudText(57000019 + 3)));
  EXPECT_STRNE(bar->m_stNobility.GetWindowText(), "");

  // Missing and mistyped keys read as 0 or "", and the texts follow.
  Deliver(Parse(R"({"op":202,"id":10001,"capitalPos":"x","nickname":[1],"nobility":9,"guideStep":999})"));
  EXPECT_EQ(user.iIcon, 0);
  EXPECT_EQ(user.iCapitalX, 0);
  EXPECT_EQ(user.strNickname, "");
  EXPECT_STREQ(bar->m_stNobility.GetWindowText(), "");
  EXPECT_STREQ(bar->m_stGold.GetWindowText(), "0");
}

TEST_F(MainSourceTest, ALongNameKeepsItsStartInsideTheNameLabelAndTheTab) {
  const std::string name = "Lady Margaretha Wilhelmina of the Seven Northern Hills and the Far Vale";
  Deliver(Parse(R"({"op":202,"id":10001,"nickname":")" + name + R"(","guideStep":999})"));
  // Neither cuts it at its sides: each shows its start whole, then an
  // ellipsis, inside the box (the button's inside its face).
  const CCtrlStatic::DrawnCaption& label = bar->m_stNickname.Drawn();
  EXPECT_LE(label.width, bar->m_stNickname.GetWidth() - 2) << label.text;
  EXPECT_EQ(label.text.rfind("Lady", 0), 0u) << label.text;
  EXPECT_EQ(label.text.substr(label.text.size() - 2), "\xA1\xAD") << label.text;
  const CCtrlButton::DrawnCaption& tab = bar->m_btnDrag.Drawn();
  EXPECT_LE(tab.width, bar->m_btnDrag.GetWidth() - 2 * CCtrlButton::kFrameRim) << tab.text;
  EXPECT_EQ(tab.text.rfind("Lady", 0), 0u) << tab.text;
  EXPECT_EQ(tab.text.substr(tab.text.size() - 2), "\xA1\xAD") << tab.text;
  // A short name shows whole.
  Deliver(Parse(R"({"op":202,"id":10001,"nickname":"Lord","guideStep":999})"));
  EXPECT_EQ(bar->m_stNickname.Drawn().text, "Lord");
  EXPECT_EQ(bar->m_btnDrag.Drawn().text, "Lord");
}

SHARES_A_PROCESS(MainSourceText);

// A language text of the wrong shape is filled, never used as a format.
TEST(MainSourceText, NumbersFillTextsOfAnyShape) {
  const std::pair<const char*, const char*> cases[] = {
      {"Rank %d", "Rank 3"}, {"no mark", "no mark"}, {"%d/%d", "3/%d"}, {"%s %n %d", "%s %n 3"}, {"100%", "100%"}};
  for (const auto& c : cases) EXPECT_EQ(FillNumbers(c.first, {3}), c.second) << c.first;
}

TEST_F(MainSourceTest, SilverGrowsEachSecondFromTheHourlyYield) {
  const struct {
    int yield;
    std::vector<std::pair<double, const char*>> ticks;  // silver and text after each tick
  } cases[] = {
      {3600, {{101, "101"}, {102, "102"}, {103, "103"}}},
      {1800, {{100.5, "100"}, {101, "101"}, {101.5, "102"}}},
  };
  for (const auto& c : cases) {
    DeliverRecord(Record(R"("coin":100,"coinYield":)" + std::to_string(c.yield)));
    EXPECT_STREQ(bar->m_stSilver.GetWindowText(), "100");
    for (const auto& t : c.ticks) {
      Tick();
      EXPECT_DOUBLE_EQ(bar->ShownSilver(), t.first) << c.yield;
      EXPECT_STREQ(bar->m_stSilver.GetWindowText(), t.second) << c.yield;
    }
    EXPECT_EQ(CDlgMainSource::GetCurCoin(), static_cast<int>(c.ticks.back().first));
  }
}

TEST_F(MainSourceTest, ADueLevyBlinksUntilItIsCollected) {
  const struct {
    const char* reply;
    bool stops;
  } answers[] = {
      {R"({"op":104,"ret":1,"c_op":237})", false},
      {R"({"op":104,"ret":0,"c_op":236})", false},
      {R"({"op":242})", true},
      {R"({"op":104,"ret":0,"c_op":237})", true},
  };
  for (const auto& a : answers) {
    bar->m_btnTael.SetStatus(2);
    DeliverRecord(Record(R"("nextLevyTime":-5000)"));
    Tick();
    EXPECT_EQ(bar->m_btnTael.GetStatus(), 0);
    const bool shown = bar->m_imgLevySign.IsVisible();
    Tick();
    EXPECT_NE(bar->m_imgLevySign.IsVisible(), shown) << "the sign toggles each tick";
    Deliver(Parse(a.reply));
    EXPECT_EQ(bar->LevyPending(), !a.stops) << a.reply;
    if (!a.stops) continue;
    for (int i = 0; i < 2; ++i) {
      Tick();
      EXPECT_FALSE(bar->m_imgLevySign.IsVisible()) << a.reply;
    }
  }
  // A levy still ahead does not blink, also once the clock has passed 2^31
  // milliseconds.
  for (int64_t later : {int64_t{0}, int64_t{1} << 31}) {
    platform::ClockAdvanceMs(later);
    DeliverRecord(Record(R"("nextLevyTime":60000)"));
    Tick();
    Tick();
    EXPECT_FALSE(bar->m_imgLevySign.IsVisible()) << later;
    EXPECT_TRUE(bar->LevyPending());
  }
}

TEST_F(MainSourceFreshTest, NewMailBlinksAndTheMailButtonOpensItsCategory) {
  testsupport::ScopedTestDialog<ParamDlg> mailbox(206);
  Deliver(Parse(R"({"op":1722,"newMailNums":[0,0,3]})"));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_Json1722, Parse("[0,0,3]"));
  ASSERT_TRUE(bar->MailTimerRuns());
  EXPECT_EQ(bar->MailCategory(), 2);
  Tick();
  const bool shown = bar->m_imgMailSign.IsVisible();
  Tick();
  EXPECT_NE(bar->m_imgMailSign.IsVisible(), shown);

  // Counts all 0 (or none at all) leave the running blink alone.
  Deliver(Parse(R"({"op":302,"newMailNums":[0,0,0]})"));
  Deliver(Parse(R"({"op":302})"));
  EXPECT_TRUE(bar->MailTimerRuns());
  EXPECT_EQ(Vela_GLOBAL_DATA::s_Json1722, Parse("[0,0,0]"));

  hudtest::Click(bar->m_btnMail);
  EXPECT_FALSE(bar->MailTimerRuns());
  EXPECT_FALSE(bar->m_imgMailSign.IsVisible());
  ASSERT_NE(mailbox.Get(), nullptr);
  EXPECT_EQ(mailbox.Get()->params, (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_TRUE(mailbox.Get()->isVisible());
}

TEST_F(MainSourceTest, ButtonsOpenTheirWindowsWithTheirCodes) {
  testsupport::ScopedTestDialog<ParamDlg> info(113), affairs(326), ranks(238), arena(327), plays(249);
  const struct {
    CWndObject* control;
    testsupport::ScopedTestDialog<ParamDlg>* dialog;
    std::vector<std::pair<int, int>> params;
  } cases[] = {
      {&bar->m_imgHead, &info, {{1, 0}}}, {&bar->m_btnTael, &info, {{1, 0}, {5, 0}}},
      {&bar->m_btnAffair, &affairs, {{1, 0}}}, {&bar->m_btnRank, &ranks, {}},
      {&bar->m_btnFight, &arena, {}}, {&bar->m_btnPloy, &plays, {}},
  };
  for (const auto& c : cases) {
    hudtest::Click(*c.control);
    ASSERT_NE(c.dialog->Get(), nullptr);
    EXPECT_TRUE(c.dialog->Get()->isVisible());
    EXPECT_EQ(c.dialog->Get()->params, c.params);
  }
  EXPECT_EQ(g_hDlgFight, GetUI()->CreateDialog(327, 0));
  EXPECT_GT(g_hDlgFight, 0);
}

// Slides move the bar between y = -90 and 0, except on a 1024-wide screen.
class MainSourceSlideTest : public MainSourceTest, public ::testing::WithParamInterface<int> {
 protected:
  MainSourceSlideTest() : MainSourceTest(GetParam(), GetParam() == 1024 ? 768 : 320) {}
  int Top() { return bar->GetClientRect().top; }
  void Settle() {
    platform::ClockAdvanceMs(CDlgMainSource::kSlideMs + 50);
    IActionManager::ProcessAllActions();
  }
};

TEST_P(MainSourceSlideTest, SetParamSlidesOnlyOnSmallScreens) {
  const bool slides = GetParam() != 1024;
  const int retracted = slides ? CDlgMainSource::kRetractedY : 0;
  EXPECT_EQ(Top(), retracted);
  bar->SetParam(CDlgMainSource::kCodeDrawDown, nullptr);
  EXPECT_EQ(bar->IsSliding(), slides);
  bar->SetParam(CDlgMainSource::kCodeDrawDown, nullptr);  // ignored while it slides
  Settle();
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(bar->IsRetracted(), !slides);
  hudtest::Click(bar->m_btnDrag);
  Settle();
  EXPECT_EQ(Top(), retracted);
  EXPECT_TRUE(bar->IsRetracted());
  EXPECT_FALSE(bar->IsSliding());
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSourceSlideTest, ::testing::Values(480, 1024));

// Requests the record causes, seen by the scripted server.
class MainSourceRequestTest : public ::testing::Test {
 protected:
  MainSourceRequestTest() : hooks(false) {}
  void SetUp() override {
    ASSERT_TRUE(server.Start("{}"));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(server));
    bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    ASSERT_NE(bar, nullptr);
    OpsUntilMarker();  // the login's own frames
    bodies.clear();
  }
  void TearDown() override { testsupport::NetCenter().Shutdown(); }
  void Deliver(const std::string& text) {
    Json::Value reply = Parse(text);
    GetUI()->newNetPackage(&reply);
  }
  // The ops the server received from here on, up to a marker request.
  std::vector<int> OpsUntilMarker() {
    getNetDataCenter()->SendOP(kMarker, "{}");
    std::vector<int> ops;
    Json::Value frame;
    while (server.WaitForEvent("frame", -1, 10000, &frame)) {
      const int op = jsonget::Int(frame, "op");
      if (op == kMarker) return ops;
      ops.push_back(op);
      bodies.push_back(jsonget::ToString(jsonget::Element(jsonget::Member(frame, "fields"), 0)));
    }
    ADD_FAILURE() << "the marker never arrived";
    return ops;
  }

  static constexpr int kMarker = 9001;
  testsupport::RecordingNetHooks hooks;
  testsupport::ScriptedServer server;
  hudtest::Screen screen;
  CDlgMainSource* bar = nullptr;
  std::vector<std::string> bodies;
};

TEST_F(MainSourceRequestTest, ANewUserIdAsksForTitleAndBookmarksOnce) {
  Deliver(R"({"op":202,"id":42,"guideStep":999})");
  EXPECT_EQ(OpsUntilMarker(), (std::vector<int>{215, 307}));
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], R"({"id":42})");
  Deliver(R"({"op":202,"id":42,"guideStep":999})");
  EXPECT_EQ(OpsUntilMarker(), std::vector<int>{});
  Deliver(R"({"op":202,"id":43,"guideStep":999})");
  EXPECT_EQ(OpsUntilMarker(), (std::vector<int>{215, 307}));

  Deliver(R"({"op":216,"id":43,"official":"Duke"})");
  EXPECT_STREQ(bar->m_stOfficial.GetWindowText(), "Duke");
  // Another player's information is answered by 216 as well.
  Deliver(R"({"op":216,"id":44,"official":"Satrap"})");
  EXPECT_STREQ(bar->m_stOfficial.GetWindowText(), "Duke");
  Vela_GLOBAL_DATA::s_vecFavCity = {9};
  Deliver(R"({"op":308,"bookmarks":[101,"102",7]})");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_vecFavCity, (std::vector<int>{101, 102, 7}));
}

TEST_F(MainSourceRequestTest, GuideStepNineNineNineSwitchesTheGuideOffAndAnyOtherStartsIt) {
  Deliver(R"({"op":202,"id":42,"guideStep":999})");
  EXPECT_EQ(getCGameGuide()->CurrentStep(), -1);
  EXPECT_EQ(OpsUntilMarker(), (std::vector<int>{215, 307}));
  Deliver(R"({"op":202,"id":42,"guideStep":3})");
  EXPECT_EQ(OpsUntilMarker(), std::vector<int>{2101});
}

}  // namespace mainsource_test
