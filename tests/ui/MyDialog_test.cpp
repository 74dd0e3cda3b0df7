// The dialog base: slides driven by the test clock, the keyboard lifting a
// dialog, replies handed to nested dialogs, immediate painting and the
// screen conversions.
#include "ui/MyDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeSystemObj.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "UITestSupport.h"
#include "platform/Clock.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlEdit.h"
#include "ui/UI.h"

namespace mydialog_test {

using namespace uitest;

constexpr int kScreenW = 480;
constexpr int kScreenH = 320;

class SlidingDlg : public CMyDialog {
 public:
  SlidingDlg() {
    m_bSlide = true;
    m_nSlideTime = 300;
  }
};

struct Screen {
  explicit Screen(int w, int h) : system(w, h) {
    renderer.screenWidth = w;
    renderer.screenHeight = h;
  }
  testsupport::RecordingUIRenderer renderer;
  testsupport::FakeSystemObj system;
};

class SlideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClockUseManual(100, 0);
    m_dlg.SetVisible(false);
    m_dlg.SetTemplateID(7);
    m_dlg.Create(7, nullptr);  // no layout section: an empty window
    // The window is 200 wide and 100 high with its home at 100,50. The off-screen positions of the
    // slide cases follow from these numbers.
    m_dlg.SetClientRect({100, 50, 300, 150});
    m_dlg.OnInitDialog();
  }
  void TearDown() override { platform::ClockUseReal(); }
  void Step(int ms) {
    // The clock must advance before the actions run, or they would see the time of the previous
    // step. Step(0) runs them with no time passed.
    platform::ClockAdvanceMs(ms);
    IActionManager::ProcessAllActions();
  }
  K5_POS Pos() const { return {m_dlg.GetClientRect().left, m_dlg.GetClientRect().top}; }

  Screen m_screen{kScreenW, kScreenH};
  SlidingDlg m_dlg;
};

struct SlideCase {
  const char* name;
  int dir;
  K5_POS off;
};

class SlideDirectionTest : public SlideTest, public ::testing::WithParamInterface<SlideCase> {};

SHARES_A_PROCESS(SlideDirectionTest);

TEST_P(SlideDirectionTest, SlidesInFromItsSideAndOutToIt) {
  m_dlg.m_nSlideDir = GetParam().dir;
  const K5_POS off = GetParam().off;
  m_dlg.SetShow(true);
  EXPECT_FALSE(m_dlg.IsVisible());  // until the first step
  Step(0);
  EXPECT_TRUE(m_dlg.IsVisible());
  EXPECT_EQ(Pos().x, off.x);
  EXPECT_EQ(Pos().y, off.y);
  Step(150);
  EXPECT_NE(Pos().x == 100 && Pos().y == 50, true);
  // 350 ms have now passed since the first step, more than the 300 ms of the slide, so the dialog
  // is home and its action pointer is cleared.
  Step(200);
  EXPECT_EQ(Pos().x, 100);
  EXPECT_EQ(Pos().y, 50);
  EXPECT_EQ(m_dlg.m_pShowAction, nullptr);

  m_dlg.SetShow(false);
  EXPECT_TRUE(m_dlg.IsVisible());  // while it slides out
  Step(400);
  EXPECT_FALSE(m_dlg.IsVisible());
  EXPECT_EQ(Pos().x, off.x);
  EXPECT_EQ(Pos().y, off.y);

  // The slide out left the rectangle off the screen. Opening again must still end at 100,50, so
  // the home position cannot be taken from the current rectangle.
  m_dlg.SetShow(true);
  Step(0);
  EXPECT_EQ(Pos().x, off.x);
  Step(400);
  EXPECT_EQ(Pos().x, 100);
  EXPECT_EQ(Pos().y, 50);
}

