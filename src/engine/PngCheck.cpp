#include "engine/PngCheck.h"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/LeBytes.h"

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type and check sum around a chunk's data.
constexpr size_t kChunkFrame = 12;
// The largest chunk length the format allows.
constexpr uint32_t kMaxChunk = 0x7FFFFFFFu;

// "chunk IDAT at byte 33", or "the chunk at byte 33" when its type is no
// four letters (a damaged type is never printed).
std::string ChunkName(const unsigned char* type, size_t at) {
  bool letters = true;
  for (int i = 0; i < 4; ++i) letters = letters && std::isalpha(type[i]) && type[i] < 0x80;
  const std::string place = " at byte " + std::to_string(at);
  return letters ? "chunk " + std::string(reinterpret_cast<const char*>(type), 4) + place : "the chunk" + place;
}

}  // namespace

std::string PngFault(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!bytes || size == 0) return "empty";
  if (size < sizeof kSignature) return "cut short (no whole PNG signature)";
  if (std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return "damaged (no PNG signature)";
  size_t at = sizeof kSignature;
  bool first = true;
  while (true) {
    if (size - at < kChunkFrame) return "cut short (it ends before its IEND chunk)";
    const uint32_t length = GetBe32(bytes + at);
    const unsigned char* type = bytes + at + 4;
    if (length > kMaxChunk) return "damaged (" + ChunkName(type, at) + " has an impossible length)";
    if (length > size - at - kChunkFrame) return "cut short (" + ChunkName(type, at) + " runs past its end)";
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
    if (crc != GetBe32(type + 4 + length)) return "damaged (" + ChunkName(type, at) + " fails its check sum)";
    if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != 13))
      return "damaged (" + ChunkName(type, at) + " is no IHDR)";
    first = false;
    if (std::memcmp(type, "IEND", 4) == 0) return "";
    at += kChunkFrame + length;
  }
}
