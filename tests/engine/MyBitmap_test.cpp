#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/AlphaMask.h"
#include "engine/MyBitmap.h"
#include "engine/MyBitmapX.h"
#include "engine/Texture.h"
#include "platform/GLView.h"

namespace mybitmap_test {

using testsupport::AppDir;
using testsupport::Frame;

struct MaskCase {
  int width, height;
  size_t bytes;
  bool ok;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.width << "x" << c.height << "_" << c.bytes; }

class MaskLength : public ::testing::TestWithParam<MaskCase> {};

SHARES_A_PROCESS(MaskLength);

TEST_P(MaskLength, MustBeExactlyTheBitsRoundedUp) {
  const MaskCase& c = GetParam();
  const std::string data(c.bytes, '\x01');
  CAlphaMask mask;
  EXPECT_EQ(mask.LoadFromMemory({c.width, c.height}, reinterpret_cast<const uint8_t*>(data.data()), data.size()),
            c.ok);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MaskLength,
                         ::testing::Values(MaskCase{3, 3, 2, true}, MaskCase{3, 3, 1, false}, MaskCase{3, 3, 3, false},
                                           MaskCase{8, 2, 2, true}, MaskCase{0, 3, 0, false},
                                           MaskCase{-8, 1, 1, false}));

SHARES_A_PROCESS(AlphaMask);

TEST(AlphaMask, BitsAreReadLeastSignificantFirst) {
  // 3 x 3: pixel (0, 0) is bit 0 of byte 0; (2, 2) is pixel 8, bit 0 of byte 1.
  const uint8_t bits[2] = {0x01 | 0x20, 0x01};
  CAlphaMask mask;
  ASSERT_TRUE(mask.LoadFromMemory({3, 3}, bits, 2));
  EXPECT_FALSE(mask.IsTransparent({0, 0}));
  EXPECT_TRUE(mask.IsTransparent({1, 0}));
  EXPECT_FALSE(mask.IsTransparent({2, 1}));  // pixel 5
  EXPECT_FALSE(mask.IsTransparent({2, 2}));
  EXPECT_TRUE(mask.IsTransparent({3, 0}));  // x = width
  EXPECT_TRUE(mask.IsTransparent({0, -1}));
  EXPECT_TRUE(mask.IsTransparent({0, 3}));
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::StartEngineDevice()); }

  static void Png(const std::string& name, int w, int h, uint32_t rgba = 0xFFFFFFFF) {
    ASSERT_TRUE(testsupport::WriteRgbaPng(AppDir() + "/" + name, w, h, testsupport::SolidRgba(w, h, rgba)));
  }
  static void Tga(const std::string& name, int w, int h) {
    ASSERT_TRUE(testsupport::WriteRgbaTga(AppDir() + "/" + name, w, h, testsupport::SolidRgba(w, h, 0xFFFFFFFF)));
  }
  static void File(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(testsupport::WriteFile(AppDir() + "/" + name, bytes));
  }
};

SHARES_A_PROCESS(PictureTest);

TEST_F(PictureTest, MaskFindsItsPictureInOrder) {
  // Files on disk are lower case; the names asked for need not be.
  // Only a TGA companion.
  Tga("data/m1/icon.tga", 4, 4);
  File("data/m1/icon.msk", std::string(2, '\xFF'));
  // A PNG wins over the TGA: the 8 x 8 mask length only fits the PNG.
  Png("data/m2/icon.png", 8, 8);
  Tga("data/m2/icon.tga", 4, 4);
  File("data/m2/icon.msk", std::string(8, '\xFF'));
  // A PVR this GL cannot take is passed over for the TGA.
  std::string pvr(52, '\0');
  pvr[4] = pvr[8] = 8;
  pvr[16] = 0x19;
  pvr[20] = 32;
  File("data/m3/icon.pvr", pvr + std::string(32, '\0'));
  Tga("data/m3/icon.tga", 4, 4);
  File("data/m3/icon.msk", std::string(2, '\xFF'));

  for (const auto& [name, width] : {std::pair<const char*, int>{"data/m1/icon.MSK", 4}, {"data/m2/icon.MSK", 8},
                                    {"data/m3/icon.MSK", 4}}) {
    IMyBitmap* picture = MyBitmapCreate(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->GetWidth(), width) << name;
    EXPECT_EQ(picture->IsTransparentFormat(), 2) << name;
    EXPECT_FALSE(picture->IsTransparent({0, 0})) << name;
    EXPECT_TRUE(picture->IsTransparent({width, 0})) << name;
    picture->Release();
  }
}

