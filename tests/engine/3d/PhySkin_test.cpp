// Skinning through the vertex sink, and the ray probe.
#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "Test3D.h"
#include "engine/3d/K5Phy.h"
#include "engine/3d/K5PhyRender.h"

namespace physkin_test {

using namespace test3d;

// A mesh of vertices at (i, 0, 0) with uv (0.1 i, 0.2 i) on the given bones
// and weights, and one triangle per three vertices.
struct SkinVertex {
  uint32_t bone0, bone1;
  float weight0, weight1;
};

// The fixture owns the mesh and both motions. The mesh merely points at the motions, so a test has
// to set phy->motion itself after loading.
class PhySkin : public MemorySinkTest {
 protected:
  // The mesh goes first, while the motions it points at still exist.
  void TearDown() override {
    Phy_Unload(&phy);
    Motion_Unload(&motion);
    Motion_Unload(&blend);
    MemorySinkTest::TearDown();
  }

  // Appends the given vertices to a mesh that may already carry keys, tiles or a tail. The tag is
  // forced to PHY4 to agree with the flags passed to Phy_Load, which ask for neither normals nor
  // morph.
  void LoadMesh(const std::vector<SkinVertex>& vertices, chunk::Mesh mesh = {}) {
    mesh.tag = "PHY4";
    for (size_t i = 0; i < vertices.size(); ++i) {
      chunk::Vertex v;
      v.x = static_cast<float>(i);
      v.u = 0.1f * static_cast<float>(i);
      v.v = 0.2f * static_cast<float>(i);
      v.bone0 = vertices[i].bone0, v.bone1 = vertices[i].bone1;
      v.weight0 = vertices[i].weight0, v.weight1 = vertices[i].weight1;
      mesh.vertices.push_back(v);
    }
    // Adding 2 to the index instead of subtracting from the size keeps an empty list from wrapping
    // below zero. Vertices that do not fill a group of three get no triangle.
    for (uint16_t i = 0; i + 2u < vertices.size(); i += 3) {
      mesh.triangles.push_back({{i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)}});
    }
    const std::string body = chunk::MeshBody(mesh);
    CChunkReader reader = Reader(body);
    ASSERT_TRUE(Phy_Load(&phy, reader, nullptr, false, false, false));
  }

  // A motion of as many bones as given, each bone's matrix fixed.
  K5Motion* MakeMotion(const std::vector<chunk::Matrix>& bones, uint32_t frames = 4) {
    chunk::Motion desc;
    desc.bones = static_cast<uint32_t>(bones.size());
    desc.frames = frames;
    MotionKey key;
    for (const chunk::Matrix& m : bones) key.bones.push_back(Floats(m));
    // A single key serves for all frames, so tests can change motion->frame to reach mesh keys
    // without moving the bones.
    desc.keys = {key};
    const std::string body = chunk::MotionBody(desc);
    CChunkReader reader = Reader(body);
    K5Motion* m = nullptr;
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns a pointer,
    // so a failed load is reported here and a null may be returned.
    EXPECT_TRUE(Motion_Load(&m, reader));
    return m;
  }

  // Reads what skinning wrote: position at 0 to 2, texture coordinates at 3 and 4.
  const float* Out(size_t i) const { return BufferVertex(phy->vertexBuffer, i); }

  using MotionKey = chunk::MotionKey;
  K5Phy* phy = nullptr;
  K5Motion* motion = nullptr;
  K5Motion* blend = nullptr;
};

SHARES_A_PROCESS(PhySkin);

