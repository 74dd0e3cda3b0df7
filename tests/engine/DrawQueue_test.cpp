// The frame's queue of pictures and text: drawn in batches, across clips and
// in another order where draws do not meet, it shows what drawing each
// control at once shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/BaseFunc.h"
#include "engine/DrawQueue.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"

namespace drawqueue_test {

constexpr const char* kFace = "fonts/simsun.ttc";

// One control as the toolkit draws one: inside its clip, a picture (a
// translucent plate or a half-transparent gradient, possibly larger than the
// clip) and an outlined caption that may run out of the clip, underlined as a
// link is when its underline is set.
struct Control {
  int x, y, w, h;  // the clip
  int plate;       // 0 plate, 1 gradient, -1 none
  int px, py, pw, ph;
  const char* caption;  // null: none
  int tx, ty;
  bool underline = false;
};

struct SceneCase {
  const char* name;
  std::vector<Control> controls;
  bool fewerDraws;  // the queue must need fewer draws than there are controls
};

class DrawQueueTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    ASSERT_TRUE(testsupport::StartEngineDevice());
    ASSERT_TRUE(CMyBitmap::GameFontCreate());
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/q/plate.png", 8, 8,
                                          testsupport::SolidRgba(8, 8, 0x3060C0C0)));
    std::vector<uint8_t> ramp;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ramp.insert(ramp.end(), {uint8_t(x * 32), uint8_t(200), uint8_t(y * 32), 160});
    ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::AppDir() + "/data/q/ramp.png", 8, 8, ramp));
    ASSERT_TRUE(Sprite_Load(&m_plate, "data/q/plate.png", true));
    ASSERT_TRUE(Sprite_Load(&m_ramp, "data/q/ramp.png", true));
  }
  void TearDown() override {
    Sprite_Unload(&m_plate);
    Sprite_Unload(&m_ramp);
  }

  // The scene's frame; `atOnce` draws each picture and string at once, as
  // outside a frame, with GL's scissor doing the clipping.
  testsupport::Frame Draw(const std::vector<Control>& controls, bool atOnce, unsigned& draws) {
    testsupport::BeginFrame();
    g_bInMainSceneCurrently = !atOnce;
    const unsigned before = DrawQueue_GetStats().draws;
    for (const Control& c : controls) {
      CMyBitmap::BeginClip(K5_RECT{c.x, c.y, c.x + c.w, c.y + c.h});
      if (c.plate >= 0) {
        K5Sprite* s = c.plate == 0 ? m_plate : m_ramp;
        CMyBitmap::PrepareSprite();
        Sprite_SetTexCoord(s, nullptr, static_cast<float>(c.px), static_cast<float>(c.py), c.pw, c.ph);
        Sprite_Draw(s, 0);
      }
      if (c.caption)
        CMyBitmap::ShowStringEx(c.tx, c.ty, 0xFFE0D0A0, c.caption, kFace, 16, true, 2, 0xFF101010, K5_POS{0, 0});
      if (c.underline) CMyBitmap::ShowLine(c.tx, c.ty + 18, c.tx + 60, c.ty + 18, 0xC0E0D0A0);
      CMyBitmap::EndClip();
    }
    Device_FlushDraws();
    draws = DrawQueue_GetStats().draws - before;
    g_bInMainSceneCurrently = true;
    return testsupport::PresentFrame();
  }

  K5Sprite* m_plate = nullptr;
  K5Sprite* m_ramp = nullptr;
};

SHARES_A_PROCESS(DrawQueueTest);

