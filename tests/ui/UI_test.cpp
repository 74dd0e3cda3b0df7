// The dialog manager: one instance per dialog id, made hidden, replies to every dialog
// in handle order, the modal sequence, scene switches and unknown handles.
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "UITestSupport.h"
#include "platform/Clock.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlList.h"

namespace ui_test {

using namespace uitest;
using testsupport::ScopedTestDialog;

std::vector<std::string> g_events;

// Logs its creations and the packets it gets as "<template id>:<what>".
class ProbeDlg : public CMyDialog {
 public:
  bool OnInitDialog() override {
    g_events.push_back(std::to_string(GetTemplateID()) + ":init");
    return CMyDialog::OnInitDialog();
  }
  void newNetPackage(void* packet) override {
    g_events.push_back(std::to_string(GetTemplateID()) + ":" + *static_cast<std::string*>(packet));
  }
  bool Process(int type, int, int) override {
    g_events.push_back(std::to_string(GetTemplateID()) + ":offered" + std::to_string(type));
    return true;
  }
};

// A modal box with a button, and a list that scrolls.
class ModalDlg : public ProbeDlg {
 public:
  void DoDataExchange(void* data) override {
    DDX_Control(data, 1, m_button);
    DDX_Control(data, 2, m_list);
  }
  CCtrlButton m_button;
  CCtrlList m_list;
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
        "[0-501]\nx=0\ny=0\nw=300\nh=300\n"
        "[0-502]\nx=400\ny=0\nw=200\nh=200\n"
        "[0-503]\nx=500\ny=300\nw=400\nh=400\n"
        "[503-1]\nx=10\ny=10\nw=100\nh=40\n"
        "[503-2]\nx=10\ny=100\nw=300\nh=100\nColAmount=1\nColWidth=300\nListCtrlLineHeight=20\n"
        "[0-504]\nx=700\ny=0\nw=200\nh=200\n"
        "[504-1]\nx=0\ny=0\nw=200\nh=200\n");
  }
  int Create(int id) { return GetUI()->CreateDialog(id, 0); }

  testsupport::RecordingUIRenderer m_r;
  ScopedTestDialog<ProbeDlg> m_a{501};
  ScopedTestDialog<ProbeDlg> m_b{502};
  ScopedTestDialog<ModalDlg> m_modal{503};
};

// A plain dialog covered by one button, taking touches only through it.
class ButtonDlg : public CMyDialog {
 public:
  void DoDataExchange(void* data) override { DDX_Control(data, 1, m_button); }
  CCtrlButton m_button;
};

SHARES_A_PROCESS(UITest);

TEST_F(UITest, EachIdMakesOneDialogOnceAndUnknownIdsMakeNone) {
  const int a = Create(501);
  ASSERT_NE(a, 0);
  // Made, not shown: its caller shows it.
  EXPECT_FALSE(GetUI()->isVisible(a));
  GetUI()->SetShow(a, true, false);
  EXPECT_EQ(Create(501), a);
  EXPECT_TRUE(GetUI()->isVisible(a));  // asking again changes nothing
  EXPECT_EQ(g_events, (std::vector<std::string>{"501:init"}));
  EXPECT_EQ(Create(4999), 0);
  EXPECT_EQ(GetUI()->CreateDialog(502, 123456), 0);  // unknown parent
  EXPECT_EQ(static_cast<CUI*>(GetUI())->GetDialogs().size(), 1u);
}

TEST_F(UITest, EveryCreatedDialogGetsEveryReplyInHandleOrder) {
  const int b = Create(502);
  const int a = Create(501);
  ASSERT_LT(b, a);  // the dialog object made first has the lower handle
  GetUI()->SetShow(b, false, false);
  g_events.clear();
  std::string packet = "p";
  GetUI()->newNetPackage(&packet);
  EXPECT_EQ(g_events, (std::vector<std::string>{"502:p", "501:p"}));
  g_events.clear();
  GetUI()->newNetPackage(b, &packet);
  EXPECT_EQ(g_events, (std::vector<std::string>{"502:p"}));
}

TEST_F(UITest, UnknownHandlesAnswerFalse) {
  UITypes::RECT r;
  EXPECT_FALSE(GetUI()->isVisible(777));
  EXPECT_FALSE(GetUI()->SetShow(777, true, true));
  EXPECT_FALSE(GetUI()->SetParam(777, 1, nullptr));
  EXPECT_FALSE(GetUI()->GetClientRect(777, r));
  EXPECT_FALSE(GetUI()->SetClientRect(777, r));
  EXPECT_FALSE(GetUI()->IsDlgVisible(777));
  GetUI()->MoveDlg(777, 1, 1);
  GetUI()->Render(777);
  EXPECT_FALSE(GetUI()->Process(1, 10, 10));  // no dialog yet
}

// A menu placed beside a touched point near an edge stays on the screen.
TEST_F(UITest, ADialogMovedBesideAPointStaysOnTheScreen) {
  const int b = Create(502);  // 200 x 200
  const struct {
    int x, y, left, top;
  } cases[] = {{100, 100, 100, 100}, {900, 700, 1024 - 200, 768 - 200}, {-50, -20, 0, 0}, {824, 568, 824, 568}};
  for (const auto& c : cases) {
    MoveDlgOnScreen(b, c.x, c.y);
    UITypes::RECT r;
    ASSERT_TRUE(GetUI()->GetClientRect(b, r));
    EXPECT_EQ(r.left, c.left) << c.x;
    EXPECT_EQ(r.top, c.top) << c.y;
    EXPECT_EQ(r.right - r.left, 200);
  }
  MoveDlgOnScreen(777, 1, 1);  // an unknown handle moves nothing
}

