#pragma once
// The shared scratch text buffer in which dialogs and scenes format request
// texts and messages before handing them on at once. Each use overwrites it;
// main thread only.
#include <cstddef>
#include <string>
#include <string_view>

class CRVLog {
 public:
  static constexpr size_t kBufferSize = 4096;

  // The text last formatted; valid until the next Format.
  static const char* tmpBuffer();

  // The only way to fill the buffer. Returns false, leaving it empty, when the
  // text does not fit with its terminating zero, so that a cut-off request is
  // never sent.
  static bool Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // The contents of a JSON string (without the surrounding quotes) holding
  // text: quote, backslash and control characters escaped, bytes of 0x80 and
  // above kept as they are (texts are UTF-8 on the wire). Every user or
  // server text placed in a request goes through it.
  static std::string JsonEscape(std::string_view text);
  static std::string JsonEscape(const char* text) {
    return text ? JsonEscape(std::string_view(text)) : std::string();
  }

  // An id given as text (by a reply or the player) is pasted into a request
  // only when this is true: an optional minus and 1 to 10 decimal digits
  // within the 32-bit signed range, nothing around them. Otherwise one line
  // naming what was checked is logged and the caller sends nothing.
  static bool IsDecimalId(std::string_view text, const char* what);

 private:
  static char m_Buffer[kBufferSize];
};
