// The mini-games as the demo shows them, headless through the application
// shell against the demo's replies: the login road by input script
// (tests/fixtures/minigames_road.input), then the archery scene entered and
// played to its result page, then the matching game over the city scene
// played through its six rounds to its result page, on the large and the
// small screen. The steps the city's college takes (entering scene 8,
// opening dialog 365) are taken here by the walk itself. With K5_SHOTS
// naming a folder the walk leaves its pictures there
// (docs/screenshots/minigames_*.png, minigames_small_*.png on the small
// screen); otherwise in the test root.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MemoryCredentialStore.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "app/AppShell.h"
#include "core/GameApp.h"
#include "core/GameRandom.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "hud/DlgSysMessageBox.h"
#include "minigames/DlgGameResult.h"
#include "minigames/DlgHeroCatalog.h"
#include "minigames/DlgToxophily.h"
#include "minigames/ShootingSceneController.h"
#include "platform/ClientSettings.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"

namespace minigames_walk_test {

Json::Value ReadJson(const std::string& text) {
  Json::Value value;
  jsonget::Parse(text.data(), text.size(), value);
  return value;
}

// The demo's script as scripts/run merges it, less the newcomer's replies:
// this player has a role.
std::string DemoScript() {
  const std::string dir = testsupport::SourceDir() + "/tests/server/";
  Json::Value script = ReadJson(testsupport::ReadFile(dir + "demo.json"));
  const Json::Value area = ReadJson(testsupport::ReadFile(dir + "demo/minigames.json"));
  for (const std::string& op : area["replies"].getMemberNames()) script["replies"][op] = area["replies"][op];
  return Json::FastWriter().write(script);
}

// Two dead servers, then the scripted one.
std::string ServerList(int gamePort) {
  Json::Value list;
  list["versionid"] = 7;
  const int ports[] = {1, 1, gamePort};
  for (int i = 0; i < 3; ++i) {
    Json::Value entry;
    entry["name"] = i == 2 ? "Scripted" : "Closed";
    entry["status"] = 0;
    entry["ip"] = "127.0.0.1";
    entry["port"] = ports[i];
    entry["url"] = "scripted";
    list["list"].append(entry);
  }
  return Json::FastWriter().write(list);
}

template <typename T>
T* Dlg(int id) {
  return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(id, 0)));
}

// The screen's width and height.
using Screen = std::pair<int, int>;

class MiniGamesWalk : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    const char* shots = std::getenv("K5_SHOTS");
    m_shots = shots && *shots ? shots : testsupport::DocDir();
    ASSERT_TRUE(m_server.Start(DemoScript(), 600));
    const std::string base = m_server.HttpBase();
    ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/client.ini",
                                       "[net]\nPassportUrl=" + base + "\nPassportUrlEdition0=" + base +
                                           "\nPlatformPassportUrl=" + base + "\nServerListUrl=" + base + "\n"));
    GetClientSettings().Reload();
    for (const char* path : {"/ios/vela/server1.ini", "/ios/vela/server2.ini"}) {
      Json::Value command;
      command["cmd"] = "http";
      command["path"] = path;
      command["reply"]["body"] = ServerList(m_server.GamePort());
      ASSERT_TRUE(m_server.Command(Json::FastWriter().write(command)));
    }
  }
  void TearDown() override { SetGameRandomSource(nullptr); }

  // One frame of the shell: the script's events, the game's frame, the
  // clock's step (a held script waits for the server in real time).
  void Frame(int stepMs) {
    const bool held = m_shell->DeliverScript(m_frame);
    m_shell->DrawView();
    if (!held) ++m_frame;
    platform::ClockAdvanceMs(stepMs);
    if (held) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Frames until the condition holds, waiting for the server.
  bool Until(const std::function<bool()>& done, int stepMs = 33) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < give_up) {
      Frame(stepMs);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Frames of 33 ms until the clock reads at least that time.
  void FramesTo(uint32_t time) {
    while (static_cast<int32_t>(time - TimeGetTime()) > 33) Frame(33);
    Frame(static_cast<int>(time - TimeGetTime()));
  }
  // One more frame at the same time, read back and written.
  void Shot(const std::string& name) {
    m_shell->View()->CaptureNextFrame();
    Frame(0);
    // minigames_01_... on the large screen, minigames_small_01_... on the small.
    const bool small = GetParam().first != 1024;
    const std::string path = m_shots + "/" + (small ? "minigames_small_" + name.substr(10) : name);
    EXPECT_TRUE(m_shell->View()->SaveScreenshot(path)) << path;
  }
  void Finger(int state, int x, int y) {
    TOUCH_EVENT_INFO e;
    e.iTouchCount = 1;
    e.iState = state;
    e.vecTouchPos.push_back(TOUCHPOS_INFO{{x, y}, {x, y}});
    getGameApp()->DispatchUserEvent(e);
  }
  int Active() {
    ISceneController* scene = CSystemDirector::getActiveScene();
    return scene ? scene->getSceneID() : 0;
  }
  bool Requested(int op) {
    for (const Json::Value& e : m_server.Events())
      if (jsonget::String(e, "event") == "frame" && jsonget::Int(e, "op") == op) return true;
    return false;
  }

  testsupport::MemoryCredentialStore m_store;
  testsupport::ScriptedServer m_server;
  std::unique_ptr<app::CAppShell> m_shell;
  std::string m_shots;
  int m_frame = 1;
};

