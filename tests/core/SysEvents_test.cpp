#include "core/SysEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "SharedProcess.h"

namespace sysevents_test {

TOUCH_EVENT_INFO Touch(int state, std::vector<TOUCHPOS_INFO> touches) {
  TOUCH_EVENT_INFO e;
  e.iState = state;
  e.iTouchCount = static_cast<int>(touches.size());
  e.vecTouchPos = std::move(touches);
  return e;
}

TOUCHPOS_INFO Pos(int px, int py, int cx, int cy) {
  TOUCHPOS_INFO t;
  t.posPrev = {px, py};
  t.posCur = {cx, cy};
  return t;
}

// Records every firing as its timer id and runs an optional action inside.
struct Recorder : ISysTimerDelegate {
  std::vector<int> fired;
  std::function<void(int)> onFire;
  int OnTimer(int id, void*) override {
    fired.push_back(id);
    if (onFire) onFire(id);
    return 1;
  }
};

SHARES_A_PROCESS(TouchQueue);

TEST(TouchQueue, FirstInFirstOutAndClearEmptiesIt) {
  CSysEventController c;
  TOUCH_EVENT_INFO out;
  EXPECT_FALSE(c.read_FrontTouchEvent(out));
  EXPECT_FALSE(c.remove_FrontTouchEvent());
  TOUCH_EVENT_INFO a = Touch(TOUCH_BEGAN, {Pos(0, 0, 1, 1)});
  TOUCH_EVENT_INFO b = Touch(TOUCH_ENDED, {Pos(1, 1, 2, 2)});
  c.pushTouchEvent(a);
  c.pushTouchEvent(b);
  ASSERT_TRUE(c.read_FrontTouchEvent(out));
  EXPECT_EQ(out.iState, TOUCH_BEGAN);
  ASSERT_TRUE(c.remove_FrontTouchEvent());
  ASSERT_TRUE(c.read_FrontTouchEvent(out));
  EXPECT_EQ(out.iState, TOUCH_ENDED);
  c.pushTouchEvent(a);
  c.clearTouchEvent();
  EXPECT_FALSE(c.read_FrontTouchEvent(out));
}

TEST(TouchQueue, LastTouchStaysAvailableOnceSet) {
  CSysEventController c;
  TOUCH_EVENT_INFO out;
  EXPECT_FALSE(c.getLastTouchEvent(out));
  TOUCH_EVENT_INFO a = Touch(TOUCH_MOVED, {Pos(0, 0, 5, 6)});
  c.setLastTouchEvent(a);
  c.clearTouchEvent();
  ASSERT_TRUE(c.getLastTouchEvent(out));
  EXPECT_EQ(out.vecTouchPos[0].posCur.y, 6);
}

SHARES_A_PROCESS(ScaleAndMoveEvents);

TEST(ScaleAndMoveEvents, SurviveClearsUntilReadThenCleared) {
  CSysEventController c;
  int dir = 0;
  c.setScaleEvent(1);
  c.clearTouchEvent();
  c.clearTouchEvent();  // unread: survives any number of clears
  ASSERT_TRUE(c.getScaleEvent(dir));
  EXPECT_EQ(dir, 1);
  EXPECT_TRUE(c.getScaleEvent(dir));  // still there until a clear follows the read
  c.clearTouchEvent();
  EXPECT_FALSE(c.getScaleEvent(dir));

  CMyPos off{3, -4};
  CMyPos got;
  c.setMoveEvent(off);
  c.clearTouchEvent();  // unread move keeps its flag, but the offset is reset
  EXPECT_FALSE(c.getMoveEvent(got));
  c.clearTouchEvent();  // that read counted: the move is gone now
  CMyPos zero{0, 0};
  c.setMoveEvent(zero);
  EXPECT_FALSE(c.getMoveEvent(got));  // (0, 0) is no move, but marks it read
  c.clearTouchEvent();
  c.setMoveEvent(off);
  ASSERT_TRUE(c.getMoveEvent(got));
  EXPECT_EQ(got.x, 3);
  EXPECT_EQ(got.y, -4);
}

SHARES_A_PROCESS(TouchEvent2MoveOff);

TEST(TouchEvent2MoveOff, AveragesAllTouchesAndTruncates) {
  CMyPos off;
  TOUCH_EVENT_INFO two = Touch(TOUCH_MOVED, {Pos(0, 0, 10, 0), Pos(5, 5, 8, 5)});
  ASSERT_TRUE(ISysEventController::TouchEvent2MoveOff(two, off));
  EXPECT_EQ(off.x, 6);
  EXPECT_EQ(off.y, 0);
  TOUCH_EVENT_INFO neg = Touch(TOUCH_MOVED, {Pos(0, 0, -10, -1), Pos(0, 0, -3, 0)});
  ASSERT_TRUE(ISysEventController::TouchEvent2MoveOff(neg, off));
  EXPECT_EQ(off.x, -6);
  EXPECT_EQ(off.y, 0);
  TOUCH_EVENT_INFO began = Touch(TOUCH_BEGAN, {Pos(0, 0, 10, 0)});
  EXPECT_FALSE(ISysEventController::TouchEvent2MoveOff(began, off));
  // A count larger than the touches carried reads only what is there.
  TOUCH_EVENT_INFO liar = Touch(TOUCH_MOVED, {Pos(0, 0, 4, 4)});
  liar.iTouchCount = 5;
  ASSERT_TRUE(ISysEventController::TouchEvent2MoveOff(liar, off));
  EXPECT_EQ(off.x, 4);
}

// TimersFresh: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(Timers);

TEST(Timers, SmallestFreeIdIsReused) {
  CSysEventController c;
  Recorder r;
  EXPECT_EQ(c.setTimer(&r, 100, nullptr), 1);
  EXPECT_EQ(c.setTimer(&r, 100, nullptr), 2);
  c.killTimer(1);
  c.killTimer(42);  // unknown id: ignored
  EXPECT_EQ(c.setTimer(&r, 100, nullptr), 1);
  EXPECT_EQ(c.setTimer(&r, 100, nullptr), 3);
}

TEST(Timers, FirstFiringCountsFromTheFirstPassThatSawIt) {
  CSysEventController c;
  Recorder r;
  int data = 7;
  void* seen = nullptr;
  r.onFire = [&](int) { seen = &data; };
  c.setTimer(&r, 1000, &data);
  for (int now = 5000; now < 6000; now += 100) c.processTimer(now);
  EXPECT_TRUE(r.fired.empty());
  c.processTimer(6000);
  ASSERT_EQ(r.fired.size(), 1u);
  EXPECT_EQ(seen, &data);
}

TEST(Timers, ALateTimerFiresOncePerPassAndCountsFromThePass) {
  CSysEventController c;
  Recorder r;
  c.setTimer(&r, 100, nullptr);
  c.processTimer(0);
  c.processTimer(1000);  // ten intervals late: one firing
  EXPECT_EQ(r.fired.size(), 1u);
  c.processTimer(1050);
  EXPECT_EQ(r.fired.size(), 1u);
  c.processTimer(1100);
  EXPECT_EQ(r.fired.size(), 2u);
}

static int g_functionTimerCalls = 0;
static int FunctionTimer(int, void* data) {
  g_functionTimerCalls += *static_cast<int*>(data);
  return 0;
}

TEST(TimersFresh, FunctionTimersAndNullDelegates) {
  CSysEventController c;
  int step = 5;
  c.setTimer(&FunctionTimer, 10, &step);
  c.setTimer(static_cast<ISysTimerDelegate*>(nullptr), 10, nullptr);
  c.processTimer(0);
  c.processTimer(10);
  EXPECT_EQ(g_functionTimerCalls, 5);
}

TEST(Timers, CallbacksThatKillOrSetTimersDuringThePass) {
  CSysEventController c;
  Recorder r;
  const int low = c.setTimer(&r, 10, nullptr);   // 1
  const int mid = c.setTimer(&r, 10, nullptr);   // 2
  const int high = c.setTimer(&r, 10, nullptr);  // 3: walked first
  c.processTimer(0);
  int added = 0;
  r.onFire = [&](int id) {
    if (id == high) {
      c.killTimer(high);  // itself
      c.killTimer(low);   // one not yet walked
      added = c.setTimer(&r, 10, nullptr);  // takes the freed id 1
    }
  };
  c.processTimer(10);
  EXPECT_EQ(r.fired, (std::vector<int>{high, mid}));
  EXPECT_EQ(added, low);
  r.onFire = nullptr;
  c.processTimer(20);  // the new timer was seen at 10, not fired
  EXPECT_EQ(r.fired, (std::vector<int>{high, mid, mid, added}));
}

TEST(Timers, AThrowingCallbackEndsThePassQuietly) {
  CSysEventController c;
  Recorder r;
  c.setTimer(&r, 10, nullptr);
  const int thrower = c.setTimer(&r, 10, nullptr);
  c.processTimer(0);
  r.onFire = [&](int id) {
    if (id == thrower) throw std::runtime_error("boom");
  };
  c.processTimer(10);
  EXPECT_EQ(r.fired, (std::vector<int>{thrower}));
  r.onFire = nullptr;
  c.processTimer(11);  // the skipped timer is still due
  EXPECT_EQ(r.fired, (std::vector<int>{thrower, 1}));
}

}  // namespace sysevents_test
