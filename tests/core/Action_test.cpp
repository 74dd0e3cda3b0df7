/*
 * Drives timed move and value actions on a hand-set clock, so each position is exact arithmetic
 * and no test sleeps. An action joins the manager's running list when created, and each step, made
 * by Process or by ProcessAllActions over the list, reports its position to the listener.
 * Finishing takes an action off the list but leaves the object to the caller, who deletes it;
 * KillAction ends one early and nulls the caller's pointer. The later tests change the list from
 * inside a callback, while the manager is still walking it.
 */
#include "core/Action.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SharedProcess.h"
#include "platform/Clock.h"

namespace action_test {

// Keeps a copy of the position, because the callback receives it by reference.
struct Step {
  OBJ_ACTIONPOS_INFO pos;
  bool finished;
};

// Records every step and runs an optional hook inside the callback.
struct Listener : IActionListenner {
  std::vector<Step> steps;
  std::function<void(IActionCtrl*, bool)> hook;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override {
    // Recorded before the hook runs, so a step whose hook kills or deletes the action still
    // counts.
    steps.push_back({pos, finished});
    if (hook) hook(action, finished);
  }
};

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClockUseManual(1000, 0); }
  // Puts the real clock back, since the tests that follow in the same process would otherwise run
  // on a stopped one.
  void TearDown() override { platform::ClockUseReal(); }
};

struct CurveCase {
  SPEED_TYPE speed;
  int atMs;      // of a 1000 ms move from 0 to 1000
  int expected;  // truncated
};

class ActionCurveTest : public ActionTest, public ::testing::WithParamInterface<CurveCase> {};

SHARES_A_PROCESS(ActionCurveTest);

// The curves are quadratic. Ease-in at half time gives 0.5 * 0.5 = 0.25, so 250, and ease-out
// mirrors it to 750. Ease-in-out at a quarter gives 2 * 0.25 * 0.25 = 0.125, so 125, and at three
// quarters 1 - 0.125, so 875. The falling y checks that truncation goes toward zero on both signs.
TEST_P(ActionCurveTest, SpeedCurves) {
  const CurveCase& c = GetParam();
  Listener l;
  IActionCtrl* a = get_MoveAction_2D(0, 0, 1000, -1000, 1000, &l, c.speed, false);
  platform::ClockAdvanceMs(c.atMs);
  EXPECT_FALSE(a->Process());
  ASSERT_EQ(l.steps.size(), 1u);
  EXPECT_EQ(l.steps[0].pos.x, c.expected);
  EXPECT_EQ(l.steps[0].pos.y, -c.expected);
  // The move is unfinished and still holds a pointer to the local listener, so it must go before
  // the test returns.
  IActionManager::KillAction(a);
}

INSTANTIATE_TEST_SUITE_P(Curves, ActionCurveTest,
                         ::testing::Values(CurveCase{SPEED_LINEAR, 350, 350}, CurveCase{SPEED_EASE_IN, 500, 250},
                                           CurveCase{SPEED_EASE_OUT, 500, 750},
                                           CurveCase{SPEED_EASE_IN_OUT, 250, 125},
                                           CurveCase{SPEED_EASE_IN_OUT, 750, 875}));

SHARES_A_PROCESS(ActionTest);

// The clock stands at 350, 699 and 700 of 700 ms. Half way gives -5, one millisecond short must
// not finish, and the last step lands on -10 itself.
TEST_F(ActionTest, LinearRiseEndsExactlyOnItsFinalStep) {
  Listener l;
  IActionCtrl* a = get_MoveAction_2D(0, 0, 0, -10, 700, &l, SPEED_LINEAR, false);
  platform::ClockAdvanceMs(350);
  IActionManager::ProcessAllActions();
  platform::ClockAdvanceMs(349);
  IActionManager::ProcessAllActions();
  platform::ClockAdvanceMs(1);
  IActionManager::ProcessAllActions();
  ASSERT_EQ(l.steps.size(), 3u);
  EXPECT_EQ(l.steps[0].pos.y, -5);
  EXPECT_FALSE(l.steps[1].finished);
  EXPECT_EQ(l.steps[2].pos.y, -10);
  EXPECT_TRUE(l.steps[2].finished);
  EXPECT_EQ(IActionManager::RunningCount(), 0u);  // forgotten, not deleted
  IActionManager::ProcessAllActions();
  EXPECT_EQ(l.steps.size(), 3u);
  delete a;
}

// With no duration there is no fraction of time to compute: the first step reports the end point
// and finishes, though the clock has not moved.
TEST_F(ActionTest, ZeroDurationFinishesOnTheFirstStep) {
  Listener l;
  IActionCtrl* a = get_MoveAction_2D(1, 2, 30, 40, 0, &l, SPEED_EASE_IN_OUT, true);
  EXPECT_TRUE(a->Process());
  ASSERT_EQ(l.steps.size(), 1u);
  EXPECT_EQ(l.steps[0].pos.x, 30);
  EXPECT_EQ(l.steps[0].pos.y, 40);
  delete a;
}

