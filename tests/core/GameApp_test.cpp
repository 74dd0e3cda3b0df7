// The game object's frame loop on a headless device with stand-in scenes,
// dialogs and surroundings: how work is spread over frames, the op 104
// alert, touch routing and pinches, the lock box and the alerts.
#include "core/GameApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDevice.h"
#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/FrontWindow.h"
#include "core/GameGuide.h"
#include "core/GameAppHooks.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/DrawProbe.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/Clock.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/UI.h"

namespace gameapp_test {

using testsupport::ScopedTestDialog;

// Records what the frame loop asks of it; a glide runs while moveAction is set.
class FakeScene : public ISceneController {
 public:
  explicit FakeScene(int id) : m_id(id) {}
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return m_id; }
  int Process(TOUCH_EVENT_INFO* event) override {
    if (event) {
      touches.push_back(*event);
    } else {
      ++advances;
    }
    return 1;
  }
  int Render() override { return ++renders; }
  int newNetPackage(void* packet) override {
    packets.push_back(*static_cast<Json::Value*>(packet));
    return 1;
  }
  int SetParam(int, void*) override { return 0; }
  void setActive() override {}
  void LeaveActive() override {}
  bool getActive() override { return true; }
  IActionCtrl* GetMoveAction() override { return moveAction; }
  std::vector<K5_RECT> FocusBoxes() override { return focus; }

  int advances = 0;
  int renders = 0;
  std::vector<TOUCH_EVENT_INFO> touches;
  std::vector<Json::Value> packets;
  IActionCtrl* moveAction = nullptr;
  std::vector<K5_RECT> focus;

 private:
  int m_id;
};

// A dialog that logs its parameters, packets and whether it takes touches.
class ProbeDlg : public CMyDialog {
 public:
  void SetParam(int code, void*) override { codes.push_back(code); }
  void newNetPackage(void* packet) override { packets.push_back(*static_cast<Json::Value*>(packet)); }
  bool Process(int type, int, int) override {
    offered.push_back(type);
    return takesTouches;
  }
  std::vector<int> codes;
  std::vector<Json::Value> packets;
  std::vector<int> offered;
  bool takesTouches = false;
};

struct BoxCall {
  std::string text;
  IMessageBoxDelegate* delegate;
  std::string okText;
};

class FakeHooks : public IGameAppHooks {
 public:
  FakeHooks() { SetGameAppHooks(this); }
  ~FakeHooks() override { SetGameAppHooks(nullptr); }
  bool LoadingIsLocked() override { return locked; }
  void LoadingEnd() override { ++loadingEnds; }
  int SysMessageBox(const char* text, int, IMessageBoxDelegate* delegate, const char* okText, const char*) override {
    boxes.push_back({text ? text : "", delegate, okText ? okText : ""});
    return static_cast<int>(boxes.size());
  }
  bool locked = false;
  int loadingEnds = 0;
  std::vector<BoxCall> boxes;
};

TOUCH_EVENT_INFO Touch(int state, std::vector<TOUCHPOS_INFO> points) {
  TOUCH_EVENT_INFO e;
  e.iState = state;
  e.iTouchCount = static_cast<int>(points.size());
  e.vecTouchPos = std::move(points);
  return e;
}

TOUCH_EVENT_INFO One(int state, int x, int y, int px, int py) { return Touch(state, {{{px, py}, {x, y}}}); }

TOUCH_EVENT_INFO Two(int state, CMyPos a, CMyPos b) { return Touch(state, {{a, a}, {b, b}}); }

// A control's box on the screen; empty when the window does not show it.
K5_RECT BoxOf(CWndObject* window, CWndObject* control) {
  K5_RECT found = {0, 0, 0, 0};
  ForEachControl(window, [&](CWndObject* c, const K5_RECT& box) {
    if (c == control) found = box;
  });
  return found;
}

// A finger put down and lifted in the middle of the box.
void TapMiddle(CCGameApp* app, const K5_RECT& box) {
  const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  TOUCH_EVENT_INFO down = One(TOUCH_BEGAN, x, y, x, y);
  TOUCH_EVENT_INFO up = One(TOUCH_ENDED, x, y, x, y);
  app->DispatchUserEvent(down);
  app->DispatchUserEvent(up);
}

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClockUseManual(100, 0);
    ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
    std::string layout;
    for (int id : {100, 103, 151, 251, 252, 330, 600}) {
      layout += "[0-" + std::to_string(id) + "]\nx=0\ny=0\nw=10\nh=10\n";
    }
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(layout.c_str());
    // Registered first, so the game's own scenes under these ids are refused.
    login = testsupport::AddScene<FakeScene>(SCENE_LOGIN);
    map = testsupport::AddScene<FakeScene>(SCENE_WORLDMAP);
    archery = testsupport::AddScene<FakeScene>(SCENE_ARCHERY);
    ASSERT_TRUE(login && map && archery);
    app = getGameApp();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      app->MainLoop();
      platform::ClockAdvanceMs(33);
    }
  }
  void Queue(const char* json) {
    Json::Value packet;
    ASSERT_TRUE(Json::Reader().parse(json, packet));
    getNetDataCenter()->append_NetData(packet);
  }

  FakeHooks hooks;
  FakeScene* login = nullptr;
  FakeScene* map = nullptr;
  FakeScene* archery = nullptr;
  ScopedTestDialog<ProbeDlg> menu{100}, resources{103}, minimap{151}, heroes{251}, farms{252}, search{330};
  ScopedTestDialog<ProbeDlg> probe{600};
  CCGameApp* app = nullptr;
  testsupport::ScenesEnd scenesEnd;
};

