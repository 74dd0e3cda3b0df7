#include "ui/RVLog.h"

#include <cstdarg>
#include <cstdio>

char CRVLog::m_Buffer[CRVLog::kBufferSize];

const char* CRVLog::tmpBuffer() { return m_Buffer; }

bool CRVLog::Format(const char* format, ...) {
  if (!format) {
    m_Buffer[0] = '\0';
    return false;
  }
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(m_Buffer, kBufferSize, format, args);
  va_end(args);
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
