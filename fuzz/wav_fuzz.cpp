// Effects come from files anyone can replace in the bundle: the WAV reader
// must reject anything malformed without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::WavSound sound;
  std::string error;
  if (platform::ParseWav(data, size, sound, error)) {
    const size_t frame = static_cast<size_t>(sound.channels) * sound.bitsPerSample / 8;
    if (frame == 0 || sound.samples.size() % frame != 0) __builtin_trap();
  }
  return 0;
}
