#include "ui/UITextTools.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>

#include "platform/Paths.h"

bool Code_Convert(const char* from, const char* to, const char* in, int inLen, char* out, int outSize) {
  if (!out || outSize < 1) return false;
  std::memset(out, 0, static_cast<size_t>(outSize));
  if (!from || !to || inLen < 0 || (!in && inLen > 0)) return false;

  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* src = const_cast<char*>(in);
  size_t srcLeft = static_cast<size_t>(inLen);
  char* dst = out;
  // The last byte is kept for the terminator: a text that does not fit is a
  // failure, never an unterminated buffer.
  size_t dstLeft = static_cast<size_t>(outSize) - 1;
  bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
  // Flush any shift state the target encoding may still hold.
  if (ok) ok = iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  return ok;
}

int Gb18030CharLength(const char* text) {
  const auto lead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
  const auto fourByteDigit = [](unsigned char c) { return c >= 0x30 && c <= 0x39; };
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (!lead(p[0]) || p[1] == 0) return 1;
  if (fourByteDigit(p[1]) && lead(p[2]) && fourByteDigit(p[3])) return 4;
  return 2;
}

std::string GetCurrentExePath() { return platform::BundleDir(); }

FILE* CQfopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  if (FILE* f = std::fopen(path, mode)) return f;
  std::string full = GetCurrentExePath() + "/" + path;
  std::replace(full.begin(), full.end(), '\\', '/');
  return std::fopen(full.c_str(), mode);
}

namespace uitexttools {

// The character a reference at text[at] ("&...;") stands for, and its
// length in used; 0 when there is none there.
char ReadCharRef(const std::string& text, size_t at, size_t& used) {
  struct Named {
    const char* name;
    char c;
  };
  static const Named kNamed[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const Named& n : kNamed) {
    const size_t length = std::strlen(n.name);
    if (text.compare(at, length, n.name) == 0) {
      used = length;
      return n.c;
    }
  }
  if (text.compare(at, 2, "&#") != 0) return 0;
  size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  long value = 0;
  const size_t first = i;
  // A printable ASCII character takes three digits at most (four with a
  // leading zero).
  for (; i < text.size() && i - first < 4; ++i) {
    const char c = text[i];
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + digit;
  }
  if (i == first || i >= text.size() || text[i] != ';' || value < 0x20 || value > 0x7E) return 0;
  used = i + 1 - at;
  return static_cast<char>(value);
}

}  // namespace uitexttools

std::string DecodeCharRefs(const std::string& text) {
  // "&" is never a byte of a GB18030 or UTF-8 character of more than one
  // byte, so the walk reads bytes.
  if (text.find('&') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t used = 0;
    const char c = text[i] == '&' ? uitexttools::ReadCharRef(text, i, used) : 0;
    if (c) {
      out += c;
      i += used;
    } else {
      out += text[i++];
    }
  }
  return out;
}
