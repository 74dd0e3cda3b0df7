// A PNG is read whole before it is decoded: every picture of the built
// bundle passes, and each way a picture was found damaged (emptied, cut
// anywhere, 64 bytes overwritten anywhere) is refused with what is wrong, in
// words and places only, before the image library sees the bytes. Every
// picture's size is read from its head and bounded before it is decoded.
#include "engine/PngCheck.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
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
  // Other kinds are judged by their head, then by their decoder.
  EXPECT_FALSE(Image_DecodeMemory("not a picture", 13, "data/ui/x.tga", image, &why));
  EXPECT_EQ(why, "cut short (its head is not whole)");
  std::string tga(18, '\0');
  tga[2] = 99;  // a kind of TGA there is not
  tga[12] = 2, tga[14] = 2, tga[16] = 24;
  EXPECT_FALSE(Image_DecodeMemory(tga.data(), tga.size(), "data/ui/x.tga", image, &why));
  EXPECT_EQ(why, "damaged (it does not decode)");
  EXPECT_FALSE(Image_DecodeFile(testsupport::AppDir() + "/data/ui/none.png", image, &why));
  EXPECT_EQ(why, "missing or unreadable");
}

// A TGA head: run-length coded true colour of the size, 24 bits a texel,
// then one run packet of 128 texels of one colour (22 bytes in all).
std::string TgaHead(unsigned width, unsigned height) {
  std::string tga(18, '\0');
  tga[2] = 10;
  tga[12] = static_cast<char>(width), tga[13] = static_cast<char>(width >> 8);
  tga[14] = static_cast<char>(height), tga[15] = static_cast<char>(height >> 8);
  tga[16] = 24;
  return tga + std::string("\xFF\x20\x40\x60", 4);
}

// A JPEG's start, a comment segment and a frame head of the size; what
// follows is no matter to the bound.
std::string JpegHead(unsigned width, unsigned height) {
  std::string jpeg("\xFF\xD8\xFF\xFE\x00\x04hi\xFF\xC0\x00\x11\x08", 13);
  jpeg += {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
           static_cast<char>(width)};
  return jpeg + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
}

// A DDS head of the size (a cube's six faces when cube is set).
std::string DdsHead(unsigned width, unsigned height, bool cube) {
  std::string dds(128, '\0');
  dds.replace(0, 4, "DDS ");
  const auto le32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dds[at + i] = static_cast<char>(v >> (8 * i));
  };
  le32(4, 124);
  le32(12, height);
  le32(16, width);
  if (cube) le32(112, 0x200 | 0xFC00);
  return dds;
}

// The panel with its head saying another size (its check sums whole).
std::string PanelSized(unsigned width, unsigned height) {
  std::string panel = Panel();
  PutBe32(panel, 16, width);
  PutBe32(panel, 20, height);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(panel.data() + 12), 17);
  PutBe32(panel, 29, static_cast<uint32_t>(crc));
  return panel;
}

struct SizeCase {
  const char* name;
  std::string (*bytes)();
  const char* file;
  const char* why;  // what is wrong, or "" for a picture that decodes
};

