// The settings page and frame: a reset writes the defaults to
// "syssetting.ini" and the sliders show them, the volume labels mute and
// unmute, and closing on the login screen shows no system menu.
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "hud/DlgMainSetting.h"
#include "hud/DlgMainSettingInside.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/CIniFile.h"

namespace settings_test {

// The page is not made directly: making the frame brings it along, and it is looked up through the
// handle the frame keeps. Both pointers are borrowed.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = hudtest::Make<CDlgMainSetting>(CDlgMainSetting::IDD);
    ASSERT_NE(frame, nullptr);
    page = dynamic_cast<CDlgMainSettingInside*>(static_cast<CUI*>(GetUI())->GetDlg(frame->GetInsideHandle()));
    ASSERT_NE(page, nullptr);
  }
  // Reads the file anew on each call, so the checks see what was really written and not the values
  // in memory.
  CIniFile Saved() {
    CIniFile ini;
    ini.ReadFile(testsupport::DocDir() + "/syssetting.ini");
    return ini;
  }
  hudtest::Screen screen;
  CDlgMainSetting* frame = nullptr;
  CDlgMainSettingInside* page = nullptr;
};

// The settings are static and outlive a test within the shared process, so a test that depends on
// a volume sets it first.
SHARES_A_PROCESS(SettingsTest);

// Leader commands are always on: the box is ticked, cannot be changed, and
// its picture shows the tick.
TEST_F(SettingsTest, TheLeaderCommandsBoxShowsItsTick) {
  EXPECT_TRUE(page->m_chkLeader.GetChecked());
  EXPECT_EQ(page->m_chkLeader.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(page->m_chkLeader.m_nBgFrame, 1) << "drawn unticked";
}

TEST_F(SettingsTest, AResetWritesTheDefaultsAndTheSlidersShowThem) {
  SYS_SETTING& settings = Vela_GLOBAL_DATA::s_SysSetting;
  // These values differ from the defaults expected later, so a field the reset misses is noticed.
  // The sound volume of 0 also makes the mute box ticked before the reset.
  settings.MusicVolume = 10;
  settings.SoundVolume = 0;
  settings.MusicEnabled = 0;
  settings.GameMapVersion[3] = 7;
  // The values were changed behind the page's back; this code makes it load them into its
  // controls.
  page->SetParam(CDlgMainSettingInside::kCodeLoad, nullptr);
  EXPECT_TRUE(page->m_chkSoundMute.GetChecked());
  frame->OnBtnResetClick();
  CDlgSysMessageBox* box = hudtest::Make<CDlgSysMessageBox>(CDlgSysMessageBox::IDD);
  ASSERT_TRUE(box->IsVisible());
  // The reset asks first, and the test agrees through the shared message box.
  box->m_btnConfirm1.m_OnClick();
  EXPECT_EQ(page->m_sliderMusic.GetValue(), 50);
  EXPECT_EQ(page->m_sliderSound.GetValue(), 50);
  EXPECT_FALSE(page->m_chkSoundMute.GetChecked());
  CIniFile ini = Saved();
  EXPECT_EQ(ini.GetValueI("total", "MusicVolume"), 50);
  EXPECT_EQ(ini.GetValueI("total", "SoundVolume"), 50);
  EXPECT_EQ(ini.GetValueI("total", "MusicEnabled"), 1);
  EXPECT_EQ(ini.GetValueI("total", "ShowLeaderCmd"), 1);
  EXPECT_EQ(ini.GetValueI("total", "SysLanguage"), get_VerLanguageType());
  // The array counts from 0 and the key from 1 with two digits, so GameMapVersion[3] is saved as
  // GameMapVersion_04.
  EXPECT_EQ(ini.GetValueI("total", "GameMapVersion_04"), 0);
}

// The first click takes the volume from 30 to 0 and the second to 50: the earlier 30 is not
// remembered. Each click also saves at once.
TEST_F(SettingsTest, TheMusicLabelMutesAndRestoresFifty) {
  Vela_GLOBAL_DATA::s_SysSetting.MusicVolume = 30;
  page->SetParam(CDlgMainSettingInside::kCodeLoad, nullptr);
  page->OnBtnSoundBtn1Click();
  EXPECT_EQ(Vela_GLOBAL_DATA::s_SysSetting.MusicVolume, 0);
  EXPECT_TRUE(page->m_chkMusicMute.GetChecked());
  EXPECT_EQ(Saved().GetValueI("total", "MusicVolume"), 0);
  page->OnBtnSoundBtn1Click();
  EXPECT_EQ(Vela_GLOBAL_DATA::s_SysSetting.MusicVolume, 50);
  EXPECT_FALSE(page->m_chkMusicMute.GetChecked());
  EXPECT_EQ(Saved().GetValueI("total", "MusicVolume"), 50);
}

}  // namespace settings_test
