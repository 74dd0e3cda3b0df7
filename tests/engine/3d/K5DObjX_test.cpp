/*
 * Writes model and motion files to the test folder, opens them through MeshCreate and MotionCreate
 * and checks the meshes read, the motions a model takes and locks, its transforms, ray probes and
 * face property tables. The ModelObject fixture holds the model and the motions made by its
 * helper. TearDown releases the model first, because that lifts its locks, then the motions, and
 * expects counters and live buffers at zero. The shadow tests call a free function and need no
 * model.
 */
#include "engine/3d/K5DObjX.h"

#include <gtest/gtest.h>

#include <cstring>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "Test3D.h"
#include "engine/3d/IPhyLoadConfig.h"
#include "engine/3d/K5DMotionX.h"
#include "engine/3d/K5DSkeleton.h"
#include "engine/3d/K5DTexture.h"
#include "engine/3d/K5Phy.h"

namespace k5dobjx_test {

using namespace test3d;

// A triangle mesh named name whose one triangle lies in the plane y = depth
// over x, z in [0, 1].
std::string MeshChunk(const std::string& tag, const std::string& name, float depth = 0) {
  // The tag goes into the mesh as well as into the chunk list, and callers pass the same one to
  // both.
  chunk::Mesh mesh;
  mesh.tag = tag;
  mesh.name = name;
  chunk::Vertex a, b, c;
  a.y = b.y = c.y = depth;
  b.x = 1;
  c.z = 1;
  mesh.vertices = {a, b, c};
  mesh.triangles = {{{0, 1, 2}}};
  // The triangle is flat, so both corners of the box have the same y and the box has no thickness
  // there.
  mesh.boxA = {{0, depth, 0}};
  mesh.boxB = {{1, depth, 1}};
  return chunk::MeshBody(mesh);
}

// One bone that stays at the identity, so only the frame count sets these motions apart.
std::string MotionChunk(uint32_t frames) {
  return chunk::MotionBody(chunk::UniformMotion(1, frames, chunk::Identity()));
}

// Compares just the first five characters: "dummy_hand" counts as a dummy and "blade" does not.
class NamedDummies : public IPhyLoadConfig {
 public:
  bool IsDummyObj(const char* name) override { return std::strncmp(name, "dummy", 5) == 0; }
};

// Only GetTexID gives a meaningful answer; the other methods are there to satisfy the interface.
// Release does nothing because the tests keep these objects on the stack.
class FakeTexture : public K5DTexture {
 public:
  explicit FakeTexture(int id) : m_id(id) {}
  void Release() override {}
  bool Create(const char*) override { return true; }
  void Destroy() override {}
  int GetTexID() override { return m_id; }
  K5Texture* GetTexture() override { return nullptr; }
  bool Reload() override { return false; }
  int GetWidth() override { return 0; }
  int GetHeght() override { return 0; }
  bool Show(int, int, int, int, const K5_RECT*, uint32_t, int, float) override { return false; }
  bool ShowBlend(int, int, int, int, const K5_RECT*, uint32_t, GLenum, GLenum) override { return false; }

 private:
  int m_id;
};

// Two parts, to fit the motion objects of two motions that it is set on.
class TestSkeleton : public K5DSkeleton {
 public:
  int GetPartCount() const override { return 2; }
};

class ModelObject : public MemorySinkTest {
 protected:
  void TearDown() override {
    if (model) model->Release();
    for (K5DMotion* m : motions) m->Release();
    EXPECT_EQ(g_nPhyModelCount, 0);
    EXPECT_EQ(g_nPhyModelMem, 0);
    EXPECT_EQ(g_nPhyCount, 0);
    EXPECT_EQ(g_n3DMotionCount, 0);
    EXPECT_EQ(g_nMotionCount, 0);
    EXPECT_EQ(sink.LiveBuffers(), 0u);
    MemorySinkTest::TearDown();
  }

  // Written in lower case but opened with capitals, so the lookup depends on the path being
  // normalised. The result replaces the model member without releasing it, so a test that creates
  // a second model must release the first. It is null when no mesh could be read.
  K5DObjX* Create(const std::vector<std::pair<std::string, std::string>>& chunks, IPhyLoadConfig* config = nullptr) {
    EXPECT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/model/test.phy", chunk::File(chunks)));
    model = static_cast<K5DObjX*>(MeshCreate("Model/Test.phy", config));
    return model;
  }

