#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/MyBitmap.h"
#include "engine/Texture.h"

namespace sprite_test {

class SpriteGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    texture.width = 64;
    texture.height = 64;
    Sprite_Clear(&sprite);
    sprite.texture = &texture;
  }
  K5Texture texture;
  K5Sprite sprite;
};

SHARES_A_PROCESS(SpriteGeometry);

TEST_F(SpriteGeometry, SourceRectangleBecomesTextureCoordinates) {
  const K5_RECT source{0, 0, 32, 16};
  Sprite_SetTexCoord(&sprite, &source, 5, 6, 32, 16);
  EXPECT_FLOAT_EQ(sprite.vertex[0].u, 0.0f);
  EXPECT_FLOAT_EQ(sprite.vertex[0].v, 0.0f);
  EXPECT_FLOAT_EQ(sprite.vertex[3].u, 0.5f);
  EXPECT_FLOAT_EQ(sprite.vertex[3].v, 0.25f);
  EXPECT_FLOAT_EQ(sprite.vertex[1].v, 0.25f);  // bottom left
  EXPECT_FLOAT_EQ(sprite.vertex[2].u, 0.5f);   // top right
  EXPECT_FLOAT_EQ(sprite.vertex[3].x, 37.0f);
  EXPECT_FLOAT_EQ(sprite.vertex[3].y, 22.0f);
}

TEST_F(SpriteGeometry, ZeroWidthTakesTheTextures) {
  Sprite_SetTexCoord(&sprite, nullptr, 0, 0, 0, 10);
  EXPECT_FLOAT_EQ(sprite.vertex[3].x, 64.0f);
  EXPECT_FLOAT_EQ(sprite.vertex[3].y, 10.0f);
  EXPECT_FLOAT_EQ(sprite.vertex[3].u, 1.0f);
}

TEST_F(SpriteGeometry, InsetTexturePullsCoordinatesInwards) {
  texture.width = 128;
  texture.inset = true;
  Sprite_SetTexCoord(&sprite, nullptr, 0, 0, 0, 0);
  EXPECT_NEAR(sprite.vertex[0].u, 0.0328f, 1e-4f);
  EXPECT_NEAR(sprite.vertex[3].u, 0.9625f, 1e-4f);
}

TEST_F(SpriteGeometry, RotationAboutTheCentre) {
  Sprite_SetTexCoord(&sprite, nullptr, 0, 0, 20, 10);
  K5Sprite turned = sprite;
  Sprite_Rotate(&turned, 360.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(turned.vertex[i].x, sprite.vertex[i].x, 1e-3f);
    EXPECT_NEAR(turned.vertex[i].y, sprite.vertex[i].y, 1e-3f);
  }
  // -90 degrees turns counter-clockwise on a y-down screen: the top right
  // corner (20, 0) goes to the top left of the turned quad, (5, -5).
  Sprite_Rotate(&sprite, -90.0f);
  EXPECT_NEAR(sprite.vertex[2].x, 5.0f, 1e-3f);
  EXPECT_NEAR(sprite.vertex[2].y, -5.0f, 1e-3f);
  EXPECT_NEAR(sprite.vertex[1].x, 15.0f, 1e-3f);  // bottom left (0, 10)
  EXPECT_NEAR(sprite.vertex[1].y, 15.0f, 1e-3f);
  Sprite_Rotate(nullptr, 45.0f);  // left alone
}

class SpriteDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/s/white.png", 8, 8,
                                          testsupport::SolidRgba(8, 8, 0xFFFFFFFF)));
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/s/blue.png", 8, 8,
                                          testsupport::SolidRgba(8, 8, 0x0000FFFF)));
    ASSERT_TRUE(Sprite_Load(&white, "data/s/white.png", true));
    ASSERT_TRUE(Sprite_Load(&blue, "data/s/blue.png", true));
  }
  void TearDown() override {
    Sprite_Unload(&white);
    Sprite_Unload(&blue);
  }

  // How the scene's quads reach GL: each on its own, gathered between
  // Sprite_BatchBegin and Sprite_BatchEnd, or gathered as the frame does.
  enum Gathering { kOneByOne, kBracketed, kByTheFrame };

  // A scene where textures, colours, blends and a block interleave, so a
  // batch has to break and flush in the right places.
  testsupport::Frame DrawScene(Gathering gathering) {
    testsupport::BeginFrame();
    if (gathering == kBracketed) Sprite_BatchBegin();
    for (int i = 0; i < 40; ++i) {
      K5Sprite* s = (i % 7 == 3) ? blue : white;
      CMyBitmap::PrepareSprite();
      Sprite_SetTexCoord(s, nullptr, static_cast<float>(i * 20), static_cast<float>(i * 9), 24, 24);
      Sprite_SetColor(s, 200, static_cast<uint8_t>(i * 6), 128, 255);
      Sprite_Draw(s, i % 5 == 4 ? 1 : 0);
      if (gathering == kOneByOne) Sprite_FlushBatch();
      if (i == 20) CMyBitmap::ShowBlock(380, 160, 460, 220, 0xFF00FF00);
    }
    if (gathering == kBracketed) Sprite_BatchEnd();
    return testsupport::PresentFrame();
  }

  K5Sprite* white = nullptr;
  K5Sprite* blue = nullptr;
};

SHARES_A_PROCESS(SpriteDraw);

TEST_F(SpriteDraw, BatchDrawsWhatSingleDrawsDraw) {
  const testsupport::Frame single = DrawScene(kOneByOne);
  const testsupport::Frame batched = DrawScene(kBracketed);
  const testsupport::Frame byFrame = DrawScene(kByTheFrame);
  ASSERT_EQ(single.rgba.size(), batched.rgba.size());
  EXPECT_TRUE(single.rgba == batched.rgba);
  EXPECT_TRUE(single.rgba == byFrame.rgba);
  // The block covered the quads drawn before it and not those after.
  EXPECT_GT(single.Count(0x00FF00), 0);
  EXPECT_LT(single.Count(0x00FF00), 80 * 60);
}