TEST_F(ActionTest, ValueActionsAndSmoothing) {
  Listener l;
  CActionImp* v = new CActionImp();
  IActionCtrl::OBJ_ACTION_INFO info;
  info.iType = IActionCtrl::ACTION_VALUE;
  info.iDuration = 1000;
  info.pListener = &l;
  info.fStartValue = 0.0f;
  info.fEndValue = 2.0f;
  info.bSmooth = true;
  v->initActionInfo(info, SPEED_LINEAR);
  // Smoothing: now = 0.4 * (start + 30 * steps) + 0.6 * clock = start + 12 + 300.
  platform::ClockAdvanceMs(500);
  // The first step sees 0.4 * 30 + 0.6 * 500 = 312 ms, so the value is 2.0 * 0.312 = 0.624. A
  // millisecond lost to truncation shifts it by 0.002, inside the tolerance.
  v->Process();
  ASSERT_EQ(l.steps.size(), 1u);
  // (truncation of the blend may lose one millisecond)
  EXPECT_NEAR(l.steps[0].pos.fValue, 2.0f * 312 / 1000, 0.005);
  EXPECT_EQ(l.steps[0].pos.x, 0);
  delete v;  // a running action may be deleted: it leaves the list
  EXPECT_EQ(IActionManager::RunningCount(), 0u);
}

TEST_F(ActionTest, ListenerKillsItsOwnActionInsideTheCallback) {
  Listener l;
  IActionCtrl* a = get_MoveAction_2D(0, 0, 10, 10, 100, &l, SPEED_LINEAR, false);
  IActionCtrl* other = get_MoveAction_2D(0, 0, 10, 10, 100, &l, SPEED_LINEAR, false);
  l.hook = [&](IActionCtrl* act, bool) {
    // Compares with the captured variable, which KillAction sets to null, so the test can see
    // afterwards that the pointer was cleared.
    if (act == a) IActionManager::KillAction(a);
  };
  platform::ClockAdvanceMs(10);
  IActionManager::ProcessAllActions();
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(IActionManager::RunningCount(), 1u);
  EXPECT_EQ(l.steps.size(), 2u);
  IActionManager::KillAction(other);
  EXPECT_EQ(other, nullptr);
  IActionCtrl* none = nullptr;
  IActionManager::KillAction(none);  // ignored
}

// The pass runs from the newest action down to the oldest. Killing a lower one shifts the entries
// between, and starting one adds to the end; neither may make the pass skip middle or step an
// action twice.
TEST_F(ActionTest, CallbacksKillOthersAndStartNewOnesDuringThePass) {
  Listener l;
  IActionCtrl* below = get_MoveAction_2D(0, 0, 1, 1, 100, &l, SPEED_LINEAR, false);
  IActionCtrl* middle = get_MoveAction_2D(0, 0, 2, 2, 100, &l, SPEED_LINEAR, false);
  IActionCtrl* top = get_MoveAction_2D(0, 0, 3, 3, 100, &l, SPEED_LINEAR, false);
  IActionCtrl* started = nullptr;
  std::vector<IActionCtrl*> stepped;
  l.hook = [&](IActionCtrl* act, bool) {
    stepped.push_back(act);
    if (act == top) {
      IActionManager::KillAction(below);  // lies below the current index
      started = get_MoveAction_2D(0, 0, 4, 4, 100, &l, SPEED_LINEAR, false);
    }
  };
  platform::ClockAdvanceMs(10);
  IActionManager::ProcessAllActions();
  // The top is stepped first; the killed one is never stepped; the new one
  // waits for the next frame.
  EXPECT_EQ(stepped, (std::vector<IActionCtrl*>{top, middle}));
  // Left in place, the hook would start another action when top is stepped again and overwrite the
  // pointer in started.
  l.hook = nullptr;
  stepped.clear();
  IActionManager::ProcessAllActions();
  EXPECT_EQ(IActionManager::RunningCount(), 3u);
  IActionManager::KillAction(middle);
  IActionManager::KillAction(top);
  IActionManager::KillAction(started);
  EXPECT_EQ(IActionManager::RunningCount(), 0u);
}

TEST_F(ActionTest, AFinishedActionDeletedAndReplacedInItsCallback) {
  // The listener deletes the finished action and starts a new one, which may
  // land at the same address: the manager must not drop the new one.
  Listener l;
  // Lasts 10 ms, so the 20 ms advance finishes it on its first step, while its replacement of 1000
  // ms keeps running.
  IActionCtrl* current = get_MoveAction_2D(0, 0, 5, 5, 10, &l, SPEED_LINEAR, false);
  l.hook = [&](IActionCtrl* act, bool finished) {
    if (finished && act == current) {
      delete current;
      current = get_MoveAction_2D(0, 0, 6, 6, 1000, &l, SPEED_LINEAR, false);
    }
  };
  platform::ClockAdvanceMs(20);
  IActionManager::ProcessAllActions();
  EXPECT_EQ(IActionManager::RunningCount(), 1u);
  l.hook = nullptr;
  IActionManager::KillAction(current);
}

}  // namespace action_test
