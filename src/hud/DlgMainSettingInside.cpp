/*
 * Edits the sound and language fields of the global s_SysSetting through a page of controls.
 * SetParam with kCodeLoad copies the settings into the controls, at start and again when the frame
 * resets them. In the other direction each volume handler reads its slider, writes the setting,
 * passes the volume to the sound controller, saves and then updates the mute box. The mute boxes
 * and label taps work by moving the slider first and then calling the same volume handler.
 */
#include "hud/DlgMainSettingInside.h"

#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SoundController.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgMainSettingInside, CDlgMainSettingInside::IDD);

namespace {

// The language label ("current language"), in the player's language.
constexpr int kTextLanguageLabel = 57040063;

// The value is a copy taken before the first SetValue, so a change handler that writes the global
// volume could not alter what the second call sets. The range goes in before either value.
void SetupSlider(CCtrlSlider& slider, int value) {
  slider.m_nMin = 0;
  slider.m_nMax = 100;
  slider.SetValue(0);
  slider.SetValue(value);
}

}  // namespace

void CDlgMainSettingInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_STATIC_1001, m_st1001);
  DDX_Control(data, IDC_STATIC_1002, m_st1002);
  DDX_Control(data, IDC_CHECK_LEADER, m_chkLeader);
  DDX_Control(data, IDC_IMG_1004, m_img1004);
  DDX_Control(data, IDC_STATIC_1005, m_st1005);
  DDX_Control(data, IDC_STATIC_MUSIC, m_stMusic);
  DDX_Control(data, IDC_STATIC_SOUND, m_stSound);
  DDX_Control(data, IDC_CHECK_MUSIC_MUTE, m_chkMusicMute);
  DDX_Control(data, IDC_CHECK_SOUND_MUTE, m_chkSoundMute);
  DDX_Control(data, IDC_SLIDER_MUSIC, m_sliderMusic);
  DDX_Control(data, IDC_SLIDER_SOUND, m_sliderSound);
  DDX_Control(data, IDC_STATIC_LANGUAGE, m_stLanguage);
  DDX_Control(data, IDC_COMBO_LANGUAGE, m_comboLanguage);
}

void CDlgMainSettingInside::BindEvent() {
  m_sliderMusic.m_OnValueChanged.bind(this, &CDlgMainSettingInside::ChgMusicVolume);
  m_sliderSound.m_OnValueChanged.bind(this, &CDlgMainSettingInside::ChgSoundVolume);
  m_chkMusicMute.m_OnClick.bind(this, &CDlgMainSettingInside::OnBtnSoundBtn1Click);
  m_chkSoundMute.m_OnClick.bind(this, &CDlgMainSettingInside::OnBtnSoundBtn2Click);
  m_chkLeader.m_OnClick.bind(this, &CDlgMainSettingInside::OnBtnCheckClick);
  m_comboLanguage.m_OnSelChanged.bind(this, &CDlgMainSettingInside::OnConfirmLang);
}

bool CDlgMainSettingInside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  const int edition = get_VerLanguageType();
  // Other editions keep whatever text the label already has.
  if (edition >= 0 && edition < 3)
    m_stLanguage.SetWindowTextWithUTF8(getIMultLangController()->get_SysResStringByID(kTextLanguageLabel));
  m_comboLanguage.SetEnabled(false);
  // Shown checked and locked, in line with the code below, which writes ShowLeaderCmd as 1
  // wherever it sets it.
  m_chkLeader.SetChecked(true);
  m_chkLeader.SetStatus(enSTATUS_DISABLED);
  SetParam(kCodeLoad, nullptr);
  return true;
}

