#pragma once
// An INI file read into a structure that keeps every piece of its text
// (indentation, separators, comments, blank lines), so that it can be
// written back unchanged apart from what was deleted. Files are 8-bit text
// or UTF-16 little-endian marked by FF FE (held in memory as UTF-8). Every
// failure is reported as a numbered error with a text:
//   0 success, 1 wrong parameter, 2 cannot open, 3 no such file,
//   4 syntax error, 5 cannot write, 6 not initialised, 7 no such section,
//   8 no such key, 9 not a number, 10 no such section (Delete).
#include <cstdint>
#include <string>
#include <vector>

class IniFile {
 public:
  struct _KeyNode {
    std::string indent;
    std::string name;
    std::string separator;  // the run of spaces, tabs and "=" after the name
    std::string value;
    std::string postValue;  // between the value and the comment
    std::string comment;    // ";" comment plus the note lines that follow
  };

  struct _SectNode {
    std::string indent;
    std::string name;
    std::string afterName;  // after the "]" up to the comment
    std::string comment;    // ";" comment plus the note lines that follow
    std::vector<_KeyNode> keys;
  };

  IniFile() = default;
  ~IniFile() = default;  // frees everything without writing

  // Reads the file. A missing file is created empty unless mustExist.
  bool Open(const char* path, bool mustExist);
  // With discard, or when nothing was deleted, forgets everything; else
  // writes the file back (as a whole; the old file stays on failure) and
  // keeps it loaded. False only when writing fails.
  bool Close(bool discard);

  bool ReadString(const char* section, const char* key, std::string& text);
  // The value as a number of the radix (2 to 36): digits only, no sign.
  bool ReadNum(const char* section, const char* key, int32_t* number, int radix);
  // One key, one section (key null) or every section (section null).
  bool Delete(const char* section, const char* key);

  int GetLastErrorCode() const { return m_lastErrCode; }
  const std::string& GetLastErrorText() const { return m_lastErrText; }
  bool IsWide() const { return m_wide; }
  // Element 0 is a nameless header holding the comment lines before the
  // first section.
  const std::vector<_SectNode>& GetSections() const { return m_sections; }

 private:
  class LineReader;

  void _Init();
  void _SetLastErr(int code, const char* format, ...);
  bool _ReadIniFile(LineReader& in);
  bool _ReadOneSect(LineReader& in, _SectNode& sect);
  bool _ReadOneKey(LineReader& in, _KeyNode& key);
  void _ReadNotes(LineReader& in, std::string& comment);
  // The index of the first section of that name, 0 when there is none.
  size_t FindSection(const char* name) const;
  std::string Serialise() const;

  std::vector<_SectNode> m_sections;
  std::string m_path;
  bool m_wide = false;
  bool m_initialised = false;
  bool m_modified = false;
  int m_lastErrCode = 0;
  std::string m_lastErrText;
};

// Converts text of digits of the radix (2 to 36) into a number. Empty text
// gives 0; a sign, a blank, any other character or a value beyond the
// 32-bit range fails.
bool IniFile_atoi(const char* text, int radix, int32_t* number);