TEST_F(PictureTest, MaskOfTheWrongLengthLeavesNothingBehind) {
  Png("data/m4/icon.png", 4, 4);
  File("data/m4/icon.msk", std::string(3, '\xFF'));
  const uint32_t live = g_dwTexCount;
  EXPECT_EQ(MyBitmapCreate("data/m4/icon.msk"), nullptr);
  EXPECT_EQ(g_dwTexCount, live);
  EXPECT_NE(testsupport::ReadTodaysLog().find("Fail to load MSK file [data/m4/icon.msk]"), std::string::npos);
  // The mask picture named in a frame entry stands in for the search.
  Png("data/m4/other.png", 3, 3);
  CMyBitmapX picture;
  EXPECT_TRUE(picture.Load("data/m4/icon.msk", 0, 0, 3, 8, false, "data/m4/other.png"));
}

TEST_F(PictureTest, NamesAndFormats) {
  Png("data/p/rgba.png", 4, 4);
  const std::vector<uint8_t> rgb(4 * 4 * 4, 0x80);
  ASSERT_TRUE(platform::WritePng(AppDir() + "/data/p/rgb.png", rgb.data(), 4, 4));
  IMyBitmap* rgba = MyBitmapCreate("data\\p\\rgba.png");
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->IsTransparentFormat(), 1);
  EXPECT_TRUE(rgba->IsTransparent({1, 1}));  // no mask: everything passes
  IMyBitmap* plain = MyBitmapCreate("data/p/rgb.png");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->IsTransparentFormat(), 0);
  EXPECT_EQ(plain->GetSize(), 16);
  rgba->Release();
  plain->Release();

  EXPECT_EQ(MyBitmapCreate("data/p/missing.png"), nullptr);
  const std::string longName = "data/p/" + std::string(300, 'x') + ".png";
  EXPECT_EQ(MyBitmapCreate(longName.c_str()), nullptr);
}

TEST_F(PictureTest, SizesOfShowAndShowEx) {
  Png("data/p/big.png", 16, 16, 0xFF0000FF);
  CMyBitmapX part;  // the 8 x 4 texels at (2, 3) of a 16 x 16 texture
  ASSERT_TRUE(part.Load("data/p/big.png", 2, 3, 8, 4, false, nullptr));
  EXPECT_EQ(part.GetWidth(), 8);
  EXPECT_EQ(part.GetHeight(), 4);

  struct Draw {
    int width, height, expectW, expectH;
  };
  for (const Draw& d : {Draw{-1, -1, 8, 4}, Draw{0, 0, 8, 4}, Draw{0, 10, 16, 10}, Draw{20, 30, 20, 30}}) {
    testsupport::BeginFrame();
    if (d.width < 0)
      part.Show(100, 50, 0, 0);
    else
      part.ShowEx(100, 50, nullptr, d.width, d.height, 0, 0, 0);
    const Frame f = testsupport::PresentFrame();
    EXPECT_EQ(f.BoxOf(0xFF0000), (Frame::Box{100, 50, 100 + d.expectW, 50 + d.expectH}))
        << d.width << "x" << d.height;
  }
}

