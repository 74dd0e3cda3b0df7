// The road into the game against the scripted server, in-process and
// headless under the game object's frame loop: passport, login, the own
// user record, the map id, the four world data steps of the loading scene
// and the world map, which asks for the own user record again. The server's
// record of frames is checked in order. The account and server dialogs are
// not part of the road here: the test asks for the passport and logs in
// itself. On the world map the server then puts the player into the
// beginner guide: its first step's arrow and hint appear over the map, a
// tap, a tap on the capital and a click on the main menu's button close the
// steps in order, the server hears of the end once, and its acknowledgement opens
// the message box with the gift text.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include <thread>

#include "EngineDevice.h"
#include "TextFitWatch.h"
#include "ScriptedLogin.h"
#include "TestRoot.h"
#include "core/FrontWindow.h"
#include "core/GameApp.h"
#include "core/GameGuide.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/NetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoginReplies.h"
#include "core/scenes/LoginSceneController.h"
#include "engine/DrawProbe.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "social/DlgChat.h"
#include "ui/EngineUIRenderer.h"
#include "ui/TString.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"
#include "ui/UserActionRecorder.h"
#include "ui/WndApp.h"

namespace loginroad_test {

using Clock = std::chrono::steady_clock;

struct Rgb {
  int r, g, b;
};

template <typename Test>
int CountIn(const testsupport::Frame& f, int left, int top, int right, int bottom, Test test) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t p = f.At(x, y);
      n += test(Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)})
               ? 1
               : 0;
    }
  }
  return n;
}

class LoginRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice(screenWidth, screenHeight));
    ASSERT_TRUE(server.Start(testsupport::ReadFile(testsupport::SourceDir() + "/tests/server/demo.json")));
    ASSERT_TRUE(server.PointClientHere());
    Center().InitNetSokcet();
    platform::ClockUseManual(100, 0);
    getIMultLangController()->SetCurLangID(0);
    app = getGameApp();
    login = dynamic_cast<CLoginSceneController*>(CSystemDirector::getActiveScene());
    ASSERT_NE(nullptr, login) << "the game starts in the login scene";
  }
  void TearDown() override {
    Center().Shutdown();
    platform::ClockUseReal();
  }

  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  // One frame of the game; the test clock steps 33 ms.
  void Frame() {
    app->MainLoop();
    platform::ClockAdvanceMs(33);
  }

  // Runs frames until done; the limit only stops a hung run (a sanitizer
  // build on a busy machine is slow).
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Frame();
      if (HasFatalFailure()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The game ops the server received, pings left out.
  std::vector<int> ServerOps() {
    std::vector<int> ops;
    for (const Json::Value& event : server.Events()) {
      if (jsonget::String(event, "event") != "frame") continue;
      const int op = jsonget::Int(event, "op");
      if (op != 1) ops.push_back(op);
    }
    return ops;
  }

  int ActiveSceneId() {
    ISceneController* scene = CSystemDirector::getActiveScene();
    return scene ? scene->getSceneID() : -1;
  }

  int screenWidth = 1024;
  int screenHeight = 768;
  testsupport::ScriptedServer server;
  CCGameApp* app = nullptr;
  CLoginSceneController* login = nullptr;
};

TEST_F(LoginRoadTest, FromPassportToTheWorldMap) {
  ASSERT_EQ(1, Center().GetPassPortId(1, "player", "secret"));
  ASSERT_TRUE(RunUntil([&] { return !login->PassportText().empty(); }));
  EXPECT_EQ("P-player", login->PassportText());

  ASSERT_EQ(1, Center().Login("127.0.0.1", server.GamePort(), "scripted"));
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneId() == SCENE_WORLDMAP && ServerOps().size() >= 10; }))
      << "active scene " << ActiveSceneId();

  // The world map's own user record makes the resource bar ask for the
  // player's title and bookmarks.
  EXPECT_EQ((std::vector<int>{5, 201, 503, 301, 1169, 701, 1163, 201, 215, 307}), ServerOps());
  // Each world data request is a one-field body of length 0.
  for (const Json::Value& event : server.Events()) {
    const int op = jsonget::Int(event, "op");
    if (op == 301 || op == 1169 || op == 701 || op == 1163) {
      EXPECT_EQ(Json::Value("").toStyledString(), event["fields"][0].toStyledString()) << op;
    }
  }

  EXPECT_EQ(1, getGameMapLocalCache()->m_nMapID);
  EXPECT_EQ(320u, getSysResManager()->getCityInfo().size());
  const CITY_ITEM* capital = CITY_ITEM::getCityItemById(101);
  ASSERT_NE(nullptr, capital);
  // The map first shows the capital, a little below the middle.
  EXPECT_EQ(capital->iX, Vela_GLOBAL_DATA::s_MainMapInitViewPos.x);
  EXPECT_EQ(capital->iY - 35, Vela_GLOBAL_DATA::s_MainMapInitViewPos.y);
  EXPECT_TRUE(capital->bCapital);
  EXPECT_TRUE(capital->bHasManor);
  EXPECT_EQ(1, capital->iStrategyType);
}

