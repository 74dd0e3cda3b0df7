// The loading scene on the test clock: the request sequence, the switch to
// the world map 800 ms after all four steps, the restart from an incomplete
// 100 %, the time-out of a stall after 10 s and the progress line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenes.h"
#include "SharedProcess.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoadingLayer.h"
#include "core/scenes/LoadingSceneController.h"
#include "platform/Clock.h"
#include "ui/UI.h"

namespace loadingscene_test {

// The world map as the loading scene sees it: records what it is told.
class StandInWorldMap : public CBaseSceneController {
 public:
  StandInWorldMap() { initScene(SCENE_WORLDMAP, false); }
  int SetParam(int code, void* param) override {
    codes.push_back(code);
    return CBaseSceneController::SetParam(code, param);
  }
  std::vector<int> codes;
};

class StandInLogin : public CBaseSceneController {
 public:
  StandInLogin() { initScene(SCENE_LOGIN, false); }
};

// The time-out notices shown, in order.
std::vector<std::string> g_notices;

class LoadingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClockUseManual(1000, 0);
    loading = testsupport::AddScene<CLoadingSceneController>();
    worldMap = testsupport::AddScene<StandInWorldMap>();
    login = testsupport::AddScene<StandInLogin>();
    ASSERT_TRUE(loading && worldMap && login);
    CSystemDirector::setActiveScene(SCENE_LOADING);
    g_notices.clear();
    CLoadingLayer::SetTimeoutNotice([](const char* text) { g_notices.push_back(text ? text : ""); });
  }
  void TearDown() override {
    CLoadingLayer::SetTimeoutNotice(nullptr);
    platform::ClockUseReal();
  }

  // As the worker leaves it after the nations step.
  void AllStepsDone() {
    CLoadingProgress& p = loading->Progress();
    p.m_bCitysLoaded = true;
    p.m_nLoadFlags = CLoadingProgress::FLAG_ALL;
    p.SetNextNetCmd(-1);
    Vela_GLOBAL_DATA::s_mapAreaCitys[0];
    p.m_nPercent = 100;
  }
  void Started() {
    // The first Render starts the sequence; drawing needs no device here.
    loading->Render();
    ASSERT_TRUE(loading->Started());
  }

  testsupport::ScenesEnd scenesEnd;
  CLoadingSceneController* loading = nullptr;
  StandInWorldMap* worldMap = nullptr;
  StandInLogin* login = nullptr;
};

SHARES_A_PROCESS(LoadingSceneTest);

TEST_F(LoadingSceneTest, ActivationFillsTheCityTableAndWaitsForTheFirstRender) {
  getSysResManager()->getCityInfo().assign(3, CITY_ITEM());
  loading->setActive();
  EXPECT_EQ(900u, getSysResManager()->getCityInfo().size());
  EXPECT_EQ(-1, loading->Progress().NextNetCmd());
  EXPECT_EQ(1, loading->Process(nullptr));
  EXPECT_EQ(-1, loading->Progress().NextNetCmd()) << "nothing is sent before the first Render";
  Started();
  EXPECT_EQ(301, loading->Progress().NextNetCmd());
  loading->Process(nullptr);
  EXPECT_EQ(0, loading->Progress().NextNetCmd()) << "301 went out";
  // The login's back button is not shown over the loading->
  EXPECT_FALSE(GetUI()->isVisible(GetUI()->CreateDialog(260, 0)));
}

TEST_F(LoadingSceneTest, SwitchesToTheWorldMapOnTheFirstProcess800MsAfterCompletion) {
  Started();
  AllStepsDone();
  loading->Process(nullptr);  // the progress moved: the check time starts now
  platform::ClockAdvanceMs(799);
  loading->Process(nullptr);
  EXPECT_EQ(loading, CSystemDirector::getActiveScene());
  platform::ClockAdvanceMs(1);
  loading->Process(nullptr);
  EXPECT_EQ(worldMap, CSystemDirector::getActiveScene());
  EXPECT_EQ(std::vector<int>{2}, worldMap->codes);
}

TEST_F(LoadingSceneTest, AHundredPercentWithoutEveryStepStartsOver) {
  Started();
  AllStepsDone();
  loading->Progress().m_nLoadFlags = CLoadingProgress::FLAG_ALL & ~CLoadingProgress::FLAG_MANORS;
  loading->Process(nullptr);
  EXPECT_EQ(0, loading->Progress().m_nLoadFlags.load());
  EXPECT_EQ(0, loading->Progress().m_nPercent.load());
  EXPECT_EQ(0, loading->Progress().NextNetCmd());
  EXPECT_EQ(loading, CSystemDirector::getActiveScene());
}

TEST_F(LoadingSceneTest, AStepStalledForTenSecondsTimesOutBackToTheLogin) {
  getIMultLangController()->SetCurLangID(get_VerLanguageType());
  const std::string words = HudText(60000201);  // "Loading %d%%" in the language
  ASSERT_NE(words.find("%d%%"), std::string::npos) << words;
  const std::string before = words.substr(0, words.find("%d"));
  Started();
  loading->Process(nullptr);
  loading->Progress().m_nPercent = 50;
  loading->Process(nullptr);
  EXPECT_EQ(before + "50%", loading->ProgressLine());
  platform::ClockAdvanceMs(9999);
  loading->Process(nullptr);
  EXPECT_EQ(50, loading->Progress().m_nPercent.load());
  EXPECT_EQ(loading, CSystemDirector::getActiveScene());
  EXPECT_TRUE(g_notices.empty());
  platform::ClockAdvanceMs(1);
  loading->Process(nullptr);
  // The player is told as for any request that times out, and is back at
  // the login, where the road starts again.
  EXPECT_EQ(std::vector<std::string>{CLoadingLayer::TimeoutText()}, g_notices);
  EXPECT_STREQ("The request timed out.", CLoadingLayer::TimeoutText());
  EXPECT_EQ(login, CSystemDirector::getActiveScene());
  EXPECT_EQ(0, loading->Progress().m_nPercent.load());
  EXPECT_EQ(before + "10%", loading->ProgressLine());
}

TEST_F(LoadingSceneTest, ProgressWithinTenSecondsOfTheLastKeepsTheSceneWaiting) {
  Started();
  loading->Process(nullptr);
  for (int percent : {20, 30, 50, 80}) {
    platform::ClockAdvanceMs(9000);
    loading->Progress().m_nPercent = percent;
    loading->Process(nullptr);
  }
  EXPECT_EQ(loading, CSystemDirector::getActiveScene());
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(LoadingSceneTest, RepliesAreParsedOffTheFrameLoopAndTheSceneLeavesNothingRunning) {
  Started();
  Json::Value reply;
  reply["op"] = 1164;
  reply["nations"].append(Json::Value(Json::objectValue));
  Json::Value noOp;
  noOp["passportId"] = "P";
  loading->newNetPackage(&noOp);
  loading->newNetPackage(&reply);
  loading->WaitForWorker();
  EXPECT_EQ(100, loading->Progress().m_nPercent.load());
  EXPECT_EQ(CLoadingProgress::FLAG_NATIONS, loading->Progress().m_nLoadFlags.load());
  loading->LeaveActive();
}

}  // namespace loadingscene_test
