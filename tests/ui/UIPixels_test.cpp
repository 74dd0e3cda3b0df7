// The four image modes drawn by the engine from the bundle's ui.ani, on a
// headless GL context: where the checker picture's squares land.
#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "engine/GameDataSet.h"
#include "platform/Paths.h"
#include "ui/CtrlView.h"
#include "ui/EngineUIRenderer.h"
#include "ui/WndApp.h"

namespace uipixels_test {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0x0000FFFF;

class UIPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::StartEngineDevice()) GTEST_SKIP() << "no headless OpenGL ES context";
    ASSERT_TRUE(GameDataSetQuery()->Init(platform::BundleDir().c_str()));
    SetUIRenderer(&EngineUIRenderer());
  }
  void TearDown() override { SetUIRenderer(nullptr); }
  // One top-level window at (100, 100) showing the checker in a mode.
  testsupport::Frame Draw(int mode, int width, int height, const char* image = "checker", int border = 0) {
    CCtrlDlg wnd;
    wnd.SetBgAni(image, mode, border);
    wnd.Create({100, 100, 100 + width, 100 + height}, 0, nullptr);
    testsupport::BeginFrame();
    CWndApp::GetApp()->Paint();
    return testsupport::PresentFrame();
  }
};

SHARES_A_PROCESS(UIPixelsTest);

TEST_F(UIPixelsTest, FixedDrawsTheNaturalSizeAtTheCorner) {
  const testsupport::Frame f = Draw(enBGMODE_FIX, 60, 40);
  EXPECT_EQ(f.At(104, 104), kWhite);
  EXPECT_EQ(f.At(112, 104), kBlue);
  EXPECT_EQ(f.At(104, 112), kBlue);
  EXPECT_EQ(f.At(120, 104) & 0xFFFFFF00, 0u);  // nothing beyond 16 pixels
  EXPECT_EQ(f.BoxOf(0x0000FF), (testsupport::Frame::Box{100, 100, 116, 116}));
}

TEST_F(UIPixelsTest, StretchedFillsTheWindow) {
  const testsupport::Frame f = Draw(enBGMODE_STRETCH, 64, 32);
  EXPECT_EQ(f.At(110, 106), kWhite);
  EXPECT_EQ(f.At(150, 106), kBlue);   // the square 8..16 now spans 32..64
  EXPECT_EQ(f.At(110, 126), kBlue);
  EXPECT_EQ(f.At(150, 126), kWhite);
  EXPECT_EQ(f.At(165, 110) & 0xFFFFFF00, 0u);
}

TEST_F(UIPixelsTest, TiledRepeatsAndCutsTheLastTile) {
  const testsupport::Frame f = Draw(enBGMODE_TILE, 40, 20);
  EXPECT_EQ(f.At(120, 104), kWhite);  // second tile's white square
  EXPECT_EQ(f.At(136, 104), kWhite);  // third tile, cut at 40
  EXPECT_EQ(f.At(112, 118), kBlue);   // second row, cut at 20
  EXPECT_EQ(f.BoxOf(0x0000FF), (testsupport::Frame::Box{100, 100, 140, 120}));
}

TEST_F(UIPixelsTest, NineSquareKeepsTheBorderAndStretchesNothing) {
  // The panel's rim: a dark outline, gold, a dark line, bronze, then the
  // ground; each line keeps its place on every side, none is smeared.
  const testsupport::Frame f = Draw(enBGMODE_NINESQUARE, 100, 60, "panel");
  const uint32_t ink = 0x14100EFF;
  EXPECT_EQ(f.At(102, 130), ink);  // the third pixel in from the left
  EXPECT_EQ(f.At(197, 130), ink);  // from the right
  EXPECT_EQ(f.At(150, 157), ink);  // from the bottom
  EXPECT_EQ(f.At(150, 130), 0x161A26FFu);  // the ground
  EXPECT_EQ(f.At(100, 100) & 0xFFFFFF00, 0u);  // the rounded corner stays clear
  EXPECT_EQ(f.BoxOf(0x14100E), (testsupport::Frame::Box{100, 100, 200, 160}));
}

}  // namespace uipixels_test
