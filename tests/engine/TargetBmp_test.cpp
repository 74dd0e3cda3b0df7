/*
 * Checks an off-screen drawing target by the pixels it leaves on screen. The fixture makes a fresh
 * 64 by 32 target for each test and releases it afterwards. Most tests open a frame, draw into the
 * target between BeginScene and EndScene, put it on screen and read the presented frame back.
 * Frame pixels hold red in the top byte and alpha in the lowest, so a shift by 8 leaves plain RGB.
 */
#include "engine/TargetBmp.h"

#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"
#include "engine/TargetBmpX.h"
#include "engine/Texture.h"

namespace targetbmp_test {

using testsupport::Frame;

class TargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    target = TargetBmpCreate(64, 32);
    ASSERT_NE(target, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the pointer can still be
    // null here.
    if (target) target->Release();
  }

  // Fills the target black with a red band along its bottom four rows.
  void DrawBottomBand() {
    ASSERT_TRUE(target->BeginScene());
    CMyBitmap::ClearBuffer(false, true, 0xFF000000);
    // The right and bottom edges are exclusive, so this fills rows 28 to 31.
    CMyBitmap::ShowBlock(0, 28, 64, 32, 0xFFFF0000);
    target->EndScene();
  }

  ITargetBmp* target = nullptr;
};

SHARES_A_PROCESS(TargetTest);

TEST_F(TargetTest, ScenesOpenOnceAndCloseOnlyWhenOpen) {
  EXPECT_EQ(g_nTargetAmount, 1u);
  testsupport::BeginFrame();
  target->EndScene();  // nothing open: nothing happens
  EXPECT_EQ(g_CurBackBufferDesc.framebuffer, g_DeviceBufferDesc.framebuffer);
  EXPECT_TRUE(target->BeginScene());
  EXPECT_FALSE(target->BeginScene());
  // The refused second BeginScene leaves the first scene open, so one EndScene is enough to
  // restore the screen.
  EXPECT_EQ(g_CurBackBufferDesc.width, 64);
  target->EndScene();
  EXPECT_EQ(g_CurBackBufferDesc.framebuffer, g_DeviceBufferDesc.framebuffer);
  EXPECT_EQ(target->QueryTextureID(), target->QueryK5Texture()->slot);
  target->Release();
  // Cleared so that TearDown does not release the target a second time.
  target = nullptr;
  EXPECT_EQ(g_nTargetAmount, 0u);
}

TEST_F(TargetTest, ShowsTheContentsAsDrawn) {
  testsupport::BeginFrame();
  DrawBottomBand();
  target->Show(100, 100, 64, 32);
  // The screen drawn after the scene lands on the screen again.
  CMyBitmap::ShowBlock(300, 300, 310, 310, 0xFF00FF00);
  const Frame f = testsupport::PresentFrame();
  // Screen row 130 is target row 30, inside the band; an upside-down picture would show black
  // here.
  EXPECT_EQ(f.At(130, 130) >> 8, 0xFF0000u);  // bottom band, bottom of the quad
  EXPECT_EQ(f.At(130, 105) >> 8, 0x000000u);
  EXPECT_EQ(f.At(130, 100) >> 8, 0xFFFFFFu);  // the white outline
  EXPECT_EQ(f.Count(0x00FF00), 100);
}

TEST_F(TargetTest, ManagedCopyIsAnUprightRgbaTexture) {
  testsupport::BeginFrame();
  DrawBottomBand();
  K5Texture* copy = target->MakeManagedTexture();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->format, static_cast<GLenum>(GL_RGBA));
  K5Sprite sprite;
  Sprite_Clear(&sprite);
  sprite.texture = copy;
  CMyBitmap::PrepareSprite();
  // With no size given the copy keeps its own, so screen rows 230 and 202 read its rows 30 and 2.
  Sprite_SetTexCoord(&sprite, nullptr, 200, 200, 0, 0);
  Sprite_Draw(&sprite, 0);
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.At(230, 230) >> 8, 0xFF0000u);
  EXPECT_EQ(f.At(230, 202) >> 8, 0x000000u);
  Texture_Unload(&copy);
}

TEST_F(TargetTest, WorksOnWhetherOrNotDepthCanBeAdded) {
  const bool depth = target->UseDepthSurface();
  EXPECT_EQ(target->QueryDepthTexture() != nullptr, depth);
  if (depth) {
    EXPECT_FALSE(target->UseDepthSurface());
  }
  testsupport::BeginFrame();
  DrawBottomBand();
  target->Show(0, 0, 64, 32);
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.At(30, 30) >> 8, 0xFF0000u);
}

TEST_F(TargetTest, BlendGridPlacesColumnsAndFadesEdges) {
  CTargetBmpX* x = static_cast<CTargetBmpX*>(target);
  // Index i is row i / 5, column i % 5; the border gets alpha 0 and the inner nine points 255.
  for (int i = 0; i < 25; ++i) target->SetAlpha(i, (i % 5 == 0 || i % 5 == 4 || i < 5 || i >= 20) ? 0 : 255);
  target->SetAlpha(25, 255);  // beyond the grid: ignored
  testsupport::BeginFrame();
  ASSERT_TRUE(target->BeginScene());
  CMyBitmap::ClearBuffer(false, true, 0xFFFF0000);
  target->EndScene();
  target->ShowBlend(0, 0, 10, 10, 0x0000FF);  // the colour's low byte is red
  // The quarter points of width 10 are 0, 2.5, 5, 7.5 and 10; fractions are dropped, then half a
  // pixel is taken off, so 7.5 becomes 6.5.
  const float expected[5] = {-0.5f, 1.5f, 4.5f, 6.5f, 9.5f};
  for (int c = 0; c < 5; ++c) EXPECT_FLOAT_EQ(x->GridVertices()[c].x, expected[c]) << c;
  EXPECT_FLOAT_EQ(x->GridVertices()[24].x, 9.5f);
  // Vertex 6 is row 1, column 1, the first with full alpha.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&x->GridVertices()[6].color);
  EXPECT_EQ(bytes[0], 0xFF);  // red
  EXPECT_EQ(bytes[3], 255);   // alpha from the grid

  // The last two numbers are a size, which puts the middle at (200, 200).
  target->ShowBlend(100, 100, 200, 200, 0xFFFFFF);
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.At(200, 200) >> 8, 0xFF0000u);  // the contents in the middle
  EXPECT_EQ(f.At(100, 100) >> 8, 0u);         // faded out at the edge
}

}  // namespace targetbmp_test