TEST_F(PhySkin, MovesEachVertexByItsBones) {
  // Vertex 1 is shared equally by bone 0, which stays, and bone 1, which rises by 10, so it ends
  // at y = 5. Vertex 2 has weights that add up to 1.7, and bone 2 would push it along z if its 0.7
  // were applied.
  LoadMesh({{1, 0, 1.0f, 0.0f}, {0, 1, 0.5f, 0.5f}, {1, 2, 1.0f, 0.7f}});
  motion = MakeMotion({chunk::Translation(0, 0, 0), chunk::Translation(0, 10, 0), chunk::Translation(0, 0, 99)});
  phy->motion = motion;
  ASSERT_TRUE(Phy_Calculate(phy, false));
  EXPECT_FALSE(sink.IsMapped());
  // One bone.
  EXPECT_FLOAT_EQ(Out(0)[0], 0.0f);
  EXPECT_FLOAT_EQ(Out(0)[1], 10.0f);
  // Two bones, half each.
  EXPECT_FLOAT_EQ(Out(1)[0], 1.0f);
  EXPECT_FLOAT_EQ(Out(1)[1], 5.0f);
  // A weight 0 of one is bone 0 alone, whatever weight 1 says.
  EXPECT_FLOAT_EQ(Out(2)[1], 10.0f);
  EXPECT_FLOAT_EQ(Out(2)[2], 0.0f);
  // Without scrolling the texture coordinates stay as loaded.
  EXPECT_FLOAT_EQ(Out(2)[3], 0.2f);
  EXPECT_FLOAT_EQ(Out(2)[4], 0.4f);

  // Without the motion's matrices every bone is the identity.
  ASSERT_TRUE(Phy_Calculate_CPU(phy, false, false));
  EXPECT_FLOAT_EQ(Out(0)[1], 0.0f);
}

TEST_F(PhySkin, BlendsTheBlendMotionOverTheMotion) {
  LoadMesh({{0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}});
  motion = MakeMotion({chunk::Translation(0, 8, 0)});
  blend = MakeMotion({chunk::Translation(0, 0, 4)});
  // The blend motion gets a quarter and the main motion the rest: y is 8 * 0.75 = 6 and z is 4 *
  // 0.25 = 1.
  blend->blendWeight = 0.25f;
  phy->motion = motion;
  phy->blendMotion = blend;
  ASSERT_TRUE(Phy_Calculate(phy, false));
  EXPECT_FLOAT_EQ(Out(1)[0], 1.0f);
  EXPECT_FLOAT_EQ(Out(1)[1], 6.0f);
  EXPECT_FLOAT_EQ(Out(1)[2], 1.0f);
}

TEST_F(PhySkin, AMeshWithoutAMotionKeepsItsBuffer) {
  LoadMesh({{0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}});
  // A missing motion is reported as false, yet the mesh stays drawable with the buffer made at
  // load.
  EXPECT_FALSE(Phy_Calculate(phy, true));
  EXPECT_EQ(sink.MapCount(), 0);
  EXPECT_TRUE(phy->draw);
}

TEST_F(PhySkin, AMeshOfNoVerticesMapsNothing) {
  LoadMesh({});
  motion = MakeMotion({chunk::Identity()});
  phy->motion = motion;
  // Having no vertices is not a failure: the call succeeds, but there is nothing to map.
  EXPECT_TRUE(Phy_Calculate(phy, false));
  EXPECT_EQ(sink.MapCount(), 0);
  EXPECT_FALSE(sink.IsMapped());
}

TEST_F(PhySkin, DrawKeyOffLeavesTheBufferUntouched) {
  chunk::Mesh desc;
  desc.drawKeys = {{2, 0}};
  // Alpha passes both limits, 1.5 at frame 0 and -0.5 at frame 2, so the two halves of the test
  // meet the upper and the lower clamp.
  desc.alphaKeys = {{0, 1.5f}, {2, -0.5f}};
  LoadMesh({{0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}}, desc);
  motion = MakeMotion({chunk::Translation(0, 3, 0)});
  phy->motion = motion;
  motion->frame = 2;
  // Hiding the mesh still counts as success, and alpha is updated although skinning is skipped.
  // The buffer keeps y = 0 from loading instead of the motion's 3.
  ASSERT_TRUE(Phy_Calculate(phy, false));
  EXPECT_FALSE(phy->draw);
  EXPECT_EQ(sink.MapCount(), 0);
  EXPECT_FLOAT_EQ(phy->color[3], 0.0f) << "alpha is clamped to [0, 1]";
  EXPECT_FLOAT_EQ(Out(0)[1], 0.0f);

  // Frame 0 lies before the first draw key, so the mesh must become visible again rather than stay
  // off from the last call.
  motion->frame = 0;
  ASSERT_TRUE(Phy_Calculate(phy, false));
  EXPECT_TRUE(phy->draw);
  EXPECT_FLOAT_EQ(phy->color[3], 1.0f);
  EXPECT_FLOAT_EQ(Out(0)[1], 3.0f);
}

