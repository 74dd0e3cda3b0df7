// Reads arbitrary bytes as a hit mask: the first two bytes give the
// picture's size, the rest is the .MSK file. A mask that loads answers hit
// tests anywhere, inside or outside, without reading past its bits.
#include <cstdint>

#include "engine/AlphaMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const K5_SIZE picture{data[0] + 1, data[1] + 1};
  CAlphaMask mask;
  if (!mask.LoadFromMemory(picture, data + 2, size - 2)) return 0;
  volatile int opaque = 0;
  for (int y = -1; y <= picture.height; ++y)
    for (int x = -1; x <= picture.width; ++x) opaque += mask.IsTransparent({x, y}) ? 0 : 1;
  return 0;
}