TEST_P(DrawQueueTest, ShowsWhatDrawingEachControlAtOnceShows) {
  const SceneCase& c = GetParam();
  unsigned unused = 0, queued = 0;
  const testsupport::Frame expected = Draw(c.controls, true, unused);
  const testsupport::Frame frame = Draw(c.controls, false, queued);
  ASSERT_EQ(frame.rgba.size(), expected.rgba.size());
  int differing = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y) != expected.At(x, y) && ++differing <= 5) {
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << frame.At(x, y) << " instead of "
                      << expected.At(x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  // One draw a picture and a string when nothing can wait.
  if (c.fewerDraws) {
    EXPECT_LT(queued, c.controls.size());
  }
}

// A row of buttons apart from one another, the captions cut by their clips.
std::vector<Control> Row() {
  std::vector<Control> row;
  for (int i = 0; i < 6; ++i) {
    const int x = 20 + i * 110;
    row.push_back({x, 40, 100, 30, i % 2, x, 40, 100, 30, "Button", x + 4 + i * 6, 44, i % 3 != 0});
  }
  return row;
}

// A picture laid tile by tile at its own size over a clip (as a dialog's
// frame lays its edges), cut by the clip's edges, and a tile the clip cuts away.
std::vector<Control> Tiles() {
  std::vector<Control> tiles;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) tiles.push_back({100, 500, 30, 29, 1, 98 + 8 * i, 497 + 8 * j, 8, 8, nullptr, 0, 0});
  tiles.push_back({200, 500, 30, 30, 1, 205, 490, 8, 8, nullptr, 0, 0});
  tiles.push_back({200, 500, 30, 30, 1, 225, 525, 8, 8, nullptr, 0, 0});
  return tiles;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DrawQueueTest,
    ::testing::Values(
        SceneCase{"ButtonsApart", Row(), true},
        // Each button half over the last: what comes later covers it.
        SceneCase{"ButtonsOverOneAnother",
                  {{20, 100, 120, 40, 0, 20, 100, 120, 40, "First", 30, 108},
                   {80, 110, 120, 40, 1, 80, 110, 120, 40, "Second", 90, 118},
                   {140, 120, 120, 40, 0, 140, 120, 120, 40, "Third", 150, 128},
                   {30, 104, 60, 30, -1, 0, 0, 0, 0, "Over", 40, 110}},
                  false},
        // Captions alone whose letters, outlines and underlines cross: a
        // later caption's outline goes over an earlier one's letters.
        SceneCase{"CaptionsCrossing",
                  {{0, 200, 400, 60, -1, 0, 0, 0, 0, "Crossing", 50, 210, true},
                   {0, 200, 400, 60, -1, 0, 0, 0, 0, "Crossing", 56, 214, true},
                   {0, 200, 400, 60, -1, 0, 0, 0, 0, "Apart", 250, 210},
                   {0, 200, 400, 60, -1, 0, 0, 0, 0, "Crossing", 52, 218}},
                  false},
        // Pictures larger than their clip, a picture and a caption the clip
        // cuts away whole, an empty clip, a control that fits its clip and
        // underlines the clip cuts.
        SceneCase{"PicturesCutByClips",
                  {{300, 300, 50, 50, 1, 280, 280, 100, 100, "Cut", 290, 290},
                   {400, 300, 50, 50, 0, 460, 300, 40, 40, "Gone", 470, 300},
                   {500, 300, 0, 50, 0, 500, 300, 40, 40, "None", 500, 300},
                   {600, 300, 100, 60, 1, 610, 310, 40, 40, "Fits", 610, 320},
                   {320, 320, 60, 60, 0, 300, 300, 60, 60, "Over", 320, 330},
                   {700, 300, 50, 50, 1, 700, 300, 51, 51, nullptr, 0, 0},
                   {700, 400, 50, 50, 0, 750, 400, 20, 20, nullptr, 0, 0},
                   // Underlines on the clip's bottom edge and across its left.
                   {500, 400, 100, 30, -1, 0, 0, 0, 0, "Edge", 510, 412, true},
                   {500, 450, 100, 30, -1, 0, 0, 0, 0, "Left", 470, 452, true}},
                  false},
        SceneCase{"TilesCutByClips", Tiles(), true}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace drawqueue_test
