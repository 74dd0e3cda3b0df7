/*
 * Keeps the table of user-visible texts for the selected language and answers lookups by number.
 * The constructor reads just the list of languages; texts arrive when SetCurLangID or
 * LoadResString runs, and until then every lookup finds nothing. A load writes into the existing
 * table without clearing it, so an id absent from the new file keeps its earlier text. Failed
 * lookups give empty strings, not null.
 */
#include "core/MultLangController.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "engine/BaseFunc.h"
#include "platform/CIniFile.h"
#include "platform/NumberedSections.h"
#include "platform/Paths.h"
#include "platform/Regex.h"

namespace {

const char kBom[] = "\xEF\xBB\xBF";  // not a language text: the byte-order mark
const size_t kMinLineBytes = 9;  // the id field
const size_t kTextStart = 10;    // after the id field and one separator byte

const platform::Regex& PlaceholderPattern() {
  static const platform::Regex pattern("(\\{\\d+\\})");
  return pattern;
}

// The lazy middle group ends at the first "#]", so two runs in one text match separately. Group 1
// is the index and group 2 the text.
const platform::Regex& ColourRunPattern() {
  static const platform::Regex pattern("\\[(\\d+)#(.*?)#\\]");
  return pattern;
}

}  // namespace

IMultLangController::IMultLangController() { LoadLanguageList(); }

void IMultLangController::LoadLanguageList() {
  CIniFile ini;
  if (!ini.ReadFile(platform::BundleDir() + "/ini/languagelst.ini")) {
    LogMsg("language list ini/languagelst.ini cannot be read");
    return;
  }
  // A language's number is its place in the list.
  const int count = platform::HeldEntryCount(ini.GetSections(), ini.GetValueI("total", "LanguageCount"));
  for (int i = 0; i < count; ++i) {
    const std::string section = "Lang" + std::to_string(i);
    LANG_SETTING lang;
    lang.ShowText = ini.GetValue(section, "ShowText");
    lang.iniFileName = ini.GetValue(section, "iniFileName");
    // An entry is added for every number, because skipping one would shift the numbers of all
    // later languages.
    m_languages.push_back(lang);
  }
}

void IMultLangController::SetCurLangID(int index) {
  const bool same = index == m_curLang;
  m_curLang = index;
  // The current index starts at 0, so m_loaded is what lets a first call with 0 read its file.
  if (same && m_loaded) return;
  LoadResString();
}

void IMultLangController::LoadResString() {
  const std::string file = getSysResStringIniFileName();
  if (!file.empty()) {
    const std::string path = platform::BundleDir() + "/ini/" + file;
    std::ifstream in(path, std::ios::binary);
    if (in)
      ReadStringLines(in, m_strings);
    else
      LogMsg("language file %s cannot be opened", path.c_str());
  }
  m_loaded = true;
}

void IMultLangController::ReadStringLines(std::istream& in, std::map<int, std::string>& table) {
  bool first = true;
  std::string line;
  // Whole lines however long: a long text never spills into a line of its own.
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so lines ending in CR LF still carry the CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < kMinLineBytes) continue;
    if (first) {
      first = false;
      // The mark has to go before the fixed columns are cut: left in place, it would shift them by
      // three bytes and atoi would read 0.
      if (line.compare(0, 3, kBom) == 0) line.erase(0, 3);
    }
    // "000000012 Hello" gives id 12 and, from byte 10, "Hello". A field that does not start with a
    // number gives id 0, and a repeated id keeps its last text.
    const int id = std::atoi(line.substr(0, kMinLineBytes).c_str());
    table[id] = line.size() > kTextStart ? line.substr(kTextStart) : std::string();
  }
}

const char* IMultLangController::getSysResStringIniFileName() const {
  if (m_curLang < 0 || m_curLang >= static_cast<int>(m_languages.size())) return "";
  return m_languages[m_curLang].iniFileName.c_str();
}

const char* IMultLangController::get_SysResStringByID(int id) const {
  auto it = m_strings.find(id);
  return it == m_strings.end() ? "" : it->second.c_str();
}

bool IMultLangController::get_MultiLangWordByIDWithRepStrs(int id, const std::vector<std::string>& values,
                                                            std::string& out) const {
  out.clear();
  auto it = m_strings.find(id);
  if (it == m_strings.end()) return false;
  out = it->second;
  const std::vector<platform::Regex::Match> matches = PlaceholderPattern().FindAll(out);
  // Here out already holds the unchanged text, whereas an unknown id leaves it empty.
  if (matches.empty()) return false;
  // From the last placeholder back, so earlier offsets stay valid.
  for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
    // The match includes both braces: "{12}" spans four bytes, and dropping two leaves "12".
    const std::string digits = out.substr(m->begin() + 1, m->end() - m->begin() - 2);
    errno = 0;
    const long n = std::strtol(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || n < 1 || n > static_cast<long>(values.size())) continue;
    // The matches were found before any filling, so a value that itself contains "{1}" is inserted
    // as it is.
    out.replace(m->begin(), m->end() - m->begin(), values[static_cast<size_t>(n - 1)]);
  }
  return true;
}

void IMultLangController::TrimColorInfo(std::string& text) { ColourRunPattern().ReplaceByGroup(text, 2); }

IMultLangController* getIMultLangController() {
  static IMultLangController controller;
  return &controller;
}