TEST_F(PictureTest, ColourAlphaAndBlending) {
  Png("data/p/white.png", 8, 8);
  IMyBitmap* picture = MyBitmapCreate("data/p/white.png");
  ASSERT_NE(picture, nullptr);
  testsupport::BeginFrame();
  picture->SetColor(128, 255, 0, 0);
  picture->Show(10, 10, 0, 0);  // alpha 0 keeps the red at half opacity
  picture->Show(30, 10, 255, 0);  // alpha 255 resets the colour to white
  // Additive: two grey quads add up where they overlap.
  picture->SetColor(255, 100, 100, 100);
  picture->Show(50, 10, 0, 1);
  picture->Show(54, 10, 0, 1);
  // Blend codes 2, 2 (one, one) add too.
  picture->ShowBlendEx(70, 10, nullptr, 0, 0, 0, 0, 2, 2);
  picture->ShowBlendEx(74, 10, nullptr, 0, 0, 0, 0, 2, 2);
  const Frame f = testsupport::PresentFrame();
  const uint32_t half = f.At(14, 14);
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
  EXPECT_EQ((half >> 16) & 0xFF, 0u);
  EXPECT_EQ(f.At(34, 14) >> 8, 0xFFFFFFu);
  EXPECT_NEAR(static_cast<int>(f.At(52, 14) >> 24), 100, 1);
  EXPECT_NEAR(static_cast<int>(f.At(56, 14) >> 24), 200, 2);
  EXPECT_NEAR(static_cast<int>(f.At(76, 14) >> 24), 200, 2);
  picture->Release();
}

TEST_F(PictureTest, BlendCodes) {
  EXPECT_EQ(BlendCodeToGL(0), static_cast<unsigned>(GL_ZERO));
  EXPECT_EQ(BlendCodeToGL(5), static_cast<unsigned>(GL_SRC_ALPHA));
  EXPECT_EQ(BlendCodeToGL(6), static_cast<unsigned>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_EQ(BlendCodeToGL(7), static_cast<unsigned>(GL_ONE));
  EXPECT_EQ(BlendCodeToGL(10), static_cast<unsigned>(GL_ONE_MINUS_DST_COLOR));
  EXPECT_EQ(BlendCodeToGL(11), static_cast<unsigned>(GL_ZERO));
  EXPECT_EQ(BlendCodeToGL(-3), static_cast<unsigned>(GL_ZERO));
}

// An opaque picture of smooth colours and an overlay of marks of many
// alphas (none, faint, half, whole) over it: laid on in the picture's own
// pass the overlay gives what showing it afterwards gives, whether it is
// drawn texel for texel or stretched, and whether it is a whole texture or a
// part of one.
struct OverlayCase {
  const char* name;
  int size;             // the square both are shown at
  bool overlayIsAPart;  // the overlay is the upper-left part of a larger texture
};

class OverlaidPicture : public ::testing::TestWithParam<OverlayCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    std::vector<uint8_t> land, marks;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) land.insert(land.end(), {uint8_t(40 + x * 25), uint8_t(200 - y * 20), 90, 255});
    const uint8_t alphas[] = {0, 0, 5, 16, 20, 84, 128, 255};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int k = (x * 7 + y * 3) % 8;
        marks.insert(marks.end(), {uint8_t(k * 36), uint8_t(255 - y * 3), uint8_t(x * 4), alphas[k]});
      }
    ASSERT_TRUE(testsupport::WriteRgbaPng(AppDir() + "/data/o/land.png", 8, 8, land));
    ASSERT_TRUE(testsupport::WriteRgbaPng(AppDir() + "/data/o/marks.png", 64, 64, marks));
  }
};

SHARES_A_PROCESS(OverlaidPicture);

