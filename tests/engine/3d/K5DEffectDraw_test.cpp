/*
 * Draws effects built in memory from chunks, then checks both the coloured areas of the frame and
 * the state left in the effect. Load() turns tagged chunk bodies into the fixture's effect, solid
 * textures make its parts recognisable by colour, and DrawAtCentre() places it before the camera
 * and returns the frame. Two tests also swap per-user state, id particles or ribbon trails, in and
 * out between draws, to show that users sharing one effect do not disturb each other.
 */
#include <gtest/gtest.h>

#include "Effect3DTest.h"
#include "EffectChunkWriter.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "Test3D.h"
#include "engine/3d/K5DEffectX.h"
#include "engine/3d/K5PhyRender.h"
#include "engine/Camera.h"

namespace k5deffectdraw_test {

namespace chunk = testsupport::chunk;
using testsupport::PtclBody;

// The game camera looks along +y at (384, 0, 512), the middle of the
// screen, with -z up the screen.
constexpr float kCentreX = 384.0f;
constexpr float kCentreZ = 512.0f;
constexpr int kSrcAlpha = 5;
constexpr int kInvSrcAlpha = 6;

class EffectDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test3d::UseTestFolders();
    // The device has to be running before the textures are made, since SolidTexture() makes GL
    // calls.
    ASSERT_TRUE(testsupport::StartEngineDevice());
    m_red = effect3d::SolidTexture(&m_textures[0], 0xFF0000FF);
    m_green = effect3d::SolidTexture(&m_textures[1], 0x00FF00FF);
    m_blue = effect3d::SolidTexture(&m_textures[2], 0x0000FFFF);
    ASSERT_GE(m_blue, 0);
  }
  void TearDown() override {
    // The effect goes before the counts are read, so models or particle systems it leaves behind
    // fail the very test that loaded it. The pointer is still null if setup stopped early.
    if (m_effect) m_effect->Release();
    for (K5Texture*& t : m_textures) Texture_Unload(&t);
    EXPECT_EQ(g_nEffectModelCount, 0);
    EXPECT_EQ(g_nPtclCount, 0);
  }

  // Call this once per test, as TearDown() releases only the effect m_effect points to at the end.
  // The bytes are kept in a member, so they outlive the load.
  K5DEffectX& Load(const std::vector<std::pair<std::string, std::string>>& chunks) {
    m_file = chunk::File(chunks);
    m_effect = new K5DEffectX;
    EXPECT_TRUE(m_effect->LoadFromMemory(reinterpret_cast<const uint8_t*>(m_file.data()), m_file.size(), "e"));
    return *m_effect;
  }

  // Draws the effect at the middle of the screen and shows the frame.
  testsupport::Frame DrawAtCentre(bool advance = false) {
    testsupport::BeginFrame();
    // The matrix is set again for each draw because Draw() puts the world back to identity when it
    // ends.
    m_effect->SetMatrix(effect3d::Translation(kCentreX, 0, kCentreZ));
    m_effect->Draw(advance, kSrcAlpha, kInvSrcAlpha, true, 0, 0, nullptr);
    return testsupport::PresentFrame();
  }

  static int MidX(const testsupport::Frame::Box& b) { return (b.left + b.right) / 2; }
  static int MidY(const testsupport::Frame::Box& b) { return (b.top + b.bottom) / 2; }

  K5Texture* m_textures[3] = {};
  int m_red = -1, m_green = -1, m_blue = -1;
  std::string m_file;
  K5DEffectX* m_effect = nullptr;
};

SHARES_A_PROCESS(EffectDrawTest);

