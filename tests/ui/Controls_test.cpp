// Static texts, images, buttons, check boxes and tab controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "platform/RecordingSoundEngine.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlImage.h"
#include "ui/TabCtrl.h"

namespace controls_test {

using namespace uitest;

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto engine = std::make_unique<platform::RecordingSoundEngine>();
    m_sound = engine.get();
    platform::SetSoundEngine(std::move(engine));
    m_r.AddImage("btn", {{20, 20}, {20, 20}, {20, 20}, {20, 20}});
    Place(m_dlg, 1, {0, 0, 400, 400}, nullptr);
  }
  void TearDown() override { platform::SetSoundEngine(nullptr); }
  void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }

  testsupport::RecordingUIRenderer m_r;
  platform::RecordingSoundEngine* m_sound = nullptr;
  LoggingDlg m_dlg;
};

SHARES_A_PROCESS(ControlsTest);

TEST_F(ControlsTest, ButtonStatusFollowsTheFingerAndShowsInItsFrame) {
  CCtrlButton b;
  Place(b, 2, {0, 0, 100, 40}, &m_dlg);
  Down(10, 10);
  EXPECT_EQ(b.GetStatus(), enSTATUS_PRESSED);
  EXPECT_EQ(b.m_nBgFrame, 1);
  Move(200, 0);
  EXPECT_EQ(b.GetStatus(), enSTATUS_PRESSED);  // no leave while held
  Up(210, 10);
  EXPECT_EQ(b.GetStatus(), enSTATUS_NORMAL);
  CWndApp::GetApp()->MouseMove(0, {10, 10}, nullptr);  // hovering without a press
  EXPECT_EQ(b.GetStatus(), enSTATUS_HOVER);
}

TEST_F(ControlsTest, ADisabledButtonShowsGreyIgnoresTouchesAndPlaysNothing) {
  Log log;
  LoggingDlg dlg(&log);
  Place(dlg, 5, {0, 0, 400, 400}, nullptr);
  CCtrlButton b;
  b.SetBgAni("btn", 0, 0);
  Place(b, 2, {0, 0, 100, 40}, &dlg);
  b.SetWindowText("OK");
  b.SetStatus(enSTATUS_DISABLED);
  int clicks = 0;
  b.m_OnClick.bind([&] { ++clicks; });
  log.clear();
  EXPECT_EQ(Down(10, 10), 1);  // still kept by the toolkit
  Up(10, 10);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.GetStatus(), enSTATUS_DISABLED);
  EXPECT_TRUE(m_sound->Calls().empty());
  EXPECT_EQ(log, (Log{"ref6:0", "ref12:2"}));  // only the window application's own events
  m_r.Take();
  CWndApp::GetApp()->Paint();
  const auto calls = m_r.Take();
  EXPECT_EQ(calls[1], "show btn f2 at 0,0");
  EXPECT_NE(calls[4].find("colour 828282"), std::string::npos);
}

TEST_F(ControlsTest, APressedButtonCaptionMovesUpAndLeft) {
  CCtrlButton b;
  Place(b, 2, {0, 0, 100, 40}, &m_dlg);
  b.SetWindowText("OK");  // 14 wide at size 14
  CWndApp::GetApp()->Paint();
  EXPECT_EQ(m_r.Take()[1], "text 'OK' at 43,11 colour D2C2B2 size 14 face fonts/simsun.ttc");
  Down(10, 10);
  CWndApp::GetApp()->Paint();
  EXPECT_EQ(m_r.Take()[1], "text 'OK' at 42,10 colour D2C2B2 size 14 face fonts/simsun.ttc");
}

