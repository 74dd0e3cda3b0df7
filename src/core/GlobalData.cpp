/*
 * Holds the storage of the shared game state and moves the settings between memory, the settings
 * file and the sound controller. Loading sets defaults, lays the file's values over them and then
 * applies the result; saving walks the same list of settings, so a key added there is both read
 * and written. The remaining functions copy entries out of the cached maps or turn server replies
 * into the user record and the favourite list.
 */
#include "core/GlobalData.h"

#include <cstdio>

#include "core/SoundController.h"
#include "engine/BaseFunc.h"
#include "platform/CIniFile.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"
#include "ui/IniFile.h"

int Vela_GLOBAL_DATA::s_OwnerNationID = -1;
std::map<int, SOLDIER_INFO> Vela_GLOBAL_DATA::s_mapSoldierInfo;
bool Vela_GLOBAL_DATA::bFirring = false;
std::vector<int> Vela_GLOBAL_DATA::vecFireCityId;
USER_INFO Vela_GLOBAL_DATA::s_CurUser;
ACCOUNT_INFO Vela_GLOBAL_DATA::s_CurAccount;
std::map<unsigned, MANOR_INFO> Vela_GLOBAL_DATA::s_mapManor;
std::map<unsigned, Json::Value> Vela_GLOBAL_DATA::s_mapJson704;
std::vector<int> Vela_GLOBAL_DATA::s_vecFavCity;
std::map<int, int> Vela_GLOBAL_DATA::s_mapCitys;
std::map<int, NATION_INFO> Vela_GLOBAL_DATA::s_mapNation;
CMyPos Vela_GLOBAL_DATA::s_MainMapInitViewPos;
std::map<unsigned, std::vector<int>> Vela_GLOBAL_DATA::s_mapAreaCitys;
SYS_SETTING Vela_GLOBAL_DATA::s_SysSetting;
Json::Value Vela_GLOBAL_DATA::s_Json1722;
battle_json Vela_GLOBAL_DATA::m_battleJson;

namespace {

const char kSection[] = "total";

std::string SettingsPath() { return platform::DocumentsDir() + "/syssetting.ini"; }

// Pads the number to two digits: 1 gives "GameMapVersion_01" and 10 gives "GameMapVersion_10".
std::string MapVersionKey(int number) {
  char key[32];
  std::snprintf(key, sizeof key, "GameMapVersion_%02d", number);
  return key;
}

// Calls f(key, int&) for every int setting and b(key, uint8_t&) for the
// three switches, so loading and saving walk one list.
template <typename IntFn, typename ByteFn>
void ForEachSetting(SYS_SETTING& s, IntFn f, ByteFn b) {
  b("ShowLeaderCmd", s.ShowLeaderCmd);
  b("MusicEnabled", s.MusicEnabled);
  b("SoundEnabled", s.SoundEnabled);
  f("MusicVolume", s.MusicVolume);
  f("SoundVolume", s.SoundVolume);
  f("SysLanguage", s.SysLanguage);
  // Keys count from 1 and the array from 0, so GameMapVersion[0] is stored under "_01".
  for (int i = 0; i < SYS_SETTING::kMapVersions; ++i) f(MapVersionKey(i + 1), s.GameMapVersion[i]);
}

}  // namespace

int get_VerLanguageType() { return 2; }

void SYS_SETTING::init() {
  ShowLeaderCmd = 1;
  MusicEnabled = 1;
  SoundEnabled = 1;
  MusicVolume = 50;
  SoundVolume = 50;
  // The default language comes from the edition number, 2, and not from the 0 the field is
  // declared with.
  SysLanguage = get_VerLanguageType();
  for (int& v : GameMapVersion) v = 0;
}

void Vela_GLOBAL_DATA::LoadSysSetting() {
  // Must come before the file is read, because a key that fails to read leaves its field as it is.
  s_SysSetting.init();
  IniFile ini;
  const std::string path = SettingsPath();
  if (ini.Open(path.c_str(), true)) {
    auto readInt = [&](const std::string& key, int& value) {
      // The number is read into a local and copied only on success, so a failed read cannot
      // disturb the default.
      int32_t number = 0;
      if (ini.ReadNum(kSection, key.c_str(), &number, 10)) value = number;
    };
    auto readByte = [&](const std::string& key, uint8_t& value) {
      int32_t number = 0;
      // Folds every non-zero number to 1; a stored 256 would otherwise be cut to 0 in the uint8_t
      // and switch the setting off.
      if (ini.ReadNum(kSection, key.c_str(), &number, 10)) value = number != 0 ? 1 : 0;
    };
    ForEachSetting(s_SysSetting, readInt, readByte);
    ini.Close(true);
  }
  // Runs even when the file did not open, so the sound controller then gets the defaults.
  ApplySysSetting();
}

