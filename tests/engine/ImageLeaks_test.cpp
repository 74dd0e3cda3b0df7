// A picture whose chunks are whole but whose data does not decode (which no
// check sum can tell) makes the image library's PNG reader lose a block of
// its own: the leak checker has nothing to report of it, and a block of ours
// lost beside it is still reported. Only the sanitizer build has a leak
// checker to ask.
#if defined(__SANITIZE_ADDRESS__)
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>
#include <zlib.h>

#include <string>

#include "LostBlock.h"
#include "TestRoot.h"
#include "engine/ImageDecode.h"
#include "engine/PngCheck.h"

namespace imageleaks_test {

// The bundle's panel picture with its IDAT chunk's data (at byte 41, its
// length at 33) replaced by bytes that do not inflate, under a right check
// sum.
std::string UndecodablePicture() {
  std::string bytes = testsupport::ReadFile(testsupport::AppDir() + "/data/ui/panel.png");
  const size_t length = static_cast<unsigned char>(bytes[35]) << 8 | static_cast<unsigned char>(bytes[36]);
  for (size_t i = 0; i < length; ++i) bytes[41 + i] = static_cast<char>(i * 37 + 11);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + 37), static_cast<uInt>(length + 4));
  for (int i = 0; i < 4; ++i) bytes[41 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
  return bytes;
}

// Decodes the picture, which fails in the library's PNG reader.
void FailADecode() {
  const std::string bytes = UndecodablePicture();
  ASSERT_EQ(PngFault(bytes.data(), bytes.size()), "") << "the chunks are whole";
  DecodedImage image;
  std::string why;
  EXPECT_FALSE(Image_DecodeMemory(bytes.data(), bytes.size(), "data/ui/panel.png", image, &why));
  EXPECT_EQ(why, "damaged (it does not decode)");
}

TEST(ImageLibraryLeaks, AFailedDecodeLeavesNothingToReport) {
  FailADecode();
  if (HasFatalFailure()) return;
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker reported the blocks above";
}

TEST(ImageLibraryLeaks, ALostBlockOfOursIsStillReported) {
  FailADecode();
  if (HasFatalFailure()) return;
  const uintptr_t lost = testsupport::LoseABlock();
  EXPECT_NE(__lsan_do_recoverable_leak_check(), 0) << "a block of ours was lost and not reported";
  testsupport::FreeLostBlock(lost);
}

}  // namespace imageleaks_test
#endif