  K5DObjX* CreateMeshes(int count) {
    std::vector<std::pair<std::string, std::string>> chunks;
    for (int i = 0; i < count; ++i) chunks.push_back({"PHY4", MeshChunk("PHY4", "mesh" + std::to_string(i))});
    return Create(chunks);
  }

  // Motion i is i frames longer than the first, so Motions(3) has lengths 4, 5 and 6. This lets
  // tests see which motion a frame number was wrapped by.
  K5DMotion* Motions(int count, uint32_t frames = 4) {
    std::vector<std::pair<std::string, std::string>> chunks;
    for (int i = 0; i < count; ++i) chunks.push_back({"MOTI", MotionChunk(frames + i)});
    // The number of motions made so far goes into the name, so each object gets a file of its own.
    const std::string name = "motion/m" + std::to_string(motions.size()) + ".mot";
    EXPECT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/" + name, chunk::File(chunks)));
    K5DMotion* m = MotionCreate(name.c_str(), false);
    // Only a created object is stored, since TearDown calls Release on each entry without a null
    // check.
    if (m) motions.push_back(m);
    return m;
  }

  K5DObjX* model = nullptr;
  std::vector<K5DMotion*> motions;
};

SHARES_A_PROCESS(ModelObject);

TEST_F(ModelObject, LoadsEveryMeshTagAndSkipsOtherChunks) {
  ASSERT_NE(Create({{"PHY ", MeshChunk("PHY ", "a")},
                    {"NOTE", "not a mesh"},
                    {"PHY2", MeshChunk("PHY2", "b")},
                    {"MOTI", MotionChunk(2)},
                    {"PHY3", MeshChunk("PHY3", "c")},
                    {"PHY4", MeshChunk("PHY4", "d")}}),
            nullptr);
  ASSERT_EQ(model->GetPhyAmount(), 4u);
  EXPECT_STREQ(model->GetNameByIndex(2), "c");
  // Whether a mesh has normals depends on its tag: the PHY2 mesh has them and the PHY4 mesh does
  // not.
  EXPECT_TRUE(model->GetPhy(1)->hasNormals);
  EXPECT_FALSE(model->GetPhy(3)->hasNormals);
  EXPECT_EQ(g_nPhyModelCount, 1);
  // All four meshes have three vertices and one triangle, so four times the size of the first is
  // the whole sum.
  EXPECT_EQ(g_nPhyModelMem, static_cast<int>(4 * Phy_CalcuMemSize(model->GetPhy(0))));
  EXPECT_EQ(g_nPhyCount, 4);
}

// Meshes 16 to 19 are left out, so the last name is mesh15. A full model also turns down a mesh
// made at run time.
TEST_F(ModelObject, KeepsTheFirstSixteenMeshes) {
  ASSERT_NE(CreateMeshes(20), nullptr);
  EXPECT_EQ(model->GetPhyAmount(), 16u);
  EXPECT_STREQ(model->GetNameByIndex(15), "mesh15");
  EXPECT_FALSE(model->AddProcPhy(1, nullptr, nullptr, nullptr));
}

TEST_F(ModelObject, AFailedMeshEndsTheReading) {
  std::string bad = MeshChunk("PHY3", "bad");
  bad[14] = '\x7F';  // the first vertex group claims far more than the body holds
  ASSERT_NE(Create({{"PHY3", MeshChunk("PHY3", "good")}, {"PHY3", bad}, {"PHY3", MeshChunk("PHY3", "late")}}),
            nullptr);
  EXPECT_EQ(model->GetPhyAmount(), 1u);
  // Create is called again below and overwrites the pointer, so the first model has to go here.
  model->Release();
  model = nullptr;
  // With no mesh kept there is no model, whether the only chunk is broken or is not a mesh at all.
  EXPECT_EQ(Create({{"PHY3", bad}}), nullptr);
  EXPECT_EQ(Create({{"NOTE", "no meshes"}}), nullptr);
  EXPECT_EQ(MeshCreate("model/missing.phy", nullptr), nullptr);
  // A file cut inside a chunk's body ends at the last whole chunk.
  const std::string file = chunk::File({{"PHY3", MeshChunk("PHY3", "a")}, {"PHY3", MeshChunk("PHY3", "b")}});
  // Three bytes off the end fall into the body of mesh b, so only mesh a is whole.
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/model/cut.phy", file.substr(0, file.size() - 3)));
  model = static_cast<K5DObjX*>(MeshCreate("model/cut.phy", nullptr));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetPhyAmount(), 1u);
}

