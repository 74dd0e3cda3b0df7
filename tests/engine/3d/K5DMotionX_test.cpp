/*
 * Writes motion files to the test folder, opens them through MotionCreate and checks what a
 * K5DMotionX keeps of them, how its life locks count and which skeletons it accepts. The Create
 * helper rewrites one file and stores the object in the fixture; TearDown releases that object and
 * expects the counters of objects, memory and motions back at zero. The last test works with two
 * motion objects, which must share one skeleton before the offset between their pelvis bones can
 * be computed.
 */
#include "engine/3d/K5DMotionX.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "Test3D.h"
#include "engine/3d/K5DSkeleton.h"

namespace k5dmotionx_test {

using namespace test3d;

// A skeleton as a body-part system would supply one.
class TestSkeleton : public K5DSkeleton {
 public:
  // Fills the base class's public fields directly, so a test can later change them on the same
  // object.
  TestSkeleton(int parts, int body, int pelvis, uint32_t bones) : m_parts(parts) {
    m_nBodyIndex = body;
    m_nPelvisBoneID = pelvis;
    m_nMotionBoneCount = bones;
  }
  int GetPartCount() const override { return m_parts; }

 private:
  int m_parts;
};

// Bones come before frames in the arguments, and one matrix serves for the whole motion.
std::string MotionChunk(uint32_t bones, uint32_t frames, const chunk::Matrix& m) {
  return chunk::MotionBody(chunk::UniformMotion(bones, frames, m));
}

class MotionObject : public ::testing::Test {
 protected:
  void SetUp() override { UseTestFolders(); }
  void TearDown() override {
    if (motion) motion->Release();
    EXPECT_EQ(g_n3DMotionCount, 0);
    EXPECT_EQ(g_n3DMotionMem, 0);
    EXPECT_EQ(g_nMotionCount, 0);
  }

  // The file is written in lower case but opened with capitals and a backslash, so these tests
  // also depend on the path being normalised. The result overwrites the motion member, so an
  // earlier object must be released first. It is null when no motion could be read.
  K5DMotionX* Create(const std::string& file) {
    EXPECT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/motion/test.mot", file));
    motion = static_cast<K5DMotionX*>(MotionCreate("Motion\\Test.mot", false));
    return motion;
  }

