/*
 * Writes motion bodies in four encodings, loads them with Motion_Load and samples bone matrices
 * with Motion_GetMatrix, which reads the frame stored in the motion itself. The tests check that
 * the encodings give the same poses, how keys and whole motions are blended, and that malformed
 * bodies leave nothing behind. g_nMotionCount is global, so a test has to unload what it loaded or
 * the counts checked by later tests in the same process would be off.
 */
#include "engine/3d/K5Motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SharedProcess.h"
#include "Test3D.h"
#include "engine/MyBitmap.h"

namespace k5motion_test {

using namespace test3d;

// Two rigid poses per bone: bone b at key 0 is a rotation about z by
// 0.1 (b + 1) and a translation (b, 0, 0); at key 1 the rotation doubles
// and the translation is (b, 10, 0).
chunk::Matrix Pose(uint32_t bone, int key) {
  // For example, bone 1 at key 1 is turned by 0.1 * 2 * 2 = 0.4.
  chunk::Matrix m = chunk::RotationZ(0.1f * static_cast<float>(bone + 1) * static_cast<float>(key + 1));
  m[12] = static_cast<float>(bone);
  m[13] = key == 0 ? 0.0f : 10.0f;
  return m;
}

// The record of a pose in an encoding.
std::vector<float> Record(const std::string& encoding, uint32_t bone, int key) {
  const chunk::Matrix m = Pose(bone, key);
  if (encoding == "ZKEY") {
    // A quaternion holds the sine and cosine of half the angle, hence 0.05 where Pose has 0.1:
    // bone 1 at key 1 is turned by 0.4 and gives 0.2 here. The translation follows, seven floats
    // in all.
    const float half = 0.05f * static_cast<float>(bone + 1) * static_cast<float>(key + 1);
    return {0.0f, 0.0f, std::sin(half), std::cos(half), m[12], m[13], m[14]};
  }
  // Twelve floats: the fourth column is left out, as it is 0, 0, 0, 1 in any rigid pose.
  if (encoding == "XKEY") return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10], m[12], m[13], m[14]};
  return Floats(m);
}

// Keys at frames 0 and 10 (or, with no tag, 11 frames each a key whose
// pose is key 0's up to frame 4 and key 1's from frame 5).
chunk::Motion TwoPoseMotion(const std::string& encoding) {
  chunk::Motion motion;
  motion.encoding = encoding;
  motion.bones = 2;
  motion.frames = 11;
  // Morph weights make the loader read on past what the tests look at; ReadsEveryBoneOfEveryKey
  // checks that no bytes are left.
  motion.morphs = 2;
  const std::vector<uint32_t> frames =
      encoding.empty() ? std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} : std::vector<uint32_t>{0, 10};
  for (uint32_t f : frames) {
    const int pose = (encoding.empty() ? f >= 5 : f == 10) ? 1 : 0;
    motion.keys.push_back({f, {Record(encoding, 0, pose), Record(encoding, 1, pose)}});
  }
  return motion;
}

// Unloading in TearDown also covers a test that stops at a failed assertion.
class MotionEncoding : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override {
    Motion_Unload(&motion);
    EXPECT_EQ(g_nMotionCount, 0);
  }
  K5Motion* motion = nullptr;
};

SHARES_A_PROCESS(MotionEncoding);

TEST_P(MotionEncoding, ReadsEveryBoneOfEveryKey) {
  const std::string body = chunk::MotionBody(TwoPoseMotion(GetParam()));
  CChunkReader reader = Reader(body);
  ASSERT_TRUE(Motion_Load(&motion, reader));
  EXPECT_EQ(g_nMotionCount, 1);
  EXPECT_EQ(reader.Left(), 0u) << "morph weights are read past";
  EXPECT_EQ(motion->boneCount, 2u);
  EXPECT_EQ(motion->frameCount, 11u);
  const bool everyFrame = GetParam().empty();
  // The same motion has 11 keys when each frame is stored and 2 when just the ends are, yet both
  // finish at frame 10.
  EXPECT_EQ(motion->keyCount, everyFrame ? 11u : 2u);
  EXPECT_EQ(motion->keys.back().frame, 10u);
  for (uint32_t bone = 0; bone < 2; ++bone) {
    D3DXMATRIX m;
    // The frame has to be set before sampling. Both frames used here fall on a key in all the
    // encodings, so the stored pose is expected without any blending.
    motion->frame = 0;
    Motion_GetMatrix(motion, bone, &m);
    EXPECT_TRUE(MatrixNear(m, ToMatrix(Pose(bone, 0)))) << "bone " << bone << " at frame 0";
    motion->frame = 10;
    Motion_GetMatrix(motion, bone, &m);
    EXPECT_TRUE(MatrixNear(m, ToMatrix(Pose(bone, 1)))) << "bone " << bone << " at frame 10";
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, MotionEncoding, ::testing::Values("KKEY", "ZKEY", "XKEY", ""),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // googletest does not accept an empty test name, so the encoding
                           // without a tag gets a name of its own.
                           return info.param.empty() ? std::string("KeyPerFrame") : info.param;
                         });

SHARES_A_PROCESS(Motion);