TEST_F(ModelObject, DummiesAreMarkedAndNeverProbed) {
  NamedDummies config;
  // The dummy comes first in the file and lies nearer, at y 1 against 2. A probe that did not skip
  // it would report mesh 0 at distance 1.
  ASSERT_NE(Create({{"PHY4", MeshChunk("PHY4", "dummy_hand", 1)}, {"PHY4", MeshChunk("PHY4", "blade", 2)}}, &config),
            nullptr);
  EXPECT_TRUE(model->IsDummy(0));
  EXPECT_FALSE(model->IsDummy(1));
  // An index past the last mesh is answered with false.
  EXPECT_FALSE(model->IsDummy(16));
  float dist = 0;
  int mesh = -1, face = -1;
  // The ray starts at x 0.2, z 0.2, which is inside the triangle as 0.2 + 0.2 is below 1, and goes
  // straight up in y. The distance is then the depth of the mesh it hits.
  ASSERT_TRUE(model->ProbeIntersection(D3DXVECTOR3(0.2f, 0, 0.2f), D3DXVECTOR3(0, 1, 0), &dist, false, &mesh, &face));
  EXPECT_EQ(mesh, 1);
  EXPECT_EQ(face, 0);
  EXPECT_FLOAT_EQ(dist, 2.0f);
}

TEST_F(ModelObject, ProbeTakesTheFirstMeshHitNotTheNearest) {
  // The farther mesh is first in the file. The probe stops at it and reports 5, although the
  // second mesh is hit at 1. Callers who need the nearest hit cannot take it from this call.
  ASSERT_NE(Create({{"PHY4", MeshChunk("PHY4", "far", 5)}, {"PHY4", MeshChunk("PHY4", "near", 1)}}), nullptr);
  float dist = 0;
  int mesh = -1;
  ASSERT_TRUE(model->ProbeIntersection(D3DXVECTOR3(0.2f, 0, 0.2f), D3DXVECTOR3(0, 1, 0), &dist, false, &mesh, nullptr));
  EXPECT_EQ(mesh, 0);
  EXPECT_FLOAT_EQ(dist, 5.0f);
  // At x 3, z 3 the ray passes beside both triangles.
  EXPECT_FALSE(model->ProbeIntersection(D3DXVECTOR3(3, 0, 3), D3DXVECTOR3(0, 1, 0), &dist, false, &mesh, nullptr));
}

TEST_F(ModelObject, SetMotionNeedsAMotionPerMeshAndLocksIt) {
  ASSERT_NE(CreateMeshes(3), nullptr);
  // The lengths are 4 to 6 for the first object, 4 and 5 for the second, and 10 to 13 for the
  // third.
  K5DMotion* three = Motions(3);
  K5DMotion* two = Motions(2);
  K5DMotion* other = Motions(4, 10);
  model->SetMotion(three);
  ASSERT_EQ(model->GetCurrent3DMotion(), three);
  EXPECT_EQ(model->GetMotion(2), three->GetMotion(2));
  model->SetMotion(two);  // refused: fewer motions than meshes
  EXPECT_EQ(model->GetCurrent3DMotion(), three);
  EXPECT_EQ(model->GetMotion(0), three->GetMotion(0));
  model->SetMotion(three);  // the same motion again changes nothing
  EXPECT_EQ(static_cast<K5DMotionX*>(three)->LockCount(), 1);
  // Null does not take the motion off; the old one stays set and locked.
  model->SetMotion(nullptr);
  EXPECT_EQ(model->GetCurrent3DMotion(), three);
  EXPECT_EQ(model->GetMaxFrameCount(), 6u);
  // Changing the motion moves the lock: the old object drops to 0 and the new one goes to 1.
  model->SetMotion(other);
  EXPECT_EQ(static_cast<K5DMotionX*>(three)->LockCount(), 0);
  EXPECT_EQ(static_cast<K5DMotionX*>(other)->LockCount(), 1);
  // The new object has four motions for three meshes. Only the first three count, so the maximum
  // is 12 and not 13.
  EXPECT_EQ(model->GetMaxFrameCount(), 12u);
  // Each motion wraps by its own length: 25 mod 10 = 5 for motion 0 and 25 mod 12 = 1 for motion
  // 2.
  model->SetFrame(25);
  EXPECT_EQ(other->GetMotion(0)->frame, 5u);
  EXPECT_EQ(other->GetMotion(2)->frame, 1u);
  // NextFrame adds to the current frame: 5 + 7 = 12, which is 2 in a motion of 10 frames.
  model->NextFrame(7);
  EXPECT_EQ(other->GetMotion(0)->frame, 2u);
  // Releasing the model releases its lock.
  model->Release();
  model = nullptr;
  EXPECT_FALSE(other->IsLifeLocked());
}