bool Vela_GLOBAL_DATA::SaveSysSetting() {
  CIniFile ini;
  ini.SetPath(SettingsPath());
  // Reading first keeps the file's other lines, since WriteFile() puts out what this object holds.
  ini.ReadFile();  // a missing file starts empty
  auto writeInt = [&](const std::string& key, int& value) { ini.SetValueI(kSection, key, value, true); };
  auto writeByte = [&](const std::string& key, uint8_t& value) { ini.SetValueI(kSection, key, value, true); };
  ForEachSetting(s_SysSetting, writeInt, writeByte);
  if (!ini.WriteFile()) {
    LogMsg("settings file %s cannot be written", SettingsPath().c_str());
    return false;
  }
  return true;
}

// Switches and volumes are handed over before the music is started, so playback begins with the
// current settings.
void Vela_GLOBAL_DATA::ApplySysSetting() {
  ISoundController* sound = getSoundCtroller();
  const SYS_SETTING& s = s_SysSetting;
  sound->setMusicEnabled(s.MusicEnabled != 0);
  sound->setSoundEnabled(s.SoundEnabled != 0);
  sound->setMusicVolume(s.MusicVolume);
  sound->setSoundVolume(s.SoundVolume);
  if (s.MusicEnabled)
    sound->playMusic("");
  else
    sound->stopMusic();
  // Sound effects are only ever stopped here; switching them on starts nothing, unlike the music.
  if (!s.SoundEnabled) sound->stopSound();
}

void Vela_GLOBAL_DATA::GetNationNameByID(int nationId, std::string& name) {
  auto it = s_mapNation.find(nationId);
  name = it == s_mapNation.end() ? std::string() : it->second.strName;
}

int Vela_GLOBAL_DATA::GetManorInfo(unsigned manorId, Json::Value& reply) {
  auto it = s_mapJson704.find(manorId);
  // On a miss the reply is left untouched, so callers must check the result before using it.
  if (it == s_mapJson704.end()) return 0;
  reply = it->second;
  return 1;
}

void Vela_GLOBAL_DATA::ReadFavouriteCities(const Json::Value& reply) {
  // Cleared before the reply is checked: one without a "bookmarks" array leaves the list empty,
  // not the old favourites in place.
  s_vecFavCity.clear();
  const Json::Value& marks = jsonget::Member(reply, "bookmarks");
  if (!marks.isArray()) return;
  for (const Json::Value& id : marks) s_vecFavCity.push_back(jsonget::ToInt(id));
}

// Fills only the record it is given. The flags bLoginMark, bLoginHaveLotGold, bRefreshType and
// bCanSkipTask keep their values, as do iAccountType and iHeroNumMax, and s_OwnerNationID is not
// updated from "nationID".
void ReadOwnUserFields(const Json::Value& reply, USER_INFO& user) {
  user.iUserID = jsonget::Int(reply, "id");
  user.iIcon = jsonget::Int(reply, "icon");
  user.dCoin = jsonget::Double(reply, "coin");
  user.iCapitalID = jsonget::Int(reply, "capitalID");
  user.iFreeBuyResourceNum = jsonget::Int(reply, "freebuyResourceNum");
  const Json::Value& pos = jsonget::Member(reply, "capitalPos");
  user.iCapitalX = jsonget::ToInt(jsonget::Element(pos, 0));
  user.iCapitalY = jsonget::ToInt(jsonget::Element(pos, 1));
  user.strNickname = jsonget::String(reply, "nickname");
  user.iSex = jsonget::Int(reply, "sex");
  user.strNation = jsonget::String(reply, "nation");
  user.iNationID = jsonget::Int(reply, "nationID");
  user.iCorpsID = jsonget::Int(reply, "corpsID");
  user.iDroit = jsonget::Int(reply, "droit");
  user.strOfficial = jsonget::String(reply, "official");
  // Derived from the iDroit read just above, so it has to stay after that line.
  user.bKing = user.iDroit == 9;
  user.iCourtTribute = jsonget::Int(reply, "courtTribute");
  user.iNobility = jsonget::Int(reply, "nobility");
  user.iGuideStep = jsonget::Int(reply, "guideStep");
  user.bOpenRefreshHero50 = jsonget::Int(reply, "openRefreshHero50") == 1;
  user.bHaveLotGold = jsonget::Int(reply, "haveLotGold") != 0;
  user.iNextRefreshEquipTimeA = jsonget::Int(reply, "nextRefreshEquipTimeA");
  user.iNextRefreshEquipTimeB = jsonget::Int(reply, "nextRefreshEquipTimeB");
  user.iNextRefreshHeroTimeA = jsonget::Int(reply, "nextRefreshHeroTimeA");
  user.iNextRefreshHeroTimeB = jsonget::Int(reply, "nextRefreshHeroTimeB");
  user.iNextRefreshHeroTimeC = jsonget::Int(reply, "nextRefreshHeroTimeC");
}
