// The application shell on a headless view: start-up, a scripted run with
// screenshots, the notifications it acts on, its life cycle, the turn of
// view points into the landscape screen, and the program's exit status.
#include "app/AppShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineDevice.h"
#include "Scenes.h"
#include "SharedProcess.h"
#include "ScopedDialogBuilder.h"
#include "TestRoot.h"
#include "app/AppServices.h"
#include "app/NotificationCenter.h"
#include "core/Action.h"
#include "core/GameApp.h"
#include "core/GameMapObj.h"
#include "core/SystemDirector.h"
#include "core/SceneController.h"
#include "core/SysEvents.h"
#include "core/SystemDirector.h"
#include "engine/MyBitmap.h"
#include "platform/Browser.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/GLView.h"
#include "ui/CtrlEdit.h"
#include "ui/FontSetInfo.h"
#include "ui/MyUIControls.h"
#include "ui/TString.h"
#include "ui/UI.h"

namespace appshell_test {

app::AppOptions HeadlessOptions(int frames) {
  app::AppOptions o;
  o.root = testsupport::RootDir();
  o.headless = true;
  o.frames = frames;
  return o;
}

// Pixels of the sample dialog's list area that differ from its background.
int ListInk(const platform::IGLView& view) {
  const std::vector<uint8_t>& rgba = view.LastFrame();
  const int w = view.ScreenWidth();
  auto rgb = [&](int x, int y) {
    const uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  };
  const uint32_t background = rgb(500, 400);
  int ink = 0;
  for (int y = 180; y < 600; ++y) {
    for (int x = 70; x < 950; ++x) ink += rgb(x, y) != background;
  }
  return ink;
}

TEST(AppShell, ScriptedHeadlessRunWithScreenshots) {
  const std::string doc = testsupport::DocDir();
  testsupport::WriteFile(doc + "/in.txt",
                         "# press the sample dialog's Add button, then pinch\n"
                         "2 tap 222 669\n"
                         "3 pinch +1\n");
  app::AppOptions o = HeadlessOptions(4);
  o.input = doc + "/in.txt";
  o.dialogId = 1001;
  o.screenshot = doc + "/last.png";
  o.screenshotsAt = {{1, doc + "/first.png"}, {3, doc + "/third.png"}};
  app::CAppShell shell(o);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  EXPECT_EQ(g_interfaceOrientation, 3);
  EXPECT_EQ(getGameApp()->GetNetType(), NET_WIFI);  // the setting's default
  EXPECT_EQ(shell.Run(), 0);

  for (const char* name : {"/first.png", "/third.png", "/last.png"}) {
    EXPECT_TRUE(std::filesystem::exists(doc + name)) << name;
  }
  // The tap added the list's rows after the first frame.
  EXPECT_NE(testsupport::ReadFile(doc + "/first.png"), testsupport::ReadFile(doc + "/third.png"));
  EXPECT_GT(ListInk(*shell.View()), 500);
  // The pinch reached the login scene, which zoomed its map in.
  ASSERT_NE(Get_GameMap(), nullptr);
  EXPECT_GT(Get_GameMap()->GetScale(), 256);
}

// A script's click that cannot tap its control fails the run with one line
// each: a missing dialog or control, or one that another window covers (the
// sample dialog lies over the account box, so a tap on the box's enter
// button would reach the sample dialog); so does typing while no edit has
// the keyboard.
struct FailedClick {
  const char* name;
  const char* script;
  int dialogId;  // shown over the login scene, 0 none
  std::vector<std::string> said;  // each found in what the run said
  long lines;                     // how many lines it said
};

// Runs a script the run is expected to fail (status 1), keeping what it said.
void RunFailingScript(const app::AppOptions& o, std::string& said) {
  app::CAppShell shell(o);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  testing::internal::CaptureStderr();
  EXPECT_EQ(shell.Run(), 1);
  said = testing::internal::GetCapturedStderr();
}

class ScriptClick : public ::testing::TestWithParam<FailedClick> {};

TEST_P(ScriptClick, FailsTheRunWithOneLineEach) {
  const FailedClick& c = GetParam();
  const std::string doc = testsupport::DocDir();
  testsupport::WriteFile(doc + "/in.txt", c.script);
  app::AppOptions o = HeadlessOptions(2);
  o.input = doc + "/in.txt";
  o.dialogId = c.dialogId;
  std::string said;
  ASSERT_NO_FATAL_FAILURE(RunFailingScript(o, said));
  for (const std::string& part : c.said) EXPECT_NE(said.find(part), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.lines) << said;
}

INSTANTIATE_TEST_SUITE_P(
    AppShell, ScriptClick,
    ::testing::Values(FailedClick{"Missing", "1 click 134 1011\n2 click 134 4242\n2 click 9999 1\n", 0,
                                  {"no dialog 134 control 4242 to click", "no dialog 9999 to click"}, 2},
                      FailedClick{"Covered", "1 click 134 1011\n", 1001,
                                  {"dialog 134 control 1011 is covered", "reaches dialog 1001"}, 1},
                      FailedClick{"TypedIntoNoEdit", "1 text my name\n2 key return\n", 0,
                                  {"text at frame 1: no edit has the keyboard",
                                   "key return at frame 2: no edit has the keyboard"},
                                  2}),
    [](const ::testing::TestParamInfo<FailedClick>& info) { return std::string(info.param.name); });

// A wait that is never met gives up after 20 seconds of the program's clock,
// and each frame it holds lasts at least its step of real time: the server,
// which answers in real time, has had those 20 seconds too, however fast the
// machine draws (600 frames counted as fast as they were drawn ran out in a
// second or two, before a busy server's answer came).
TEST(AppShell, AWaitNeverMetGivesUpAfterTwentySecondsOfTheClock) {
  const std::string doc = testsupport::DocDir();
  testsupport::WriteFile(doc + "/in.txt", "1 wait 9999 1\n2 wait scene 77\n");
  app::AppOptions o = HeadlessOptions(3);
  o.screenWidth = 480;
  o.screenHeight = 320;
  o.stepMs = 1000;
  o.input = doc + "/in.txt";
  std::string said;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(RunFailingScript(o, said));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_NE(said.find("dialog 9999 control 1 not ready after 20 seconds"), std::string::npos) << said;
  // The wait after the failed one holds no more.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // The wait's held frames and the script's, a step each but the last.
  EXPECT_EQ(platform::ClockNow().seconds, 1 + 20 + 2);
  EXPECT_GE(took, std::chrono::seconds(20)) << "the held frames ran ahead of the real time";
}

// Frames step the program's clock by their step, headless and in a window
// that asks it: timers, fades and time-outs then count frames, and the same
// input draws the same frames however fast the machine draws them.
class SteppedClock : public ::testing::TestWithParam<bool> {};  // in a window

TEST_P(SteppedClock, EachFrameAdvancesTheClockByItsStep) {
  const bool window = GetParam();
  if (window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  app::AppOptions o = HeadlessOptions(4);
  o.screenWidth = 480;
  o.screenHeight = 320;
  o.headless = !window;
  o.steppedClock = window;
  o.stepMs = 1000;
  app::CAppShell shell(o);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  ASSERT_EQ(shell.View()->IsHeadless(), !window);
  ASSERT_EQ(shell.Run(), 0);
  // A step after each frame but the last.
  EXPECT_EQ(platform::ClockNow().seconds, 1 + 3);
  EXPECT_EQ(platform::ClockNow().microseconds, 0);
  platform::ClockUseReal();
}

INSTANTIATE_TEST_SUITE_P(Views, SteppedClock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Window" : "Headless");
                         });

// A panel with one button that a move action carries from above the screen
// into place when it is shown: its own slide (the panel hears the steps),
// or a carrier's (another object does and moves it, as the world map carries
// the city menu along).
class CarriedPanel : public CMyDialog {
 public:
  enum { kId = 4242, kButton = 1001 };
  static constexpr int kX = 100, kY = 100, kFromY = -200, kSlideMs = 600;

