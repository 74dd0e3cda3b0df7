/*
 * Checks the three key tracks of a K5Key, which answer for a frame in different ways: alpha is
 * interpolated, a tile is held until the next key, and a draw flag acts on its exact frame alone.
 * The readers share one contract: they return whether the track has a value and write it through
 * the last argument. Tables of cases drive the first two, and a single sequence of calls drives
 * the third.
 */
#include "engine/3d/K5Key.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SharedProcess.h"

namespace k5key_test {

// The braces follow the field order frame, alpha, draw flag, tile, and these helpers zero the
// fields their track does not use.
K5KeyFrame Alpha(uint32_t frame, float alpha) { return {frame, alpha, 0, 0}; }
K5KeyFrame Draw(uint32_t frame, int32_t flag) { return {frame, 0.0f, flag, 0}; }
K5KeyFrame Tile(uint32_t frame, int32_t tile) { return {frame, 0.0f, 0, tile}; }

// Both table-driven tracks share this type, so tiles are stored as floats and cast back before
// comparing.
struct TrackCase {
  const char* name;
  std::vector<K5KeyFrame> keys;
  uint32_t frame;
  std::optional<float> want;  // nothing: the track gives no value
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrackCase.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class AlphaTrack : public ::testing::TestWithParam<TrackCase> {};

SHARES_A_PROCESS(AlphaTrack);

TEST_P(AlphaTrack, InterpolatesBetweenTheKeysAroundTheFrame) {
  const TrackCase& c = GetParam();
  K5Key key;
  key.alpha = c.keys;
  float alpha = -1.0f;
  ASSERT_EQ(Key_ProcessAlpha(&key, c.frame, 0, alpha), c.want.has_value());
  if (c.want) {
    EXPECT_NEAR(alpha, *c.want, 1e-6f);
  }
}

const std::vector<K5KeyFrame> kFade = {Alpha(0, 1.0f), Alpha(10, 0.0f)};

// Between keys the value is linear: frame 3 of a fade from 1 to 0 over 10 frames gives 0.7.
// Outside them the nearest key's value holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlphaTrack,
    ::testing::Values(TrackCase{"first_key", kFade, 0, 1.0f}, TrackCase{"between", kFade, 3, 0.7f},
                      TrackCase{"last_key", kFade, 10, 0.0f}, TrackCase{"past_last", kFade, 25, 0.0f},
                      TrackCase{"before_first", {Alpha(4, 0.25f), Alpha(8, 1.0f)}, 2, 0.25f},
                      TrackCase{"single_key_early", {Alpha(5, 0.4f)}, 0, 0.4f},
                      TrackCase{"single_key_late", {Alpha(5, 0.4f)}, 9, 0.4f},
                      TrackCase{"empty", {}, 3, std::nullopt}));

class TileTrack : public ::testing::TestWithParam<TrackCase> {};

SHARES_A_PROCESS(TileTrack);

TEST_P(TileTrack, GivesTheTileInForce) {
  const TrackCase& c = GetParam();
  K5Key key;
  key.changeTex = c.keys;
  int32_t tile = -1;
  ASSERT_EQ(Key_ProcessChangeTex(&key, c.frame, tile), c.want.has_value());
  if (c.want) {
    EXPECT_EQ(tile, static_cast<int32_t>(*c.want));
  }
}

const std::vector<K5KeyFrame> kTiles = {Tile(0, 2), Tile(10, 5)};

// Frame 9 still has tile 2 and frame 10 switches to 5, but past the last key there is no value.
// Before the first of two keys its tile already applies, while a lone key gives nothing early.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileTrack,
    ::testing::Values(TrackCase{"at_first", kTiles, 0, 2.0f}, TrackCase{"held", kTiles, 9, 2.0f},
                      TrackCase{"at_second", kTiles, 10, 5.0f}, TrackCase{"after_last", kTiles, 11, std::nullopt},
                      TrackCase{"before_first_of_two", {Tile(5, 2), Tile(10, 3)}, 2, 2.0f},
                      TrackCase{"before_lone_key", {Tile(5, 2)}, 2, std::nullopt},
                      TrackCase{"at_lone_key", {Tile(5, 2)}, 5, 2.0f},
                      TrackCase{"empty", {}, 0, std::nullopt}));

SHARES_A_PROCESS(DrawTrack);

TEST(DrawTrack, ActsOnlyOnItsExactFrames) {
  K5Key key;
  // Two keys with opposite flags on frame 7 show which of them is used.
  key.draw = {Draw(3, 0), Draw(7, 1), Draw(7, 0)};
  bool draw = true;
  EXPECT_TRUE(Key_ProcessDraw(&key, 3, draw));
  EXPECT_FALSE(draw);
  // Between keys the caller's state stays.
  draw = true;
  EXPECT_FALSE(Key_ProcessDraw(&key, 5, draw));
  EXPECT_TRUE(draw);
  // The first key of the frame wins.
  draw = false;
  EXPECT_TRUE(Key_ProcessDraw(&key, 7, draw));
  EXPECT_TRUE(draw);
  // Frame 3 gave a value above, so getting none now shows that the draw keys are gone.
  Key_Clear(&key);
  EXPECT_FALSE(Key_ProcessDraw(&key, 3, draw));
}

}  // namespace k5key_test