TEST_F(GameAppTest, StartsInTheLoginSceneWithEveryOtherSceneRegistered) {
  EXPECT_EQ(CSystemDirector::getActiveScene(), login);
  for (int id : {SCENE_MANOR, SCENE_BATTLE, SCENE_CITY, SCENE_LOADING}) {
    EXPECT_TRUE(CSystemDirector::setActiveScene(id)) << id;
  }
}

TEST_F(GameAppTest, SceneEveryThirdFrameTimersEveryFifth) {
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  int timerFires = 0;
  getSysEvents()->setTimer([](int, void* n) { return ++*static_cast<int*>(n); }, 1, &timerFires);
  std::vector<int> advancedAt, updatedAt;
  for (int frame = 1; frame <= 16; ++frame) {
    const int advances = map->advances;
    const size_t clocks = menu.Get() ? menu.Get()->codes.size() : 0;
    Frames(1);
    if (map->advances != advances) advancedAt.push_back(frame);
    if (menu.Get() && menu.Get()->codes.size() != clocks) updatedAt.push_back(frame);
  }
  EXPECT_EQ(advancedAt, (std::vector<int>{4, 7, 10, 13, 16}));
  EXPECT_EQ(updatedAt, (std::vector<int>{6, 11, 16}));  // the world clock refresh of the main menu
  EXPECT_EQ(timerFires, 2);                             // the first pass only starts the timer
  EXPECT_EQ(map->renders, 16);
  for (int code : menu.Get()->codes) EXPECT_EQ(code, 2);
}

TEST_F(GameAppTest, OnePacketPerFrameAndServerErrorsBecomeTheAlert) {
  struct Case {
    const char* packet;
    const wchar_t* alert;
  };
  const Case cases[] = {
      {R"({"op":104,"ret":3,"c_op":301,"errstr":"Not enough grain"})", L"Not enough grain"},
      {R"({"op":104,"ret":0,"errstr":"fine"})", L""},
      // A refusal without words of its own says that it is one.
      {R"({"op":104,"ret":7})", L"The server refused the request (code 7)."},
      {R"({"op":104,"ret":-2,"c_op":301,"errstr":""})", L"The server refused the request (code -2)."},
      {R"({"op":104,"ret":2147483648,"errstr":" \n"})", L"The server refused the request (code 2147483648)."},
      {R"({"op":104,"ret":"2","errstr":"text ret"})", L"text ret"},
      {R"({"op":202,"ret":1,"errstr":"not a result"})", L""},
      // An account without a role: the road into role creation, no error.
      {R"({"op":104,"ret":1,"c_op":201,"errstr":"\u73a9\u5bb6\u4e0d\u5b58\u5728"})", L""},
      {R"({"op":104,"ret":1,"c_op":201,"errstr":"Player does not exist"})", L""},
      // The same words refusing anything else are shown.
      {R"({"op":104,"ret":1,"c_op":1807,"errstr":"Player does not exist"})", L"Player does not exist"},
      {R"({"op":104,"ret":2,"c_op":201,"errstr":"Server full"})", L"Server full"},
  };
  getIMultLangController()->SetCurLangID(2);  // English
  GetUI()->CreateDialog(600, 0);
  for (const Case& c : cases) Queue(c.packet);
  for (size_t i = 0; i < std::size(cases); ++i) {
    g_UsrAlertMsg.clear();
    Frames(1);
    SCOPED_TRACE(cases[i].packet);
    ASSERT_EQ(login->packets.size(), i + 1);
    EXPECT_EQ(probe.Get()->packets.size(), i + 1);
    EXPECT_EQ(g_UsrAlertMsg, cases[i].alert);
  }
  Frames(2);
  EXPECT_EQ(login->packets.size(), std::size(cases));
}

TEST_F(GameAppTest, WhileTheMapGlidesNothingButDrawingRuns) {
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  CActionImp glide;
  map->moveAction = &glide;
  Queue(R"({"op":202})");
  TOUCH_EVENT_INFO move = One(TOUCH_MOVED, 50, 50, 40, 40);
  app->DispatchUserEvent(move);  // queued for the scene
  getSysEvents()->clearTouchEvent();
  getSysEvents()->pushTouchEvent(move);
  Frames(1);  // the rapid frame takes the queued touch
  EXPECT_EQ(map->touches.size(), 1u);
  Frames(10);
  EXPECT_TRUE(map->packets.empty());
  EXPECT_EQ(map->advances, 0);
  EXPECT_EQ(map->renders, 11);
  map->moveAction = nullptr;
  const size_t updates = menu.Get() ? menu.Get()->codes.size() : 0;
  Frames(1);
  EXPECT_EQ(map->packets.size(), 1u);
  // Frames spent gliding still count: the first one after runs update.
  ASSERT_NE(menu.Get(), nullptr);
  EXPECT_EQ(menu.Get()->codes.size(), updates + 1);
}