TEST_F(ModelObject, SetBlendMotionSetsWeightAndRestartsIt) {
  ASSERT_NE(CreateMeshes(2), nullptr);
  K5DMotion* blend = Motions(2);
  K5DMotion* one = Motions(1);
  // Moved off frame 0 beforehand, so that the restart by SetBlendMotion can be seen.
  blend->GetMotion(1)->frame = 3;
  model->SetBlendMotion(blend, 0.3f);
  EXPECT_EQ(model->GetBlendMotion(1), blend->GetMotion(1));
  EXPECT_FLOAT_EQ(blend->GetMotion(1)->blendWeight, 0.3f);
  EXPECT_EQ(blend->GetMotion(1)->frame, 0u);
  // Motion 1 has 5 frames, so 9 becomes 4.
  model->SetBlendFrame(9);
  EXPECT_EQ(blend->GetMotion(1)->frame, 4u);
  model->SetBlendMotion(blend, 0.6f);  // the same one again: no second lock
  EXPECT_EQ(static_cast<K5DMotionX*>(blend)->LockCount(), 1);
  model->SetBlendMotion(one, 0.5f);  // refused
  EXPECT_EQ(model->GetBlendMotion(0), blend->GetMotion(0));
  // Unlike SetMotion, null does clear the blend motion here and gives its lock back.
  model->SetBlendMotion(nullptr, 0);
  EXPECT_EQ(model->GetBlendMotion(0), nullptr);
  EXPECT_FALSE(blend->IsLifeLocked());
}

TEST_F(ModelObject, BodyMotionsFollowTheSkeletonsBodyPart) {
  ASSERT_NE(CreateMeshes(2), nullptr);
  K5DMotion* motion = Motions(2);
  K5DMotion* blend = Motions(2);
  model->SetMotion(motion);
  EXPECT_EQ(model->GetBodyMotion(), nullptr) << "no skeleton";
  TestSkeleton skeleton;
  skeleton.m_nBodyIndex = 1;
  // The skeleton is set after the model took the motion, and the model still finds the body part.
  // It is looked up when asked for, not stored by SetMotion.
  ASSERT_TRUE(motion->SetSkeleton(&skeleton));
  EXPECT_EQ(model->GetBodyMotion(), motion->GetMotion(1));
  EXPECT_EQ(model->GetBodyBlendMotion(), nullptr) << "no blend motion";
  model->SetBlendMotion(blend, 0.5f);
  ASSERT_TRUE(blend->SetSkeleton(&skeleton));
  EXPECT_EQ(model->GetBodyBlendMotion(), blend->GetMotion(1));
}

