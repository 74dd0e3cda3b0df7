/*
 * Turns .ani text into frame lists and caches them per file. CAniFileMgr::GetAniIndexInfo looks
 * the file up by hash and, on a miss, has CAniFile::Create read the whole text and pass it to
 * Parse, which walks it with AniScanner. Sections are stored under a case-sensitive hash, files
 * under a case-insensitive one. A failure leaves a fault text that the manager reports, and the
 * failed object is dropped. One lock covers lookup, parsing and Clear.
 */
#include "engine/AniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/BaseFunc.h"
#include "engine/FileFault.h"
#include "engine/RenderDevice.h"
#include "engine/SoftCheck.h"

namespace {

// Reads the text the way the file's stdio reader did: lines of at most 1023
// characters, and scanf-like directives for the frame lists (a literal must
// match exactly, a number or a token skips white space first, a trailing
// newline directive skips any white space).
class AniScanner {
 public:
  AniScanner(const char* text, size_t size) : m_begin(text), m_p(text), m_end(text + size) {}

  // The line the scanner stands on, counted from 1.
  size_t Line() const { return static_cast<size_t>(std::count(m_begin, m_p, '\n')) + 1; }

  // Keeps the newline in the line. A line over 1023 characters comes back in pieces, the next call
  // going on where this one stopped.
  bool ReadLine(std::string& line) {
    if (m_p >= m_end) return false;
    line.clear();
    while (m_p < m_end && line.size() < 1023) {
      const char c = *m_p++;
      line.push_back(c);
      if (c == '\n') break;
    }
    return true;
  }

  // A mismatch leaves the matching characters consumed; Parse gives up on the file then, so
  // nothing has to be rewound.
  bool Literal(const std::string& text) {
    for (char c : text) {
      if (m_p >= m_end || *m_p != c) return false;
      ++m_p;
    }
    return true;
  }

  void SkipSpace() {
    while (m_p < m_end && IsSpace(*m_p)) ++m_p;
  }

  bool Int(int& value) {
    SkipSpace();
    const char* p = m_p;
    bool negative = false;
    if (p < m_end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p >= m_end || !std::isdigit(static_cast<unsigned char>(*p))) return false;
    long long v = 0;
    while (p < m_end && std::isdigit(static_cast<unsigned char>(*p))) {
      // Stops accumulating once v has passed INT_MAX, so a long run of digits cannot overflow v;
      // the rest is still consumed. "99999999999" yields INT_MAX.
      if (v <= INT_MAX) v = v * 10 + (*p - '0');
      ++p;
    }
    if (v > INT_MAX) v = INT_MAX;
    value = static_cast<int>(negative ? -v : v);
    m_p = p;
    return true;
  }

  // A white-space-free token of at most maxLength characters.
  bool Token(std::string& token, size_t maxLength) {
    SkipSpace();
    const char* start = m_p;
    while (m_p < m_end && !IsSpace(*m_p) && *m_p != '\0') ++m_p;
    // A token that is too long fails instead of being cut, though the scanner has already moved
    // past it.
    if (m_p == start || static_cast<size_t>(m_p - start) > maxLength) return false;
    token.assign(start, m_p);
    return true;
  }

  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

 private:
  const char* m_begin;
  const char* m_p;
  const char* m_end;
};

// " of image [name]" where the name is plain text; a damaged title's bytes
// are never repeated.
std::string OfImage(const std::string& name) {
  for (char c : name)
    if (c < 0x21 || c > 0x7E) return "";
  return " of image [" + name + "]";
}

// The section name of a title line: the first white-space-free token after
// "[", up to its "]"; false when the token has no "]".
bool TitleName(const std::string& line, std::string& name) {
  // Starts behind the "[", which Parse has checked.
  size_t i = 1;
  while (i < line.size() && AniScanner::IsSpace(line[i])) ++i;
  size_t j = i;
  while (j < line.size() && !AniScanner::IsSpace(line[j]) && line[j] != '\0') ++j;
  const size_t close = line.find(']', i);
  // "[walk]" gives "walk". In "[walk ]" the token ends at the space, before the "]", so the title
  // is refused.
  if (close == std::string::npos || close >= j) return false;
  name = line.substr(i, close - i);
  return true;
}

CMyCs g_objAniFileSetLock;

}  // namespace

uint32_t Str2ID_NoCase(const char* text) {
  uint32_t h = 0;
  if (!text) return 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    // Folds A to Z only, so "AB" hashes like "ab": 97 * 33 + 98 = 3299.
    const unsigned char c = (*p >= 'A' && *p <= 'Z') ? static_cast<unsigned char>(*p + ('a' - 'A')) : *p;
    h = h * 33 + c;
  }
  return h;
}

