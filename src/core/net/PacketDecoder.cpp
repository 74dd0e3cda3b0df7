#include "core/net/PacketDecoder.h"

#include <zlib.h>

#include <cstring>

#include "core/net/PacketCipher.h"
#include "core/net/StreamReassembler.h"
#include "platform/JsonGet.h"

DecodeStatus ParseGameText(const char* text, size_t length, Json::Value& out) {
  const void* zero = std::memchr(text, 0, length);
  if (zero) length = static_cast<size_t>(static_cast<const char*>(zero) - text);
  if (!jsonget::Parse(text, length, out)) return DecodeStatus::kNotJson;
  if (!out.isObject()) {
    out = Json::Value();
    return DecodeStatus::kNotObject;
  }
  return DecodeStatus::kOk;
}

CPacketDecoder::CPacketDecoder(const CPacketCipher& cipher, size_t maxInflatedBytes)
    : m_cipher(cipher), m_maxInflated(maxInflatedBytes) {}

DecodeStatus CPacketDecoder::Decode(char* body, size_t length, uint32_t serverKey, Json::Value& out,
                                    int* zlibResult) {
  if (zlibResult) *zlibResult = Z_OK;
  out = Json::Value();
  if (length == 0) return DecodeStatus::kNotJson;
  const uint8_t flags = static_cast<uint8_t>(body[0]);
  char* payload = body + 1;
  const size_t payloadLength = length - 1;
  m_cipher.Decrypt(reinterpret_cast<uint8_t*>(payload), payloadLength, serverKey);

  // A fragmented message always counts as compressed: its body carries the
  // first fragment's flags byte.
  if (!(flags & (CStreamReassembler::kCompressed | CStreamReassembler::kMoreFragments)))
    return ParseGameText(payload, payloadLength, out);

  m_inflated.resize(m_maxInflated);
  uLongf produced = static_cast<uLongf>(m_maxInflated);
  const int result = uncompress(reinterpret_cast<Bytef*>(&m_inflated[0]), &produced,
                                reinterpret_cast<const Bytef*>(payload), static_cast<uLong>(payloadLength));
  if (zlibResult) *zlibResult = result;
  if (result != Z_OK) return DecodeStatus::kInflateFailed;
  return ParseGameText(m_inflated.data(), produced, out);
}
