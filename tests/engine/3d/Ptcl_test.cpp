/*
 * Builds particle chunks in memory, loads them as the three record types and checks, without
 * drawing, the fields read, the refusal of bad bodies, and the frames, tiles, alphas and quad
 * corners worked out from them. Tags PTCL, PTCX and PTC3 go with K5Ptcl, K5Ptcl2 and K5Ptcl3.
 * Ptcl_BuildQuads leaves its corners in the record's own vertices. The second and third type also
 * take a state map keyed by particle id, which the test owns and installs; it carries over between
 * builds, so the order in which frames are built matters. The live count g_nPtclCount is global,
 * so a test has to unload what it loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EffectChunkWriter.h"
#include "SharedProcess.h"
#include "engine/3d/ChunkReader.h"
#include "engine/3d/K5Ptcl.h"
#include "platform/Clock.h"

namespace ptcl_test {

using testsupport::PtclBody;
using testsupport::PtclFrameSpec;
using testsupport::PtclParticle;
using testsupport::PtclSpec;

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m = Identity();
  Common_Translate(&m, x, y, z);
  return m;
}

// The result of Ptcl_Load is dropped here because a refused body shows as a null record. The
// caller unloads what it gets.
template <typename Record>
Record* Load(const std::string& body) {
  Record* p = nullptr;
  CChunkReader reader(body.data(), body.size());
  Ptcl_Load(&p, reader);
  return p;
}

PtclFrameSpec FrameOf(std::vector<PtclParticle> particles, testsupport::Matrix16 m = testsupport::IdentityMatrix16()) {
  return PtclFrameSpec{std::move(particles), m};
}

D3DXVECTOR3 Pos(const Ptcl3Vertex& v) { return {v.x, v.y, v.z}; }

void ExpectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// A third-variant system of one particle (id 1, at the origin, size 1) in
// each of `frames` frames, with its state map installed.
struct Ptcl3Fixture {
  // Outlives the record: the destructor body unloads p before the members are destroyed.
  Ptcl3StateMap states;
  K5Ptcl3* p = nullptr;

  // Tests must pass more frames than the highest index they build, because Ptcl_SetFrame wraps by
  // the frame count.
  Ptcl3Fixture(const testsupport::Ptcl3Head& head, int frames = 2, float life = 0.5f) {
    PtclSpec spec;
    spec.tag = "PTC3";
    spec.third = head;
    for (int i = 0; i < frames; ++i) spec.frames.push_back(FrameOf({{1, 0, 0, 0, life, 1}}));
    p = Load<K5Ptcl3>(PtclBody(spec));
    if (p) p->states = &states;
  }
  ~Ptcl3Fixture() { Ptcl_Unload(&p); }

  // Sets the frame and builds with an identity world, so the corners come out in the units of the
  // particle data. Returns the number of quads built. Calls on one fixture share the state map, so
  // the first call is the one that makes the particle known.
  uint32_t Build(uint32_t frame, const D3DXMATRIX& view = Identity()) {
    Ptcl_SetFrame(p, frame);
    return Ptcl_BuildQuads(p, Identity(), view, false);
  }
  // Corners 0 and 3 lie diagonally opposite, so their mean is the centre however the quad is
  // turned.
  D3DXVECTOR3 Centre() const {
    const Ptcl3Vertex* v = p->vertices.data();
    return (Pos(v[0]) + Pos(v[3])) * 0.5f;
  }
};

SHARES_A_PROCESS(PtclLoad);

TEST(PtclLoad, ReadsEveryVariantAndCountsIt) {
  PtclSpec plain;
  plain.tilesPerRow = 4;
  plain.maxParticles = 3;
  // The second frame has no particles, which is valid and must load with a count of 0.
  plain.frames = {FrameOf({{0, 1, 2, 3, 0.25f, 2}}, testsupport::TranslationMatrix16(5, 6, 7)), FrameOf({})};
  K5Ptcl* a = Load<K5Ptcl>(PtclBody(plain));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tilesPerRow, 4u);
  EXPECT_EQ(a->frameCount, 2u);
  // No texture is chosen by loading; the caller sets the slot later.
  EXPECT_EQ(a->textureId, -1);
  // Four corners for each of the 3 particles allowed, although no frame here holds more than one.
  EXPECT_EQ(a->vertices.size(), 12u);
  EXPECT_EQ(a->frames[0].positions[0].z, 3.0f);
  // Translations sit in the fourth row of the matrix, so _42 is the y of (5, 6, 7).
  EXPECT_EQ(a->frames[0].matrix._42, 6.0f);
  EXPECT_EQ(a->frames[1].count, 0u);

  PtclSpec third = plain;
  third.tag = "PTC3";
  // An id above 0x7FFF shows that ids are kept as unsigned 16-bit values.
  third.frames[0].particles[0].id = 0xBEEF;
  third.third.billboard = 4;
  third.third.keepEmission = 1;
  third.third.rotationRange = 7;
  third.third.fadeOutStartFrame = 20;
  third.third.particleFadeOutStart = 0.75f;
  K5Ptcl3* c = Load<K5Ptcl3>(PtclBody(third));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->billboardType, 4u);
  EXPECT_TRUE(c->keepEmission);
  EXPECT_EQ(c->rotationRange, 7.0f);
  EXPECT_EQ(c->fadeOutStartFrame, 20u);
  EXPECT_EQ(c->particleFadeOutStart, 0.75f);
  EXPECT_EQ(c->frames[0].ids[0], 0xBEEF);
  EXPECT_EQ(c->frames[0].lives[0], 0.25f);
  // Both records are still alive here, whatever their type, so the one counter stands at 2.
  EXPECT_EQ(g_nPtclCount, 2);

  Ptcl_Unload(&a);
  Ptcl_Unload(&c);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(g_nPtclCount, 0);
}

// The tile edge is 1 / tilesPerRow, so a zero kept from the file would lead to a division by zero.
TEST(PtclLoad, TileCountZeroIsOne) {
  PtclSpec spec;
  spec.tilesPerRow = 0;
  K5Ptcl* p = Load<K5Ptcl>(PtclBody(spec));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tilesPerRow, 1u);
  Ptcl_Unload(&p);
}

// A body whose second frame holds `particles` particles while its head allows maxParticles.
struct BadBody {
  const char* name;
  std::string tag;
  uint32_t maxParticles;
  int particles;
};

class PtclRefused : public testing::TestWithParam<BadBody> {};

SHARES_A_PROCESS(PtclRefused);

// Every variant refuses a frame it could not draw, and the record it made
// is gone again.
TEST_P(PtclRefused, FrameBeyondWhatCanBeDrawn) {
  PtclSpec spec;
  spec.tag = GetParam().tag;
  spec.maxParticles = GetParam().maxParticles;
  std::vector<PtclParticle> many(GetParam().particles);
  // Distinct ids leave the number of particles as the one thing wrong with the frame.
  for (size_t i = 0; i < many.size(); ++i) many[i].id = static_cast<uint16_t>(i);
  // A good frame comes first, so the refusal happens when part of the record has already been read
  // and has to be undone.
  spec.frames = {FrameOf({}), FrameOf(many)};
  const std::string body = PtclBody(spec);
  CChunkReader r1(body.data(), body.size()), r2(body.data(), body.size()), r3(body.data(), body.size());
  K5Ptcl* a = nullptr;
  K5Ptcl2* b = nullptr;
  K5Ptcl3* c = nullptr;
  bool loaded = spec.tag == "PTCL" ? Ptcl_Load(&a, r1) : spec.tag == "PTCX" ? Ptcl_Load(&b, r2) : Ptcl_Load(&c, r3);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(g_nPtclCount, 0);
}

// In the first three cases 3 particles exceed the body's own maximum of 2. In the last three 513
// stay well under the stated 1000, so a limit that does not come from the body has to refuse them.
INSTANTIATE_TEST_SUITE_P(Variants, PtclRefused,
                         testing::Values(BadBody{"PlainOverMax", "PTCL", 2, 3}, BadBody{"IdsOverMax", "PTCX", 2, 3},
                                         BadBody{"ThirdOverMax", "PTC3", 2, 3},
                                         BadBody{"PlainOverIndexBuffer", "PTCL", 1000, 513},
                                         BadBody{"IdsOverIndexBuffer", "PTCX", 1000, 513},
                                         BadBody{"ThirdOverIndexBuffer", "PTC3", 1000, 513}),
                         [](const testing::TestParamInfo<BadBody>& info) { return info.param.name; });

// A body cut anywhere before its end is refused without reading past it.
TEST(PtclLoad, EveryTruncationIsRefused) {
  for (const char* tag : {"PTCL", "PTCX", "PTC3"}) {
    PtclSpec spec;
    spec.tag = tag;
    spec.frames = {FrameOf({{1, 1, 2, 3, 0.5f, 1}, {2, 4, 5, 6, 0.5f, 1}}), FrameOf({})};
    const std::string body = PtclBody(spec);
    // Stops one byte short of the full size, because the whole body is valid and would load.
    for (size_t n = 0; n < body.size(); ++n) {
      // A heap copy of exactly n bytes lets the sanitizer see any overread.
      std::vector<char> cut(body.begin(), body.begin() + static_cast<long>(n));
      CChunkReader reader(cut.data(), cut.size());
      K5Ptcl3* c = nullptr;
      K5Ptcl* a = nullptr;
      K5Ptcl2* b = nullptr;
      const bool ok = std::string(tag) == "PTCL" ? Ptcl_Load(&a, reader)
                      : std::string(tag) == "PTCX" ? Ptcl_Load(&b, reader)
                                                   : Ptcl_Load(&c, reader);
      EXPECT_FALSE(ok) << tag << " cut at " << n;
    }
    // Counted after the whole run of cuts, so a record left behind by one of them shows up here.
    EXPECT_EQ(g_nPtclCount, 0);
  }
}

// The counts are far larger than the few bytes that follow them, so they must be checked against
// the body and not used as allocation sizes. Four corners for 0xFFFFFFFF particles would also
// overflow 32 bits.
TEST(PtclLoad, HugeCountsAreRefusedBeforeAllocating) {
  std::string body;
  testsupport::chunk::PutU32(body, 0);
  testsupport::chunk::PutU32(body, 0);
  testsupport::chunk::PutU32(body, 1);           // tiles
  testsupport::chunk::PutU32(body, 0xFFFFFFFFu);  // max particles
  testsupport::chunk::PutU32(body, 0xFFFFFFFFu);  // frame count
  testsupport::chunk::PutU32(body, 1);
  EXPECT_EQ(Load<K5Ptcl>(body), nullptr);

  std::string skip;
  // Taken as a signed number this length would be -16, a step backwards, so the check has to treat
  // it as unsigned.
  testsupport::chunk::PutU32(skip, 0xFFFFFFF0u);  // first skipped block far beyond the body
  EXPECT_EQ(Load<K5Ptcl>(skip), nullptr);
  EXPECT_EQ(g_nPtclCount, 0);
}

SHARES_A_PROCESS(PtclFrames);

// A new record has a frame count of 0, so the wrap must not divide by it and the current frame
// stays 0. With four frames, setting 9 gives 9 mod 4 = 1.
TEST(PtclFrames, StepAndSetWrapAndStayAtZeroWithoutFrames) {
  K5Ptcl p;
  Ptcl_NextFrame(&p, 3);
  Ptcl_SetFrame(&p, 9);
  EXPECT_EQ(p.currentFrame, 0u);
  p.frameCount = 4;
  Ptcl_SetFrame(&p, 9);
  EXPECT_EQ(p.currentFrame, 1u);
  Ptcl_NextFrame(&p, 0xFFFFFFFFu);
  EXPECT_EQ(p.currentFrame, 0u);  // (1 + 2^32 - 1) mod 4
}

// The texture is a grid of n by n tiles. u and v are the corner of the expected tile with the
// smallest coordinates, and t is its edge, 1 / n.
struct TileCase {
  uint32_t n;
  float life;
  float u, v, t;
};

class PtclTileChoice : public testing::TestWithParam<TileCase> {};

SHARES_A_PROCESS(PtclTileChoice);

// The life fraction times n * n, cut to a whole number, is the tile index; the column is the index
// mod n and the row the index divided by n. For n = 2 and life 0.3 that is 1.2, so tile 1, column
// 1 and row 0, giving u = 0.5 and v = 0.
TEST_P(PtclTileChoice, PicksTheTileOfTheLifeFraction) {
  const TileCase& c = GetParam();
  const PtclTile tile = Ptcl_TileOf(c.n, c.life);
  EXPECT_FLOAT_EQ(tile.u, c.u);
  EXPECT_FLOAT_EQ(tile.v, c.v);
  EXPECT_FLOAT_EQ(tile.t, c.t);
}

// Lives outside 0 to 1 are clamped: 1.5 gives tile 15 of 16 and -0.25 gives tile 0. A NaN, which
// compares false with everything, must end at tile 0 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PtclTileChoice,
    testing::Values(TileCase{4, 0.5f, 0.0f, 0.5f, 0.25f},   // tile 8: column 0, row 2
                    TileCase{2, 0.3f, 0.5f, 0.0f, 0.5f},    // tile 1
                    TileCase{4, 1.0f, 0.75f, 0.75f, 0.25f},  // end of life: the last tile, not one past
                    TileCase{4, 1.5f, 0.75f, 0.75f, 0.25f}, TileCase{4, -0.25f, 0.0f, 0.0f, 0.25f},
                    TileCase{3, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f / 3.0f},
                    TileCase{1, 0.9f, 0.0f, 0.0f, 1.0f}));

SHARES_A_PROCESS(PtclMath);

TEST(PtclMath, SizeFactorIsTheMeanScaleOfTheWorld) {
  EXPECT_NEAR(Ptcl_SizeFactor(Identity()), 1.0f, 1e-6f);
  // The scale is applied after the translation and so turns (9, 9, 9) into (27, 27, 27); the
  // factor must ignore that row and see the 3 alone.
  D3DXMATRIX scaled = Translation(9, 9, 9);
  Common_Scale(&scaled, 3, 3, 3);
  EXPECT_NEAR(Ptcl_SizeFactor(scaled), 3.0f, 1e-5f);
}

SHARES_A_PROCESS(PtclQuads);

TEST(PtclQuads, PlainQuadIsAnUprightSquareInViewSpace) {
  PtclSpec spec;
  spec.tilesPerRow = 4;
  // The particle at (1, 0, 0) is moved to (1, 2, 0) by the frame, scaled by 2 and moved to (2, 4,
  // 10) by the world, then moved to (2, 4, 9) by the view. A different order would give another
  // centre.
  spec.frames = {FrameOf({{0, 1, 0, 0, 0.5f, 0.5f}}, testsupport::TranslationMatrix16(0, 2, 0))};
  K5Ptcl* p = Load<K5Ptcl>(PtclBody(spec));
  ASSERT_NE(p, nullptr);
  D3DXMATRIX world = Identity();
  Common_Scale(&world, 2, 2, 2);
  Common_Translate(&world, 0, 0, 10);
  // Frame matrix, then world, then view.
  ASSERT_EQ(Ptcl_BuildQuads(p, world, Translation(0, 0, -1)), 1u);
  const PtclVertex* v = p->vertices.data();
  // Centre (2, 4, 9), half size 2 * 0.5.
  EXPECT_NEAR(v[0].x, 1.0f, 1e-5f);
  EXPECT_NEAR(v[0].y, 3.0f, 1e-5f);
  EXPECT_NEAR(v[3].x, 3.0f, 1e-5f);
  EXPECT_NEAR(v[3].y, 5.0f, 1e-5f);
  EXPECT_NEAR(v[3].z, 9.0f, 1e-5f);
  EXPECT_FLOAT_EQ(v[0].v, 0.75f);  // bottom corners take the tile's lower edge
  // Life 0.5 picks tile 8 of the 4 by 4 grid, which spans u from 0 to 0.25 and v from 0.5 to 0.75.
  // v grows downwards, against the y of the quad.
  EXPECT_FLOAT_EQ(v[3].u, 0.25f);
  EXPECT_FLOAT_EQ(v[3].v, 0.5f);
  Ptcl_Unload(&p);
}

// A particle takes the matrix of the frame in which its id first appears and keeps it while the id
// goes on appearing. The state map holds that matrix, so this test must build the frames in order
// on one map.
TEST(PtclQuads, IdParticleKeepsTheTransformOfItsFirstFrame) {
  PtclSpec spec;
  spec.tag = "PTCX";
  spec.frames = {FrameOf({{7, 0, 0, 0, 0, 1}}),
                 FrameOf({{7, 0, 0, 0, 0, 1}, {8, 0, 0, 0, 0, 1}}, testsupport::TranslationMatrix16(10, 0, 0)),
                 FrameOf({}), FrameOf({{7, 0, 0, 0, 0, 1}}, testsupport::TranslationMatrix16(10, 0, 0))};
  K5Ptcl2* p = Load<K5Ptcl2>(PtclBody(spec));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Ptcl_BuildQuads(p, Identity(), Identity()), 0u) << "no state map installed";

  PtclStateMap states;
  p->states = &states;
  ASSERT_EQ(Ptcl_BuildQuads(p, Identity(), Identity()), 1u);
  Ptcl_SetFrame(p, 1);
  ASSERT_EQ(Ptcl_BuildQuads(p, Identity(), Identity()), 2u);
  // Corner 0 is the left edge, one half size of 1 from the centre, so adding 1 gives the x of the
  // centre.
  EXPECT_NEAR(p->vertices[0].x + 1.0f, 0.0f, 1e-5f) << "particle 7 stays where the emitter was";
  EXPECT_NEAR(p->vertices[4].x + 1.0f, 10.0f, 1e-5f) << "particle 8 starts at the moved emitter";
  EXPECT_EQ(states.size(), 2u);

  Ptcl_SetFrame(p, 2);
  EXPECT_EQ(Ptcl_BuildQuads(p, Identity(), Identity()), 0u);
  // An empty frame also clears the map, and this is what makes particle 7 new in frame 3, where it
  // takes the matrix moved by 10.
  EXPECT_TRUE(states.empty());
  Ptcl_SetFrame(p, 3);
  ASSERT_EQ(Ptcl_BuildQuads(p, Identity(), Identity()), 1u);
  EXPECT_NEAR(p->vertices[0].x + 1.0f, 10.0f, 1e-5f) << "after an empty frame it counts as new";
  Ptcl_Unload(&p);
}

TEST(PtclQuads, IdStatesOfParticlesGoneAreDropped) {
  PtclSpec spec;
  spec.tag = "PTCX";
  spec.frames = {FrameOf({{1, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 1}}), FrameOf({{2, 0, 0, 0, 0, 1}})};
  K5Ptcl2* p = Load<K5Ptcl2>(PtclBody(spec));
  ASSERT_NE(p, nullptr);
  PtclStateMap states;
  p->states = &states;
  Ptcl_BuildQuads(p, Identity(), Identity());
  Ptcl_SetFrame(p, 1);
  Ptcl_BuildQuads(p, Identity(), Identity());
  ASSERT_EQ(states.size(), 1u);
  // Checked before states[2] is read, because operator[] would add a missing entry.
  EXPECT_EQ(states.count(2), 1u);
  // The mark is already cleared when the build returns, even though particle 2 was in the frame.
  EXPECT_FALSE(states[2].seen);
  Ptcl_Unload(&p);
}

struct SystemAlphaCase {
  uint32_t frame;
  float alpha;
};

class Ptcl3SystemAlpha : public testing::TestWithParam<SystemAlphaCase> {};

SHARES_A_PROCESS(Ptcl3SystemAlpha);

// Alpha runs from start to middle over frames 0 to 10, holds until 20 and runs to the end value
// over 20 to the frame count, 30. Frame 25 is 5 / 10 of the way out, so 0.5. The last frame, 29,
// still has 0.1, as 0 would be reached at frame 30, which does not exist.
TEST_P(Ptcl3SystemAlpha, FadesInHoldsAndFadesOut) {
  K5Ptcl3 p;
  p.fadeInEndFrame = 10;
  p.fadeOutStartFrame = 20;
  p.frameCount = 30;
  p.systemAlphaStart = 0;
  p.systemAlphaMiddle = 1;
  p.systemAlphaEnd = 0;
  p.currentFrame = GetParam().frame;
  EXPECT_NEAR(Ptcl3_SystemAlpha(p), GetParam().alpha, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Frames, Ptcl3SystemAlpha,
                         testing::Values(SystemAlphaCase{0, 0.0f}, SystemAlphaCase{5, 0.5f}, SystemAlphaCase{15, 1.0f},
                                         SystemAlphaCase{20, 1.0f}, SystemAlphaCase{25, 0.5f},
                                         SystemAlphaCase{29, 0.1f}));

// The alpha byte is the interpolated alpha times 255 with the fraction dropped.
struct ParticleAlphaCase {
  const char* name;
  float fadeInEnd, fadeOutStart;
  float life;
  uint8_t alphaByte;  // with birth 0.2, middle 1, death 0.4 and system alpha 1
};

class Ptcl3ParticleAlpha : public testing::TestWithParam<ParticleAlphaCase> {};

SHARES_A_PROCESS(Ptcl3ParticleAlpha);

TEST_P(Ptcl3ParticleAlpha, VertexAlphaFollowsTheLifeFraction) {
  testsupport::Ptcl3Head head;
  head.particleAlphaBirth = 0.2f;
  head.particleAlphaMiddle = 1.0f;
  head.particleAlphaDeath = 0.4f;
  head.particleFadeInEnd = GetParam().fadeInEnd;
  head.particleFadeOutStart = GetParam().fadeOutStart;
  Ptcl3Fixture f(head, 1, GetParam().life);
  ASSERT_NE(f.p, nullptr);
  ASSERT_EQ(f.Build(0), 1u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(f.p->vertices[k].a, GetParam().alphaByte);
    // The fade goes into alpha alone; the colour is not multiplied by it.
    EXPECT_EQ(f.p->vertices[k].r, 255);
  }
}

// HalfwayIn is 0.25 / 0.5 of the way from 0.2 to 1, so 0.6 and 153. HalfwayOut is half-way from 1
// to 0.4, so 0.7 and 178. A life of 3 must be clamped to the death alpha 0.4, or 102, since
// carrying the line on would give a negative alpha.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ptcl3ParticleAlpha,
    testing::Values(ParticleAlphaCase{"Birth", 0.5f, 0.75f, 0.0f, 51},
                    ParticleAlphaCase{"HalfwayIn", 0.5f, 0.75f, 0.25f, 153},
                    ParticleAlphaCase{"Middle", 0.5f, 0.75f, 0.6f, 255},
                    ParticleAlphaCase{"HalfwayOut", 0.5f, 0.5f, 0.75f, 178},
                    // A fade-out that starts at the end of life has no length:
                    // the death alpha, not 0 / 0.
                    ParticleAlphaCase{"FadeOutOfNoLength", 0.0f, 1.0f, 1.0f, 102},
                    ParticleAlphaCase{"LifeBeyondOne", 0.0f, 0.5f, 3.0f, 102}),
    [](const testing::TestParamInfo<ParticleAlphaCase>& info) { return info.param.name; });

SHARES_A_PROCESS(Ptcl3Quads);

TEST(Ptcl3Quads, SystemAndParticleAlphaMultiply) {
  testsupport::Ptcl3Head head;
  head.systemAlphaStart = 0;
  head.fadeInEndFrame = 4;
  head.particleAlphaMiddle = 0.5f;
  // Four frames, so that frame 2 is reached without wrapping; it is half-way through the fade-in
  // that ends at frame 4.
  Ptcl3Fixture f(head, 4);
  ASSERT_EQ(f.Build(2), 1u);
  EXPECT_EQ(f.p->vertices[0].a, 63);  // 0.5 * 0.5 * 255
}

// The offset expected is speed * t + gravity * t * t / 2 with t in seconds. For Both, t = 3 gives
// x = 1 * 3 = 3 and z = -2 * 9 / 2 = -9.
struct MotionCase {
  const char* name;
  D3DXVECTOR3 gravity;
  D3DXVECTOR3 speed;
  int64_t ageMs;
  D3DXVECTOR3 offset;
};

class Ptcl3Motion : public testing::TestWithParam<MotionCase> {};

SHARES_A_PROCESS(Ptcl3Motion);

TEST_P(Ptcl3Motion, MovesByAgeOnTheEngineClock) {
  // The manual clock goes in before the first build, which fixes the time from which the
  // particle's age counts. Real time passing between the builds would blur the offsets.
  platform::ClockUseManual(100, 0);
  Ptcl3Fixture f({}, 2);
  ASSERT_NE(f.p, nullptr);
  Ptcl3_SetGravity(f.p, GetParam().gravity);
  Ptrl3_SetExternalSpeed(f.p, GetParam().speed);
  ASSERT_EQ(f.Build(0), 1u);
  ExpectNear(f.Centre(), {0, 0, 0});
  platform::ClockAdvanceMs(GetParam().ageMs);
  ASSERT_EQ(f.Build(1), 1u);
  ExpectNear(f.Centre(), GetParam().offset);
  // The clock is global, so later tests in the same process get the real one back.
  platform::ClockUseReal();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ptcl3Motion,
    testing::Values(MotionCase{"GravityTwoSeconds", {0, -10, 0}, {0, 0, 0}, 2000, {0, -20, 0}},
                    MotionCase{"SpeedHalfSecond", {0, 0, 0}, {4, 0, 2}, 500, {2, 0, 1}},
                    MotionCase{"Both", {0, 0, -2}, {1, 0, 0}, 3000, {3, 0, -9}}),
    [](const testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

TEST(Ptcl3Quads, KeepEmissionHoldsTheFirstSystemMatrix) {
  PtclSpec spec;
  spec.tag = "PTC3";
  spec.third.keepEmission = 1;
  spec.frames = {FrameOf({{1, 0, 0, 0, 0, 1}}), FrameOf({{1, 0, 0, 0, 0, 1}}, testsupport::TranslationMatrix16(5, 0, 0))};
  K5Ptcl3* p = Load<K5Ptcl3>(PtclBody(spec));
  ASSERT_NE(p, nullptr);
  Ptcl3StateMap states;
  p->states = &states;
  Ptcl_BuildQuads(p, Identity(), Identity(), false);
  Ptcl_SetFrame(p, 1);
  ASSERT_EQ(Ptcl_BuildQuads(p, Identity(), Identity(), false), 1u);
  ExpectNear((Pos(p->vertices[0]) + Pos(p->vertices[3])) * 0.5f, {0, 0, 0});

  // Same record, frame and state map: with the flag off the matrix of the current frame counts
  // again, so the centre moves to x = 5.
  p->keepEmission = false;
  ASSERT_EQ(Ptcl_BuildQuads(p, Identity(), Identity(), false), 1u);
  ExpectNear((Pos(p->vertices[0]) + Pos(p->vertices[3])) * 0.5f, {5, 0, 0});
  Ptcl_Unload(&p);
}

// The angle is the rotation speed times the frame number: 0 at frame 0 and 90 degrees at frame 1.
// Edge 0 to 2 is twice the particle size of 1, and a zero dot product shows the quarter turn.
TEST(Ptcl3Quads, RotationSpeedTurnsTheQuadByFrame) {
  testsupport::Ptcl3Head head;
  head.rotationBase = 90;  // degrees per frame
  Ptcl3Fixture f(head, 2);
  ASSERT_EQ(f.Build(0), 1u);
  const D3DXVECTOR3 upright = Pos(f.p->vertices[2]) - Pos(f.p->vertices[0]);
  ASSERT_EQ(f.Build(1), 1u);
  const D3DXVECTOR3 turned = Pos(f.p->vertices[2]) - Pos(f.p->vertices[0]);
  // Same edge length, turned a quarter in the camera plane.
  EXPECT_NEAR(D3DXVec3Length(&upright), 2.0f, 1e-4f);
  EXPECT_NEAR(D3DXVec3Length(&turned), 2.0f, 1e-4f);
  EXPECT_NEAR(upright.dot(turned), 0.0f, 1e-4f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-4f);
}

TEST(Ptcl3Quads, SeededRandomGivesTheSameRotationsWithinTheRange) {
  testsupport::Ptcl3Head head;
  head.rotationBase = 10;
  head.rotationRange = 5;
  float first = 0;
  for (int run = 0; run < 2; ++run) {
    // Seeding again restarts the random sequence, and the new fixture brings an empty state map,
    // so particle 1 draws its speed afresh in both runs.
    Ptcl_SeedRandom(1234);
    Ptcl3Fixture f(head, 1);
    ASSERT_EQ(f.Build(0), 1u);
    const float speed = f.states.at(1).rotationSpeed;
    // The speed lies in base - range up to, but not including, base + range, here 5 to 15.
    EXPECT_GE(speed, 5.0f);
    EXPECT_LT(speed, 15.0f);
    if (run == 0) first = speed;
    else EXPECT_EQ(speed, first);
  }
}

TEST(Ptcl3Quads, CameraFacingQuadLiesInTheCameraPlane) {
  // A camera turned a quarter about y: its up stays y, it looks along x.
  D3DXMATRIX view = Identity();
  Common_Rotate(&view, 0, 3.14159265f / 2, 0);
  Ptcl3Fixture f({}, 1);
  ASSERT_EQ(f.Build(0, view), 1u);
  const D3DXVECTOR3 up = Pos(f.p->vertices[2]) - Pos(f.p->vertices[0]);
  const D3DXVECTOR3 side = Pos(f.p->vertices[1]) - Pos(f.p->vertices[0]);
  // The third column of the view holds the camera's depth axis in world space. Its sign does not
  // matter here, because the edges must be at right angles to it.
  const D3DXVECTOR3 back(-view._13, -view._23, -view._33);
  EXPECT_NEAR(up.dot(back), 0.0f, 1e-4f);
  EXPECT_NEAR(side.dot(back), 0.0f, 1e-4f);
  EXPECT_NEAR(up.y, 2.0f, 1e-4f);
}

// The direction comes from the difference between the positions of two builds, so the first build
// can give no quad, but it must store the position. From x = 0 to x = 4 the normalised direction
// is (1, 0, 0), and the up edge is that times the full edge length of 2.
TEST(Ptcl3Quads, TravelAlignedQuadFollowsTheDirectionOfTravel) {
  PtclSpec spec;
  spec.tag = "PTC3";
  spec.third.billboard = 1;
  spec.frames = {FrameOf({{3, 0, 0, 0, 0, 1}}), FrameOf({{3, 4, 0, 0, 0, 1}}), FrameOf({{3, 4, 0, 0, 0, 1}})};
  K5Ptcl3* p = Load<K5Ptcl3>(PtclBody(spec));
  ASSERT_NE(p, nullptr);
  Ptcl3StateMap states;
  p->states = &states;
  // Moves the scene 10 along z, so that the particle at the origin does not coincide with the eye.
  const D3DXMATRIX view = Translation(0, 0, -10);
  EXPECT_EQ(Ptcl_BuildQuads(p, Identity(), view, false), 0u) << "not drawn before it has moved";
  // In frame 2 the difference is zero and cannot be normalised, so the stored direction has to be
  // used again.
  for (uint32_t frame : {1u, 2u}) {  // frame 2: standing still keeps the direction
    Ptcl_SetFrame(p, frame);
    ASSERT_EQ(Ptcl_BuildQuads(p, Identity(), view, false), 1u);
    const D3DXVECTOR3 up = Pos(p->vertices[2]) - Pos(p->vertices[0]);
    ExpectNear(up, {2, 0, 0});
    ExpectNear(states.at(3).direction, {1, 0, 0});
  }
  Ptcl_Unload(&p);
}

}  // namespace ptcl_test
