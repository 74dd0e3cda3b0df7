// Reads arbitrary bytes as one of the player's own files of the documents
// folder, picked by the first byte: the stored accounts ("user.ini"), the
// settings ("syssetting.ini") or the cached server list ("server.ini", read
// as the server list dialog opens). Each is then written as the client
// writes it and read back: the accounts keep the one just remembered and
// hold no password in the file, the settings read back as they were written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzRoot.h"
#include "GameRoot.h"
#include "MemoryCredentialStore.h"
#include "core/GlobalData.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/UserAccounts.h"
#include "platform/CIniFile.h"
#include "platform/Paths.h"
#include "ui/UI.h"

namespace playerfiles_fuzz {

void Setup() {
  fuzzsupport::MakeGameRoot();
  static testsupport::MemoryCredentialStore store;
}

void Accounts() {
  CUserAccounts accounts;
  accounts.Load();
  const std::string name = "fuzzed player";
  if (!accounts.Remember(name, "a secret", false)) return;  // the folder refused the write
  CUserAccounts again;
  if (!again.Load() || again.Find(name) == 0) std::abort();
  CIniFile written;
  if (!written.ReadFile(CUserAccounts::FilePath())) std::abort();
  for (const CIniFile::Section& section : written.GetSections()) {
    if (*written.GetValue(section.name, "password")) std::abort();
  }
}

void Settings() {
  Vela_GLOBAL_DATA::LoadSysSetting();
  const SYS_SETTING read = Vela_GLOBAL_DATA::s_SysSetting;
  if (!Vela_GLOBAL_DATA::SaveSysSetting()) return;
  Vela_GLOBAL_DATA::LoadSysSetting();
  const SYS_SETTING& back = Vela_GLOBAL_DATA::s_SysSetting;
  if (back.MusicEnabled != read.MusicEnabled || back.SoundEnabled != read.SoundEnabled ||
      back.ShowLeaderCmd != read.ShowLeaderCmd || back.MusicVolume != read.MusicVolume ||
      back.SoundVolume != read.SoundVolume || back.SysLanguage != read.SysLanguage)
    std::abort();
  for (int i = 0; i < SYS_SETTING::kMapVersions; ++i) {
    if (back.GameMapVersion[i] != read.GameMapVersion[i]) std::abort();
  }
}

void ServerList() {
  static CDlgServerInsideBg* list = [] {
    const int handle = GetUI()->CreateDialog(CDlgServerInsideBg::IDD, 0);
    auto* dlg = dynamic_cast<CDlgServerInsideBg*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
    if (!dlg) std::abort();
    return dlg;
  }();
  list->ReadCache();
}

}  // namespace playerfiles_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (playerfiles_fuzz::Setup(), true);
  (void)ready;
  if (size < 1) return 0;
  const int which = data[0] % 3;
  const char* const names[] = {"/user.ini", "/syssetting.ini", "/server.ini"};
  const std::string path = platform::DocumentsDir() + names[which];
  if (!fuzzsupport::WriteInput(path, data + 1, size - 1)) std::abort();
  if (which == 0) playerfiles_fuzz::Accounts();
  if (which == 1) playerfiles_fuzz::Settings();
  if (which == 2) playerfiles_fuzz::ServerList();
  std::remove(path.c_str());
  return 0;
}
