/*
 * The number reads all come down to Bytes, which checks the length before it copies, and they
 * assemble values from single bytes, so the machine's own byte order does not matter.
 */
#include "engine/3d/ChunkReader.h"

#include <cstring>

bool CChunkReader::Fits(uint64_t count, uint64_t recordSize) const {
  if (recordSize == 0) return true;
  // Dividing cannot overflow as a product could: with 10 bytes left, two records of 4 fit and
  // three do not.
  return count <= Left() / recordSize;
}

bool CChunkReader::Bytes(void* out, size_t count) {
  if (count > Left()) return false;
  if (count) std::memcpy(out, m_data + m_pos, count);
  m_pos += count;
  return true;
}

bool CChunkReader::U16(uint16_t& value) {
  uint8_t b[2];
  if (!Bytes(b, 2)) return false;
  value = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool CChunkReader::U32(uint32_t& value) {
  uint8_t b[4];
  if (!Bytes(b, 4)) return false;
  value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
          (static_cast<uint32_t>(b[3]) << 24);
  return true;
}

bool CChunkReader::I32(int32_t& value) {
  uint32_t raw;
  if (!U32(raw)) return false;
  std::memcpy(&value, &raw, sizeof value);
  return true;
}

bool CChunkReader::F32(float& value) {
  uint32_t raw;
  if (!U32(raw)) return false;
  std::memcpy(&value, &raw, sizeof value);
  return true;
}

bool CChunkReader::Floats(float* out, size_t count) {
  // Checking the whole run first keeps a short body from filling half the array, and lets the loop
  // ignore the single results.
  if (!Fits(count, 4)) return false;
  for (size_t i = 0; i < count; ++i) F32(out[i]);
  return true;
}

bool CChunkReader::Skip(uint64_t count) {
  // The comparison is made before the cast, so a count too large for size_t is refused and not cut
  // short.
  if (count > Left()) return false;
  m_pos += static_cast<size_t>(count);
  return true;
}

bool CChunkReader::PeekTag(char out[4]) const {
  if (Left() < 4) return false;
  std::memcpy(out, m_data + m_pos, 4);
  return true;
}

bool CChunkReader::TakeTag(const char* tag) {
  char got[4];
  if (!PeekTag(got) || std::memcmp(got, tag, 4) != 0) return false;
  m_pos += 4;
  return true;
}