TEST_F(ModelObject, MeshIndicesWrapAndNamesIgnoreCase) {
  ASSERT_NE(Create({{"PHY4", MeshChunk("PHY4", "head")}, {"PHY4", MeshChunk("PHY4", "body")}}), nullptr);
  EXPECT_EQ(model->GetIndexByName("Body"), 1);
  EXPECT_EQ(model->GetIndexByName("tail"), -1);
  EXPECT_EQ(model->GetIndexByName(nullptr), -1);
  // Names wrap around the two meshes: 3 mod 2 is 1, and -1 is the last mesh as well. GetPhy does
  // not wrap and gives null for an index out of range.
  EXPECT_STREQ(model->GetNameByIndex(3), "body");
  EXPECT_STREQ(model->GetNameByIndex(-1), "body");
  EXPECT_EQ(model->GetPhy(2), nullptr);
  EXPECT_EQ(model->GetPhy(-1), nullptr);

  FakeTexture texture(7), mix(9);
  model->ChangeTexture(&texture, "BODY");
  EXPECT_EQ(model->GetPhy(0)->textureId, -1);
  EXPECT_EQ(model->GetPhy(1)->textureId, 7);
  model->ChangeMixTex(&mix, "tail");  // not found: mesh 0
  EXPECT_EQ(model->GetPhy(0)->mixTextureId, 9);
  EXPECT_EQ(model->GetPhy(1)->mixTextureId, -1);
  // A null name means mesh 0, just like a name that is not found.
  model->ChangeTexture(&texture, nullptr);
  EXPECT_EQ(model->GetPhy(0)->textureId, 7);
  // With both arguments null the reset reaches all meshes, not just mesh 0, and -1 stands for no
  // texture.
  model->ChangeTexture(nullptr, nullptr);
  EXPECT_EQ(model->GetPhy(0)->textureId, -1);
  EXPECT_EQ(model->GetPhy(1)->textureId, -1);

  // A mix mode of 0 is stored as 4, while 14 below is kept as given.
  model->SetMixOpt(0, 42);
  EXPECT_EQ(model->TexShader().mixMode, 4u);
  EXPECT_EQ(model->MixValue(), 42u);
  model->SetMixOpt(14, 0);
  EXPECT_EQ(model->TexShader().mixMode, 14u);
}

TEST_F(ModelObject, AModelWithoutMeshesAnswersEmpty) {
  model = new K5DObjX;
  D3DXVECTOR3 min, max;
  model->GetBoundingBox(3, &min, &max);
  // An empty model gives back an inverted box, with the minimum far above the maximum, so callers
  // must not take it for a real size.
  EXPECT_FLOAT_EQ(min.x, 999999.0f);
  EXPECT_FLOAT_EQ(max.z, -999999.0f);
  EXPECT_EQ(model->GetNameByIndex(0), nullptr);
  EXPECT_EQ(model->GetMotion(-5), nullptr);
  EXPECT_EQ(model->GetBlendMotion(0), nullptr);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_TRUE(MatrixNear(model->GetWorldMatrix(1), identity));
  EXPECT_EQ(model->GetFaceProperty(0, 0), 0);
  model->ChangeTexture(nullptr, "x");
  model->Move(1, 2, 3);
  model->SetFrame(3);
  EXPECT_EQ(model->GetMaxFrameCount(), 0u);
  // The output pointers may all be null here, as there is no hit to report.
  EXPECT_FALSE(model->ProbeIntersection(D3DXVECTOR3(), D3DXVECTOR3(0, 1, 0), nullptr, true, nullptr, nullptr));
  // A motion of any size is taken by a model of no meshes.
  K5DMotion* motion = Motions(1);
  model->SetMotion(motion);
  EXPECT_EQ(model->GetCurrent3DMotion(), motion);
}

TEST_F(ModelObject, RunTimeMeshesAreAddedUpToSixteen) {
  model = new K5DObjX;
  // Three positions go with the count of 1, so each mesh is a single triangle.
  const D3DXVECTOR3 positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(model->AddProcPhy(1, positions, nullptr, nullptr)) << i;
  EXPECT_FALSE(model->AddProcPhy(1, positions, nullptr, nullptr));
  EXPECT_EQ(model->GetPhyAmount(), 16u);
  EXPECT_FALSE(model->AddProcPhy(0, positions, nullptr, nullptr));
}

