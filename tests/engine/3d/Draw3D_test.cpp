// What the 3-D layer draws, read back from a headless device under the game
// camera: coverage and the colour at a point, never whole images.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "Test3D.h"
#include "engine/3d/K5DObjX.h"
#include "engine/3d/K5DMotion.h"
#include "engine/3d/K5DTexture.h"
#include "engine/3d/K5Phy.h"
#include "engine/3d/K5Shape.h"
#include "engine/Camera.h"
#include "engine/DrawQueue.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "platform/Clock.h"

namespace draw3d_test {

using namespace test3d;
using testsupport::Frame;

class Draw3D : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice());
    UseTestFolders();
    const D3DXMATRIX& inverseView = Camera_GetInverseViewMatrix();
    eye = D3DXVECTOR3(inverseView._41, inverseView._42, inverseView._43);
  }

  static void Texture(const std::string& name, uint32_t rgba) {
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/" + name, 8, 8, testsupport::SolidRgba(8, 8, rgba)));
  }

  // The sample square of half-size 100 in front of the camera.
  K5DObj* Model() {
    EXPECT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/model/sample.phy", chunk::SampleModelFile(100)));
    K5DObj* model = MeshCreate("model/sample.phy", nullptr);
    if (model) model->Move(eye.x, 0, eye.z);
    return model;
  }

  // The sample square, textured red.
  K5DObj* RedModel(K5DTexture*& red) {
    Texture("data/red.png", 0xFF0000FF);
    K5DObj* model = Model();
    red = TextureCreate("data/red.png");
    if (model) model->ChangeTexture(red, nullptr);
    return model;
  }
  D3DXVECTOR3 eye;
};

// Channels of a frame pixel (0xRRGGBBAA) near the wanted 0xRRGGBB.
::testing::AssertionResult ColourNear(uint32_t pixel, uint32_t rgb, int tolerance = 3) {
  for (int shift : {24, 16, 8}) {
    const int got = static_cast<int>((pixel >> shift) & 0xFF);
    const int want = static_cast<int>((rgb >> (shift - 8)) & 0xFF);
    if (std::abs(got - want) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "pixel " << pixel << ", want " << rgb;
    }
  }
  return ::testing::AssertionSuccess();
}

SHARES_A_PROCESS(Draw3D);

// With the frame record on (as in a window), a frame's clear waits until
// something draws at once; a mesh after pictures then finds the depth
// buffer cleared as at the frame's start, frame after frame.
TEST_F(Draw3D, MeshAfterPicturesWithTheFrameRecordOn) {
  K5DTexture* red = nullptr;
  K5DObj* model = RedModel(red);
  ASSERT_NE(model, nullptr);
  DrawQueue_RecordFrames(true);
  for (int frame = 1; frame <= 3; ++frame) {
    testsupport::BeginFrame();
    CMyBitmap::PrepareSprite();
    CMyBitmap::ShowLine(10, 10, 100, 10, 0xFFFFFFFF);
    model->Draw(0, D3DXVECTOR3(0, 0, 0), 0.5f, 5, 6, false, 0);
    const Frame f = testsupport::PresentFrame();
    EXPECT_TRUE(ColourNear(f.At(512, 384), 0xFF0000)) << "frame " << frame;
  }
  DrawQueue_RecordFrames(false);
  model->Release();
  red->Release();
}

TEST_F(Draw3D, TexturedMeshUnderTheGameCamera) {
  Texture("data/red.png", 0xFF0000FF);
  K5DObj* model = Model();
  ASSERT_NE(model, nullptr);
  K5DTexture* red = TextureCreate("data/red.png");
  ASSERT_NE(red, nullptr);
  model->ChangeTexture(red, nullptr);
  testsupport::BeginFrame();
  model->Draw(0, D3DXVECTOR3(0, 0, 0), 0.5f, 5, 6, false, 0);
  const Frame still = testsupport::PresentFrame();
  EXPECT_TRUE(ColourNear(still.At(512, 384), 0xFF0000));
  const Frame::Box box = still.BoxOf(0xFF0000);
  // The square faces the camera, centred on the screen.
  EXPECT_EQ(box.left + box.right, 1024) << ::testing::PrintToString(box);
  EXPECT_EQ(box.top + box.bottom, 768) << ::testing::PrintToString(box);
  EXPECT_GT(box.right - box.left, 100);
  EXPECT_GT(box.bottom - box.top, 100);
  EXPECT_GT(g_dwTriTotal, 0u);

  // Played at its last frame the motion lifts the bottom-left corner by the
  // square's half-size: the bottom-left of the square is empty now.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/model/sample.mot", chunk::SampleMotionFile(10, 100)));
  K5DMotion* motion = MotionCreate("model/sample.mot", false);
  ASSERT_NE(motion, nullptr);
  model->SetMotion(motion);
  model->SetFrame(9);
  testsupport::BeginFrame();
  model->Draw(0, D3DXVECTOR3(0, 0, 0), 0.5f, 5, 6, false, 0);
  const Frame lifted = testsupport::PresentFrame();
  EXPECT_TRUE(ColourNear(lifted.At(box.left + 3, box.bottom - 3), 0x000000));
  EXPECT_TRUE(ColourNear(lifted.At(box.right - 3, box.top + 3), 0xFF0000));
  EXPECT_EQ(lifted.BoxOf(0xFF0000).top, box.top);
  model->Release();
  motion->Release();
  red->Release();
}

