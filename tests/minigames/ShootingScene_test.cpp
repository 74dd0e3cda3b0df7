// The archery scene on a headless device, the test clock and a scripted
// random source: the path of an aim, the shooting and colour limits, the
// flight and its tilt, hit boxes with their edges, an arrow through two
// targets, bursts and the targets' return, the end of a game by the last
// arrow and by the clock, the order of the random draws, and the phone's
// column of constants.
#include "minigames/ShootingSceneController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "RecordingSound.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GameRandom.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "engine/GameDataSet.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/Clock.h"
#include "ui/UI.h"

namespace shooting_scene_test {

// The panel as the scene sees it: every code with its value, the result
// pair of code 5 read through its pointer.
class PanelProbe : public CMyDialog {
 public:
  void SetParam(int code, void* data) override {
    if (code == CShootingSceneController::kPanelResult) {
      const int* pair = static_cast<const int*>(data);
      results.emplace_back(pair[0], pair[1]);
    }
    calls.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(data)));
  }
  // The values of one code, in order.
  std::vector<int> Values(int code) const {
    std::vector<int> out;
    for (const auto& c : calls)
      if (c.first == code) out.push_back(c.second);
    return out;
  }
  std::vector<std::pair<int, int>> calls;
  std::vector<std::pair<int, int>> results;
};

// The effects started on the recording engine, by file name.
std::vector<std::string> Effects(const platform::RecordingSoundEngine& engine) {
  std::map<int, std::string> names;
  std::vector<std::string> started;
  for (const std::string& call : engine.Calls()) {
    if (call.rfind("LoadEffect ", 0) == 0) {
      const size_t arrow = call.find(" -> ");
      const std::string path = call.substr(11, arrow - 11);
      names[std::atoi(call.c_str() + arrow + 4)] = path.substr(path.rfind("sound/"));
    } else if (call.rfind("StartEffect ", 0) == 0) {
      started.push_back(names[std::atoi(call.c_str() + 12)]);
    }
  }
  return started;
}

bool MusicStarted(const platform::RecordingSoundEngine& engine, const std::string& track) {
  for (const std::string& call : engine.Calls()) {
    if (call.rfind("LoadBackgroundMusicTrack ", 0) == 0 && call.find(track) != std::string::npos) return true;
  }
  return false;
}

// The scene, activated on a screen of the given size, with its panel
// probed, the clock in hand and every random number scripted.
class SceneRig {
 public:
  SceneRig(int width, int height) : system(width, height), panel(CShootingSceneController::kDlgPanel) {
    const platform::ClockReading now = platform::ClockNow();
    platform::ClockUseManual(now.seconds + 100, 0);
    started = testsupport::StartEngineDevice(width, height);
    GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    getIMultLangController()->SetCurLangID(get_VerLanguageType());
    SetGameRandomSource([this] {
      ++drawn;
      if (draws.empty()) return 0;
      const int v = draws.front();
      draws.pop_front();
      return v;
    });
    // Effects load afresh on the recording engine; another track plays first.
    getSoundCtroller()->releaseSounds();
    getSoundCtroller()->playMusic("sound/main.mp3");
    scene = std::make_unique<CShootingSceneController>();
    scene->setActive();
  }
  ~SceneRig() {
    scene.reset();
    SetGameRandomSource(nullptr);
    platform::ClockUseReal();
  }

