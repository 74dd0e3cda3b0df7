/*
 * Builds small scene files in memory as lists of tagged chunks, loads them, and checks what the
 * scene keeps, hits and draws. SceneTest inspects the loaded meshes directly and ends by checking
 * that the global model and motion counters are back at zero. SceneDrawTest starts the engine
 * device, draws single frames and reads their pixels. Both fixtures own one scene in m_scene and
 * release it in TearDown, so a test that stops at a failed assertion still gives it back.
 */
#include <gtest/gtest.h>

#include "Effect3DTest.h"
#include "EffectChunkWriter.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "Test3D.h"
#include "engine/3d/K5DObjX.h"
#include "engine/3d/K5DSceneX.h"
#include "engine/Camera.h"

namespace k5dscene_test {

namespace chunk = testsupport::chunk;
using Chunks = std::vector<std::pair<std::string, std::string>>;

// The name is what ChangeTexture matches on, so tests vary it and leave the corners at their
// defaults.
std::string Square(const std::string& name, float left = -1, float top = -1, float right = 1, float bottom = 1) {
  return testsupport::SquareMeshBody(name, left, top, right, bottom);
}

// The matrix is the bone's pose and carries the paired mesh with it, as the translations in
// HitTestKeepsTheLowerZ do.
std::string Still(const chunk::Matrix& m = chunk::Identity(), uint32_t frames = 1) {
  return testsupport::StillMotionBody(frames, m);
}

// A square in the x-y plane at height z, facing a ray along z.
std::string Wall(const std::string& name, float z) {
  chunk::Mesh mesh;
  mesh.tag = "PHY4";
  mesh.name = name;
  chunk::Vertex a, b, c, d;
  a.x = -1, a.y = -1, b.x = 1, b.y = -1, c.x = 1, c.y = 1, d.x = -1, d.y = 1;
  for (chunk::Vertex* v : {&a, &b, &c, &d}) v->z = z;
  mesh.vertices = {a, b, c, d};
  // The triangles share the diagonal from a to c, so together they cover the square once.
  mesh.triangles = {{{0, 1, 2}}, {{0, 2, 3}}};
  mesh.boxA = {{-1, -1, z}};
  mesh.boxB = {{1, 1, z}};
  return chunk::MeshBody(mesh);
}

class SceneTest : public test3d::MemorySinkTest {
 protected:
  void SetUp() override {
    test3d::MemorySinkTest::SetUp();
    SetLogFolderPath(testsupport::DocDir());
  }
  void TearDown() override {
    // The release has to come before the counters are read, because a live scene is still counted
    // in them.
    if (m_scene) m_scene->Release();
    m_scene = nullptr;
    EXPECT_EQ(g_nPhyModelCount, 0);
    EXPECT_EQ(g_nPhyModelMem, 0);
    EXPECT_EQ(g_nPhyCount, 0);
    EXPECT_EQ(g_nMotionCount, 0);
    test3d::MemorySinkTest::TearDown();
  }

  // Returns the loader's verdict, but m_scene stays set after a refusal too, so a test can ask the
  // refused scene what it holds. Calling it again releases the earlier scene before m_file is
  // replaced, so no scene outlives the bytes it was loaded from.
  bool Create(const Chunks& chunks) {
    if (m_scene) m_scene->Release();
    m_scene = new K5DSceneX;
    m_file = chunk::File(chunks);
    return m_scene->CreateFromMemory(reinterpret_cast<const uint8_t*>(m_file.data()), m_file.size());
  }

