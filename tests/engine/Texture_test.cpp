#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/FileFault.h"
#include "engine/PvrReader.h"

namespace texture_test {

void PutWord(std::string& s, uint32_t w) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

// A PVR file: the 52-byte header and `payload` bytes of level data.
std::string MakePvr(uint32_t width, uint32_t height, uint32_t flags, uint32_t alphaMask, uint32_t dataSize,
                    size_t payload) {
  std::string s;
  const uint32_t words[13] = {52, height, width, 0, flags, dataSize, 4, 0, 0, 0, alphaMask, 0x21525650, 1};
  for (uint32_t w : words) PutWord(s, w);
  s.append(payload, '\x5A');
  return s;
}

struct PvrCase {
  const char* name;
  std::string file;
  bool ok;
  unsigned format;
  std::vector<unsigned> levelBytes;
};

void PrintTo(const PvrCase& c, std::ostream* os) { *os << c.name; }

class PvrRead : public ::testing::TestWithParam<PvrCase> {};

SHARES_A_PROCESS(PvrRead);

TEST_P(PvrRead, HeaderAndLevels) {
  const PvrCase& c = GetParam();
  PvrImage image;
  EXPECT_EQ(ilLoadPvrL(c.file.data(), c.file.size(), image, 2048), c.ok);
  if (!c.ok) {
    EXPECT_TRUE(image.levels.empty());
    return;
  }
  EXPECT_EQ(image.format, c.format);
  ASSERT_EQ(image.levels.size(), c.levelBytes.size());
  for (size_t i = 0; i < c.levelBytes.size(); ++i) EXPECT_EQ(image.levels[i].data.size(), c.levelBytes[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PvrRead,
    ::testing::Values(
        // Pixel type 0x19 without alpha is PVRTC RGB 4 bits; an 8 x 8 chain
        // of four levels of 32 bytes each.
        PvrCase{"rgb4_chain", MakePvr(8, 8, 0x19, 0, 128, 128), true, PVR_FORMAT_PVRTC4_RGB, {32, 32, 32, 32}},
        PvrCase{"rgba2", MakePvr(32, 16, 0x0C, 0xFF, 128, 128), true, PVR_FORMAT_PVRTC2_RGBA, {128}},
        // A 1 x 1 two-bit level still covers 16 x 8 texels: 32 bytes.
        PvrCase{"tiny2", MakePvr(1, 1, 0x18, 0, 32, 32), true, PVR_FORMAT_PVRTC2_RGB, {32}},
        // The chain ends after 1 x 1, whatever the data size says.
        PvrCase{"chain_ends", MakePvr(2, 2, 0x0D, 0, 1000, 1000), true, PVR_FORMAT_PVRTC4_RGB, {32, 32}},
        // A level that does not fit the data size ends the chain.
        PvrCase{"partial_level", MakePvr(16, 16, 0x0D, 0, 140, 140), true, PVR_FORMAT_PVRTC4_RGB, {128}},
        PvrCase{"short_header", MakePvr(8, 8, 0x0D, 0, 32, 32).substr(0, 51), false, 0, {}},
        PvrCase{"unknown_type", MakePvr(8, 8, 0x11, 0, 32, 32), false, 0, {}},
        PvrCase{"file_ends_in_level", MakePvr(8, 8, 0x0D, 0, 64, 40), false, 0, {}},
        PvrCase{"nothing_fits", MakePvr(8, 8, 0x0D, 0, 16, 16), false, 0, {}},
        PvrCase{"zero_size", MakePvr(0, 8, 0x0D, 0, 32, 32), false, 0, {}},
        PvrCase{"beyond_max", MakePvr(4096, 8, 0x0D, 0, 32, 32), false, 0, {}},
        // Sizes whose level bytes overflow 32 bits are refused, not wrapped.
        PvrCase{"huge", MakePvr(0xFFFFFFFF, 0xFFFFFFFF, 0x0D, 0, 0xFFFFFFFF, 64), false, 0, {}}),
    [](const ::testing::TestParamInfo<PvrCase>& info) { return info.param.name; });

TEST(PvrRead, LevelBytesUseSixtyFourBits) {
  EXPECT_EQ(Pvr_LevelBytes(1, 1, true), 32u);
  EXPECT_EQ(Pvr_LevelBytes(1, 1, false), 32u);
  EXPECT_EQ(Pvr_LevelBytes(0x10000, 0x10000, false), uint64_t{0x10000} * 0x10000 / 2);
}

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::StartEngineDevice()); }

