/*
 * Loads mesh bodies built in memory and compares the resulting K5Phy with the description they
 * came from. A chunk::Mesh is edited, turned into bytes by chunk::MeshBody and read back through
 * Phy_Load, with the tag deciding which flags the loader gets. The sink inherited from
 * MemorySinkTest keeps the vertex and index buffers readable, and the fixture's teardown compares
 * both it and the global g_nPhyCount with zero, so a test that leaves a mesh alive fails there.
 * The later tests cover face property tables, meshes built straight from positions, and frame
 * wrapping, which needs no loaded mesh at all.
 */
#include "engine/3d/K5Phy.h"

#include <gtest/gtest.h>

#include <cstring>

#include "SharedProcess.h"
#include "Test3D.h"
#include "engine/3d/IPhyLoadConfig.h"

namespace k5phy_test {

using namespace test3d;

// Three vertices whose every field differs, in two groups, one triangle.
chunk::Mesh ThreeVertexMesh(const std::string& tag) {
  chunk::Mesh mesh;
  mesh.tag = tag;
  mesh.name = "Blade";
  for (int i = 0; i < 3; ++i) {
    chunk::Vertex v;
    const float f = static_cast<float>(i);
    v.x = 1 + f, v.y = 2 + f, v.z = 3 + f;
    v.u = 0.25f * f, v.v = 0.5f + 0.1f * f;
    v.colour = 0xFF000000u | static_cast<uint32_t>(i);
    v.bone0 = static_cast<uint32_t>(i), v.bone1 = static_cast<uint32_t>(10 + i);
    // A zero weight 1 on the last vertex tests that bone 12 stays out of usedBones, while bones 10
    // and 11 of the other two vertices get in.
    v.weight0 = 0.75f, v.weight1 = i == 2 ? 0.0f : 0.25f;
    v.nx = f, v.ny = -f, v.nz = 1;
    mesh.vertices.push_back(v);
  }
  // The split puts vertices 0 and 1 in the first group and vertex 2 in the second, so the loader
  // has to join both groups into one run of three.
  mesh.firstGroupVertices = 2;
  mesh.triangles = {{{0, 1, 2}}};
  // The matrix moves x alone: the stored x values 1, 2 and 3 must come out as 101, 102 and 103,
  // with y and z as written.
  mesh.initial = chunk::Translation(100, 0, 0);
  mesh.tiles = 3;
  return mesh;
}

class DummyConfig : public IPhyLoadConfig {
 public:
  // The match is exact, so a mesh named "Blade" passes through this config as an ordinary one.
  bool IsDummyObj(const char* name) override { return std::strcmp(name, "placeholder") == 0; }
};

// Holds one mesh at a time. Refused loads may be repeated on the same pointer, but a test that
// loads a second good mesh unloads the first before it, as the dummy test does.
class PhyLoad : public MemorySinkTest {
 protected:
  // The unload comes first because the count and the live buffers can be zero only after it, and
  // the base teardown comes last because the sink is still being asked.
  void TearDown() override {
    Phy_Unload(&phy);
    EXPECT_EQ(g_nPhyCount, 0);
    EXPECT_EQ(sink.LiveBuffers(), 0u) << "buffers outlive their mesh";
    MemorySinkTest::TearDown();
  }

  // Derives the loader's flags from the tag: "PHY " sets morph, PHY2 sets normals and morph, PHY3
  // sets normals, and PHY4 sets neither. The unread byte count is recorded after a refused load
  // too.
  bool Load(const std::string& tag, const std::string& body, IPhyLoadConfig* config = nullptr) {
    CChunkReader reader = Reader(body);
    const bool normals = tag == "PHY2" || tag == "PHY3";
    const bool morph = tag == "PHY " || tag == "PHY2";
    const bool ok = Phy_Load(&phy, reader, config, normals, false, morph);
    left = reader.Left();
    return ok;
  }

