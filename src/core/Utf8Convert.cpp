/*
 * Converts between UTF-8 and wide text, writing U+FFFD for what is no character instead of
 * failing. Each direction allocates once for the worst case and then writes without bounds checks,
 * so the allocation and its loop must change together. One wchar_t holds one whole code point;
 * surrogate pairs are neither made nor joined.
 */
#include "core/Utf8Convert.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

const uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool IsCharacter(uint32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

}  // namespace

wchar_t* ConvertUtf8ToUnicode(const char* text) {
  if (!text) text = "";
  const size_t length = std::strlen(text);
  // Each pass of the loop consumes at least one byte and writes one wide character, so the byte
  // count plus the terminator is enough.
  auto* out = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (!out) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  size_t n = 0;
  while (*p) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      out[n++] = lead;
      ++p;
      continue;
    }
    int need = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    // C0 and C1 are left out because they could only begin overlong forms; F5 and above would pass
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      // The minimum catches overlong forms: E0 80 80 decodes to 0, which is below 0x800, and is
      // replaced.
      need = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {  // stray continuation byte, or a lead byte no character starts with
      out[n++] = kReplacement;
      ++p;
      continue;
    }
    int got = 0;
    // The terminator is no continuation byte, so a cut-short form stops there.
    while (got < need && IsContinuation(p[1 + got])) {
      cp = (cp << 6) | (p[1 + got] & 0x3F);
      ++got;
    }
    // Only the bytes accepted so far are skipped: E2 82 41 gives one U+FFFD, and 41 is then read
    // as "A".
    p += 1 + got;
    out[n++] = (got == need && cp >= minimum && IsCharacter(cp)) ? static_cast<wchar_t>(cp) : kReplacement;
  }
  out[n] = 0;
  return out;
}

wchar_t* ConvertUtf8ToUnicode1(const char* text) { return ConvertUtf8ToUnicode(text); }

char* ConvertUnicodeToUtf8(const wchar_t* text) {
  if (!text) text = L"";
  const size_t length = std::wcslen(text);
  auto* out = static_cast<char*>(std::malloc(length * 4 + 1));
  if (!out) return nullptr;
  auto* q = reinterpret_cast<unsigned char*>(out);
  for (const wchar_t* p = text; *p; ++p) {
    uint32_t c = static_cast<uint32_t>(*p);
    if (!IsCharacter(c)) c = kReplacement;
    // The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82
    // AC.
    if (c < 0x80) {
      *q++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *q++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *q++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *q++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      *q++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *q++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *q++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  *q = 0;
  return out;
}

std::wstring Utf8ToWide(const std::string& text) {
  // Text after a zero byte inside the string is dropped, since the decoder stops there.
  wchar_t* wide = ConvertUtf8ToUnicode(text.c_str());
  if (!wide) return std::wstring();
  std::wstring out(wide);
  std::free(wide);
  return out;
}
