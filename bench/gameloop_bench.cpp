// One frame of the game object's loop with 50 created and shown dialogs, 20
// timers firing, 10 running move actions and a reply handed on every frame,
// against the frame the game starts with: the login scene with its account
// box and settings button, and nothing else. Drawing goes to a renderer that only counts and the frame
// bracket does nothing, so the loop's own work shows. The loop runs the
// timers every fifth frame; the loaded frame's clock steps a millisecond a
// frame, each timer's period, so that every timer is due then however fast
// the machine runs the frames. The loaded frame stops with an error when a
// dialog was not shown or not handed every reply, a timer did not fire each
// time the timers ran, or an action did not run; the login frame when other
// dialogs than those two are shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "core/Action.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysEvents.h"
#include "core/SystemObj.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/ConstructorCtrl.h"
#include "ui/DlgRegistry.h"
#include "ui/MyDialog.h"
#include "ui/UI.h"
#include "ui/UIRenderer.h"

namespace {

class NullImage : public IUIImage {
 public:
  K5_SIZE GetSize(int) override { return {16, 16}; }
  void Show(int, int, int) override {}
  void ShowEx(int, int, int, const K5_RECT&, int, int) override {}
};

// Pictures and text have a size, so dialogs lay out as they would on screen.
class NullRenderer : public CNullUIRenderer {
 public:
  IUIImage* GetUIImage(const char* section) override { return section ? &m_image : nullptr; }
  K5_SIZE ShowStringEx(int, int, uint32_t, const char*, const char*, int size, bool, int, uint32_t, K5_POS) override {
    return {size, size};
  }
  K5_SIZE CalcuTextExtent(const char*, const char*, int size) override { return {size, size}; }
  int GetFontSize() override { return 12; }
  const char* GetVersionInfo() override { return "English"; }

 private:
  NullImage m_image;
};

class BenchDlg : public CMyDialog {
 public:
  void newNetPackage(void* packet) override {
    m_seen += static_cast<Json::Value*>(packet)->size();
    ++m_replies;
  }
  int64_t Replies() const { return m_replies; }

 private:
  size_t m_seen = 0;
  int64_t m_replies = 0;
};

class BenchBuilder : public CMyDialogBuilder {
 public:
  explicit BenchBuilder(int id) : m_id(id) {}
  CMyDialog* CreateDialog(CMyDialog* parent) override {
    if (!m_dlg) {
      m_dlg = std::make_unique<BenchDlg>();
      m_dlg->Create(m_id, parent);
    }
    return m_dlg.get();
  }
  const BenchDlg* Dialog() const { return m_dlg.get(); }

