/*
 * Parses layout text in two stages. Index scans the whole text and records the byte range of each
 * section's lines; Section turns a range into a key map on first request and keeps it in m_parsed.
 * Names and keys are lower-cased both when stored and when looked up, which makes lookups
 * case-insensitive. m_parseLock guards the ranges and the parsed maps, but m_text is replaced
 * outside it, so loading has to finish before other threads look anything up.
 */
#include "ui/MyIni.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/BaseFunc.h"
#include "engine/SoftCheck.h"
#include "ui/UITextTools.h"

namespace {

// Lines are read in pieces of this size less one; a longer line is several
// lines.
constexpr size_t kLineBuffer = 1024;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsKeyLine(char c) {
  // strchr also finds the terminating zero, so a zero character does not start a key line either.
  return !std::strchr("\t\n\r /;=\\", c);
}

// Calls piece(at, size) for each piece of text[begin, end) in order: each
// line (through its line feed) in pieces of kLineBuffer - 1 bytes.
template <typename Piece>
void ForEachPiece(const std::string& text, size_t begin, size_t end, Piece piece) {
  while (begin < end) {
    const size_t feed = text.find('\n', begin);
    const size_t lineEnd = feed == std::string::npos || feed >= end ? end : feed + 1;
    // A line of 2,500 bytes comes out as pieces of 1,023, 1,023 and 454.
    for (size_t at = begin; at < lineEnd; at += kLineBuffer - 1) piece(at, std::min(lineEnd - at, kLineBuffer - 1));
    begin = lineEnd;
  }
}

// A piece as a line: up to a zero byte, without its line feed.
std::string LineOf(const std::string& text, size_t at, size_t size) {
  std::string line(text.data() + at, strnlen(text.data() + at, size));
  // A carriage return before the feed stays in the line; ParseKeyLine ends the value there.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

// The lower-case name of a section header line; false for any other line.
bool HeaderName(const std::string& line, std::string& name) {
  // A bare "[]" is too short to be a header, but "[]" with anything after it, even a carriage
  // return, yields an empty name, which Index treats separately.
  if (line.size() <= 2 || line[0] != '[') return false;
  const size_t close = line.find(']');
  if (close == std::string::npos) return false;
  name = Lower(line.substr(1, close - 1));
  return true;
}

void ParseKeyLine(const std::string& line, CMyIni::SECTION& into) {
  // At least three characters are needed, so "a=1" is accepted while "a=" leaves no key behind.
  if (line.size() <= 2 || !StartsKeyLine(line[0])) return;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  std::string key = line.substr(0, eq);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  size_t v = eq + 1;
  while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
  // "Width = 120 ; px" gives the key "width" and the value "120 ": blanks before the value are
  // skipped, the one before the semicolon stays.
  const size_t stop = line.find_first_of("\t\r\n;", v);
  into.values[Lower(key)] = line.substr(v, stop == std::string::npos ? std::string::npos : stop - v);
}

}  // namespace

std::unique_ptr<CMyIni> CMyIni::CreateNew(const char* path, bool log) {
  if (IF_NOT(path)) return nullptr;
  auto ini = std::make_unique<CMyIni>(log);
  if (!ini->Open(path)) return nullptr;
  return ini;
}

bool CMyIni::Open(const char* path) {
  // Emptied and indexed first, so a failed open leaves no sections of an earlier text.
  m_text.clear();
  Index();
  if (!path) return false;
  FILE* f = CQfopen(path, "rb");
  if (!f) return false;
  char buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) m_text.append(buffer, n);
  std::fclose(f);
  Index();
  m_strFile = path;
  return true;
}

void CMyIni::ParseText(const std::string& text) {
  m_text = text;
  Index();
}

void CMyIni::Index() {
  std::lock_guard<std::mutex> lock(m_parseLock);
  m_ranges.clear();
  m_vecSection.clear();
  m_parsed.clear();
  std::string current;
  bool inSection = false;
  ForEachPiece(m_text, 0, m_text.size(), [&](size_t at, size_t size) {
    std::string name;
    if (!HeaderName(LineOf(m_text, at, size), name)) return;
    // A header closes the section before it. In "[a]\nx=1\n[b]\n" the lines of a begin at 4 and
    // end at 8, where the header of b starts.
    if (inSection) m_ranges[current].end = at;
    // A repeated section starts over.
    if (m_ranges.count(name)) m_vecSection.erase(std::remove(m_vecSection.begin(), m_vecSection.end(), name), m_vecSection.end());
    m_vecSection.push_back(name);
    // Empty for now; the next header or the end of the text sets the real end.
    m_ranges[name] = Range{at + size, at + size};
    current = name;
    inSection = true;
  });
  if (inSection) m_ranges[current].end = m_text.size();
  // Lines under a header without a name belong to no section.
  auto unnamed = m_ranges.find("");
  if (unnamed != m_ranges.end()) unnamed->second.end = unnamed->second.begin;
}

const CMyIni::SECTION* CMyIni::Section(const std::string& lowerName) const {
  std::lock_guard<std::mutex> lock(m_parseLock);
  auto parsed = m_parsed.find(lowerName);
  if (parsed != m_parsed.end()) return &parsed->second;
  auto range = m_ranges.find(lowerName);
  if (range == m_ranges.end()) return nullptr;
  // Map entries do not move when others are added, so the returned pointer outlives the lock and
  // later parses, until Index clears the map.
  SECTION& section = m_parsed[lowerName];
  ForEachPiece(m_text, range->second.begin, range->second.end,
               [&](size_t at, size_t size) { ParseKeyLine(LineOf(m_text, at, size), section); });
  return &section;
}

bool CMyIni::SearchSection(const char* name) const {
  if (!name) return false;
  std::lock_guard<std::mutex> lock(m_parseLock);
  return m_ranges.count(Lower(name)) != 0;
}

const char* CMyIni::GetString(const char* section, const char* key) const {
  if (IF_NOT(section && key)) return nullptr;
  const SECTION* s = Section(Lower(section));
  if (!s) {
    if (m_bLog) LogMsg("section[%s] not found in %s!", section, m_strFile.c_str());
    return nullptr;
  }
  auto k = s->values.find(Lower(key));
  if (k == s->values.end()) {
    if (m_bLog) LogMsg("section[%s], index[%s] not found in %s!", section, key, m_strFile.c_str());
    return nullptr;
  }
  // Points into the parsed section, so it is valid only until the next Open or ParseText.
  return k->second.c_str();
}

std::vector<std::string> CMyIni::GetKeys(const char* section) const {
  std::vector<std::string> keys;
  if (!section) return keys;
  const SECTION* s = Section(Lower(section));
  if (!s) return keys;
  // The keys come in sorted order, not in file order.
  for (const auto& entry : s->values) keys.push_back(entry.first);
  return keys;
}
