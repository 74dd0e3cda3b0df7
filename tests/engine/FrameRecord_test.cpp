// The frame record: a frame the same as the one before is not drawn again,
// a changed one only where it changed. The same frames, drawn with the
// record off and on, read back the same pixel for pixel: a sprite that
// moves, a picture whose texture is drawn anew between frames (same quad,
// new content), a caret that blinks and a stretch where nothing changes;
// and a scene of many draws where each changed box gets only the draws
// that touch it; changes that touch at their edges are drawn apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"
#include "engine/DrawQueue.h"
#include "engine/MyBitmap.h"
#include "engine/Sprite.h"
#include "engine/TargetBmp.h"

namespace framerecord_test {

using testsupport::Frame;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// One frame of the script.
struct Step {
  uint32_t targetColour;  // what the target's texture is filled with before the frame
  int spriteX;            // where the target's picture lies
  bool caret;             // the caret shows
};

// Still, then the texture drawn anew (same quad), then the sprite moving,
// the caret blinking, and still again.
const std::vector<Step> kSteps = {
    {kRed, 100, true},  {kRed, 100, true},  {kRed, 100, true},   {kBlue, 100, true}, {kBlue, 100, true},
    {kBlue, 140, true}, {kBlue, 180, true}, {kBlue, 180, false}, {kBlue, 180, true}, {kBlue, 180, true},
    {kRed, 180, false}, {kRed, 180, false}, {kRed, 180, false},
};

// Pixels whose colour differs between two frames of one size; the first
// one's index in `first`.
int Differing(const Frame& a, const Frame& b, int& first) {
  int differing = 0;
  first = -1;
  for (size_t p = 0; p + 2 < a.rgba.size() && p + 2 < b.rgba.size(); p += 4) {
    const bool differs = a.rgba[p] != b.rgba[p] || a.rgba[p + 1] != b.rgba[p + 1] || a.rgba[p + 2] != b.rgba[p + 2];
    if (differs && differing++ == 0) first = static_cast<int>(p / 4);
  }
  return differing;
}

// Frame for frame, the pictures drawn with the record read back as those
// drawn whole.
void ExpectTheSamePictures(const std::vector<Frame>& whole, const std::vector<Frame>& skipped) {
  ASSERT_EQ(whole.size(), skipped.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    ASSERT_EQ(skipped[i].rgba.size(), whole[i].rgba.size());
    int first = -1;
    EXPECT_EQ(Differing(whole[i], skipped[i], first), 0)
        << "frame " << i + 1 << ", first at (" << first % 480 << ", " << first / 480 << ")";
  }
}

class FrameRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::StartEngineDevice(480, 320)); }
  void TearDown() override { DrawQueue_RecordFrames(false); }

  std::vector<Frame> Walk(ITargetBmp* target, bool record) {
    DrawQueue_RecordFrames(record);
    std::vector<Frame> frames;
    uint32_t filled = 0;
    for (const Step& s : kSteps) {
      // The target is drawn anew between frames when its picture changes,
      // as a scene prepares a picture.
      if (s.targetColour != filled) {
        EXPECT_TRUE(target->BeginScene());
        CMyBitmap::ClearBuffer(false, true, s.targetColour);
        target->EndScene();
        filled = s.targetColour;
      }
      testsupport::BeginFrame();
      CMyBitmap::PrepareSprite();
      target->Show(s.spriteX, 60, 64, 32);
      // A caption's underline and a caret: a line and a block among the pictures.
      CMyBitmap::ShowLine(20, 200, 220, 200, kWhite);
      if (s.caret) CMyBitmap::ShowBlock(300, 150, 302, 170, kWhite);
      frames.push_back(testsupport::PresentFrame());
    }
    return frames;
  }
};

SHARES_A_PROCESS(FrameRecordTest);

TEST_F(FrameRecordTest, SkippedAndPartFramesShowWhatWholeFramesShow) {
  ITargetBmp* target = TargetBmpCreate(64, 32);
  ASSERT_NE(target, nullptr);
  const std::vector<Frame> whole = Walk(target, false);
  const FrameRecordStats before = DrawQueue_GetFrameRecordStats();
  const std::vector<Frame> skipped = Walk(target, true);
  const FrameRecordStats after = DrawQueue_GetFrameRecordStats();
  target->Release();

  ASSERT_EQ(whole.size(), skipped.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    ASSERT_EQ(skipped[i].rgba.size(), whole[i].rgba.size());
    int first = -1;
    EXPECT_EQ(Differing(whole[i], skipped[i], first), 0) << "frame " << i + 1;
  }
  // The pictures are what was drawn: the texture's new content shows.
  EXPECT_EQ(skipped[3].At(130, 76) >> 8, kBlue & 0xFFFFFF);
  EXPECT_EQ(skipped[10].At(210, 76) >> 8, kRed & 0xFFFFFF);
  // Drawing into the target between frames draws no frame whole; each
  // still frame after the first is kept, each changed one drawn in part.
  EXPECT_EQ(after.keptFrames - before.keptFrames, 6u);
  EXPECT_EQ(after.partFrames - before.partFrames, 6u);
  EXPECT_EQ(after.wholeFrames - before.wholeFrames, 1u);
}