  PanelProbe& Panel() { return *panel.Get(); }
  // Begins a game with the three draws of its reset; t counts from here.
  void Begin(std::vector<int> resetDraws) {
    draws.assign(resetDraws.begin(), resetDraws.end());
    scene->SetParam(CShootingSceneController::kCodeBegin, nullptr);
    t0 = TimeGetTime();
  }
  void At(int t) { platform::ClockAdvanceMs(static_cast<int64_t>(t0 + t) - static_cast<int64_t>(TimeGetTime())); }
  // A frame at t of the game: the move actions, then the drawing, where
  // targets appear, arrows fly and hits and the end are decided.
  void Frame(int t, std::vector<int> frameDraws = {}) {
    draws.insert(draws.end(), frameDraws.begin(), frameDraws.end());
    At(t);
    IActionManager::ProcessAllActions();
    scene->Render();
  }
  // One finger at a screen point, as the frame loop hands it to the scene.
  void Touch(int state, int x, int y) {
    TOUCH_EVENT_INFO e;
    e.iTouchCount = 1;
    e.iState = state;
    e.vecTouchPos.push_back(TOUCHPOS_INFO{{x, y}, {x, y}});
    getSysEvents()->setLastTouchEvent(e);
    scene->Process(&e);
  }
  // Aims at a point given relative to the bow (y-up) and lets go.
  void Shoot(int dx, int dy, bool release = true) {
    const CMyPos bow = scene->BowAnchor();
    const int h = getSysResManagerHeight();
    Touch(TOUCH_BEGAN, bow.x + dx, h - (bow.y + dy));
    if (release) Touch(TOUCH_ENDED, bow.x + dx, h - (bow.y + dy));
  }
  static int getSysResManagerHeight();

  testsupport::FakeSystemObj system;
  testsupport::ScopedTestDialog<PanelProbe> panel;
  testsupport::RecordingSound sound;
  bool started = false;
  std::deque<int> draws;
  int drawn = 0;
  uint32_t t0 = 0;
  std::unique_ptr<CShootingSceneController> scene;
};

int SceneRig::getSysResManagerHeight() { return getSysResManager()->getScreenHeight(); }

class ShootingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<SceneRig>(1024, 768);
    ASSERT_TRUE(rig->started);
  }
  void TearDown() override { rig.reset(); }
  CShootingSceneController& Scene() { return *rig->scene; }
  std::unique_ptr<SceneRig> rig;
};

// The aim of the two-target game below: 83 left of and 71 below the bow.
const int kAimX = -83, kAimY = -71;

SHARES_A_PROCESS(ShootingSceneTest);

TEST_F(ShootingSceneTest, ActivationOpensThePanelAndAGameBeginsOnItsCode) {
  // Code 0 with 1, then the score of the reset.
  ASSERT_GE(rig->Panel().calls.size(), 2u);
  EXPECT_EQ(rig->Panel().calls[0], std::make_pair(0, 1));
  EXPECT_EQ(rig->Panel().calls[1], std::make_pair(2, 0));
  EXPECT_EQ(Scene().PanelHandle(), GetUI()->CreateDialog(364, 0));
  EXPECT_FALSE(Scene().IsRunning());
  EXPECT_TRUE(MusicStarted(rig->sound.Engine(), "sound/shootingback.mp3"));
  // Not running: a drag aims nothing.
  rig->Shoot(kAimX, kAimY);
  EXPECT_FALSE(Scene().AimPending());
  EXPECT_TRUE(Scene().Arrows().front().vecTrace.empty());

  rig->Begin({94, 0, 0});
  EXPECT_TRUE(Scene().IsRunning());
  EXPECT_EQ(Scene().ArrowsLeft(), 20);
  EXPECT_EQ(Scene().Arrows().size(), 1u);
  EXPECT_EQ(Scene().BowAnchor().x, 135);
  EXPECT_EQ(Scene().BowAnchor().y, 768 / 2 - 240);
}

// The path of an aim, hand-computed from its formula: the far end first,
// the apex at index n, the bow end last.
struct TraceCase {
  const char* name;
  int dx, dy;
  size_t size;
  CMyPos farEnd, apex, bowEnd;
  bool reaches;
};

class TraceTest : public ::testing::TestWithParam<TraceCase> {};

SHARES_A_PROCESS(TraceTest);

