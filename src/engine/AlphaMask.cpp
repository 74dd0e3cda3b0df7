/*
 * Checks a packed 1-bit mask against its picture's size and answers hit tests on it.
 * LoadFromMemory empties the mask before it validates, so after it refuses data every point tests
 * as transparent.
 */
#include "engine/AlphaMask.h"

#include "engine/DataFile.h"

size_t CAlphaMask::ExpectedBytes(K5_SIZE size) {
  if (size.width <= 0 || size.height <= 0) return 0;
  const uint64_t bits = uint64_t(size.width) * uint64_t(size.height);
  // Rounds up to whole bytes: 10 x 3 pixels are 30 bits, (30 + 7) / 8 = 4 bytes.
  return static_cast<size_t>((bits + 7) / 8);
}

bool CAlphaMask::LoadFromMemory(K5_SIZE size, const uint8_t* data, size_t length) {
  m_bits.clear();
  m_width = m_height = 0;
  const size_t expected = ExpectedBytes(size);
  if (!data || expected == 0 || length != expected) return false;
  m_bits.assign(data, data + length);
  m_width = size.width;
  m_height = size.height;
  return true;
}

bool CAlphaMask::Load(K5_SIZE size, const char* file) {
  unsigned char* buffer = nullptr;
  uint32_t length = 0;
  if (!file || !DataFile_Load(file, buffer, length)) return false;
  const bool ok = LoadFromMemory(size, buffer, length);
  DataFile_Free(buffer);
  return ok;
}

bool CAlphaMask::IsTransparent(K5_POS p) const {
  if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height) return true;
  // At width 10, point (3, 2) is pixel 23: byte 2, bit 7.
  const uint64_t n = uint64_t(p.x) + uint64_t(p.y) * uint64_t(m_width);
  return ((m_bits[n / 8] >> (n % 8)) & 1) == 0;
}