TEST(Motion, SamplesTheRigidBlendOfTheKeysAroundTheFrame) {
  chunk::Motion desc;
  desc.bones = 1;
  desc.frames = 20;
  const chunk::Matrix a = chunk::Translation(0, 0, 0);
  chunk::Matrix b = chunk::Translation(10, 4, 0);
  b[0] = 3.0f;  // a scale that the blend carries over element by element
  desc.keys = {{0, {Floats(a)}}, {10, {Floats(b)}}};
  const std::string body = chunk::MotionBody(desc);
  CChunkReader reader = Reader(body);
  K5Motion* motion = nullptr;
  ASSERT_TRUE(Motion_Load(&motion, reader));

  D3DXMATRIX m;
  // Halfway between the keys each element is the mean of the two: 10 gives 5, 4 gives 2, and the
  // scale of 1 and 3 gives 2.
  motion->frame = 5;
  Motion_GetMatrix(motion, 0, &m);
  EXPECT_FLOAT_EQ(m._41, 5.0f);
  EXPECT_FLOAT_EQ(m._42, 2.0f);
  EXPECT_FLOAT_EQ(m._11, 2.0f);
  EXPECT_FLOAT_EQ(m._44, 1.0f);
  // Frame 12 lies past the last key at 10 but inside the 20 frames, and the last pose holds.
  motion->frame = 12;
  Motion_GetMatrix(motion, 0, &m);
  EXPECT_TRUE(MatrixNear(m, ToMatrix(b)));
  // A bone past the bone count, and no motion at all, give the identity.
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  Motion_GetMatrix(motion, 1, &m);
  EXPECT_TRUE(MatrixNear(m, identity));
  Motion_GetMatrix(nullptr, 0, &m);
  EXPECT_TRUE(MatrixNear(m, identity));
  // For one bone and two keys this comes to 72 * 2 + 24 = 168 bytes.
  EXPECT_EQ(Motion_CalcuMemSize(motion), (64u + 8u) * 2u + 24u);
  Motion_Unload(&motion);
  EXPECT_EQ(motion, nullptr);
}

TEST(Motion, BlendMixesBothMotionsAtTheirOwnFrames) {
  K5Motion* first = nullptr;
  K5Motion* second = nullptr;
  const std::string a = chunk::MotionBody(chunk::UniformMotion(1, 3, chunk::Translation(4, 0, 0)));
  chunk::Motion moving = chunk::UniformMotion(1, 3, chunk::Translation(0, 8, 0));
  // Only the last frame has 16, so the result tells which frame was sampled: a quarter of 16 is 4,
  // while frame 0 would give 2.
  moving.keys[2].bones[0] = Floats(chunk::Translation(0, 16, 0));
  const std::string b = chunk::MotionBody(moving);
  CChunkReader ra = Reader(a), rb = Reader(b);
  ASSERT_TRUE(Motion_Load(&first, ra));
  ASSERT_TRUE(Motion_Load(&second, rb));
  // The weight sits on the motion being blended in. The first motion keeps the remaining 0.75, so
  // its x of 4 becomes 3.
  second->blendWeight = 0.25f;
  second->frame = 2;

  K5MotionTracker tracker{first, second};
  D3DXMATRIX m;
  ASSERT_TRUE(Motion_GetMatrix_Blend(&tracker, 0, &m));
  EXPECT_FLOAT_EQ(m._41, 3.0f);
  EXPECT_FLOAT_EQ(m._42, 4.0f);
  EXPECT_FLOAT_EQ(m._11, 1.0f);
  D3DXMATRIX untyped;
  // The CMyBitmap function of the same name takes the same tracker and must give the same matrix.
  ASSERT_TRUE(CMyBitmap::Motion_GetMatrix_Blend(&tracker, 0, &untyped));
  EXPECT_TRUE(MatrixNear(untyped, m));
  // With nothing to blend in, the first motion counts in full and x is 4 again.
  tracker.blend = nullptr;
  ASSERT_TRUE(Motion_GetMatrix_Blend(&tracker, 0, &m));
  EXPECT_FLOAT_EQ(m._41, 4.0f);
  tracker.motion = nullptr;
  EXPECT_FALSE(Motion_GetMatrix_Blend(&tracker, 0, &m));
  // Clearing the tracker's pointers freed nothing; the motions still belong to first and second.
  Motion_Unload(&first);
  Motion_Unload(&second);
}

TEST(Motion, LoadingOverAMotionUnloadsItFirst) {
  const std::string body = chunk::MotionBody(chunk::UniformMotion(1, 2, chunk::Identity()));
  K5Motion* motion = nullptr;
  // A reader moves forward as it is read, so the second load needs one of its own over the same
  // body.
  CChunkReader r1 = Reader(body), r2 = Reader(body);
  ASSERT_TRUE(Motion_Load(&motion, r1));
  ASSERT_TRUE(Motion_Load(&motion, r2));
  // Two loads leave one motion counted, so the first was given back and not just overwritten.
  EXPECT_EQ(g_nMotionCount, 1);
  Motion_Unload(&motion);
  EXPECT_EQ(g_nMotionCount, 0);
}

