/*
 * Checks how the saved settings are loaded, applied to the sound engine and written back, and how
 * nations and manors are looked up by id. LoadSysSetting puts the values of syssetting.ini over
 * the defaults and passes the sound ones on to the engine, where a recording engine notes each
 * call for the tests to compare. The settings and both maps are static, so a test sets or resets
 * what it depends on.
 */
#include "core/GlobalData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSound.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/SoundController.h"

namespace globaldata_test {

class SettingsTest : public ::testing::Test {
 protected:
  std::string SettingsFile() { return testsupport::DocDir() + "/syssetting.ini"; }

  testsupport::RecordingSound m_sound;
  // Points into m_sound and so has to be declared after it, because members are initialised in the
  // order of their declaration.
  platform::RecordingSoundEngine* m_engine = &m_sound.Engine();
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
  // A value that is neither the default nor in a file: finding 50 afterwards proves that loading
  // resets the settings first.
  Vela_GLOBAL_DATA::s_SysSetting.MusicVolume = 7;
  Vela_GLOBAL_DATA::LoadSysSetting();
  const SYS_SETTING& s = Vela_GLOBAL_DATA::s_SysSetting;
  EXPECT_EQ(s.ShowLeaderCmd, 1);
  EXPECT_EQ(s.MusicEnabled, 1);
  EXPECT_EQ(s.SoundEnabled, 1);
  EXPECT_EQ(s.MusicVolume, 50);
  EXPECT_EQ(s.SoundVolume, 50);
  EXPECT_EQ(s.SysLanguage, 2);
  for (int v : s.GameMapVersion) EXPECT_EQ(v, 0);
  // Applied: both volumes, and music on (nothing current to play yet).
  EXPECT_EQ(m_engine->Calls(), (std::vector<std::string>{"SetMasterVolume 0.5", "SetEffectsVolume 0.5"}));
}

TEST_F(SettingsTest, FileValuesOverDefaults) {
  ASSERT_TRUE(testsupport::WriteFile(SettingsFile(),
                                     "[total]\n"
                                     "MusicEnabled=0\n"
                                     "SoundEnabled=7\n"
                                     "MusicVolume=80\n"
                                     "SoundVolume=loud\n"        // not a number: default
                                     "GameMapVersion_07=12\n"
                                     "GameMapVersion_7=99\n"));  // not the key
  // An effect is started and its call cleared. SoundEnabled=7 counts as 1, so the list below must
  // show no StopEffect for it.
  getSoundCtroller()->playSound("sound/click.wav");
  m_engine->ClearCalls();
  Vela_GLOBAL_DATA::LoadSysSetting();
  const SYS_SETTING& s = Vela_GLOBAL_DATA::s_SysSetting;
  EXPECT_EQ(s.MusicEnabled, 0);
  EXPECT_EQ(s.SoundEnabled, 1);
  EXPECT_EQ(s.MusicVolume, 80);
  EXPECT_EQ(s.SoundVolume, 50);
  // The keys count from 01 with two digits while the array counts from 0, so GameMapVersion_07
  // fills index 6.
  EXPECT_EQ(s.GameMapVersion[6], 12);
  EXPECT_EQ(s.GameMapVersion[5], 0);
  EXPECT_EQ(m_engine->Calls(), (std::vector<std::string>{"SetMasterVolume 0.8", "SetEffectsVolume 0.5",
                                                         "StopBackgroundMusic 0", "UnloadBackgroundMusicTrack"}));
}

TEST_F(SettingsTest, SaveKeepsOtherLinesAndReadsBack) {
  ASSERT_TRUE(testsupport::WriteFile(SettingsFile(), "[total]\nMusicVolume=10\n[other]\nkeep=me\n"));
  SYS_SETTING& s = Vela_GLOBAL_DATA::s_SysSetting;
  s.init();
  s.SoundEnabled = 0;
  s.MusicVolume = 65;
  s.SysLanguage = 0;
  s.GameMapVersion[9] = 4;
  ASSERT_TRUE(Vela_GLOBAL_DATA::SaveSysSetting());
  const std::string written = testsupport::ReadFile(SettingsFile());
  EXPECT_NE(written.find("keep=me"), std::string::npos);
  EXPECT_NE(written.find("GameMapVersion_10=4"), std::string::npos);

  // Wipes the values in memory, so that those checked after loading can only come from the file.
  s.init();
  // Sound must be on for playSound to start an effect, which loading SoundEnabled=0 then has to
  // stop.
  getSoundCtroller()->setSoundEnabled(true);
  getSoundCtroller()->playSound("sound/before-save.wav");
  ASSERT_FALSE(m_engine->Calls().empty());
  const std::string started = m_engine->Calls().back();  // "StartEffect <id>"
  Vela_GLOBAL_DATA::LoadSysSetting();
  EXPECT_EQ(s.SoundEnabled, 0);
  EXPECT_EQ(s.MusicVolume, 65);
  EXPECT_EQ(s.SysLanguage, 0);
  EXPECT_EQ(s.GameMapVersion[9], 4);
  // Sound off stops the last effect as well.
  EXPECT_EQ(m_engine->Calls().back(), "StopEffect " + started.substr(started.find(' ') + 1) + " 0");
}

SHARES_A_PROCESS(GlobalData);

TEST(GlobalData, NationAndManorLookups) {
  NATION_INFO nation;
  nation.iNationID = 3;
  nation.strName = "Wei";
  Vela_GLOBAL_DATA::s_mapNation[3] = nation;
  // The old text shows that an unknown id empties the string and does not leave it as it was.
  std::string name = "stale";
  Vela_GLOBAL_DATA::GetNationNameByID(3, name);
  EXPECT_EQ(name, "Wei");
  Vela_GLOBAL_DATA::GetNationNameByID(4, name);
  EXPECT_EQ(name, "");

  Json::Value reply;
  reply["op"] = 704;
  Vela_GLOBAL_DATA::s_mapJson704[9] = reply;
  Json::Value out;
  EXPECT_EQ(Vela_GLOBAL_DATA::GetManorInfo(9, out), 1);
  EXPECT_EQ(out["op"].asInt(), 704);
  EXPECT_EQ(Vela_GLOBAL_DATA::GetManorInfo(10, out), 0);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_OwnerNationID, -1);
}

}  // namespace globaldata_test
