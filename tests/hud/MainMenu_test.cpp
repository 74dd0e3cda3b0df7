// The main menu: its slide on the small screen and its rest on the large
// one, each button's window with the codes it passes, the world-time line
// and connection signs with the connection up and down, and the chat
// dialogs it creates, places and wires on its first initialisation.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeSystemObj.h"
#include "HudTestSupport.h"
#include "RecordingNetHooks.h"
#include "RecordingParamDialog.h"
#include "Scenes.h"
#include "ScriptedLogin.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/Action.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "hud/DlgMainMenu.h"
#include "platform/Clock.h"

namespace mainmenu_test {

using Params = std::vector<std::pair<int, int>>;
using testsupport::RecordingParamDialog;

// A chat dialog double with a size of its own: the bar and the expand
// button of heights of their own, each unlike the other.
template <int W, int H>
class SizedDialog : public RecordingParamDialog {
 public:
  // The size is set before the base initialisation and the corner is left at 0,0, because placing
  // the dialog is the menu's work. The tests then find it by its own size: on the large screen the
  // bar's top is 768 - 38 = 730.
  bool OnInitDialog() override {
    SetClientRect({0, 0, W, H});
    return CMyDialog::OnInitDialog();
  }
};
// The two heights must stay different: the view stands on the bar, so a view placed by the
// pop-up's height would be 8 off and fail its check.
constexpr int kBarHeight = 38;
constexpr int kPopHeight = 30;
using ChatBar = SizedDialog<300, kBarHeight>;
using ChatView = SizedDialog<400, 150>;
using ChatPop = SizedDialog<120, kPopHeight>;

// The active scene: records the codes it is passed.
class ResetScene : public ISceneController {
 public:
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return 1; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  // Keeps the code and drops the pointer. Nothing here empties the list, so a test that compares
  // it whole needs a scene that has heard no earlier code in the process.
  int SetParam(int code, void*) override {
    codes.push_back(code);
    return 1;
  }
  void setActive() override {}
  void LeaveActive() override {}
  bool getActive() override { return true; }
  std::vector<int> codes;
};

// Registered and made active once; the director keeps it.
ResetScene& ActiveScene() {
  // The lambda runs on the first call only; later calls return the same scene. The 1 made active
  // is the id getSceneID() returns, so the two have to change together.
  static ResetScene* scene = [] {
    ResetScene* s = testsupport::AddScene<ResetScene>();
    CSystemDirector::setActiveScene(1);
    return s;
  }();
  return *scene;
}

// The ids of the windows the menu's buttons open. Each gets a recording double in the fixture, and
// the button test walks the list to see that no other window opened. An id in kButtons that is
// absent here makes Window() throw, since it looks the double up with at().
const int kWindows[] = {172, 190, 214, 218, 225, 228, 229, 245, 263, 313};

class MainMenuTest : public ::testing::Test {
 protected:
  // The doubles are set up here, not in SetUp(), because the menu creates its chat dialogs while
  // it is being made itself. Its windows' doubles are likewise in place before the first click.
  explicit MainMenuTest(int width = 1024, int height = 768) : m_system(width, height) {
    m_renderer.screenWidth = width;
    m_renderer.screenHeight = height;
    for (int id : kWindows) m_windows[id] = std::make_unique<testsupport::ScopedTestDialog<RecordingParamDialog>>(id);
  }
  // The manual clock comes before the menu is made, so slides and blinking advance only by what a
  // test adds with ClockAdvanceMs and not with the machine's speed.
  void SetUp() override {
    platform::ClockUseManual(1000, 0);
    menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override { platform::ClockUseReal(); }

  // The window's double, null while nothing has made it.
  RecordingParamDialog* Window(int id) { return m_windows.at(id)->Get(); }
  // A window that was never made counts as not shown, so this can also be asked about windows no
  // button has touched.
  bool Shown(int id) { return Window(id) && Window(id)->isVisible(); }
  CMyDialog* Dlg(int handle) { return static_cast<CUI*>(GetUI())->GetDlg(handle); }
  // Steps the clock 50 ms past the slide's full length and then runs the actions once. Both are
  // needed: the clock alone moves nothing, and one pass is enough because the slide's time is
  // already over.
  void Finish() {
    platform::ClockAdvanceMs(CDlgMainMenu::kSlideMs + 50);
    IActionManager::ProcessAllActions();
  }
  // Looks the button up by its control id, so the menu's own table of controls is tested along
  // with the handler. A failed ASSERT leaves only this helper, not the calling test.
  void Click(int control) {
    CWndObject* button = menu->GetDlgItem(control);
    ASSERT_NE(button, nullptr) << control;
    button->m_OnClick();
  }

  testsupport::RecordingUIRenderer m_renderer;
  testsupport::FakeSystemObj m_system;
  testsupport::ScopedTestDialog<ChatBar> m_chat{CDlgMainMenu::kDlgChat};
  testsupport::ScopedTestDialog<ChatView> m_view{CDlgMainMenu::kDlgChatView};
  testsupport::ScopedTestDialog<ChatPop> m_pop{CDlgMainMenu::kDlgChatViewPop};
  std::map<int, std::unique_ptr<testsupport::ScopedTestDialog<RecordingParamDialog>>> m_windows;
  CDlgMainMenu* menu = nullptr;
};

class SmallScreenMenuTest : public MainMenuTest {
 protected:
  // At this size the draw codes and the toggle make the menu slide; at the fixture's default size
  // the same codes leave it where it is.
  SmallScreenMenuTest() : MainMenuTest(480, 320) {}
};

TEST_F(SmallScreenMenuTest, SlidesUpAndDownWithTheChatRidingOnIt) {
  // Collapsed at first: only the status line shows at the bottom right.
  EXPECT_TRUE(menu->IsCollapsed());
  EXPECT_EQ(menu->GetClientRect().left, 480 - menu->GetWidth());
  EXPECT_EQ(menu->GetClientRect().top, menu->CollapsedY());
  EXPECT_EQ(menu->CollapsedY(), 320 - menu->m_btnPopup.GetHeight());
  // With a toggle of height 0 the check above would still hold while the whole menu lay below the
  // screen; this one rules that out.
  EXPECT_LT(menu->CollapsedY(), 320);
  EXPECT_EQ(menu->OpenY(), 320 - menu->GetHeight());
  EXPECT_STREQ(menu->m_btnPopup.GetBgAni(), "menu_open");

  menu->SetParam(CDlgMainMenu::kCodeDrawUp, nullptr);
  EXPECT_TRUE(menu->IsSliding());
  // The picture changes as the slide starts, not when the menu arrives: it is checked here before
  // any time has passed.
  EXPECT_STREQ(menu->m_btnPopup.GetBgAni(), "menu_close");
  // Presses during a slide change nothing.
  menu->OnBtnpopupClick();
  menu->SetParam(CDlgMainMenu::kCodeDrawDown, nullptr);
  // A slide turned round by either call would show "menu_open" again. The checks after Finish()
  // confirm that the first slide ran on to the open place.
  EXPECT_STREQ(menu->m_btnPopup.GetBgAni(), "menu_close");
  Finish();
  EXPECT_FALSE(menu->IsSliding());
  EXPECT_FALSE(menu->IsCollapsed());
  const int y = menu->GetClientRect().top;
  EXPECT_EQ(y, menu->OpenY());
  // The chat bar and the pop-up stand on the bottom of the menu's status
  // line, the view on the bar.
  const int line = y + menu->m_btnPopup.GetHeight();
  EXPECT_EQ(m_pop.Get()->GetClientRect().bottom, line);
  EXPECT_EQ(m_chat.Get()->GetClientRect().bottom, line);
  EXPECT_EQ(m_chat.Get()->GetClientRect().left, 120);
  // The view's bottom is the bar's top, 38 above the line the bar and the pop-up stand on.
  EXPECT_EQ(m_view.Get()->GetClientRect().bottom, line - kBarHeight);
  // The menu is already open, so asking for it again must not start a slide.
  menu->SetParam(CDlgMainMenu::kCodeDrawUp, nullptr);
  EXPECT_FALSE(menu->IsSliding());

  menu->SetParam(CDlgMainMenu::kCodeDrawDown, nullptr);
  Finish();
  EXPECT_TRUE(menu->IsCollapsed());
  EXPECT_EQ(menu->GetClientRect().top, menu->CollapsedY());
  // Back on the screen's bottom edge, whole.
  EXPECT_EQ(m_pop.Get()->GetClientRect().bottom, 320);
  // Collapsed, the menu's top is 320 minus the toggle's height, so top plus toggle height gives
  // 320. The chat follows the same rule as in the open state, with no second resting place of its
  // own.
  EXPECT_EQ(m_chat.Get()->GetClientRect().bottom, 320);
  EXPECT_STREQ(menu->m_btnPopup.GetBgAni(), "menu_open");

  // The time line opens it as the toggle does.
  menu->m_stTime.m_OnClick();
  EXPECT_TRUE(menu->IsSliding());
}

TEST_F(SmallScreenMenuTest, TheCollapsedMenuShowsItsStatusLineWholeAndNoTrayButton) {
  ASSERT_TRUE(menu->IsCollapsed());
  const int line = menu->m_btnPopup.GetClientRect().bottom;
  const int top = menu->GetClientRect().top;
  struct Part {
    const char* name;
    CWndObject* control;
    bool inLine;  // the status line's, else the tray's
  };
  const Part parts[] = {
      {"toggle", &menu->m_btnPopup, true},    {"time", &menu->m_stTime, true},
      {"settings", &menu->m_btnSetUp, true},  {"link", &menu->m_imgLink, true},
      {"unlink", &menu->m_imgUnlink, true},   {"tasks", &menu->m_btnTask, false},
      {"shop", &menu->m_btnShop, false},
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(p.name);
    const K5_RECT rc = p.control->GetClientRect();
    if (p.inLine) {
      EXPECT_GE(rc.top, 0);
      // A control's rectangle is measured from the menu's corner, so the menu's top is added
      // before comparing with the screen's height.
      EXPECT_LE(top + rc.bottom, 320) << "cut by the screen's bottom edge";
    } else {
      // While the menu is collapsed the toggle's bottom lies on the screen's bottom edge, so a
      // tray button starting any higher would show a strip of itself. The tray must also end
      // within the menu, or the open menu would cut it.
      EXPECT_GE(rc.top, line) << "reaches into the status line";
      EXPECT_LE(rc.bottom, menu->GetHeight());
    }
  }
}

TEST_F(SmallScreenMenuTest, AChoiceOpensItsWindowAndSlidesTheMenuDown) {
  menu->OnBtnpopupClick();
  Finish();
  ASSERT_FALSE(menu->IsCollapsed());
  Click(CDlgMainMenu::IDC_BTN_SCIENCE);
  // The window is up as soon as the click returns; only the menu's way down needs the second
  // Finish().
  EXPECT_TRUE(Shown(225));
  Finish();
  EXPECT_TRUE(menu->IsCollapsed());
  EXPECT_EQ(menu->GetClientRect().top, menu->CollapsedY());
}

TEST_F(MainMenuTest, OnTheLargeScreenItStaysOpenAtTheBottomRight) {
  EXPECT_EQ(menu->GetClientRect().left, 1024 - 610);
  EXPECT_EQ(menu->GetClientRect().top, 768 - 81);
  // A collapsed place is still worked out here, 768 - 39 = 729, but neither draw code takes the
  // menu there: its top stays at 768 - 81 = 687.
  EXPECT_EQ(menu->CollapsedY(), 768 - 39);
  for (int code : {CDlgMainMenu::kCodeDrawUp, CDlgMainMenu::kCodeDrawDown}) {
    menu->SetParam(code, nullptr);
    EXPECT_FALSE(menu->IsSliding()) << code;
    EXPECT_EQ(menu->GetClientRect().top, 768 - 81) << code;
  }
}

TEST_F(MainMenuTest, TheFirstInitialisationCreatesPlacesAndWiresTheChatDialogs) {
  const int bar = menu->ChatHandle(CDlgMainMenu::kDlgChat);
  const int view = menu->ChatHandle(CDlgMainMenu::kDlgChatView);
  const int pop = menu->ChatHandle(CDlgMainMenu::kDlgChatViewPop);
  ASSERT_GT(bar, 0);
  ASSERT_GT(view, 0);
  ASSERT_GT(pop, 0);
  // Each pair is a code and the handle passed with it, in the order received. The bar and the
  // pop-up hold each other's handle, so neither can have all its codes before the other has been
  // created.
  EXPECT_EQ(m_chat.Get()->params, (Params{{100, pop}, {200, view}}));
  EXPECT_EQ(m_pop.Get()->params, (Params{{100, view}, {200, bar}}));
  EXPECT_EQ(m_view.Get()->params, (Params{{100, pop}}));
  // Each stands on the screen's bottom edge by its own height.
  EXPECT_EQ(m_pop.Get()->GetClientRect().left, 0);
  EXPECT_EQ(m_pop.Get()->GetClientRect().top, 768 - kPopHeight);
  EXPECT_EQ(m_chat.Get()->GetClientRect().left, 120);
  EXPECT_EQ(m_chat.Get()->GetClientRect().top, 768 - kBarHeight);
  // 768 - 150 - 38 = 580: the bar's height is taken off as well, since the view stands above it.
  EXPECT_EQ(m_view.Get()->GetClientRect().top, 768 - 150 - kBarHeight);
  EXPECT_FALSE(Dlg(view)->isVisible());
  EXPECT_TRUE(Dlg(pop)->isVisible());

  // A touch on the menu brings the bar and the pop-up back.
  GetUI()->SetShow(bar, false, false);
  menu->MouseDownHandler(menu, {1, 1}, nullptr);
  EXPECT_TRUE(Dlg(bar)->isVisible());
  // The touch brings back what belongs to the resting menu; the view was hidden from the start and
  // must stay so.
  EXPECT_FALSE(Dlg(view)->isVisible());
}

SHARES_A_PROCESS(MainMenuWithoutChat);

// Uses no fixture, since MainMenuTest would supply the chat doubles. A chat dialog that could not
// be made leaves its handle at 0, and the menu has to work with that.
TEST(MainMenuWithoutChat, MissingDialogsAreLeftOutQuietly) {
  hudtest::Screen screen;
  // No builder for any of the chat dialogs.
  testsupport::ScopedDialogBuilder noBar(CDlgMainMenu::kDlgChat, nullptr);
  testsupport::ScopedDialogBuilder noView(CDlgMainMenu::kDlgChatView, nullptr);
  testsupport::ScopedDialogBuilder noPop(CDlgMainMenu::kDlgChatViewPop, nullptr);
  CDlgMainMenu* menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ChatHandle(CDlgMainMenu::kDlgChat), 0);
  // These four calls have no checks of their own: they must simply return with the chat handles at
  // 0.
  menu->RefWndPro(enREFEVENT_BINDTOFRONT, menu, {0, 0}, nullptr);
  menu->MouseClickedHandler(menu, {0, 0}, nullptr);
  menu->OnBtnshopClick();
  menu->OnBtncorpsClick();
  EXPECT_TRUE(menu->m_imgLink.IsVisible());
}

// One press of one button: the corps id the user has beforehand, the window expected, the codes it
// receives in order, whether it is visible afterwards, and whether the active scene is passed
// 65535.
struct ButtonCase {
  const char* name;
  int control;
  int corpsId;
  int dialog;
  Params params;
  bool shown;
  bool resetsScene;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures; without it the
// struct would be printed as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// The corps button has two rows because the user's corps id decides its window: with 7 it shows
// 229, with 0 it makes 228 but leaves it hidden. Settings is the one row that passes the scene
// nothing.
const ButtonCase kButtons[] = {
    {"settings", CDlgMainMenu::IDC_BTN_SETUP, 0, 313, {}, true, false},
    {"shop", CDlgMainMenu::IDC_BTN_SHOP, 0, 218, {{0, 0}}, true, true},
    {"bag", CDlgMainMenu::IDC_BTN_BAG, 0, 214, {{1, 1}}, true, true},
    {"nation", CDlgMainMenu::IDC_BTN_FORCE, 0, 263, {{0, 0}}, true, true},
    {"corps", CDlgMainMenu::IDC_BTN_CORPS, 7, 229, {{0, 0}}, true, true},
    {"corpsList", CDlgMainMenu::IDC_BTN_CORPS, 0, 228, {}, false, true},
    {"science", CDlgMainMenu::IDC_BTN_SCIENCE, 0, 225, {{0, 0}}, true, true},
    {"march", CDlgMainMenu::IDC_BTN_GOBATTLE, 0, 190, {{0, 0}, {401, 1}}, true, true},
    {"heroes", CDlgMainMenu::IDC_BTN_GENERAL, 0, 172, {{1, 0}, {1301, 1}}, true, true},
    {"tasks", CDlgMainMenu::IDC_BTN_TASK, 0, 245, {{0, 0}}, true, true},
};

class MenuButtonTest : public MainMenuTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtonTest, OpensItsWindow) {
  const ButtonCase& c = GetParam();
  // Fetched before the click, because the first call is what registers the scene and makes it
  // active; afterwards would be too late to record the code.
  ResetScene& scene = ActiveScene();
  Vela_GLOBAL_DATA::s_CurUser.iCorpsID = c.corpsId;
  Click(c.control);
  RecordingParamDialog* window = Window(c.dialog);
  // Being made and being visible are checked apart: the corps list's window must exist after the
  // press and yet be hidden.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->params, c.params);
  EXPECT_EQ(window->isVisible(), c.shown);
  EXPECT_EQ(scene.codes, c.resetsScene ? std::vector<int>{65535} : std::vector<int>{});
  // No other window opened.
  for (int id : kWindows) {
    if (id != c.dialog) {
      EXPECT_FALSE(Shown(id)) << id;
    }
  }
  // A second press opens the same window again.
  Click(c.control);
  // The double keeps its codes between presses, so the count doubles, as from 2 to 4 for the march
  // button. For rows without codes it stays 0 and says nothing about the second press.
  EXPECT_EQ(window->params.size(), 2 * c.params.size());
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores and wants each one unique; hence "corpsList" in one word.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtonTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// Against the scripted server: the world time, the connection signs and the
// requests the shop, bag and corps-list buttons send.
class ConnectedMenuTest : public MainMenuTest {
 protected:
  ConnectedMenuTest() : m_hooks(false) {}
  void SetUp() override {
    MainMenuTest::SetUp();
    ASSERT_TRUE(m_server.Start("{}"));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(m_server));
  }
  // The client's connection is shut down first, while the scripted server still exists; the
  // fixture's members are destroyed only after TearDown().
  void TearDown() override {
    testsupport::NetCenter().Shutdown();
    MainMenuTest::TearDown();
  }
  // The connection signs are read after a paint, whereas the time line's text and colour are read
  // after the world-time code.
  void Paint() { menu->Paint({0, 0}, {0, 0, 1024, 768}); }

