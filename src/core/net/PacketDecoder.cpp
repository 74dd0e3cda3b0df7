#include "core/net/PacketDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/net/PacketCipher.h"
#include "core/net/StreamReassembler.h"
#include "platform/JsonGet.h"

namespace {

// The number after the first "op" key of a JSON text cut anywhere, or -1.
int LeadingOp(const char* text, size_t length) {
  static const char kKey[] = "\"op\"";
  const char* end = text + length;
  const char* at = std::search(text, end, kKey, kKey + sizeof(kKey) - 1);
  if (at == end) return -1;
  at += sizeof(kKey) - 1;
  while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) ++at;
  if (at == end || *at++ != ':') return -1;
  while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) ++at;
  long op = -1;
  for (; at < end && *at >= '0' && *at <= '9'; ++at) {
    op = (op < 0 ? 0 : op * 10) + (*at - '0');
    if (op > 0x7FFFFFFF) return -1;
  }
  return static_cast<int>(op);
}

}  // namespace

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
  m_droppedOp = -1;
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
  if (result != Z_OK) {
    // A message that outgrew the limit inflated sound up to it, and its
    // text usually begins with the op; a damaged stream's text is not to be
    // trusted.
    if (result == Z_BUF_ERROR) m_droppedOp = LeadingOp(m_inflated.data(), std::min<size_t>(produced, m_inflated.size()));
    return DecodeStatus::kInflateFailed;
  }
  return ParseGameText(m_inflated.data(), produced, out);
}