class GuideOnTheMapTest : public LoginRoadTest {
 protected:
  std::vector<std::string> GuideReports() {
    std::vector<std::string> bodies;
    for (const Json::Value& event : server.Events()) {
      if (jsonget::String(event, "event") == "frame" && jsonget::Int(event, "op") == 2101) {
        bodies.push_back(event["fields"][0].asString());
      }
    }
    return bodies;
  }

  // What the player sees of the world map with the guide over it.
  testsupport::Frame Screen() {
    testsupport::BeginFrame();
    CSystemDirector::getActiveScene()->Render();
    GetUI()->Render();
    getCGameGuide()->Render();
    return testsupport::PresentFrame();
  }

  void Tap(int x, int y) {
    TOUCH_EVENT_INFO touch;
    touch.iTouchCount = 1;
    touch.vecTouchPos.resize(1);
    touch.vecTouchPos[0].posPrev = touch.vecTouchPos[0].posCur = CMyPos{x, y};
    touch.iState = TOUCH_BEGAN;
    app->DispatchUserEvent(touch);
    touch.iState = TOUCH_ENDED;
    app->DispatchUserEvent(touch);
  }

  // Logs in, waits on the world map until its own user record was read
  // again (its step 999 leaves the guide off), then the server starts the
  // guide.
  void EnterTheMapAndStartTheGuide() {
    ASSERT_TRUE(GameDataSetQuery()->Init(testsupport::AppDir().c_str()));
    ASSERT_TRUE(CMyBitmap::GameFontCreate());
    ASSERT_EQ(1, Center().GetPassPortId(1, "player", "secret"));
    ASSERT_EQ(1, Center().Login("127.0.0.1", server.GamePort(), "scripted"));
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneId() == SCENE_WORLDMAP; }));
    ASSERT_TRUE(RunUntil([&] {
      const std::vector<int> ops = ServerOps();
      return std::count(ops.begin(), ops.end(), 201) >= 2;
    }));
    for (int i = 0; i < 30; ++i) Frame();
    CGameGuide* guide = getCGameGuide();
    EXPECT_EQ(guide->CurrentStep(), -1);
    EXPECT_TRUE(GuideReports().empty());

    ASSERT_TRUE(server.Command(R"({"cmd":"send","body":{"op":2104,"guideStep":0}})"));
    ASSERT_TRUE(RunUntil([&] { return guide->CurrentStep() == 0; }));
    ASSERT_EQ(guide->Steps().size(), 3u) << "the bundle's script";
  }
};

