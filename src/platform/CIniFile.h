#pragma once
// A simple INI file held in memory: sections in file order, each an ordered
// list of key/value pairs and raw lines. Used for the game's tables and for
// the small files the client keeps (accounts, its own settings).
//
// Reading merges into what the object already holds: sections of the same
// name share one entry and a later value of a key replaces the earlier one,
// so reading a second file overrides the first key by key.
#include <map>
#include <string>
#include <vector>

class CIniFile {
 public:
  struct Value {
    std::string key;
    std::string value;
    // key + "=" + value for a pair; the line's own text for a raw line
    // (a line without "=", kept so that writing does not lose it).
    std::string line;

    bool IsRawLine() const;
  };

  struct Section {
    std::string name;
    std::vector<Value> values;
  };

  CIniFile() = default;
  virtual ~CIniFile() = default;

  void SetPath(const std::string& path);
  const std::string& GetPath() const { return m_path; }

  // Parses the file at the path into the lists. False, with the error
  // "Unable to open ini file.", when it cannot be opened for reading.
  bool ReadFile();
  bool ReadFile(const std::string& path);

  // Writes every section that holds something to the path, replacing the
  // file as a whole. False (and the old file untouched) on failure.
  bool WriteFile();

  // The value, or an empty text when the section or key is missing (the
  // last error then says which). The pointer stays valid until that value
  // changes or the object is destroyed.
  const char* GetValue(const std::string& section, const std::string& key);
  // The value's leading decimal number (clamped to int), 0 when missing.
  int GetValueI(const std::string& section, const std::string& key);
  double GetValueF(const std::string& section, const std::string& key);

  // Sets the first pair with that key; without it, or without the section,
  // adds them when create is set. True when the value was set or added.
  bool SetValue(const std::string& section, const std::string& key, const std::string& value,
                bool create);
  bool SetValueI(const std::string& section, const std::string& key, int number, bool create);
  // Appends a raw line to the section (creating it with create).
  bool SetValueLine(const std::string& section, const std::string& line, bool create);

  // Number of sections.
  int GetKeyAmount() const { return static_cast<int>(m_sections.size()); }

  // The pair, or null; raw lines are never found. Sets no error.
  const Value* FindValue(const std::string& section, const std::string& key) const;
  const std::vector<Section>& GetSections() const { return m_sections; }
  const std::string& GetLastError() const { return m_lastError; }

 private:
  Section* FindSection(const std::string& name);
  static Value* FindIn(Section& section, const std::string& key);
  void AddValue(const std::string& section, Value value);
  void ParseLine(std::string line, std::string& section, bool& inBlockComment);

  std::string m_path;
  std::vector<Section> m_sections;
  std::map<std::string, int> m_index;  // section name -> position in m_sections
  std::string m_lastError;
};
