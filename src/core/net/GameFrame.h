#pragma once
// A game packet frame as the client sends it: a 2-byte length (op field plus
// body), a 2-byte op and a body of length-prefixed text fields enciphered as
// one run. Big-endian throughout. The body holds at most 1,024 bytes; a field
// that would not fit is refused whole, never cut.
#include <cstddef>
#include <cstdint>

class CPacketCipher;

// Appends one field (2-byte length, then the bytes, no terminator) at pos
// and advances it; returns the bytes written. The caller checks the room.
size_t SerialChar(char*& pos, const char* text, size_t length);

class CGameFrame {
 public:
  static constexpr size_t kHeaderSize = 4;
  static constexpr size_t kBodyCapacity = 1024;

  CGameFrame();

  // False (and nothing written) when the field would overflow the body.
  bool AddField(const char* text, size_t length);
  bool AddField(const char* text);

  // Enciphers the body with key and writes the header. Call once, last.
  void Seal(uint16_t op, const CPacketCipher& cipher, uint32_t key);

  const char* Data() const { return m_buf; }
  size_t Size() const { return kHeaderSize + m_bodyLength; }
  size_t BodyLength() const { return m_bodyLength; }

 private:
  char m_buf[kHeaderSize + kBodyCapacity];
  size_t m_bodyLength = 0;
};
