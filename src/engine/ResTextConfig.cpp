/*
 * Loads four optional text files into in-memory tables and answers lookups on them. The loaders
 * read a file whole and hand its text to a parser, which can also be called directly with text.
 * Two parsers split the text into plain words, while the transition and detail-mesh parsers step
 * through it with a scanner that carries a position. The lookups read only those tables, so before
 * loading or after Destroy they report false, 0 or null.
 */
#include "engine/ResTextConfig.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/BaseFunc.h"

namespace {

// The files are "ini/immediate.ini", "ini/actiontransition.ini",
// "ini/MeshLod.ini" and "ini/BufferMotion.ini"; asset names are lower case on
// disk.
bool ReadText(const std::string& path, std::string& text) {
  // Binary mode keeps carriage returns in the text; the parsers here treat them as white space, so
  // either line ending works.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The whole word as a decimal number within [min, max].
bool ParseDecimal(const std::string& word, long long min, long long max, long long& value) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(word.c_str(), &end, 10);
  // Comparing end with the word's end refuses trailing characters such as "12x", and errno catches
  // values beyond 64 bits. The last test is needed because strtoll itself would skip leading white
  // space.
  return errno == 0 && end == word.c_str() + word.size() && value >= min && value <= max &&
         !std::isspace(static_cast<unsigned char>(word[0]));
}

// Reads text the way the formatted reads of the original files did: a
// literal must match where the reading stands, a number skips white space
// before it, and a line end in the format skips any white space.
class TextScanner {
 public:
  explicit TextScanner(const std::string& text) : m_text(text) {}

  bool AtEnd() {
    SkipSpace();
    return m_pos >= m_text.size();
  }
  std::string Word() {
    SkipSpace();
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    return m_text.substr(start, m_pos - start);
  }
  void SkipSpace() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
  }
  // Moves on only when the literal matches, and skips no white space first. m_pos never passes the
  // text's size, which compare requires; at the very end a non-empty literal just fails to match.
  bool Literal(const char* literal) {
    const size_t length = std::char_traits<char>::length(literal);
    if (m_text.compare(m_pos, length, literal) != 0) return false;
    m_pos += length;
    return true;
  }
  // An optionally signed decimal, saturated to [min, max].
  bool Number(long long min, long long max, long long& value) {
    SkipSpace();
    bool negative = false;
    if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) {
      negative = m_text[m_pos] == '-';
      ++m_pos;
    }
    const size_t start = m_pos;
    long long magnitude = 0;
    while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
      // Once another digit could overflow, further digits are passed over without being added. The
      // magnitude is by then far beyond 32 bits, so the clamp below still gives the right limit
      // for the ranges used in this file.
      if (magnitude < LLONG_MAX / 10) magnitude = magnitude * 10 + (m_text[m_pos] - '0');
      ++m_pos;
    }
    // A sign without digits fails too, and the position stays after the sign.
    if (m_pos == start) return false;
    value = negative ? -magnitude : magnitude;
    value = value < min ? min : value > max ? max : value;
    return true;
  }

 private:
  const std::string& m_text;
  size_t m_pos = 0;
};

// "[" digits "]" names an action; anything else is not a section.
bool SectionAction(const std::string& word, uint32_t& action) {
  if (word.size() < 3 || word.front() != '[' || word.back() != ']') return false;
  const std::string digits = word.substr(1, word.size() - 2);
  long long value = 0;
  // The first-digit test refuses a sign, which ParseDecimal would accept: "[+5]" is not a section,
  // "[5]" is action 5.
  if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !ParseDecimal(digits, 0, UINT32_MAX, value)) {
    return false;
  }
  action = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

void CResTextConfig::LoadImmediateIni(const std::string& folder) {
  std::string text;
  if (ReadText(folder + "/ini/immediate.ini", text)) ParseImmediate(text);
}

void CResTextConfig::ParseImmediate(const std::string& text) {
  std::set<int64_t>* current = nullptr;
  for (const std::string& word : Words(text)) {
    if (word[0] == ';') continue;
    if (word[0] == '[') {
      // The last character (the "]") is dropped, whatever it is.
      const std::string name = word.size() > 2 ? word.substr(1, word.size() - 2) : std::string();
      // The pointer stays good while more sections are added, since inserting into a std::map does
      // not move its elements. A section named again starts empty, so its last appearance wins.
      current = &m_mapImmediate[name];
      current->clear();
      continue;
    }
    long long id = 0;
    // Numbers before the first section and words that are not whole decimals are ignored.
    if (current && ParseDecimal(word, LLONG_MIN, LLONG_MAX, id)) current->insert(id);
  }
}

bool CResTextConfig::IsImmediate(const char* section, int64_t id) const {
  if (!section) return false;
  const auto it = m_mapImmediate.find(section);
  return it != m_mapImmediate.end() && it->second.count(id) > 0;
}