  class Carrier : public IActionListenner {
   public:
    explicit Carrier(CarriedPanel* panel) : m_panel(panel) {}
    void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override {
      m_panel->Step(action, pos, finished);
    }

   private:
    CarriedPanel* m_panel;
  };

  void DoDataExchange(void* data) override { DDX_Control(data, kButton, m_button); }
  void BindEvent() override { m_button.m_OnClick.bind(this, &CarriedPanel::OnButton); }
  bool OnInitDialog() override {
    SetClientRect({kX, kY, kX + 120, kY + 60});
    m_button.SetClientRect({30, 15, 90, 45});
    return CMyDialog::OnInitDialog();
  }
  void SetShow(bool show) override {
    CMyDialog::SetShow(show);
    if (!show || m_action) return;
    IActionListenner* listener = s_byCarrier ? static_cast<IActionListenner*>(&m_carrier) : this;
    MoveTo(kX, kFromY);
    m_action = get_MoveAction_2D(kX, kFromY, kX, kY, kSlideMs, listener, SPEED_EASE_OUT, false);
  }
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override {
    Step(action, pos, finished);
  }
  void Step(IActionCtrl* action, const OBJ_ACTIONPOS_INFO& pos, bool finished) {
    MoveTo(pos.x, pos.y);
    if (finished && action == m_action) IActionManager::KillAction(m_action);
  }
  void OnButton() {
    ++clicks;
    clickedAt = {GetClientRect().left, GetClientRect().top};
  }

