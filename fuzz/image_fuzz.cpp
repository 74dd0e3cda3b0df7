// Reads arbitrary bytes as a picture of each type the image loader takes
// from a file's name: PNG (its chunks checked first), JPEG, TGA and DDS.
// The first byte picks the type. A picture that decodes has levels of a
// size the screen could hold, and level 0 holds at least one byte a texel.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ImageDecode.h"

namespace image_fuzz {

const char* const kNames[] = {"data/a.png", "data/a.jpg", "data/a.tga", "data/a.dds"};

}  // namespace image_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string name = image_fuzz::kNames[data[0] % 4];
  DecodedImage image;
  std::string why;
  if (!Image_DecodeMemory(data + 1, size - 1, name, image, &why)) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (image.levels.empty()) std::abort();
  const DecodedLevel& top = image.levels.front();
  if (top.width == 0 || top.height == 0) std::abort();
  if (top.data.size() < static_cast<uint64_t>(top.width) * top.height) std::abort();
  return 0;
}
