/*
 * Plays effects and one music track through the platform's sound engine, resolving each file name
 * against the bundle folder. Effects pass through a cache from name to engine id, which fills on
 * first play and is emptied by releaseSounds. Music is not cached: a change of track stops and
 * unloads the old one before loading the next.
 */
#include "core/SoundController.h"

#include "platform/Paths.h"
#include "platform/SoundEngine.h"

namespace {

std::string BundleFile(const std::string& name) { return platform::BundleDir() + "/" + name; }

}  // namespace

void CSoundController::setupSound() {
  platform::ISoundEngine& engine = platform::GetSoundEngine();
  engine.Initialize(44100.0);
  engine.SetListenerPosition(0.0f, 0.0f, 1.0f);
}

void CSoundController::releaseSounds() {
  platform::ISoundEngine& engine = platform::GetSoundEngine();
  for (const auto& entry : m_effects) engine.UnloadEffect(entry.second);
  m_effects.clear();
}

int CSoundController::getSound(const std::string& file) {
  auto it = m_effects.find(file);
  if (it != m_effects.end()) return it->second;
  // The id stays -1 unless the engine writes one, and it is stored either way, so only
  // releaseSounds makes a failed name load again.
  int id = -1;
  platform::GetSoundEngine().LoadEffect(BundleFile(file), &id);
  m_effects[file] = id;
  return id;
}

void CSoundController::playSound(const char* file) {
  if (!m_soundEnabled || !file) return;
  const int id = getSound(file);
  m_lastEffect = id;
  platform::GetSoundEngine().StartEffect(id);
}

void CSoundController::playMusic(const char* file) {
  const std::string name = file ? file : "";
  if (!m_musicEnabled) {
    if (!name.empty()) m_curMusic = name;
    return;
  }
  // Asking for the current track by name returns here, so it does not start over. An empty name
  // passes on and starts the remembered track, including one noted while music was off.
  if (!name.empty() && name == m_curMusic) return;
  const std::string track = name.empty() ? m_curMusic : name;
  if (track.empty()) return;
  platform::ISoundEngine& engine = platform::GetSoundEngine();
  engine.StopBackgroundMusic(false);
  engine.UnloadBackgroundMusicTrack();
  engine.LoadBackgroundMusicTrack(BundleFile(track), false, false);
  engine.StartBackgroundMusic();
  m_curMusic = track;
}

void CSoundController::stopMusic() {
  platform::ISoundEngine& engine = platform::GetSoundEngine();
  engine.StopBackgroundMusic(false);
  engine.UnloadBackgroundMusicTrack();
}

void CSoundController::stopSound() {
  // -1 means that no effect has been played yet or that the last one got no id.
  if (m_lastEffect != -1) platform::GetSoundEngine().StopEffect(m_lastEffect, false);
}

void CSoundController::setMusicEnabled(bool enabled) { m_musicEnabled = enabled; }

void CSoundController::setSoundEnabled(bool enabled) { m_soundEnabled = enabled; }

void CSoundController::setMusicVolume(int percent) {
  // Dividing by 100.0 keeps the fraction: 50 gives 0.5, where an integer division would give 0.
  platform::GetSoundEngine().SetMasterVolume(static_cast<float>(percent / 100.0));
}

void CSoundController::setSoundVolume(int percent) {
  platform::GetSoundEngine().SetEffectsVolume(static_cast<float>(percent / 100.0));
}

ISoundController* getSoundCtroller() {
  static CSoundController controller;
  return &controller;
}