  static bool s_byCarrier;
  int clicks = 0;
  K5_POS clickedAt = {0, 0};

 private:
  CMyUIButton m_button;
  Carrier m_carrier{this};
  IActionCtrl* m_action = nullptr;
};
bool CarriedPanel::s_byCarrier = false;

// A headless run of two script frames with that dialog opened at the start;
// the script runs to its end.
void RunTwoFramesOn(int dialogId, const std::string& script) {
  const std::string doc = testsupport::DocDir();
  testsupport::WriteFile(doc + "/in.txt", script);
  app::AppOptions o = HeadlessOptions(2);
  o.input = doc + "/in.txt";
  o.dialogId = dialogId;
  app::CAppShell shell(o);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  EXPECT_EQ(shell.Run(), 0);
}

class ScriptOnAMovingControl : public ::testing::TestWithParam<bool> {};

// The script waits on the button, then clicks it in the same frame: the tap
// lands where the button comes to rest, not where it was when the panel
// appeared (above the screen, where a tap reaches nothing).
TEST_P(ScriptOnAMovingControl, TapsWhereTheControlComesToRest) {
  CarriedPanel::s_byCarrier = GetParam();
  testsupport::ScopedTestDialog<CarriedPanel> panel(CarriedPanel::kId);
  ASSERT_NO_FATAL_FAILURE(RunTwoFramesOn(CarriedPanel::kId, "1 wait 4242 1001\n1 click 4242 1001\n"));
  ASSERT_EQ(panel.Get()->clicks, 1);
  EXPECT_EQ(panel.Get()->clickedAt.x, CarriedPanel::kX);
  EXPECT_EQ(panel.Get()->clickedAt.y, CarriedPanel::kY);
}

INSTANTIATE_TEST_SUITE_P(AppShell, ScriptOnAMovingControl, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CarriedByAnother" : "OwnSlide");
                         });

// A panel whose edit shows a line only after some frames, as a line the
// server sends comes when it comes, and a button that notes what the edit
// showed when it was tapped.
class LateLinePanel : public CMyDialog {
 public:
  enum { kId = 4243, kButton = 1001, kEdit = 1002 };
  static constexpr int kLineAtPaint = 5;

