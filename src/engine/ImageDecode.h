#pragma once
// Picture files decoded into texel data with their mip levels: PNG, JPEG,
// TGA and DDS through DevIL (DXT data comes out decompressed), PVR through
// the engine's own reader. DevIL is not thread-safe; every call is made on
// the main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedLevel {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> data;
};

struct DecodedImage {
  unsigned format = 0;  // image library code: 0x1907 RGB, 0x1908 RGBA, 0x80E0 BGR ...
  bool inset = false;
  std::vector<DecodedLevel> levels;  // level 0 first
};

// Starts DevIL once: palette conversion on, clear colour (0, 0, 0, 1),
// upper-left origin.
void Image_Init();

// The most texels a picture has a side (and a picture's layers and faces
// together at most this squared), as the devices the game runs on take a
// texture: the bundle's largest is 3000 wide. A picture whose head says more
// is refused before a texel is decoded, so that a few bytes whose head says
// 11779 x 8195 cost neither a gigabyte nor seconds.
constexpr unsigned kMaxPictureSide = 4096;

// The type is taken from the name's extension (".pvr" selects the engine's
// reader), or from the bytes when the extension names none; false when the
// data cannot be decoded, with what is wrong in why when given. A PNG's
// chunks and their check sums are read before it is decoded (PngCheck.h),
// so that a damaged one never reaches the library, and every picture's size
// is read from its head and bounded (kMaxPictureSide) before it is decoded;
// only PNG, JPEG, TGA, DDS and PVR pictures are decoded.
bool Image_DecodeMemory(const void* data, size_t size, const std::string& name, DecodedImage& out,
                        std::string* why = nullptr);
bool Image_DecodeFile(const std::string& path, DecodedImage& out, std::string* why = nullptr);
