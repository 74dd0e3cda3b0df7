#include "hud/ChatColor.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/ConstructorCtrl.h"

const char* const GUI_COLOR_FILE = "ini/chatcolor.ini";

std::map<int, std::string> g_ColorIndex;
int g_sysColorIndex = 0;
int g_wordColorIndex = 0;
int g_rangeColorIndex = 0;
int g_armColorIndex = 0;
int g_personalColorIndex = 0;
int g_specialIndex = 0;
bool b_ColorInit = false;

namespace chat_color {

constexpr const char* kChatColorSection = "colorindex";
constexpr const char* kDefaultColourText = "0xd2c2b2";

// Each table colour read once, in ascending index order, for the reverse
// lookup the chat input makes for every character it writes back.
struct ScannedColour {
  int index;
  bool scanned;
  unsigned value;
};
std::vector<ScannedColour>& Scanned() {
  static std::vector<ScannedColour> scanned;
  return scanned;
}

// Leading decimal digits with an optional sign, as the file's numbers are
// read; 0 when there are none, clamped to the int range.
int DecimalValue(const std::string& text) {
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

// The index a key names when it is written as "%d" writes it; -1 else.
int KeyIndex(const std::string& key) {
  if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return -1;
  long long n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n > INT_MAX ? -1 : static_cast<int>(n);
}

void ClearTable() {
  g_ColorIndex.clear();
  Scanned().clear();
  g_sysColorIndex = g_wordColorIndex = g_rangeColorIndex = 0;
  g_armColorIndex = g_personalColorIndex = g_specialIndex = 0;
}

}  // namespace chat_color

bool ScanColourText(const std::string& text, const char* prefix, unsigned& out) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  // What follows the prefix reads as scanf's %x reads it.
  const char* digits = text.c_str() + n;
  char* end = nullptr;
  const unsigned long value = std::strtoul(digits, &end, 16);
  if (end == digits) return false;
  out = static_cast<unsigned>(value);
  return true;
}

void LoadChatColorIndex(const char* path) {
  using namespace chat_color;
  ClearTable();
  b_ColorInit = true;
  CIniCore ini;
  if (!ini.ReadIni(path) || !ini.SearchSection(kChatColorSection)) return;
  const int maxIndex = DecimalValue(ini.GetSectionValue(kChatColorSection, "max_index"));
  // The keys the file holds, not every number up to max_index: a bad
  // max_index must not make a long loop.
  if (maxIndex >= 0) {
    for (const std::string& key : ini.GetIni()->GetKeys(kChatColorSection)) {
      const int index = KeyIndex(key);
      if (index < 0 || index > maxIndex) continue;
      std::string value = ini.GetSectionValue(kChatColorSection, key);
      if (value.empty()) continue;
      g_ColorIndex[index] = value;
    }
  }
  for (const auto& entry : g_ColorIndex) {
    unsigned value = 0;
    const bool scanned = ScanColourText(entry.second, "0x", value);
    Scanned().push_back({entry.first, scanned, value});
  }
  const struct {
    const char* key;
    int* index;
  } kinds[] = {{"sindex", &g_sysColorIndex},  {"windex", &g_wordColorIndex},     {"rindex", &g_rangeColorIndex},
               {"aindex", &g_armColorIndex}, {"pindex", &g_personalColorIndex}, {"specialindex", &g_specialIndex}};
  for (const auto& kind : kinds) {
    const std::string value = ini.GetSectionValue(kChatColorSection, kind.key);
    if (!value.empty()) *kind.index = DecimalValue(value);
  }
}

void ReadChatColorIndex() {
  if (!b_ColorInit) LoadChatColorIndex(GUI_COLOR_FILE);
}

void MapColor(int index, std::string& out) {
  ReadChatColorIndex();
  const auto it = g_ColorIndex.find(index);
  out = it == g_ColorIndex.end() ? chat_color::kDefaultColourText : it->second;
}

unsigned GetColorWithIndex(int index) {
  ReadChatColorIndex();
  const auto it = g_ColorIndex.find(index);
  if (it == g_ColorIndex.end()) return kChatDefaultColour;
  unsigned value = 0;
  return ScanColourText(it->second, "0x", value) ? value : 0;
}

bool GetColorIndexStr(unsigned colour, std::string& out) {
  ReadChatColorIndex();
  for (const chat_color::ScannedColour& entry : chat_color::Scanned()) {
    if (entry.scanned && entry.value == colour) {
      out = std::to_string(entry.index);
      return true;
    }
  }
  return false;
}

int GetTypeColorIndex(int kind) {
  ReadChatColorIndex();
  switch (kind) {
    case enCHAT_KIND_SYSTEM: return g_sysColorIndex;
    case enCHAT_KIND_WORLD: return g_wordColorIndex;
    case enCHAT_KIND_NATION: return g_rangeColorIndex;
    case enCHAT_KIND_CORPS: return g_armColorIndex;
    case enCHAT_KIND_PRIVATE: return g_personalColorIndex;
    case enCHAT_KIND_SPECIAL: return g_specialIndex;
    case enCHAT_KIND_HERO: return kHeroLinkColorIndex;
    default: return 0;
  }
}