TEST_F(SpriteDraw, UnloadedTextureIsFlushedFirst) {
  testsupport::BeginFrame();
  Sprite_BatchBegin();
  CMyBitmap::PrepareSprite();
  K5Sprite* temp = nullptr;
  ASSERT_TRUE(Sprite_Load(&temp, "data/s/blue.png", false));
  Sprite_SetTexCoord(temp, nullptr, 100, 100, 10, 10);
  Sprite_Draw(temp, 0);
  Sprite_Unload(&temp);
  Sprite_BatchEnd();
  const testsupport::Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.Count(0x0000FF), 100);
}

// A checker of red and blue texels, drawn upright at its own size (at whole
// and at half pixels, single and batched) and scaled: drawn texel for texel
// it shows only its two colours, scaled it is filtered into mixtures.
struct SamplingCase {
  const char* name;
  float x, y;
  int width, height;
  bool batched;
  bool exact;
};

class SpriteSampling : public ::testing::TestWithParam<SamplingCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    std::vector<uint8_t> texels;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool red = (x + y) % 2 == 0;
        texels.insert(texels.end(), {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255), 255});
      }
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/s/checker.png", 8, 8, texels));
    ASSERT_TRUE(Sprite_Load(&checker, "data/s/checker.png", true));
  }
  void TearDown() override { Sprite_Unload(&checker); }
  K5Sprite* checker = nullptr;
};

SHARES_A_PROCESS(SpriteSampling);

TEST_P(SpriteSampling, TexelForTexelIsExactScaledIsFiltered) {
  const SamplingCase& c = GetParam();
  testsupport::BeginFrame();
  if (c.batched) Sprite_BatchBegin();
  CMyBitmap::PrepareSprite();
  Sprite_SetTexCoord(checker, nullptr, c.x, c.y, c.width, c.height);
  Sprite_Draw(checker, 0);
  if (c.batched) Sprite_BatchEnd();
  const testsupport::Frame f = testsupport::PresentFrame();
  const int pure = f.Count(0xFF0000) + f.Count(0x0000FF);
  int painted = 0;
  for (int y = 90; y < 130; ++y)
    for (int x = 90; x < 130; ++x)
      if ((f.At(x, y) >> 8) != 0) ++painted;  // anything but the cleared black
  EXPECT_EQ(painted, c.width * c.height);
  if (c.exact)
    EXPECT_EQ(pure, painted);
  else
    EXPECT_LT(pure, painted / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, SpriteSampling,
    ::testing::Values(SamplingCase{"WholePixel", 100.0f, 100.0f, 8, 8, false, true},
                      SamplingCase{"HalfPixel", 100.5f, 100.5f, 8, 8, false, true},
                      SamplingCase{"HalfPixelBatched", 100.5f, 100.5f, 8, 8, true, true},
                      SamplingCase{"Doubled", 100.0f, 100.0f, 16, 16, false, false},
                      SamplingCase{"DoubledBatched", 100.0f, 100.0f, 16, 16, true, false}),
    [](const ::testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.name); });

// A picture framed in red whose middle rows are each one colour: its middle
// stretched along the rows is sampled nearest and shows just the middle's
// colours (filtered, the red frame would bleed into its ends); stretched
// down, where the rows differ, it is filtered into mixtures.
struct StretchCase {
  const char* name;
  K5_RECT source;
  int width, height;
  bool exact;
};

class SpriteStretch : public ::testing::TestWithParam<StretchCase> {};

SHARES_A_PROCESS(SpriteStretch);

TEST_P(SpriteStretch, APartRepeatingAlongTheStretchShowsItsOwnTexels) {
  const StretchCase& c = GetParam();
  ASSERT_TRUE(testsupport::StartEngineDevice());
  std::vector<uint8_t> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool rim = x == 0 || y == 0 || x == 7 || y == 7;
      texels.insert(texels.end(), {uint8_t(rim ? 255 : 0), uint8_t(rim ? 0 : 40 * y), uint8_t(rim ? 0 : 255), 255});
    }
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/s/framed.png", 8, 8, texels));
  K5Sprite* framed = nullptr;
  ASSERT_TRUE(Sprite_Load(&framed, "data/s/framed.png", true));
  testsupport::BeginFrame();
  CMyBitmap::PrepareSprite();
  Sprite_SetTexCoord(framed, &c.source, 100.0f, 100.0f, c.width, c.height);
  Sprite_Draw(framed, 0);
  const testsupport::Frame f = testsupport::PresentFrame();
  Sprite_Unload(&framed);
  int own = 0;
  for (int y = 100; y < 100 + c.height; ++y) {
    for (int x = 100; x < 100 + c.width; ++x) {
      const uint32_t p = f.At(x, y);
      const uint32_t green = p >> 16 & 0xFF;
      if ((p >> 24) == 0 && (p >> 8 & 0xFF) == 255 && green % 40 == 0 && green >= 40 && green <= 240) ++own;
    }
  }
  if (c.exact)
    EXPECT_EQ(own, c.width * c.height);
  else
    EXPECT_LT(own, c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, SpriteStretch,
    ::testing::Values(StretchCase{"AlongTheRows", {1, 1, 7, 7}, 30, 6, true},
                      StretchCase{"OneRowBothWays", {1, 3, 7, 4}, 30, 10, true},
                      StretchCase{"DownTheDifferingRows", {1, 1, 7, 7}, 6, 20, false}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

}  // namespace sprite_test
