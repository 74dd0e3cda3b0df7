// The four image modes drawn by the engine from the bundle's ui.ani, on a
// headless GL context: where the checker picture's squares land.
#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "SkipOrFailInCI.h"
#include "engine/DrawQueue.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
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
    if (!testsupport::StartEngineDevice()) SKIP_OR_FAIL_IN_CI("no headless OpenGL ES context");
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

// A frame whose edges and middle are each one colour along their length
// (the panel) draws each of them as one piece: the pixels of laying it tile
// by tile, in a draw of one quad a part.
TEST_F(UIPixelsTest, NineSquareOfOneColourShowsWhatItsTilesShow) {
  IUIImage* panel = EngineUIRenderer().GetUIImage("panel");
  ASSERT_NE(panel, nullptr);
  const unsigned before = DrawQueue_GetStats().quads;
  const testsupport::Frame pieces = Draw(enBGMODE_NINESQUARE, 301, 187, "panel");
  const unsigned quads = DrawQueue_GetStats().quads - before;

  const int b = 5, iw = panel->GetSize(0).width, ih = panel->GetSize(0).height;
  const int l = 100, t = 100, r = 401, bm = 287;
  struct Part {
    K5_RECT src, dst;
  };
  const Part tiled[] = {
      {{b, 0, iw - b, b}, {l + b, t, r - b, t + b}},          {{0, b, b, ih - b}, {l, t + b, l + b, bm - b}},
      {{b, b, iw - b, ih - b}, {l + b, t + b, r - b, bm - b}}, {{iw - b, b, iw, ih - b}, {r - b, t + b, r, bm - b}},
      {{b, ih - b, iw - b, ih}, {l + b, bm - b, r - b, bm}},
  };
  testsupport::BeginFrame();
  for (const Part& part : tiled) {
    const int tw = part.src.right - part.src.left, th = part.src.bottom - part.src.top;
    CMyBitmap::BeginClip(part.dst);
    for (int y = part.dst.top; y < part.dst.bottom; y += th)
      for (int x = part.dst.left; x < part.dst.right; x += tw) panel->ShowEx(0, x, y, part.src, tw, th);
    CMyBitmap::EndClip();
  }
  CMyBitmap::BeginClip({l, t, r, bm});
  panel->ShowEx(0, l, t, {0, 0, b, b}, b, b);
  panel->ShowEx(0, r - b, t, {iw - b, 0, iw, b}, b, b);
  panel->ShowEx(0, r - b, bm - b, {iw - b, ih - b, iw, ih}, b, b);
  panel->ShowEx(0, l, bm - b, {0, ih - b, b, ih}, b, b);
  CMyBitmap::EndClip();
  const testsupport::Frame tiles = testsupport::PresentFrame();

  int differing = 0;
  for (int y = 90; y < 300; ++y) {
    for (int x = 90; x < 410; ++x) {
      if (pieces.At(x, y) != tiles.At(x, y) && ++differing <= 5) {
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << pieces.At(x, y) << " instead of "
                      << tiles.At(x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(quads, 0u);
  EXPECT_LE(quads, 9u);
}

// An item tip's ground hides what lies under it: drawn over the checker or
// over the empty screen, it shows the same pixels, where the buttons and
// lines under a tip read through it.
TEST_F(UIPixelsTest, TheTipsGroundHidesWhatLiesUnderIt) {
  auto draw = [](bool over) {
    CCtrlDlg under;
    under.SetBgAni("checker", enBGMODE_TILE, 0);
    if (over) under.Create({100, 100, 200, 160}, 0, nullptr);
    CCtrlDlg tip;
    tip.SetBgAni("public_tipbg", enBGMODE_NINESQUARE, 0);
    tip.Create({90, 90, 210, 170}, 0, nullptr);
    testsupport::BeginFrame();
    CWndApp::GetApp()->Paint();
    return testsupport::PresentFrame();
  };
  const testsupport::Frame bare = draw(false);
  const testsupport::Frame covering = draw(true);
  const K5_POS points[] = {{104, 104}, {112, 104}, {150, 130}};  // white, blue, and what the checker's tiles show
  for (const K5_POS& p : points) {
    EXPECT_EQ(covering.At(p.x, p.y), bare.At(p.x, p.y)) << "at " << p.x << ", " << p.y;
  }
}

}  // namespace uipixels_test