const SizeCase kSizeCases[] = {
    // 22 bytes once decoded to 11779 x 8195: 23 s and 922 MB.
    {"TgaOfTwentyTwoBytes", [] { return TgaHead(11779, 8195); }, "data/ui/x.tga",
     "damaged (its head says 11779 x 8195 texels, past the 4096 a side a picture may have)"},
    {"TgaAtTheBound",
     [] {
       std::string tga = TgaHead(4096, 1);
       for (int run = 1; run < 4096 / 128; ++run) tga += std::string("\xFF\x20\x40\x60", 4);
       return tga;
     },
     "data/ui/x.tga", ""},
    {"TgaPastTheBound", [] { return TgaHead(4097, 1); }, "data/ui/x.tga",
     "damaged (its head says 4097 x 1 texels, past the 4096 a side a picture may have)"},
    {"PngPastTheBound", [] { return PanelSized(11779, 8195); }, "data/ui/panel.png",
     "damaged (its head says 11779 x 8195 texels, past the 4096 a side a picture may have)"},
    {"JpegPastTheBound", [] { return JpegHead(20000, 30); }, "data/ui/x.jpg",
     "damaged (its head says 20000 x 30 texels, past the 4096 a side a picture may have)"},
    {"JpegWithoutAFrame", [] { return std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8); }, "data/ui/x.jpg",
     "damaged (its head gives no size)"},
    {"DdsCubePastTheBound", [] { return DdsHead(4096, 4096, true); }, "data/ui/x.dds",
     "damaged (its head says 4096 x 4096 x 6 texels, past the 4096 a side a picture may have)"},
    // The library took a size from past the end of a head cut short.
    {"DdsHeadCutShort", [] { return DdsHead(2, 2, false).substr(0, 124); }, "data/ui/x.dds",
     "cut short (its head is not whole)"},
    {"TgaHeadCutShort", [] { return TgaHead(2, 2).substr(0, 17); }, "data/ui/x.tga",
     "cut short (its head is not whole)"},
    {"DdsWithoutItsMark", [] { return "XXXX" + DdsHead(2, 2, false).substr(4); }, "data/ui/x.dds",
     "damaged (it has no DDS head)"},
    // The library read past its buffer for texels of an odd size.
    {"DdsOfOddTexels",
     [] {
       std::string dds = DdsHead(4, 4, false);
       dds[80] = 0x40;
       dds[88] = 0x58, dds[89] = 0x54, dds[90] = 0x31;  // 3232856 bits
       return dds + std::string(64, '\x7F');
     },
     "data/ui/x.dds", "damaged (its head gives texels of 3232856 bits)"},
    // The library set aside the first level's size as the head gave it.
    {"DdsOfAHugeLinearSize",
     [] {
       std::string dds = DdsHead(4, 4, false);
       dds[10] = 0x08;  // a linear size given
       dds.replace(20, 4, "\xFE\xFF\xFF\xFF");
       dds[80] = 0x04;
       dds.replace(84, 4, "DXT5");
       return dds + std::string(16, '\x7F');
     },
     "data/ui/x.dds", "cut short (its head calls for 4294967294 bytes of texels, it holds 16)"},
    {"DdsCubeOfTwoFaces",
     [] {
       std::string dds = DdsHead(2, 2, true);
       dds[80] = 0x41;
       dds[88] = 32;
       dds[113] = 0x16;  // the cube's mark, +X and +Y
       return dds + std::string(96, '\x7F');
     },
     "data/ui/x.dds", "damaged (a cube map without all six faces)"},
    // A cube map of 2 x 2 texels of 32 bits calls for 6 faces of 16 bytes.
    {"DdsCubeCutShort",
     [] {
       std::string dds = DdsHead(2, 2, true);
       dds[80] = 0x41;  // texels of red, green, blue and alpha
       dds[88] = 32;
       return dds + std::string(95, '\x7F');
     },
     "data/ui/x.dds", "cut short (its head calls for 96 bytes of texels, it holds 95)"},
    {"DdsCubeWhole",
     [] {
       std::string dds = DdsHead(2, 2, true);
       dds[80] = 0x41;
       dds[88] = 32;
       const auto le32 = [&](size_t at, uint32_t v) {
         for (int i = 0; i < 4; ++i) dds[at + i] = static_cast<char>(v >> (8 * i));
       };
       le32(8, 0x100F);  // caps, height, width, pitch and pixel format given
       le32(20, 8);      // the pitch: 2 texels of 4 bytes
       le32(76, 32);     // the pixel format's size
       le32(92, 0xFF0000), le32(96, 0xFF00), le32(100, 0xFF), le32(104, 0xFF000000);
       le32(108, 0x1008);  // a complex texture: the faces of a cube
       return dds + std::string(96, '\x7F');
     },
     "data/ui/x.dds", ""},
    // Named for no kind, the bytes tell it.
    {"PngByItsBytes", [] { return PanelSized(11779, 8195); }, "data/ui/x.dat",
     "damaged (its head says 11779 x 8195 texels, past the 4096 a side a picture may have)"},
    {"AKindNotRead", [] { return std::string("BM") + std::string(60, '\0'); }, "data/ui/x.bmp",
     "damaged (no picture of a kind the client reads: PNG, JPEG, TGA, DDS or PVR)"},
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class PictureSize : public ::testing::TestWithParam<SizeCase> {};

SHARES_A_PROCESS(PictureSize);

TEST_P(PictureSize, IsBoundedBeforeItIsDecoded) {
  const std::string bytes = GetParam().bytes();
  DecodedImage image;
  std::string why;
  EXPECT_EQ(Image_DecodeMemory(bytes.data(), bytes.size(), GetParam().file, image, &why), *GetParam().why == '\0');
  EXPECT_EQ(why, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(Heads, PictureSize, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace pngcheck_test