TEST_F(GameAppTest, TouchesReachDialogsThenTheScene) {
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  GetUI()->SetShow(GetUI()->CreateDialog(600, 0), true, false);

  // A touch that begins on the map is answered at once and tucks the HUD away.
  TOUCH_EVENT_INFO down = One(TOUCH_BEGAN, 500, 400, 500, 400);
  app->DispatchUserEvent(down);
  ASSERT_EQ(map->touches.size(), 1u);
  EXPECT_EQ(map->touches[0].iState, TOUCH_BEGAN);
  EXPECT_EQ(resources.Get()->codes, std::vector<int>{0});
  EXPECT_EQ(menu.Get()->codes, std::vector<int>{1});
  EXPECT_EQ(minimap.Get()->codes, std::vector<int>{0});

  // Moves and the end are queued; queued touches merge into the last one.
  TOUCH_EVENT_INFO move1 = One(TOUCH_MOVED, 510, 400, 500, 400);
  TOUCH_EVENT_INFO move2 = One(TOUCH_MOVED, 530, 410, 510, 400);
  app->DispatchUserEvent(move1);
  app->DispatchUserEvent(move2);
  Frames(1);
  ASSERT_EQ(map->touches.size(), 2u);
  EXPECT_EQ(map->touches[1].vecTouchPos[0].posCur.x, 530);
  TOUCH_EVENT_INFO notQueued;
  EXPECT_FALSE(getSysEvents()->read_FrontTouchEvent(notQueued));

  // A request pending: a move reaches neither the dialogs nor the scene.
  hooks.locked = true;
  probe.Get()->offered.clear();
  app->DispatchUserEvent(move1);
  EXPECT_FALSE(getSysEvents()->read_FrontTouchEvent(notQueued));
  EXPECT_TRUE(probe.Get()->offered.empty());

  // In the archery scene a held-back touch is still queued for the scene.
  CSystemDirector::setActiveScene(SCENE_ARCHERY);
  TOUCH_EVENT_INFO tap = One(TOUCH_BEGAN, 10, 10, 10, 10);
  app->DispatchUserEvent(tap);
  EXPECT_TRUE(getSysEvents()->read_FrontTouchEvent(notQueued));
}

TEST_F(GameAppTest, PinchStepsOverTenPixelsBecomeScaleEvents) {
  struct Step {
    CMyPos second;  // the first finger stays at (0, 0)
    int scale;      // 0: no scale event
  };
  const Step steps[] = {
      {{100, 0}, 0},   // measuring starts
      {{110, 0}, 0},   // exactly 10 pixels further
      {{120, 11}, 1},  // 10.5 pixels further
      {{125, 0}, 0},
      {{114, 0}, -1},
      {{114, 0}, 0},
  };
  TOUCH_EVENT_INFO begin = Two(TOUCH_BEGAN, {0, 0}, {100, 0});
  app->DispatchUserEvent(begin);
  for (const Step& s : steps) {
    getSysEvents()->clearTouchEvent();
    int direction = 0;
    if (getSysEvents()->getScaleEvent(direction)) getSysEvents()->clearTouchEvent();
    TOUCH_EVENT_INFO move = Two(TOUCH_MOVED, {0, 0}, s.second);
    const bool scaled = app->CatchScaleEvent(move);
    EXPECT_EQ(scaled, s.scale != 0) << s.second.x << "," << s.second.y;
    if (scaled) {
      ASSERT_TRUE(getSysEvents()->getScaleEvent(direction));
      EXPECT_EQ(direction, s.scale);
    }
  }
  // One finger ends the measurement: the next two-finger move starts afresh.
  TOUCH_EVENT_INFO one = One(TOUCH_MOVED, 5, 5, 0, 0);
  EXPECT_FALSE(app->CatchScaleEvent(one));
  TOUCH_EVENT_INFO far = Two(TOUCH_MOVED, {0, 0}, {300, 0});
  EXPECT_FALSE(app->CatchScaleEvent(far));
}

