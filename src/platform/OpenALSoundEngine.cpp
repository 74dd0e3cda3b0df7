// The audio layer on OpenAL Soft: effects are WAV files decoded into one
// buffer and source each; the background track is an MP3 decoded by
// libmpg123 and streamed through a small queue of buffers that a thread of
// its own keeps filled, looping at the end of the track.
#include <AL/al.h>
#include <AL/alc.h>
#include <mpg123.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "platform/SoundEngine.h"
#include "platform/WavReader.h"

namespace platform {
namespace {

void Warn(const std::string& message) { std::fprintf(stderr, "sound: %s\n", message.c_str()); }

// Whether there is anything to play to: a sound server or an ALSA playback
// device. Without one, OpenAL's backends each try in turn and ALSA prints a
// page of complaints on the terminal; the program then plays no sound and
// says so once. A backend chosen by ALSOFT_DRIVERS is the user's choice.
bool HasSoundOutput() {
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(runtime);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
      return true;
  }
  // A missing /dev/snd sets ec, which ends the loop before the iterator is read.
  for (auto it = std::filesystem::directory_iterator("/dev/snd", ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // ALSA names a playback node like pcmC0D0p; the capture node of the same device ends in 'c'.
    if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
  }
  return false;
}

// Any channel count but 1 is taken as stereo and any depth but 8 as 16-bit, so callers must pass
// only layouts that OpenAL's basic formats cover.
ALenum AlFormat(int channels, int bits) {
  if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// Decodes an MP3 file into 16-bit PCM, starting over at the end.
class Mp3Decoder {
 public:
  ~Mp3Decoder() { Close(); }

  // Drops any earlier track first. Each failure after the handle exists goes through Fail, so a
  // false result leaves no handle behind and Read then returns 0.
  bool Open(const std::string& path) {
    Close();
    int err = MPG123_OK;
    m_handle = mpg123_new(nullptr, &err);
    if (!m_handle) {
      Warn(std::string("no MP3 decoder: ") + mpg123_plain_strerror(err));
      return false;
    }
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return Fail(path, "missing or unreadable");
    if (bytes == 0) return Fail(path, "empty");
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(m_handle, path.c_str()) != MPG123_OK ||
        mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK) {
      return Fail(path, std::string("damaged (") + mpg123_strerror(m_handle) + ")");
    }
    if (rate <= 0 || (channels != 1 && channels != 2)) return Fail(path, "damaged (no mono or stereo layout)");
    // Leaves signed 16-bit at the file's own rate and channel count as the one accepted output,
    // since Fill hands the bytes to OpenAL as 16-bit samples whatever the decoder produced.
    mpg123_format_none(m_handle);
    if (mpg123_format(m_handle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) {
      return Fail(path, std::string("damaged (") + mpg123_strerror(m_handle) + ")");
    }
    m_rate = static_cast<int>(rate);
    m_channels = channels;
    return true;
  }

  void Close() {
    if (m_handle) {
      mpg123_close(m_handle);
      mpg123_delete(m_handle);
      m_handle = nullptr;
    }
  }

  // Fills up to size bytes; fewer only when the track yields nothing even
  // from its start (a broken file), so a bad track cannot spin forever.
  size_t Read(unsigned char* buffer, size_t size) {
    size_t filled = 0;
    bool rewound = false;
    while (m_handle && filled < size) {
      size_t done = 0;
      const int result = mpg123_read(m_handle, buffer + filled, size - filled, &done);
      filled += done;
      if (done > 0) rewound = false;
      // A new-format result is a notice, not an error; the first read of a track normally gives
      // one, often with no bytes.
      if (result == MPG123_OK || result == MPG123_NEW_FORMAT) continue;
      // At the end of the track the decoder seeks to the start and reads on. The flag stays set
      // until bytes arrive, so a second end without any data between leaves the loop.
      if (result != MPG123_DONE || rewound || mpg123_seek(m_handle, 0, SEEK_SET) < 0) break;
      rewound = true;
    }
    // Cuts the count to whole sample frames, because alBufferData refuses a partial one. Stereo
    // has 4 bytes a frame, so 10 bytes become 8.
    return filled - filled % (2 * static_cast<size_t>(m_channels ? m_channels : 1));
  }

  int Rate() const { return m_rate; }
  int Channels() const { return m_channels; }

 private:
  // Reports before closing. The text is already a std::string here, so a message taken from
  // mpg123_strerror outlives the handle that Close deletes.
  bool Fail(const std::string& path, const std::string& what) {
    ReportSoundFileFault(path, what);
    Close();
    return false;
  }

  mpg123_handle* m_handle = nullptr;
  int m_rate = 0;
  int m_channels = 0;
};

// One looping track: Load prepares the decoder, source and buffers, Start queues the first audio
// and launches the thread, and Stop joins it. While that thread runs it alone uses the decoder and
// m_pcm; the owner touches them only before the launch or after the join.
class MusicStream {
 public:
  ~MusicStream() { Unload(); }

  bool Load(const std::string& path, float gain) {
    Unload();
    if (!m_decoder.Open(path)) return false;
    alGenSources(1, &m_source);
    alGenBuffers(kBuffers, m_buffers);
    if (alGetError() != AL_NO_ERROR) {
      Warn("cannot create a music source");
      Unload();
      return false;
    }
    alSourcef(m_source, AL_GAIN, gain);
    m_loaded = true;
    return true;
  }

  // Stop comes first so that the thread has ended before its source, buffers and decoder go away.
  // The source is deleted before the buffers, as OpenAL will not delete a buffer still attached to
  // one. Calling this with nothing loaded does no harm.
  void Unload() {
    Stop();
    if (m_source) {
      alDeleteSources(1, &m_source);
      alDeleteBuffers(kBuffers, m_buffers);
      m_source = 0;
    }
    m_decoder.Close();
    m_loaded = false;
  }

  // Does nothing without a track or while the thread exists. The decoder is not rewound, so a
  // Start after a Stop goes on from where decoding had got to, past the queued audio that Stop
  // threw away.
  void Start() {
    if (!m_loaded || m_thread.joinable()) return;
    int queued = 0;
    for (ALuint buffer : m_buffers) {
      if (Fill(buffer)) {
        alSourceQueueBuffers(m_source, 1, &buffer);
        ++queued;
      }
    }
    if (queued == 0) return;
    alSourcePlay(m_source);
    // Must be cleared before the thread starts; left set by an earlier Stop, it would make Pump
    // return at once.
    m_stop = false;
    m_thread = std::thread([this] { Pump(); });
  }

  void Stop() {
    if (m_thread.joinable()) {
      {
        // Setting the flag under the mutex keeps it from falling between Pump's check and its
        // wait, where the notification would be missed until the next timeout.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
      }
      m_wake.notify_all();
      m_thread.join();
    }
    if (m_source) {
      // The source has to be stopped before its queue can be detached, and the thread joined
      // before either, or Pump could queue a buffer or start playback again.
      alSourceStop(m_source);
      alSourcei(m_source, AL_BUFFER, 0);  // unqueues everything
    }
  }

  void SetGain(float gain) {
    if (m_source) alSourcef(m_source, AL_GAIN, gain);
  }

 private:
  static const int kBuffers = 4;
  // 32768 bytes are 8192 stereo frames, about 0.19 seconds at 44100 Hz; four buffers hold about
  // 0.74 seconds, well over the 20 ms between Pump's passes.
  static const size_t kBufferBytes = 32 * 1024;

  // Decodes the next stretch into the buffer, which must not be in the source's queue at that
  // time. False means the decoder gave nothing and the buffer must not be queued.
  bool Fill(ALuint buffer) {
    const size_t bytes = m_decoder.Read(m_pcm, sizeof m_pcm);
    if (bytes == 0) return false;
    alBufferData(buffer, AlFormat(m_decoder.Channels(), 16), m_pcm, static_cast<ALsizei>(bytes),
                 m_decoder.Rate());
    return true;
  }

  void Pump() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns the flag: false after 20 ms without a stop, which runs one refill pass, and
    // true once Stop asks, which ends the thread. The mutex is released only while waiting.
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; })) {
      ALint processed = 0;
      alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
      while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        // A buffer that cannot be filled stays out of the queue, so a track that stops yielding
        // data plays out what is queued and falls silent.
        if (Fill(buffer)) alSourceQueueBuffers(m_source, 1, &buffer);
      }
      ALint state = 0;
      ALint queued = 0;
      alGetSourcei(m_source, AL_SOURCE_STATE, &state);
      alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
      if (state != AL_PLAYING && queued > 0) alSourcePlay(m_source);  // ran dry; go on
    }
  }

  Mp3Decoder m_decoder;
  ALuint m_source = 0;
  ALuint m_buffers[kBuffers] = {};
  unsigned char m_pcm[kBufferBytes];
  bool m_loaded = false;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
};

