#pragma once
// A bounded little-endian reader over one chunk body held in memory. Every
// read and skip is checked against the bytes left, counts are multiplied in
// 64 bits, and a failed read moves nothing, so a loader can refuse a body
// that lies about its lengths without reading past it.
#include <cstddef>
#include <cstdint>

class CChunkReader {
 public:
  CChunkReader(const void* data, size_t size)
      : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

  size_t Left() const { return m_size - m_pos; }
  size_t Pos() const { return m_pos; }
  const uint8_t* Cursor() const { return m_data + m_pos; }

  // True when count records of recordSize bytes fit in what is left.
  bool Fits(uint64_t count, uint64_t recordSize) const;

  bool U16(uint16_t& value);
  bool U32(uint32_t& value);
  bool I32(int32_t& value);
  bool F32(float& value);
  bool Floats(float* out, size_t count);
  bool Bytes(void* out, size_t count);
  bool Skip(uint64_t count);
  // Reads a 4-character tag and keeps it only when it equals tag; the
  // position is left as it was otherwise.
  bool TakeTag(const char* tag);
  // The next 4 bytes without moving; false when fewer are left.
  bool PeekTag(char out[4]) const;

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};