TEST_F(ModelObject, TransformsComposeLeftToRight) {
  ASSERT_NE(CreateMeshes(2), nullptr);
  model->Move(1, 2, 3);
  // The scale comes after the move and so stretches the offset too: x 1 becomes 2 and z 3 becomes
  // 6.
  model->Scale(2, 2, 2);
  const D3DXMATRIX& world = model->GetWorldMatrix(1);
  EXPECT_FLOAT_EQ(world._41, 2.0f);
  EXPECT_FLOAT_EQ(world._43, 6.0f);
  EXPECT_FLOAT_EQ(world._11, 2.0f);
  // A quarter turn about y, applied last, carries the offset's x 2 into z -2. Mesh 0 is checked
  // here and mesh 1 above, because a transform reaches every mesh.
  model->Rotate(0, 1.5707964f, 0);
  EXPECT_NEAR(model->GetWorldMatrix(0)._43, -2.0f, 1e-5f);
  // Alpha is the first argument but the last element in the stored colour.
  model->SetARGB(0.5f, 0.1f, 0.2f, 0.3f);
  EXPECT_FLOAT_EQ(model->GetPhy(1)->color[3], 0.5f);
  EXPECT_FLOAT_EQ(model->GetPhy(1)->color[0], 0.1f);
  // Clearing the matrix also sets the colour back, so alpha is 1 again.
  model->ClearMatrix();
  EXPECT_FLOAT_EQ(model->GetPhy(1)->color[3], 1.0f);
  EXPECT_FLOAT_EQ(model->GetWorldMatrix(0)._41, 0.0f);
  D3DXMATRIX pre, post, world2;
  D3DXMatrixIdentity(&pre);
  D3DXMatrixIdentity(&post);
  D3DXMatrixIdentity(&world2);
  // A different element is set in each matrix, so a mix-up among the three arguments would show.
  pre._41 = 1, post._42 = 2, world2._43 = 3;
  model->SetTransform(&pre, &post, &world2);
  EXPECT_FLOAT_EQ(model->GetPhy(0)->preShadow._41, 1.0f);
  EXPECT_FLOAT_EQ(model->GetPhy(1)->postShadow._42, 2.0f);
  EXPECT_FLOAT_EQ(model->GetWorldMatrix(1)._43, 3.0f);
}

TEST_F(ModelObject, ReloadReadsTheFileAgain) {
  ASSERT_NE(CreateMeshes(2), nullptr);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/model/test.phy",
                                     chunk::File({{"PHY4", MeshChunk("PHY4", "only")}})));
  // One mesh replaces the two, and the mesh counter falls to 1 because the old ones are freed.
  ASSERT_TRUE(model->Reload("model/test.phy", nullptr));
  EXPECT_EQ(model->GetPhyAmount(), 1u);
  EXPECT_EQ(g_nPhyModelCount, 1);
  EXPECT_EQ(g_nPhyCount, 1);
}

// With w 1 the light is a point, with w 0 a direction. Types 3 and 4 use the plane with its normal
// turned down.
struct ShadowCase {
  int type;
  D3DXVECTOR3 light;
  float planeZ;  // +1: the plane (0, 0, 1, 0); -1: (0, 0, -1, 0)
  float w;       // the light's w
};

class ShadowMatrix : public ::testing::TestWithParam<ShadowCase> {};

SHARES_A_PROCESS(ShadowMatrix);

TEST_P(ShadowMatrix, ProjectsOntoTheGroundPlane) {
  const ShadowCase& c = GetParam();
  D3DXMATRIX s;
  ASSERT_TRUE(Obj_ShadowMatrix(c.type, c.light, &s));
  const float l[4] = {c.light.x, c.light.y, c.light.z, c.w};
  const float p[4] = {0, 0, c.planeZ, 0};
  // The matrix is the plane's dot product with the light times the identity, minus plane times
  // light. Only z of the plane is not zero, so the dot product is the single term below.
  const float d = p[2] * l[2];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(s.m[i * 4 + j], (i == j ? d : 0.0f) - p[i] * l[j]) << i << j;
  }
  // Any point lands on z = 0.
  const float point[4] = {3, -2, 5, 1};
  // The point is a row vector, multiplied from the left. For type 2, (3, -2, 5, 1) gives (25, -25,
  // 0, 5), which is (5, -5, 0) after the division by w.
  float out[4] = {0, 0, 0, 0};
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) out[j] += point[i] * s.m[i * 4 + j];
  }
  EXPECT_NEAR(out[2] / out[3], 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Types, ShadowMatrix,
                         ::testing::Values(ShadowCase{2, {1, 1, 10}, 1, 1}, ShadowCase{3, {1, 1, 10}, -1, 1},
                                           ShadowCase{4, {1, 1, -1}, -1, 0}));

// The name does not clash with the cases above, which run under the Types prefix.
TEST(ShadowMatrix, OtherTypesCastNone) {
  D3DXMATRIX s;
  for (int type : {0, 1, 5, -2}) EXPECT_FALSE(Obj_ShadowMatrix(type, D3DXVECTOR3(1, 1, 1), &s)) << type;
}

