#include "platform/ClientSettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/CIniFile.h"
#include "platform/Paths.h"

// The receive thread reads keys too, hence the lock.
struct ClientSettings::Data {
  std::mutex lock;
  bool loaded = false;
  CIniFile ini;

  // Both files, read on first use; the caller holds the lock.
  const CIniFile& Ini();
  void Load();
};

namespace {

// Every key the program reads, as section and key. A key missing from both
// files would read as an empty text or 0 in silence ("wifi" as no network, a
// key of 0 as a cipher), so start-up names it instead.
const char* const kNeededKeys[][2] = {
    {"net", "CryptKey"},          {"net", "ClientStartKey"},      {"net", "ServerStartKey"},
    {"net", "LoginPlatformText"}, {"net", "PassportToken"},       {"net", "PlatformAccountSuffix"},
    {"net", "PassportUrl"},       {"net", "PassportUrlEdition0"}, {"net", "PlatformPassportUrl"},
    {"net", "ServerListUrl"},     {"net", "PlainPasswordOverHttp"}, {"net", "HttpTimeoutMs"},
    {"net", "MaxMessageBytes"},   {"net", "MaxQueuedPackets"},    {"net", "DebugLog"},
    {"engine", "ResPackKey"},     {"engine", "StrResRotation"},   {"engine", "FontScrambleByte"},
    {"platform", "NetType"},      {"platform", "HomePage"},       {"platform", "ForumPage"},
    {"platform", "ServicePage"},  {"platform", "RegisterPage"},   {"update", "ServerCount"},
};

long long ParseNumber(const std::string& text) {
  if (text.empty()) return 0;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long n;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Hex values are bit patterns (keys): all 64 bits are kept.
    if (!std::isxdigit(static_cast<unsigned char>(text[2]))) return 0;
    n = static_cast<long long>(std::strtoull(begin + 2, &end, 16));
  } else {
    n = std::strtoll(begin, &end, 10);
  }
  if (errno != 0 || *end != '\0') return 0;
  return n;
}

}  // namespace

// Reading the documents file after the bundle's makes its keys replace the
// bundle's one by one.
void ClientSettings::Data::Load() {
  ini = CIniFile();
  ini.ReadFile(platform::BundleDir() + "/ini/client.ini");
  ini.ReadFile(platform::DocumentsDir() + "/client.ini");
  loaded = true;
}

const CIniFile& ClientSettings::Data::Ini() {
  if (!loaded) Load();
  return ini;
}

ClientSettings::ClientSettings() : m_data(new Data) {}

ClientSettings& GetClientSettings() {
  static ClientSettings* settings = new ClientSettings;
  return *settings;
}

std::string ClientSettings::GetString(const std::string& section, const std::string& key) const {
  std::lock_guard<std::mutex> hold(m_data->lock);
  const CIniFile::Value* v = m_data->Ini().FindValue(section, key);
  return v ? v->value : std::string();
}

long long ClientSettings::GetInt(const std::string& section, const std::string& key) const {
  return ParseNumber(GetString(section, key));
}

bool ClientSettings::Has(const std::string& section, const std::string& key) const {
  std::lock_guard<std::mutex> hold(m_data->lock);
  return m_data->Ini().FindValue(section, key) != nullptr;
}

std::string ClientSettings::MissingKey() const {
  for (const auto& needed : kNeededKeys) {
    if (!Has(needed[0], needed[1])) return "[" + std::string(needed[0]) + "] " + needed[1];
  }
  return "";
}

void ClientSettings::Reload() {
  std::lock_guard<std::mutex> hold(m_data->lock);
  m_data->Load();
}