TEST_F(GameAppTest, AlertIsCutIntoLinesRisesAndExpires) {
  ShowUsrAlertMsg_UTF8("0123456789012345678901234567890123456789");
  ASSERT_EQ(g_vecUsrAlertMsg.size(), 3u);
  EXPECT_EQ(g_vecUsrAlertMsg[0].size(), 18u);
  EXPECT_EQ(g_vecUsrAlertMsg[1].size(), 18u);
  EXPECT_EQ(g_vecUsrAlertMsg[2], L"6789");
  // Words stay whole.
  ShowUsrAlertMsg_UTF8("Cities under attack: City 102");
  EXPECT_EQ(g_vecUsrAlertMsg, (std::vector<std::wstring>{L"Cities under", L"attack: City 102"}));
  const CMyPos start = app->GetAlertPos();
  EXPECT_GT(start.x, 0);
  EXPECT_LT(start.y, 768 / 2 - 10);

  // A second alert replaces the first and restarts its rise: one action runs.
  platform::ClockAdvanceMs(300);
  ShowUsrAlertMsg(L"second");
  EXPECT_NE(app->GetAlertAction(), nullptr);
  EXPECT_EQ(IActionManager::RunningCount(), 1u);
  const CMyPos second = app->GetAlertPos();
  Frames(25);  // 825 ms: the rise is over
  EXPECT_EQ(app->GetAlertAction(), nullptr);
  EXPECT_EQ(app->GetAlertPos().y, second.y - 10);
  EXPECT_EQ(g_UsrAlertMsg, L"second");
  Frames(90);  // past 3000 ms, and an update ran since
  EXPECT_TRUE(g_UsrAlertMsg.empty());
  EXPECT_EQ(g_UsrAlertShowTick, 0u);

  ShowUsrAlertMsg(L"");
  EXPECT_TRUE(g_vecUsrAlertMsg.empty());
  EXPECT_EQ(app->GetAlertAction(), nullptr);
}

TEST_F(GameAppTest, LockBoxShowsOnEveryUpdateUntilAnswered) {
  struct Case {
    int kind;
    const char* text;
    bool answered;  // the box calls the game object back
  };
  const Case cases[] = {
      {0, "No network connection. Please check your network settings.", false},
      {1, "The connection to the server was lost.", true},
      {2, "Connecting to the server timed out.", true},
  };
  Frames(5);  // each case's ten frames then hold two updates
  for (const Case& c : cases) {
    hooks.boxes.clear();
    LockScreen(c.kind);
    Frames(10);
    ASSERT_EQ(hooks.boxes.size(), 2u) << c.kind;
    EXPECT_EQ(hooks.boxes[0].text, c.text);
    EXPECT_EQ(hooks.boxes[0].delegate, c.answered ? app : nullptr);
    EXPECT_EQ(hooks.boxes[0].okText, c.answered ? "Log in again" : "");
    EXPECT_GE(hooks.loadingEnds, 2);
    app->MessageBoxCallBack(1, 0);
    EXPECT_FALSE(g_bLockScreen.load());
    EXPECT_EQ(g_iLockScreenType.load(), -1);
    Frames(10);
    EXPECT_EQ(hooks.boxes.size(), 2u);
  }
}

bool Meets(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A stand-in window with one button, laid out by the test.
class ButtonDlg : public CMyDialog {
 public:
  void DoDataExchange(void* data) override { DDX_Control(data, 1001, button); }
  CCtrlButton button;
};

// What the alert draws in a frame.
class AlertProbe : public IDrawProbe {
 public:
  AlertProbe() { SetDrawProbe(this); }
  ~AlertProbe() override { SetDrawProbe(nullptr); }
  void Layer(const char* name, const void*) override {
    m_alert = std::string(name) == "alert";
    if (std::string(name) == "scene") drawn.clear();
  }
  void Drawn(const K5_RECT& pixels) override {
    if (m_alert) drawn.push_back(pixels);
  }
  std::vector<K5_RECT> drawn;

 private:
  bool m_alert = false;
};

// A server's error text of 2,000 to 100,000 characters, written with spaces
// or without: the alert shows its start in four lines of 18 at most, the
// last ending in an ellipsis, rises on the screen at once as a short one
// does, and draws nothing past the screen's edges.
TEST_F(GameAppTest, ALongTextShowsItsStartInAFewLinesWithAnEllipsisOnTheScreen) {
  const auto text = [](size_t length, const char* unit) {
    std::string t;
    while (t.size() < length) t += unit;
    return t.substr(0, length);
  };
  const struct {
    const char* name;
    std::string text;
    std::wstring first;
  } cases[] = {
      {"spaces_2000", text(2000, "the gate is shut "), L"the gate is shut"},
      {"spaces_100000", text(100000, "the gate is shut "), L"the gate is shut"},
      {"no_space_2000", text(2000, "0123456789"), L"012345678901234567"},
      {"no_space_100000", text(100000, "0123456789"), L"012345678901234567"},
      // Line feeds would draw each line's rest further down.
      {"line_feeds_2000", text(2000, "a\n\n\n\n\n"), L"a     a     a"},
  };
  AlertProbe probe;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowUsrAlertMsg_UTF8(c.text.c_str());
    ASSERT_EQ(g_vecUsrAlertMsg.size(), static_cast<size_t>(CCGameApp::kAlertMaxLines));
    EXPECT_EQ(g_vecUsrAlertMsg.front(), c.first);
    for (const std::wstring& line : g_vecUsrAlertMsg) {
      EXPECT_LE(line.size(), static_cast<size_t>(CCGameApp::kAlertLineChars));
    }
    EXPECT_EQ(g_vecUsrAlertMsg.back().back(), L'\u2026');
    Frames(3);
    EXPECT_TRUE(app->AlertOnScreen());
    ASSERT_FALSE(probe.drawn.empty());
    for (const K5_RECT& r : probe.drawn) {
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= 768)
          << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    }
  }
}

