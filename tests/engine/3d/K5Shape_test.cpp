/*
 * Tests the ribbon that a moving line segment sweeps out. A shape and its motion are loaded from
 * bytes and joined by hand, then Shape_Advance transforms the segment by the motion's current
 * frame and a world matrix and writes interpolated pairs of end points into a ring. Each advance
 * depends on the end points and write position left by the one before, so the order of calls
 * within a test matters.
 */
#include "engine/3d/K5Shape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SharedProcess.h"
#include "Test3D.h"

namespace k5shape_test {

using namespace test3d;

chunk::Shape Blade(uint32_t segments) {
  chunk::Shape shape;
  // The first line has three points and the second has one, which shows the two-point limit and a
  // line shorter than it. The swept segment runs from (0, 0, 0) to (0, 2, 0), length 2.
  shape.lines = {{{{0, 0, 0}}, {{0, 2, 0}}, {{0, 9, 9}}}, {{{5, 5, 5}}}};
  shape.segments = segments;
  return shape;
}

class ShapeTest : public ::testing::Test {
 protected:
  // The shape only points at its motion, so the two are unloaded separately, the shape first.
  void TearDown() override {
    Shape_Unload(&shape);
    SMotion_Unload(&motion);
    EXPECT_EQ(g_nShapeCount, 0);
    EXPECT_EQ(g_nSMotionCount, 0);
  }

  void Load(const chunk::Shape& desc, const std::vector<chunk::Matrix>& frames, bool allPoints = false) {
    const std::string body = chunk::ShapeBody(desc);
    CChunkReader reader = Reader(body);
    ASSERT_TRUE(Shape_Load(&shape, allPoints, reader));
    const std::string motionBody = chunk::ShapeMotionBody(frames);
    CChunkReader motionReader = Reader(motionBody);
    ASSERT_TRUE(SMotion_Load(&motion, motionReader));
    // Loading a shape does not attach a motion; without this line an advance would have nothing to
    // follow.
    shape->motion = motion;
  }

  // Moves the world along x alone, so the x of a pair tells how far along the sweep it lies.
  bool Advance(float x) {
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    world._41 = x;
    return Shape_Advance(shape, &world);
  }

  K5Shape* shape = nullptr;
  K5SMotion* motion = nullptr;
};

SHARES_A_PROCESS(ShapeTest);

TEST_F(ShapeTest, SegmentCountsAreFiveStepsEachUpTo800) {
  // The stored count is held between 1 and 160 and then multiplied by five: 0 counts as 1 and
  // gives 5, and 500 counts as 160 and gives 800.
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 5}, {1, 5}, {2, 10}, {160, 800}, {500, 800}, {0xFFFFFFFF, 800}};
  for (const auto& c : cases) {
    const std::string body = chunk::ShapeBody(Blade(c.first));
    CChunkReader reader = Reader(body);
    ASSERT_TRUE(Shape_Load(&shape, false, reader));
    EXPECT_EQ(shape->segmentCount, c.second) << c.first;
    // A strip of n segments has n + 1 borders, hence one pair more than segments.
    EXPECT_EQ(shape->pairCount, c.second + 1);
    EXPECT_EQ(shape->pairs.size(), c.second + 1);
    Shape_Unload(&shape);
  }
}

TEST_F(ShapeTest, KeepsTwoPointsPerLineUnlessAskedForAll) {
  Load(Blade(1), {chunk::Identity()});
  ASSERT_EQ(shape->lines.size(), 2u);
  EXPECT_EQ(shape->lines[0].size(), 2u);
  EXPECT_EQ(shape->lines[1].size(), 1u);
  EXPECT_FLOAT_EQ(shape->lines[0][1].y, 2.0f);
  Shape_Unload(&shape);
  const std::string body = chunk::ShapeBody(Blade(1));
  CChunkReader reader = Reader(body);
  ASSERT_TRUE(Shape_Load(&shape, true, reader));
  EXPECT_EQ(shape->lines[0].size(), 3u);
  EXPECT_FLOAT_EQ(shape->lines[0][2].z, 9.0f);
}