// A caption keeps inside the face between the rims of the frame its
// button's picture draws: one too wide is drawn smaller, no smaller than
// the least caption size, and one still wider than the button there is
// shortened before an ellipsis, never cut by the button's sides; a picture
// drawn at its own size frames nothing.
TEST_F(ControlsTest, ACaptionWiderThanItsFramesFaceIsDrawnSmaller) {
  struct Case {
    const char* name;
    int width;
    int mode;  // of "btn"; -1 for no picture
    int size;  // the caption's, each letter half the size wide, the ellipsis the size
    const char* caption;
    const char* drawn;
  };
  const Case cases[] = {
      {"fits_the_face", 100, enBGMODE_STRETCH, 14, "Whisper", "Whisper"},
      {"smaller_to_fit", 50, enBGMODE_STRETCH, 13, "Whisper", "Whisper"},
      {"no_smaller_than_the_least", 30, enBGMODE_STRETCH, CCtrlButton::kMinCaptionSize, "Whisper", "Whisper"},
      {"shortened_where_the_sides_would_cut_it", 26, enBGMODE_STRETCH, CCtrlButton::kMinCaptionSize, "Whisper",
       "Wh\xA1\xAD"},
      {"a_long_name_keeps_its_start", 60, enBGMODE_STRETCH, CCtrlButton::kMinCaptionSize, "Lady of the Hills",
       "Lady of the\xA1\xAD"},
      {"split_frame", 50, enBGMODE_NINESPLIT, 13, "Whisper", "Whisper"},
      {"no_frame", 50, -1, 14, "Whisper", "Whisper"},
      {"a_picture_at_its_own_size", 50, enBGMODE_FIX, 14, "Whisper", "Whisper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCtrlButton b;
    Place(b, 2, {0, 0, c.width, 40}, &m_dlg);
    if (c.mode >= 0) b.SetBgAni("btn", c.mode, 4);
    b.SetWindowText(c.caption);
    m_r.Take();
    CWndApp::GetApp()->Paint();
    const std::vector<std::string> calls = m_r.Take();
    const auto text = std::find_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("text ", 0) == 0; });
    ASSERT_NE(text, calls.end());
    EXPECT_NE(text->find(" size " + std::to_string(c.size) + " "), std::string::npos) << *text;
    const std::string drawn = c.drawn;
    const bool shortened = drawn != c.caption;
    const int width = static_cast<int>(drawn.size() - (shortened ? 2 : 0)) * (c.size / 2) + (shortened ? c.size : 0);
    const int x = (c.width - width + 1) / 2;
    EXPECT_EQ(text->rfind("text '" + drawn + "' at " + std::to_string(x) + ",", 0), 0u) << *text;
    // A shortened caption lies whole inside the face between the rims.
    if (shortened) {
      EXPECT_LE(width, c.width - 2 * CCtrlButton::kFrameRim);
    }
  }
}

TEST_F(ControlsTest, ImageStatusFollowsTheFinger) {
  CCtrlImage image;
  Place(image, 2, {0, 0, 50, 50}, &m_dlg);
  Down(10, 10);
  EXPECT_EQ(image.m_nBgFrame, enSTATUS_PRESSED);
  Up(10, 10);
  EXPECT_EQ(image.m_nBgFrame, enSTATUS_NORMAL);  // the up, then the leave after the click
}

TEST_F(ControlsTest, ACheckBoxFlipsOnClickAndShowsItsState) {
  CCtrlCheckBox box;
  Place(box, 2, {0, 0, 100, 20}, &m_dlg);
  box.SetWindowText("on");
  box.m_dwColorChecked = 0x00FF00;
  int clicks = 0;
  box.m_OnClick.bind([&] { ++clicks; });
  Tap(5, 5);
  EXPECT_TRUE(box.GetChecked());
  EXPECT_EQ(box.m_nBgFrame, 1);  // the leave after the click keeps a checked box's frame
  EXPECT_EQ(clicks, 1);
  m_r.Take();
  CWndApp::GetApp()->Paint();
  EXPECT_EQ(m_r.Take()[1], "text 'on' at 16,1 colour 00FF00 size 14 face fonts/simsun.ttc");
  Tap(5, 5);
  EXPECT_FALSE(box.GetChecked());
  EXPECT_EQ(box.m_nBgFrame, 0);
  box.SetChecked(true);  // fires nothing
  EXPECT_EQ(clicks, 2);
  // Pressed and released elsewhere: status 0 until the next change.
  Down(5, 5);
  Move(300, 0);
  Up(305, 5);
  EXPECT_TRUE(box.GetChecked());
  EXPECT_EQ(box.m_nBgFrame, 0);
}