// A window the player opened fills the screen's top with a control in the
// middle, and the map's own bar lies below it, a button along it: a notice
// finds no place clear of both, in the middle or aside, and waits, its time
// not running, until the window is closed; then it rises in the middle. At
// no time does it lie over either's control.
TEST_F(GameAppTest, TheAlertHidesNoControlOfAWindowShownAndWaitsWhileItWould) {
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
      "[0-601]\nx=0\ny=0\nw=1024\nh=680\n[601-1001]\nx=400\ny=20\nw=224\nh=640\n"
      "[0-104]\nx=0\ny=690\nw=1024\nh=78\n[104-1001]\nx=0\ny=10\nw=1024\nh=60\n");
  ScopedTestDialog<ButtonDlg> window{601}, bar{104};
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  for (int id : {104, 601}) GetUI()->SetShow(GetUI()->CreateDialog(id, 0), true, true);
  ASSERT_EQ(ControlBoxes(window.Get()).size(), 1u);
  ASSERT_EQ(ControlBoxes(bar.Get()).size(), 1u);
  const K5_RECT windowButton = ControlBoxes(window.Get()).front();
  const K5_RECT barButton = ControlBoxes(bar.Get()).front();
  AlertProbe probe;
  ShowUsrNoticeMsg_UTF8("Cities under attack: City 102");
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    for (const K5_RECT& r : probe.drawn) {
      ASSERT_FALSE(Meets(r, windowButton)) << "frame " << frame << ": over the window's button";
      ASSERT_FALSE(Meets(r, barButton)) << "frame " << frame << ": over the bar's button";
    }
    EXPECT_TRUE(probe.drawn.empty()) << "frame " << frame << ": drawn while no place is clear";
  }
  EXPECT_FALSE(g_UsrAlertMsg.empty());
  GetUI()->SetShow(GetUI()->CreateDialog(601, 0), false, false);
  Frames(30);
  ASSERT_FALSE(probe.drawn.empty());
  for (const K5_RECT& r : probe.drawn) EXPECT_FALSE(Meets(r, barButton));
  EXPECT_LT(app->GetAlertPos().y, 768 / 2);
  Frames(90);
  EXPECT_TRUE(g_UsrAlertMsg.empty());
}

// A window the player works in: a title, a text body and two buttons,
// laid out by the test. A tap on either button is answered.
class AnsweredDlg : public CMyDialog {
 public:
  void DoDataExchange(void* data) override {
    DDX_Control(data, 1001, title);
    DDX_Control(data, 1002, body);
    DDX_Control(data, 1003, ok);
    DDX_Control(data, 1004, cancel);
  }
  void BindEvent() override {
    ok.m_OnClick.bind(this, &AnsweredDlg::Answer);
    cancel.m_OnClick.bind(this, &AnsweredDlg::Answer);
  }
  void Answer() { ShowUsrAlertMsg_UTF8("Name at least one receiver."); }
  CCtrlStatic title;
  CCtrlStatic body;
  CCtrlButton ok;
  CCtrlButton cancel;
};