// Above starts at y 50 - 150 = -100, one dialog height over the screen, and Left at x 100 - 300 =
// -200, one width beside it. Below and Right start at the screen's far edge. The other coordinate
// keeps its home value.
INSTANTIATE_TEST_SUITE_P(Sides, SlideDirectionTest,
                         ::testing::Values(SlideCase{"Above", 0, {100, 50 - 150}},
                                           SlideCase{"Below", 1, {100, kScreenH}},
                                           SlideCase{"Left", 2, {100 - 300, 50}},
                                           SlideCase{"Right", 3, {kScreenW, 50}}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

SHARES_A_PROCESS(SlideTest);

TEST_F(SlideTest, ClosingDuringTheSlideInStopsItForGood) {
  m_dlg.m_nSlideDir = 1;
  m_dlg.SetShow(true);
  Step(100);
  // Hiding in the middle of the slide in takes effect at once, with no slide out.
  m_dlg.SetShow(false);
  EXPECT_FALSE(m_dlg.IsVisible());
  EXPECT_EQ(m_dlg.m_pShowAction, nullptr);
  // A slide still registered would run to its end within these 500 ms and could show the dialog
  // again.
  Step(500);
  EXPECT_FALSE(m_dlg.IsVisible());
  EXPECT_EQ(IActionManager::RunningCount(), 0u);
}

TEST_F(SlideTest, ReopeningDuringTheSlideOutPutsItBackHome) {
  m_dlg.m_nSlideDir = 2;
  m_dlg.SetShow(true);
  Step(400);
  m_dlg.SetShow(false);
  Step(100);
  // The second opening does not slide: the dialog is home at once. Running on for 500 ms then
  // shows that the old slide out is gone, as it would have hidden the dialog.
  m_dlg.SetShow(true);
  EXPECT_TRUE(m_dlg.IsVisible());
  EXPECT_EQ(Pos().x, 100);
  Step(500);
  EXPECT_TRUE(m_dlg.IsVisible());
  EXPECT_EQ(Pos().x, 100);
}

// A tap on a dialog that slides off the screen (a list the player went
// back from) or onto it is ignored: nothing in it is clicked, it is not
// raised over the window in front of it, and the scene is not handed the
// tap either. At rest it takes taps again.
TEST_F(SlideTest, ATapWhileItSlidesInOrOutIsIgnored) {
  CCtrlButton button;
  Place(button, 1, {0, 0, 200, 100}, &m_dlg);
  int clicks = 0;
  button.m_OnClick.bind([&clicks] { ++clicks; });
  LoggingDlg front;
  Place(front, 8, {0, 250, 480, 320}, nullptr);
  // The screen position is worked out at each tap, because the dialog has moved in between. The
  // result is what the press returned, 1 when it was taken.
  auto tap = [&button] {
    const K5_POS at = CWndObject::PointToScreen(&button, {20, 20});
    const int taken = Down(at.x, at.y);
    Up(at.x, at.y);
    return taken;
  };
  auto frontIsLast = [&front] { return CWndApp::GetApp()->GetRootWnd().GetChildren().back() == &front; };
  m_dlg.m_nSlideDir = 3;
  for (bool show : {true, false}) {
    m_dlg.SetShow(show);
    Step(100);
    // The dialog has to be visible and away from home here, or the tap would not fall into a
    // slide.
    ASSERT_TRUE(m_dlg.IsVisible());
    ASSERT_NE(Pos().x, 100);
    EXPECT_EQ(tap(), 1) << (show ? "sliding in" : "sliding out");
    EXPECT_EQ(clicks, 0) << (show ? "sliding in" : "sliding out");
    EXPECT_TRUE(frontIsLast()) << (show ? "sliding in" : "sliding out");
    Step(500);
    // At rest the tap reaches the button. The front window is then brought forward again and the
    // count cleared, so that the slide out round starts from the same state.
    if (show) {
      tap();
      EXPECT_EQ(clicks, 1);
      front.BindToFront();
      clicks = 0;
    }
  }
  EXPECT_FALSE(m_dlg.IsVisible());
}

TEST_F(SlideTest, AnUnknownSideShowsAndHidesWithoutSliding) {
  m_dlg.m_nSlideDir = 5;
  m_dlg.SetShow(true);
  EXPECT_TRUE(m_dlg.IsVisible());
  m_dlg.SetShow(false);
  EXPECT_FALSE(m_dlg.IsVisible());
  EXPECT_EQ(IActionManager::RunningCount(), 0u);
}

SHARES_A_PROCESS(SlideOnTabletTest);

TEST(SlideOnTabletTest, NeverSlidesOn1024WideScreens) {
  Screen screen(1024, 768);
  SlidingDlg dlg;
  dlg.Create(7, nullptr);
  dlg.SetVisible(false);
  dlg.SetShow(true);
  EXPECT_TRUE(dlg.IsVisible());
  EXPECT_EQ(dlg.m_pShowAction, nullptr);
}

// A dialog holding two edits, placed so that a keyboard 300 high (top at
// 468 of 768) covers the second.
class KeyboardLiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dlg.Create(8, nullptr);
    // Adding the top of 300 to an edit's bottom gives its place on the screen: 300 + 168 = 468
    // touches the keyboard's top, 300 + 229 = 529 lies 61 below it.
    m_dlg.SetClientRect({0, 300, 600, 600});
    Place(m_upper, 1, {10, 100, 210, 168}, &m_dlg);  // bottom on the screen: 468
    Place(m_lower, 2, {10, 200, 210, 229}, &m_dlg);  // bottom 529
  }
  int Top() const { return m_dlg.GetClientRect().top; }

  Screen m_screen{1024, 768};
  CMyDialog m_dlg;
  CCtrlEdit m_upper;
  CCtrlEdit m_lower;
};

SHARES_A_PROCESS(KeyboardLiftTest);

