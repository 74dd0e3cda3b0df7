// Layout numbers are outside input: sizes, places, counts and offsets out
// of range (negative, zero where something is divided by them, beyond the
// screen, near or past INT_MAX) give one log line naming the section and the
// key, and a control that still works.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "RecordingUIRenderer.h"
#include "SharedProcess.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/DialogImpl.h"

namespace layoutrange_test {

// One row of the table below. SetUp puts the keys under the [50-1] header, and check runs while
// stderr is captured, so null in logged demands that binding and using the control stay silent.
struct RangeCase {
  const char* label;
  const char* keys;  // the section [50-1]
  const char* logged;  // a piece of the log line; null: nothing is logged
  // Binds control 1 of the dialog and checks that it works.
  std::function<void(CDialogImpl&)> check;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase; without it a failing case would print as raw bytes instead of its label.
std::ostream& operator<<(std::ostream& out, const RangeCase& c) { return out << c.label; }

// A list with rows in it: the last cell has its width and ends the row,
// the pane's content spans the rows, and scrolling and deleting work.
void CheckList(CDialogImpl& dlg, int columns, int lastWidth, int totalWidth, int rowHeight) {
  CCtrlList list;
  dlg.DDX_Control(nullptr, 1, list);
  // A wrong count ends the helper here, since the lines below use columns - 1 as an index.
  ASSERT_EQ(list.GetColCount(), columns);
  EXPECT_EQ(list.GetColWidth(columns - 1), lastWidth);
  EXPECT_EQ(list.GetRowHeight(), rowHeight);
  for (int r = 0; r < 3; ++r) list.SetColValue(list.InsertRow(), columns - 1, "cell", false);
  // Row 2 is the third row, so its top is two row heights down. With two columns of 800 the last
  // cell spans 800 to 1600, and at 16 pixels a row it starts at 32.
  const K5_RECT last = list.GetColObj(2, columns - 1)->GetClientRect();
  EXPECT_EQ(last.right - last.left, lastWidth);
  EXPECT_EQ(last.right, totalWidth);
  EXPECT_EQ(last.top, 2 * rowHeight);
  K5_RECT content{};
  list.GetDataView().GetViewRect(content);
  EXPECT_EQ(content.right, totalWidth);
  EXPECT_EQ(content.bottom, 3 * rowHeight);
  list.ScroolToRow(2);
  list.DeleteRow(0);
  EXPECT_EQ(list.GetRowCount(), 2);
}

// The limits follow the 800 by 600 screen of SetUp. One ColWidth number serves both columns, each
// cut to 800, which makes 1600. In 100,-40 the negative becomes 0, also for the third column, so
// the total stays 100. 100000 columns become 255, at 2 pixels each 510. Too large a row height
// becomes 600, a negative one falls back to 16.
const RangeCase kCases[] = {
    {"the fuzzer's column width", "ColAmount=2\nColWidth=1210010001\nw=300\nh=200\n", "[50-1] ColWidth=1210010001",
     [](CDialogImpl& dlg) { CheckList(dlg, 2, 800, 1600, 16); }},
    {"a negative column width", "ColAmount=3\nColWidth=100,-40\nw=300\nh=200\n", "[50-1] ColWidth=100,-40",
     [](CDialogImpl& dlg) { CheckList(dlg, 3, 0, 100, 16); }},
    {"more columns than a list can describe", "ColAmount=100000\nColWidth=2\nw=300\nh=200\n",
     "[50-1] ColAmount=100000", [](CDialogImpl& dlg) { CheckList(dlg, 255, 2, 510, 16); }},
    {"a row height near INT_MAX", "ColAmount=1\nColWidth=50\nListCtrlLineHeight=2147483600\n",
     "[50-1] ListCtrlLineHeight=2147483600", [](CDialogImpl& dlg) { CheckList(dlg, 1, 50, 50, 600); }},
    {"a negative row height", "ColAmount=1\nColWidth=50\nListCtrlLineHeight=-4\n", "[50-1] ListCtrlLineHeight=-4",
     [](CDialogImpl& dlg) { CheckList(dlg, 1, 50, 50, 16); }},
    {"a row height of 0 is the default", "ColAmount=1\nColWidth=50\nListCtrlLineHeight=0\n", nullptr,
     [](CDialogImpl& dlg) { CheckList(dlg, 1, 50, 50, 16); }},
    {"a negative place", "x=-20\ny=10\nw=100\nh=30\n", "[50-1] x=-20",
     [](CDialogImpl& dlg) {
       CCtrlStatic text;
       dlg.DDX_Control(nullptr, 1, text);
       EXPECT_EQ(text.GetClientRect().left, 0);
       EXPECT_EQ(text.GetClientRect().top, 10);
     }},
    {"a size beyond the screen", "x=0\ny=0\nw=100\nh=5000\n", "[50-1] h=5000 is outside 0..600",
     [](CDialogImpl& dlg) {
       CCtrlStatic text;
       dlg.DDX_Control(nullptr, 1, text);
       EXPECT_EQ(text.GetHeight(), 600);
     }},
    {"a place past INT_MAX", "x=99999999999\ny=0\nw=100\nh=30\n", "[50-1] x=99999999999",
     [](CDialogImpl& dlg) {
       CCtrlStatic text;
       dlg.DDX_Control(nullptr, 1, text);
       // The number does not fit a 32-bit int and still has to end at the upper bound, not at a
       // wrapped value. At 800 the control lies just off the right edge.
       EXPECT_EQ(text.GetClientRect().left, 800);
       EXPECT_EQ(text.GetWidth(), 100);
     }},
    {"a width of INT_MAX", "x=0\ny=0\nw=2147483647\nh=30\n", "[50-1] w=2147483647",
     [](CDialogImpl& dlg) {
       CCtrlStatic text;
       dlg.DDX_Control(nullptr, 1, text);
       EXPECT_EQ(text.GetWidth(), 800);
     }},
    {"a negative font size", "w=100\nh=30\nfontsize=-1\n", "[50-1] fontsize=-1",
     [](CDialogImpl& dlg) {
       CCtrlStatic text;
       dlg.DDX_Control(nullptr, 1, text);
       EXPECT_EQ(text.m_nFontSize, 0);
     }},
    {"a thumb longer than its slider", "w=100\nh=20\nmaxValue=10\nSliderSize=1000\n", "[50-1] SliderSize=1000",
     [](CDialogImpl& dlg) {
       // The whole slider is thumb: the track has no length to divide by.
       CCtrlSlider slider;
       dlg.DDX_Control(nullptr, 1, slider);
       slider.SetValue(5);
       // Neither the value 5 nor the drag of 30 pixels can show on a track of no length, so the
       // value worked out from the thumb is 0.
       slider.OffSetSlider(30);
       EXPECT_EQ(slider.CaluValue(), 0);
     }},
    {"a progress range as wide as int", "w=100\nh=20\nrangeMin=-2147483648\nrangeMax=2147483647\ninitValue=0\n",
     nullptr,
     [](CDialogImpl& dlg) {
       CCtrlProgress bar;
       dlg.DDX_Control(nullptr, 1, bar);
       // 0 lies in the middle of the range, so about half of the bar is filled; a full fill is 98
       // pixels, as the next case shows. The width of this range, 4294967295, does not fit an int.
       const K5_RECT fill = bar.m_rcFore;
       EXPECT_GE(fill.right - fill.left, 47);
       EXPECT_LE(fill.right - fill.left, 49);
     }},
    {"a progress range of no width", "w=100\nh=20\nrangeMin=5\nrangeMax=5\n", nullptr,
     [](CDialogImpl& dlg) {
       CCtrlProgress bar;
       dlg.DDX_Control(nullptr, 1, bar);
       // Maximum minus minimum is 0 here and cannot serve as a divisor; a bar standing at its
       // maximum counts as full.
       bar.SetPos(5);
       EXPECT_EQ(bar.m_rcFore.right - bar.m_rcFore.left, 98);
     }},
    {"a progress border beyond its bar", "w=100\nh=20\nborderSize=1000\n", "[50-1] borderSize=1000",
     [](CDialogImpl& dlg) {
       CCtrlProgress bar;
       dlg.DDX_Control(nullptr, 1, bar);
       // Two borders of 10 use up the height of 20 exactly, so the inner area cannot turn
       // negative.
       EXPECT_EQ(bar.m_nBorder, 10);
     }},
    {"a negative caption offset", "w=100\nh=20\nleftOffset=-7\n", "[50-1] leftOffset=-7",
     [](CDialogImpl& dlg) {
       CCtrlCheckBox box;
       dlg.DDX_Control(nullptr, 1, box);
       // A bad offset gives the default of 16, not the nearest bound 0.
       EXPECT_EQ(box.m_nLeftOffset, 16);
     }},
    {"an edit font near INT_MAX", "w=100\nh=20\nfontSize=2147483647\n", "[50-1] fontSize=2147483647",
     [](CDialogImpl& dlg) {
       CCtrlEdit edit;
       dlg.DDX_Control(nullptr, 1, edit);
       EXPECT_EQ(edit.m_attDefault.size, 600);
       edit.SetWindowText("text");
     }},
    {"a negative row height of a combo box", "w=200\nh=30\nitemHeight=-3\n", "[50-1] itemHeight=-3",
     [](CDialogImpl& dlg) {
       CCtrlComboBox combo;
       dlg.DDX_Control(nullptr, 1, combo);
       combo.Append("a");
       combo.Append("b");
       // The rows keep the height they had.
       EXPECT_GT(combo.m_dropList.m_listRows.GetRowHeight(), 0);
       EXPECT_EQ(combo.m_dropList.m_listRows.GetRowCount(), 2);
     }},
};

class LayoutRangeTest : public ::testing::TestWithParam<RangeCase> {
 protected:
  void SetUp() override {
    // The screen size has to be in place before check binds a control, because the ranges are
    // taken from it: h=5000 is reported as outside 0..600.
    m_r.screenWidth = 800;
    m_r.screenHeight = 600;
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(std::string("[0-50]\nw=800\nh=600\n[50-1]\n") +
                                                                      GetParam().keys);
    m_dlg.SetTemplateID(50);
    m_dlg.Create({0, 0, 800, 600}, 0, nullptr);
  }

  testsupport::RecordingUIRenderer m_r;
  CDialogImpl m_dlg;
};

SHARES_A_PROCESS(LayoutRangeTest);

TEST_P(LayoutRangeTest, OneLineAndAUsableControl) {
  const RangeCase& c = GetParam();
  ::testing::internal::CaptureStderr();
  c.check(m_dlg);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The early return also keeps the null pointer away from find below.
  if (!c.logged) {
    EXPECT_EQ(err, "");
    return;
  }
  // The newline check below relies on this search: with no output at all find gives npos, which
  // equals size() - 1 for a size of 0, so that check alone would pass.
  EXPECT_NE(err.find(c.logged), std::string::npos) << err;
  // One line for the one bad key.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

INSTANTIATE_TEST_SUITE_P(Values, LayoutRangeTest, ::testing::ValuesIn(kCases));

}  // namespace layoutrange_test