void CDlgMainSettingInside::SetParam(int code, void*) {
  SYS_SETTING& settings = Vela_GLOBAL_DATA::s_SysSetting;
  if (code == kCodeLoad) {
    // Mute has no setting of its own: a volume of 0 is what counts as muted.
    m_chkMusicMute.SetChecked(settings.MusicVolume == 0);
    m_chkSoundMute.SetChecked(settings.SoundVolume == 0);
    // The old rows go first, since a load can run again after a reset and would otherwise list
    // each language twice.
    CCtrlList& rows = m_comboLanguage.m_dropList.m_listRows;
    while (rows.GetRowCount() > 0) m_comboLanguage.m_dropList.DeleteItem(0);
    const std::vector<LANG_SETTING>& languages = getIMultLangController()->GetLanguages();
    for (const LANG_SETTING& language : languages) m_comboLanguage.AppendWithUTF8(language.ShowText.c_str());
    // The saved language is an index into this list. With three languages, 0 to 2 are shown, while
    // -1 or 3 leaves the text alone.
    if (settings.SysLanguage >= 0 && settings.SysLanguage < static_cast<int>(languages.size())) {
      m_comboLanguage.SetWindowTextWithUTF8(languages[settings.SysLanguage].ShowText.c_str());
    }
    SetupSlider(m_sliderMusic, settings.MusicVolume);
    SetupSlider(m_sliderSound, settings.SoundVolume);
  } else if (code == kCodeSaveLanguage) {
    settings.ShowLeaderCmd = 1;
    int row = 0;
    int col = 0;
    m_comboLanguage.GetSelPos(row, col);
    // Rows are appended in the order of GetLanguages, so the row is the language index; a negative
    // row keeps the former choice.
    if (row >= 0) settings.SysLanguage = row;
    Vela_GLOBAL_DATA::SaveSysSetting();
  }
}

void CDlgMainSettingInside::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event != enREFEVENT_MOUSECLICKED) return;
  // The source is matched by address, so a tap on a label runs the same toggle as its mute box.
  if (source == &m_stMusic) OnBtnSoundBtn1Click();
  if (source == &m_stSound) OnBtnSoundBtn2Click();
}

void CDlgMainSettingInside::ChgMusicVolume(unsigned, long) {
  // Both parameters are ignored and the slider is read instead, which lets the toggles call this
  // with zeros.
  const int volume = m_sliderMusic.GetValue();
  Vela_GLOBAL_DATA::s_SysSetting.MusicVolume = volume;
  getSoundCtroller()->setMusicVolume(volume);
  Vela_GLOBAL_DATA::SaveSysSetting();
  m_chkMusicMute.SetChecked(volume == 0);
}

void CDlgMainSettingInside::ChgSoundVolume(unsigned, long) {
  const int volume = m_sliderSound.GetValue();
  Vela_GLOBAL_DATA::s_SysSetting.SoundVolume = volume;
  getSoundCtroller()->setSoundVolume(volume);
  Vela_GLOBAL_DATA::SaveSysSetting();
  m_chkSoundMute.SetChecked(volume == 0);
}

void CDlgMainSettingInside::OnBtnSoundBtn1Click() {
  // The former volume is not remembered: 70 goes to 0, and the next click gives 50. The slider has
  // to move before the handler reads it.
  m_sliderMusic.SetValue(m_sliderMusic.GetValue() == 0 ? kUnmuteVolume : 0);
  ChgMusicVolume(0, 0);
}

void CDlgMainSettingInside::OnBtnSoundBtn2Click() {
  m_sliderSound.SetValue(m_sliderSound.GetValue() == 0 ? kUnmuteVolume : 0);
  ChgSoundVolume(0, 0);
}

void CDlgMainSettingInside::OnBtnCheckClick() {
  Vela_GLOBAL_DATA::s_SysSetting.ShowLeaderCmd = 1;
  Vela_GLOBAL_DATA::SaveSysSetting();
}

void CDlgMainSettingInside::OnConfirmLang() {
  int row = 0;
  int col = 0;
  m_comboLanguage.GetSelPos(row, col);
  // Without a selected row nothing is written or saved.
  if (row < 0) return;
  Vela_GLOBAL_DATA::s_SysSetting.SysLanguage = row;
  Vela_GLOBAL_DATA::SaveSysSetting();
}