  // Kept as a member so the loaded bytes last until after TearDown, whether or not the scene still
  // points into them.
  std::string m_file;
  K5DSceneX* m_scene = nullptr;
};

struct PairingCase {
  const char* name;
  Chunks chunks;
  bool created;
};

// Deriving from SceneTest puts each case, refused ones included, through the counter checks in
// TearDown.
class ScenePairing : public SceneTest, public testing::WithParamInterface<PairingCase> {};

SHARES_A_PROCESS(ScenePairing);

TEST_P(ScenePairing, NeedsAMotionForEveryMesh) {
  EXPECT_EQ(Create(GetParam().chunks), GetParam().created);
  if (GetParam().created) {
    // The global counters can be compared with this scene's own totals because it is the one scene
    // alive.
    EXPECT_EQ(g_nPhyModelCount, static_cast<int>(m_scene->GetPhyAmount()));
    EXPECT_EQ(g_nPhyModelMem, static_cast<int>(m_scene->MemSize()));
    EXPECT_GT(m_scene->MemSize(), 0u);
  } else {
    EXPECT_EQ(m_scene->GetPhyAmount(), 0u);
    EXPECT_EQ(g_nPhyCount, 0) << "a refused scene keeps nothing";
  }
}

// Half a body makes the motion run out of data partway through reading.
std::string CutMotion() {
  std::string body = Still();
  body.resize(body.size() / 2);
  return body;
}

// Meshes and motions must be equal in number and there must be at least one mesh; their order and
// foreign chunks such as PTCL do not matter. The last case has one mesh, a cut motion and a good
// one. Skipping the bad motion would leave one of each and the scene would be created, so the
// expected refusal shows that it is not simply passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenePairing,
    testing::Values(PairingCase{"OneAndOne", {{"PHY3", Square("a")}, {"MOTI", Still()}}, true},
                    PairingCase{"InterleavedWithOtherChunks",
                                {{"MOTI", Still()}, {"PTCL", "x"}, {"PHY3", Square("a")}, {"PHY4", Wall("b", 1)},
                                 {"MOTI", Still()}},
                                true},
                    PairingCase{"TwoMeshesOneMotion", {{"PHY3", Square("a")}, {"PHY3", Square("b")}, {"MOTI", Still()}},
                                false},
                    PairingCase{"OneMeshTwoMotions", {{"PHY3", Square("a")}, {"MOTI", Still()}, {"MOTI", Still()}},
                                false},
                    PairingCase{"Nothing", {{"MOTI", Still()}}, false},
                    PairingCase{"BadMotionEndsTheReading",
                                {{"PHY3", Square("a")}, {"MOTI", CutMotion()}, {"MOTI", Still()}}, false}),
    [](const testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(SceneTest);

TEST_F(SceneTest, CreateLogsWhatItCannotCreate) {
  EXPECT_EQ(Scene3DCreate(nullptr), nullptr);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/data/scene/odd.k3d",
                                     chunk::File({{"PHY3", Square("a")}, {"PHY3", Square("b")}, {"MOTI", Still()}})));
  // The path is relative while the file was written under DocDir, so this also relies on the
  // lookup starting from that folder. Two meshes with one motion make the file unusable.
  EXPECT_EQ(Scene3DCreate("data/scene/odd.k3d"), nullptr);
  EXPECT_NE(testsupport::ReadTodaysLog().find("Fail to create 3DScene [data/scene/odd.k3d]"), std::string::npos);

  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/data/scene/ok.k3d",
                                     chunk::File({{"PHY3", Square("a")}, {"MOTI", Still()}})));
  K5DScene* scene = Scene3DCreate("data/scene/ok.k3d");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(g_nPhyModelCount, 1);
  // This scene is held locally rather than in m_scene, so it must be released here or the counters
  // in TearDown would not be zero.
  scene->Release();
}

TEST_F(SceneTest, ChangeTextureMatchesNamesExactly) {
  ASSERT_TRUE(Create({{"PHY3", Square("Tree")},
                      {"PHY3", Square("tree")},
                      {"PHY3", Square("Tree")},
                      {"MOTI", Still()},
                      {"MOTI", Still()},
                      {"MOTI", Still()}}));
  effect3d::SlotTexture seven(7), nine(9);
  m_scene->ChangeTexture(&seven, "Tree");
  EXPECT_EQ(m_scene->GetPhy(0)->textureId, 7);
  // The lower-case name is no match, so this mesh keeps -1, the id it has before a texture is set.
  EXPECT_EQ(m_scene->GetPhy(1)->textureId, -1);
  EXPECT_EQ(m_scene->GetPhy(2)->textureId, 7);
  // A null name addresses all meshes, whatever they are called.
  m_scene->ChangeMixTex(&nine, nullptr);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m_scene->GetPhy(i)->mixTextureId, 9);
  m_scene->ChangeTexture(nullptr, nullptr);
  EXPECT_EQ(m_scene->GetPhy(0)->textureId, 7) << "a null texture changes nothing";
}