 private:
  int m_id;
  std::unique_ptr<BenchDlg> m_dlg;
};

class IdleListener : public IActionListenner {
 public:
  void ActionCallBack(IActionCtrl*, OBJ_ACTIONPOS_INFO&, bool) override {}
};

constexpr int kFirstDialog = 7000;

NullRenderer g_renderer;
CNullSystemObj g_system;
IdleListener g_listener;
std::vector<std::unique_ptr<BenchBuilder>> g_builders;
std::vector<std::unique_ptr<IActionCtrl>> g_actions;
constexpr int kTimers = 20;
constexpr int kFramesATimerRun = 5;  // the loop runs the timers every fifth frame
int64_t g_timerFired[kTimers] = {};  // how often each timer fired

CCGameApp* StartGame() {
  platform::SetRootDir("bundle");  // the build folder's sample bundle
  SetUIRenderer(&g_renderer);
  SetSystemObject(&g_system);
  return getGameApp();
}

// The frame of the loaded game: its clock a timer's period on.
void LoadedFrame(CCGameApp* app) {
  platform::ClockAdvanceMs(1);
  app->MainLoop();
}

void LoadTheFrame() {
  if (!g_builders.empty()) return;
  platform::ClockUseManual(1, 0);
  std::string layout;
  for (int i = 0; i < 50; ++i) {
    const int id = kFirstDialog + i;
    layout += "[0-" + std::to_string(id) + "]\nx=" + std::to_string(i * 10) + "\ny=" + std::to_string(i * 5) +
              "\nw=300\nh=200\n";
  }
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(layout.c_str());
  for (int i = 0; i < 50; ++i) {
    const int id = kFirstDialog + i;
    g_builders.push_back(std::make_unique<BenchBuilder>(id));
    RegisterDlgBuilder(id, g_builders.back().get(), "BenchDlg");
    GetUI()->SetShow(GetUI()->CreateDialog(id, 0), true, false);
  }
  for (int64_t& fired : g_timerFired) {
    getSysEvents()->setTimer(
        [](int, void* count) {
          ++*static_cast<int64_t*>(count);
          return 1;
        },
        1, &fired);
  }
  for (int i = 0; i < 10; ++i) {
    g_actions.emplace_back(get_MoveAction_2D(0, 0, 1000, 1000, 1 << 30, &g_listener, SPEED_EASE_IN_OUT, false));
  }
  // A timer's first run only starts its period: from the next on, each run
  // fires every timer.
  for (int i = 0; i < kFramesATimerRun; ++i) LoadedFrame(getGameApp());
}

// The login scene's dialogs: its account box and its settings button.
const std::vector<int> kLoginDialogs = {134, 334};

// The dialogs shown now, by id.
std::vector<int> ShownDialogs() {
  std::vector<int> shown;
  for (int id = 1; id < kFirstDialog + 100; ++id) {
    if (GetUI()->IsDlgVisible(id)) shown.push_back(id);
  }
  return shown;
}

void BM_LoginFrame(benchmark::State& state) {
  CCGameApp* app = StartGame();
  if (!g_builders.empty()) {
    state.SkipWithError("the loaded frame's dialogs are shown: run this benchmark first");
    return;
  }
  for (auto _ : state) app->MainLoop();
  const std::vector<int> shown = ShownDialogs();
  if (shown != kLoginDialogs) {
    std::string ids;
    for (int id : shown) ids += " " + std::to_string(id);
    state.SkipWithError(("the login frame shows the dialogs" + (ids.empty() ? " none" : ids) +
                         ", not the account box and settings button alone")
                            .c_str());
  }
}
BENCHMARK(BM_LoginFrame);

void BM_LoadedFrame(benchmark::State& state) {
  CCGameApp* app = StartGame();
  LoadTheFrame();
  Json::Value reply;
  reply["op"] = 202;
  reply["ret"] = 0;
  const int64_t repliesBefore = g_builders.front()->Dialog()->Replies();
  int64_t firedBefore[kTimers];
  std::copy(std::begin(g_timerFired), std::end(g_timerFired), firedBefore);
  for (auto _ : state) {
    getNetDataCenter()->append_NetData(reply);
    LoadedFrame(app);
  }
  // The frame held what it says: its dialogs shown, each handed every
  // reply, its timers fired each time the loop ran them, and its actions
  // running.
  int64_t fewestFired = state.iterations();
  for (int i = 0; i < kTimers; ++i) fewestFired = std::min(fewestFired, g_timerFired[i] - firedBefore[i]);
  int shown = 0;
  int64_t fewestReplies = state.iterations();
  for (size_t i = 0; i < g_builders.size(); ++i) {
    shown += GetUI()->IsDlgVisible(kFirstDialog + static_cast<int>(i));
    fewestReplies = std::min(fewestReplies, g_builders[i]->Dialog()->Replies() - repliesBefore);
  }
  const int actions = static_cast<int>(IActionManager::RunningCount());
  const int64_t frames = static_cast<int64_t>(state.iterations());
  const int64_t timerRuns = frames / kFramesATimerRun;
  if (shown != 50 || actions != 10 || fewestReplies < frames || fewestFired < timerRuns) {
    state.SkipWithError(("dialogs shown " + std::to_string(shown) + ", actions running " + std::to_string(actions) +
                         ", replies a dialog got " + std::to_string(fewestReplies) + " of " + std::to_string(frames) +
                         ", a timer fired " + std::to_string(fewestFired) + " times in " + std::to_string(timerRuns) +
                         " runs of the timers")
                            .c_str());
  }
  state.counters["dialogs shown"] = shown;
  state.counters["actions"] = actions;
}
BENCHMARK(BM_LoadedFrame);

}  // namespace

int main(int argc, char** argv) {
  benchrun::CheckedReporter reporter;
  return benchrun::Run(argc, argv, reporter);
}