struct HostileMotion {
  const char* name;
  chunk::Motion motion;
};

void PrintTo(const HostileMotion& c, std::ostream* os) { *os << c.name; }

// Changes the count that is declared while the keys themselves stay as they were, so the body
// holds fewer than it promises.
chunk::Motion WithKeyCount(chunk::Motion m, uint32_t count) {
  m.keyCount = count;
  return m;
}

chunk::Motion WithBones(uint32_t bones, const std::string& encoding) {
  chunk::Motion m;
  m.encoding = encoding;
  m.bones = bones;
  m.frames = 1;
  // All bones get the record of bone 0 at key 0, which is why the thousand-bone test compares its
  // last bone with Pose(0, 0).
  m.keys.push_back({0, std::vector<std::vector<float>>(bones, Record(encoding, 0, 0))});
  return m;
}

class RefusedMotion : public ::testing::TestWithParam<HostileMotion> {};

SHARES_A_PROCESS(RefusedMotion);

// A refused load must leave the caller's pointer null and the global count unchanged, so there is
// nothing to unload afterwards.
TEST_P(RefusedMotion, FailsWithNothingKept) {
  const std::string body = chunk::MotionBody(GetParam().motion);
  CChunkReader reader = Reader(body);
  K5Motion* motion = nullptr;
  EXPECT_FALSE(Motion_Load(&motion, reader));
  EXPECT_EQ(motion, nullptr);
  EXPECT_EQ(g_nMotionCount, 0);
}

// 1001 bones is one more than the 1000 that AThousandBonesPassThroughTheCompactScratch expects to
// load, so the two tests hold the limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RefusedMotion,
    ::testing::Values(HostileMotion{"too_many_bones", WithBones(1001, "KKEY")},
                      HostileMotion{"too_many_bones_compact", WithBones(1001, "ZKEY")},
                      HostileMotion{"huge_key_count", WithKeyCount(TwoPoseMotion("KKEY"), 0x7FFFFFFF)},
                      HostileMotion{"huge_compact_key_count", WithKeyCount(TwoPoseMotion("XKEY"), 0xFFFFFFFF)},
                      HostileMotion{"key_count_one_too_many", [] {
                                      chunk::Motion m = WithKeyCount(TwoPoseMotion("ZKEY"), 3);
                                      // Without this the morph weights that follow the two real
                                      // keys could be read as part of the third.
                                      m.morphs = 0;
                                      return m;
                                    }()},
                      HostileMotion{"huge_morph_count", [] {
                                      chunk::Motion m = TwoPoseMotion("KKEY");
                                      // The keys are sound here, so the refusal has to come from
                                      // the morph count alone.
                                      m.morphCount = 0x40000000;
                                      return m;
                                    }()}));

TEST(Motion, EveryCutShortBodyIsRefused) {
  for (const char* encoding : {"KKEY", "ZKEY", "XKEY", ""}) {
    const std::string body = chunk::MotionBody(TwoPoseMotion(encoding));
    // Runs from an empty body to one byte short of the whole, so the morph weights at the end are
    // required as much as the header.
    for (size_t cut = 0; cut < body.size(); ++cut) {
      const std::string part = body.substr(0, cut);
      CChunkReader reader = Reader(part);
      K5Motion* motion = nullptr;
      ASSERT_FALSE(Motion_Load(&motion, reader)) << "encoding '" << encoding << "' cut at " << cut;
    }
  }
  EXPECT_EQ(g_nMotionCount, 0);
}

TEST(Motion, AThousandBonesPassThroughTheCompactScratch) {
  for (const char* encoding : {"ZKEY", "XKEY"}) {
    const std::string body = chunk::MotionBody(WithBones(1000, encoding));
    CChunkReader reader = Reader(body);
    K5Motion* motion = nullptr;
    ASSERT_TRUE(Motion_Load(&motion, reader)) << encoding;
    D3DXMATRIX m;
    // Bone 999 is the last one, the first to go wrong if the bones did not all fit. With a single
    // key there is no need to choose a frame.
    Motion_GetMatrix(motion, 999, &m);
    EXPECT_TRUE(MatrixNear(m, ToMatrix(Pose(0, 0)))) << encoding;
    Motion_Unload(&motion);
  }
}

TEST(Motion, AKeyPerFrameWithoutBonesKeepsNoKeys) {
  // Four billion frames of nothing: the count is kept, no memory is.
  chunk::Motion desc;
  desc.encoding = "";
  desc.bones = 0;
  desc.frames = 0xFFFFFFFF;
  const std::string body = chunk::MotionBody(desc);
  CChunkReader reader = Reader(body);
  K5Motion* motion = nullptr;
  ASSERT_TRUE(Motion_Load(&motion, reader));
  EXPECT_TRUE(motion->keys.empty());
  D3DXMATRIX m, identity;
  D3DXMatrixIdentity(&identity);
  // Bone 0 is already past a bone count of zero, so the identity comes back even though there are
  // no keys to look at.
  Motion_GetMatrix(motion, 0, &m);
  EXPECT_TRUE(MatrixNear(m, identity));
  Motion_Unload(&motion);
}

}  // namespace k5motion_test
