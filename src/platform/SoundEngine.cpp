#include "platform/SoundEngine.h"

namespace platform {
namespace {

std::unique_ptr<ISoundEngine>& Engine() {
  static std::unique_ptr<ISoundEngine> engine;
  return engine;
}

}  // namespace

ISoundEngine& GetSoundEngine() {
  auto& engine = Engine();
  if (!engine) engine = CreateOpenALSoundEngine();
  return *engine;
}

void SetSoundEngine(std::unique_ptr<ISoundEngine> engine) { Engine() = std::move(engine); }

}  // namespace platform