struct MixCase {
  int mode;
  uint32_t rgb;  // base red, mix (0, 255, 128), vertex colour half grey
};

// The sample square with a red base texture, a mix texture of
// (0, 255, 128) and a half-grey, half-transparent vertex colour.
class Draw3DMixed : public Draw3D {
 protected:
  void SetUp() override {
    Draw3D::SetUp();
    Texture("data/red.png", 0xFF0000FF);
    Texture("data/mix.png", 0x00FF80FF);
    model = Model();
    base = TextureCreate("data/red.png");
    mix = TextureCreate("data/mix.png");
    ASSERT_TRUE(model && base && mix);
    model->ChangeTexture(base, nullptr);
    model->ChangeMixTex(mix, nullptr);
    model->SetARGB(0.5f, 0.5f, 0.5f, 0.5f);
  }
  void TearDown() override {
    if (model) model->Release();
    if (base) base->Release();
    if (mix) mix->Release();
  }

  uint32_t DrawnCentre(int mode) {
    model->SetMixOpt(mode, 0);
    testsupport::BeginFrame();
    model->Draw(0, D3DXVECTOR3(0, 0, 0), 0.5f, 2, 1, false, 0);
    return testsupport::PresentFrame().At(512, 384);
  }

  K5DObj* model = nullptr;
  K5DTexture* base = nullptr;
  K5DTexture* mix = nullptr;
};

class Draw3DMix : public Draw3DMixed, public ::testing::WithParamInterface<MixCase> {};

SHARES_A_PROCESS(Draw3DMix);

TEST_P(Draw3DMix, CombinesTheMixTextureAsTheModeSays) {
  EXPECT_TRUE(ColourNear(DrawnCentre(GetParam().mode), GetParam().rgb)) << "mode " << GetParam().mode;
}

// Unit 1 combines the mix texture (source 0) with the vertex colour's
// alpha (source 1, operand alpha); interpolation weighs by the previous
// unit's alpha (the base texture's times the vertex colour's).
INSTANTIATE_TEST_SUITE_P(Modes, Draw3DMix,
                         ::testing::Values(MixCase{4, 0x008040}, MixCase{7, 0x80FFFF}, MixCase{8, 0x00FF80},
                                           MixCase{10, 0x008000}, MixCase{11, 0x40BF80}, MixCase{12, 0x800000},
                                           MixCase{18, 0x800000}));

SHARES_A_PROCESS(Draw3DMixed);

TEST_F(Draw3DMixed, ModeFourteenFadesEveryEightSeconds) {
  // Hold the clock where the fade is full (t mod 8000 = 2000), then empty
  // (6000).
  const platform::ClockReading now = platform::ClockNow();
  platform::ClockUseManual(now.seconds, now.microseconds);
  const uint32_t t = TimeGetTime();
  platform::ClockAdvanceMs((8000 + 2000 - t % 8000) % 8000);
  EXPECT_TRUE(ColourNear(DrawnCentre(14), 0x00FF80));
  platform::ClockAdvanceMs(4000);
  EXPECT_TRUE(ColourNear(DrawnCentre(14), 0x808080));
  // Other modes find the combiner's third source as it was.
  EXPECT_TRUE(ColourNear(DrawnCentre(11), 0x40BF80));
  platform::ClockUseReal();
}

