/*
 * Formats text into one shared static buffer and checks or escapes text that is to go into a
 * request. The buffer holds either a whole formatted text or an empty one, so a caller tests the
 * result of Format before it reads tmpBuffer.
 */
#include "ui/RVLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/BaseFunc.h"

char CRVLog::m_Buffer[CRVLog::kBufferSize];

const char* CRVLog::tmpBuffer() { return m_Buffer; }

bool CRVLog::Format(const char* format, ...) {
  if (!format) {
    m_Buffer[0] = '\0';
    return false;
  }
  va_list args;
  va_start(args, format);
  // No argument may point into m_Buffer, since vsnprintf must not read what it is overwriting.
  const int written = std::vsnprintf(m_Buffer, kBufferSize, format, args);
  va_end(args);
  // vsnprintf returns the length needed without the terminator: 4095 fits, 4096 does not.
  if (written < 0 || static_cast<size_t>(written) >= kBufferSize) {
    m_Buffer[0] = '\0';
    return false;
  }
  return true;
}

std::string CRVLog::JsonEscape(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out;
}

bool CRVLog::IsDecimalId(std::string_view text, const char* what) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t digits = text.size() - sign;
  // Ten digits at most keep value far inside long long. Leading zeros count as digits, and a lone
  // minus has none and fails.
  bool ok = digits >= 1 && digits <= 10;
  long long value = 0;
  for (size_t i = sign; ok && i < text.size(); ++i) {
    ok = text[i] >= '0' && text[i] <= '9';
    value = value * 10 + (text[i] - '0');
  }
  // The negative range reaches one further: "-2147483648" passes, "2147483648" does not.
  if (ok) ok = sign ? value <= 2147483648LL : value <= 2147483647LL;
  if (!ok) {
    // The text may be anyone's: it is logged escaped and cut short.
    const std::string shown = JsonEscape(text.substr(0, 32));
    LogMsg("%s \"%s\" is not a decimal id: nothing sent", what ? what : "id", shown.c_str());
  }
  return ok;
}
