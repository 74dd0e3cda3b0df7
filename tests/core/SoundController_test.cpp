/*
 * Checks the sound controller by the exact calls it makes on a recording engine, which logs each
 * one as a line of text. A case acts on the controller, then compares the log with the expected
 * lines, order included, and empties it for the next step. A separate test needs no controller: it
 * scans the source tree for sound names and looks for each file in the bundle.
 */
#include "core/SoundController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingSound.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "platform/Paths.h"

namespace soundcontroller_test {

using Calls = std::vector<std::string>;

class SoundControllerTest : public ::testing::Test {
 protected:

  std::string Path(const std::string& name) { return platform::BundleDir() + "/" + name; }
  // Reads and empties the log, so each check sees only the calls made since the one before.
  Calls Take() {
    Calls calls = m_engine->Calls();
    m_engine->ClearCalls();
    return calls;
  }
  // Starting a track begins with a stop and an unload, even when nothing has played yet.
  Calls PlayTrack(const std::string& name) {
    return {"StopBackgroundMusic 0", "UnloadBackgroundMusicTrack", "LoadBackgroundMusicTrack " + Path(name) + " 0 0",
            "StartBackgroundMusic"};
  }

  // The order matters: m_engine points into m_recording, and m_sound is destroyed first, while the
  // engine is still there.
  testsupport::RecordingSound m_recording;
  platform::RecordingSoundEngine* m_engine = &m_recording.Engine();
  CSoundController m_sound;
};

SHARES_A_PROCESS(SoundControllerTest);

TEST_F(SoundControllerTest, SameTrackPlaysOnceAndAnEmptyNameRestartsIt) {
  m_sound.playMusic("sound/main.mp3");
  // Naming the track that is already playing adds no calls, so the log holds a single start
  // sequence.
  m_sound.playMusic("sound/main.mp3");
  EXPECT_EQ(Take(), PlayTrack("sound/main.mp3"));
  m_sound.stopMusic();
  EXPECT_EQ(Take(), (Calls{"StopBackgroundMusic 0", "UnloadBackgroundMusicTrack"}));
  // stopMusic keeps the track's name, and an empty name picks it up again.
  m_sound.playMusic("");
  EXPECT_EQ(Take(), PlayTrack("sound/main.mp3"));
  m_sound.playMusic("sound/war.mp3");
  EXPECT_EQ(Take(), PlayTrack("sound/war.mp3"));
}

TEST_F(SoundControllerTest, DisabledMusicKeepsTheNameForLater) {
  m_sound.playMusic(nullptr);  // nothing current yet
  m_sound.setMusicEnabled(false);
  // The name is stored although no call reaches the engine; once music is enabled again, the empty
  // name below starts this track.
  m_sound.playMusic("sound/war.mp3");
  m_sound.playMusic("");
  EXPECT_TRUE(Take().empty());
  m_sound.setMusicEnabled(true);
  m_sound.playMusic("");
  EXPECT_EQ(Take(), PlayTrack("sound/war.mp3"));
}

TEST_F(SoundControllerTest, EffectsLoadOnceAndStopSoundStopsTheLastOne) {
  m_sound.stopSound();  // nothing started yet
  m_sound.setSoundEnabled(false);
  m_sound.playSound("sound/click.wav");
  EXPECT_TRUE(Take().empty());
  m_sound.setSoundEnabled(true);
  m_sound.playSound("sound/click.wav");
  m_sound.playSound("sound/boom.wav");
  m_sound.playSound("sound/click.wav");
  // Effect 1 was started last, though effect 2 was loaded last, so 1 is the one stopped. The third
  // play shows no second load of click.wav.
  m_sound.stopSound();
  EXPECT_EQ(Take(), (Calls{"LoadEffect " + Path("sound/click.wav") + " -> 1", "StartEffect 1",
                           "LoadEffect " + Path("sound/boom.wav") + " -> 2", "StartEffect 2", "StartEffect 1",
                           "StopEffect 1 0"}));
  m_sound.releaseSounds();
  EXPECT_EQ(Take(), (Calls{"UnloadEffect 2", "UnloadEffect 1"}));
}

TEST_F(SoundControllerTest, VolumesAndSetup) {
  // Volumes are given in percent and passed on as fractions: 50 becomes 0.5 and 100 becomes 1.
  m_sound.setMusicVolume(50);
  m_sound.setSoundVolume(100);
  m_sound.setupSound();
  EXPECT_EQ(Take(), (Calls{"SetMasterVolume 0.5", "SetEffectsVolume 1", "Initialize 44100",
                           "SetListenerPosition 0 0 1"}));
}

// Every sound file the program's sources name ("sound/....wav" or ".mp3")
// is one the built bundle holds: a missing one plays nothing and says so on
// standard error each time.
TEST(SoundFiles, EverySoundTheCodeNamesIsInTheBundle) {
  // Matches only complete quoted literals directly under sound/, so a name put together at run
  // time or one in a subfolder is not covered.
  const std::regex named("\"(sound/[A-Za-z0-9_]+\\.(wav|mp3))\"");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SourceDir() + "/src")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), named), end; it != end; ++it)
      names.insert((*it)[1].str());
  }
  // Had the pattern matched nothing, the loop below would pass without checking a single file.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::is_regular_file(testsupport::AppDir() + "/" + name)) << name << " is not in the bundle";
}

}  // namespace soundcontroller_test