TEST_F(Draw3D, ShadowFallsOnTheGroundPlane) {
  Texture("data/red.png", 0xFF0000FF);
  K5DObj* model = Model();
  ASSERT_NE(model, nullptr);
  K5DTexture* red = TextureCreate("data/red.png");
  model->ChangeTexture(red, nullptr);
  // A directional light along (0, -1, -1), seen from below the plane z = 0,
  // lays the square onto that plane; the post-shadow matrix stands the plane
  // up before the camera, to the square's right, keeping its winding.
  D3DXMATRIX pre, post, world;
  D3DXMatrixIdentity(&pre);
  D3DXMatrixIdentity(&post);
  Common_Rotate(&post, -1.5707964f, 0, 0);
  Common_Translate(&post, eye.x + 250, 0, eye.z);
  world = model->GetWorldMatrix(0);
  model->SetTransform(&pre, &post, &world);
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0xFFFFFFFF);
  model->Draw(4, D3DXVECTOR3(0, -1, -1), 0.5f, 5, 6, false, 0);
  const Frame f = testsupport::PresentFrame();
  EXPECT_TRUE(ColourNear(f.At(512, 384), 0xFF0000));
  const int shadowX = 512 + (512 - f.BoxOf(0xFF0000).left) * 250 / 100;
  EXPECT_TRUE(ColourNear(f.At(shadowX, 384), 0x808080)) << "at x " << shadowX;
  EXPECT_TRUE(ColourNear(f.At(1020, 10), 0xFFFFFF));
  model->Release();
  red->Release();
}

TEST_F(Draw3D, RibbonShowsTheSweptTrailAfterTwoDraws) {
  chunk::Shape desc;
  desc.lines = {{{{0, 0, -50}}, {{0, 0, 50}}}};
  desc.segments = 2;
  const std::string body = chunk::ShapeBody(desc);
  const std::string motionBody = chunk::ShapeMotionBody({chunk::Identity()});
  CChunkReader reader = Reader(body), motionReader = Reader(motionBody);
  K5Shape* shape = nullptr;
  K5SMotion* motion = nullptr;
  ASSERT_TRUE(Shape_Load(&shape, false, reader));
  ASSERT_TRUE(SMotion_Load(&motion, motionReader));
  shape->motion = motion;

  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  testsupport::BeginFrame();
  Shape_Prepare();
  world._41 = eye.x - 100, world._43 = eye.z;
  EXPECT_TRUE(Shape_Draw(shape, &world, GL_ONE, GL_ZERO));
  const Frame seeded = testsupport::PresentFrame();
  EXPECT_EQ(seeded.Count(0xFFFFFF), 0) << "the first draw only seeds the trail";

  testsupport::BeginFrame();
  Shape_Prepare();
  world._41 = eye.x + 100;
  EXPECT_TRUE(Shape_Draw(shape, &world, GL_ONE, GL_ZERO));
  const Frame swept = testsupport::PresentFrame();
  const Frame::Box box = swept.BoxOf(0xFFFFFF);
  EXPECT_TRUE(ColourNear(swept.At(512, 384), 0xFFFFFF));
  EXPECT_NEAR(box.left + box.right, 1024, 1) << ::testing::PrintToString(box);
  EXPECT_NEAR(box.top + box.bottom, 768, 1) << ::testing::PrintToString(box);
  EXPECT_GT(box.right - box.left, box.bottom - box.top) << "the sweep is wider than the segment is long";
  Shape_Unload(&shape);
  SMotion_Unload(&motion);
}

TEST_F(Draw3D, TextureShowsAsASprite) {
  Texture("data/white.png", 0xFFFFFFFF);
  K5DTexture* texture = TextureCreate("data/white.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 8);
  EXPECT_EQ(texture->GetHeght(), 8);
  testsupport::BeginFrame();
  EXPECT_TRUE(texture->Show(100, 100, 0, 0, nullptr, 0xFF00FF00, 0, 0));
  EXPECT_TRUE(texture->ShowBlend(300, 200, 40, 20, nullptr, 0xFF0000FF, GL_ONE, GL_ZERO));
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.BoxOf(0x00FF00), (Frame::Box{100, 100, 108, 108}));
  EXPECT_EQ(f.BoxOf(0x0000FF), (Frame::Box{300, 200, 340, 220}));
  // Without a texture nothing is drawn and the check is logged.
  texture->Destroy();
  EXPECT_EQ(texture->GetTexID(), -1);
  EXPECT_FALSE(texture->Show(0, 0, 0, 0, nullptr, 0xFFFFFFFF, 0, 0));
  EXPECT_NE(testsupport::ReadTodaysLog().find("IF_NOT(m_pTexture)"), std::string::npos);
  texture->Release();
  EXPECT_EQ(TextureCreate("data/none.png"), nullptr);
  EXPECT_EQ(TextureCreate(nullptr), nullptr);
}

}  // namespace draw3d_test