  static void Png(const std::string& path, int w, int h, uint32_t rgba = 0xFF0000FF) {
    ASSERT_TRUE(testsupport::WriteRgbaPng(path, w, h, testsupport::SolidRgba(w, h, rgba)));
  }
};

SHARES_A_PROCESS(TextureTest);

TEST_F(TextureTest, SharedByNameIgnoringCase) {
  Png(testsupport::AppDir() + "/data/tex/a.png", 4, 2);
  K5Texture* first = nullptr;
  K5Texture* second = nullptr;
  const int slot = Texture_Load(&first, "data/tex/a.png", GL_CLAMP_TO_EDGE, true);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(first->width, 4u);
  EXPECT_EQ(first->height, 2u);
  EXPECT_EQ(first->format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(Texture_Load(&second, "DATA/Tex/A.PNG", GL_CLAMP_TO_EDGE, true), slot);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->references, 2);
  const uint32_t live = g_dwTexCount;

  Texture_Unload(&second);
  EXPECT_EQ(Texture_FromSlot(slot), first);
  EXPECT_EQ(first->references, 1);
  EXPECT_EQ(g_dwTexCount, live);
  Texture_Unload(&first);
  EXPECT_EQ(Texture_FromSlot(slot), nullptr);
  EXPECT_EQ(g_dwTexCount, live - 1);

  // Without sharing a second texture is made.
  K5Texture* a = nullptr;
  K5Texture* b = nullptr;
  ASSERT_GE(Texture_Load(&a, "data/tex/a.png", GL_CLAMP_TO_EDGE, false), 0);
  ASSERT_GE(Texture_Load(&b, "data/tex/a.png", GL_CLAMP_TO_EDGE, false), 0);
  EXPECT_NE(a, b);
  Texture_Unload(&a);
  Texture_Unload(&b);
}

TEST_F(TextureTest, LooseDocumentsCopyWinsOverTheBundle) {
  Png(testsupport::AppDir() + "/data/tex/b.png", 4, 4);
  Png(testsupport::DocDir() + "/data/tex/b.png", 8, 8);
  K5Texture* t = nullptr;
  ASSERT_GE(Texture_Load(&t, "data/tex/b.png", GL_REPEAT, true), 0);
  EXPECT_EQ(t->width, 8u);
  EXPECT_EQ(t->wrap, static_cast<GLenum>(GL_REPEAT));
  Texture_Unload(&t);
}

TEST_F(TextureTest, UndecodableOrRejectedPicturesAreNotKept) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/data/tex/bad.png", "not a png at all"));
  // Valid PVRTC data, which this GL cannot take.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/data/tex/c.pvr", MakePvr(8, 8, 0x19, 0, 32, 32)));
  const uint32_t live = g_dwTexCount;
  const uint32_t tabled = g_dwIDTexCount;
  const uint32_t memory = g_dwTexMem;
  for (const char* name : {"data/tex/bad.png", "data/tex/c.pvr", "data/tex/missing.png"}) {
    K5Texture* t = nullptr;
    EXPECT_EQ(Texture_Load(&t, name, GL_CLAMP_TO_EDGE, true), -1) << name;
    EXPECT_EQ(t, nullptr) << name;
  }
  EXPECT_EQ(g_dwTexCount, live);
  EXPECT_EQ(g_dwIDTexCount, tabled);
  EXPECT_EQ(g_dwTexMem, memory);
  EXPECT_NE(testsupport::ReadTodaysLog().find("data/tex/c.pvr rejected by GL"), std::string::npos);
}

// A picture that is there but does not decode is its file's fault, named
// once however often it is asked for; one that is not there is no fault (a
// mask's picture is looked for under several names).
TEST_F(TextureTest, APictureThereButDamagedIsNamedOnce) {
  std::vector<std::string> lines;
  SetFileFaultSink([&lines](const std::string& line, FaultScope) { lines.push_back(line); });
  Png(testsupport::AppDir() + "/data/tex/whole.png", 4, 4);
  const std::string whole = testsupport::ReadFile(testsupport::AppDir() + "/data/tex/whole.png");
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/data/tex/cut.png", whole.substr(0, whole.size() / 2)));
  for (const char* name : {"data/tex/cut.png", "data/tex/CUT.png", "data/tex/none.png", "data/tex/none.pvr"}) {
    K5Texture* t = nullptr;
    EXPECT_EQ(Texture_Load(&t, name, GL_CLAMP_TO_EDGE, true), -1) << name;
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("data/tex/cut.png: cut short (", 0), 0u) << lines[0];
  SetFileFaultSink(nullptr);
}