  K5Phy* phy = nullptr;
  size_t left = 0;
};

class PhyLayout : public PhyLoad, public ::testing::WithParamInterface<std::string> {};

SHARES_A_PROCESS(PhyLayout);

// The same mesh goes through all four tags. Fields that a tag does not carry have to read as zero,
// which is why the expected normals depend on the tag.
TEST_P(PhyLayout, ReadsEveryVertexField) {
  const std::string tag = GetParam();
  ASSERT_TRUE(Load(tag, chunk::MeshBody(ThreeVertexMesh(tag))));
  EXPECT_EQ(g_nPhyCount, 1);
  EXPECT_EQ(left, 0u);
  const bool normals = tag == "PHY2" || tag == "PHY3";
  EXPECT_EQ(phy->name, "Blade");
  EXPECT_EQ(phy->hasNormals, normals);
  ASSERT_EQ(phy->vertexCount, 3u);
  ASSERT_EQ(phy->vertices.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const K5PhyVertex& v = phy->vertices[i];
    const float f = static_cast<float>(i);
    SCOPED_TRACE(i);
    // The initial matrix moved every position.
    EXPECT_FLOAT_EQ(v.pos[0], 101 + f);
    EXPECT_FLOAT_EQ(v.pos[1], 2 + f);
    EXPECT_FLOAT_EQ(v.pos[2], 3 + f);
    EXPECT_FLOAT_EQ(v.u, 0.25f * f);
    EXPECT_FLOAT_EQ(v.v, 0.5f + 0.1f * f);
    EXPECT_EQ(v.color, 0xFF000000u | static_cast<uint32_t>(i));
    EXPECT_EQ(v.bone[0], static_cast<uint32_t>(i));
    EXPECT_EQ(v.bone[1], static_cast<uint32_t>(10 + i));
    EXPECT_FLOAT_EQ(v.weight[0], 0.75f);
    EXPECT_FLOAT_EQ(v.normal[0], normals ? f : 0.0f);
    EXPECT_FLOAT_EQ(v.normal[2], normals ? 1.0f : 0.0f);
    // A buffer vertex is five floats, with the position at 0 to 2 and the texture coordinates at 3
    // and 4. Index 4 is therefore v, and the normal is not among them.
    const float* b = BufferVertex(phy->vertexBuffer, i);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b[0], 101 + f);
    EXPECT_FLOAT_EQ(b[4], 0.5f + 0.1f * f);
  }
  EXPECT_EQ(phy->triangleCount, 1u);
  EXPECT_EQ(phy->indices, (std::vector<uint16_t>{0, 1, 2}));
  // Three 16-bit indices take 6 bytes, and in the vertex buffer three vertices of five 4-byte
  // floats take 60.
  EXPECT_EQ(sink.Buffer(phy->indexBuffer)->size(), 6u);
  EXPECT_EQ(sink.Buffer(phy->vertexBuffer)->size(), 60u);
  // Bone 1 of the third vertex weighs nothing and is not used.
  EXPECT_EQ(phy->usedBones, (std::vector<uint32_t>{0, 1, 2, 10, 11}));
  EXPECT_EQ(phy->textureTiles, 3u);
  EXPECT_EQ(Phy_CalcuMemSize(phy), 3u * 72 + 12 + 5 * 4 + 340);
  EXPECT_FLOAT_EQ(phy->color[3], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Tags, PhyLayout, ::testing::Values("PHY ", "PHY2", "PHY3", "PHY4"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so the tag that ends in a space needs another one.
                           return info.param == "PHY " ? std::string("PHY1") : info.param;
                         });

SHARES_A_PROCESS(PhyLoad);

TEST_F(PhyLoad, SwapsBoxCornersPerAxis) {
  chunk::Mesh mesh = ThreeVertexMesh("PHY3");
  // The corners are mixed on purpose: x and z are already in order and y is reversed. The loader
  // must sort axis by axis, since swapping whole corners would spoil x and z.
  mesh.boxA = {{-1, 5, -3}};
  mesh.boxB = {{1, -5, 3}};
  ASSERT_TRUE(Load("PHY3", chunk::MeshBody(mesh)));
  EXPECT_FLOAT_EQ(phy->boxMin.x, -1);
  EXPECT_FLOAT_EQ(phy->boxMin.y, -5);
  EXPECT_FLOAT_EQ(phy->boxMin.z, -3);
  EXPECT_FLOAT_EQ(phy->boxMax.y, 5);
  EXPECT_FLOAT_EQ(phy->boxMax.z, 3);
}

TEST_F(PhyLoad, ReadsTheKeyTracks) {
  chunk::Mesh mesh = ThreeVertexMesh("PHY4");
  // Keys are pairs of frame and value. Alpha is interpolated, so frame 3 between 1.0 at frame 0
  // and 0.0 at frame 10 gives 0.7.
  mesh.alphaKeys = {{0, 1.0f}, {10, 0.0f}};
  mesh.drawKeys = {{4, 0}};
  mesh.tileKeys = {{0, 2}, {10, 5}};
  ASSERT_TRUE(Load("PHY4", chunk::MeshBody(mesh)));
  float alpha = 0;
  ASSERT_TRUE(Key_ProcessAlpha(&phy->keys, 3, 0, alpha));
  EXPECT_NEAR(alpha, 0.7f, 1e-6f);
  // The outputs start at values that differ from the expected ones, so a call that reports success
  // without writing is caught.
  bool draw = true;
  ASSERT_TRUE(Key_ProcessDraw(&phy->keys, 4, draw));
  EXPECT_FALSE(draw);
  int32_t tile = -1;
  ASSERT_TRUE(Key_ProcessChangeTex(&phy->keys, 10, tile));
  EXPECT_EQ(tile, 5);
  // Compared with the mesh without tracks, the size grows by 16 bytes for each of the five keys:
  // two alpha, one draw and two tile keys.
  EXPECT_EQ(Phy_CalcuMemSize(phy), 3u * 72 + 12 + 5 * 16 + 5 * 4 + 340);
}

TEST_F(PhyLoad, TilesOfZeroAreOneTile) {
  chunk::Mesh mesh = ThreeVertexMesh("PHY3");
  // Choosing a tile divides by this count, so a stored zero could not be used. With one tile, tile
  // 5 is simply five whole rows down.
  mesh.tiles = 0;
  ASSERT_TRUE(Load("PHY3", chunk::MeshBody(mesh)));
  EXPECT_EQ(phy->textureTiles, 1u);
}

struct TagCase {
  const char* name;
  std::string tail;
  bool twoSided;
  uint32_t billboard;
  float stepU;
  size_t left;  // bytes that are no tag stay for the next chunk
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class PhyTags : public PhyLoad, public ::testing::WithParamInterface<TagCase> {};

SHARES_A_PROCESS(PhyTags);

// The tail follows the mesh data directly. What the loader does not take as a tag has to remain in
// the reader, because it may be the start of the next chunk.
TEST_P(PhyTags, ReadsOptionalTagsInOrder) {
  const TagCase& c = GetParam();
  chunk::Mesh mesh = ThreeVertexMesh("PHY3");
  mesh.tail = c.tail;
  ASSERT_TRUE(Load("PHY3", chunk::MeshBody(mesh)));
  EXPECT_EQ(phy->twoSided, c.twoSided);
  EXPECT_EQ(phy->billboard, c.billboard);
  EXPECT_FLOAT_EQ(phy->stepU, c.stepU);
  EXPECT_EQ(left, c.left);
}

// The tags are optional but their order is fixed: STEP, then 2SID, then a billboard tag. BILB
// gives billboard 1, and BIB2 to BIB4 give their digit. In "BIB22SID" the billboard is read first,
// so the 2SID behind it comes too late and its 4 bytes are left over.
INSTANTIATE_TEST_SUITE_P(
    Tails, PhyTags,
    ::testing::Values(TagCase{"none", "", false, 0, 0, 0}, TagCase{"two_sided", "2SID", true, 0, 0, 0},
                      TagCase{"billboard_3", "BIB3", false, 3, 0, 0},
                      TagCase{"step_then_billboard", chunk::StepTag(0.5f, 0.25f) + "BILB", false, 1, 0.5f, 0},
                      TagCase{"all", chunk::StepTag(0.125f, 0) + "2SIDBIB4", true, 4, 0.125f, 0},
                      TagCase{"two_sided_then_other", "2SIDMOTI", true, 0, 0, 4},
                      TagCase{"not_a_tag", "MOTI", false, 0, 0, 4},
                      TagCase{"out_of_order", "BIB22SID", false, 2, 0, 4}));

TEST_F(PhyLoad, ADummyKeepsCountsButNoGeometry) {
  chunk::Mesh mesh = ThreeVertexMesh("PHY2");
  mesh.name = "placeholder";
  mesh.alphaKeys = {{0, 0.5f}};
  mesh.tail = "2SID";
  DummyConfig config;
  // The loader still has to step over the geometry bytes of a dummy, or the alpha key and the 2SID
  // tag behind them could not be read correctly.
  ASSERT_TRUE(Load("PHY2", chunk::MeshBody(mesh), &config));
  EXPECT_EQ(phy->vertexCount, 3u);
  EXPECT_EQ(phy->triangleCount, 1u);
  EXPECT_TRUE(phy->vertices.empty());
  EXPECT_TRUE(phy->indices.empty());
  EXPECT_EQ(sink.LiveBuffers(), 0u);
  EXPECT_EQ(phy->keys.alpha.size(), 1u);
  EXPECT_TRUE(phy->twoSided);
  EXPECT_EQ(phy->textureTiles, 3u);
  EXPECT_EQ(g_nPhyCount, 1);
  // Skinning and probing have nothing to work on.
  EXPECT_FALSE(Phy_Calculate_CPU(phy, false, false));
  EXPECT_FALSE(Phy_ProbeIntersection(phy, D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 0, 0), false, nullptr, nullptr));

