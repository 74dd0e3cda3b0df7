#include "platform/HeapPolicy.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForFrames() {
  // Free memory at the heap's top is given back only beyond this much: a
  // few frames' worth of the rasteriser's commands.
  constexpr int kKeptFreeBytes = 64 << 20;
  // Blocks up to this size come from the heap; the heap's default rises to
  // the same bound on its own, but only after the first large free, and
  // setting the bound above switches that rise off.
  constexpr int kLargestHeapBlock = 32 << 20;
  // The heap grows by at least this much at a time: a frame's commands
  // arrive in 64 KiB blocks, one system call each at the default.
  constexpr int kGrowthBytes = 4 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_TOP_PAD, kGrowthBytes);
}

}  // namespace platform
