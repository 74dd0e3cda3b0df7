// The road into the game against the scripted server, in-process and
// headless under the game object's frame loop: passport, login, the own
// user record, the map id, the four world data steps of the loading scene
// and the world map, which asks for the own user record again. The server's
// record of frames is checked in order. The account and server dialogs are
// not part of the road here: the test asks for the passport and logs in
// itself.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "EngineDevice.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/NetDataCenter.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoginReplies.h"
#include "core/scenes/LoginSceneController.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"

namespace {

using Clock = std::chrono::steady_clock;

class LoginRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
    ASSERT_TRUE(server.Start(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json")));
    ASSERT_TRUE(server.PointClientHere());
    Center().InitNetSokcet();
    platform::ClockUseManual(100, 0);
    getIMultLangController()->SetCurLangID(0);
    app = getGameApp();
    login = dynamic_cast<CLoginSceneController*>(CSystemDirector::getActiveScene());
    ASSERT_NE(nullptr, login) << "the game starts in the login scene";
  }
  void TearDown() override {
    Center().Shutdown();
    platform::ClockUseReal();
  }

  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  // One frame of the game; the test clock steps 33 ms.
  void Frame() {
    app->MainLoop();
    platform::ClockAdvanceMs(33);
  }

  // Runs frames until done; the limit only stops a hung run (a sanitizer
  // build on a busy machine is slow).
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Frame();
      if (HasFatalFailure()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The game ops the server received, pings left out.
  std::vector<int> ServerOps() {
    std::vector<int> ops;
    for (const Json::Value& event : server.Events()) {
      if (jsonget::String(event, "event") != "frame") continue;
      const int op = jsonget::Int(event, "op");
      if (op != 1) ops.push_back(op);
    }
    return ops;
  }

  int ActiveSceneId() {
    ISceneController* scene = CSystemDirector::getActiveScene();
    return scene ? scene->getSceneID() : -1;
  }

  testsupport::ScriptedServer server;
  CCGameApp* app = nullptr;
  CLoginSceneController* login = nullptr;
};

TEST_F(LoginRoadTest, FromPassportToTheWorldMap) {
  ASSERT_EQ(1, Center().GetPassPortId(1, "player", "secret"));
  ASSERT_TRUE(RunUntil([&] { return !login->PassportText().empty(); }));
  EXPECT_EQ("P-player", login->PassportText());

  ASSERT_EQ(1, Center().Login("127.0.0.1", server.GamePort(), "scripted"));
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneId() == SCENE_WORLDMAP && ServerOps().size() >= 8; }))
      << "active scene " << ActiveSceneId();

  EXPECT_EQ((std::vector<int>{5, 201, 503, 301, 1169, 701, 1163, 201}), ServerOps());
  // Each world data request is a one-field body of length 0.
  for (const Json::Value& event : server.Events()) {
    const int op = jsonget::Int(event, "op");
    if (op == 301 || op == 1169 || op == 701 || op == 1163) {
      EXPECT_EQ(Json::Value("").toStyledString(), event["fields"][0].toStyledString()) << op;
    }
  }

  EXPECT_EQ(1, getGameMapLocalCache()->m_nMapID);
  EXPECT_EQ(165, Vela_GLOBAL_DATA::s_MainMapInitViewPos.y);
  EXPECT_EQ(320u, getSysResManager()->getCityInfo().size());
  const CITY_ITEM* capital = CITY_ITEM::getCityItemById(101);
  ASSERT_NE(nullptr, capital);
  EXPECT_TRUE(capital->bCapital);
  EXPECT_TRUE(capital->bHasManor);
  EXPECT_EQ(1, capital->iStrategyType);
}

}  // namespace