TEST_P(TraceTest, TheAimGivesItsPath) {
  const TraceCase& c = GetParam();
  ARROW_INFO arrow;
  const CMyPos bow{135, 144};
  CShootingSceneController::BuildTrace(bow, bow.x + c.dx, bow.y + c.dy, 1024, arrow);
  ASSERT_EQ(arrow.vecTrace.size(), c.size);
  EXPECT_EQ(arrow.bReaches, c.reaches);
  if (c.size == 0) return;
  const size_t n = c.size / 2;
  EXPECT_EQ(arrow.vecTrace[0].x, c.farEnd.x);
  EXPECT_EQ(arrow.vecTrace[0].y, c.farEnd.y);
  EXPECT_EQ(arrow.vecTrace[n].x, c.apex.x);
  EXPECT_EQ(arrow.vecTrace[n].y, c.apex.y);
  EXPECT_EQ(arrow.vecTrace[c.size - 1].x, c.bowEnd.x);
  EXPECT_EQ(arrow.vecTrace[c.size - 1].y, c.bowEnd.y);
  for (const CMyPos& p : arrow.vecTrace) EXPECT_LE(p.y, c.apex.y);
}

INSTANTIATE_TEST_SUITE_P(
    Aims, TraceTest,
    ::testing::Values(TraceCase{"Long", -83, -71, 1178, {1178, 0}, {589, 251}, {1, 0}, true},
                      TraceCase{"Steep", -61, -83, 1012, {1012, 0}, {506, 344}, {1, 1}, true},
                      TraceCase{"ShortOfTheMiddle", -13, -9, 22, {22, 0}, {11, 3}, {1, 0}, false},
                      TraceCase{"NoLength", -3, -2, 0, {}, {}, {}, false}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

// Releases of four aims: what the dots show while the finger is down and
// whether the release shoots.
struct LimitCase {
  const char* name;
  int dx, dy;
  uint32_t dotColour;  // 0: no dots
  bool shoots;
};

class ShootingLimitTest : public ShootingSceneTest, public ::testing::WithParamInterface<LimitCase> {};

SHARES_A_PROCESS(ShootingLimitTest);

TEST_P(ShootingLimitTest, DotsAndShot) {
  const LimitCase& c = GetParam();
  rig->Begin({0, 0, 0});
  rig->Frame(0, {0, 0});
  rig->Shoot(c.dx, c.dy, false);
  rig->Frame(10);
  const ARROW_INFO& ready = Scene().Arrows().front();
  const std::vector<SHOOT_FRAME_INFO::Dot>& dots = Scene().LastFrame().dots;
  if (c.dotColour == 0) {
    EXPECT_TRUE(dots.empty());
  } else {
    // Every twentieth point from the second, as a 4-pixel square.
    ASSERT_EQ(dots.size(), (ready.vecTrace.size() - 1 + 19) / 20);
    const CMyPos bow = Scene().BowAnchor();
    const CMyPos& p = ready.vecTrace[1];
    EXPECT_EQ(dots[0].left, bow.x + p.x - 2);
    EXPECT_EQ(dots[0].top, 768 - (bow.y + p.y) - 2);
    EXPECT_EQ(dots[0].right, bow.x + p.x + 2);
    EXPECT_EQ(dots[0].bottom, 768 - bow.y - p.y + 2);
    for (const auto& d : dots) EXPECT_EQ(d.colour, c.dotColour);
  }
  rig->Touch(TOUCH_ENDED, 0, 767);
  EXPECT_FALSE(Scene().AimPending());
  EXPECT_EQ(Scene().Arrows().size(), c.shoots ? 2u : 1u);
  EXPECT_EQ(Scene().ArrowsLeft(), c.shoots ? 19 : 20);
  EXPECT_EQ(rig->Panel().Values(3), c.shoots ? std::vector<int>{19} : std::vector<int>{});
  EXPECT_EQ(Effects(rig->sound.Engine()),
            c.shoots ? std::vector<std::string>{"sound/arrow.wav"} : std::vector<std::string>{});
  // A lifted finger shows no dots.
  rig->Frame(20);
  EXPECT_TRUE(Scene().LastFrame().dots.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Angles, ShootingLimitTest,
    ::testing::Values(LimitCase{"BelowAQuarterTurnsHalf", -83, -71, 0x44FFFFFFu, true},
                      LimitCase{"BetweenTheLimitsWhiteButNoShot", -61, -83, 0x44FFFFFFu, false},
                      LimitCase{"BeyondAThirdRed", -31, -83, 0x44FF0000u, false},
                      LimitCase{"ShortOfTheMiddleRed", -13, -9, 0x44FF0000u, false},
                      LimitCase{"NoPathNoDots", -3, -2, 0, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(ShootingSceneTest, ATouchOutsideTheAreaOrWithTwoFingersAimsNothing) {
  rig->Begin({0, 0, 0});
  const CMyPos bow = Scene().BowAnchor();
  for (const CMyPos& p : {CMyPos{bow.x, bow.y - 50}, CMyPos{bow.x - 50, bow.y}, CMyPos{bow.x + 40, bow.y - 40}}) {
    rig->Touch(TOUCH_BEGAN, p.x, 768 - p.y);
    EXPECT_FALSE(Scene().AimPending()) << p.x << "," << p.y;
  }
  TOUCH_EVENT_INFO two;
  two.iTouchCount = 2;
  two.iState = TOUCH_BEGAN;
  two.vecTouchPos = {TOUCHPOS_INFO{{52, 695}, {52, 695}}, TOUCHPOS_INFO{{60, 700}, {60, 700}}};
  getSysEvents()->setLastTouchEvent(two);
  Scene().Process(&two);
  EXPECT_FALSE(Scene().AimPending());
  EXPECT_TRUE(Scene().Arrows().front().vecTrace.empty());
}

TEST_F(ShootingSceneTest, AReleaseWhileAnArrowFliesWaitsForTheNextRelease) {
  rig->Begin({0, 0, 0});
  rig->Frame(0, {29, 4});  // target 0 high and slow, away from the paths
  rig->At(100);
  rig->Shoot(kAimX, kAimY);
  ASSERT_EQ(Scene().Arrows().size(), 2u);
  // A second aim and release while the first flies: nothing, the aim waits.
  rig->At(300);
  rig->Shoot(-71, -61);
  EXPECT_TRUE(Scene().AimPending());
  EXPECT_EQ(Scene().Arrows().size(), 2u);
  EXPECT_EQ(Scene().ArrowsLeft(), 19);
  // The first lands after its flight time.
  rig->Frame(100 + 1399);
  EXPECT_EQ(Scene().Arrows().size(), 2u) << "still in flight one millisecond before";
  rig->Frame(100 + 1400);
  EXPECT_EQ(Scene().Arrows().size(), 1u);
  // The next release shoots the waiting aim, wherever the finger is.
  rig->Touch(TOUCH_ENDED, 900, 100);
  EXPECT_FALSE(Scene().AimPending());
  ASSERT_EQ(Scene().Arrows().size(), 2u);
  EXPECT_EQ(Scene().ArrowsLeft(), 18);
  EXPECT_EQ(Scene().Arrows().front().vecTrace.size(), 2u * 433);
}

// The arrow along the long path (1,178 points, 1,400 ms on the tablet) at
// times of its flight: where it is drawn, how it is turned, where its tip
// is; hand-computed from the formulas.
TEST_F(ShootingSceneTest, TheArrowFliesFromTheBowToTheFarEndTurningDown) {
  rig->Begin({0, 0, 0});
  rig->Frame(0, {29, 4});
  rig->At(1000);
  rig->Shoot(kAimX, kAimY);
  ASSERT_EQ(Scene().Arrows().size(), 2u);
  EXPECT_EQ(Scene().Arrows().front().iFlightTime, 1400);
  // In the millisecond of the shot (step -1) it is in flight but not drawn.
  rig->Frame(1000);
  EXPECT_TRUE(Scene().LastFrame().arrows.empty());
  EXPECT_EQ(Scene().Arrows().size(), 2u);
  const struct {
    int elapsed;
    int x, y, rotation, tipX, tipY;
  } steps[] = {
      {100, 135 + 83 - 29, 768 - (65 + 144) - 5, -34, 241, 225},
      {700, 135 + 588 - 29, 768 - (250 + 144) - 5, 0, 751, 394},
  };
  for (const auto& s : steps) {
    rig->Frame(1000 + s.elapsed);
    ASSERT_EQ(Scene().LastFrame().arrows.size(), 1u) << s.elapsed;
    const SHOOT_FRAME_INFO::Arrow& a = Scene().LastFrame().arrows[0];
    EXPECT_EQ(a.x, s.x) << s.elapsed;
    EXPECT_EQ(a.y, s.y) << s.elapsed;
    EXPECT_EQ(a.rotation, s.rotation) << s.elapsed;
    EXPECT_EQ(a.tipX, s.tipX) << s.elapsed;
    EXPECT_EQ(a.tipY, s.tipY) << s.elapsed;
  }
  // Past the apex it points down.
  rig->Frame(1000 + 1200);
  ASSERT_EQ(Scene().LastFrame().arrows.size(), 1u);
  EXPECT_GT(Scene().LastFrame().arrows[0].rotation, 0);
}

// Target 0 at the top of its first rise (404 up, 572 across on the
// tablet) meets the tip of the long path 488 ms into its flight, at
// (572, 377): the box reaches 30 to each side, edges included.
struct HitCase {
  const char* name;
  int riseDraw;  // the rise is 384 + 20 + draw % 30
  bool hit;
};

class HitBoxTest : public ShootingSceneTest, public ::testing::WithParamInterface<HitCase> {};

SHARES_A_PROCESS(HitBoxTest);

TEST_P(HitBoxTest, TheTipInsideTheBoxHits) {
  const HitCase& c = GetParam();
  rig->Begin({499, 499, 499});  // the other targets come late
  rig->Frame(0, {c.riseDraw, 1});  // speed 16: the rise takes 4,800 ms
  rig->At(4800 - 488);
  rig->Shoot(kAimX, kAimY);
  rig->Frame(4800, {0, 0, 0, 0, 0, 0});
  ASSERT_EQ(Scene().LastFrame().arrows.size(), 1u);
  EXPECT_EQ(Scene().LastFrame().arrows[0].tipX, 572);
  EXPECT_EQ(Scene().LastFrame().arrows[0].tipY, 377);
  EXPECT_EQ(Scene().Score(), c.hit ? 1 : 0);
  EXPECT_EQ(Scene().Target(0).iAppear == -1, c.hit);
  EXPECT_EQ(Scene().Bombs().size(), c.hit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, HitBoxTest,
                         ::testing::Values(HitCase{"Inside", 0, true}, HitCase{"OnTheLowerEdge", 3, true},
                                           HitCase{"JustAbove", 4, false}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// One arrow through targets 0 and 1 at the tops of their rises: a point
// each, and one more when it lands; a cheer for the second hit. Then the
// bursts play three steps of 200 ms and the targets come back.
TEST_F(ShootingSceneTest, OneArrowThroughTwoTargetsScoresThreeAndTheTargetsReturn) {
  const int drawnAtStart = rig->drawn;
  rig->Begin({94, 499, 499});  // target 1 due at 394
  rig->Frame(0, {0, 1});       // target 0: rise 404, speed 16
  rig->Frame(394, {0, 0});     // target 1: rise 404, speed 15
  EXPECT_EQ(rig->drawn - drawnAtStart, 3 + 2 + 2);
  rig->At(4800 - 488);
  rig->Shoot(kAimX, kAimY);
  rig->Frame(4800, {0, 0, 0, 0});  // targets 2 and 3 appear
  EXPECT_EQ(Scene().Score(), 1);
  EXPECT_EQ(Scene().Target(0).iAppear, -1);
  EXPECT_NE(Scene().Target(1).iAppear, -1);
  rig->Frame(4894);
  ASSERT_EQ(Scene().LastFrame().arrows.size(), 1u);
  EXPECT_EQ(Scene().LastFrame().arrows[0].tipX, 651);
  EXPECT_EQ(Scene().LastFrame().arrows[0].tipY, 390);
  EXPECT_EQ(Scene().Score(), 2);
  EXPECT_EQ(Scene().Arrows().front().iHits, 2);
  EXPECT_EQ(Effects(rig->sound.Engine()),
            (std::vector<std::string>{"sound/arrow.wav", "sound/crack.wav", "sound/crack.wav", "sound/cheer.wav"}));
  ASSERT_EQ(Scene().Bombs().size(), 2u);
  EXPECT_EQ(Scene().Bombs()[0].iTarget, 0);
  EXPECT_EQ(Scene().Bombs()[0].x, 572);
  EXPECT_EQ(Scene().Bombs()[0].y, 404);
  EXPECT_EQ(Scene().Bombs()[1].iTarget, 1);

  // The first burst's third step at 4800 + 599, its end at 4800 + 600,
  // when target 0 is due again 500 + 123 ms later.
  const int drawnBefore = rig->drawn;
  rig->Frame(4800 + 599);
  EXPECT_EQ(Scene().Bombs().size(), 2u);
  EXPECT_EQ(rig->drawn, drawnBefore);
  rig->Frame(4800 + 600, {123});
  ASSERT_EQ(Scene().Bombs().size(), 1u);
  EXPECT_EQ(Scene().Bombs()[0].iTarget, 1);
  EXPECT_EQ(Scene().Target(0).iNextAppear, static_cast<int>(rig->t0) + 4800 + 600 + 500 + 123);
  // The landing adds the bonus: three for two targets.
  rig->Frame(4312 + 1400, {200});
  EXPECT_EQ(Scene().Score(), 3);
  EXPECT_EQ(Scene().Arrows().size(), 1u);
  EXPECT_EQ(rig->Panel().Values(2), (std::vector<int>{0, 0, 1, 2, 3}));
  // Target 0 comes back at its time, drawing its rise and speed anew.
  rig->Frame(4800 + 600 + 623 - 1);
  EXPECT_EQ(Scene().Target(0).iAppear, -1);
  rig->Frame(4800 + 600 + 623, {7, 2});
  EXPECT_EQ(Scene().Target(0).iAppear, static_cast<int>(rig->t0) + 4800 + 600 + 623);
  EXPECT_EQ(Scene().Target(0).iSpeed, 17);
  EXPECT_EQ(Scene().Target(0).pos.y, -(384 + 20 + 7));
}

// Every draw in its place: the reset's three, then each appearing target's
// rise and speed in index order, then a burst's return delay.
TEST_F(ShootingSceneTest, RandomDrawsComeInTheirOrder) {
  const int before = rig->drawn;
  rig->Begin({1, 502, 1003});
  const int t0 = static_cast<int>(rig->t0);
  EXPECT_EQ(rig->drawn - before, 3);
  EXPECT_EQ(Scene().Target(0).iNextAppear, t0);
  EXPECT_EQ(Scene().Target(1).iNextAppear, t0 + 300 + 1);
  EXPECT_EQ(Scene().Target(2).iNextAppear, t0 + 1100 + 2);
  EXPECT_EQ(Scene().Target(3).iNextAppear, t0 + 1900 + 3);
  // Three targets due at once appear in index order, rise before speed.
  rig->Frame(1200, {1, 2, 13, 4, 28, 9});
  const int speeds[] = {17, 19, 19};
  const int rises[] = {384 + 20 + 1, 384 + 20 + 13, 384 + 20 + 28};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Scene().Target(i).iSpeed, speeds[i]) << i;
    EXPECT_EQ(Scene().Target(i).pos.x, 512 + 60 + i * 80) << i;
    EXPECT_EQ(Scene().Target(i).iNextAppear, -1) << i;
  }
  // Their first steps start from below the screen.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scene().Target(i).pos.y, -rises[i]) << i;
  EXPECT_EQ(Scene().Target(3).iAppear, -1);
  rig->Frame(1250);
  for (int i = 0; i < 3; ++i) EXPECT_LT(Scene().Target(i).pos.y, 0) << i;
  EXPECT_TRUE(rig->draws.empty());
}

TEST_F(ShootingSceneTest, TheTwentiethLandingEndsTheGameBeforeTheClock) {
  rig->Begin({499, 499, 499});
  rig->Frame(0, {29, 4});
  for (int n = 0; n < 20; ++n) {
    const int t = 100 + n * 1500;
    rig->At(t);
    rig->Shoot(kAimX, kAimY);
    rig->Frame(t + 1400);
    if (n < 19) {
      EXPECT_TRUE(Scene().IsRunning()) << n;
    }
  }
  EXPECT_FALSE(Scene().IsRunning());
  EXPECT_EQ(Scene().ArrowsLeft(), 0);
  EXPECT_EQ(Scene().GameTime(), 100 + 19 * 1500 + 1400);
  // The panel keeps the time the game left, not the clock's zero.
  EXPECT_EQ(rig->Panel().calls.back(), std::make_pair(6, 60000 - (100 + 19 * 1500 + 1400)));
  // The box says so; its button ends the game, the result goes to the panel.
  auto* box = dynamic_cast<CDlgSysMessageBox*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(353, 0)));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->GetDelegate(), &Scene());
  EXPECT_STREQ(box->m_stMsg.GetWindowText(), "Game over");
  const int score = Scene().Score();
  box->OnBtnconfirmClick();
  ASSERT_EQ(rig->Panel().results.size(), 1u);
  EXPECT_EQ(rig->Panel().results[0], std::make_pair(score, 100 + 19 * 1500 + 1400));
  // The reset after the end: a fresh quiver, a score of 0 for the panel.
  EXPECT_EQ(Scene().ArrowsLeft(), 20);
  EXPECT_EQ(rig->Panel().calls.back(), std::make_pair(2, 0));
}

TEST_F(ShootingSceneTest, TheClockEndsTheGameAndItsTimeIsCapped) {
  const struct {
    int end;
    int time;
  } cases[] = {{59999, 0}, {60000, 60000}};
  rig->Begin({499, 499, 499});
  rig->Frame(0, {29, 4});
  rig->Frame(cases[0].end);
  EXPECT_TRUE(Scene().IsRunning()) << "59,999 ms are still in the game";
  rig->Frame(cases[1].end + 777);
  EXPECT_FALSE(Scene().IsRunning());
  EXPECT_EQ(Scene().GameTime(), 60000);
  const std::vector<int> arrows = rig->Panel().Values(3);
  // No arrow was shot: the panel's last count has all twenty left.
  ASSERT_FALSE(arrows.empty());
  EXPECT_EQ(arrows.back(), 20);
  // The time went to the panel at most every 100 ms, ending with 0.
  const std::vector<int> times = rig->Panel().Values(6);
  ASSERT_GE(times.size(), 3u);
  EXPECT_EQ(times[0], 60000);
  EXPECT_EQ(times[1], 1);
  EXPECT_EQ(times.back(), 0);
  static_cast<CDlgSysMessageBox*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(353, 0)))
      ->OnBtnconfirmClick();
  ASSERT_EQ(rig->Panel().results.size(), 1u);
  EXPECT_EQ(rig->Panel().results[0], std::make_pair(0, 60000));
}

SHARES_A_PROCESS(ShootingScenePhone);

// On the phone (480 x 320) the other column: bow, spacing, sizes, flight.
TEST(ShootingScenePhone, ThePhoneColumnOfConstants) {
  SceneRig rig(480, 320);
  ASSERT_TRUE(rig.started);
  rig.Begin({0, 0, 0});
  EXPECT_EQ(rig.scene->BowAnchor().x, 80);
  EXPECT_EQ(rig.scene->BowAnchor().y, 320 / 2 - 60);
  EXPECT_EQ(CShootingSceneController::TargetSpacing(), 50);
  EXPECT_EQ(CShootingSceneController::TargetHalfSize(), 25);
  EXPECT_EQ(CShootingSceneController::HitHalfWidth(), 20);
  EXPECT_EQ(CShootingSceneController::FirstRiseMs(15), 1500);
  rig.Frame(0, {0, 0, 0, 0, 0, 0, 0, 0});
  rig.Frame(400);
  EXPECT_EQ(rig.scene->Target(1).pos.x, 240 + 60 + 50);
  rig.Shoot(kAimX, kAimY);
  ASSERT_EQ(rig.scene->Arrows().size(), 2u);
  EXPECT_EQ(rig.scene->Arrows().front().iFlightTime, 700);
  rig.Frame(400 + 700);
  EXPECT_EQ(rig.scene->Arrows().size(), 1u);
}

}  // namespace shooting_scene_test