TEST_F(SceneTest, ColourReachesEveryMesh) {
  ASSERT_TRUE(Create({{"PHY3", Square("a")}, {"MOTI", Still()}}));
  EXPECT_FLOAT_EQ(m_scene->GetPhy(0)->color[3], 1.0f);
  // The top byte is alpha: 0x80 is 128, which becomes 128/255 in color[3]. The green byte 0xFF
  // becomes 1 in color[1].
  m_scene->SetColor(0x8000FF00);
  const float* c = m_scene->GetPhy(0)->color;
  EXPECT_FLOAT_EQ(c[0], 0.0f);
  EXPECT_FLOAT_EQ(c[1], 1.0f);
  EXPECT_FLOAT_EQ(c[3], 128.0f / 255.0f);
}

TEST_F(SceneTest, HitTestKeepsTheLowerZ) {
  // Walls at z 5 and z 2, the second carried to x 10 by its bone; a third
  // wall at z 0 that the ray misses.
  ASSERT_TRUE(Create({{"PHY4", Wall("high", 5)},
                      {"PHY4", Wall("low", 2)},
                      {"PHY4", Wall("aside", 0)},
                      {"MOTI", Still(chunk::Translation(10, 0, 0))},
                      {"MOTI", Still(chunk::Translation(10, 0, 0))},
                      {"MOTI", Still(chunk::Translation(-10, 0, 0))}}));
  D3DXVECTOR3 hit;
  for (float dz : {1.0f, -1.0f}) {  // the lower z wins whichever way the ray runs
    // Going up from z -10 the ray meets the wall at 2 first, but going down from z 10 it meets the
    // one at 5 first. Expecting 2 both times tells the lowest z apart from the nearest hit. In the
    // walls' own space x 10.5 is 0.5, inside the square.
    const D3DXVECTOR3 origin(10.5f, 0.25f, dz > 0 ? -10.0f : 10.0f);
    ASSERT_TRUE(m_scene->HitTestRay(origin, D3DXVECTOR3(0, 0, dz), &hit));
    EXPECT_FLOAT_EQ(hit.z, 2.0f);
    EXPECT_FLOAT_EQ(hit.x, 10.5f);
  }
  // A ray at x 0.5 would strike all three walls where their vertices stand, but the bones have
  // moved them to x 9 to 11 and -11 to -9.
  EXPECT_FALSE(m_scene->HitTestRay(D3DXVECTOR3(0.5f, 0, -10), D3DXVECTOR3(0, 0, 1), &hit))
      << "the walls stand where their bones carry them";
}

class SceneDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test3d::UseTestFolders();
    ASSERT_TRUE(testsupport::StartEngineDevice());
    m_white = effect3d::SolidTexture(&m_textures[0], 0xFFFFFFFF);
    // Texture colours are written with alpha in the lowest byte, unlike SetColor, which takes it
    // in the highest.
    m_red = effect3d::SolidTexture(&m_textures[1], 0xFF0000FF);
    m_green = effect3d::SolidTexture(&m_textures[2], 0x00FF00FF);
    ASSERT_GE(m_green, 0);
  }
  void TearDown() override {
    // The scene goes first because its meshes may still refer to the texture slots unloaded below.
    if (m_scene) m_scene->Release();
    for (K5Texture*& t : m_textures) Texture_Unload(&t);
  }

  // A square of half size 150 at the middle of the screen whose bone moves
  // it right by 200 at frame 1.
  void CreateMovingSquare() {
    chunk::Motion motion;
    const chunk::Matrix still = chunk::Identity(), moved = chunk::Translation(200, 0, 0);
    motion.frames = 2;
    motion.keys = {{0, {{still.begin(), still.end()}}}, {1, {{moved.begin(), moved.end()}}}};
    // The corners 234 to 534 and 362 to 662 put the centre at (384, 512), which the hit test
    // expects back as x and z.
    m_file = chunk::File({{"PHY3", testsupport::SquareMeshBody("floor", 234, 362, 534, 662)},
                          {"MOTI", chunk::MotionBody(motion)}});
    m_scene = new K5DSceneX;
    // A fatal assertion needs a function that returns void, so the scene is left in m_scene
    // instead of being returned.
    ASSERT_TRUE(m_scene->CreateFromMemory(reinterpret_cast<const uint8_t*>(m_file.data()), m_file.size()));
  }

  // With skipCalc true the meshes are drawn with the skinning of an earlier draw, so a test must
  // have drawn once with false before.
  testsupport::Frame DrawFrame(bool skipCalc) {
    testsupport::BeginFrame();
    m_scene->Draw(skipCalc);
    return testsupport::PresentFrame();
  }

  K5Texture* m_textures[3] = {};
  int m_white = -1, m_red = -1, m_green = -1;
  std::string m_file;
  K5DSceneX* m_scene = nullptr;
};

