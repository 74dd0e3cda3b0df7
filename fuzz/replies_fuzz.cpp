// Hands an arbitrary JSON object carrying a chosen op to every dialog of
// the registry, all created, and to the active scene (the battle scene), as
// the frame loop hands on a received packet. An input is the op in decimal,
// a newline, then the JSON text; a text that is no object gives an empty
// one. Each game area adds the reply ops its dialogs read to the seeds.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GameRoot.h"
#include "battle/BattleSceneController.h"
#include "core/SystemDirector.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

namespace replies_fuzz {

CBattleSceneController* Setup() {
  fuzzsupport::MakeGameRoot();
  for (const auto& entry : get_DlgBuilderMap()) GetUI()->CreateDialog(entry.first, 0);
  // Without the bundle's layouts nothing would be created and nothing tried.
  if (static_cast<CUI*>(GetUI())->GetDialogs().size() < get_DlgBuilderMap().size()) std::abort();
  auto made = std::make_unique<CBattleSceneController>();
  CBattleSceneController* battle = made.get();
  CSystemDirector::addScene(std::move(made));
  CSystemDirector::setActiveScene(battle->getSceneID());
  return battle;
}

}  // namespace replies_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CBattleSceneController* scene = replies_fuzz::Setup();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string::npos || newline > 6) return 0;
  const int op = std::atoi(input.substr(0, newline).c_str());
  Json::Value reply;
  const std::string json = input.substr(newline + 1);
  if (!jsonget::Parse(json.data(), json.size(), reply) || !reply.isObject()) reply = Json::Value(Json::objectValue);
  reply["op"] = op;
  GetUI()->newNetPackage(&reply);
  if (ISceneController* active = CSystemDirector::getActiveScene()) active->newNetPackage(&reply);
  platform::ClockAdvanceMs(100);
  // A reply may have switched the scene (a login reply a dialog answered
  // starts the game's own scenes and their loading): the battle scene takes
  // the next input, and a loading scene left behind stops its worker.
  CSystemDirector::setActiveScene(scene->getSceneID());
  return 0;
}