  K5DMotionX* motion = nullptr;
};

SHARES_A_PROCESS(MotionObject);

TEST_F(MotionObject, KeepsTheFirstSixteenMotionsAndSkipsOtherChunks) {
  std::vector<std::pair<std::string, std::string>> chunks = {{"INFO", "anything"}};
  // Motion i has i + 1 frames and stands at x = i, so a motion's length and its matrix both tell
  // which chunk it came from.
  for (uint32_t i = 0; i < 18; ++i) chunks.push_back({"MOTI", MotionChunk(2, i + 1, chunk::Translation(i, 0, 0))});
  ASSERT_NE(Create(chunk::File(chunks)), nullptr);
  EXPECT_EQ(motion->GetMotionAmount(), 16u);
  // The longest motion kept has 16 frames; the two dropped ones would have had 17 and 18.
  EXPECT_EQ(motion->GetFrameAmount(), 16u);
  EXPECT_EQ(g_n3DMotionCount, 1);
  // Each frame costs two bone matrices of 64 bytes plus 8, and each motion 24 more. The frames 1
  // to 16 add up to 136, so the sum is 136 * 136 + 16 * 24 = 18880.
  EXPECT_EQ(static_cast<uint32_t>(g_n3DMotionMem), [] {
    uint32_t sum = 0;
    for (uint32_t frames = 1; frames <= 16; ++frames) sum += (2 * 64 + 8) * frames + 24;
    return sum;
  }());
  ASSERT_NE(motion->GetMotion(15), nullptr);
  EXPECT_EQ(motion->GetMotion(15)->frameCount, 16u);
  EXPECT_EQ(motion->GetMotion(16), nullptr);
  EXPECT_EQ(motion->GetMotion(-1), nullptr);
  EXPECT_EQ(motion->GetMotionKeyFrames(3), 4u);
  EXPECT_EQ(motion->GetMotionKeyFrames(16), 0u);
  // Motion 3 has frames 0 to 3, so this is its last key and frame 4 below is out of range. The
  // pointer leads to the bones of that frame, and key[1] is bone 1.
  const D3DXMATRIX* key = motion->GetKeyFrameMatrix(3, 3);
  ASSERT_NE(key, nullptr);
  EXPECT_FLOAT_EQ(key[1]._41, 3.0f);
  EXPECT_EQ(motion->GetKeyFrameMatrix(3, 4), nullptr);
  EXPECT_EQ(motion->GetKeyFrameMatrix(20, 0), nullptr);
  EXPECT_STREQ(motion->GetDataBaseName(), "");
}

TEST_F(MotionObject, AFailedMotionEndsTheReading) {
  // Two bytes missing at the end make the motion unreadable. The good one behind it is not
  // reached, so only the first stays.
  std::string bad = MotionChunk(1, 1, chunk::Identity());
  bad.resize(bad.size() - 2);
  ASSERT_NE(Create(chunk::File({{"MOTI", MotionChunk(1, 2, chunk::Identity())},
                                {"MOTI", bad},
                                {"MOTI", MotionChunk(1, 3, chunk::Identity())}})),
            nullptr);
  EXPECT_EQ(motion->GetMotionAmount(), 1u);
  // Nothing readable, or no file at all: no object.
  motion->Release();
  // Create overwrites this pointer, and TearDown must not release the old object twice if the next
  // Create gives null.
  motion = nullptr;
  EXPECT_EQ(Create(chunk::File({{"MOTI", bad}})), nullptr);
  EXPECT_EQ(MotionCreate("motion/missing.mot", false), nullptr);
  EXPECT_EQ(MotionCreate(nullptr, false), nullptr);
}

TEST_F(MotionObject, ReloadReadsTheFileAgain) {
  ASSERT_NE(Create(chunk::File({{"MOTI", MotionChunk(1, 2, chunk::Identity())}})), nullptr);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/motion/test.mot",
                                     chunk::File({{"MOTI", MotionChunk(1, 5, chunk::Identity())},
                                                  {"MOTI", MotionChunk(1, 5, chunk::Identity())}})));
  // The object reads the new file in place: two motions replace the one, and the object counter
  // stays at 1.
  ASSERT_TRUE(motion->Reload("motion/test.mot"));
  EXPECT_EQ(motion->GetMotionAmount(), 2u);
  EXPECT_EQ(g_n3DMotionCount, 1);
}

TEST_F(MotionObject, LifeLocksCount) {
  ASSERT_NE(Create(chunk::File({{"MOTI", MotionChunk(1, 1, chunk::Identity())}})), nullptr);
  EXPECT_FALSE(motion->IsLifeLocked());
  // Unlocking without a lock must not take the count below zero, or the next lock would not hold.
  motion->LockLife(false);  // logged, nothing changes
  EXPECT_EQ(motion->LockCount(), 0);
  // Two locks need two unlocks; after the first the count is 1 and the object is still locked.
  motion->LockLife(true);
  motion->LockLife(true);
  motion->LockLife(false);
  EXPECT_TRUE(motion->IsLifeLocked());
  motion->LockLife(false);
  EXPECT_FALSE(motion->IsLifeLocked());
}