TEST_F(UITest, ASceneSwitchHidesTheTopLevelDialogsAndShowsItsOwn) {
  const int a = Create(501);
  const int b = Create(502);
  GetUI()->SetShow(a, true, false);
  std::vector<int> ids = {502, 4999};
  GetUI()->initSceneDialog(ids);
  EXPECT_FALSE(GetUI()->isVisible(a));
  EXPECT_TRUE(GetUI()->isVisible(b));
  EXPECT_TRUE(GetUI()->IsDlgVisible(502));
  std::vector<int> none;
  GetUI()->initSceneDialog(none);
  EXPECT_FALSE(GetUI()->isVisible(b));
}

class ModalTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    m_hA = Create(501);
    m_hM = Create(503);
    GetUI()->SetShow(m_hA, true, false);
    m_aButton.SetTemplateID(9);
    m_aButton.Create({10, 10, 110, 60}, 0, m_a.Get());
    m_aButton.m_OnClick.bind([] { g_events.push_back("a-button"); });
    modal().m_button.m_OnClick.bind([] { g_events.push_back("modal-button"); });
    GetUI()->ShowModalDlg(m_hM);
    g_events.clear();
  }
  ModalDlg& modal() { return *m_modal.Get(); }
  bool Touch(int type, int x, int y) { return GetUI()->Process(type, x, y); }

  int m_hA = 0;
  int m_hM = 0;
  CCtrlButton m_aButton;
};

SHARES_A_PROCESS(ModalTest);

TEST_F(ModalTest, ATouchOutsideTheModalDialogReachesNoControlAndNoScene) {
  EXPECT_TRUE(CWndApp::GetApp()->GetModalWnd() == &modal());
  EXPECT_TRUE(modal().IsTopMost());
  EXPECT_TRUE(Touch(1, 50, 30));
  EXPECT_TRUE(Touch(3, 50, 30));
  // The newest dialog's Process took it; the button saw nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"503:offered1", "503:offered3"}));
  EXPECT_EQ(m_aButton.GetStatus(), enSTATUS_NORMAL);
}

TEST_F(ModalTest, HidingTheModalDialogEndsTheModeAtTheNextTouch) {
  GetUI()->SetShow(m_hM, false, false);
  EXPECT_EQ(static_cast<CUI*>(GetUI())->GetModalDlg(), m_hM);
  Touch(1, 50, 30);  // still checked against the hidden modal dialog
  Touch(3, 50, 30);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a-button"), 0);
  EXPECT_EQ(static_cast<CUI*>(GetUI())->GetModalDlg(), 0);
  g_events.clear();
  Touch(1, 50, 30);
  Touch(3, 50, 30);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a-button"}));
}

TEST_F(ModalTest, ATouchThatBeganInsideFollowsTheFingerOutAndLetsGo) {
  // Down on the modal button, out of the dialog and up there.
  ASSERT_TRUE(Touch(1, 560, 330));
  EXPECT_EQ(modal().m_button.GetStatus(), enSTATUS_PRESSED);
  EXPECT_TRUE(Touch(2, -300, 0));
  Touch(3, 260, 330);
  EXPECT_EQ(modal().m_button.GetStatus(), enSTATUS_NORMAL);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(ModalTest, AListInTheModalDialogScrolls) {
  for (int i = 0; i < 20; ++i) modal().m_list.SetColValue(modal().m_list.InsertRow(), 0, "row", false);
  // Moves are checked where the finger is: (+0, -30) from (600, 450) stays
  // inside the box, though (0, -30) itself is not.
  ASSERT_TRUE(Touch(1, 600, 450));
  EXPECT_TRUE(Touch(2, 0, -30));
  EXPECT_TRUE(Touch(2, 0, -30));
  EXPECT_EQ(modal().m_list.GetDataView().GetViewPos().y, 60);
  Touch(3, 600, 390);
}

TEST_F(UITest, TouchesForOneDialogHideTheOthersWithoutSliding) {
  const int a = Create(501);
  const int b = Create(502);
  GetUI()->SetShow(a, true, false);
  GetUI()->SetShow(b, true, false);
  m_a.Get()->m_bSlide = true;
  m_a.Get()->m_nSlideTime = 500;
  GetUI()->Process(b, 1, 450, 50);
  GetUI()->Process(b, 3, 450, 50);
  EXPECT_TRUE(GetUI()->isVisible(a));
  EXPECT_TRUE(m_a.Get()->m_bSlide);
  EXPECT_EQ(IActionManager::RunningCount(), 0u);
}

TEST_F(UITest, ALiftBelongsToWhoeverTookItsDown) {
  ScopedTestDialog<ButtonDlg> shown{504};
  const int handle = Create(504);
  GetUI()->SetShow(handle, false, false);
  shown.Get()->m_button.m_OnClick.bind([] { g_events.push_back("button"); });
  // A down on no dialog is the scene's; a dialog shown under the finger
  // before the lift (a panel folding out) takes neither the lift nor a click.
  EXPECT_FALSE(GetUI()->Process(1, 750, 50));
  GetUI()->SetShow(handle, true, true);
  EXPECT_FALSE(GetUI()->Process(3, 750, 50));
  EXPECT_TRUE(g_events.empty());
  // The next tap there is the dialog's, down and lift.
  EXPECT_TRUE(GetUI()->Process(1, 750, 50));
  EXPECT_TRUE(GetUI()->Process(3, 750, 50));
  EXPECT_EQ(g_events, (std::vector<std::string>{"button"}));
}

}  // namespace ui_test