  void DoDataExchange(void* data) override {
    DDX_Control(data, kButton, m_button);
    DDX_Control(data, kEdit, m_edit);
  }
  void BindEvent() override { m_button.m_OnClick.bind(this, &LateLinePanel::OnButton); }
  bool OnInitDialog() override {
    SetClientRect({100, 100, 400, 200});
    m_button.SetClientRect({30, 60, 90, 90});
    m_edit.SetClientRect({10, 10, 290, 40});
    m_edit.SetWindowTextWithUTF8("Bram: 早上好");
    return CMyDialog::OnInitDialog();
  }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override {
    if (++m_paints == kLineAtPaint) m_edit.SetWindowTextWithUTF8("Bram: 早上好\nCole: 晚上好");
    CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  }
  void OnButton() { shownAtTap = CTString::GB2UTF8(m_edit.GetText().c_str()); }

  std::string shownAtTap;

 private:
  CMyUIButton m_button;
  CCtrlEdit m_edit;
  int m_paints = 0;
};

// A wait on a text holds the script until the edit shows it (a text given
// in UTF-8, kept by the edit in the game's encoding): the tap after it
// comes once the late line is there, not at once.
TEST(AppShell, AWaitOnATextHoldsUntilTheEditShowsIt) {
  testsupport::ScopedTestDialog<LateLinePanel> panel(LateLinePanel::kId);
  ASSERT_NO_FATAL_FAILURE(
      RunTwoFramesOn(LateLinePanel::kId, "1 wait 4243 1002 shows Cole: 晚上好\n1 click 4243 1001\n"));
  EXPECT_EQ(panel.Get()->shownAtTap, "Bram: 早上好\nCole: 晚上好");
}

// The text field laid over an edit while the player types writes in the
// edit's own face and size at the edit's margin (it wrote the default face
// from the corner), and a text longer than the field slides left: the caret,
// as tall as the edit's text, stays at the field's right margin.
struct FieldCase {
  const char* name;
  K5_SIZE screen;
  int typed;  // stars typed into the password field
};

class TextFieldOnScreen : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextFieldOnScreen, WritesInTheEditsSizeAndKeepsTheCaretInView) {
  const FieldCase& c = GetParam();
  const std::string doc = testsupport::DocDir();
  testsupport::WriteFile(doc + "/in.txt", "1 wait 134 1005\n1 click 134 1005\n2 text " +
                                              std::string(static_cast<size_t>(c.typed), 'w') + "\n");
  app::AppOptions o = HeadlessOptions(4);
  o.screenWidth = c.screen.width;
  o.screenHeight = c.screen.height;
  o.input = doc + "/in.txt";
  o.screenshot = doc + "/last.png";  // the last frame is kept to be read
  app::CAppShell shell(o);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  ASSERT_EQ(shell.Run(), 0);
  const CCtrlEdit* edit = nullptr;
  for (const auto& entry : static_cast<CUI*>(GetUI())->GetDialogs()) {
    if (entry.second->GetTemplateID() == 134) edit = dynamic_cast<CCtrlEdit*>(entry.second->GetDlgItem(1005));
  }
  ASSERT_NE(edit, nullptr);
  const K5_RECT field = CWndObject::RectToScreen(edit, {0, 0, edit->GetWidth(), edit->GetHeight()});
  const int margin = edit->TextInset().x;
  ASSERT_GT(margin, 0);
  const std::vector<uint8_t>& rgba = shell.View()->LastFrame();
  const int w = shell.View()->ScreenWidth();
  ASSERT_EQ(rgba.size(), static_cast<size_t>(w) * shell.View()->ScreenHeight() * 4);
  const auto white = [&](int x, int y) {
    const uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
  };
  int leftmost = -1, rightmost = -1;
  for (int x = field.left; x < field.right; ++x) {
    for (int y = field.top; y < field.bottom; ++y) {
      if (!white(x, y)) continue;
      if (leftmost < 0) leftmost = x;
      rightmost = x;
    }
  }
  // The caret ends the text, as tall as the edit's text.
  int caret = 0;
  for (int y = field.top; y < field.bottom; ++y) caret += white(rightmost, y) ? 1 : 0;
  EXPECT_EQ(caret, edit->GetFontSize());
  // Nothing in the margins.
  EXPECT_GE(leftmost, field.left + margin);
  EXPECT_LT(rightmost, field.right - margin);
  const std::string stars(static_cast<size_t>(c.typed), '*');
  const int width =
      CMyBitmap::CalcuTextExtent(stars.c_str(), GetFontSetInfo()->szGUIFont, edit->GetFontSize(), nullptr, 0).width;
  if (width + 3 <= edit->GetWidth() - 2 * margin) {
    // A short text starts at the margin, as wide as the edit writes it.
    EXPECT_NEAR(rightmost + 1 - (field.left + margin), width + 3, 3);
  } else {
    // A long one slid left to keep the caret at the right margin.
    EXPECT_GE(rightmost, field.right - margin - 2);
  }
}

