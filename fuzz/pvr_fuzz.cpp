// Reads arbitrary bytes as a PVR texture: the levels that come out are each
// exactly the size their dimensions call for, and lie within the input.
#include <cstdint>
#include <cstdlib>

#include "engine/PvrReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PvrImage image;
  if (!ilLoadPvrL(data, size, image, 2048)) return 0;
  const bool twoBit = image.format == PVR_FORMAT_PVRTC2_RGB || image.format == PVR_FORMAT_PVRTC2_RGBA;
  uint64_t total = 0;
  for (const PvrLevel& level : image.levels) {
    if (level.data.size() != Pvr_LevelBytes(level.width, level.height, twoBit)) std::abort();
    total += level.data.size();
  }
  if (image.levels.empty() || total > size - kPvrHeaderSize) std::abort();
  return 0;
}
