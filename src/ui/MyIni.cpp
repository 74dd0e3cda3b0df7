#include "ui/MyIni.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/BaseFunc.h"
#include "engine/SoftCheck.h"
#include "ui/UITextTools.h"

namespace {

// Lines are read in pieces of this size; a longer line is several lines.
constexpr int kLineBuffer = 1024;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsKeyLine(char c) {
  return !std::strchr("\t\n\r /;=\\", c);
}

}  // namespace

std::unique_ptr<CMyIni> CMyIni::CreateNew(const char* path, bool log) {
  if (IF_NOT(path)) return nullptr;
  auto ini = std::make_unique<CMyIni>(log);
  if (!ini->Open(path)) return nullptr;
  return ini;
}

bool CMyIni::Open(const char* path) {
  m_mapSection.clear();
  m_vecSection.clear();
  if (!path) return false;
  FILE* f = CQfopen(path, "rb");
  if (!f) return false;
  std::string section;
  char line[kLineBuffer];
  while (std::fgets(line, sizeof line, f)) ParseLine(line, section);
  std::fclose(f);
  m_strFile = path;
  return true;
}

void CMyIni::ParseText(const std::string& text) {
  m_mapSection.clear();
  m_vecSection.clear();
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    // The same pieces as reading the file would give.
    for (size_t piece = start; piece < end; piece += kLineBuffer - 1) {
      const size_t n = std::min(end - piece, static_cast<size_t>(kLineBuffer - 1));
      ParseLine(text.substr(piece, n).c_str(), section);
    }
    start = end;
  }
}

void CMyIni::ParseLine(const char* raw, std::string& section) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (line.size() <= 2) return;
  if (line[0] == '[') {
    const size_t close = line.find(']');
    if (close != std::string::npos) {
      section = Lower(line.substr(1, close - 1));
      // A repeated section starts over.
      if (m_mapSection.count(section)) {
        m_vecSection.erase(std::remove(m_vecSection.begin(), m_vecSection.end(), section), m_vecSection.end());
      }
      m_mapSection[section] = SECTION();
      m_vecSection.push_back(section);
      return;
    }
  }
  if (!StartsKeyLine(line[0]) || section.empty()) return;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  std::string key = line.substr(0, eq);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  size_t v = eq + 1;
  while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
  const size_t stop = line.find_first_of("\t\r\n;", v);
  const std::string value = line.substr(v, stop == std::string::npos ? std::string::npos : stop - v);
  m_mapSection[section].values[Lower(key)] = value;
}

bool CMyIni::SearchSection(const char* name) const {
  if (!name) return false;
  return m_mapSection.count(Lower(name)) != 0;
}

const char* CMyIni::GetString(const char* section, const char* key) const {
  if (IF_NOT(section && key)) return nullptr;
  auto s = m_mapSection.find(Lower(section));
  if (s == m_mapSection.end()) {
    if (m_bLog) LogMsg("section[%s] not found in %s!", section, m_strFile.c_str());
    return nullptr;
  }
  auto k = s->second.values.find(Lower(key));
  if (k == s->second.values.end()) {
    if (m_bLog) LogMsg("section[%s], index[%s] not found in %s!", section, key, m_strFile.c_str());
    return nullptr;
  }
  return k->second.c_str();
}

std::vector<std::string> CMyIni::GetKeys(const char* section) const {
  std::vector<std::string> keys;
  if (!section) return keys;
  auto s = m_mapSection.find(Lower(section));
  if (s == m_mapSection.end()) return keys;
  for (const auto& entry : s->second.values) keys.push_back(entry.first);
  return keys;
}
