#pragma once
// Installs a recording sound engine for the life of the object, so a test
// sees every call the game makes to the audio layer.
#include <memory>

#include "platform/RecordingSoundEngine.h"

namespace testsupport {

class RecordingSound {
 public:
  RecordingSound() {
    auto engine = std::make_unique<platform::RecordingSoundEngine>();
    m_engine = engine.get();
    platform::SetSoundEngine(std::move(engine));
  }
  ~RecordingSound() { platform::SetSoundEngine(nullptr); }
  RecordingSound(const RecordingSound&) = delete;
  RecordingSound& operator=(const RecordingSound&) = delete;

  platform::RecordingSoundEngine& Engine() { return *m_engine; }

 private:
  platform::RecordingSoundEngine* m_engine;
};

}  // namespace testsupport
