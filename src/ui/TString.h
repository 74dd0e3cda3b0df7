#pragma once
// Text helpers used by game code outside the controls: UTF-8 <-> GB18030,
// UTF-8 decoding into code points for the text renderer, durations as
// hh:mm:ss, and splitting a held text at a separator.
#include <string>
#include <vector>

class CTString {
 public:
  CTString() = default;
  explicit CTString(const char* text) { SetString(text); }
  virtual ~CTString() = default;

  // Replaces the held text (null counts as empty); returns its length.
  int SetString(const char* text);

  // Appends the pieces of the held text between separators to parts. A
  // leading or trailing separator adds no piece; two in a row add an empty
  // one. Returns 1 when parts is not empty afterwards; 0 when the held text
  // is empty or lacks the separator (it is then appended whole).
  int SplitChar(std::vector<std::string>& parts, char separator) const;

  // Conversions between UTF-8 and GB18030. A null or empty text gives "";
  // input that does not convert gives what converted before the fault.
  static std::string UTF82GB(const char* text);
  static std::string GB2UTF8(const char* text);

  // Decodes UTF-8 into code points, one per character. Returns -1 for a null
  // text (wide untouched), else 0. Decoding ends at a multi-byte form cut
  // short by the end of the text.
  static int UTF8ConvertToUnicode(const char* text, std::wstring& wide);

  // The same decoding into a new zero-terminated array from malloc, which the
  // caller frees; null only when memory runs out.
  static wchar_t* Utf8ToUnicode1(const char* text);

  // "%02d:%02d:%02d" (hours not limited to two digits) in a static buffer
  // that the next call overwrites; main thread only.
  static const char* SecondToString(unsigned int seconds);

 private:
  std::string m_strText;
  std::wstring m_wstrText;  // part of the record; no operation fills it
};
