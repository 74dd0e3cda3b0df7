/*
 * Holds the process's one sound engine, made on first use, along with the function that makes it
 * and the receiver of file faults, which falls back to stderr.
 */
#include "platform/SoundEngine.h"

#include <cstdio>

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

SoundFileFaultSink& FaultSink() {
  static SoundFileFaultSink sink;
  return sink;
}

}  // namespace

ISoundEngine& GetSoundEngine() {
  auto& engine = Engine();
  if (!engine) engine = Maker() ? Maker()() : CreateOpenALSoundEngine();
  return *engine;
}

void SetDefaultSoundEngine(SoundEngineMaker maker) { Maker() = maker; }

// Destroys the previous engine, so references to it end here; a null engine makes the next
// GetSoundEngine create a new one.
void SetSoundEngine(std::unique_ptr<ISoundEngine> engine) { Engine() = std::move(engine); }

void SetSoundFileFaultSink(SoundFileFaultSink sink) { FaultSink() = std::move(sink); }

void ReportSoundFileFault(const std::string& path, const std::string& what) {
  if (FaultSink()) {
    FaultSink()(path, what);
  } else {
    std::fprintf(stderr, "sound: cannot load %s: %s\n", path.c_str(), what.c_str());
  }
}

}  // namespace platform