  // Any other name loads in full through the same config.
  Phy_Unload(&phy);
  ASSERT_TRUE(Load("PHY2", chunk::MeshBody(ThreeVertexMesh("PHY2")), &config));
  EXPECT_EQ(phy->vertices.size(), 3u);
}

struct HostileMesh {
  const char* name;
  chunk::Mesh mesh;
};

void PrintTo(const HostileMesh& c, std::ostream* os) { *os << c.name; }

// Starts from a mesh that loads and applies one edit, so a refusal can be traced to that single
// change. Being a template, it takes a different lambda for each case.
template <typename Edit>
HostileMesh Hostile(const char* name, Edit edit) {
  chunk::Mesh mesh = ThreeVertexMesh("PHY3");
  edit(mesh);
  return {name, mesh};
}

class RefusedMesh : public PhyLoad, public ::testing::WithParamInterface<HostileMesh> {};

SHARES_A_PROCESS(RefusedMesh);

// The teardown adds to this: a loader that had already made a buffer or raised the mesh count
// before it failed would be caught there.
TEST_P(RefusedMesh, FailsWithNothingKept) {
  EXPECT_FALSE(Load("PHY3", chunk::MeshBody(GetParam().mesh)));
  EXPECT_EQ(phy, nullptr);
}

// The count cases must fail by comparison with the bytes present, not by trying to allocate. Bone
// ids end at 255, and the second bone of vertex 2 is checked although its weight is zero. With
// three vertices, index 3 is the first one out of range. A STEP tag without its two values is an
// error, unlike an unknown tag, which is left alone.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RefusedMesh,
    ::testing::Values(Hostile("huge_name", [](chunk::Mesh& m) { m.nameLength = 0xFFFFFFF0; }),
                      Hostile("huge_vertex_count", [](chunk::Mesh& m) { m.vertexCount1 = 0xFFFFFFFF; }),
                      Hostile("one_vertex_too_many", [](chunk::Mesh& m) { m.vertexCount1 = 3; }),
                      Hostile("huge_triangle_count", [](chunk::Mesh& m) { m.triangleCount1 = 0x80000000; }),
                      Hostile("huge_texture_name", [](chunk::Mesh& m) { m.textureNameLength = 0xFFFFFFFF; }),
                      Hostile("huge_key_count", [](chunk::Mesh& m) { m.alphaKeyCount = 0x10000000; }),
                      Hostile("bone_id_256", [](chunk::Mesh& m) { m.vertices[1].bone0 = 256; }),
                      Hostile("second_bone_id_256", [](chunk::Mesh& m) { m.vertices[2].bone1 = 0xFFFFFFFF; }),
                      Hostile("index_past_vertices", [](chunk::Mesh& m) { m.triangles[0][2] = 3; }),
                      Hostile("cut_step_tag", [](chunk::Mesh& m) { m.tail = "STEP"; })));

