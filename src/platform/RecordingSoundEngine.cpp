/*
 * Each call turns its arguments into one space-separated line and hands it to Record, which
 * appends it to the list that Calls returns. Loads succeed without looking at the file, and
 * volumes are written as given, not clamped.
 */
#include "platform/RecordingSoundEngine.h"

#include <cstdio>

namespace platform {
namespace {

// Six significant digits without trailing zeros: 44100 gives "44100", and a float 0.1 widened to
// double still gives "0.1".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

void RecordingSoundEngine::Initialize(double sampleRate) { Record("Initialize " + Number(sampleRate)); }

void RecordingSoundEngine::SetListenerPosition(float x, float y, float z) {
  Record("SetListenerPosition " + Number(x) + " " + Number(y) + " " + Number(z));
}

bool RecordingSoundEngine::LoadEffect(const std::string& path, int* id) {
  // The counter moves on even when id is null, and ClearCalls does not reset it, so ids keep
  // rising across cleared recordings.
  const int newId = ++m_lastEffectId;
  if (id) *id = newId;
  Record("LoadEffect " + path + " -> " + std::to_string(newId));
  return true;
}

void RecordingSoundEngine::UnloadEffect(int id) { Record("UnloadEffect " + std::to_string(id)); }

void RecordingSoundEngine::StartEffect(int id) { Record("StartEffect " + std::to_string(id)); }

void RecordingSoundEngine::StopEffect(int id, bool doDecay) {
  Record("StopEffect " + std::to_string(id) + " " + Flag(doDecay));
}

bool RecordingSoundEngine::LoadBackgroundMusicTrack(const std::string& path, bool addToQueue, bool loadAtOnce) {
  // The two flags follow the path as 1 or 0, the queue flag first.
  Record("LoadBackgroundMusicTrack " + path + " " + Flag(addToQueue) + " " + Flag(loadAtOnce));
  return true;
}

void RecordingSoundEngine::UnloadBackgroundMusicTrack() { Record("UnloadBackgroundMusicTrack"); }

void RecordingSoundEngine::StartBackgroundMusic() { Record("StartBackgroundMusic"); }

void RecordingSoundEngine::StopBackgroundMusic(bool stopAtEnd) {
  Record(std::string("StopBackgroundMusic ") + Flag(stopAtEnd));
}

void RecordingSoundEngine::SetMasterVolume(float volume) { Record("SetMasterVolume " + Number(volume)); }

void RecordingSoundEngine::SetEffectsVolume(float volume) { Record("SetEffectsVolume " + Number(volume)); }

}  // namespace platform
