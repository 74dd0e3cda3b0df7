/*
 * Enciphers and deciphers packet bytes in place, using a table from the settings and a key given
 * with each call. Each byte is shifted by the table, then the two bytes of a pair are mixed with
 * each other and with a key byte. Decrypt undoes these steps in reverse, so a change to one must
 * be mirrored in the other. No position is kept between calls: a run must be deciphered from the
 * same start and with the same length.
 */
#include "core/net/PacketCipher.h"

#include "core/net/NetLog.h"
#include "platform/ClientSettings.h"

CPacketCipher::CPacketCipher(const std::string& table) {
  for (size_t i = 0; i < kTableLength && i < table.size(); ++i)
    m_table[i] = static_cast<uint8_t>(table[i]);
}

void CPacketCipher::KeyBytes(uint32_t key, uint8_t out[4]) const {
  // The key is taken low byte first: 0x01020304 gives 4, 3, 2, 1, each then shifted by its table
  // byte modulo 256.
  for (int j = 0; j < 4; ++j)
    out[j] = static_cast<uint8_t>((key >> (8 * j)) + m_table[j]);
}

// Bytes go in pairs (even index, odd index); the pair's position picks the
// key byte, the byte's position the table byte. A lone last byte at an even
// index is only shifted by the table.
void CPacketCipher::Encrypt(uint8_t* data, size_t length, uint32_t key) const {
  uint8_t k[4];
  KeyBytes(key, k);
  size_t t = 0;  // i mod 17
  size_t i = 0;
  for (; i + 1 < length; i += 2) {
    uint8_t a = static_cast<uint8_t>(data[i] + m_table[t]);
    if (++t == kTableLength) t = 0;
    uint8_t b = static_cast<uint8_t>(data[i + 1] + m_table[t]);
    if (++t == kTableLength) t = 0;
    data[i] = a ^ b;
    // Indexes 0, 2, 4 and 6 pick key bytes 0 to 3, and index 8 starts over.
    data[i + 1] = b ^ k[(i >> 1) & 3];
  }
  if (i < length) data[i] = static_cast<uint8_t>(data[i] + m_table[t]);
}

void CPacketCipher::Decrypt(uint8_t* data, size_t length, uint32_t key) const {
  uint8_t k[4];
  KeyBytes(key, k);
  size_t t = 0;
  size_t i = 0;
  for (; i + 1 < length; i += 2) {
    // b comes first because Encrypt mixed it into a before adding the key byte.
    const uint8_t b = data[i + 1] ^ k[(i >> 1) & 3];
    const uint8_t a = data[i] ^ b;
    data[i] = static_cast<uint8_t>(a - m_table[t]);
    if (++t == kTableLength) t = 0;
    data[i + 1] = static_cast<uint8_t>(b - m_table[t]);
    if (++t == kTableLength) t = 0;
  }
  if (i < length) data[i] = static_cast<uint8_t>(data[i] - m_table[t]);
}

namespace {

CPacketCipher LoadProgramCipher() {
  const std::string table = GetClientSettings().GetString("net", "CryptKey");
  bool printable = table.size() == CPacketCipher::kTableLength;
  for (char c : table) printable = printable && c >= 0x20 && c < 0x7F;
  // The message leaves out the value, since keys are not logged.
  if (!printable) NetLog("net: the CryptKey setting is not 17 printable characters");
  return CPacketCipher(table);
}

}  // namespace

const CPacketCipher& GetPacketCipher() {
  // Built once, on first use, even if threads race for it; later changes to the setting have no
  // effect.
  static const CPacketCipher cipher = LoadProgramCipher();
  return cipher;
}

void cryptPacket(char* buffer, size_t length, uint32_t key) {
  GetPacketCipher().Encrypt(reinterpret_cast<uint8_t*>(buffer), length, key);
}

void decryptPacket(char* buffer, size_t length, uint32_t key) {
  GetPacketCipher().Decrypt(reinterpret_cast<uint8_t*>(buffer), length, key);
}
