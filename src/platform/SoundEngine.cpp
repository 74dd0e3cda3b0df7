#include "platform/SoundEngine.h"

namespace platform {
namespace {

std::unique_ptr<ISoundEngine>& Engine() {
  static std::unique_ptr<ISoundEngine> engine;
  return engine;
}

SoundEngineMaker& Maker() {
  static SoundEngineMaker maker = nullptr;
  return maker;
}

}  // namespace

ISoundEngine& GetSoundEngine() {
  auto& engine = Engine();
  if (!engine) engine = Maker() ? Maker()() : CreateOpenALSoundEngine();
  return *engine;
}

void SetDefaultSoundEngine(SoundEngineMaker maker) { Maker() = maker; }

void SetSoundEngine(std::unique_ptr<ISoundEngine> engine) { Engine() = std::move(engine); }

}  // namespace platform
