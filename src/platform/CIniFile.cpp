/*
 * Parses INI text line by line into ordered sections of pairs and raw lines, and writes them back
 * from memory. Parsing and the setters share AddValue for new entries, while m_index maps each
 * section name to its position in m_sections. Look-ups go through FindSection and then FindIn.
 */
#include "platform/CIniFile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/AtomicWrite.h"

namespace {

const char kCIniBlanks[] = "\n\r\t ";

void TrimLeftRight(std::string& s) {
  size_t first = s.find_first_not_of(kCIniBlanks);
  if (first == std::string::npos) {
    s.clear();
    return;
  }
  size_t last = s.find_last_not_of(kCIniBlanks);
  s = s.substr(first, last - first + 1);
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // A read error yields false even if some bytes were appended, and ReadFile then parses none of
  // them.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

// Decides by comparing the stored texts, with no separate flag. Key "a", value "1" and line "a=1"
// match in length, prefix and "=", so that is a pair; the raw line "x" has the right length for an
// empty key and value but no "=" at index 0.
bool CIniFile::Value::IsRawLine() const {
  // A pair's line is always key=value; a raw line never holds a "=".
  return line.size() != key.size() + 1 + value.size() || line.compare(0, key.size(), key) != 0 ||
         line[key.size()] != '=';
}

void CIniFile::SetPath(const std::string& path) { m_path = path; }

bool CIniFile::ReadFile(const std::string& path) {
  SetPath(path);
  return ReadFile();
}

bool CIniFile::ReadFile() {
  std::string text;
  if (!ReadWholeFile(m_path, text)) {
    m_lastError = "Unable to open ini file.";
    return false;
  }
  std::string section;
  bool inBlockComment = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ParseLine(text.substr(start, end - start), section, inBlockComment);
    // Without a final newline, end is the text's size, so this steps past it and ends the loop.
    start = end + 1;
  }
  return true;
}

void CIniFile::ParseLine(std::string line, std::string& section, bool& inBlockComment) {
  TrimLeftRight(line);
  if (line.empty()) return;

  // Comments start only at the beginning of a line, so values such as
  // addresses may hold "//" and "/*".
  if (inBlockComment) {
    if (line.find("*/") != std::string::npos) inBlockComment = false;
    return;
  }
  if (StartsWith(line, "//")) return;
  if (StartsWith(line, "/*")) {
    inBlockComment = line.find("*/", 2) == std::string::npos;
    return;
  }

  if (line[0] == '[') {
    size_t close = line.find(']');
    // A header without "]" is skipped, and the lines after it stay in the previous section.
    if (close == std::string::npos) return;
    section = line.substr(1, close - 1);
    TrimLeftRight(section);
    return;
  }

  // Only the first "=" splits the line: "u=a=b" gives key "u" and value "a=b".
  size_t eq = line.find('=');
  if (eq != std::string::npos) {
    std::string key = line.substr(0, eq);
    std::string value = line.substr(eq + 1);
    TrimLeftRight(key);
    TrimLeftRight(value);
    SetValue(section, key, value, true);
    return;
  }

  // A raw line is cut at its first slash: "100 // note" is kept as "100".
  std::string raw = line.substr(0, line.find('/'));
  TrimLeftRight(raw);
  if (!raw.empty()) SetValueLine(section, raw, true);
}

// The output is rebuilt from the parsed entries, so comments and blank lines of the file that was
// read do not reappear. Pairs that stood before any header are written under "[]", which reads
// back as the same empty name.
bool CIniFile::WriteFile() {
  std::string out;
  for (const Section& s : m_sections) {
    if (s.values.empty()) continue;
    out += "[" + s.name + "]\n";
    for (const Value& v : s.values) out += v.line + "\n";
  }
  if (!platform::WriteFileAtomically(m_path, out)) {
    m_lastError = "Unable to write ini file.";
    return false;
  }
  return true;
}

CIniFile::Section* CIniFile::FindSection(const std::string& name) {
  auto it = m_index.find(name);
  return it == m_index.end() ? nullptr : &m_sections[it->second];
}

CIniFile::Value* CIniFile::FindIn(Section& section, const std::string& key) {
  for (Value& v : section.values)
    if (v.key == key && !v.IsRawLine()) return &v;
  return nullptr;
}

const CIniFile::Value* CIniFile::FindValue(const std::string& section,
                                           const std::string& key) const {
  Section* s = const_cast<CIniFile*>(this)->FindSection(section);
  return s ? FindIn(*s, key) : nullptr;
}

// A successful look-up leaves the last error as it was, so that text alone does not tell whether
// this call failed.
const char* CIniFile::GetValue(const std::string& section, const std::string& key) {
  Section* s = FindSection(section);
  if (!s) {
    m_lastError = "Unable to locate specified key.";
    return "";
  }
  const Value* v = FindIn(*s, key);
  if (!v) {
    m_lastError = "Unable to locate specified value.";
    return "";
  }
  return v->value.c_str();
}

int CIniFile::GetValueI(const std::string& section, const std::string& key) {
  // Text after the digits is ignored, so "12abc" gives 12 and "abc" gives 0.
  long n = std::strtol(GetValue(section, key), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

double CIniFile::GetValueF(const std::string& section, const std::string& key) {
  return std::strtod(GetValue(section, key), nullptr);
}

bool CIniFile::SetValue(const std::string& section, const std::string& key,
                        const std::string& value, bool create) {
  Section* s = FindSection(section);
  if (Value* v = s ? FindIn(*s, key) : nullptr) {
    v->value = value;
    // The line must change together with the value, because IsRawLine would otherwise take the
    // pair for a raw line and FindIn would no longer find it.
    v->line = key + "=" + value;
    return true;
  }
  if (!create) return false;
  AddValue(section, Value{key, value, key + "=" + value});
  return true;
}

bool CIniFile::SetValueI(const std::string& section, const std::string& key, int number,
                         bool create) {
  return SetValue(section, key, std::to_string(number), create);
}

bool CIniFile::SetValueLine(const std::string& section, const std::string& line, bool create) {
  if (!create) return false;
  // Raw lines are not checked for duplicates, so reading the same file twice holds them twice.
  AddValue(section, Value{"", "", line});
  return true;
}

void CIniFile::AddValue(const std::string& section, Value value) {
  Section* s = FindSection(section);
  if (!s) {
    // The size before push_back is the new section's position. Positions are stored rather than
    // pointers because a growing vector moves its elements.
    m_index[section] = static_cast<int>(m_sections.size());
    m_sections.push_back(Section{section, {}});
    s = &m_sections.back();
  }
  s->values.push_back(std::move(value));
}
