#pragma once
// A sound engine that plays nothing and records every call as one line of
// text ("StartEffect 3"), so tests can check what the game asked for.
#include <string>
#include <vector>

#include "platform/SoundEngine.h"

namespace platform {

class RecordingSoundEngine : public ISoundEngine {
 public:
  void Initialize(double sampleRate) override;
  void SetListenerPosition(float x, float y, float z) override;
  // Hands out ids 1, 2, ... and records the path.
  bool LoadEffect(const std::string& path, int* id) override;
  void UnloadEffect(int id) override;
  void StartEffect(int id) override;
  void StopEffect(int id, bool doDecay) override;
  bool LoadBackgroundMusicTrack(const std::string& path, bool addToQueue, bool loadAtOnce) override;
  void UnloadBackgroundMusicTrack() override;
  void StartBackgroundMusic() override;
  void StopBackgroundMusic(bool stopAtEnd) override;
  void SetMasterVolume(float volume) override;
  void SetEffectsVolume(float volume) override;

  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

 private:
  void Record(const std::string& line) { m_calls.push_back(line); }

  std::vector<std::string> m_calls;
  int m_lastEffectId = 0;
};

}  // namespace platform