// The player taps a window's button and the answer comes while the window
// is open, its texts filling it and the map's bar below with its button:
// no place is clear of every control. A notice waits there (above); the
// answer shows at once, where it hides the least of the window's title and
// body, never over a button of it or of the bars, for its three seconds.
TEST_F(GameAppTest, AnAnswerShowsAtOnceOverTheWindowClearOfEveryButton) {
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
      "[0-602]\nx=112\ny=84\nw=800\nh=600\n[602-1001]\nx=0\ny=0\nw=800\nh=80\n"
      "[602-1002]\nx=0\ny=80\nw=800\nh=440\n[602-1003]\nx=40\ny=530\nw=320\nh=60\n"
      "[602-1004]\nx=440\ny=530\nw=320\nh=60\n"
      "[0-104]\nx=0\ny=690\nw=1024\nh=78\n[104-1001]\nx=0\ny=10\nw=1024\nh=60\n"
      "[0-601]\nx=0\ny=0\nw=1024\nh=84\n[601-1001]\nx=0\ny=0\nw=1024\nh=84\n");
  ScopedTestDialog<AnsweredDlg> window{602};
  ScopedTestDialog<ButtonDlg> bar{104}, top{601};
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  for (int id : {104, 601, 602}) GetUI()->SetShow(GetUI()->CreateDialog(id, 0), true, true);
  ASSERT_EQ(ControlBoxes(window.Get()).size(), 4u);
  const std::vector<K5_RECT> buttons = {ControlBoxes(window.Get())[2], ControlBoxes(window.Get())[3],
                                        ControlBoxes(bar.Get()).front(), ControlBoxes(top.Get()).front()};
  AlertProbe probe;
  ShowUsrAlertMsg_UTF8("The name and declaration are too long.");
  Frames(1);
  ASSERT_FALSE(probe.drawn.empty()) << "held while the window is open";
  EXPECT_TRUE(UsrAlertAnswers());
  for (int frame = 1; frame < 88; ++frame) {
    ASSERT_FALSE(probe.drawn.empty()) << "frame " << frame;
    for (const K5_RECT& r : probe.drawn) {
      for (const K5_RECT& b : buttons) ASSERT_FALSE(Meets(r, b)) << "frame " << frame << ": over a button";
    }
    Frames(1);
  }
  Frames(10);  // timers run every fifth frame
  EXPECT_TRUE(g_UsrAlertMsg.empty()) << "more than its three seconds";
  // The notice in the same place waits.
  ShowUsrNoticeMsg_UTF8("Cities under attack: City 102");
  Frames(30);
  EXPECT_TRUE(probe.drawn.empty());
  EXPECT_FALSE(UsrAlertAnswers());
  for (int id : {104, 601, 602}) GetUI()->SetShow(GetUI()->CreateDialog(id, 0), false, false);
  Frames(1);
  EXPECT_FALSE(probe.drawn.empty());
}

// A window filling the screen: a title too low for the alert, and under it
// two buttons that take the rest. Where no place on the window is clear of
// what a tap works on, the answer still shows at once, for its three
// seconds, where it hides the least of the window: over its title, or,
// where that would mean lying on the button just tapped, elsewhere; never
// over that button.
TEST_F(GameAppTest, AnAnswerWithNoClearPlaceShowsAtOnceOffTheButtonJustTapped) {
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
      "[0-602]\nx=0\ny=0\nw=1024\nh=768\n[602-1001]\nx=0\ny=0\nw=1024\nh=30\n"
      "[602-1002]\nx=0\ny=30\nw=1\nh=1\n[602-1003]\nx=0\ny=30\nw=1024\nh=370\n"
      "[602-1004]\nx=0\ny=400\nw=1024\nh=368\n");
  ScopedTestDialog<AnsweredDlg> window{602};
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  GetUI()->SetShow(GetUI()->CreateDialog(602, 0), true, true);
  const K5_RECT title = BoxOf(window.Get(), &window.Get()->title);
  ASSERT_LT(title.left, title.right);
  AlertProbe probe;
  struct Case {
    CCtrlButton* tapped;
    bool overTitle;
  };
  for (const Case c : {Case{&window.Get()->cancel, true}, Case{&window.Get()->ok, false}}) {
    const K5_RECT tapped = BoxOf(window.Get(), c.tapped);
    TapMiddle(app, tapped);
    ASSERT_FALSE(g_UsrAlertMsg.empty()) << "the tap was not answered";
    Frames(1);
    ASSERT_FALSE(probe.drawn.empty()) << "held unseen while the window is open";
    EXPECT_TRUE(app->AlertCrowded());
    bool overTitle = false;
    for (int frame = 1; frame < 88; ++frame) {
      ASSERT_FALSE(probe.drawn.empty()) << "frame " << frame << ": gone before its three seconds";
      for (const K5_RECT& r : probe.drawn) {
        ASSERT_FALSE(Meets(r, tapped)) << "frame " << frame << ": over the button just tapped";
        overTitle = overTitle || Meets(r, title);
      }
      Frames(1);
    }
    EXPECT_EQ(overTitle, c.overTitle);
    Frames(10);
    EXPECT_TRUE(g_UsrAlertMsg.empty()) << "more than its three seconds";
  }
  GetUI()->SetShow(GetUI()->CreateDialog(602, 0), false, false);
}