// Owns the device, the context, the loaded effects and one music stream. The device is opened by
// the first call that needs it, so Initialize may be left out; calls on unknown effect ids or
// without a track do nothing.
class OpenALSoundEngine : public ISoundEngine {
 public:
  ~OpenALSoundEngine() override {
    // The stream's thread and all sources need the current context, so they go before it, and the
    // context before its device. Left to member destruction, the music would outlive the context.
    m_music.reset();
    for (auto& entry : m_effects) FreeEffect(entry.second);
    if (m_context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(m_context);
    }
    if (m_device) alcCloseDevice(m_device);
  }

  void Initialize(double sampleRate) override { Open(static_cast<int>(sampleRate)); }

  void SetListenerPosition(float x, float y, float z) override {
    if (Open()) alListener3f(AL_POSITION, x, y, z);
  }

  // On any failure the id is -1 and nothing stays allocated; on success the effect starts out at
  // the current effects volume.
  bool LoadEffect(const std::string& path, int* id) override {
    if (id) *id = -1;
    if (!Open()) return false;
    WavSound wav;
    std::string error;
    if (!ReadWavFile(path, wav, error)) {
      ReportSoundFileFault(path, error);
      return false;
    }
    Effect effect;
    alGenBuffers(1, &effect.buffer);
    alGenSources(1, &effect.source);
    // OpenAL copies the samples here, so wav may go out of scope afterwards.
    alBufferData(effect.buffer, AlFormat(wav.channels, wav.bitsPerSample), wav.samples.data(),
                 static_cast<ALsizei>(wav.samples.size()), wav.sampleRate);
    alSourcei(effect.source, AL_BUFFER, static_cast<ALint>(effect.buffer));
    alSourcef(effect.source, AL_GAIN, m_effectsVolume);
    if (alGetError() != AL_NO_ERROR) {
      Warn("cannot load " + path + ": rejected by the audio device");
      FreeEffect(effect);
      return false;
    }
    // Ids count up from 1 and are not handed out again after an unload, so an old id finds nothing
    // rather than another effect.
    const int newId = ++m_lastEffectId;
    m_effects[newId] = effect;
    if (id) *id = newId;
    return true;
  }