void CResTextConfig::CreateActionTransitionInfo(const std::string& folder) {
  const std::string path = folder + "/ini/actiontransition.ini";
  std::string text;
  if (ReadText(path, text)) ParseActionTransition(text, path);
}

void CResTextConfig::ParseActionTransition(const std::string& text, const std::string& path) {
  TextScanner scan(text);
  while (!scan.AtEnd()) {
    const std::string word = scan.Word();
    uint32_t action = 0;
    // Words outside a section are passed over, including pairs beyond a section's Count.
    if (!SectionAction(word, action)) continue;
    long long count = 0;
    scan.SkipSpace();
    bool ok = scan.Literal("Count=") && scan.Number(INT_MIN, INT_MAX, count);
    // Pairs gather here first, so a section that breaks off halfway leaves nothing of itself in
    // the table; sections finished earlier stay. A zero or negative count reads no pairs and is no
    // error.
    std::map<uint32_t, uint32_t> transitions;
    for (long long i = 0; ok && i < count; ++i) {
      long long index = 0, target = 0, time = 0;
      scan.SkipSpace();
      // The number after "Trans" is read only to get past it: pairs are matched by their order,
      // not by index. With "[100] Count=1 Trans0=200 Time0=50", the time from 100 to 200 becomes
      // 50.
      ok = scan.Literal("Trans") && scan.Number(0, UINT32_MAX, index) && scan.Literal("=") &&
           scan.Number(0, UINT32_MAX, target);
      scan.SkipSpace();
      ok = ok && scan.Literal("Time") && scan.Number(0, UINT32_MAX, index) && scan.Literal("=") &&
           scan.Number(0, UINT32_MAX, time);
      // Zero targets or times are not stored, which fits the lookup's use of 0 for a pair never
      // given.
      if (ok && target != 0 && time != 0) {
        transitions[static_cast<uint32_t>(target)] = static_cast<uint32_t>(time);
      }
    }
    if (!ok) {
      LogMsg("error data: %s of %s", word.c_str(), path.c_str());
      return;
    }
    // Merges into the action's existing entries: a repeated target takes the new time, the others
    // remain.
    for (const auto& [target, time] : transitions) m_mapActionTransition[action][target] = time;
  }
}

uint32_t CResTextConfig::GetActionTransitionTime(uint32_t from, uint32_t to) const {
  const auto it = m_mapActionTransition.find(from);
  if (it == m_mapActionTransition.end()) return 0;
  const auto target = it->second.find(to);
  return target == it->second.end() ? 0 : target->second;
}

void CResTextConfig::CreateDetailMeshRes(const std::string& folder) {
  // Cleared before the file is tried, so a missing file leaves an empty table rather than the
  // previous one.
  m_mapDetailMesh.clear();
  std::string text;
  if (ReadText(folder + "/ini/meshlod.ini", text)) ParseDetailMesh(text);
}

void CResTextConfig::ParseDetailMesh(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    TextScanner scan(line);
    long long values[4] = {};
    bool ok = true;
    for (long long& value : values) ok = ok && scan.Number(0, UINT32_MAX, value);
    // Skips blank lines and those with fewer than four leading numbers. Text after the fourth is
    // ignored: "7 10 20 30 40" stores 10, 20, 30 under key 7, and a later line with key 7 replaces
    // them.
    if (!ok) continue;
    DETAIL_INFO& info = m_mapDetailMesh[static_cast<uint32_t>(values[0])];
    for (int i = 0; i < 3; ++i) info.dwValue[i] = static_cast<uint32_t>(values[i + 1]);
  }
}

// The pointer leads into the table itself, so it must not be kept past Destroy or another
// CreateDetailMeshRes.
const DETAIL_INFO* CResTextConfig::GetDetailMesh(uint32_t key) const {
  const auto it = m_mapDetailMesh.find(key);
  return it == m_mapDetailMesh.end() ? nullptr : &it->second;
}

void CResTextConfig::CreateMotionBufferInfo(const std::string& folder) {
  m_setBufferMotion.clear();
  std::string text;
  if (ReadText(folder + "/ini/buffermotion.ini", text)) ParseMotionBuffer(text);
}

void CResTextConfig::ParseMotionBuffer(const std::string& text) {
  for (const std::string& word : Words(text)) m_setBufferMotion.insert(word);
}

// The name must match a listed word exactly, letter case and path included.
bool CResTextConfig::IsBufferMotion(const char* file) const { return file && m_setBufferMotion.count(file) > 0; }

void CResTextConfig::Destroy() {
  m_mapImmediate.clear();
  m_mapActionTransition.clear();
  m_mapDetailMesh.clear();
  m_setBufferMotion.clear();
}