// Frames of many draws where only some change: a floor of tiles drawn as one
// draw of many quads, a plate gliding over it by steps that are not whole
// tiles (the changed boxes cut tiles in part), a marker that jumps far away
// (its old place must show the floor again), a turning vane, lines across
// the floor and an outlined score whose last figure changes. Drawn in part,
// each box of a changed frame gets only the quads (and lines) that touch
// it; every frame must still read back as the frame drawn whole.
struct Scene {
  int glideX;             // the plate's left edge
  int markerX, markerY;   // the marker's top left
  float vane;             // the vane's turn, degrees
  const char* score;
};

const std::vector<Scene> kScenes = {
    {40, 60, 60, 0, "score 10"},     {40, 60, 60, 0, "score 10"},     {47, 60, 60, 0, "score 10"},
    {53, 60, 60, 10, "score 11"},    {53, 400, 250, 10, "score 11"},  {61, 400, 250, 25, "score 12"},
    {61, 60, 250, 25, "score 12"},   {61, 60, 250, 25, "score 12"},   {200, 60, 250, 40, "score 13"},
};

class FrameRecordSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    ASSERT_TRUE(testsupport::StartEngineDevice(480, 320));
    ASSERT_TRUE(CMyBitmap::GameFontCreate());
    std::vector<uint8_t> ramp;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ramp.insert(ramp.end(), {uint8_t(x * 32), uint8_t(160), uint8_t(y * 32), 255});
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/q/floor.png", 8, 8, ramp));
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/q/plate.png", 8, 8,
                                          testsupport::SolidRgba(8, 8, 0xE0602090)));
    ASSERT_TRUE(Sprite_Load(&m_floor, "data/q/floor.png", true));
    ASSERT_TRUE(Sprite_Load(&m_plate, "data/q/plate.png", true));
  }
  void TearDown() override {
    DrawQueue_RecordFrames(false);
    Sprite_Unload(&m_floor);
    Sprite_Unload(&m_plate);
  }

  std::vector<Frame> Walk(bool record) {
    DrawQueue_RecordFrames(record);
    std::vector<Frame> frames;
    for (const Scene& s : kScenes) {
      testsupport::BeginFrame();
      CMyBitmap::PrepareSprite();
      DrawFloor();
      Sprite_SetTexCoord(m_plate, nullptr, static_cast<float>(s.glideX), 100.0f, 40, 40);
      Sprite_Draw(m_plate, 0);
      Sprite_SetTexCoord(m_plate, nullptr, static_cast<float>(s.markerX), static_cast<float>(s.markerY), 16, 16);
      Sprite_Draw(m_plate, 0);
      Sprite_SetTexCoord(m_plate, nullptr, 300.0f, 60.0f, 60, 8);
      Sprite_Rotate(m_plate, s.vane);
      Sprite_Draw(m_plate, 0);
      for (int y = 30; y < 320; y += 70) CMyBitmap::ShowLine(0, y, 479, y + 5, 0xC0FFFFFF);
      CMyBitmap::ShowStringEx(330, 280, 0xFFE0D0A0, s.score, "fonts/simsun.ttc", 16, true, 2, 0xFF101010,
                              K5_POS{0, 0});
      frames.push_back(testsupport::PresentFrame());
    }
    return frames;
  }

  // A floor of 24-pixel tiles over the whole buffer.
  void DrawFloor() {
    for (int y = 0; y < 320; y += 24) {
      for (int x = 0; x < 480; x += 24) {
        Sprite_SetTexCoord(m_floor, nullptr, static_cast<float>(x), static_cast<float>(y), 24, 24);
        Sprite_Draw(m_floor, 0);
      }
    }
  }

  K5Sprite* m_floor = nullptr;
  K5Sprite* m_plate = nullptr;
};

SHARES_A_PROCESS(FrameRecordSceneTest);

TEST_F(FrameRecordSceneTest, BoxesGetTheDrawsThatTouchThemAndFramesShowWhatWholeFramesShow) {
  const std::vector<Frame> whole = Walk(false);
  const FrameRecordStats before = DrawQueue_GetFrameRecordStats();
  const std::vector<Frame> skipped = Walk(true);
  const FrameRecordStats after = DrawQueue_GetFrameRecordStats();
  ExpectTheSamePictures(whole, skipped);
  // The changed frames were drawn in part, with the floor's quads away from
  // the changes left out.
  EXPECT_EQ(after.keptFrames - before.keptFrames, 2u);
  EXPECT_GE(after.partFrames - before.partFrames, 5u);
  EXPECT_GT(after.primitivesCut, before.primitivesCut);
}

