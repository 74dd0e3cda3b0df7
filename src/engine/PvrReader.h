#pragma once
// The engine's reader of PVR textures (version 2 header: thirteen 32-bit
// little-endian words, then every mip level's PVRTC data). It only parses;
// whether GL can take the data is the texture loader's business.
#include <cstddef>
#include <cstdint>
#include <vector>

// Image format codes of the PVRTC variants (the image library's numbering).
enum : unsigned {
  PVR_FORMAT_PVRTC2_RGB = 0x729,
  PVR_FORMAT_PVRTC2_RGBA = 0x730,
  PVR_FORMAT_PVRTC4_RGB = 0x731,
  PVR_FORMAT_PVRTC4_RGBA = 0x732,
};

struct PvrLevel {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> data;
};

struct PvrImage {
  unsigned format = 0;
  bool inset = false;  // header flag 0x800
  std::vector<PvrLevel> levels;  // level 0 first
};

constexpr size_t kPvrHeaderSize = 52;

// Bytes of one PVRTC level: 2-bit types cover at least 16 x 8 texels, 4-bit
// types at least 8 x 8.
uint64_t Pvr_LevelBytes(unsigned width, unsigned height, bool twoBit);

// Decodes a PVR file held in memory. Levels are read while the header's data
// size is not reached; a level that would run past that size ends the chain,
// the chain also ends after its 1 x 1 level. Fails on a short header, an
// unknown pixel type, a zero size or one above maxDimension, or a file that
// ends inside a level.
bool ilLoadPvrL(const void* data, size_t size, PvrImage& out, unsigned maxDimension);
