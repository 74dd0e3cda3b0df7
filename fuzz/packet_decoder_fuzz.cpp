// Decodes arbitrary bytes as a game message body (flags byte, enciphered and
// possibly compressed payload) and as a plain result text: whatever comes
// in, a decoded value is a JSON object and nothing else.
#include <cstdint>
#include <string>

#include "core/net/PacketCipher.h"
#include "core/net/PacketDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CPacketCipher cipher("Kv7RpX2mQ9tLw4ZsN");
  static CPacketDecoder decoder(cipher, 200000);
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data), size);
  Json::Value value;
  if (decoder.Decode(&body[0], body.size(), 0x2468ACE0, value) == DecodeStatus::kOk && !value.isObject())
    __builtin_trap();
  if (ParseGameText(reinterpret_cast<const char*>(data), size, value) == DecodeStatus::kOk && !value.isObject())
    __builtin_trap();
  return 0;
}