INSTANTIATE_TEST_SUITE_P(AppShell, TextFieldOnScreen,
                         ::testing::Values(FieldCase{"LargeShort", {1024, 768}, 4},
                                           FieldCase{"LargeLong", {1024, 768}, 60},
                                           FieldCase{"SmallShort", {480, 320}, 4},
                                           FieldCase{"SmallLong", {480, 320}, 60}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The field laid over a wrapping edit (the corps mail's content) shows what
// is typed in lines within the edit's box, as the edit shows it when the
// keyboard closes: it showed one line sliding left. A text taller than the
// box scrolls by whole lines and keeps the caret's line in view.
struct WrapCase {
  const char* name;
  K5_SIZE screen;
  std::string typed;
  bool taller;  // than the box: it scrolls
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

std::string Words(const char* word, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string(word);
  return text;
}

class WrappingFieldOnScreen : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappingFieldOnScreen, ShowsTheEditsLinesInsideItsBox) {
  const WrapCase& c = GetParam();
  const std::string doc = testsupport::DocDir();
  testsupport::WriteFile(doc + "/in.txt", "1 wait 340 1011\n1 click 340 1011\n2 text " + c.typed + "\n");
  app::AppOptions o = HeadlessOptions(4);
  o.screenWidth = c.screen.width;
  o.screenHeight = c.screen.height;
  o.input = doc + "/in.txt";
  o.dialogId = 340;
  o.screenshot = doc + "/last.png";  // the last frame is kept to be read
  app::CAppShell shell(o);
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  ASSERT_EQ(shell.Run(), 0);
  CCtrlEdit* edit = nullptr;
  for (const auto& entry : static_cast<CUI*>(GetUI())->GetDialogs()) {
    if (entry.second->GetTemplateID() == 340) edit = dynamic_cast<CCtrlEdit*>(entry.second->GetDlgItem(1011));
  }
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->IsMultiLine());
  ASSERT_TRUE(shell.TextField().IsOpen());
  const K5_RECT field = CWndObject::RectToScreen(edit, {0, 0, edit->GetWidth(), edit->GetHeight()});
  const K5_POS inset = edit->TextInset();
  const std::vector<uint8_t>& rgba = shell.View()->LastFrame();
  const int w = shell.View()->ScreenWidth();
  const auto white = [&](int x, int y) {
    const uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
  };
  // The bands of rows the white text and caret cover, each with its
  // rightmost white pixel.
  struct Band {
    int top, bottom, right;
  };
  std::vector<Band> bands;
  int leftmost = field.right;
  for (int y = field.top; y < field.bottom; ++y) {
    int right = -1;
    for (int x = field.left; x < field.right; ++x) {
      if (!white(x, y)) continue;
      leftmost = std::min(leftmost, x);
      right = x;
    }
    if (right < 0) continue;
    if (!bands.empty() && bands.back().bottom == y) {
      bands.back().bottom = y + 1;
      bands.back().right = std::max(bands.back().right, right);
    } else {
      bands.push_back({y, y + 1, right});
    }
  }
  ASSERT_GE(bands.size(), 2u) << "one line shown";
  // Everything inside the margins the edit keeps.
  EXPECT_GE(leftmost, field.left + inset.x);
  EXPECT_GE(bands.front().top, field.top + inset.y);
  EXPECT_LE(bands.back().bottom, field.bottom - inset.y);
  for (const Band& b : bands) EXPECT_LE(b.right, field.right - inset.x);

  // The keyboard closes: the edit takes the text and lays it out. The field
  // showed its last lines: each where the edit shows that line relative to
  // the first shown, ending where the edit's line ends (the last one with
  // the caret after it).
  shell.TextField().PressReturn();
  ASSERT_TRUE(edit->IsVisible());
  const int lines = edit->GetLineCount();
  ASSERT_GE(lines, static_cast<int>(bands.size()));
  const int first = lines - static_cast<int>(bands.size());
  const int origin = field.top + inset.y - edit->GetLine(first)->top;
  for (size_t k = 0; k < bands.size(); ++k) {
    const tagLineAtt& line = *edit->GetLine(first + static_cast<int>(k));
    SCOPED_TRACE("line " + std::to_string(first + static_cast<int>(k)));
    EXPECT_GE(bands[k].top, origin + line.top);
    EXPECT_LE(bands[k].bottom, origin + line.top + line.height);
    // A blank that ends a line shows no ink.
    const tagTextItem* last = edit->GetItem(line.end - 1);
    const int blank = last && std::string(last->text) == " " ? last->width : 0;
    EXPECT_NEAR(bands[k].right, field.left + inset.x + line.width - blank, 3);
  }
  EXPECT_EQ(first > 0, c.taller);
}

INSTANTIATE_TEST_SUITE_P(
    AppShell, WrappingFieldOnScreen,
    ::testing::Values(WrapCase{"LargeTwoLines", {1024, 768}, Words("Every member brings grain;", 4), false},
                      WrapCase{"SmallTwoLines", {480, 320}, Words("Every member brings grain;", 3), false},
                      WrapCase{"LargeScrolls", {1024, 768}, Words("WWWWWWWWWW", 25), true},
                      WrapCase{"SmallScrolls", {480, 320}, Words("WWWWWWWWWW", 25), true}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(AppShell, NotificationsOpenOnlyWebAddresses) {
  testsupport::WriteFile(testsupport::DocDir() + "/client.ini",
                         "[platform]\nNetType=mobile\nServicePage=javascript:alert(1)\n");
  app::CAppShell shell(HeadlessOptions(1));
  std::vector<std::string> opened;
  shell.openWebPage = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  EXPECT_EQ(getGameApp()->GetNetType(), NET_MOBILE);

  RegisterNewRole();
  EnterGameCenter();
  EnterRvPlatForm();
  EnterRvUserFeedBack();  // refused: not an http or https address
  EnterRvRecharge();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://vela.example.com/?act=passport.regist",
                                              "https://vela.example.com/forum/", "https://vela.example.com/"}));
  EXPECT_EQ(g_strCurNSFlatFormOp, "EnterRecharge");

  // Life cycle: minimised stops the frames, restored starts them again.
  EXPECT_TRUE(shell.IsAnimating());
  shell.WillResignActive();
  EXPECT_FALSE(shell.IsAnimating());
  shell.DidBecomeActive();
  EXPECT_TRUE(shell.IsAnimating());
}

TEST(AppShell, ResigningBeforeTheGameStartsStopsNothing) {
  app::CAppShell shell(HeadlessOptions(1));
  shell.StartAnimation();
  shell.WillResignActive();
  EXPECT_TRUE(shell.IsAnimating());
}

TEST(AppShell, ViewPointsTurnIntoTheLandscapeScreen) {
  app::CAppShell shell(HeadlessOptions(1));
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  const CMyPos p = CGPointToMyPos(100.0f, 200.0f);
  EXPECT_EQ(p.x, 200);
  EXPECT_EQ(p.y, 768 - 100);
  g_interfaceOrientation = 4;
  const CMyPos q = CGPointToMyPos(100.9f, 200.9f);
  EXPECT_EQ(q.x, 823);  // 1024 - 200.9, truncated
  EXPECT_EQ(q.y, 100);
}

SHARES_A_PROCESS(WebAddress);

TEST(WebAddress, OnlyHttpAndHttps) {
  const std::pair<const char*, bool> cases[] = {
      {"https://vela.example.com/a?b=c", true},
      {"HTTP://host", true},
      {"http://", false},
      {"https:///path", false},
      {"ftp://host/file", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"-https://host", false},
      {"https://host/a b", false},
      {"https://host/\x01", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsWebAddress(c.first), c.second) << c.first;
  EXPECT_FALSE(platform::OpenInBrowser("javascript:alert(1)"));
}

SHARES_A_PROCESS(NotificationCenter);

TEST(NotificationCenter, EveryObserverSeesEveryNameInOrder) {
  app::CNotificationCenter center;
  std::vector<std::string> seen;
  int second = 0;
  center.AddObserver([&](const std::string& name, const std::string&) {
    seen.push_back("a:" + name);
    center.RemoveObserver(second);  // takes effect at once for this post
  });
  second = center.AddObserver([&](const std::string& name, const std::string&) { seen.push_back("b:" + name); });
  const int third = center.AddObserver([&](const std::string& name, const std::string& object) {
    seen.push_back("c:" + name + object);
    center.AddObserver([&](const std::string& n, const std::string&) { seen.push_back("d:" + n); });
  });
  center.Post("EnterGame");
  center.RemoveObserver(third);
  center.Post("removeGameCenter", "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:EnterGame", "c:EnterGame", "a:removeGameCenter",
                                            "d:removeGameCenter"}));
}

