// A PNG is read whole before it is decoded: every picture of the built
// bundle passes, and each way a picture was found damaged (emptied, cut
// anywhere, 64 bytes overwritten anywhere) is refused with what is wrong, in
// words and places only, before the image library sees the bytes.
#include "engine/PngCheck.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/ImageDecode.h"

namespace pngcheck_test {

// A picture of the bundle's first screen: a signature, IHDR, IDAT at byte 33
// and IEND.
std::string Panel() { return testsupport::ReadFile(testsupport::AppDir() + "/data/ui/panel.png"); }

bool IsPlainText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void PutBe32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A chunk with a right check sum, or one off by one.
std::string Chunk(const std::string& type, const std::string& data, bool rightSum = true) {
  std::string chunk(4, '\0');
  PutBe32(chunk, 0, static_cast<uint32_t>(data.size()));
  chunk += type + data;
  const std::string summed = type + data;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(summed.data()), static_cast<uInt>(summed.size()));
  chunk += std::string(4, '\0');
  PutBe32(chunk, chunk.size() - 4, static_cast<uint32_t>(crc) + (rightSum ? 0 : 1));
  return chunk;
}

SHARES_A_PROCESS(PngCheck);

TEST(PngCheck, EveryPictureOfTheBundlePasses) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::AppDir(), ec)) {
    if (entry.path().extension() != ".png") continue;
    const std::string bytes = testsupport::ReadFile(entry.path().string());
    EXPECT_EQ(PngFault(bytes.data(), bytes.size()), "") << entry.path();
  }
  EXPECT_FALSE(ec) << ec.message();
}

TEST(PngCheck, WhatIsWrongIsSaid) {
  const std::string panel = Panel();
  ASSERT_GT(panel.size(), 100u);
  const size_t iend = panel.size() - 12;
  std::string flippedIdat = panel;
  flippedIdat[45] = static_cast<char>(flippedIdat[45] ^ 0x01);
  std::string typeDamaged = panel;
  typeDamaged[12] = '\x1B';  // IHDR's first letter
  std::string signature = panel;
  signature[1] = 'Q';
  // A text chunk the image library would drop with a warning and decode
  // the picture anyway.
  const std::string withText =
      panel.substr(0, 33) + Chunk("tEXt", std::string("Title\0panel", 11), false) + panel.substr(33);
  std::string hugeLength = panel;
  PutBe32(hugeLength, 33, 0x80000000u);
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"emptied", "", "empty"},
      {"a part of the signature", panel.substr(0, 5), "cut short (no whole PNG signature)"},
      {"no signature", signature, "damaged (no PNG signature)"},
      {"cut by half", panel.substr(0, panel.size() / 2), "cut short (chunk IDAT at byte 33 runs past its end)"},
      {"cut before IEND", panel.substr(0, iend), "cut short (it ends before its IEND chunk)"},
      {"a bit of IDAT changed", flippedIdat, "damaged (chunk IDAT at byte 33 fails its check sum)"},
      {"a chunk type changed", typeDamaged, "damaged (the chunk at byte 8 fails its check sum)"},
      {"an ancillary chunk damaged", withText, "damaged (chunk tEXt at byte 33 fails its check sum)"},
      {"an impossible length", hugeLength, "damaged (chunk IDAT at byte 33 has an impossible length)"},
      {"IDAT before IHDR", panel.substr(0, 8) + panel.substr(33), "damaged (chunk IDAT at byte 8 is no IHDR)"},
  };
  for (const auto& c : cases) EXPECT_EQ(PngFault(c.bytes.data(), c.bytes.size()), c.fault) << c.name;
  // Bytes after IEND are no part of the picture.
  const std::string trailing = panel + "tail";
  EXPECT_EQ(PngFault(trailing.data(), trailing.size()), "");
}

// The check alone judges every cut and every overwrite of 64 bytes, wherever
// it falls: no damage reaches the decoder.
TEST(PngCheck, EveryCutAndEveryOverwriteIsFound) {
  const std::string panel = Panel();
  ASSERT_FALSE(panel.empty());
  for (size_t cut = 0; cut < panel.size(); ++cut) {
    const std::string fault = PngFault(panel.data(), cut);
    EXPECT_TRUE(fault == "empty" || fault.rfind("cut short (", 0) == 0) << cut << ": " << fault;
  }
  for (size_t at = 0; at + 64 <= panel.size(); ++at) {
    std::string damaged = panel;
    for (size_t i = 0; i < 64; ++i) damaged[at + i] = static_cast<char>(damaged[at + i] ^ (0x5A + i));
    const std::string fault = PngFault(damaged.data(), damaged.size());
    EXPECT_FALSE(fault.empty()) << at;
    EXPECT_TRUE(IsPlainText(fault)) << at << ": " << fault;
  }
}

TEST(PngCheck, TheDecoderSaysWhyAPictureDoesNotDecode) {
  const std::string panel = Panel();
  DecodedImage image;
  std::string why;
  ASSERT_TRUE(Image_DecodeMemory(panel.data(), panel.size(), "data/ui/panel.png", image, &why));
  EXPECT_EQ(why, "");
  EXPECT_FALSE(Image_DecodeMemory(panel.data(), 50, "data/ui/panel.png", image, &why));
  EXPECT_EQ(why, "cut short (chunk IDAT at byte 33 runs past its end)");
  // Other kinds are judged by their decoder alone.
  EXPECT_FALSE(Image_DecodeMemory("not a picture", 13, "data/ui/x.tga", image, &why));
  EXPECT_EQ(why, "damaged (it does not decode)");
  EXPECT_FALSE(Image_DecodeFile(testsupport::AppDir() + "/data/ui/none.png", image, &why));
  EXPECT_EQ(why, "missing or unreadable");
}

}  // namespace pngcheck_test
