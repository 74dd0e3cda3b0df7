#pragma once
// Reads RIFF WAVE files of uncompressed PCM (8 or 16 bits, mono or stereo),
// the format of the game's sound effects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct WavSound {
  int channels = 0;       // 1 or 2
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
  int sampleRate = 0;
  std::vector<uint8_t> samples;  // whole frames only
};

// False, with the reason in error, for anything but a well-formed PCM WAVE.
// A data chunk that claims more bytes than the file holds keeps what is there.
bool ParseWav(const uint8_t* data, size_t size, WavSound& out, std::string& error);
// The same for a file; error then says what is wrong with the file, in the
// words the program names a file's faults in ("missing or unreadable",
// "empty", "damaged (not a RIFF WAVE file)").
bool ReadWavFile(const std::string& path, WavSound& out, std::string& error);

}  // namespace platform