// A small picture: a rim one texel wide round rows that are each one
// colour, darker downwards; what repeats along x and along y in its parts.
TEST_F(TextureTest, SmallPicturesKnowWhichPartsRepeat) {
  std::vector<uint8_t> frame;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool rim = x == 0 || y == 0 || x == 7 || y == 7;
      frame.insert(frame.end(), {uint8_t(rim ? 200 : 100 - y * 10), 50, 50, 255});
    }
  }
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/tex/frame.png", 8, 8, frame));
  Png(testsupport::AppDir() + "/data/tex/big.png", 65, 8);
  K5Texture* t = nullptr;
  K5Texture* big = nullptr;
  ASSERT_GE(Texture_Load(&t, "data/tex/frame.png", GL_CLAMP_TO_EDGE, true), 0);
  ASSERT_GE(Texture_Load(&big, "data/tex/big.png", GL_CLAMP_TO_EDGE, true), 0);
  struct Case {
    K5_RECT texels;
    bool alongX, alongY;
  };
  const Case cases[] = {
      {{1, 1, 7, 7}, true, false},   // the middle: rows of one colour
      {{1, 0, 7, 1}, true, true},    // the top edge
      {{0, 1, 1, 7}, true, true},    // the left edge, one column: nothing beside it repeats
      {{0, 0, 8, 8}, false, false},  // rim and middle
      {{3, 3, 5, 4}, true, true},
      {{7, 7, 9, 8}, false, false},  // out of the picture
      {{4, 4, 4, 6}, false, false},  // empty
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texture_RepeatsAlong(t, c.texels, true), c.alongX) << c.texels.left << "," << c.texels.top;
    EXPECT_EQ(Texture_RepeatsAlong(t, c.texels, false), c.alongY) << c.texels.left << "," << c.texels.top;
  }
  // Larger pictures are not looked at: one colour, yet no answer.
  EXPECT_FALSE(Texture_RepeatsAlong(big, {0, 0, 65, 8}, true));
  EXPECT_FALSE(Texture_RepeatsAlong(nullptr, {0, 0, 1, 1}, true));
  Texture_Unload(&t);
  Texture_Unload(&big);
}

TEST_F(TextureTest, ArtTooLargeForTheDeviceIsLoggedButLoads) {
  Png(testsupport::AppDir() + "/data/tex/wide.png", 4096, 1);
  K5Texture* t = nullptr;
  ASSERT_GE(Texture_Load(&t, "data/tex/wide.png", GL_CLAMP_TO_EDGE, true), 0);
  EXPECT_NE(testsupport::ReadTodaysLog().find("data/tex/wide.png is 4096x1, larger than the device's 2048"),
            std::string::npos);
  Texture_Unload(&t);
}

TEST_F(TextureTest, FullTableFreesTheNewTexture) {
  Png(testsupport::AppDir() + "/data/tex/d.png", 2, 2);
  std::vector<K5Texture*> filler;
  K5Texture* t = nullptr;
  while (Texture_Create(&t, 1, 1, GL_RGBA, true)) filler.push_back(t);
  EXPECT_EQ(filler.size(), static_cast<size_t>(kTextureTableSize));
  const uint32_t live = g_dwTexCount;
  t = nullptr;
  EXPECT_EQ(Texture_Load(&t, "data/tex/d.png", GL_CLAMP_TO_EDGE, true), -1);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(g_dwTexCount, live);
  for (K5Texture* f : filler) Texture_Unload(&f);
  EXPECT_EQ(g_dwIDTexCount, 0u);
}

TEST_F(TextureTest, ReloadKeepsSlotAndReferences) {
  const std::string path = testsupport::AppDir() + "/data/tex/e.png";
  Png(path, 4, 4);
  K5Texture* t = nullptr;
  const int slot = Texture_Load(&t, "data/tex/e.png", GL_CLAMP_TO_EDGE, true);
  ASSERT_GE(slot, 0);
  Png(path, 16, 8);
  EXPECT_TRUE(Texture_Reload(t));
  EXPECT_EQ(t->width, 16u);
  EXPECT_EQ(t->height, 8u);
  EXPECT_EQ(t->slot, slot);
  EXPECT_EQ(t->references, 1);
  Texture_Unload(&t);
}

}  // namespace texture_test