// An answer up over the window it answers moves off a box the player opens
// after it, and does not lie on that box's title; where a window opened
// after it leaves it no place at all, it ends rather than waiting to come
// up later over something it does not answer.
TEST_F(GameAppTest, AnAnswerMovesOffAWindowOpenedAfterIt) {
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(
      "[0-602]\nx=112\ny=84\nw=800\nh=600\n[602-1001]\nx=0\ny=0\nw=800\nh=80\n"
      "[602-1002]\nx=0\ny=80\nw=800\nh=440\n[602-1003]\nx=40\ny=530\nw=320\nh=60\n"
      "[602-1004]\nx=440\ny=530\nw=320\nh=60\n"
      "[0-603]\nx=162\ny=300\nw=700\nh=350\n[603-1001]\nx=200\ny=200\nw=200\nh=60\n"
      "[0-604]\nx=0\ny=0\nw=1024\nh=768\n[604-1001]\nx=0\ny=0\nw=200\nh=60\n"
      "[0-104]\nx=0\ny=690\nw=1024\nh=78\n[104-1001]\nx=0\ny=10\nw=1024\nh=60\n"
      "[0-601]\nx=0\ny=0\nw=1024\nh=84\n[601-1001]\nx=0\ny=0\nw=1024\nh=84\n");
  ScopedTestDialog<AnsweredDlg> window{602};
  ScopedTestDialog<ButtonDlg> bar{104}, top{601}, box{603}, page{604};
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  for (int id : {104, 601, 602}) GetUI()->SetShow(GetUI()->CreateDialog(id, 0), true, true);
  AlertProbe probe;
  ShowUsrAlertMsg_UTF8("The name and declaration are too long.");
  Frames(5);
  ASSERT_FALSE(probe.drawn.empty());
  const K5_RECT boxRect = {162, 300, 862, 650};
  bool before = false;
  for (const K5_RECT& r : probe.drawn) before = before || Meets(r, boxRect);
  ASSERT_TRUE(before) << "the test's box would not have met the alert";
  GetUI()->SetShow(GetUI()->CreateDialog(603, 0), true, true);
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    ASSERT_FALSE(probe.drawn.empty()) << "frame " << frame << ": no longer shown";
    for (const K5_RECT& r : probe.drawn) ASSERT_FALSE(Meets(r, boxRect)) << "frame " << frame << ": over the box";
  }
  GetUI()->SetShow(GetUI()->CreateDialog(604, 0), true, true);
  Frames(1);
  EXPECT_TRUE(probe.drawn.empty());
  EXPECT_TRUE(g_UsrAlertMsg.empty()) << "held behind the window opened after it";
  GetUI()->SetShow(GetUI()->CreateDialog(604, 0), false, false);
  Frames(5);
  EXPECT_TRUE(probe.drawn.empty()) << "came back once the window had gone";
  for (int id : {603, 602, 601, 104}) GetUI()->SetShow(GetUI()->CreateDialog(id, 0), false, false);
}

// A box that waits for the player's answer (a message box: its title along
// its top, its button along its bottom, nothing between) in the middle of
// the screen, or as large as the screen: a notice never lies over any of
// it, not even between its controls. It shows clear of the box where there
// is room, and waits, unseen, where there is none, until the box is
// answered.
TEST_F(GameAppTest, ANoticeNeverLiesOverABoxThatWaitsForThePlayer) {
  struct Case {
    const char* layout;
    bool shownWhileAsked;
  };
  const Case cases[] = {
      {"[0-603]\nx=262\ny=184\nw=500\nh=400\n[603-1001]\nx=0\ny=0\nw=500\nh=60\n"
       "[603-1003]\nx=150\ny=330\nw=200\nh=60\n",
       true},
      {"[0-603]\nx=0\ny=0\nw=1024\nh=768\n[603-1001]\nx=0\ny=0\nw=1024\nh=60\n"
       "[603-1003]\nx=412\ny=690\nw=200\nh=60\n",
       false},
  };
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  for (const Case& c : cases) {
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(c.layout);
    ScopedTestDialog<AnsweredDlg> box{603};
    const int handle = GetUI()->CreateDialog(603, 0);
    GetUI()->ShowModalDlg(handle);
    const K5_RECT asked = box.Get()->GetClientRect();
    AlertProbe probe;
    ShowUsrNoticeMsg_UTF8("The tavern's heroes are here.");
    bool shown = false;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      for (const K5_RECT& r : probe.drawn) {
        ASSERT_FALSE(Meets(r, asked)) << "frame " << frame << ": over the box, box " << asked.right;
      }
      shown = shown || !probe.drawn.empty();
    }
    EXPECT_EQ(shown, c.shownWhileAsked) << "box " << asked.right;
    GetUI()->SetShow(handle, false, false);
    Frames(1);
    EXPECT_FALSE(probe.drawn.empty()) << "box " << asked.right << ": answered";
    Frames(120);  // its three seconds
  }
}

// A notice that comes while an answer to what the player did is on the
// screen takes its turn after it: the answer keeps its three seconds.
TEST_F(GameAppTest, ANoticeWaitsBehindAnAnswerOnTheScreen) {
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  ShowUsrAlertMsg_UTF8("The hero joins you.");
  Frames(10);
  ShowUsrNoticeMsg_UTF8("The tavern's heroes are here.");
  Frames(70);
  EXPECT_EQ(g_UsrAlertMsg, L"The hero joins you.");
  EXPECT_TRUE(UsrAlertAnswers());
  Frames(20);
  EXPECT_EQ(g_UsrAlertMsg, L"The tavern's heroes are here.");
  EXPECT_FALSE(UsrAlertAnswers());
  Frames(100);
  EXPECT_TRUE(g_UsrAlertMsg.empty());
}

