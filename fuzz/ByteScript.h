#pragma once
// Reads a fuzz input as a script: operation codes, small numbers and short
// texts, each taken from the next bytes; past the end every byte is 0.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

class ByteScript {
 public:
  ByteScript(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool More() const { return m_pos < m_size; }
  int Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  // A number in [low, low + span), so that it can also be negative or past
  // the end of what it indexes.
  int Index(int low, int span) { return Byte() % span + low; }
  // Up to maxLength bytes, zero bytes left out.
  std::string Text(int maxLength) {
    const int n = Byte() % (maxLength + 1);
    std::string text;
    for (int i = 0; i < n && More(); ++i) {
      const char c = static_cast<char>(Byte());
      if (c != '\0') text += c;
    }
    return text;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

}  // namespace fuzzsupport