  testsupport::RecordingNetHooks m_hooks;
  testsupport::ScriptedServer m_server;
};

SHARES_A_PROCESS(ConnectedMenuTest);

TEST_F(ConnectedMenuTest, TheTimeLineIsGreenWhileConnectedAndTurnsRedWhenLost) {
  WORLD_TIME::s_LastWorldTimeTick = 86400 + 3600;  // 1970-01-02 01:00:00
  WORLD_TIME::s_ZoneSec = 0;
  // Ties the server's time to the present tick of the manual clock. No time has then passed since
  // it was received, and the line reads exactly 01:00:00.
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  menu->SetParam(CDlgMainMenu::kCodeWorldTime, nullptr);
  std::string expected;
  WORLD_TIME::GetCurrentWorldTime_ShowStr(expected);
  EXPECT_EQ(expected, "01-02 01:00:00");
  EXPECT_EQ(menu->m_stTime.GetWindowText(), expected);
  EXPECT_EQ(menu->m_stTime.m_dwColor, CDlgMainMenu::kColourOnline);
  Paint();
  EXPECT_TRUE(menu->m_imgLink.IsVisible());
  EXPECT_FALSE(menu->m_imgUnlink.IsVisible());

  testsupport::NetCenter().LoginOut();
  platform::ClockAdvanceMs(5000);
  menu->SetParam(CDlgMainMenu::kCodeWorldTime, nullptr);
  // The expected text is not worked out again: 5 seconds have passed, but the line without a
  // connection still reads 01:00:00 and not 01:00:05.
  EXPECT_EQ(menu->m_stTime.GetWindowText(), expected);
  EXPECT_EQ(menu->m_stTime.m_dwColor, CDlgMainMenu::kColourLost);
  // The lost sign blinks once a second.
  std::vector<bool> shown;
  // Counted from the first paint these fall at 0, 500, 1100, 2000 and 2200 ms. The sign turns on
  // at 1100 and off at 2200. At 2000 it is still on, only 900 ms after the last change, so the
  // second runs from that change and not from a fixed beat.
  for (int step : {0, 500, 600, 900, 200}) {
    platform::ClockAdvanceMs(step);
    Paint();
    EXPECT_FALSE(menu->m_imgLink.IsVisible());
    shown.push_back(menu->m_imgUnlink.IsVisible());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false}));

  ASSERT_TRUE(testsupport::ConnectToScriptedServer(m_server));
  menu->SetParam(CDlgMainMenu::kCodeWorldTime, nullptr);
  EXPECT_EQ(menu->m_stTime.m_dwColor, CDlgMainMenu::kColourOnline);
}

TEST_F(ConnectedMenuTest, ShopBagAndCorpsListSendTheirRequests) {
  // Without a corps the corps button takes its list branch, the one that sends a request.
  Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 0;
  Click(CDlgMainMenu::IDC_BTN_SHOP);
  Click(CDlgMainMenu::IDC_BTN_BAG);
  Click(CDlgMainMenu::IDC_BTN_CORPS);
  struct Sent {
    int op;
    const char* body;
  };
  // A null body means that only the arrival of the request is checked, not what it carries.
  for (const Sent& s : {Sent{1201, "{}"}, Sent{1301, "{}"}, Sent{1831, nullptr}}) {
    Json::Value frame;
    ASSERT_TRUE(m_server.WaitForEvent("frame", s.op, 10000, &frame)) << s.op;
    if (s.body) {
      EXPECT_EQ(frame["fields"][0].asString(), s.body) << s.op;
    }
  }
  // 229 is the window for a user who has a corps, so it must stay closed here.
  EXPECT_FALSE(Shown(229));
}

}  // namespace mainmenu_test