TEST_F(MotionObject, TakesOnlyASkeletonThatFits) {
  ASSERT_NE(Create(chunk::File({{"MOTI", MotionChunk(1, 1, chunk::Identity())},
                                {"MOTI", MotionChunk(3, 1, chunk::Identity())}})),
            nullptr);
  // There are two motions, so a skeleton must have two parts and a body index of 0 or 1. The
  // others fail on three parts, on body index 2 and on body index -1.
  TestSkeleton fits(2, 1, 0, 3), wrongParts(3, 1, 0, 3), bodyPastMotions(2, 2, 0, 3), noBody(2, -1, 0, 3);
  EXPECT_TRUE(motion->SetSkeleton(&fits));
  EXPECT_EQ(motion->GetSkeleton(), &fits);
  // A refused skeleton does not leave the earlier one in place: after the first refusal
  // GetSkeleton gives null, not the one that fitted.
  for (TestSkeleton* s : {&wrongParts, &bodyPastMotions, &noBody}) {
    EXPECT_FALSE(motion->SetSkeleton(s));
    EXPECT_EQ(motion->GetSkeleton(), nullptr);
  }
  // Null is a valid way to take the skeleton off. The calls after it all need one and return
  // false.
  EXPECT_TRUE(motion->SetSkeleton(nullptr));
  EXPECT_FALSE(motion->ApplyDynamicSkeleton(nullptr));
  EXPECT_FALSE(motion->ResetTrackerState());
  D3DXMATRIX m;
  EXPECT_FALSE(motion->GetCurrentSkeletonBoneMatrix(0, &m));
  EXPECT_FALSE(motion->SetCurrentSkeletonBoneMatrix(0, &m));
}

TEST_F(MotionObject, SkeletonOffsetMovesThePelvisOntoTheBaseMotions) {
  // Motion 1 of each object has the skeleton's 3 bones; bone 2 is the pelvis.
  chunk::Matrix pelvisHere = chunk::RotationZ(0.5f);
  // Elements 12 and 13 are the x and y of the translation row. With the rotation as well, the
  // inverse is more than a negated move.
  pelvisHere[12] = 1, pelvisHere[13] = 2;
  const chunk::Matrix pelvisBase = chunk::Translation(10, 0, 5);
  ASSERT_NE(Create(chunk::File({{"MOTI", MotionChunk(1, 1, chunk::Identity())},
                                {"MOTI", MotionChunk(3, 1, pelvisHere)}})),
            nullptr);
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/motion/base.mot",
                                     chunk::File({{"MOTI", MotionChunk(1, 1, chunk::Identity())},
                                                  {"MOTI", MotionChunk(3, 1, pelvisBase)}})));
  K5DMotion* base = MotionCreate("motion/base.mot", false);
  ASSERT_NE(base, nullptr);

  D3DXMATRIX out;
  SetLogFolderPath(testsupport::DocDir());
  EXPECT_FALSE(motion->CalcuSkeletonOffsetMatrix(base, &out)) << "no skeleton";
  EXPECT_NE(testsupport::ReadTodaysLog().find("IF_NOT(m_pSkeleton && p3DBasedMotion)"), std::string::npos);
  // Body index 0 names the one-bone motion, while the skeleton has three bones. The offset must
  // therefore find its motion by bone count, which picks motion 1.
  TestSkeleton skeleton(2, 0, -1, 3);
  ASSERT_TRUE(motion->SetSkeleton(&skeleton));
  EXPECT_FALSE(motion->CalcuSkeletonOffsetMatrix(base, &out)) << "the base motion has another skeleton";
  ASSERT_TRUE(base->SetSkeleton(&skeleton));
  EXPECT_FALSE(motion->CalcuSkeletonOffsetMatrix(base, &out)) << "no pelvis";
  EXPECT_NE(testsupport::ReadTodaysLog().find("m_pSkeleton->m_nPelvisBoneID != -1"), std::string::npos);
  // Both objects hold a pointer to this skeleton, so a change to its fields reaches them without
  // another SetSkeleton.
  skeleton.m_nPelvisBoneID = 2;
  // No motion in either file has four bones, so the search by bone count finds nothing.
  skeleton.m_nMotionBoneCount = 4;
  EXPECT_FALSE(motion->CalcuSkeletonOffsetMatrix(base, &out)) << "no motion of the skeleton's bone count";
  skeleton.m_nMotionBoneCount = 3;
  ASSERT_TRUE(motion->CalcuSkeletonOffsetMatrix(base, &out));
  // out = inverse(A) * B: A * out is B.
  D3DXMATRIX check;
  const D3DXMATRIX a = ToMatrix(pelvisHere);
  D3DXMatrixMultiply(&check, &a, &out);
  EXPECT_TRUE(MatrixNear(check, ToMatrix(pelvisBase), 1e-4f));
  // The base object is not in the fixture and has to go before TearDown checks the counters.
  base->Release();
}

}  // namespace k5dmotionx_test
