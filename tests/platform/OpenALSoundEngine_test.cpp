#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// A file that cannot be used is handed to the program's sink with the path
// it was asked for and what is wrong, in the words the program names files
// in (once printed with the path, in a form of its own).
TEST(OpenALSoundEngine, BadFilesFailCleanly) {
  std::vector<std::string> faults;
  platform::SetSoundFileFaultSink(
      [&faults](const std::string& path, const std::string& what) { faults.push_back(path + ": " + what); });
  auto engine = platform::CreateOpenALSoundEngine();
  const std::string docs = testsupport::DocDir();
  ASSERT_TRUE(testsupport::WriteFile(docs + "/garbage.bin", std::string(4096, '\x5A')));
  ASSERT_TRUE(testsupport::WriteFile(docs + "/empty.wav", ""));
  ASSERT_TRUE(testsupport::WriteFile(docs + "/empty.mp3", ""));
  int id = 0;
  EXPECT_FALSE(engine->LoadEffect(docs + "/garbage.bin", &id));
  EXPECT_EQ(id, -1);
  EXPECT_FALSE(engine->LoadEffect(docs + "/missing.wav", &id));
  EXPECT_FALSE(engine->LoadEffect(docs + "/empty.wav", &id));
  EXPECT_FALSE(engine->LoadBackgroundMusicTrack(docs + "/garbage.bin", false, false));
  EXPECT_FALSE(engine->LoadBackgroundMusicTrack(docs + "/missing.mp3", false, false));
  EXPECT_FALSE(engine->LoadBackgroundMusicTrack(docs + "/empty.mp3", false, false));
  engine->StartBackgroundMusic();
  engine->StopBackgroundMusic(false);
  platform::SetSoundFileFaultSink(nullptr);
  ASSERT_EQ(faults.size(), 6u);
  EXPECT_EQ(faults[0], docs + "/garbage.bin: damaged (not a RIFF WAVE file)");
  EXPECT_EQ(faults[1], docs + "/missing.wav: missing or unreadable");
  EXPECT_EQ(faults[2], docs + "/empty.wav: empty");
  EXPECT_EQ(faults[3].rfind(docs + "/garbage.bin: damaged (", 0), 0u) << faults[3];
  EXPECT_EQ(faults[4], docs + "/missing.mp3: missing or unreadable");
  EXPECT_EQ(faults[5], docs + "/empty.mp3: empty");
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
