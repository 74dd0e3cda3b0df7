/*
 * Checks how a view scrolls content larger than itself, when it passes a drag up to its parent
 * dialog, and when it draws its thumb. The scrolling tests share a 100 x 100 view inside a dialog,
 * and the content size they choose decides which axes can move. Results are read from the view
 * position, the parent's drag count and the recorded drawing.
 */
#include "ui/CtrlView.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"

namespace ctrlview_test {

using namespace uitest;

class CtrlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_r.AddImage("thumb", {{4, 4}});
    Place(m_dlg, 1, {0, 0, 500, 500}, nullptr);
    m_dlg.m_OnDrag.bind([this] { ++m_parentDrags; });
    Place(m_view, 2, {10, 10, 110, 110}, &m_dlg);  // 100 x 100
    m_view.SetSliderAni("thumb");
  }
  // Content of the given size at the view's origin.
  void Content(int w, int h) { Place(m_content, 3, {0, 0, w, h}, &m_view); }

  // Members are destroyed in reverse order, so the content goes before the view, the view before
  // the dialog, and the renderer last.
  testsupport::RecordingUIRenderer m_r;
  LoggingDlg m_dlg;
  CCtrlView m_view;
  CWndObject m_content;
  int m_parentDrags = 0;
};

SHARES_A_PROCESS(CtrlViewTest);

TEST_F(CtrlViewTest, ContentThatFitsDoesNotScrollAndTheDragGoesUp) {
  Content(100, 100);
  EXPECT_FALSE(m_view.CaluViewPos(0, -20, nullptr));
  EXPECT_EQ(m_view.MouseDragHandler(&m_view, 0, -20, nullptr), 1);
  EXPECT_EQ(m_parentDrags, 2);  // the dialog's base handler runs twice (it is not draggable)
  EXPECT_EQ(m_view.GetViewPos().y, 0);
}

TEST_F(CtrlViewTest, OneAxisMovesPerDragAndADiagonalCountsAsAcross) {
  Content(300, 300);
  // A result of 0 means the view used the drag itself; 1 means it had nothing to scroll.
  EXPECT_EQ(m_view.MouseDragHandler(&m_view, -10, -10, nullptr), 0);
  EXPECT_EQ(m_view.GetViewPos().x, 10);
  EXPECT_EQ(m_view.GetViewPos().y, 0);
  // The larger distance picks the axis, so the 3 across is dropped and x stays at 10.
  m_view.MouseDragHandler(&m_view, 3, -20, nullptr);
  EXPECT_EQ(m_view.GetViewPos().x, 10);
  EXPECT_EQ(m_view.GetViewPos().y, 20);
  EXPECT_EQ(m_parentDrags, 0);
}

TEST_F(CtrlViewTest, DraggingPastEitherEndStopsAtTheContent) {
  Content(100, 1000);
  m_view.MouseDragHandler(&m_view, 0, -5000, nullptr);
  // The limit is content height less view height: 1000 - 100 = 900.
  EXPECT_EQ(m_view.GetViewPos().y, 900);
  m_view.MouseDragHandler(&m_view, 0, 5000, nullptr);
  EXPECT_EQ(m_view.GetViewPos().y, 0);
}

TEST_F(CtrlViewTest, ThumbsShowOnlyWhileHeldAndNeverShorterThanThirtyPixels) {
  Content(100, 1000);
  CWndApp::GetApp()->Paint();
  EXPECT_TRUE(m_r.Take().empty());
  Down(50, 50);  // on the content: the view learns of it through event 4
  EXPECT_TRUE(m_view.m_bDragging);
  CWndApp::GetApp()->Paint();
  // In proportion the thumb would be 100 * 100 / 1000 = 10 high, so the minimum of 30 applies. Its
  // left edge is 110 - 4 = 106.
  EXPECT_EQ(m_r.Take(), (std::vector<std::string>{"clip 106,10,110,40",
                                                  "showex thumb f0 at 106,10 src 0,0,4,4 size 4,30", "endclip"}));
  m_view.MouseDragHandler(&m_view, 0, -450, nullptr);
  CWndApp::GetApp()->Paint();
  // The offset scales by view over content height: 10 + 450 * 100 / 1000 = 55.
  EXPECT_EQ(m_r.Take()[1], "showex thumb f0 at 106,55 src 0,0,4,4 size 4,30");
  Up(50, 50);
  EXPECT_FALSE(m_view.m_bDragging);
}

TEST_F(CtrlViewTest, ADraggableDialogMovesWithTheFinger) {
  m_dlg.m_bDrag = true;
  Content(100, 100);
  Down(50, 50);
  // The content fits, so the drag reaches the dialog, which shifts by (30, 40) and keeps its width
  // of 500.
  Move(30, 40);
  Up(80, 90);
  EXPECT_EQ(m_dlg.GetClientRect().left, 30);
  EXPECT_EQ(m_dlg.GetClientRect().top, 40);
  EXPECT_EQ(m_dlg.GetClientRect().right, 530);
}

TEST_F(CtrlViewTest, CreationBindsBeforeTheFirstResize) {
  struct Dlg : CCtrlDlg {
    std::vector<std::string> log;
    void DoDataExchange(void* data) override { log.push_back(data ? "ddx data" : "ddx"); }
    void BindEvent() override { log.push_back("bind"); }
    void OnCreated() override { log.push_back("created"); }
    void DoSized(const K5_RECT&) override { log.push_back("sized"); }
  } dlg;
  dlg.Create({0, 0, 10, 10}, 0, nullptr);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"ddx", "bind", "created", "sized"}));
}

}  // namespace ctrlview_test