TEST_F(GuideOnTheMapTest, StepsShowCloseInOrderAndEndWithTheGift) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMapAndStartTheGuide());
  CGameGuide* guide = getCGameGuide();

  // Step 0 points down at the middle of the map with its hint left of it.
  const testsupport::Frame shot = Screen();
  auto arrow = [](Rgb p) { return p.g > 205 && p.r < 90 && p.b < 90; };  // the guide arrow's green
  auto panel = [](Rgb p) { return p.b > p.r + 40 && p.b > p.g + 30 && p.r < 70; };
  auto text = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b < 110; };
  EXPECT_GT(CountIn(shot, 484, 306, 540, 380, arrow), 300);
  EXPECT_EQ(CountIn(shot, 0, 0, 470, 768, arrow), 0) << "one arrow only";
  EXPECT_GT(CountIn(shot, 148, 283, 442, 327, panel), 294 * 44 / 2);
  EXPECT_GT(CountIn(shot, 200, 287, 442, 327, text), 30);

  // Any tap closes step 0 and goes no further.
  Tap(100, 700);
  EXPECT_EQ(guide->StepInfo(), "100");
  // The capital on the world map, then the main menu's button.
  getUserActionRecorder()->Add_SceneOpr(SCENE_WORLDMAP, 101);
  EXPECT_EQ(guide->StepInfo(), "110");
  EXPECT_TRUE(GuideReports().empty());
  // The main menu's open button, at the left end of the menu (610 wide at
  // the bottom right).
  ASSERT_TRUE(GetUI()->IsDlgVisible(100));
  Tap(440, 698);
  EXPECT_EQ(guide->StepInfo(), "111");
  EXPECT_EQ(guide->CurrentStep(), -1);

  ASSERT_TRUE(server.WaitForEvent("frame", 2101, 10000));
  // The server acknowledges with op 104; the box points to the mailbox.
  ASSERT_TRUE(RunUntil([&] { return GetUI()->IsDlgVisible(CDlgSysMessageBox::IDD); }));
  auto* box = dynamic_cast<CDlgSysMessageBox*>(
      static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(CDlgSysMessageBox::IDD, 0)));
  ASSERT_NE(box, nullptr);
  // In the player's language, from its language file.
  const std::string gift = getIMultLangController()->get_SysResStringByID(57000129);
  ASSERT_FALSE(gift.empty());
  EXPECT_EQ(std::string(box->m_stMsg.GetWindowText()), CTString::UTF82GB(gift.c_str()));

  Tap(100, 700);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(GuideReports(), (std::vector<std::string>{R"({"guideStep":1,"jump":1})"}));
}

// What the alert and the guide draw in a frame.
class AlertAndGuideProbe : public IDrawProbe {
 public:
  AlertAndGuideProbe() { SetDrawProbe(this); }
  ~AlertAndGuideProbe() override { SetDrawProbe(nullptr); }
  void Layer(const char* name, const void*) override {
    const std::string layer = name;
    if (layer == "scene") alert.clear(), guide.clear();
    m_into = layer == "alert" ? &alert : layer == "guide" ? &guide : nullptr;
  }
  void Drawn(const K5_RECT& pixels) override {
    if (m_into) m_into->push_back(pixels);
  }
  std::vector<K5_RECT> alert, guide;

 private:
  std::vector<K5_RECT>* m_into = nullptr;
};

