// What the mini-games' end-to-end suites share: the game object's frame loop
// on a headless 1024x768 device with the test clock held, logged in to the
// scripted server, whose record of requests the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "Scenes.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "core/GameApp.h"
#include "core/GameScenes.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "engine/GameDataSet.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/CtrlStatic.h"
#include "ui/TString.h"

namespace minigame_suite {

inline std::string Text(const CCtrlStatic& text) { return CTString::GB2UTF8(text.GetWindowText()); }

inline Json::Value Parse(const std::string& text) {
  Json::Value value;
  jsonget::Parse(text.data(), text.size(), value);
  return value;
}

// One suite's game and server; each suite (the template's argument) keeps
// its own.
template <typename Suite>
class GameSuite : public ::testing::Test {
 protected:
  // Registers empty scenes under the ids given before the game object makes
  // its own, makes the game, activates a scene (0: none yet) and logs in to
  // a server running the script.
  static void StartGame(const std::vector<int>& emptyScenes, int activeScene, const std::string& script) {
    s_system = std::make_unique<testsupport::FakeSystemObj>(1024, 768);
    const platform::ClockReading now = platform::ClockNow();
    platform::ClockUseManual(now.seconds + 100, 0);
    s_device = testsupport::StartEngineDevice(1024, 768);
    GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    for (int id : emptyScenes) testsupport::AddScene<CEmptySceneController>(id);
    s_app = getGameApp();
    getIMultLangController()->SetCurLangID(get_VerLanguageType());
    if (activeScene != 0) CSystemDirector::setActiveScene(activeScene);
    // Replies another suite's connection left behind are not for this one.
    Json::Value stale;
    while (getNetDataCenter()->read_FrontNetData(stale)) getNetDataCenter()->remove_FrontNetData();
    s_server = std::make_unique<testsupport::ScriptedServer>();
    s_ready = s_server->Start(script, 600) && testsupport::LogInToScriptedServer(*s_server);
  }
  static void StopGame() {
    testsupport::NetCenter().Shutdown();
    s_server.reset();
    platform::ClockUseReal();
  }

  // The next request of that op the server received, and its body (the
  // first field; "none" for a frame without one).
  static std::string Request(int op) {
    Json::Value frame;
    if (!s_server->WaitForEvent("frame", op, 10000, &frame)) return "missing";
    const Json::Value& fields = jsonget::Member(frame, "fields");
    return fields.size() == 0 ? "none" : jsonget::ToString(fields[0]);
  }
  // Frames with the clock held until the condition holds: the wait is for
  // the server's reply over the loopback, not for game time.
  static bool RunUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
      s_app->MainLoop();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  static inline std::unique_ptr<testsupport::FakeSystemObj> s_system;
  static inline std::unique_ptr<testsupport::ScriptedServer> s_server;
  static inline CCGameApp* s_app = nullptr;
  static inline bool s_device = false;
  static inline bool s_ready = false;
};

}  // namespace minigame_suite
