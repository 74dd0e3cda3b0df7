/*
 * Turns a WAV file into raw PCM samples and their layout. ReadWavFile loads the whole file into
 * memory and hands it to ParseWav, which walks the chunks, skips unknown ones and stops at the
 * first data chunk. The format chunk must come first, since its frame size decides how much sample
 * data is kept.
 */
#include "platform/WavReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Built byte by byte, so host byte order and alignment do not matter: 44 AC 00 00 gives 44100.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

const uint16_t kFormatPcm = 1;
const int kMaxSampleRate = 384000;

}  // namespace

bool ParseWav(const uint8_t* data, size_t size, WavSound& out, std::string& error) {
  out = WavSound();
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  int blockAlign = 0;
  size_t pos = 12;
  // pos never passes size, so the unsigned subtraction cannot wrap.
  while (size - pos >= 8) {
    const uint8_t* chunk = data + pos;
    const uint32_t chunkSize = Le32(chunk + 4);
    const size_t bodyPos = pos + 8;
    const size_t available = size - bodyPos;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) {
        error = "format chunk too short";
        return false;
      }
      const uint8_t* f = data + bodyPos;
      const uint16_t format = Le16(f);
      out.channels = Le16(f + 2);
      out.sampleRate = static_cast<int>(Le32(f + 4));
      blockAlign = Le16(f + 12);
      out.bitsPerSample = Le16(f + 14);
      if (format != kFormatPcm) {
        error = "not uncompressed PCM";
        return false;
      }
      // A rate too big for int turns negative and fails here too. The last test also keeps
      // blockAlign above zero for the modulo below; 16-bit stereo needs 2 * 16 / 8 = 4.
      if ((out.channels != 1 && out.channels != 2) || (out.bitsPerSample != 8 && out.bitsPerSample != 16) ||
          out.sampleRate <= 0 || out.sampleRate > kMaxSampleRate ||
          blockAlign != out.channels * out.bitsPerSample / 8) {
        error = "unsupported sample layout";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data before format";
        return false;
      }
      size_t bytes = chunkSize < available ? chunkSize : available;
      // Drops a partial last frame: 503 bytes at 4 per frame become 500.
      bytes -= bytes % static_cast<size_t>(blockAlign);
      out.samples.assign(data + bodyPos, data + bodyPos + bytes);
      return true;
    }
    // Chunks are padded to an even length.
    const size_t step = static_cast<size_t>(chunkSize) + (chunkSize & 1u);
    // Stepping past the end would break the bound on pos.
    if (step > available) break;
    pos = bodyPos + step;
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

bool ReadWavFile(const std::string& path, WavSound& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "missing or unreadable";
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "unreadable";
    return false;
  }
  if (bytes.empty()) {
    error = "empty";
    return false;
  }
  if (ParseWav(bytes.data(), bytes.size(), out, error)) return true;
  error = "damaged (" + error + ")";
  return false;
}

}  // namespace platform