bool Meets(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Box(const K5_RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

struct GuideScreen {
  int width, height;
};

void PrintTo(const GuideScreen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class GuideHintPlaceTest : public GuideOnTheMapTest, public ::testing::WithParamInterface<GuideScreen> {
 protected:
  GuideHintPlaceTest() {
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
  }

  // Each hint shown now, clear of every control of the windows shown with
  // it; the steps shown.
  std::vector<int> CheckHints(const std::string& when) {
    std::vector<int> steps;
    for (const GUIDE_DRAW& draw : getCGameGuide()->Layout(SCENE_WORLDMAP)) {
      steps.push_back(draw.iStep);
      EXPECT_GT(draw.hintBox.right, draw.hintBox.left) << when;
      for (CMyDialog* window : ShownWindows()) {
        ForEachControl(window, [&](CWndObject* control, const K5_RECT& box) {
          EXPECT_FALSE(Meets(draw.hintBox, box))
              << when << ": step " << draw.iStep << "'s hint " << Box(draw.hintBox) << " hides control "
              << control->GetTemplateID() << " " << Box(box) << " of window " << window->GetTemplateID();
        });
      }
    }
    return steps;
  }
};

// The bundle's guide over the world map as the player meets it, step by
// step, on both screens: no hint hides a figure or button of the resource
// bar, the menus, the mini map or the chat bar, and the alert that comes
// up meanwhile rises clear of the hints.
TEST_P(GuideHintPlaceTest, HintsHideNoControlOfTheWindowsShownWithThem) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMapAndStartTheGuide());
  CGameGuide* guide = getCGameGuide();
  AlertAndGuideProbe probe;
  auto frames = [&](const std::string& when) {
    for (int i = 0; i < 40; ++i) {
      Frame();
      for (const K5_RECT& a : probe.alert) {
        for (const K5_RECT& g : probe.guide) {
          ASSERT_FALSE(Meets(a, g)) << when << ", frame " << i << ": the alert " << Box(a) << " meets the guide's "
                                    << Box(g);
        }
      }
    }
  };
  ShowUsrAlertMsg_UTF8("Cities under attack: City 102");
  ASSERT_NO_FATAL_FAILURE(frames("the welcome"));
  EXPECT_EQ(CheckHints("the welcome"), std::vector<int>{0});
  guide->Recv_SceneOpr(SCENE_WORLDMAP, -1);
  ShowUsrAlertMsg_UTF8("Cities under attack: City 102");
  ASSERT_NO_FATAL_FAILURE(frames("the capital"));
  EXPECT_EQ(CheckHints("the capital"), std::vector<int>{1});
  getUserActionRecorder()->Add_SceneOpr(SCENE_WORLDMAP, 101);
  GetUI()->SetShow(GetUI()->CreateDialog(100, 0), true, true);
  ASSERT_NO_FATAL_FAILURE(frames("the main menu"));
  EXPECT_EQ(CheckHints("the main menu"), std::vector<int>{2});
}

// The chat bar's channel chooser over the guide's capital step, on both
// screens: a tap on its text opens its list and takes no caret; the list
// stands beside the chooser, whole on the screen, on a ground of its own,
// every channel's name whole and clear of the guide's hint; the channel
// chosen there reads whole in the chooser.
TEST_P(GuideHintPlaceTest, TheChannelListOpensByItsChooserWholeAndClearOfTheHints) {
  // The windows drawn and measured as the game draws them, on this screen.
  struct Drawn {
    Drawn() { SetUIRenderer(&EngineUIRenderer()); }
    ~Drawn() { SetUIRenderer(nullptr); }
  } drawn;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapAndStartTheGuide());
  getCGameGuide()->Recv_SceneOpr(SCENE_WORLDMAP, -1);
  for (int i = 0; i < 10; ++i) Frame();
  CDlgChat* bar = nullptr;
  for (CMyDialog* window : ShownWindows()) bar = bar ? bar : dynamic_cast<CDlgChat*>(window);
  ASSERT_NE(bar, nullptr) << "no chat bar on the map";
  CCtrlComboBox& chooser = bar->m_comboChannel;
  K5_RECT field = {0, 0, 0, 0};
  ForEachControl(bar, [&](CWndObject* control, const K5_RECT& box) {
    if (control == &chooser) field = box;
  });
  ASSERT_LT(field.left, field.right);
  Tap((field.left + field.right) / 2, (field.top + field.bottom) / 2);
  Frame();
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), nullptr) << "the chooser took a caret";
  CCtrlComboBoxList& list = chooser.m_dropList;
  ASSERT_TRUE(list.IsVisible());
  testsupport::TextFitWatch texts([] { return 0; });
  Frame();
  const K5_RECT l = list.GetClientRect();
  EXPECT_NE(list.GetBgAni(), nullptr) << "the list stands on the bare map";
  EXPECT_TRUE(l.left >= 0 && l.top >= 0 && l.right <= screenWidth && l.bottom <= screenHeight) << Box(l);
  EXPECT_TRUE(l.bottom == field.top || l.top == field.bottom) << "the list " << Box(l) << " away from its chooser "
                                                              << Box(field);
  EXPECT_TRUE(l.left < field.right && field.left < l.right) << Box(l) << " " << Box(field);
  const std::vector<GUIDE_DRAW> hints = getCGameGuide()->Layout(SCENE_WORLDMAP);
  EXPECT_FALSE(hints.empty());
  for (const GUIDE_DRAW& draw : hints) {
    EXPECT_FALSE(Meets(draw.hintBox, l)) << "the hint " << Box(draw.hintBox) << " over the list " << Box(l);
  }
  CWndObject* nation = list.m_listRows.GetColObj(CDlgChat::kRowNation, 1);
  ASSERT_NE(nation, nullptr);
  const K5_POS row = CWndObject::PointToScreen(nation, {nation->GetWidth() / 2, nation->GetHeight() / 2});
  Tap(row.x, row.y);
  const K5_POS ok = CWndObject::PointToScreen(&list.m_btnOK, {list.m_btnOK.GetWidth() / 2, list.m_btnOK.GetHeight() / 2});
  Tap(ok.x, ok.y);
  Frame();
  EXPECT_FALSE(list.IsVisible());
  EXPECT_EQ(bar->GetSelectedRow(), CDlgChat::kRowNation);
  EXPECT_EQ(CTString::GB2UTF8(chooser.GetText().c_str()), "Nation");
  Frame();
  for (const auto& cut : texts.Findings()) ADD_FAILURE() << testsupport::TextFitWatch::Line(cut);
}

INSTANTIATE_TEST_SUITE_P(Screens, GuideHintPlaceTest, ::testing::Values(GuideScreen{1024, 768}, GuideScreen{480, 320}),
                         [](const ::testing::TestParamInfo<GuideScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace loginroad_test