TEST_F(PhyLoad, EveryCutShortBodyIsRefused) {
  for (const char* tag : {"PHY ", "PHY2", "PHY3", "PHY4"}) {
    const std::string body = chunk::MeshBody(ThreeVertexMesh(tag));
    // Tries each length from zero to one byte short of the whole body, so the end of input falls
    // once inside or between all of the fields.
    for (size_t cut = 0; cut < body.size(); ++cut) {
      ASSERT_FALSE(Load(tag, body.substr(0, cut))) << "tag '" << tag << "' cut at " << cut;
    }
  }
}

SHARES_A_PROCESS(PhyFaceProperty);

TEST(PhyFaceProperty, NeedsOneByteForEveryTriangle) {
  K5Phy phy;
  phy.triangleCount = 3;
  // Four bytes for three triangles: the fourth must stay in the reader.
  const std::string bytes = "\x01\x02\x03\x04";
  CChunkReader full = Reader(bytes);
  ASSERT_TRUE(Phy_LoadFaceProperty(&phy, full));
  EXPECT_EQ(full.Left(), 1u);
  EXPECT_EQ(Phy_GetFaceProperty(&phy, 0), 1);
  EXPECT_EQ(Phy_GetFaceProperty(&phy, 2), 3);
  EXPECT_EQ(Phy_GetFaceProperty(&phy, 3), 0);
  EXPECT_EQ(Phy_GetFaceProperty(&phy, -1), 0);
  // Two bytes cannot cover three triangles. The failed load also discards the table read before
  // it, so triangle 0 goes from 1 to 0.
  CChunkReader shortRead = Reader(bytes.substr(0, 2));
  EXPECT_FALSE(Phy_LoadFaceProperty(&phy, shortRead));
  EXPECT_EQ(Phy_GetFaceProperty(&phy, 0), 0) << "a short table is dropped";
  EXPECT_FALSE(Phy_LoadFaceProperty(nullptr, shortRead));
}

