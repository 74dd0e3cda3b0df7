/*
 * Builds one outgoing packet in a fixed buffer: fields are appended behind the room kept for the
 * header, then Seal enciphers them and fills the header in. A field added after Seal would stay
 * plain and be missing from the length.
 */
#include "core/net/GameFrame.h"

#include <cstring>

#include "core/net/PacketCipher.h"

size_t SerialChar(char*& pos, const char* text, size_t length) {
  pos[0] = static_cast<char>((length >> 8) & 0xFF);
  pos[1] = static_cast<char>(length & 0xFF);
  if (length) std::memcpy(pos + 2, text, length);
  pos += length + 2;
  return length + 2;
}

CGameFrame::CGameFrame() { std::memset(m_buf, 0, sizeof(m_buf)); }

bool CGameFrame::AddField(const char* text, size_t length) {
  // The first test keeps a huge length from wrapping the sum in the second.
  if (length > kBodyCapacity - 2 || m_bodyLength + 2 + length > kBodyCapacity) return false;
  char* pos = m_buf + kHeaderSize + m_bodyLength;
  m_bodyLength += SerialChar(pos, text, length);
  return true;
}

bool CGameFrame::AddField(const char* text) { return AddField(text, text ? std::strlen(text) : 0); }

void CGameFrame::Seal(uint16_t op, const CPacketCipher& cipher, uint32_t key) {
  cipher.Encrypt(reinterpret_cast<uint8_t*>(m_buf + kHeaderSize), m_bodyLength, key);
  // A body of 10 bytes gives 12 here, in a frame of 14.
  const size_t length = m_bodyLength + 2;
  m_buf[0] = static_cast<char>((length >> 8) & 0xFF);
  m_buf[1] = static_cast<char>(length & 0xFF);
  m_buf[2] = static_cast<char>((op >> 8) & 0xFF);
  m_buf[3] = static_cast<char>(op & 0xFF);
}
