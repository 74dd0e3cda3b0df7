#pragma once
// The packet cipher shared with the game server. A fixed table of 17 bytes
// (a setting) is added to the data byte by byte, and neighbouring bytes are
// mixed with each other and with the 4 bytes of a 32-bit connection key.
// The header of a frame is never enciphered; message code never sees this.
#include <cstddef>
#include <cstdint>
#include <string>

class CPacketCipher {
 public:
  static constexpr size_t kTableLength = 17;

  // The first 17 bytes of table take part; a shorter table is padded with
  // zero bytes.
  explicit CPacketCipher(const std::string& table);

  void Encrypt(uint8_t* data, size_t length, uint32_t key) const;
  void Decrypt(uint8_t* data, size_t length, uint32_t key) const;

 private:
  void KeyBytes(uint32_t key, uint8_t out[4]) const;

  uint8_t m_table[kTableLength] = {};
};

// The program's cipher, its table read once from the "CryptKey" setting of
// [net]. A value that is not 17 printable characters is reported (never
// printed) and used as far as it goes.
const CPacketCipher& GetPacketCipher();

// The cipher of the running program, in place.
void cryptPacket(char* buffer, size_t length, uint32_t key);
void decryptPacket(char* buffer, size_t length, uint32_t key);
