// Hands an arbitrary received packet to the new-player guide and to one of
// the game's scenes (world map, manor, city, loading, login, archery), as
// the frame loop does, then lets that scene advance once. An input is a
// first line "SCENE OP" (both decimal; without an op the packet has none,
// as the passport replies), then the JSON text; a text that is no object
// gives an empty one. Between inputs the login scene is active, so the
// loading scene's worker is done with each input before the next.
#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameRoot.h"
#include "core/GameGuide.h"
#include "core/GameScenes.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"

namespace scene_replies_fuzz {

const int kScenes[] = {SCENE_WORLDMAP, SCENE_MANOR, SCENE_CITY, SCENE_LOADING, SCENE_LOGIN, SCENE_ARCHERY};

bool Setup() {
  fuzzsupport::MakeGameRoot();
  fuzzsupport::StartDrawing();
  // The director keeps them to the end of the process.
  std::vector<std::unique_ptr<ISceneController>> scenes = CreateSceneControllers();
  for (int id : SceneRegistrationOrder()) {
    for (auto& scene : scenes) {
      if (scene && scene->getSceneID() == id) CSystemDirector::addScene(std::move(scene));
    }
  }
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  getCGameGuide();
  return true;
}

bool KnownScene(int id) {
  for (int scene : kScenes) {
    if (scene == id) return true;
  }
  return false;
}

}  // namespace scene_replies_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = scene_replies_fuzz::Setup();
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string::npos || newline > 12) return 0;
  int sceneId = 0;
  int op = 0;
  const int fields = std::sscanf(input.substr(0, newline).c_str(), "%d %d", &sceneId, &op);
  if (fields < 1 || !scene_replies_fuzz::KnownScene(sceneId)) return 0;
  Json::Value packet;
  const std::string json = input.substr(newline + 1);
  if (!jsonget::Parse(json.data(), json.size(), packet) || !packet.isObject()) packet = Json::Value(Json::objectValue);
  if (fields == 2) {
    packet["op"] = op;
  } else {
    packet.removeMember("op");
  }

  CSystemDirector::setActiveScene(sceneId);
  CGameGuide* guide = getCGameGuide();
  guide->newNetPackage(&packet);
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->newNetPackage(&packet);
  // A reply may have switched the scene (the login road does).
  if (ISceneController* scene = CSystemDirector::getActiveScene()) {
    scene->Process(nullptr);
    guide->Layout(scene->getSceneID());
  }
  platform::ClockAdvanceMs(100);
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  return 0;
}
