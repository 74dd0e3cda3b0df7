// The frame record: a frame the same as the one before is not drawn again,
// a changed one only where it changed. The same frames, drawn with the
// record off and on, read back the same pixel for pixel: a sprite that
// moves, a picture whose texture is drawn anew between frames (same quad,
// new content), a caret that blinks and a stretch where nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "engine/DrawQueue.h"
#include "engine/MyBitmap.h"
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
    int differing = 0;
    for (size_t p = 0; p < whole[i].rgba.size(); p += 4) {
      differing += whole[i].rgba[p] != skipped[i].rgba[p] || whole[i].rgba[p + 1] != skipped[i].rgba[p + 1] ||
                   whole[i].rgba[p + 2] != skipped[i].rgba[p + 2];
    }
    EXPECT_EQ(differing, 0) << "frame " << i + 1;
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

}  // namespace framerecord_test
