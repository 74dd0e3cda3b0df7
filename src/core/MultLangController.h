#pragma once
// Language string tables: every user-visible text that is not in the
// program comes from a file of numbered lines, one file per language, listed
// in "ini/languagelst.ini" of the bundle. Texts are looked up by numeric id.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

struct LANG_SETTING {
  std::string ShowText;     // the language's display name
  std::string iniFileName;  // its string file, relative to the bundle's ini folder
};

class IMultLangController {
 public:
  // Reads the language list.
  IMultLangController();

  // Selects a language and loads its file, unless it is already loaded.
  void SetCurLangID(int index);
  // Reads the current language's file over the table (marks it loaded even
  // when the file is missing).
  void LoadResString();
  // The current language's file name; "" when the index has no language.
  const char* getSysResStringIniFileName() const;
  // The text stored under the id, "" when none; valid until the table changes.
  const char* get_SysResStringByID(int id) const;
  // The text with "{n}" filled by values[n - 1]; a placeholder without a
  // value stays. False when the id has no text or the text no placeholder.
  bool get_MultiLangWordByIDWithRepStrs(int id, const std::vector<std::string>& values, std::string& out) const;
  // Turns every colour run "[<index>#text#]" into its text, in place.
  static void TrimColorInfo(std::string& text);

  // Reads numbered lines into the table: bytes 0 to 8 hold the id, the text
  // starts at byte 10; shorter lines than 9 bytes are skipped; the first
  // line read may start with a UTF-8 byte-order mark.
  static void ReadStringLines(std::istream& in, std::map<int, std::string>& table);

  const std::vector<LANG_SETTING>& GetLanguages() const { return m_languages; }
  int GetCurLangID() const { return m_curLang; }

 private:
  void LoadLanguageList();

  int m_curLang = 0;
  bool m_loaded = false;
  std::vector<LANG_SETTING> m_languages;
  std::map<int, std::string> m_strings;
};

IMultLangController* getIMultLangController();