// Ten segments make eleven pairs. An advance writes five, so the write position goes from 1 to 6,
// and the next one fills pairs 6 to 10. Reaching 11 it returns to 1, not 0, because pair 0 is
// filled with the current end points to join the ring.
TEST_F(ShapeTest, TheRingWrapsAtThePairCount) {
  Load(Blade(2), {chunk::Identity()});
  ASSERT_EQ(shape->segmentCount, 10u);
  // The first draw seeds pair 0 and nothing more.
  ASSERT_TRUE(Advance(0));
  EXPECT_EQ(shape->writePos, 1u);
  EXPECT_FALSE(shape->restart);
  EXPECT_FLOAT_EQ(shape->pairs[0].b[1], 2.0f);
  EXPECT_FLOAT_EQ(shape->pairs[0].b[4], 1.0f);
  ASSERT_TRUE(Advance(5));
  EXPECT_EQ(shape->writePos, 6u);
  // Five steps from x = 0 to x = 5.
  EXPECT_FLOAT_EQ(shape->pairs[1].a[0], 1.0f);
  EXPECT_FLOAT_EQ(shape->pairs[5].a[0], 5.0f);
  ASSERT_TRUE(Advance(10));
  EXPECT_EQ(shape->writePos, 1u);
  EXPECT_FLOAT_EQ(shape->pairs[0].a[0], 10.0f) << "pair 0 takes the current end points";
  EXPECT_FLOAT_EQ(shape->pairs[10].a[0], 10.0f);
  // Texture coordinates run from the oldest pair (pair 1) to the newest.
  EXPECT_FLOAT_EQ(shape->pairs[1].a[3], 0.0f);
  // Coordinates rise by 0.095 per pair. Pair 0 is ten steps after pair 1 and so gets 0.95.
  EXPECT_FLOAT_EQ(shape->pairs[2].a[3], 0.095f);
  EXPECT_FLOAT_EQ(shape->pairs[0].b[3], 10 * 0.095f);
  EXPECT_FLOAT_EQ(shape->pairs[0].a[4], 0.0f);
  EXPECT_FLOAT_EQ(shape->pairs[0].b[4], 1.0f);
}

TEST_F(ShapeTest, SweptPairsKeepTheCurrentLength) {
  // The segment grows from length 2 to length 6 between two draws.
  Load(Blade(1), {chunk::Identity(), chunk::Scaling(1, 3, 1)});
  ASSERT_TRUE(Advance(0));
  Shape_SetFrame(shape, 1);
  ASSERT_TRUE(Advance(0));
  // Plain interpolation of both ends would give lengths between 2 and 6. All five new pairs must
  // have the newest length instead.
  for (uint32_t i = 1; i <= 5; ++i) {
    const K5ShapePair& p = shape->pairs[i];
    EXPECT_FLOAT_EQ(p.a[1] - p.b[1], -6.0f) << "pair " << i;
  }
}

TEST_F(ShapeTest, AZeroLengthSweptSegmentKeepsItsPoint) {
  // Both ends swap places: halfway the interpolated segment has no length.
  chunk::Matrix flip = chunk::Scaling(1, -1, 1);
  // Index 13 is the y translation, so y becomes 2 - y and the ends at 0 and 2 trade places.
  flip[13] = 2;
  Load(Blade(1), {chunk::Identity(), flip});
  ASSERT_TRUE(Advance(0));
  Shape_SetFrame(shape, 1);
  ASSERT_TRUE(Advance(0));
  for (const K5ShapePair& p : shape->pairs) {
    for (float f : p.a) EXPECT_TRUE(std::isfinite(f));
  }
  // Five segments make six pairs, so a single sweep from position 1 already reaches the end and
  // wraps.
  EXPECT_EQ(shape->writePos, 1u);
}

TEST_F(ShapeTest, FramesPastTheLastUseTheLast) {
  Load(Blade(1), {chunk::Identity(), chunk::Translation(7, 0, 0)});
  Shape_SetFrame(shape, 99);
  EXPECT_EQ(motion->frame, 1u);
  ASSERT_TRUE(Advance(0));
  EXPECT_FLOAT_EQ(shape->pairs[0].a[0], 7.0f);
}

TEST_F(ShapeTest, NothingToSweepWithoutAMotionOrASegment) {
  // A motion of no frames loads successfully; it is the advance that has to refuse it.
  Load(Blade(1), {});
  EXPECT_FALSE(Advance(0)) << "a motion of no frames";
  shape->motion = nullptr;
  Shape_SetFrame(shape, 3);
  EXPECT_FALSE(Advance(0));
  shape->motion = motion;
  // The motion gets a frame here so that the next refusals can come only from the missing points.
  // The matrix contents do not matter.
  motion->matrices.push_back(D3DXMATRIX());
  shape->lines[0].resize(1);
  EXPECT_FALSE(Advance(0));
  shape->lines.clear();
  EXPECT_FALSE(Advance(0));
  D3DXMATRIX world;
  EXPECT_FALSE(Shape_Draw(shape, &world, GL_ONE, GL_ONE));
}

TEST_F(ShapeTest, CutOrLyingBodiesAreRefused) {
  const std::string body = chunk::ShapeBody(Blade(1));
  for (size_t cut = 0; cut < body.size(); ++cut) {
    const std::string part = body.substr(0, cut);
    CChunkReader reader = Reader(part);
    ASSERT_FALSE(Shape_Load(&shape, false, reader)) << cut;
    EXPECT_EQ(shape, nullptr);
  }
  std::string lying = body;
  lying[14] = '\x01';  // the first line claims 256 more points than there are bytes
  CChunkReader reader = Reader(lying);
  EXPECT_FALSE(Shape_Load(&shape, false, reader));
  std::string motionBody = chunk::ShapeMotionBody({chunk::Identity()});
  // Raises the frame count to 2 while the body still holds one matrix.
  motionBody[0] = 2;
  CChunkReader motionReader = Reader(motionBody);
  EXPECT_FALSE(SMotion_Load(&motion, motionReader));
  EXPECT_EQ(motion, nullptr);
}

}  // namespace k5shape_test