struct ScrollCase {
  const char* name;
  uint32_t tiles;
  std::vector<std::pair<uint32_t, int32_t>> tileKeys;
  float stepU, stepV;
  uint32_t stepCount;
  float du, dv;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class PhyScroll : public PhySkin, public ::testing::WithParamInterface<ScrollCase> {};

SHARES_A_PROCESS(PhyScroll);

// Vertex 2 is loaded with texture coordinates (0.2, 0.4), and the expected shift is added to
// those. The step count has to be set before the calculation that uses it.
TEST_P(PhyScroll, ShiftsTextureCoordinates) {
  const ScrollCase& c = GetParam();
  chunk::Mesh desc;
  desc.tiles = c.tiles;
  desc.tileKeys = c.tileKeys;
  desc.tail = chunk::StepTag(c.stepU, c.stepV);
  LoadMesh({{0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}, {0, 0, 1.0f, 0.0f}}, desc);
  motion = MakeMotion({chunk::Identity()});
  phy->motion = motion;
  Phy_SetStepCount(phy, c.stepCount);
  ASSERT_TRUE(Phy_Calculate(phy, false));
  EXPECT_NEAR(Out(2)[3], 0.2f + c.du, 1e-6f);
  EXPECT_NEAR(Out(2)[4], 0.4f + c.dv, 1e-6f);
}

// With n tiles the shift is the tile modulo n, over n, in u and the tile divided by n, over n, in
// v: tile 6 of 4 gives 2/4 and 1/4. Zero tiles count as one, so tile 5 gives 0 and 5. Without a
// tile key the steps are multiplied by the count, 3 * 0.125 = 0.375. A tile key overrides the
// steps, even when it picks tile 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhyScroll,
    ::testing::Values(ScrollCase{"tile_6_of_4", 4, {{0, 6}}, 0, 0, 0, 0.5f, 0.25f},
                      ScrollCase{"tile_5_of_0_tiles", 0, {{0, 5}}, 0, 0, 0, 0.0f, 5.0f},
                      ScrollCase{"tile_0", 4, {{0, 0}}, 0.5f, 0.5f, 7, 0.0f, 0.0f},
                      ScrollCase{"steps", 1, {}, 0.125f, -0.25f, 3, 0.375f, -0.75f},
                      ScrollCase{"tile_wins_over_steps", 2, {{0, 3}}, 0.125f, 0, 3, 0.5f, 0.5f}));

// A quad of two triangles in the plane y = 0 from (0, 0, 0) to (2, 0, 2),
// the first wound one way and the second the other.
class PhyProbe : public PhySkin {
 protected:
  void SetUp() override {
    PhySkin::SetUp();
    chunk::Mesh desc;
    desc.tag = "PHY4";
    const float corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    for (const auto& c : corners) {
      chunk::Vertex v;
      v.x = c[0], v.y = c[1], v.z = c[2];
      // The corners at x = 2 follow bone 1 and those at x = 0 follow bone 0, so a motion can tilt
      // the quad by moving one side.
      v.bone0 = c[0] > 1 ? 1 : 0;
      desc.vertices.push_back(v);
    }
    desc.triangles = {{{0, 1, 2}}, {{0, 3, 2}}};
    // The box has no height, so the ray test must accept a box whose minimum and maximum are equal
    // on an axis.
    desc.boxA = {{0, 0, 0}};
    desc.boxB = {{2, 0, 2}};
    const std::string body = chunk::MeshBody(desc);
    CChunkReader reader = Reader(body);
    ASSERT_TRUE(Phy_Load(&phy, reader, nullptr, false, false, false));
  }

  // Resets both outputs first, so a value from an earlier probe cannot pass for a new result.
  bool Probe(D3DXVECTOR3 origin, D3DXVECTOR3 dir, bool useMotion = false) {
    dist = -1;
    face = -1;
    return Phy_ProbeIntersection(phy, origin, dir, useMotion, &dist, &face);
  }

  float dist = -1;
  int face = -1;
};

SHARES_A_PROCESS(PhyProbe);

TEST_F(PhyProbe, FindsTheTriangleAndDistanceFromEitherSide) {
  // The shared edge runs along x = z. Triangle 0 covers the side where x is larger and triangle 1
  // the side where z is larger, and the two rays come from below and above.
  ASSERT_TRUE(Probe({1.5f, -3, 0.5f}, {0, 1, 0}));
  EXPECT_EQ(face, 0);
  EXPECT_FLOAT_EQ(dist, 3.0f);
  ASSERT_TRUE(Probe({0.5f, 5, 1.5f}, {0, -1, 0}));
  EXPECT_EQ(face, 1);
  EXPECT_FLOAT_EQ(dist, 5.0f);
  // The distance is in units of the direction's length.
  ASSERT_TRUE(Probe({0.5f, 5, 1.5f}, {0, -2, 0}));
  EXPECT_FLOAT_EQ(dist, 2.5f);
}

