#pragma once
// The audio layer under the game's sound controller: exactly the calls the
// controller makes. Effects are WAV files held in memory, the background
// track an MP3 streamed while it plays. Without an audio device every call
// still succeeds as far as the game can tell: sound is simply off.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class ISoundEngine {
 public:
  virtual ~ISoundEngine() = default;

  // Opens the output at the sample rate. The engine also opens it by itself
  // on first use, so effects and music work without this call.
  virtual void Initialize(double sampleRate) = 0;
  virtual void SetListenerPosition(float x, float y, float z) = 0;

  // Loads a WAV effect; *id receives its id, -1 when loading failed.
  virtual bool LoadEffect(const std::string& path, int* id) = 0;
  virtual void UnloadEffect(int id) = 0;
  virtual void StartEffect(int id) = 0;
  virtual void StopEffect(int id, bool doDecay) = 0;

  // One background track at a time; it loops while it plays.
  virtual bool LoadBackgroundMusicTrack(const std::string& path, bool addToQueue, bool loadAtOnce) = 0;
  virtual void UnloadBackgroundMusicTrack() = 0;
  virtual void StartBackgroundMusic() = 0;
  virtual void StopBackgroundMusic(bool stopAtEnd) = 0;

  // 0.0 to 1.0. The master volume is the background music's level (the
  // game's music volume setting); the effects volume that of every effect.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetEffectsVolume(float volume) = 0;
};

// The engine the game plays through: the OpenAL one unless replaced.
ISoundEngine& GetSoundEngine();
// Replaces the engine (tests install a recording one). Null restores the
// default on next use.
void SetSoundEngine(std::unique_ptr<ISoundEngine> engine);
// What the default is: CreateOpenALSoundEngine unless another maker is given
// (the test programs make a silent engine, so that no test starts the
// mixer's threads by a click). Null restores OpenAL.
using SoundEngineMaker = std::unique_ptr<ISoundEngine> (*)();
void SetDefaultSoundEngine(SoundEngineMaker maker);

// OpenAL Soft with libmpg123 for the music; sound off without a device.
std::unique_ptr<ISoundEngine> CreateOpenALSoundEngine();

// A sound file an engine cannot use: the path it was given and what is
// wrong with the file ("empty", "damaged (...)"). The program names such a
// file as it names its other files; without a sink the engine says so on
// standard error, with the path.
using SoundFileFaultSink = std::function<void(const std::string& path, const std::string& what)>;
void SetSoundFileFaultSink(SoundFileFaultSink sink);
void ReportSoundFileFault(const std::string& path, const std::string& what);

}  // namespace platform