TEST_P(OverlaidPicture, OnePassShowsWhatTwoPassesShow) {
  const OverlayCase& c = GetParam();
  IMyBitmap* land = MyBitmapCreate("data/o/land.png");
  ASSERT_NE(land, nullptr);
  CMyBitmapX marks;
  const int side = c.overlayIsAPart ? 32 : 64;
  ASSERT_TRUE(c.overlayIsAPart ? marks.Load("data/o/marks.png", 0, 0, side, side, false, nullptr)
                               : marks.Load("data/o/marks.png", -1, -1, -1, -1, false, nullptr));
  const auto draw = [&](bool onePass, bool withMarks) {
    testsupport::BeginFrame();
    if (onePass) {
      land->ShowOverlaid(100, 60, c.size, c.size, withMarks ? &marks : nullptr);
    } else {
      land->ShowEx(100, 60, nullptr, c.size, c.size, 0, 0, 0);
      if (withMarks) marks.ShowEx(100, 60, nullptr, c.size, c.size, 0, 0, 0);
    }
    return testsupport::PresentFrame();
  };
  const Frame twoPasses = draw(false, true), onePass = draw(true, true);
  const Frame bare = draw(false, false), bareOnePass = draw(true, false);
  int most = 0, marked = 0;
  for (int y = 50; y < 70 + c.size; ++y)
    for (int x = 90; x < 110 + c.size; ++x) {
      const uint32_t a = twoPasses.At(x, y), b = onePass.At(x, y);
      for (int shift = 8; shift <= 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
      marked += (a >> 8) != (bare.At(x, y) >> 8);
    }
  // 8-bit rounding of the blend's intermediate colour, nothing more.
  EXPECT_LE(most, 1);
  EXPECT_GT(marked, c.size * c.size / 2) << "the marks left the land as it was";
  EXPECT_TRUE(bare.rgba == bareOnePass.rgba) << "without an overlay the picture is shown alone";
  land->Release();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OverlaidPicture,
                         ::testing::Values(OverlayCase{"TexelForTexel", 64, false},
                                           OverlayCase{"Stretched", 100, false},
                                           OverlayCase{"Shrunk", 40, false},
                                           OverlayCase{"PartOfATexture", 64, true}),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// The overlay's texture unit is on only for the overlaid pictures: pictures
// and blocks drawn after them, in the same frame or the next, come out as
// they do in a frame without any.
TEST_F(PictureTest, PicturesAfterAnOverlaidOneShowNoOverlay) {
  Png("data/p/plain.png", 16, 16, 0x3060A0FF);
  Png("data/p/speck.png", 16, 16, 0xFFFFFF80);
  IMyBitmap* plain = MyBitmapCreate("data/p/plain.png");
  IMyBitmap* speck = MyBitmapCreate("data/p/speck.png");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(speck, nullptr);
  const auto others = [&] {
    plain->ShowEx(200, 100, nullptr, 32, 32, 0, 0, 0);
    CMyBitmap::ShowBlock(300, 100, 340, 140, 0xFF20C040);
  };
  testsupport::BeginFrame();
  others();
  const Frame alone = testsupport::PresentFrame();

  testsupport::BeginFrame();
  plain->ShowOverlaid(10, 10, 32, 32, speck);
  others();
  Frame after = testsupport::PresentFrame();
  EXPECT_EQ(after.At(210, 110), alone.At(210, 110)) << "a picture drawn after an overlaid one";
  EXPECT_EQ(after.At(310, 110), alone.At(310, 110)) << "a block drawn after an overlaid picture";
  EXPECT_NE(after.At(20, 20), alone.At(210, 110)) << "the overlaid picture shows its overlay";

  testsupport::BeginFrame();
  plain->ShowOverlaid(10, 10, 32, 32, speck);  // the frame's last draw
  testsupport::PresentFrame();
  testsupport::BeginFrame();
  others();
  after = testsupport::PresentFrame();
  EXPECT_TRUE(after.rgba == alone.rgba) << "the frame after one that ended with an overlaid picture";
  plain->Release();
  speck->Release();
}

}  // namespace mybitmap_test
