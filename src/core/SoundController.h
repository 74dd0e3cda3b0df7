#pragma once
// Background music and sound effects by file name relative to the
// application bundle ("sound/click.wav", "sound/main.mp3").
#include <map>
#include <string>

class ISoundController {
 public:
  virtual ~ISoundController() = default;
  virtual void setupSound() = 0;
  virtual void releaseSounds() = 0;
  virtual void playSound(const char* file) = 0;
  // An empty name (or null) replays the current track. With music off the
  // name is kept for when music is switched on.
  virtual void playMusic(const char* file) = 0;
  virtual void stopMusic() = 0;
  // Stops the effect started last.
  virtual void stopSound() = 0;
  virtual void setMusicEnabled(bool enabled) = 0;
  virtual void setSoundEnabled(bool enabled) = 0;
  virtual void setMusicVolume(int percent) = 0;
  virtual void setSoundVolume(int percent) = 0;
};

class CSoundController : public ISoundController {
 public:
  void setupSound() override;
  void releaseSounds() override;
  void playSound(const char* file) override;
  void playMusic(const char* file) override;
  void stopMusic() override;
  void stopSound() override;
  void setMusicEnabled(bool enabled) override;
  void setSoundEnabled(bool enabled) override;
  void setMusicVolume(int percent) override;
  void setSoundVolume(int percent) override;

 private:
  // The cached effect id, loading it on a miss (failed loads are cached too,
  // so a missing file is tried once).
  int getSound(const std::string& file);

  std::map<std::string, int> m_effects;
  std::string m_curMusic;
  int m_lastEffect = -1;
  bool m_musicEnabled = true;
  bool m_soundEnabled = true;
};

ISoundController* getSoundCtroller();
