#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestRoot.h"
#include "platform/SoundEngine.h"

namespace openalsoundengine_test {

// These run on OpenAL Soft's "null" output (set for every test), which plays
// in real time without a device; nothing here waits for playback.

TEST(OpenALSoundEngine, PlaysBundleEffectsAndMusic) {
  auto engine = platform::CreateOpenALSoundEngine();
  engine->Initialize(44100.0);
  engine->SetListenerPosition(0.0f, 0.0f, 1.0f);
  int id = 0;
  ASSERT_TRUE(engine->LoadEffect(testsupport::AppDir() + "/sound/click.wav", &id));
  EXPECT_GT(id, 0);
  engine->SetEffectsVolume(0.5f);
  engine->StartEffect(id);
  engine->StopEffect(id, false);
  engine->UnloadEffect(id);
  engine->StartEffect(id);  // unloaded: ignored

  ASSERT_TRUE(engine->LoadBackgroundMusicTrack(testsupport::AppDir() + "/sound/main.mp3", false, false));
  engine->SetMasterVolume(0.3f);
  engine->StartBackgroundMusic();
  engine->StopBackgroundMusic(false);
  engine->StartBackgroundMusic();
  engine->UnloadBackgroundMusicTrack();
  ASSERT_TRUE(engine->LoadBackgroundMusicTrack(testsupport::AppDir() + "/sound/war.mp3", false, false));
  engine->StartBackgroundMusic();
  // Destroying the engine with music playing stops the stream thread.
}

TEST(OpenALSoundEngine, BadFilesFailCleanly) {
  auto engine = platform::CreateOpenALSoundEngine();
  const std::string garbage = testsupport::DocDir() + "/garbage.bin";
  ASSERT_TRUE(testsupport::WriteFile(garbage, std::string(4096, '\x5A')));
  int id = 0;
  EXPECT_FALSE(engine->LoadEffect(garbage, &id));
  EXPECT_EQ(id, -1);
  EXPECT_FALSE(engine->LoadEffect(testsupport::DocDir() + "/missing.wav", &id));
  EXPECT_FALSE(engine->LoadBackgroundMusicTrack(garbage, false, false));
  EXPECT_FALSE(engine->LoadBackgroundMusicTrack(testsupport::DocDir() + "/missing.mp3", false, false));
  engine->StartBackgroundMusic();
  engine->StopBackgroundMusic(false);
}

TEST(OpenALSoundEngine, NoDeviceMeansSoundOff) {
  // No usable output: every call is harmless and nothing loads.
  setenv("ALSOFT_DRIVERS", "no-such-output", 1);
  auto engine = platform::CreateOpenALSoundEngine();
  engine->Initialize(44100.0);
  int id = 0;
  EXPECT_FALSE(engine->LoadEffect(testsupport::AppDir() + "/sound/click.wav", &id));
  EXPECT_EQ(id, -1);
  engine->StartEffect(id);
  EXPECT_FALSE(engine->LoadBackgroundMusicTrack(testsupport::AppDir() + "/sound/main.mp3", false, false));
  engine->StartBackgroundMusic();
  engine->SetMasterVolume(1.0f);
  engine->SetEffectsVolume(1.0f);
}

}  // namespace openalsoundengine_test
