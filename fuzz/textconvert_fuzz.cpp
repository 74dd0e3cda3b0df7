// Feeds arbitrary bytes to the text converters: UTF-8 -> GB18030 -> UTF-8,
// the two UTF-8 decoders, and the fixed-buffer converter.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/TString.h"
#include "ui/UITextTools.h"

namespace {

// A strict reading of UTF-8 (no overlongs, surrogates or values past
// U+10FFFF); false for anything else.
bool DecodeStrict(const std::string& s, std::vector<wchar_t>& out) {
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t value = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      value = (value << 6) | (b & 0x3F);
    }
    if (value < kMin[n] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return false;
    out.push_back(static_cast<wchar_t>(value));
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The converters take C texts: everything up to the first zero byte, held
  // in a block of exactly that size so that any read past it is caught.
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  std::vector<char> exact(text.begin(), text.end());
  exact.push_back('\0');

  const std::string gb = CTString::UTF82GB(exact.data());
  const std::string back = CTString::GB2UTF8(gb.c_str());
  CTString::GB2UTF8(exact.data());

  std::wstring wide;
  CTString::UTF8ConvertToUnicode(exact.data(), wide);
  wchar_t* array = CTString::Utf8ToUnicode1(exact.data());
  if (!array) abort();

  std::vector<wchar_t> expected;
  if (DecodeStrict(text, expected)) {
    // Valid UTF-8: both decoders give its code points, and the round trip
    // through GB18030 keeps at least a prefix (a few private-use points have
    // no GB18030 form) of the text.
    if (std::vector<wchar_t>(wide.begin(), wide.end()) != expected) abort();
    if (std::vector<wchar_t>(array, array + std::wcslen(array)) != expected) abort();
    if (text.compare(0, back.size(), back) != 0) abort();
  }
  std::free(array);

  char out[64];
  const int outSize = static_cast<int>(1 + size % sizeof out);
  Code_Convert("UTF-8", "GB18030", exact.data(), static_cast<int>(text.size()), out, outSize);
  if (out[outSize - 1] != '\0') abort();
  Code_Convert("GB18030", "UTF-8", exact.data(), static_cast<int>(text.size()), out, outSize);
  if (out[outSize - 1] != '\0') abort();
  return 0;
}