// Two drifting plates that each touch a scrolling line at one of its ends,
// as clouds cross the world map's notice: one box around the three would
// draw again far more than the three do, so they are drawn apart, their
// overlaps twice, and every frame still reads back as the frame drawn whole.
TEST_F(FrameRecordSceneTest, ChangesThatTouchAtTheirEdgesAreDrawnApart) {
  const auto walk = [&](bool record, std::vector<double>* drawnShare) {
    DrawQueue_RecordFrames(record);
    std::vector<Frame> frames;
    for (int step = 0; step < 6; ++step) {
      testsupport::BeginFrame();
      CMyBitmap::PrepareSprite();
      DrawFloor();
      CMyBitmap::ShowStringEx(60 - step, 150, 0xFFE0D0A0, "a notice that scrolls along the map", "fonts/simsun.ttc",
                              16, false, 0, 0, K5_POS{0, 0});
      Sprite_SetTexCoord(m_plate, nullptr, static_cast<float>(20 + step), 90.0f, 90, 70);
      Sprite_Draw(m_plate, 0);
      Sprite_SetTexCoord(m_plate, nullptr, static_cast<float>(260 + step), 160.0f, 90, 70);
      Sprite_Draw(m_plate, 0);
      frames.push_back(testsupport::PresentFrame());
      if (!drawnShare || step == 0) continue;
      // What the boxes hold against one box around them all.
      const std::vector<std::array<int, 4>> boxes = DrawQueue_ChangedBoxes();
      int64_t held = 0;
      int x0 = 480, y0 = 320, x1 = 0, y1 = 0;
      for (const std::array<int, 4>& b : boxes) {
        held += int64_t{b[2]} * b[3];
        x0 = std::min(x0, b[0]);
        y0 = std::min(y0, b[1]);
        x1 = std::max(x1, b[0] + b[2]);
        y1 = std::max(y1, b[1] + b[3]);
      }
      drawnShare->push_back(boxes.empty() ? 1.0 : static_cast<double>(held) / ((x1 - x0) * (y1 - y0)));
    }
    return frames;
  };
  const std::vector<Frame> whole = walk(false, nullptr);
  std::vector<double> shares;
  const std::vector<Frame> skipped = walk(true, &shares);
  ExpectTheSamePictures(whole, skipped);
  for (size_t i = 0; i < shares.size(); ++i)
    EXPECT_LT(shares[i], 0.6) << "frame " << i + 2 << " was drawn again in one box around all that changed";
}

// A floor dragged under the finger changes throughout every frame: the
// record rests (those frames are drawn whole straight away, not held and
// compared), and once the floor holds still, still frames are kept again.
TEST_F(FrameRecordSceneTest, ADraggedFloorRestsTheRecordUntilItHoldsStill) {
  constexpr int kDragged = 30, kStill = 12;
  const auto walk = [&](bool record, std::vector<FrameRecordStats>* stats) {
    DrawQueue_RecordFrames(record);
    std::vector<Frame> frames;
    for (int step = 0; step < kDragged + kStill; ++step) {
      const int shift = std::min(step, kDragged) * 5;
      testsupport::BeginFrame();
      CMyBitmap::PrepareSprite();
      for (int y = -24; y < 320; y += 24) {
        for (int x = -24; x < 480; x += 24) {
          Sprite_SetTexCoord(m_floor, nullptr, static_cast<float>(x + shift % 24), static_cast<float>(y + shift % 17),
                             24, 24);
          Sprite_Draw(m_floor, 0);
        }
      }
      Sprite_SetTexCoord(m_plate, nullptr, 200.0f, 120.0f, 40, 40);
      Sprite_Draw(m_plate, 0);
      frames.push_back(testsupport::PresentFrame());
      if (stats) stats->push_back(DrawQueue_GetFrameRecordStats());
    }
    return frames;
  };
  const std::vector<Frame> whole = walk(false, nullptr);
  std::vector<FrameRecordStats> stats;
  const FrameRecordStats before = DrawQueue_GetFrameRecordStats();
  const std::vector<Frame> skipped = walk(true, &stats);
  ExpectTheSamePictures(whole, skipped);
  // Every dragged frame is drawn whole, most of them without the record.
  const FrameRecordStats& dragged = stats[kDragged - 1];
  EXPECT_EQ(dragged.wholeFrames - before.wholeFrames, static_cast<unsigned>(kDragged));
  unsigned recorded = 0;
  for (int i = 0; i < kDragged; ++i) {
    if (stats[i].batchesDrawn != (i == 0 ? before : stats[i - 1]).batchesDrawn) ++recorded;
  }
  EXPECT_LE(recorded, static_cast<unsigned>(kDragged / 3)) << "frames of the drag held and compared";
  EXPECT_EQ(dragged.restedFrames - before.restedFrames + recorded, static_cast<unsigned>(kDragged));
  // Still again: within a rest and a frame to compare, frames are kept.
  EXPECT_GT(stats.back().keptFrames, dragged.keptFrames);
  EXPECT_EQ(stats.back().keptFrames - stats[kDragged + 10 - 1].keptFrames, static_cast<unsigned>(kStill - 10));
}

}  // namespace framerecord_test
