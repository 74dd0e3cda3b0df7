// Hands an arbitrary JSON object carrying a chosen op to the game as a
// received reply: through the network client (its own steps: the login
// reply's keys, the request proxy's store of the own user record, the manor
// detail cache) into its queue, and from there, as the frame loop hands it
// on, to the guide, the active scene (the battle scene) and every dialog of
// the registry, all created, with the pictures they pick loaded. An input is
// the op in decimal, a newline, then the JSON text; a text that is no object
// gives an empty one. Each game area adds the reply ops its dialogs read to
// the seeds.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameRoot.h"
#include "core/GameApp.h"
#include "core/GameScenes.h"
#include "core/NetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

namespace replies_fuzz {

CCGameApp* Setup() {
  fuzzsupport::MakeGameRoot();
  fuzzsupport::StartDrawing();
  // The game object: its scenes, the login scene active, the dialog layer,
  // and the frame loop that hands replies on.
  CCGameApp* app = getGameApp();
  for (const auto& entry : get_DlgBuilderMap()) GetUI()->CreateDialog(entry.first, 0);
  // Without the bundle's layouts nothing would be created and nothing tried.
  if (static_cast<CUI*>(GetUI())->GetDialogs().size() < get_DlgBuilderMap().size()) std::abort();
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  if (!CSystemDirector::getActiveScene()) std::abort();
  return app;
}

}  // namespace replies_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CCGameApp* app = replies_fuzz::Setup();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string::npos || newline > 6) return 0;
  const int op = std::atoi(input.substr(0, newline).c_str());
  Json::Value reply;
  const std::string json = input.substr(newline + 1);
  if (!jsonget::Parse(json.data(), json.size(), reply) || !reply.isObject()) reply = Json::Value(Json::objectValue);
  reply["op"] = op;
  // As the receive thread hands a reply on (the text form of the passport
  // and server list results, which goes the same way as a game message once
  // it is parsed).
  const std::string text = Json::FastWriter().write(reply);
  CNetDataCenter* center = static_cast<CNetDataCenter*>(getNetDataCenter());
  center->pushNetData(text.c_str(), 0);
  // The frame loop takes one reply a frame; a handler's own request gets
  // no answer here (no server), so the queue holds this reply alone.
  for (int frame = 0; frame < 4 && center->QueuedPackets() > 0; ++frame) app->MainProcess(0.0f);
  platform::ClockAdvanceMs(100);
  // A reply may have switched the scene (a login reply a dialog answered
  // starts the game's own scenes and their loading): the battle scene takes
  // the next input, and a loading scene left behind stops its worker.
  CSystemDirector::setActiveScene(SCENE_BATTLE);
  return 0;
}