TEST_F(KeyboardLiftTest, TheDialogRisesJustEnoughAndComesBack) {
  // A bottom edge equal to the keyboard's top counts as uncovered, so nothing moves.
  m_upper.KeyboardShowed(0, 468, 1024, 768);
  EXPECT_EQ(Top(), 300);
  // One pixel lower, the edit ends at 469 and the dialog rises by exactly 1.
  m_upper.SetClientRect({10, 101, 210, 169});
  m_upper.KeyboardShowed(0, 468, 1024, 768);
  EXPECT_EQ(Top(), 299);
  // Another edit: first back down, then up by its own amount.
  m_lower.KeyboardShowed(0, 468, 1024, 768);
  // 529 - 468 = 61, counted from the home top of 300 and not from the 299 the first edit had
  // raised it to.
  EXPECT_EQ(Top(), 300 - 61);
  EXPECT_EQ(m_dlg.m_nKeyboardOffset, 61);
  m_lower.KeyboardHidden();
  EXPECT_EQ(Top(), 300);
  EXPECT_EQ(m_dlg.m_nKeyboardOffset, 0);
}

// Packets and painting through nested dialogs, laid out from a test layout.
class Inner : public CMyDialog {
 public:
  // The number picks the layout section, so both nested dialogs share section 0-901.
  int GetTemplateID() override { return 901; }
  void newNetPackage(void* packet) override {
    // The test sends the address of an int as the packet; a packet of another type would be
    // misread here.
    log.push_back(*static_cast<int*>(packet));
    CMyDialog::newNetPackage(packet);
  }
  std::vector<int> log;
  int inits = 0;
  bool OnInitDialog() override {
    ++inits;
    return CMyDialog::OnInitDialog();
  }
};

class Outer : public CMyDialog {
 public:
  void DoDataExchange(void* data) override {
    DDX_Control(data, 1, m_first);
    DDX_Control(data, 2, m_second);
  }
  Inner m_first;
  Inner m_second;
};

class NestedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text must be read before the dialog is created, since the rectangles come from the
    // section that carries the dialog's number.
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
        "[0-900]\nx=100\ny=100\nw=300\nh=200\nAni=frame\n"
        "[0-901]\nx=10\ny=20\nw=50\nh=40\n");
    m_screen.renderer.AddImage("frame", {{300, 200}});
  }
  Screen m_screen{1024, 768};
};

SHARES_A_PROCESS(NestedTest);

TEST_F(NestedTest, NestedDialogsAreLaidOutFromTheirOwnSectionAndGetEveryPacket) {
  testsupport::ScopedTestDialog<Outer> outer(900);
  const int handle = GetUI()->CreateDialog(900, 0);
  ASSERT_NE(handle, 0);
  GetUI()->SetShow(handle, true, false);
  Outer* dlg = outer.Get();
  EXPECT_EQ(dlg->m_first.GetTemplateID(), 901);
  EXPECT_EQ(dlg->m_first.GetClientRect().left, 10);
  EXPECT_EQ(dlg->m_first.GetClientRect().bottom, 60);
  EXPECT_EQ(dlg->m_first.inits, 1);

  int packet = 42;
  GetUI()->newNetPackage(&packet);
  EXPECT_EQ(dlg->m_first.log, std::vector<int>{42});
  EXPECT_EQ(dlg->m_second.log, std::vector<int>{42});

  // Painting a nested dialog paints its whole top-level dialog.
  m_screen.renderer.Take();
  dlg->m_second.Render();
  const std::vector<std::string> calls = m_screen.renderer.Take();
  // In this layout the frame picture belongs to the outer dialog, so this call at 100,100 shows
  // that the parent was painted.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "show frame f0 at 100,100"), calls.end());

  EXPECT_EQ(GetRootParent(&dlg->m_second), dlg);
  EXPECT_EQ(GetRootParent(dlg), nullptr);
}

SHARES_A_PROCESS(ToScreenTest);

TEST(ToScreenTest, CountsTheScrollingOfEveryAncestor) {
  testsupport::RecordingUIRenderer renderer;
  CCtrlDlg top, pane;
  CWndObject item;
  Place(top, 1, {100, 100, 400, 400}, nullptr);
  Place(pane, 2, {10, 20, 210, 220}, &top);
  // The item lies at y 300 in a pane 200 high and comes into view by scrolling. The expected y is
  // 100 + 20 + 300 - 250 + 2 = 172.
  Place(item, 3, {5, 300, 50, 330}, &pane);
  pane.SetViewPos({0, 250});
  K5_POS pt = {1, 2};
  ToScreen(&item, pt);
  EXPECT_EQ(pt.x, 100 + 10 + 5 + 1);
  EXPECT_EQ(pt.y, 100 + 20 + 300 - 250 + 2);
}

}  // namespace mydialog_test
