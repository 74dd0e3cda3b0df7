#include "ui/TString.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/UITextTools.h"

namespace {

// One multi-byte form: how many bytes it takes and which bits of the lead
// byte carry the value.
struct Utf8Form {
  size_t length;
  unsigned leadMask;
};

// The general decoder takes the five-byte form for any other high byte, as
// the renderer always has; for valid UTF-8 both decoders agree.
Utf8Form GeneralForm(unsigned char lead) {
  if (lead < 0x80) return {1, 0x7F};
  if ((lead & 0xE0) == 0xC0) return {2, 0x3F};
  if ((lead & 0xF0) == 0xE0) return {3, 0x1F};
  if ((lead & 0xF8) == 0xF0) return {4, 0x0F};
  return {5, 0x07};
}

Utf8Form ShortForm(unsigned char lead) {
  if (lead < 0x80) return {1, 0x7F};
  if (lead >= 0xF0) return {4, 0x07};
  if (lead >= 0xE0) return {3, 0x1F};
  return {2, 0x1F};
}

// Decodes text into out (room for one unit per byte) and returns the number
// of units. Ends at the terminator, at a form that would run past it, and at
// a form whose value is zero (an overlong zero ends the text as well).
size_t DecodeUtf8(const char* text, wchar_t* out, Utf8Form (*formOf)(unsigned char)) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const size_t len = std::strlen(text);
  size_t units = 0;
  for (size_t i = 0; i < len;) {
    const Utf8Form form = formOf(s[i]);
    if (form.length > len - i) break;
    uint32_t value = s[i] & form.leadMask;
    for (size_t k = 1; k < form.length; ++k) value = (value << 6) | (s[i + k] & 0x3F);
    if (value == 0) break;
    out[units++] = static_cast<wchar_t>(value);
    i += form.length;
  }
  return units;
}

std::string ConvertWhole(const char* from, const char* to, const char* text) {
  if (!text || !*text) return {};
  const size_t len = std::strlen(text);
  // 3 * (len + 1) bytes hold any result between these two encodings.
  if (len > INT_MAX / 3 - 1) return {};
  std::string out(3 * (len + 1), '\0');
  Code_Convert(from, to, text, static_cast<int>(len), &out[0], static_cast<int>(out.size()));
  out.resize(std::strlen(out.c_str()));
  return out;
}

}  // namespace

int CTString::SetString(const char* text) {
  m_strText = text ? text : "";
  return static_cast<int>(m_strText.size());
}

int CTString::SplitChar(std::vector<std::string>& parts, char separator) const {
  if (m_strText.empty()) return 0;
  if (m_strText.find(separator) == std::string::npos) {
    parts.push_back(m_strText);
    return 0;
  }
  size_t start = 0;
  for (size_t i = 0; i < m_strText.size(); ++i) {
    if (m_strText[i] == separator) {
      if (i > 0) parts.push_back(m_strText.substr(start, i - start));
      start = i + 1;
    }
    if (i + 1 == m_strText.size() && start <= i) parts.push_back(m_strText.substr(start));
  }
  return parts.empty() ? 0 : 1;
}

std::string CTString::UTF82GB(const char* text) { return ConvertWhole("UTF-8", "GB18030", text); }

std::string CTString::GB2UTF8(const char* text) { return ConvertWhole("GB18030", "UTF-8", text); }

int CTString::UTF8ConvertToUnicode(const char* text, std::wstring& wide) {
  if (!text) return -1;
  std::wstring decoded(std::strlen(text), L'\0');
  decoded.resize(DecodeUtf8(text, &decoded[0], GeneralForm));
  wide.swap(decoded);
  return 0;
}

wchar_t* CTString::Utf8ToUnicode1(const char* text) {
  if (!text) text = "";
  auto* out = static_cast<wchar_t*>(std::calloc(std::strlen(text) + 1, sizeof(wchar_t)));
  if (out) DecodeUtf8(text, out, ShortForm);
  return out;
}

const char* CTString::SecondToString(unsigned int seconds) {
  static char s_buffer[128];
  const unsigned hours = seconds / 3600;
  const unsigned rest = seconds % 3600;
  std::snprintf(s_buffer, sizeof s_buffer, "%02u:%02u:%02u", hours, rest / 60, rest % 60);
  return s_buffer;
}