  void UnloadEffect(int id) override {
    auto it = m_effects.find(id);
    if (it == m_effects.end()) return;
    FreeEffect(it->second);
    m_effects.erase(it);
  }

  void StartEffect(int id) override {
    auto it = m_effects.find(id);
    if (it != m_effects.end()) alSourcePlay(it->second.source);  // restarts a playing one
  }

  // Cuts the sound at once, whatever the decay flag says.
  void StopEffect(int id, bool /*doDecay*/) override {
    auto it = m_effects.find(id);
    if (it != m_effects.end()) alSourceStop(it->second.source);
  }

  bool LoadBackgroundMusicTrack(const std::string& path, bool /*addToQueue*/, bool /*loadAtOnce*/) override {
    if (!Open()) return false;
    // The same stream object serves each track; its Load stops and frees the previous one, even if
    // the new file then fails to open.
    if (!m_music) m_music.reset(new MusicStream());
    return m_music->Load(path, m_masterVolume);
  }

  void UnloadBackgroundMusicTrack() override {
    if (m_music) m_music->Unload();
  }

  void StartBackgroundMusic() override {
    if (m_music) m_music->Start();
  }

  void StopBackgroundMusic(bool /*stopAtEnd*/) override {
    if (m_music) m_music->Stop();
  }

  // Reaches the music only, not the effects. The value is kept so that a track loaded later starts
  // with it.
  void SetMasterVolume(float volume) override {
    m_masterVolume = Clamp(volume);
    if (m_music) m_music->SetGain(m_masterVolume);
  }

  void SetEffectsVolume(float volume) override {
    m_effectsVolume = Clamp(volume);
    for (auto& entry : m_effects) alSourcef(entry.second.source, AL_GAIN, m_effectsVolume);
  }

 private:
  struct Effect {
    ALuint buffer = 0;
    ALuint source = 0;
  };

  static float Clamp(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

  // The source goes first because it holds the buffer. Resetting both names to 0 makes a second
  // call harmless and lets this clean up a half-made effect.
  static void FreeEffect(Effect& effect) {
    if (effect.source) {
      alSourceStop(effect.source);
      alDeleteSources(1, &effect.source);
    }
    if (effect.buffer) alDeleteBuffers(1, &effect.buffer);
    effect = Effect();
  }

  // Opens the device once; without one, sound stays off for good.
  bool Open(int sampleRate = 44100) {
    // Once a context exists the rate argument has no effect, so only the call that opens the
    // device sets it.
    if (m_context) return true;
    if (m_off) return false;
    if (!HasSoundOutput()) {
      Warn("no sound device; sound is off");
      m_off = true;
      return false;
    }
    m_device = alcOpenDevice(nullptr);
    if (m_device) {
      // The list is pairs of key and value, closed by a 0.
      const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
      m_context = alcCreateContext(m_device, attributes);
    }
    // Covers a missing device, a failed context and one that cannot be made current; whatever was
    // made is released before sound is switched off.
    if (!m_context || !alcMakeContextCurrent(m_context)) {
      Warn("no audio device; sound is off");
      if (m_context) alcDestroyContext(m_context);
      if (m_device) alcCloseDevice(m_device);
      m_context = nullptr;
      m_device = nullptr;
      m_off = true;
      return false;
    }
    return true;
  }

  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  bool m_off = false;
  std::map<int, Effect> m_effects;
  int m_lastEffectId = 0;
  std::unique_ptr<MusicStream> m_music;
  float m_masterVolume = 1.0f;
  float m_effectsVolume = 1.0f;
};

}  // namespace

std::unique_ptr<ISoundEngine> CreateOpenALSoundEngine() { return std::unique_ptr<ISoundEngine>(new OpenALSoundEngine()); }

}  // namespace platform