// A box that cannot be changed (the settings' "always on" leader commands)
// still draws the frame of its tick, checked or not, and keeps it when
// tapped.
TEST_F(ControlsTest, ADisabledCheckBoxShowsItsTickAndKeepsIt) {
  m_r.AddImage("tick", {{20, 20}, {20, 20}});
  for (const bool checked : {true, false}) {
    CCtrlCheckBox box;
    box.SetBgAni("tick", enBGMODE_FIX, 0);
    Place(box, 2, {0, 0, 100, 20}, &m_dlg);
    box.SetChecked(checked);
    box.SetStatus(enSTATUS_DISABLED);
    Tap(5, 5);
    EXPECT_EQ(box.GetChecked(), checked);
    EXPECT_EQ(box.GetStatus(), enSTATUS_DISABLED);
    m_r.Take();
    CWndApp::GetApp()->Paint();
    const auto calls = m_r.Take();
    const std::string frame = std::string("show tick f") + (checked ? "1" : "0") + " at 0,0";
    EXPECT_NE(std::find(calls.begin(), calls.end(), frame), calls.end()) << checked << ": " << calls[1];
  }
}

// The box a check box draws shows whole and apart from its caption: in a
// control lower than the box it shrinks to the control's height, and the
// caption starts past it, a quarter of its width on, whatever its offset.
TEST_F(ControlsTest, ACheckBoxShowsItsBoxWholeAndItsCaptionPastIt) {
  struct Case {
    const char* name;
    int height;
    int leftOffset;
    const char* box;
    const char* caption;
  };
  const Case cases[] = {
      {"room_and_offset_past_the_box", 40, 30, "show check f0 at 0,0", "text 'on' at 30,"},
      {"room_offset_under_the_box", 40, 16, "show check f0 at 0,0", "text 'on' at 25,"},
      {"lower_than_the_box", 12, 8, "showex check f0 at 0,0 src 0,0,20,20 size 12,12", "text 'on' at 15,"},
  };
  m_r.AddImage("check", {{20, 20}, {20, 20}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCtrlCheckBox box;
    box.SetBgAni("check", enBGMODE_FIX, 0);
    box.m_nLeftOffset = c.leftOffset;
    Place(box, 2, {0, 0, 100, c.height}, &m_dlg);
    box.SetWindowText("on");
    m_r.Take();
    CWndApp::GetApp()->Paint();
    const auto calls = m_r.Take();
    const auto has = [&calls](const char* start) {
      return std::any_of(calls.begin(), calls.end(), [start](const std::string& call) { return call.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has(c.box)) << ::testing::PrintToString(calls);
    EXPECT_TRUE(has(c.caption)) << ::testing::PrintToString(calls);
  }
}

TEST_F(ControlsTest, UTF8CaptionsAreStoredAsGB18030) {
  CCtrlButton b;
  b.SetWindowTextWithUTF8("\xE4\xB8\xAD");  // U+4E2D
  EXPECT_STREQ(b.GetWindowText(), "\xD6\xD0");
  EXPECT_EQ(b.m_nTextWidth, 14);
  b.SetWindowTextWithUTF8(nullptr);  // ignored
  EXPECT_STREQ(b.GetWindowText(), "\xD6\xD0");
  b.SetWindowText(nullptr);
  EXPECT_STREQ(b.GetWindowText(), "");
  EXPECT_EQ(b.m_nTextWidth, 0);
}

class TabTest : public ControlsTest, public CTabCtrlEvent {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      Place(m_pages[i], 10 + i, {0, 50, 400, 400}, &m_dlg);
      Place(m_buttons[i], 20 + i, {i * 60, 0, i * 60 + 50, 40}, &m_dlg);
    }
  }
  void ClickTabBtn(bool changed, bool& allow) override {
    ++m_asked;
    allow = changed || !m_refuseUnchanged;
  }
  std::vector<bool> Shown() {
    return {m_pages[0].IsVisible(), m_pages[1].IsVisible(), m_pages[2].IsVisible()};
  }

  CWndObject m_pages[3];
  CTabCtrlBtn m_buttons[3];
  CTabCtrl m_tab;
  int m_asked = 0;
  bool m_refuseUnchanged = false;
};

SHARES_A_PROCESS(TabTest);

TEST_F(TabTest, InsertingSelectsTheNewTabAndShiftsTheCurrentOne) {
  EXPECT_EQ(m_tab.InsertItem(1, &m_pages[0], &m_buttons[0]), -1);
  EXPECT_EQ(m_tab.InsertItem(0, &m_pages[0], &m_buttons[0]), 0);
  EXPECT_EQ(m_tab.InsertItem(1, &m_pages[1], &m_buttons[1]), 1);
  EXPECT_EQ(m_tab.GetCurSel(), 1);
  EXPECT_EQ(m_tab.InsertItem(0, &m_pages[2], &m_buttons[2]), 0);  // old tab 0 becomes 1
  EXPECT_EQ(m_tab.GetCurSel(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(m_buttons[2].m_nBgFrame, 1);
  EXPECT_EQ(m_buttons[1].m_nBgFrame, 0);
}

TEST_F(TabTest, ClickingATabButtonSelectsItsPage) {
  for (int i = 0; i < 3; ++i) m_tab.InsertItem(i, &m_pages[i], &m_buttons[i]);
  int selAtClick = -1;
  m_buttons[0].m_OnClick.bind([&] { selAtClick = m_tab.GetCurSel(); });
  Tap(10, 10);
  EXPECT_EQ(selAtClick, 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(m_buttons[0].m_bSelected);
  EXPECT_EQ(m_buttons[0].m_nBgFrame, 1);  // touches do not change a tab button's frame
  EXPECT_EQ(m_tab.SetCurSel(5), -1);
}

TEST_F(TabTest, DeletingTabsKeepsASensibleSelection) {
  for (int i = 0; i < 3; ++i) m_tab.InsertItem(i, &m_pages[i], &m_buttons[i]);
  m_tab.SetCurSel(1);
  EXPECT_EQ(m_tab.DeleteItem(0), 1);  // before the current one
  EXPECT_EQ(m_tab.GetCurSel(), 0);
  EXPECT_EQ(m_tab.DeleteItem(0), 1);  // the current one: tab 0 is selected
  EXPECT_EQ(m_tab.GetCurSel(), 0);
  EXPECT_TRUE(m_pages[2].IsVisible());
  EXPECT_EQ(m_tab.DeleteItem(3), 0);
  EXPECT_EQ(m_tab.DeleteItem(0), 1);  // the last one
  EXPECT_EQ(m_tab.GetCurSel(), -1);
  EXPECT_EQ(m_tab.GetItemCount(), 0);
}

TEST_F(TabTest, AListenerCanRefuseReselectingTheCurrentTab) {
  m_tab.InsertItem(0, &m_pages[0], &m_buttons[0]);
  m_tab.InsertItem(1, &m_pages[1], &m_buttons[1]);
  m_tab.SetEvent(this);
  m_refuseUnchanged = true;
  m_pages[2].SetVisible(false);  // not a tab
  m_pages[0].SetVisible(true);  // something else showed it
  EXPECT_EQ(m_tab.SetCurSel(1), 1);
  EXPECT_EQ(m_asked, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));  // refused: pages untouched
  m_refuseUnchanged = false;
  m_tab.SetCurSel(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  m_tab.DeleteAllItems();
  EXPECT_EQ(m_tab.GetCurSel(), -1);
}

TEST_F(TabTest, APageThatIsDestroyedLeavesItsTabWithoutAPage) {
  auto gone = std::make_unique<CWndObject>();
  Place(*gone, 13, {0, 50, 400, 400}, &m_dlg);
  m_tab.InsertItem(0, &m_pages[0], &m_buttons[0]);
  m_tab.InsertItem(1, gone.get(), &m_buttons[1]);
  gone.reset();
  EXPECT_EQ(m_tab.GetItemCount(), 2);
  EXPECT_EQ(m_tab.GetPage(1), nullptr);
  // Its tab selected again, another one and it once more: only the pages
  // that are there change.
  EXPECT_EQ(m_tab.SetCurSel(1), 1);
  EXPECT_EQ(m_tab.SetCurSel(0), 0);
  EXPECT_TRUE(m_pages[0].IsVisible());
  EXPECT_EQ(m_tab.SetCurSel(1), 1);
  EXPECT_FALSE(m_pages[0].IsVisible());
  EXPECT_TRUE(m_buttons[1].m_bSelected);
}

}  // namespace controls_test
