// Parses arbitrary bytes as an .ani index file: every section that comes
// out holds entries within the format's limits.
#include <cstdint>
#include <cstdlib>

#include "engine/AniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAniFile file;
  if (file.Parse(reinterpret_cast<const char*>(data), size, "fuzz.ani")) {
    for (const char* name : {"s", "a", "ball"}) {
      const AniIndexInfo* info = file.Find(name);
      if (!info) continue;
      if (info->frames.size() > static_cast<size_t>(kMaxAniFrames)) std::abort();
      for (const auto& entry : info->frames)
        if (entry.empty() || entry.size() > kMaxAniEntry) std::abort();
    }
  }
  return 0;
}
