/*
 * Turns a PVR file in memory into a PvrImage: header words give size, pixel type and data length,
 * then a loop copies out the levels, with Pvr_LevelBytes telling where each one ends.
 */
#include "engine/PvrReader.h"

#include <algorithm>
#include <cstring>

namespace {

// Built byte by byte, so alignment and host byte order don't matter; the caller checks the bounds.
uint32_t Word(const uint8_t* p, size_t index) {
  const uint8_t* b = p + index * 4;
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

// A 4-bit level of 2 x 2 counts as 8 x 8: 64 * 4 / 8 = 32 bytes.
uint64_t Pvr_LevelBytes(unsigned width, unsigned height, bool twoBit) {
  const uint64_t bits = twoBit ? uint64_t{std::max(width, 16u)} * std::max(height, 8u) * 2
                               : uint64_t{std::max(width, 8u)} * std::max(height, 8u) * 4;
  return (bits + 7) / 8;
}

bool ilLoadPvrL(const void* data, size_t size, PvrImage& out, unsigned maxDimension) {
  out = PvrImage();
  if (!data || size < kPvrHeaderSize) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  unsigned height = Word(bytes, 1);
  unsigned width = Word(bytes, 2);
  const uint32_t flags = Word(bytes, 4);
  const uint64_t dataSize = Word(bytes, 5);
  const bool alpha = (Word(bytes, 10) & 0xFF) != 0;

  bool twoBit = false;
  switch (flags & 0xFF) {
    case 0x0C:
    case 0x18:
      twoBit = true;
      out.format = alpha ? PVR_FORMAT_PVRTC2_RGBA : PVR_FORMAT_PVRTC2_RGB;
      break;
    case 0x0D:
    case 0x19:
      out.format = alpha ? PVR_FORMAT_PVRTC4_RGBA : PVR_FORMAT_PVRTC4_RGB;
      break;
    default:
      return false;
  }
  if (width == 0 || height == 0 || width > maxDimension || height > maxDimension) return false;
  out.inset = (flags & 0x800) != 0;

  const uint64_t available = size - kPvrHeaderSize;
  uint64_t consumed = 0;
  while (consumed < dataSize) {
    const uint64_t levelBytes = Pvr_LevelBytes(width, height, twoBit);
    // Tested before the file's end, so a leftover too small for a level keeps the levels already
    // read.
    if (levelBytes > dataSize - consumed) break;
    if (levelBytes > available - consumed) {  // the file ends inside this level
      out.levels.clear();
      return false;
    }
    PvrLevel level;
    level.width = width;
    level.height = height;
    const uint8_t* start = bytes + kPvrHeaderSize + consumed;
    level.data.assign(start, start + levelBytes);
    out.levels.push_back(std::move(level));
    consumed += levelBytes;
    // Sizes never halve below 1, so without this leftover data would become more 1 x 1 levels.
    if (width == 1 && height == 1) break;
    width = std::max(width / 2, 1u);
    height = std::max(height / 2, 1u);
  }
  // Empty when the header's data size is zero or smaller than level 0.
  return !out.levels.empty();
}
