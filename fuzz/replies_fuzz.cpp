// Hands an arbitrary JSON object carrying a chosen op to every dialog of
// the registry, all created, and to the active scene (the battle scene), as
// the frame loop hands on a received packet. An input is the op in decimal,
// a newline, then the JSON text; a text that is no object gives an empty
// one. Each game area adds the reply ops its dialogs read to the seeds.
#include <json/json.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/BattleSceneController.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "hud/DlgServerInsideBg.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"
#include "ui/UIRenderer.h"

namespace replies_fuzz {

class Screen : public ISystemObj {
 public:
  bool PreShow() override { return true; }
  void Show(bool) override {}
  void PostShow() override {}
  void Process() override {}
  void SetOrientation(int) override {}
  int GetScreenWidth() override { return 768; }  // exchanged, as the engine reports
  int GetScreenHeight() override { return 1024; }
};

class Measuring : public CNullUIRenderer {
 public:
  K5_SIZE CalcuTextExtent(const char* text, const char*, int size) override {
    return {6 * static_cast<int>(std::string(text ? text : "").size()), size > 0 ? size : 12};
  }
  int GetFontSize() override { return 12; }
};

void RemoveRoot() {
  std::error_code ec;
  std::filesystem::remove_all(platform::RootDir(), ec);  // the bundle link, not what it points to
}

// A root of the process's own: the built bundle linked in as App, an empty
// Documents folder.
void MakeRoot() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/k5replies.XXXXXX";
  if (!mkdtemp(&pattern[0])) std::abort();
  std::error_code ec;
  std::filesystem::create_directory_symlink(K5_FUZZ_BUNDLE_DIR, pattern + "/App", ec);
  std::filesystem::create_directories(pattern + "/Documents", ec);
  platform::SetRootDir(pattern);
  std::atexit(RemoveRoot);
}

CBattleSceneController* Setup() {
  MakeRoot();
  static Screen screen;
  SetSystemObject(&screen);
  static Measuring renderer;
  SetUIRenderer(&renderer);
  platform::ClockUseManual(1000, 0);
  // No server list is fetched on a thread that would outlive the input.
  CDlgServerInsideBg::s_startDownload = nullptr;
  for (const auto& entry : get_DlgBuilderMap()) GetUI()->CreateDialog(entry.first, 0);
  // Without the bundle's layouts nothing would be created and nothing tried.
  if (static_cast<CUI*>(GetUI())->GetDialogs().size() < get_DlgBuilderMap().size()) std::abort();
  static CBattleSceneController* battle = new CBattleSceneController;
  CSystemDirector::addScene(battle);
  CSystemDirector::setActiveScene(battle->getSceneID());
  return battle;
}

}  // namespace replies_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CBattleSceneController* scene = replies_fuzz::Setup();
  (void)scene;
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
  return 0;
}
