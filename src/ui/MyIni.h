#pragma once
// The parser of the dialog layout file: sections of case-insensitive keys.
// A section header is "[name]"; a key line starts with none of tab, space,
// line feed, carriage return, "/", ";", "=" or "\" (comments start with ";"
// or "/", indented lines are ignored); the value runs from after "=" (leading
// blanks skipped) to the first tab, line end or ";". A repeated key keeps its
// last value; a repeated section replaces the earlier one as a whole. Lines
// are read in pieces of 1,023 bytes: a longer line is several lines.
//
// The file is read once and its sections found; a section's keys are parsed
// the first time it is asked for. The layout file holds every dialog's
// sections and a run builds few of its dialogs.
#include <map>
#include <memory>
#include <mutex>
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
  // Where a section's lines lie in the text (after its header's piece, up to
  // the next header's).
  struct Range {
    size_t begin = 0;
    size_t end = 0;
  };

  // Finds the sections of m_text.
  void Index();
  // The section's keys, parsed on first use; null for an unknown section.
  const SECTION* Section(const std::string& lowerName) const;

  bool m_bLog;
  std::string m_strFile;
  std::string m_text;
  std::map<std::string, Range> m_ranges;  // lower-case name -> its lines
  std::vector<std::string> m_vecSection;  // in file order
  mutable std::mutex m_parseLock;
  mutable std::map<std::string, SECTION> m_parsed;
};