SHARES_A_PROCESS(ClientProgram);

TEST(ClientProgram, FailedStartIsOneLineAndNonZero) {
  const std::string cmd = testsupport::BinaryDir() + "/k5client --headless --root " + testsupport::DocDir() +
                          "/nowhere 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(out.rfind("k5client: no application bundle at ", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

// A scene that leaves every event alone: the game's scenes all have a map,
// which takes the scale event for its zoom before the test could see it.
class CIdleScene : public ISceneController {
 public:
  static constexpr int kId = 90;
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return kId; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int, void*) override { return 0; }
  void setActive() override { m_active = true; }
  void LeaveActive() override { m_active = false; }
  bool getActive() override { return m_active; }

 private:
  bool m_active = false;
};

TEST(AppShell, CtrlDragAndWheelPinch) {
  app::CAppShell shell(HeadlessOptions(1));
  std::string error;
  ASSERT_TRUE(shell.Launch(error)) << error;
  // Beside the game's scenes, which the director keeps to the process's end.
  static CIdleScene* const idle = testsupport::AddScene<CIdleScene>();
  ASSERT_NE(idle, nullptr);
  ASSERT_TRUE(CSystemDirector::setActiveScene(CIdleScene::kId));
  auto drag = [&](int state, int x, int y, bool ctrl) {
    platform::ViewTouch t;
    t.state = state;
    t.x = x;
    t.y = y;
    t.ctrl = ctrl;
    shell.TranslateEvent(t);
    int direction = 0;
    const bool scaled = getSysEvents()->getScaleEvent(direction);
    getSysEvents()->clearTouchEvent();  // a read scale event goes with the frame
    return scaled ? direction : 0;
  };
  EXPECT_EQ(drag(0, 500, 400, true), 0);
  EXPECT_EQ(drag(1, 506, 400, true), 1);   // right: the fingers spread by 12
  EXPECT_EQ(drag(1, 507, 400, true), 0);   // by 2: below the threshold
  EXPECT_EQ(drag(1, 507, 410, true), -1);  // down: they close by 20
  EXPECT_EQ(drag(2, 507, 410, false), 0);  // the pinch ends even if Ctrl went first
  EXPECT_EQ(drag(0, 300, 300, false), 0);  // a plain touch again
  EXPECT_EQ(drag(1, 340, 300, false), 0);
  EXPECT_EQ(drag(2, 340, 300, false), 0);
  shell.Pinch(-1);
  int direction = 0;
  EXPECT_TRUE(getSysEvents()->getScaleEvent(direction));
  EXPECT_EQ(direction, -1);
}

}  // namespace appshell_test