TEST_P(MiniGamesWalk, BothGamesToTheirResultPages) {
  app::AppOptions options;
  options.screenWidth = GetParam().first;
  options.screenHeight = GetParam().second;
  options.root = testsupport::RootDir();
  options.headless = true;
  options.input = testsupport::SourceDir() + "/tests/fixtures/minigames_road.input";
  m_shell = std::make_unique<app::CAppShell>(options);
  std::string error;
  ASSERT_TRUE(m_shell->Launch(error)) << error;
  ASSERT_TRUE(Until([&] { return Active() == SCENE_WORLDMAP; })) << "the road into the game";
  Frame(33);  // the script's last wait sees the world map
  const int h = GetParam().second;

  // The archery scene, entered as the college's first start button does.
  // Targets rise from a source of zeros, so the shot below meets one.
  SetGameRandomSource([] { return 0; });
  CSystemDirector::setActiveScene(SCENE_ARCHERY);
  auto* scene = dynamic_cast<CShootingSceneController*>(CSystemDirector::getActiveScene());
  ASSERT_NE(scene, nullptr);
  CDlgToxophily* panel = Dlg<CDlgToxophily>(CDlgToxophily::IDD);
  ASSERT_TRUE(Until([&] { return panel->FreePlays() == 3 && panel->m_btnBegin.GetStatus() == 0; }));
  panel->OnBtnBeginBtnClick();
  ASSERT_TRUE(Until([&] { return scene->IsRunning(); }, 0));
  const uint32_t start = scene->StartTime();

  // Pull the string: the dots show the path.
  const CMyPos bow = scene->BowAnchor();
  const int aimX = bow.x - 83, aimY = h - (bow.y - 71);
  FramesTo(start + 3600);
  Finger(TOUCH_BEGAN, aimX - 20, aimY - 20);
  Finger(TOUCH_MOVED, aimX, aimY);
  FramesTo(start + 3990);
  EXPECT_FALSE(scene->LastFrame().dots.empty());
  Shot("minigames_01_archery_aim.png");
  // Let go: the arrow flies; it meets the first target at the top of its
  // rise, which bursts.
  Finger(TOUCH_ENDED, aimX, aimY);
  FramesTo(start + 4012 + 300);
  EXPECT_FALSE(scene->LastFrame().arrows.empty());
  Shot("minigames_02_archery_arrow.png");
  // The aim above is the large screen's: there the arrow meets a target.
  if (GetParam().first == 1024) {
    ASSERT_TRUE(Until([&] { return !scene->Bombs().empty(); }, 33));
    Frame(100);
    Shot("minigames_03_archery_burst.png");
    EXPECT_GE(scene->Score(), 1);
  }

  // The clock runs out; the box's button reports the game.
  Frame(static_cast<int>(start + 60000 - TimeGetTime()));
  Frame(33);
  ASSERT_FALSE(scene->IsRunning());
  auto* box = Dlg<CDlgSysMessageBox>(353);
  ASSERT_TRUE(box->IsVisible());
  box->OnBtnconfirmClick();
  auto* page = Dlg<CDlgGameResult>(CDlgGameResult::IDD);
  ASSERT_TRUE(Until([&] { return static_cast<CUI*>(GetUI())->GetModalDlg() == page->GetHandle(); }));
  Frame(33);
  // Over the result the panel keeps the game's own figures: its score, the
  // one arrow shot and the time the clock left.
  EXPECT_STREQ(panel->m_stScore.GetWindowText(), std::to_string(panel->LastResult()[0]).c_str());
  EXPECT_STREQ(panel->m_stArrows.GetWindowText(), "1/20");
  EXPECT_STREQ(panel->m_stTime.GetWindowText(), "00:00.000");
  // The result page states the score the game reported, in its text and
  // beside its caption.
  const std::string score = std::to_string(panel->LastResult()[0]);
  EXPECT_NE(page->ResultText().find("You scored [5#" + score + "#]"), std::string::npos) << page->ResultText();
  EXPECT_STREQ(page->m_stScore.GetWindowText(), score.c_str());
  Shot("minigames_04_archery_result.png");
  page->OnBtnConfirmBtnClick();
  EXPECT_TRUE(Requested(2703));
  EXPECT_TRUE(Requested(2705));

  // Back to the city, where the college's second start button opens the
  // matching game.
  SetGameRandomSource(nullptr);
  panel->OnBtnReturnBtnClick();
  ASSERT_EQ(Active(), SCENE_CITY);
  // The city scene loads (and lays out its own dialogs) on its first frames.
  for (int i = 0; i < 6; ++i) Frame(33);
  CDlgHeroCatalog* game = Dlg<CDlgHeroCatalog>(CDlgHeroCatalog::IDD);
  GetUI()->SetShow(game->GetHandle(), true, true);
  ASSERT_TRUE(Until([&] { return game->State() == CDlgHeroCatalog::STATE_READY; }));
  game->OnBtnBeginBtnClick();
  ASSERT_TRUE(Until([&] { return game->IsRunning(); }, 0));
  for (int i = 0; i < 30; ++i) Frame(200);  // six seconds of the round
  EXPECT_TRUE(game->isVisible());
  Shot("minigames_05_matching_round.png");
  for (int round = 0; round < 6; ++round) {
    if (round > 0) {
      game->OnBtnBeginBtnClick();
      for (int i = 0; i < 10; ++i) Frame(100);
    }
    ASSERT_TRUE(game->IsRunning()) << round;
    for (int slot = 0; slot < CDlgHeroCatalog::kSlots; ++slot) {
      if (game->SlotPicture(slot) != game->TargetPicture()) continue;
      game->RefWndPro(enREFEVENT_MOUSECLICKED, &game->Slot(slot), K5_POS{5, 5}, nullptr);
      break;
    }
    ASSERT_FALSE(game->IsRunning()) << round;
    Frame(33);
  }
  EXPECT_EQ(game->State(), CDlgHeroCatalog::STATE_DONE);
  ASSERT_TRUE(Until([&] { return static_cast<CUI*>(GetUI())->GetModalDlg() == page->GetHandle(); }));
  Frame(33);
  // The result page states the rounds the game reported: fast, timely and
  // missed, and scores them.
  const std::string rounds = "Rounds: [5#" + std::to_string(game->Fast()) + "#] fast, [5#" +
                             std::to_string(game->Timely()) + "#] timely, [5#" + std::to_string(game->Missed()) +
                             "#] missed.";
  EXPECT_NE(page->ResultText().find(rounds), std::string::npos) << page->ResultText();
  EXPECT_STREQ(page->m_stScore.GetWindowText(), std::to_string(3 * game->Fast() + game->Timely()).c_str());
  Shot("minigames_06_matching_result.png");
  EXPECT_TRUE(Requested(2603));
  EXPECT_TRUE(Requested(2605));
}

INSTANTIATE_TEST_SUITE_P(Screens, MiniGamesWalk, ::testing::Values(Screen{1024, 768}, Screen{480, 320}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return info.param.first == 1024 ? std::string("Large") : std::string("Small");
                         });

}  // namespace minigames_walk_test