SHARES_A_PROCESS(SceneDrawTest);

TEST_F(SceneDrawTest, DrawsItsMeshesAndHitTestFindsThem) {
  CreateMovingSquare();
  effect3d::SlotTexture red(m_red);
  m_scene->ChangeTexture(&red, "floor");
  const testsupport::Frame frame = DrawFrame(false);
  const int cx = frame.width / 2, cy = frame.height / 2;
  // The shift drops the alpha byte and leaves red, green and blue to compare.
  ASSERT_EQ(frame.At(cx, cy) >> 8, 0xFF0000u);

  // Hit points are taken in the view's own pixels, whose middle is the
  // screen's middle.
  const K5Viewport& view = Camera_GetViewport();
  float hx = 0, hy = 0, hz = 0;
  ASSERT_TRUE(m_scene->HitTest(view.width / 2, view.height / 2, &hx, &hy, &hz));
  EXPECT_NEAR(hx, 384.0f, 1.0f);
  // The square lies flat in the plane y = 0, so its second mesh coordinate comes back as z.
  EXPECT_NEAR(hy, 0.0f, 1e-3f);
  EXPECT_NEAR(hz, 512.0f, 1.0f);
  EXPECT_FALSE(m_scene->HitTest(5, 5, &hx, &hy, &hz));
}

TEST_F(SceneDrawTest, DrawTrueKeepsTheLastSkinning) {
  CreateMovingSquare();
  effect3d::SlotTexture red(m_red);
  m_scene->ChangeTexture(&red, nullptr);
  const testsupport::Frame::Box before = DrawFrame(false).BoxOf(0xFF0000);
  // The new frame moves the bone by 200, yet the next draw must show the square in its old place,
  // since it skips the calculation. The draw after that picks the move up.
  m_scene->SetFrame(1);
  const testsupport::Frame::Box kept = DrawFrame(true).BoxOf(0xFF0000);
  const testsupport::Frame::Box moved = DrawFrame(false).BoxOf(0xFF0000);
  EXPECT_EQ(kept.left, before.left);
  EXPECT_EQ(kept.top, before.top);
  EXPECT_NE(moved.left, before.left);
}

TEST_F(SceneDrawTest, ColourAndMixOptionReachTheDrawing) {
  CreateMovingSquare();
  effect3d::SlotTexture white(m_white), red(m_red), green(m_green);
  // White leaves the mesh colour unchanged when the two are multiplied, so the pixel shows the
  // colour by itself.
  m_scene->ChangeTexture(&white, nullptr);
  m_scene->SetColor(0xFF00FF00);
  testsupport::Frame frame = DrawFrame(false);
  EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2) >> 8, 0x00FF00u);

  // Under a green mix texture the mix option picks the combination: mode 7
  // adds, and an option below 1 is the default mode 4.
  m_scene->SetColor(0xFFFFFFFF);
  m_scene->ChangeTexture(&red, nullptr);
  m_scene->ChangeMixTex(&green, nullptr);
  const auto centre = [](const testsupport::Frame& f) { return f.At(f.width / 2, f.height / 2) >> 8; };
  // Taken before any SetMixOpt call, so it records what a new scene does by itself.
  const uint32_t byDefault = centre(DrawFrame(false));
  m_scene->SetMixOpt(7);
  const uint32_t added = centre(DrawFrame(false));
  EXPECT_NE(added, byDefault);
  m_scene->SetMixOpt(0);
  EXPECT_EQ(centre(DrawFrame(false)), byDefault);
}

}  // namespace k5dscene_test
