#pragma once
// The settings page (dialog 309, inside 308): music and sound volumes with
// their mute switches, the language, and the leader-command switch. Every
// change is saved at once.
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgMainSettingInside : public CMyDialog {
 public:
  enum {
    IDD = 309,
    IDC_STATIC_1001 = 1001,
    IDC_STATIC_1002 = 1002,
    IDC_CHECK_LEADER = 1003,
    IDC_IMG_1004 = 1004,
    IDC_STATIC_1005 = 1005,
    IDC_STATIC_MUSIC = 1006,
    IDC_STATIC_SOUND = 1007,
    IDC_CHECK_MUSIC_MUTE = 1008,
    IDC_CHECK_SOUND_MUTE = 1009,
    IDC_SLIDER_MUSIC = 1010,
    IDC_SLIDER_SOUND = 1011,
    IDC_STATIC_LANGUAGE = 1012,
    IDC_COMBO_LANGUAGE = 1013,
  };
  enum { kCodeLoad = 1, kCodeSaveLanguage = 2 };
  // The volume an unmuted switch restores.
  static constexpr int kUnmuteVolume = 50;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 1: the controls show the settings; 2: keeps the chosen language.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  // Taps on the two volume labels toggle their mute switches.
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void ChgMusicVolume(unsigned value, long unused);
  void ChgSoundVolume(unsigned value, long unused);
  void OnBtnSoundBtn1Click();
  void OnBtnSoundBtn2Click();
  void OnBtnCheckClick();
  void OnConfirmLang();

  CCtrlStatic m_st1001;
  CCtrlStatic m_st1002;
  CCtrlCheckBox m_chkLeader;
  CMyUIImage m_img1004;
  CCtrlStatic m_st1005;
  CCtrlStatic m_stMusic;
  CCtrlStatic m_stSound;
  CCtrlCheckBox m_chkMusicMute;
  CCtrlCheckBox m_chkSoundMute;
  CCtrlSlider m_sliderMusic;
  CCtrlSlider m_sliderSound;
  CCtrlStatic m_stLanguage;
  CCtrlComboBox m_comboLanguage;
};