// What the scene shows the player to look at in the middle (the world
// map's chosen city): the alert rises clear of it where it can, above or
// below it, or, where no height of the middle is clear of it (a small
// screen's capital between its menus), aside; where nothing is clear of it,
// over it in the middle rather than not at all.
TEST_F(GameAppTest, TheAlertKeepsClearOfWhatTheSceneShowsWhereItCan) {
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  AlertProbe probe;
  struct Case {
    K5_RECT focus;
    bool clear;
  };
  for (const Case c : {Case{{412, 300, 612, 460}, true}, Case{{412, 0, 612, 768}, true},
                       Case{{0, 0, 1024, 768}, false}}) {
    map->focus = {c.focus};
    ShowUsrAlertMsg_UTF8("Cities under attack: City 102");
    Frames(30);
    ASSERT_FALSE(probe.drawn.empty()) << c.focus.bottom;
    for (const K5_RECT& r : probe.drawn) EXPECT_EQ(Meets(r, c.focus), !c.clear) << c.focus.bottom;
  }
  map->focus.clear();
}

TEST_F(GameAppTest, BurningCitiesAlertFillsTheTextWithoutFormattingIt) {
  CSystemDirector::setActiveScene(SCENE_WORLDMAP);
  auto& cities = getSysResManager()->getCityInfo();
  const std::string name = "Long%n%sname城";  // printf sequences stay as they are
  for (int i = 0; i < 400; ++i) {
    CITY_ITEM city;
    city.iCityID = 1000 + i;
    city.strName = name;
    Vela_GLOBAL_DATA::s_mapCitys[city.iCityID] = static_cast<int>(cities.size());
    cities.push_back(city);
    Vela_GLOBAL_DATA::vecFireCityId.push_back(city.iCityID);
  }
  Vela_GLOBAL_DATA::vecFireCityId.push_back(99999);  // no such city
  Vela_GLOBAL_DATA::bFirring = true;
  Frames(6);
  EXPECT_FALSE(Vela_GLOBAL_DATA::bFirring);
  const std::string& text = app->GetFireAlertText();
  EXPECT_EQ(text.rfind("Cities under attack: Long%n%sname城 Long%n%sname城 ", 0), 0u);
  EXPECT_LE(text.size(), 4095u);
  EXPECT_GT(text.size(), 4080u);
  EXPECT_EQ(g_UsrAlertMsg.find(L'\xFFFD'), std::wstring::npos);  // never cut inside a character
}

SHARES_A_PROCESS(GameAppLockBox);

TEST(GameAppLockBox, ALostConnectionOpensTheSharedMessageBox) {
  platform::ClockUseManual(100, 0);
  ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
  // The login scene would start the server list's download on a thread of
  // its own, which could still be running when the process ends.
  CDlgServerInsideBg::s_startDownload = [] {};
  CCGameApp* app = getGameApp();
  LockScreen(1);
  for (int i = 0; i < 6; ++i) app->MainLoop();  // the sixth frame runs update
  EXPECT_TRUE(GetUI()->IsDlgVisible(353));
  app->MessageBoxCallBack(1, 0);
  EXPECT_FALSE(g_bLockScreen.load());
}

// The lost connection's box and its "Log in again" are the only way on: a
// guide step that any tap closes neither shows over them nor takes the tap
// meant for them, and comes back once the box is answered.
TEST(GameAppLockBoxAndGuide, TheGuideGivesWayToTheLogInAgain) {
  platform::ClockUseManual(100, 0);
  ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
  CDlgServerInsideBg::s_startDownload = [] {};
  CCGameApp* app = getGameApp();
  const std::string script = testsupport::DocDir() + "/guide_fixture.ini";
  ASSERT_TRUE(testsupport::WriteFile(
      script, "[total]\nStepCount=1\n[Step_0]\nSceneId=-1\nCloseConditionClass=0\nCloseConditionId=-1\n"));
  CGameGuide* guide = getCGameGuide();
  ASSERT_TRUE(guide->init(script));
  Json::Value step;
  step["op"] = 2104;
  step["guideStep"] = 0;
  guide->newNetPackage(&step);
  ASSERT_EQ(guide->Layout(SCENE_WORLDMAP).size(), 1u);

  LockScreen(1);
  for (int i = 0; i < 6; ++i) app->MainLoop();
  CUI* ui = static_cast<CUI*>(GetUI());
  auto* box = dynamic_cast<CDlgSysMessageBox*>(ui->GetDlg(ui->CreateDialog(CDlgSysMessageBox::IDD, 0)));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(guide->Layout(SCENE_WORLDMAP).empty()) << "a hint drawn over the box";

  const K5_RECT button = BoxOf(box, &box->m_btnConfirm);
  ASSERT_LT(button.left, button.right);
  TapMiddle(app, button);
  // No server was ever chosen, so the attempt cannot start: the lost
  // connection's lock gives way to the failed attempt's.
  EXPECT_EQ(g_iLockScreenType.load(), 2) << "the tap on Log in again did not reach the box";
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(guide->StepInfo(), "0") << "the guide took the tap";
  EXPECT_EQ(guide->Layout(SCENE_WORLDMAP).size(), 1u);
  guide->NoGuide();
}

}  // namespace gameapp_test
