/*
 * Checks two controls that turn a number into a rectangle: the slider's thumb and the filled part
 * of the progress bar. The slider tests send touches through the window tree and collect the
 * changes as "id:value" strings, which checks both their order and their number. The progress
 * tests set a position and read the rectangle, or paint and read the recorded drawing calls.
 */
#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlSlider.h"

namespace sliderprogress_test {

using namespace uitest;

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Place(m_dlg, 1, {0, 0, 500, 500}, nullptr);
    Place(m_slider, 7, {0, 0, 200, 20}, &m_dlg);
    m_slider.m_OnValueChanged.bind([this](unsigned id, long v) {
      m_changes.push_back(std::to_string(id) + ":" + std::to_string(v));
    });
  }
  testsupport::RecordingUIRenderer m_r;
  LoggingDlg m_dlg;
  CCtrlSlider m_slider;
  std::vector<std::string> m_changes;
};

SHARES_A_PROCESS(SliderTest);

TEST_F(SliderTest, ValueAndThumbFollowEachOther) {
  EXPECT_FALSE(m_slider.m_bVertical);
  EXPECT_EQ(m_slider.m_rcSlider.bottom, 20);  // the thumb takes the full height
  m_slider.SetValue(50);
  // The thumb is 16 wide, so it travels 200 - 16 = 184, and the value 50 of 100 puts its left edge
  // at 92.
  EXPECT_EQ(m_slider.m_rcSlider.left, 92);
  EXPECT_EQ(m_slider.m_rcSlider.right, 108);
  m_slider.SetValue(150);
  EXPECT_EQ(m_slider.GetValue(), 100);
  EXPECT_EQ(m_slider.m_rcSlider.left, 184);
  m_slider.SetValue(-3);
  EXPECT_EQ(m_slider.m_rcSlider.left, 0);
  EXPECT_TRUE(m_changes.empty());  // setting the value notifies nobody
}

TEST_F(SliderTest, DraggingMovesTheThumbWithinTheTrackAndReportsChanges) {
  Down(5, 5);
  Move(46, 0);  // 46 x 100 / 184 = 25
  Move(0, 30);  // across the axis: no change, no notification
  // Moves past either end are held at 100 and 0, with one notification each.
  Move(500, 0);
  Move(-900, 0);
  Up(0, 5);
  EXPECT_EQ(m_changes, (std::vector<std::string>{"7:25", "7:100", "7:0"}));
  EXPECT_EQ(m_dlg.GetClientRect().left, 0);  // the drag never reached the dialog
}

TEST_F(SliderTest, AClickPutsTheThumbAtTheTouch) {
  m_dlg.SetClientRect({100, 100, 600, 600});
  int clicks = 0;
  m_slider.m_OnClick.bind([&] { ++clicks; });
  Down(192, 110);
  Up(192, 110);  // x 92 in the slider
  // The touch sets the thumb's left edge, not its middle: 192 - 100 = 92, and 92 x 100 / 184 = 50.
  EXPECT_EQ(m_slider.m_rcSlider.left, 92);
  EXPECT_EQ(m_changes, (std::vector<std::string>{"7:50"}));
  Down(299, 110);
  Up(299, 110);  // past the end
  // 299 - 100 = 199 lies past the last thumb position, so the thumb is held at 184.
  EXPECT_EQ(m_slider.m_rcSlider.left, 184);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SliderTest, AVerticalSliderRunsDownAndADisabledOneIgnoresDrags) {
  CCtrlSlider v;
  // A height of 116 with a thumb of 16 leaves 100 pixels of travel, so value and pixels match.
  Place(v, 8, {300, 0, 320, 116}, &m_dlg);
  EXPECT_TRUE(v.m_bVertical);
  EXPECT_EQ(v.m_rcSlider.right, 20);
  v.SetValue(50);
  EXPECT_EQ(v.m_rcSlider.top, 50);
  v.SetStatus(enSTATUS_DISABLED);
  v.MouseDragHandler(&v, 0, 30, nullptr);
  EXPECT_EQ(v.m_rcSlider.top, 50);
}

TEST_F(SliderTest, TheThumbIsDrawnWithItsStatusFrame) {
  m_r.AddImage("thumb", {{16, 20}, {16, 20}});
  m_slider.SetSliderAni("thumb");
  // No Up follows, so the thumb is painted while still pressed, which selects frame 1.
  Down(5, 5);
  m_r.Take();
  CWndApp::GetApp()->Paint();
  EXPECT_EQ(m_r.Take()[1], "show thumb f1 at 0,0");
}

class ProgressTest : public ::testing::Test {
 protected:
  testsupport::RecordingUIRenderer m_r;
};

SHARES_A_PROCESS(ProgressTest);

TEST_F(ProgressTest, FillsAcrossOrDownByThePosition) {
  CCtrlProgress across;
  across.Create({0, 0, 102, 10}, 0, nullptr);
  EXPECT_FALSE(across.m_bVertical);
  across.SetPos(50);
  // A border of 1 leaves 100 of the 102 pixels, so position 50 fills from 1 to 51.
  EXPECT_EQ(across.m_rcFore.left, 1);
  EXPECT_EQ(across.m_rcFore.right, 51);
  EXPECT_EQ(across.m_rcFore.bottom, 9);
  across.SetPos(500);
  EXPECT_EQ(across.m_rcFore.right, 101);

  CCtrlProgress down;
  down.Create({0, 0, 10, 10}, 0, nullptr);  // square: vertical
  EXPECT_TRUE(down.m_bVertical);
  down.m_nBorder = 0;
  down.SetPos(30);
  EXPECT_EQ(down.m_rcFore.top, 0);
  // Without a border, 30 of 100 fills 3 of the 10 pixels.
  EXPECT_EQ(down.m_rcFore.bottom, 3);
  EXPECT_EQ(down.m_rcFore.right, 10);
}

TEST_F(ProgressTest, EmptyRangeFillsOnceAPositionIsSetAndTheMinimumDrawsNothing) {
  m_r.AddImage("fill", {{4, 4}});
  CCtrlProgress bar;
  bar.SetProgressAni("fill");
  bar.Create({0, 0, 102, 10}, 0, nullptr);
  // Written straight into the fields, so the filled rectangle has not been worked out yet and the
  // first paint draws nothing.
  bar.m_nMin = bar.m_nMax = bar.m_nPos = 50;  // as the layout sets them
  bar.Paint({0, 0}, {0, 0, 1024, 768});
  EXPECT_TRUE(m_r.Take().empty());
  // SetPos works the rectangle out; with minimum and maximum equal, the bar counts as full.
  bar.SetPos(50);
  EXPECT_EQ(bar.m_rcFore.right, 101);
  bar.Paint({0, 0}, {0, 0, 1024, 768});
  EXPECT_EQ(m_r.Take()[1], "showex fill f0 at 1,1 src 0,0,4,4 size 100,8");
}

}  // namespace sliderprogress_test