class PhyDynamic : public MemorySinkTest {};

SHARES_A_PROCESS(PhyDynamic);

// Vertices are not shared between triangles: two triangles take six positions and the indices just
// count up.
TEST_F(PhyDynamic, BuildsATwoSidedMeshOfLooseTriangles) {
  const D3DXVECTOR3 positions[6] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-2, 3, 0}, {1, 1, 1}, {0, -4, 5}};
  const D3DXVECTOR2 uvs[6] = {{0, 0}, {1, 0}, {0, 1}, {0.5f, 0.5f}, {1, 1}, {0, 0}};
  K5Phy* phy = Phy_DynamicCreate(2, positions, uvs, nullptr);
  ASSERT_NE(phy, nullptr);
  EXPECT_TRUE(phy->twoSided);
  EXPECT_EQ(phy->motion, nullptr);
  EXPECT_EQ(phy->triangleCount, 2u);
  EXPECT_EQ(phy->indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(phy->vertices[3].u, 0.5f);
  EXPECT_FLOAT_EQ(phy->vertices[3].normal[1], -1.0f);
  EXPECT_FLOAT_EQ(phy->vertices[3].weight[0], 0.0f);
  // The box is computed from the positions: the smallest x comes from vertex 3, the smallest y and
  // the largest z from vertex 5.
  EXPECT_FLOAT_EQ(phy->boxMin.x, -2);
  EXPECT_FLOAT_EQ(phy->boxMin.y, -4);
  EXPECT_FLOAT_EQ(phy->boxMax.z, 5);
  EXPECT_FLOAT_EQ(BufferVertex(phy->vertexBuffer, 5)[2], 5.0f);
  EXPECT_EQ(g_nPhyCount, 1);
  Phy_Unload(&phy);
  EXPECT_EQ(g_nPhyCount, 0);
  EXPECT_EQ(sink.LiveBuffers(), 0u);

  // No triangles, or more than 16-bit indices can reach, make nothing.
  EXPECT_EQ(Phy_DynamicCreate(0, positions, nullptr, nullptr), nullptr);
  // 21846 triangles need 65538 vertices, past the 65536 that 16-bit indices can address, while
  // 21845 need 65535. The array holds six positions, so the refusal has to come before they are
  // read.
  EXPECT_EQ(Phy_DynamicCreate(21846, positions, nullptr, nullptr), nullptr);
}

SHARES_A_PROCESS(PhyFrames);

TEST(PhyFrames, WrapAtTheMotionsFrameCount) {
  K5Phy phy;
  Phy_SetFrame(&phy, 3);  // no motion: nothing
  K5Motion motion, blend;
  motion.frameCount = 10;
  phy.motion = &motion;
  // Setting wraps 23 to 3 with ten frames, and advancing by 9 then gives 12, which wraps to 2.
  Phy_SetFrame(&phy, 23);
  EXPECT_EQ(motion.frame, 3u);
  Phy_NextFrame(&phy, 9);
  EXPECT_EQ(motion.frame, 2u);
  Phy_NextFrame(&phy, 0xFFFFFFFF);
  // The sum must be formed in 64 bits: 4294967297 modulo 10 is 7, whereas a 32-bit sum would
  // overflow to 1.
  EXPECT_EQ(motion.frame, static_cast<uint32_t>((2ull + 0xFFFFFFFFull) % 10));
  // A motion without frames goes to frame 0, since a modulo by zero is undefined.
  motion.frameCount = 0;
  Phy_SetFrame(&phy, 5);
  EXPECT_EQ(motion.frame, 0u);
  Phy_SetBlendFrame(&phy, 4);  // no blend motion: nothing
  blend.frameCount = 3;
  phy.blendMotion = &blend;
  Phy_SetBlendFrame(&phy, 4);
  EXPECT_EQ(blend.frame, 1u);
}

}  // namespace k5phy_test
