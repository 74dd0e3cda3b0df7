#pragma once
// The parser of the dialog layout file: sections of case-insensitive keys,
// read once into maps. A section header is "[name]"; a key line starts with
// none of tab, space, line feed, carriage return, "/", ";", "=" or "\"
// (comments start with ";" or "/", indented lines are ignored); the value
// runs from after "=" (leading blanks skipped) to the first tab, line end or
// ";". A repeated key keeps its last value; a repeated section replaces the
// earlier one as a whole.
#include <map>
#include <memory>
#include <string>
#include <vector>

class CMyIni {
 public:
  struct SECTION {
    std::map<std::string, std::string> values;  // lower-case key -> value
  };

  explicit CMyIni(bool log) : m_bLog(log) {}
  virtual ~CMyIni() = default;

  // A parsed file, or null when the path is null or the file cannot be
  // opened (as given, else below the bundle).
  static std::unique_ptr<CMyIni> CreateNew(const char* path, bool log);

  bool Open(const char* path);
  // Parses text as if it were the file's contents (a layout held in memory).
  void ParseText(const std::string& text);
  bool SearchSection(const char* name) const;
  // The value, or null; with logging on, a miss writes a line to the log.
  const char* GetString(const char* section, const char* key) const;
  const std::vector<std::string>& GetSectionNames() const { return m_vecSection; }
  // The section's keys (lower case); none for an unknown section.
  std::vector<std::string> GetKeys(const char* section) const;
  const std::string& GetFileName() const { return m_strFile; }

 private:
  void ParseLine(const char* line, std::string& section);

  std::map<std::string, SECTION> m_mapSection;
  bool m_bLog;
  std::string m_strFile;
  std::vector<std::string> m_vecSection;  // in file order
};
