#pragma once
// Decodes a game message body into its JSON object: deciphers the payload
// with the server key, inflates it when the flags say so, and parses the
// text (which ends at its first zero byte or at the end of the data).
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

class CPacketCipher;

enum class DecodeStatus {
  kOk,
  kInflateFailed,  // corrupt stream, or more output than allowed
  kNotJson,
  kNotObject,
};

class CPacketDecoder {
 public:
  CPacketDecoder(const CPacketCipher& cipher, size_t maxInflatedBytes);

  // body: the flags byte then the payload, deciphered in place. length must
  // be at least 1. zlibResult receives inflate's result code (0 when the
  // message was not compressed).
  DecodeStatus Decode(char* body, size_t length, uint32_t serverKey, Json::Value& out,
                      int* zlibResult = nullptr);

  // After kInflateFailed: the op of a message dropped for inflating past
  // the limit, as far as the text inflated up to it names it ("op" followed
  // by a number); else -1. The log of the drop reports it.
  int DroppedOp() const { return m_droppedOp; }
  size_t MaxInflatedBytes() const { return m_maxInflated; }

 private:
  const CPacketCipher& m_cipher;
  size_t m_maxInflated;
  int m_droppedOp = -1;
  std::string m_inflated;  // reused output buffer
};

// Parses a plain JSON text of the given length (an HTTP result); the text
// ends at its first zero byte. Only an object is accepted.
DecodeStatus ParseGameText(const char* text, size_t length, Json::Value& out);