TEST_F(EffectDrawTest, DrawsMeshRibbonAndParticlesAndResetsTheWorld) {
  // The mesh left of the middle, the particle right of it, the ribbon's
  // segment sweeping above it between two frames of its shape motion.
  K5DEffectX& effect = Load({{"PHY3", testsupport::SquareMeshBody("m", -150, -25, -100, 25)},
                             {"MOTI", testsupport::StillMotionBody(2)},
                             {"PHY3", testsupport::SquareMeshBody("no motion", -25, 100, 25, 150)},
                             {"SHAP", testsupport::SegmentShapeBody({{-25, 0, 0}}, {{25, 0, 0}})},
                             {"SMOT", chunk::ShapeMotionBody({chunk::Translation(0, 0, -150),
                                                              chunk::Translation(0, 0, -100)})},
                             {"PTCL", PtclBody(testsupport::OneParticle("PTCL", 130, 0, 0, 20, 2))}});
  // SetTexture() by itself is enough to colour ribbons and particles, as the later tests rely on.
  // Here the ribbon and the particle get their own textureId afterwards, which leaves blue to the
  // meshes.
  effect.SetTexture(m_blue);
  effect.GetShape(0)->textureId = m_green;
  effect.GetPtcl(0)->textureId = m_red;

  testsupport::Frame first = DrawAtCentre(true);
  EXPECT_TRUE(effect3d::IsIdentity(effect.GetWorldMatrix())) << "reset after the draw";
  EXPECT_EQ(first.Count(0x00FF00), 0) << "a ribbon's first draw only seeds it";
  EXPECT_EQ(effect.GetPtcl(0)->currentFrame, 1u) << "advanced by the draw";

  // Frame 1 selects the second shape matrix, so the segment moves from z -150 to z -100 and the
  // ribbon fills the band between. As -z is up the screen, that band lies above the middle.
  effect.SetFrame(1);
  const testsupport::Frame frame = DrawAtCentre();
  const testsupport::Frame::Box mesh = frame.BoxOf(0x0000FF);
  const testsupport::Frame::Box ribbon = frame.BoxOf(0x00FF00);
  const testsupport::Frame::Box particle = frame.BoxOf(0xFF0000);
  ASSERT_GE(mesh.left, 0);
  ASSERT_GE(ribbon.left, 0);
  ASSERT_GE(particle.left, 0);
  const int cx = frame.width / 2, cy = frame.height / 2;
  // The mesh spans x -150 to -100 and the particle sits at 130. The 50 pixel margins check the
  // side each is on without assuming an exact ratio of world units to pixels.
  EXPECT_LT(MidX(mesh), cx - 50);
  EXPECT_NEAR(MidY(mesh), cy, 3);
  EXPECT_GT(MidX(particle), cx + 50);
  EXPECT_NEAR(MidY(particle), cy, 3);
  EXPECT_NEAR(MidX(ribbon), cx, 3);
  EXPECT_LT(ribbon.bottom, cy - 20);
  EXPECT_GT(mesh.top, 0);
  // The second mesh has no motion and is not drawn: nothing blue below.
  EXPECT_LT(mesh.bottom, cy + 40);
}

TEST_F(EffectDrawTest, IdSystemsDrawOnlyWithTheirUsersStates) {
  K5DEffectX& effect = Load({{"PTCX", PtclBody(testsupport::OneParticle("PTCX", 0, 0, 0, 20, 2))},
                             {"PTC3", PtclBody(testsupport::OneParticle("PTC3", 0, 0, 60, 20, 2))}});
  effect.SetTexture(m_red);
  EXPECT_EQ(DrawAtCentre().Count(0xFF0000), 0) << "no states installed";

  // User A sees its particles first at the middle; user B far to the left.
  std::unique_ptr<K5PtclInfo> idsA = effect.CreatePtclInfo(), idsB = effect.CreatePtclInfo();
  std::unique_ptr<K5Ptcl3Info> thirdA = effect.CreatePtcl3Info(), thirdB = effect.CreatePtcl3Info();
  effect.SetPtclInfo(idsA.get());
  effect.SetPtcl3Info(thirdA.get());
  EXPECT_GT(DrawAtCentre().Count(0xFF0000), 0);
  effect.SetPtclInfo(idsB.get());
  effect.SetPtcl3Info(thirdB.get());
  testsupport::BeginFrame();
  effect.SetMatrix(effect3d::Translation(kCentreX - 300, 0, kCentreZ));
  effect.Draw(false, kSrcAlpha, kInvSrcAlpha, true, 0, 0, nullptr);
  testsupport::PresentFrame();

  // Each user's entry keeps the x the effect had when that user first drew it: 384 for A, 84 for
  // B. Equal values would mean that the two share their state.
  const float aX = idsA->maps[0].at(1).matrix._41;
  const float bX = idsB->maps[0].at(1).matrix._41;
  EXPECT_FLOAT_EQ(aX, kCentreX);
  EXPECT_FLOAT_EQ(bX, kCentreX - 300);
  EXPECT_EQ(thirdA->maps[0].size(), 1u);
  EXPECT_EQ(thirdB->maps[0].size(), 1u);

  // Back to A, with the effect moved: A's id particle stays where it was.
  effect.SetPtclInfo(idsA.get());
  effect.SetPtcl3Info(thirdA.get());
  effect.SetFrame(1);
  testsupport::BeginFrame();
  effect.SetMatrix(effect3d::Translation(kCentreX + 200, 0, kCentreZ));
  effect.Draw(false, kSrcAlpha, kInvSrcAlpha, true, 0, 0, nullptr);
  const testsupport::Frame frame = testsupport::PresentFrame();
  // The shift drops the alpha byte, so only the colour is compared. The effect now stands at x
  // 584, so red at the middle comes from the matrix stored for A at x 384.
  EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2) >> 8, 0xFF0000u);
  EXPECT_FLOAT_EQ(idsA->maps[0].at(1).matrix._41, kCentreX);
}