class FaceProperties : public ModelObject {
 protected:
  void SetUp() override {
    ModelObject::SetUp();
    SetLogFolderPath(testsupport::DocDir());
    chunk::Mesh two;
    two.tag = "PHY4";
    two.name = "two";
    two.vertices.resize(3);
    // The second mesh has two triangles where the first has one, so a table given to the wrong
    // mesh would not fit.
    two.triangles = {{{0, 1, 2}}, {{2, 1, 0}}};
    ASSERT_NE(Create({{"PHY4", MeshChunk("PHY4", "one")}, {"PHY4", chunk::MeshBody(two)}}), nullptr);
  }

  // The model's path is passed along with the property file's, and both names turn up in the
  // message when reading fails.
  bool Read(const std::string& file) {
    EXPECT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/model/test.prop", file));
    return model->LoadPhyFaceProperty("model/test.phy", "model/test.prop");
  }
};

SHARES_A_PROCESS(FaceProperties);

TEST_F(FaceProperties, GivesEachTriangleItsByte) {
  // Each entry holds a face count, a block that the reader steps over, and one byte for each face.
  // A face or mesh out of range answers 0, so 0 cannot be told from a missing table.
  ASSERT_TRUE(Read(chunk::FacePropertyFile({{1, "skip", "\x05"}, {2, "", "\x07\x09"}})));
  EXPECT_EQ(model->GetFaceProperty(0, 0), 5);
  EXPECT_EQ(model->GetFaceProperty(1, 1), 9);
  EXPECT_EQ(model->GetFaceProperty(1, 2), 0);
  EXPECT_EQ(model->GetFaceProperty(2, 0), 0);
  EXPECT_EQ(model->GetFaceProperty(-1, 0), 0);
  EXPECT_FALSE(model->LoadPhyFaceProperty("model/test.phy", "model/none.prop"));
}

struct FaceFailure {
  const char* name;
  std::string file;
  const char* message;
  uint8_t firstMeshKeeps;  // the first mesh's table survives a later failure
};

// Lets the test framework print the case by name instead of dumping its bytes. It is found through
// the argument's namespace, so it has to stay in this one.
void PrintTo(const FaceFailure& c, std::ostream* os) { *os << c.name; }

class FaceFailures : public FaceProperties, public ::testing::WithParamInterface<FaceFailure> {};

SHARES_A_PROCESS(FaceFailures);

TEST_P(FaceFailures, AreLoggedWithBothFileNames) {
  const FaceFailure& c = GetParam();
  EXPECT_FALSE(Read(c.file));
  EXPECT_NE(testsupport::ReadTodaysLog().find(std::string(c.message) + " Property file [model/test.prop] with model file [model/test.phy]"),
            std::string::npos)
      << testsupport::ReadTodaysLog();
  // The tables are filled mesh by mesh, and a failure at the second does not undo the first.
  EXPECT_EQ(model->GetFaceProperty(0, 0), c.firstMeshKeeps);
}

// The model has two meshes with one and two faces. One entry, or an empty file, fails on the mesh
// count before any table is filled, so mesh 0 answers 0. Three faces for the second mesh, one byte
// for its two faces, or a file cut to 17 bytes all fail after mesh 0 has its 5.
INSTANTIATE_TEST_SUITE_P(
    Files, FaceFailures,
    ::testing::Values(
        FaceFailure{"mesh_count", chunk::FacePropertyFile({{1, "", "\x05"}}), "Phy Count DO NOT match!", 0},
        FaceFailure{"face_count", chunk::FacePropertyFile({{1, "", "\x05"}, {3, "", "\x07\x09\x01"}}),
                    "Phy Face Count DO NOT match!", 5},
        FaceFailure{"short_data", chunk::FacePropertyFile({{1, "", "\x05"}, {2, "", "\x07"}}),
                    "Read Property data Error!", 5},
        FaceFailure{"short_skip", chunk::FacePropertyFile({{1, "", "\x05"}, {2, "toolong", ""}}).substr(0, 17),
                    "Read Property data Error!", 5},
        FaceFailure{"empty", "", "Phy Count DO NOT match!", 0}));

}  // namespace k5dobjx_test