struct RayCase {
  const char* name;
  D3DXVECTOR3 origin, dir;
  bool hit;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class PhyProbeRays : public PhyProbe, public ::testing::WithParamInterface<RayCase> {};

SHARES_A_PROCESS(PhyProbeRays);

// Only the answer is compared, since these cases are about which rays reach the quad and not about
// where they strike.
TEST_P(PhyProbeRays, MeetTheBoxBeforeTheTriangles) {
  EXPECT_EQ(Probe(GetParam().origin, GetParam().dir), GetParam().hit);
}

// "slanted_into_box" meets y = 0 at x = 0, right on the edge, and still counts, while
// "slanted_past_box" is at x = -2 there. "in_the_plane" crosses the box but runs parallel to the
// triangles. "z_interval_before" reaches y = 0 at z = -1.9, before the box starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhyProbeRays,
    ::testing::Values(RayCase{"straight_down", {1, 4, 1}, {0, -1, 0}, true},
                      RayCase{"beside_the_box", {3, 4, 1}, {0, -1, 0}, false},
                      RayCase{"slanted_into_box", {-2, 2, 1}, {1, -1, 0}, true},
                      RayCase{"slanted_past_box", {-4, 2, 1}, {1, -1, 0}, false},
                      RayCase{"negative_direction", {3, -3, 1.5f}, {-1, 1, 0}, true},
                      RayCase{"in_the_plane", {-1, 0, 1}, {1, 0, 0}, false},
                      RayCase{"pointing_away", {1, 4, 1}, {0, 1, 0}, false},
                      RayCase{"z_interval_before", {1, 1, -2}, {0, -1, 0.1f}, false}));

TEST_F(PhyProbe, AnimatedProbeUsesTheSkinnedPositions) {
  // Bone 1 carries the corners at x = 2 up by 10: the first triangle then
  // stands almost upright and a ray down at (1.5, ., 0.5) misses the stored
  // quad's place but hits it where it is now.
  motion = MakeMotion({chunk::Identity(), chunk::Translation(0, 10, 0)});
  phy->motion = motion;
  ASSERT_TRUE(Probe({1.5f, 20, 0.5f}, {0, -1, 0}, true));
  EXPECT_EQ(face, 0);
  // The moved triangle lies in the plane y = 5x, which is at 7.5 where x = 1.5, so a ray from y =
  // 20 travels 12.5.
  EXPECT_NEAR(dist, 20.0f - 7.5f, 1e-4f);
  // The motion is still attached, but without useMotion the probe goes back to the stored quad at
  // y = 0.
  ASSERT_TRUE(Probe({1.5f, 20, 0.5f}, {0, -1, 0}, false));
  EXPECT_FLOAT_EQ(dist, 20.0f);
}

TEST_F(PhyProbe, TheStaticProbeTrustsTheBox) {
  // A box that covers only part of the quad hides the rest from the static
  // probe; the animated one tests the triangles themselves.
  phy->boxMax = D3DXVECTOR3(1, 0, 1);
  EXPECT_FALSE(Probe({1.5f, 4, 0.5f}, {0, -1, 0}));
  EXPECT_TRUE(Probe({0.5f, 4, 0.5f}, {0, -1, 0}));
  // Identity bones leave the quad in place, so the different answer for the same ray comes from
  // skipping the box and not from movement.
  motion = MakeMotion({chunk::Identity(), chunk::Identity()});
  phy->motion = motion;
  EXPECT_TRUE(Probe({1.5f, 4, 0.5f}, {0, -1, 0}, true));
}

TEST_F(PhyProbe, AnimatedProbeFillsOnlyItsBoneTable) {
  // A motion of 1000 bones: the probe's table holds 256.
  motion = MakeMotion(std::vector<chunk::Matrix>(1000, chunk::Identity()), 1);
  phy->motion = motion;
  ASSERT_TRUE(Probe({1, 4, 1}, {0, -1, 0}, true));
  EXPECT_FLOAT_EQ(dist, 4.0f);
}

}  // namespace physkin_test