TEST_F(EffectDrawTest, UsersKeepTheirOwnRibbons) {
  K5DEffectX& effect = Load({{"SHAP", testsupport::SegmentShapeBody({{-25, 0, 0}}, {{25, 0, 0}})},
                             {"SMOT", chunk::ShapeMotionBody({chunk::Identity(), chunk::Translation(0, 0, 50)})}});
  effect.SetTexture(m_green);
  std::unique_ptr<K5ShapeInfo> a = effect.CreateShapeInfo(), b = effect.CreateShapeInfo();

  // A draws two frames at the middle; B starts fresh far to the right.
  effect.ResetShape();
  DrawAtCentre();
  effect.SetFrame(1);
  DrawAtCentre();
  // The effect holds one live trail per shape, so A's must be copied out before the reset below
  // clears it for B.
  effect.BackupShapeInfo(a.get());
  const uint32_t aWrite = a->shapes[0].writePos;
  // A single draw leaves the write position at 1, as B shows below, so a larger value proves that
  // A's second draw extended the trail.
  EXPECT_GT(aWrite, 1u);

  // Without this reset B's first draw would continue A's trail and sweep from the middle to the
  // right.
  effect.ResetShape();
  effect.SetFrame(0);
  testsupport::BeginFrame();
  effect.SetMatrix(effect3d::Translation(kCentreX + 300, 0, kCentreZ));
  effect.Draw(false, kSrcAlpha, kInvSrcAlpha, true, 0, 0, nullptr);
  testsupport::PresentFrame();
  effect.BackupShapeInfo(b.get());
  EXPECT_EQ(b->shapes[0].writePos, 1u);
  // prevA is the segment's first end in world space: 384 + 300 - 25 = 659 for B, and 384 - 25 =
  // 359 once A is restored.
  EXPECT_FLOAT_EQ(b->shapes[0].prevA.x, kCentreX + 300 - 25);

  effect.RestoreShapeInfo(a.get());
  EXPECT_EQ(effect.GetShape(0)->writePos, aWrite);
  EXPECT_FLOAT_EQ(effect.GetShape(0)->prevA.x, kCentreX - 25);
  // The effect is still at frame 0 from B's turn, while A's trail ended at frame 1, 50 further
  // along z. The draw therefore has an area to sweep; a freshly reset ribbon would show nothing.
  const testsupport::Frame frame = DrawAtCentre();
  EXPECT_GT(frame.Count(0x00FF00), 0) << "A's trail goes on where it was";
}

TEST_F(EffectDrawTest, BillboardedEffectTurnsItsMeshToTheCamera) {
  // A mesh lying flat in the x-y plane is edge-on to the game camera; as a
  // billboard of mode 1 it turns to face it.
  chunk::Mesh flat;
  flat.tag = "PHY3";
  chunk::Vertex a, b, c, d;
  a.x = -30, a.y = -30, b.x = 30, b.y = -30, c.x = 30, c.y = 30, d.x = -30, d.y = 30;
  flat.vertices = {a, b, c, d};
  // Both triangles share the diagonal from a to c and together cover the 60 by 60 square.
  flat.triangles = {{{0, 1, 2}}, {{0, 2, 3}}};
  flat.tail = "2SID";
  K5DEffectX& effect = Load({{"PHY3", chunk::MeshBody(flat)}, {"MOTI", testsupport::StillMotionBody(1)}});
  effect.SetTexture(m_blue);
  // The bounds are loose on purpose: under 200 pixels for the edge-on square, over 1000 once it
  // faces the camera.
  EXPECT_LT(DrawAtCentre().Count(0x0000FF), 200);

  // The centre of turning is in the effect's own space.
  testsupport::BeginFrame();
  const D3DXVECTOR3 centre(0, 0, 0);
  effect.SetMatrix(effect3d::Translation(kCentreX, 0, kCentreZ));
  // Written out because DrawAtCentre() passes mode 0 and no centre.
  effect.Draw(false, kSrcAlpha, kInvSrcAlpha, true, 0, 1, &centre);
  EXPECT_GT(testsupport::PresentFrame().Count(0x0000FF), 1000);
  // The turn towards the camera must not remain in the world matrix either, or it would carry over
  // into the next draw.
  EXPECT_TRUE(effect3d::IsIdentity(effect.GetWorldMatrix()));
}

}  // namespace k5deffectdraw_test