bool CAniFile::Parse(const char* text, size_t size, const char* name) {
  m_sections.clear();
  m_fault.clear();
  AniScanner in(text, size);
  std::string line;
  while (in.ReadLine(line)) {
    if (line.empty() || line[0] != '[') continue;
    const bool ended = line.back() == '\n';
    if (ended) line.pop_back();
    std::string section;
    if (!TitleName(line, section)) {
      LogMsg("Error Title line %s in %s", line.c_str(), name);
      m_fault = "damaged (line " + std::to_string(in.Line() - (ended ? 1 : 0)) + " is a title without its \"]\")";
      return false;
    }
    int count = 0;
    if (!in.Literal("FrameAmount=") || !in.Int(count)) {
      LogMsg("FrameAmount error in [%s] of %s", section.c_str(), name);
      m_fault = "cut short or damaged (line " + std::to_string(in.Line()) + ": no FrameAmount after the title" +
                OfImage(section) + ")";
      return false;
    }
    // Literal skips no white space itself, so the line break and any blank lines before "Frame0="
    // must go here.
    in.SkipSpace();
    // 1 to 64 frames stand as given; larger counts wrap.
    if (count > kMaxAniFrames) count %= kMaxAniFrames;
    AniIndexInfo info;
    // A count of zero or less reads no frames and the section is still stored. A count of 70 wraps
    // to 6; Frame6 and later are then passed over by the outer loop, as lines that do not start
    // with "[".
    for (int i = 0; i < count; ++i) {
      const std::string prefix = "Frame" + std::to_string(i) + "=";
      std::string entry;
      if (!in.Literal(prefix) || !in.Token(entry, kMaxAniEntry)) {
        LogMsg("%s error in [%s] of %s", (prefix + "%s\n").c_str(), section.c_str(), name);
        m_fault = "cut short or damaged (line " + std::to_string(in.Line()) + ": no frame " + std::to_string(i) +
                  OfImage(section) + ")";
        return false;
      }
      in.SkipSpace();
      info.frames.push_back(std::move(entry));
    }
    // A later section with the same name hash replaces the earlier one.
    m_sections[Str2ID(section.c_str())] = std::move(info);
  }
  m_name = name ? name : "";
  return true;
}

bool CAniFile::Create(const char* name) {
  if (IF_NOT(name)) return false;
  m_fault.clear();
  // The documents copy is tried first, so it overrides the one in the bundle.
  std::string path = Engine_AppFolder() + "/../Documents/" + name;
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) {
    path = Engine_AppFolder() + "/" + name;
    fp = std::fopen(path.c_str(), "rb");
  }
  if (IF_NOT(fp)) {
    LogMsg("Fail to open ani file %s", name);
    m_fault = "missing or unreadable";
    return false;
  }
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0) text.append(chunk, n);
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before fclose.
  const bool readError = std::ferror(fp) != 0;
  std::fclose(fp);
  if (readError) {
    LogMsg("Fail to open ani file %s", name);
    struct stat st {};
    // A folder can be opened for reading on some systems and fail only at the read, hence this
    // check.
    const bool folder = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    m_fault = folder ? "a folder stands where the file should be" : "unreadable";
    return false;
  }
  return Parse(text.data(), text.size(), name);
}

const AniIndexInfo* CAniFile::Find(const char* section) const {
  const auto it = m_sections.find(Str2ID(section));
  return it == m_sections.end() ? nullptr : &it->second;
}

CAniFileMgr& CAniFileMgr::Instance() {
  static CAniFileMgr mgr;
  return mgr;
}

const AniIndexInfo* CAniFileMgr::GetAniIndexInfo(const char* file, const char* section) {
  if (IF_NOT(file && section)) return nullptr;
  CMyCsLock lock(g_objAniFileSetLock);
  // Spellings that differ only in case share one entry, and the file is opened under the first
  // spelling that succeeds.
  const uint32_t key = Str2ID_NoCase(file);
  auto it = m_files.find(key);
  if (it == m_files.end()) {
    auto parsed = std::make_unique<CAniFile>();
    if (!parsed->Create(file)) {
      LogMsg("Ani File [%s] Not Found!", file);
      if (!parsed->Fault().empty()) ReportFileFault(file, parsed->Fault());
      return nullptr;
    }
    it = m_files.emplace(key, std::move(parsed)).first;
  }
  // The result points into the cached file: adding other files leaves it valid, Clear ends it.
  const AniIndexInfo* info = it->second->Find(section);
  if (!info) LogMsg("Ani Index [%s] Not Found In [%s]", section, file);
  return info;
}

void CAniFileMgr::Clear() {
  CMyCsLock lock(g_objAniFileSetLock);
  m_files.clear();
}

void ClearAniFileSet() { CAniFileMgr::Instance().Clear(); }
