/*
 * Builds small WAV files in memory and checks what the reader makes of them. The integer writers
 * feed the chunk builders, Riff wraps the joined chunks in a file header, and Parse hands the
 * bytes to ParseWav. One test covers input that must be read, including a round trip through a
 * file on disk; the other runs a table of malformed files that must fail with an error text.
 */
#include "platform/WavReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace wavreader_test {

// Low byte first, as RIFF stores numbers: 22050 is 0x5622 and is written as 22 56.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// The byte rate and frame size are derived from the arguments: 2 channels of 16 bits at 22050 give
// 4 bytes a frame and 88200 bytes a second.
std::string FmtChunk(unsigned format, unsigned channels, uint32_t rate, unsigned bits) {
  std::string c = "fmt ";
  Put32(c, 16);
  Put16(c, format);
  Put16(c, channels);
  Put32(c, rate);
  Put32(c, rate * channels * bits / 8);
  Put16(c, channels * bits / 8);
  Put16(c, bits);
  return c;
}

// The claimed size is independent of the body, so a case can lie about it. No padding byte is
// added; the caller appends one after an odd body.
std::string Chunk(const char* tag, const std::string& body, uint32_t claimed) {
  std::string c = tag;
  Put32(c, claimed);
  return c + body;
}

std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

bool Parse(const std::string& bytes, platform::WavSound& out, std::string& error) {
  return platform::ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

struct BadCase {
  const char* name;
  std::string bytes;
};

SHARES_A_PROCESS(WavReader);

TEST(WavReader, ReadsPcmSkippingOtherChunksAndPadding) {
  // The length is given because the literal holds zero bytes and would otherwise end after its
  // first byte.
  const std::string samples("\x01\x00\x02\x00\x03\x00\x04\x00", 8);
  // An odd-sized chunk before the format is padded to an even length.
  const std::string wav =
      Riff(Chunk("LIST", "abc", 3) + std::string(1, '\0') + FmtChunk(1, 2, 22050, 16) + Chunk("data", samples, 8));
  platform::WavSound sound;
  std::string error;
  ASSERT_TRUE(Parse(wav, sound, error)) << error;
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.bitsPerSample, 16);
  EXPECT_EQ(sound.sampleRate, 22050);
  EXPECT_EQ(std::string(sound.samples.begin(), sound.samples.end()), samples);

  // A data chunk that claims more than the file holds keeps whole frames.
  const std::string cut = Riff(FmtChunk(1, 2, 8000, 16) + Chunk("data", samples.substr(0, 7), 0xFFFFFFFFu));
  // Seven bytes at 4 bytes a frame hold one whole frame, so 4 bytes remain.
  ASSERT_TRUE(Parse(cut, sound, error)) << error;
  EXPECT_EQ(sound.samples.size(), 4u);

  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/a.wav", wav));
  EXPECT_TRUE(platform::ReadWavFile(testsupport::DocDir() + "/a.wav", sound, error));
  EXPECT_FALSE(platform::ReadWavFile(testsupport::DocDir() + "/missing.wav", sound, error));
}

TEST(WavReader, RejectsMalformedFiles) {
  // A well-formed data chunk, so the cases that append it fail for their own fault.
  const std::string data = Chunk("data", std::string(4, '\0'), 4);
  const std::vector<BadCase> cases = {
      {"empty", ""},
      {"not riff", "RIFX" + std::string(8, '\0')},
      {"no format", Riff(data)},
      {"compressed", Riff(FmtChunk(2, 1, 8000, 16) + data)},
      {"three channels", Riff(FmtChunk(1, 3, 8000, 16) + data)},
      {"24 bits", Riff(FmtChunk(1, 1, 8000, 24) + data)},
      {"zero rate", Riff(FmtChunk(1, 1, 0, 16) + data)},
      {"short format", Riff(Chunk("fmt ", std::string(10, '\0'), 10))},
      {"format claims beyond the file", Riff(Chunk("fmt ", std::string(4, '\0'), 16))},
      {"no data", Riff(FmtChunk(1, 1, 8000, 8))},
      {"chunk larger than file", Riff(Chunk("JUNK", "xx", 0xFFFFFFF0u) + FmtChunk(1, 1, 8000, 8) + data)},
  };
  for (const BadCase& c : cases) {
    platform::WavSound sound;
    std::string error;
    EXPECT_FALSE(Parse(c.bytes, sound, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace wavreader_test
