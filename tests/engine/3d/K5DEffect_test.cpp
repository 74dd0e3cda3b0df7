/*
 * Builds small chunk files in memory, loads them into a K5DEffectX and checks what was read, how
 * meshes and shapes find their motions, and how frames, colours, textures and binding reach the
 * parts. Load keeps both the file bytes and the effect in the fixture and releases the previous
 * effect first. TearDown releases the last one and then expects the global object counters at
 * zero, so an object left behind fails the test that made it. The bind tests add a model and a
 * motion, and the billboard tests call a free function with no effect at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectChunkWriter.h"
#include "EngineDevice.h"
#include "SharedProcess.h"
#include "Test3D.h"
#include "engine/3d/K5DEffectX.h"
#include "engine/3d/K5DMotionX.h"
#include "engine/3d/K5DObjX.h"
#include "engine/3d/K5Shape.h"

namespace k5deffect_test {

namespace chunk = testsupport::chunk;
using test3d::MatrixNear;
using test3d::ToMatrix;
using testsupport::PtclBody;

using Chunks = std::vector<std::pair<std::string, std::string>>;

// Owns at most one effect at a time. A reference returned by Load is dead after the next Load, so
// a test has to finish with the first effect before it loads another.
class EffectTest : public test3d::MemorySinkTest {
 protected:
  void SetUp() override {
    test3d::MemorySinkTest::SetUp();
    // The log goes to the test's own folder before anything is loaded, because some tests search
    // it for the message that a refused chunk or state block leaves.
    SetLogFolderPath(testsupport::DocDir());
  }
  void TearDown() override {
    // The effect has to go before the counters below are read. It is null in tests that never call
    // Load.
    if (m_effect) m_effect->Release();
    m_effect = nullptr;
    // Every object an effect loaded is gone with it.
    EXPECT_EQ(g_nEffectModelCount, 0);
    EXPECT_EQ(g_nPtclCount, 0);
    EXPECT_EQ(g_nPhyCount, 0);
    EXPECT_EQ(g_nMotionCount, 0);
    EXPECT_EQ(g_nShapeCount, 0);
    EXPECT_EQ(g_nSMotionCount, 0);
    test3d::MemorySinkTest::TearDown();
  }

  // Expects LoadFromMemory to succeed even for files with a bad chunk, since such a chunk only
  // ends the reading and is not a failure of the load. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  K5DEffectX& Load(const Chunks& chunks, const char* name = "effect.k3d") {
    m_file = chunk::File(chunks);
    if (m_effect) m_effect->Release();
    m_effect = new K5DEffectX;
    EXPECT_TRUE(m_effect->LoadFromMemory(reinterpret_cast<const uint8_t*>(m_file.data()), m_file.size(), name));
    return *m_effect;
  }

  // The tag is given here as well as in the chunk list, and callers pass the same one to both. The
  // frames value becomes the length of the system: 45 here comes back as 45 from GetMaxFrames.
  static std::string Ptcl(const std::string& tag, int frames = 1) {
    return PtclBody(testsupport::OneParticle(tag, 0, 0, 0, 1, frames));
  }
  static std::string Square(const std::string& name = "square") {
    return testsupport::SquareMeshBody(name, -1, -1, 1, 1);
  }
  static std::string Segment() { return testsupport::SegmentShapeBody({{0, 0, 0}}, {{1, 0, 0}}); }

  // A member rather than a local, so that the bytes outlive Load and a test can shorten them and
  // read them again into the same effect.
  std::string m_file;
  K5DEffectX* m_effect = nullptr;
};

// Ties a chunk tag to the getter that counts its objects. The getter is a plain function pointer,
// so the lambdas in the value list may not capture anything.
struct KindLimit {
  const char* tag;
  uint32_t (*amount)(K5DEffectX&);
};

// Uses WithParamInterface because EffectTest already derives from testing::Test, and TestWithParam
// would bring in that base a second time.
class EffectKindLimit : public EffectTest, public testing::WithParamInterface<KindLimit> {};

SHARES_A_PROCESS(EffectKindLimit);

// Forty chunks of one kind keep 32; the reading ends there, so a chunk after
// them is not read either.
TEST_P(EffectKindLimit, KeepsThirtyTwoAndStops) {
  const std::string tag = GetParam().tag;
  // A mesh tag needs a mesh body and SHAP a shape body. The three particle tags share one builder,
  // which is told the tag.
  const std::string body = tag == "PHY3"   ? Square()
                           : tag == "SHAP" ? Segment()
                                           : Ptcl(tag);
  Chunks chunks(40, {tag, body});
  // The last chunk is of a kind other than the forty before it: PTCX after a run of PTCL, PTCL
  // after the rest. If it were read, it would show in a different count from the one being filled.
  chunks.push_back({tag == "PTCL" ? "PTCX" : "PTCL", tag == "PTCL" ? Ptcl("PTCX") : Ptcl("PTCL")});
  K5DEffectX& effect = Load(chunks);
  EXPECT_EQ(GetParam().amount(effect), 32u);
  // A run of PTCL gives 32 + 0 and a run of PTCX 0 + 32, while the other kinds give 0 + 0. Reading
  // the extra chunk would turn these into 33 or 1.
  EXPECT_EQ(effect.GetPtclAmount() + effect.GetPtcl2Amount(), tag == "PTCL" ? 32u : tag == "PTCX" ? 32u : 0u);
}

// The tag is also the test's name suffix, which works because the tags hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectKindLimit,
    testing::Values(KindLimit{"PTCL", [](K5DEffectX& e) { return e.GetPtclAmount(); }},
                    KindLimit{"PTCX", [](K5DEffectX& e) { return e.GetPtcl2Amount(); }},
                    KindLimit{"PTC3", [](K5DEffectX& e) { return e.GetPtcl3Amount(); }},
                    KindLimit{"SHAP", [](K5DEffectX& e) { return e.GetShapeAmount(); }},
                    KindLimit{"PHY3", [](K5DEffectX& e) { return e.GetPhyAmount(); }}),
    [](const testing::TestParamInfo<KindLimit>& info) { return std::string(info.param.tag); });

SHARES_A_PROCESS(EffectTest);

// The first MOTI goes to the first PHY3 and the first SMOT to the first SHAP, wherever they stand
// in the file; here the MOTI comes before its mesh. Meshes and shapes are counted apart, and the
// unknown ZZZZ chunk is stepped over without ending the reading.
TEST_F(EffectTest, PairsMeshesAndShapesWithTheirMotionsByIndex) {
  K5DEffectX& effect = Load({{"MOTI", testsupport::StillMotionBody(30)},
                             {"PHY3", Square("a")},
                             {"SHAP", Segment()},
                             {"PHY3", Square("b")},
                             {"SMOT", chunk::ShapeMotionBody({chunk::Identity(), chunk::Identity()})},
                             {"ZZZZ", "skipped"},
                             {"SHAP", Segment()},
                             {"PTCL", Ptcl("PTCL", 45)}});
  ASSERT_EQ(effect.GetPhyAmount(), 2u);
  ASSERT_EQ(effect.GetShapeAmount(), 2u);
  EXPECT_NE(effect.GetPhy(0)->motion, nullptr);
  EXPECT_EQ(effect.GetPhy(1)->motion, nullptr) << "no second MOTI chunk";
  EXPECT_EQ(effect.GetPhy(1)->name, "b");
  EXPECT_EQ(effect.GetPhyFrames(0), 30u);
  EXPECT_EQ(effect.GetPhyFrames(1), 0u);
  ASSERT_NE(effect.GetShape(0)->motion, nullptr);
  EXPECT_EQ(effect.GetShape(0)->motion->frameCount, 2u);
  EXPECT_EQ(effect.GetShape(1)->motion, nullptr);
  // 45 comes from the particle system, which is longer than the 30 frames of the mesh motion and
  // the 2 of the shape motion.
  EXPECT_EQ(effect.GetMaxFrames(), 45u);
  EXPECT_EQ(g_nEffectModelCount, 2);
}

// A system with room for no particles is refused. The good PTCL and SHAP chunks behind it are not
// read, so one system and no shape remain.
TEST_F(EffectTest, ABadChunkEndsTheReadingWithWhatCameBefore) {
  testsupport::PtclSpec tooMany = testsupport::OneParticle("PTCL", 0, 0, 0, 1);
  tooMany.maxParticles = 0;
  // The shape's body is three bytes short before it is wrapped as a chunk, so it is the shape
  // reader that runs out of data.
  std::string cut = Segment();
  cut.resize(cut.size() - 3);
  K5DEffectX& effect =
      Load({{"PTCL", Ptcl("PTCL")}, {"PTCL", PtclBody(tooMany)}, {"PTCL", Ptcl("PTCL")}, {"SHAP", Segment()}});
  EXPECT_EQ(effect.GetPtclAmount(), 1u);
  EXPECT_EQ(effect.GetShapeAmount(), 0u);

  // This Load releases the first effect, so its reference must not be used from here on. The name
  // passed in is the one expected inside the log message.
  K5DEffectX& second = Load({{"SHAP", Segment()}, {"SHAP", cut}, {"PTCL", Ptcl("PTCL")}}, "bad_shape.k3d");
  EXPECT_EQ(second.GetShapeAmount(), 1u);
  EXPECT_EQ(second.GetPtclAmount(), 0u);
  EXPECT_NE(testsupport::ReadTodaysLog().find("Bad Shape Data in Effect [bad_shape.k3d]"), std::string::npos);
}

// Ten bytes off the end leave the second body shorter than its chunk says. The same effect is
// loaded again and ends with one system, not three, so a load drops what the effect held before.
TEST_F(EffectTest, ABodyRunningPastTheFileEndsTheReading) {
  K5DEffectX& effect = Load({{"PTCL", Ptcl("PTCL")}, {"PTCL", Ptcl("PTCL")}});
  m_file.resize(m_file.size() - 10);
  EXPECT_TRUE(effect.LoadFromMemory(reinterpret_cast<const uint8_t*>(m_file.data()), m_file.size(), "cut"));
  EXPECT_EQ(effect.GetPtclAmount(), 1u);
}

TEST_F(EffectTest, CreateFailsOnlyForAFileThatCannotBeRead) {
  EXPECT_EQ(EffectCreate(nullptr), nullptr);
  EXPECT_EQ(EffectCreate("data/effect/missing.k3d"), nullptr);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/data/effect/e.k3d",
                                     chunk::File({{"PTCL", Ptcl("PTCL")}, {"PTCX", Ptcl("PTCX")}})));
  // This effect is not stored in the fixture, so the test has to release it itself before TearDown
  // looks at the counters.
  K5DEffect* effect = EffectCreate("data/effect/e.k3d");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetPtclAmount(), 1u);
  EXPECT_TRUE(effect->Reload("data/effect/e.k3d"));
  // Two systems after the reload, not four: the old ones are freed when the file is read again.
  EXPECT_EQ(g_nPtclCount, 2);
  effect->Release();
}

TEST_F(EffectTest, SetColorGivesEveryMeshTheChannelsOverTwoFiftyFive) {
  K5DEffectX& effect = Load({{"PHY3", Square()}, {"PHY3", Square()}});
  // The colour is packed as alpha, red, green, blue, but the mesh stores red first and alpha last.
  // 0x80 is 128, so alpha becomes 128 / 255, about 0.502.
  effect.SetColor(0x80FF0000);
  for (uint32_t i = 0; i < 2; ++i) {
    const float* c = effect.GetPhy(i)->color;
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[1], 0.0f);
    EXPECT_FLOAT_EQ(c[2], 0.0f);
    EXPECT_FLOAT_EQ(c[3], 128.0f / 255.0f);
  }
}

// An index past the last system or mesh is ignored by the setters and gives 0 from the getters. A
// frame number past the end is different: it wraps by the length of each part.
TEST_F(EffectTest, FramesOutsideTheCountsDoNothing) {
  K5DEffectX& effect = Load({{"PTCL", Ptcl("PTCL", 4)}, {"PHY3", Square()}, {"MOTI", testsupport::StillMotionBody(8)}});
  effect.SetPtclCurFrame(1, 2);
  effect.SetPhyCurFrame(1, 2);
  EXPECT_EQ(effect.GetPtclFrames(1), 0u);
  EXPECT_EQ(effect.GetPhyFrames(5), 0u);
  // Frame 6 of a 4-frame system is 6 mod 4 = 2.
  effect.SetPtclCurFrame(0, 6);
  EXPECT_EQ(effect.GetPtcl(0)->currentFrame, 2u);
  // One frame number serves all parts, each wrapped by its own length: 13 mod 4 = 1 for the
  // particles and 13 mod 8 = 5 for the mesh motion.
  effect.SetFrame(13);
  EXPECT_EQ(effect.GetPtcl(0)->currentFrame, 1u);
  EXPECT_EQ(effect.GetPhy(0)->motion->frame, 5u);
}

TEST_F(EffectTest, AnimationCentreIsTheMeanOfTheBones) {
  K5DEffectX& none = Load({{"PTCL", Ptcl("PTCL")}});
  D3DXVECTOR3 centre(7, 7, 7);
  EXPECT_FALSE(none.GetAnimationCenter(&centre));

  // The two bones stand at (2, 0, 4) and (4, 2, 0), so the mean is (3, 1, 2). Without a mesh that
  // has a motion, as above, there is nothing to average and the call returns false.
  K5DEffectX& effect = Load({{"PHY3", Square()},
                             {"PHY3", Square()},
                             {"MOTI", testsupport::StillMotionBody(1, chunk::Translation(2, 0, 4))},
                             {"MOTI", testsupport::StillMotionBody(1, chunk::Translation(4, 2, 0))}});
  ASSERT_TRUE(effect.GetAnimationCenter(&centre));
  EXPECT_FLOAT_EQ(centre.x, 3.0f);
  EXPECT_FLOAT_EQ(centre.y, 1.0f);
  EXPECT_FLOAT_EQ(centre.z, 2.0f);
}

TEST_F(EffectTest, TexturesAndGravityReachEverySystem) {
  K5DEffectX& effect = Load({{"PHY3", Square()}, {"SHAP", Segment()}, {"PTCL", Ptcl("PTCL")},
                             {"PTCX", Ptcl("PTCX")}, {"PTC3", Ptcl("PTC3")}, {"PTC3", Ptcl("PTC3")}});
  effect.SetTexture(9);
  EXPECT_EQ(effect.GetPhy(0)->textureId, 9);
  EXPECT_EQ(effect.GetShape(0)->textureId, 9);
  EXPECT_EQ(effect.GetPtcl(0)->textureId, 9);
  EXPECT_EQ(effect.GetPtcl2(0)->textureId, 9);
  EXPECT_EQ(effect.GetPtcl3(1)->textureId, 9);
  // A null texture object leaves the id 9 in place.
  effect.SetTexture(static_cast<K5DTexture*>(nullptr));
  EXPECT_EQ(effect.GetPhy(0)->textureId, 9);
  effect.SetGravity({0, -9, 0});
  effect.SetExternalSpeed({1, 0, 0});
  EXPECT_EQ(effect.GetPtcl3(1)->gravity.y, -9.0f);
  EXPECT_EQ(effect.GetPtcl3(0)->externalSpeed.x, 1.0f);
}

// A model of one square mesh "body" whose bone 0 slides from x 0 to x 10
// over frames 0 to 10.
class EffectBindTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    const std::string model = chunk::File({{"PHY3", testsupport::SquareMeshBody("body", -1, -1, 1, 1)}});
    const Matrix16 still = chunk::Identity();
    const Matrix16 slid = chunk::Translation(10, 0, 0);
    chunk::Motion motion;
    motion.keys = {{0, {{still.begin(), still.end()}}}, {10, {{slid.begin(), slid.end()}}}};
    // Keys at 0 and 10 span eleven frames, as both ends count.
    motion.frames = 11;
    const std::string motionFile = chunk::File({{"MOTI", chunk::MotionBody(motion)}});
    ASSERT_TRUE(m_model->CreateFromMemory(reinterpret_cast<const uint8_t*>(model.data()), model.size(), nullptr));
    ASSERT_TRUE(m_motion->CreateFromMemory(reinterpret_cast<const uint8_t*>(motionFile.data()), motionFile.size()));
    m_model->SetMotion(m_motion);
    // SetFrame acts on the motion the model holds, so it comes after SetMotion. Frame 5 puts the
    // bone at x 5, and the move below adds 100, which gives the 105 the tests expect.
    m_model->SetFrame(5);
    m_model->Move(100, 0, 0);
  }
  // Both objects must be gone before the base TearDown, which expects no mesh and no motion to be
  // left.
  void TearDown() override {
    m_model->Release();  // unlocks the motion first
    m_motion->Release();
    EffectTest::TearDown();
  }

  using Matrix16 = testsupport::Matrix16;
  K5DObjX* m_model = new K5DObjX;
  K5DMotionX* m_motion = new K5DMotionX;
};

SHARES_A_PROCESS(EffectBindTest);

TEST_F(EffectBindTest, FollowsThePartsBoneOnTheModel) {
  K5DEffectX& effect = Load({{"PTCL", Ptcl("PTCL")}});
  const D3DXMATRIX extra = ToMatrix(chunk::Translation(0, 0, 3));
  struct Case {
    const char* part;
    bool identity;
    const D3DXMATRIX* extra;
    D3DXVECTOR3 at;
  } cases[] = {
      {"body", false, nullptr, {105, 0, 0}},  // the bone half-way, then the model's place
      {"BODY", false, nullptr, {105, 0, 0}},  // names compare without case
      {"arm", false, nullptr, {105, 0, 0}},   // an unknown part takes mesh 0
      {"body", true, nullptr, {100, 0, 0}},   // identity: the model's place without the bone
      {"", false, nullptr, {100, 0, 0}},      // no part: the model itself
      {"body", false, &extra, {105, 0, 3}},
      {nullptr, false, &extra, {100, 0, 3}},
  };
  for (const Case& c : cases) {
    // One effect is bound again for each case, so Bind has to replace the world matrix. If it
    // multiplied onto the old one, the second case would land at x 210.
    effect.Bind(m_model, c.part, c.identity, c.extra);
    const D3DXMATRIX& w = effect.GetWorldMatrix();
    EXPECT_NEAR(w._41, c.at.x, 1e-4f) << (c.part ? c.part : "null");
    EXPECT_NEAR(w._42, c.at.y, 1e-4f);
    EXPECT_NEAR(w._43, c.at.z, 1e-4f);
  }
}

TEST_F(EffectBindTest, MissingModelMeshOrMotionStandsAsTheIdentity) {
  K5DEffectX& effect = Load({{"PTCL", Ptcl("PTCL")}});
  effect.Bind(nullptr, "body", false, nullptr);
  EXPECT_TRUE(MatrixNear(effect.GetWorldMatrix(), ToMatrix(chunk::Identity())));

  K5DObjX empty;
  effect.Bind(&empty, "body", false, nullptr);
  EXPECT_TRUE(MatrixNear(effect.GetWorldMatrix(), ToMatrix(chunk::Identity())));

  // A model with a mesh but no motion: only the bone's part counts as the identity, so the model's
  // own place (0, 7, 0) still comes through.
  K5DObjX still;
  const std::string model = chunk::File({{"PHY3", testsupport::SquareMeshBody("body", -1, -1, 1, 1)}});
  ASSERT_TRUE(still.CreateFromMemory(reinterpret_cast<const uint8_t*>(model.data()), model.size(), nullptr));
  still.Move(0, 7, 0);
  effect.Bind(&still, "body", false, nullptr);
  EXPECT_TRUE(MatrixNear(effect.GetWorldMatrix(), ToMatrix(chunk::Translation(0, 7, 0))));
}

TEST_F(EffectTest, StateBlocksAreMadeForOneEffect) {
  K5DEffectX& effect = Load({{"PTCX", Ptcl("PTCX")}, {"PTCX", Ptcl("PTCX")}, {"PTC3", Ptcl("PTC3")}, {"SHAP", Segment()}});
  std::unique_ptr<K5PtclInfo> ids = effect.CreatePtclInfo();
  std::unique_ptr<K5Ptcl3Info> thirds = effect.CreatePtcl3Info();
  std::unique_ptr<K5ShapeInfo> shapes = effect.CreateShapeInfo();
  ASSERT_TRUE(ids && thirds && shapes);
  EXPECT_EQ(ids->count, 2u);
  EXPECT_EQ(thirds->count, 1u);
  ASSERT_EQ(shapes->shapes.size(), 1u);
  EXPECT_EQ(shapes->shapes[0].pairs.size(), effect.GetShape(0)->pairs.size());

  // Each system gets a pointer into the block, not a copy, so the block must live as long as the
  // effect uses it.
  effect.SetPtclInfo(ids.get());
  EXPECT_EQ(effect.GetPtcl2(1)->states, &ids->maps[1]);

  // Blocks of an effect with other counts or ring sizes are refused.
  auto small = Ptcl_CreateInfo(1);
  effect.SetPtclInfo(small.get());
  EXPECT_EQ(effect.GetPtcl2(1)->states, &ids->maps[1]);
  // Too many entries are refused just like too few: three against one system, and the states
  // pointer stays null.
  auto wide = Ptcl3_CreateInfo(3);
  effect.SetPtcl3Info(wide.get());
  EXPECT_EQ(effect.GetPtcl3(0)->states, nullptr);
  K5ShapeInfo other;
  // The number of shapes matches here, so the refusal comes from the ring size alone. Write
  // position 2 would show if any part of the block had been taken over.
  other.shapes.resize(1);
  other.shapes[0].pairs.resize(3);
  other.shapes[0].writePos = 2;
  effect.RestoreShapeInfo(&other);
  EXPECT_EQ(effect.GetShape(0)->pairs.size(), shapes->shapes[0].pairs.size());
  EXPECT_EQ(effect.GetShape(0)->writePos, 0u);
  EXPECT_NE(testsupport::ReadTodaysLog().find("made for another effect"), std::string::npos);

  // A kind with no systems in the effect yields a null block, which callers have to expect.
  K5DEffectX& bare = Load({{"PTCL", Ptcl("PTCL")}});
  EXPECT_EQ(bare.CreatePtclInfo(), nullptr);
  EXPECT_EQ(bare.CreatePtcl3Info(), nullptr);
  EXPECT_EQ(bare.CreateShapeInfo(), nullptr);
}

// Mode 1 points the facing row straight at the camera and tilts the up row to match. Mode 2 keeps
// up fixed and turns only about the vertical. Mode 3 keeps up fixed but still points at the
// camera, so its rows are not all perpendicular.
struct BillboardCase {
  int mode;
  bool upIsDown;      // the up row stays (0, 0, -1)
  bool facesLevel;    // the row to the camera has no z
};

class EffectBillboard : public testing::TestWithParam<BillboardCase> {};

SHARES_A_PROCESS(EffectBillboard);

TEST_P(EffectBillboard, TurnsTowardsTheCamera) {
  const D3DXVECTOR3 at(1, 2, 3);
  const D3DXVECTOR3 camera(1, -8, 13);  // behind and above: seen from y -1000 with some tilt
  const D3DXMATRIX b = Effect_BillboardMatrix(at, camera, GetParam().mode);
  // The first three rows are the side, up and facing axes, and the fourth is the position.
  const D3DXVECTOR3 s(b._11, b._12, b._13), u(b._21, b._22, b._23), t(b._31, b._32, b._33);
  EXPECT_FLOAT_EQ(b._41, 1.0f);
  EXPECT_FLOAT_EQ(b._43, 3.0f);
  EXPECT_FLOAT_EQ(b._44, 1.0f);
  EXPECT_NEAR(D3DXVec3Length(&s), 1.0f, 1e-5f);
  EXPECT_NEAR(s.dot(t), 0.0f, 1e-5f);
  EXPECT_NEAR(s.z, 0.0f, 1e-5f) << "the side stays level";
  if (GetParam().upIsDown) {
    EXPECT_FLOAT_EQ(u.z, -1.0f);
  } else {
    EXPECT_NEAR(u.dot(t), 0.0f, 1e-5f);
    EXPECT_NEAR(u.dot(s), 0.0f, 1e-5f);
  }
  const D3DXVECTOR3 toCamera = camera - at;
  if (GetParam().facesLevel) {
    EXPECT_NEAR(t.z, 0.0f, 1e-5f);
    EXPECT_GT(t.dot(toCamera), 0.0f);
  } else {
    // The camera is (0, -10, 10) away, so a unit facing row of about (0, -0.707, 0.707) gives
    // 14.14 / 14.14 = 1.
    EXPECT_NEAR(t.dot(toCamera) / D3DXVec3Length(&toCamera), 1.0f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, EffectBillboard,
                         testing::Values(BillboardCase{1, false, false}, BillboardCase{2, true, true},
                                         BillboardCase{3, true, false}));

}  // namespace k5deffect_test
