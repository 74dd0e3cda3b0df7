// The picture-matching game: six timed rounds played against the scripted
// server through the game object's frame loop, with a scripted deal and the
// test clock: fast, timely, late and missed rounds, the game's spare wrong
// taps, a round left to run out behind a closed dialog, the result and its
// page. Also the states before the first count and after a finished game,
// a dialog destroyed with a round running, the deal's redraws and end
// numbers, and the reveal rectangles over a round.
#include "SharedProcess.h"
#include "minigames/DlgHeroCatalog.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "MiniGameSuite.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "TestRoot.h"
#include "core/GameApp.h"
#include "core/GameRandom.h"
#include "core/GameScenes.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "engine/GameDataSet.h"
#include "minigames/DlgGameResult.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/TString.h"
#include "ui/UI.h"

namespace matching_game_test {

using minigame_suite::Parse;
using minigame_suite::Text;
std::string Lang(int id) { return getIMultLangController()->get_SysResStringByID(id); }

// A reply to a dialog made outside the dialog manager.
void Deliver(CDlgHeroCatalog& game, const std::string& reply) {
  Json::Value packet = Parse(reply);
  game.newNetPackage(&packet);
}

class MatchingGame : public minigame_suite::GameSuite<MatchingGame> {
 protected:
  static void SetUpTestSuite() {
    StartGame({SCENE_LOGIN, SCENE_WORLDMAP, SCENE_CITY, SCENE_ARCHERY}, SCENE_CITY, R"({"replies":{
        "2601":[{"body":{"op":2602,"freeNum":2,"purchasedNum":1}}],
        "2603":[{"body":{"op":2604,"freeNum":1,"purchasedNum":1}}],
        "2605":[{"body":{"op":2606,"params":[1,2,3,0,45.999],"score":60,"rewardID":0}}]}})");
  }
  static void TearDownTestSuite() { StopGame(); }
  void SetUp() override {
    ASSERT_TRUE(s_device);
    ASSERT_TRUE(s_ready);
    // Past the script, numbers that never repeat: a deal always ends.
    SetGameRandomSource([this] {
      if (m_draws.empty()) return m_unscripted++;
      const int v = m_draws.front();
      m_draws.pop_front();
      return v;
    });
  }
  void TearDown() override { SetGameRandomSource(nullptr); }

  // The next round's deal: the target slot, then the drawn numbers.
  void Deal(int targetSlot, std::vector<int> numbers) {
    m_draws.push_back(targetSlot);
    m_draws.insert(m_draws.end(), numbers.begin(), numbers.end());
  }
  // The clock at ms into the round, and one pass of the timers.
  void Tick(CDlgHeroCatalog& game, int ms) {
    platform::ClockAdvanceMs(static_cast<int64_t>(m_roundStart) + ms - static_cast<int64_t>(TimeGetTime()));
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
    (void)game;
  }
  // Begin starts the next round; the timer takes its first look at once.
  void BeginRound(CDlgHeroCatalog& game) {
    game.OnBtnBeginBtnClick();
    m_roundStart = TimeGetTime();
    getSysEvents()->processTimer(static_cast<int>(m_roundStart));
  }
  static void Tap(CDlgHeroCatalog& game, int slot) {
    game.RefWndPro(enREFEVENT_MOUSECLICKED, &game.Slot(slot), K5_POS{5, 5}, nullptr);
  }
  static int SlotOf(CDlgHeroCatalog& game, int picture) {
    for (int i = 0; i < CDlgHeroCatalog::kSlots; ++i)
      if (game.SlotPicture(i) == picture) return i;
    return -1;
  }
  static int WrongSlot(CDlgHeroCatalog& game) { return (SlotOf(game, game.TargetPicture()) + 1) % 12; }

  std::deque<int> m_draws;
  int m_unscripted = 1;
  uint32_t m_roundStart = 0;
};

// Twelve numbers with the two ends of the range and a repeat: the deal
// maps 0 to 1 and 79 to 78, draws the repeat again and fills the slots in
// order.
const std::vector<int> kNumbers = {0, 79, 1, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<int> kPictures = {1, 78, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

SHARES_A_PROCESS(MatchingGame);

TEST_F(MatchingGame, SixRoundsFastTimelyLateAndMissedAndTheResult) {
  Vela_GLOBAL_DATA::s_CurUser.iIcon = 7;
  const int handle = GetUI()->CreateDialog(CDlgHeroCatalog::IDD, 0);
  auto* game = dynamic_cast<CDlgHeroCatalog*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  ASSERT_NE(game, nullptr);
  GetUI()->SetShow(handle, true, true);
  EXPECT_EQ(Request(2601), "none");
  ASSERT_TRUE(RunUntil([&] { return game->State() == CDlgHeroCatalog::STATE_READY; }));
  EXPECT_EQ(Text(game->m_stFree), "2");
  EXPECT_EQ(Text(game->m_stBought), "1");
  EXPECT_EQ(Text(game->m_stRounds), "6");
  EXPECT_EQ(Text(game->m_stSpare), "3");
  EXPECT_EQ(Text(game->m_stFast), Lang(58000793) + "0");
  EXPECT_EQ(CTString::GB2UTF8(game->m_btnBegin.GetWindowText()), Lang(58000790));

  // Begin asks for a game; its answer starts the first round at once.
  Deal(5, kNumbers);
  game->OnBtnBeginBtnClick();
  EXPECT_FALSE(game->m_btnBegin.IsVisible());
  EXPECT_FALSE(game->m_btnBuy.IsVisible());
  EXPECT_EQ(Request(2603), "none");
  ASSERT_TRUE(RunUntil([&] { return game->IsRunning(); }));
  m_roundStart = TimeGetTime();
  getSysEvents()->processTimer(static_cast<int>(m_roundStart));
  EXPECT_EQ(game->State(), CDlgHeroCatalog::STATE_PLAYING);
  std::vector<int> dealt;
  for (int i = 0; i < 12; ++i) dealt.push_back(game->SlotPicture(i));
  EXPECT_EQ(dealt, kPictures);
  EXPECT_EQ(game->TargetPicture(), 6);
  EXPECT_TRUE(m_draws.empty());
  EXPECT_EQ(Text(game->m_stRounds), "5");
  EXPECT_FALSE(game->m_imgPicture.IsVisible()) << "the big picture shows from the first tick";
  Tick(*game, 16);
  EXPECT_TRUE(game->m_imgPicture.IsVisible());
  Tick(*game, 2500);
  EXPECT_EQ(Text(game->m_stTotal), "2");

  // Round 1: a match at 3,999 ms is fast.
  Tick(*game, 3999);
  Tap(*game, SlotOf(*game, 6));
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(game->TimerId(), 0);
  EXPECT_EQ(game->Fast(), 1);
  EXPECT_STREQ(game->m_stFast.GetBgAni(), "sea_paintlocus");
  EXPECT_TRUE(game->m_btnBegin.IsVisible());
  EXPECT_TRUE(game->Highlight().IsVisible());
  EXPECT_EQ(game->Highlight().GetClientRect().left, game->Slot(5).GetClientRect().left);

  // Round 2: at 4,000 ms it is timely.
  Deal(0, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});
  BeginRound(*game);
  EXPECT_EQ(game->m_stFast.GetBgAni(), nullptr);
  Tick(*game, 4000);
  Tap(*game, SlotOf(*game, game->TargetPicture()));
  EXPECT_EQ(game->Timely(), 1);

  // Round 3: the game's three spare wrong taps, then a timely match.
  Deal(1, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51});
  BeginRound(*game);
  Tick(*game, 1000);
  for (int spare : {2, 1, 0}) {
    Tap(*game, WrongSlot(*game));
    EXPECT_TRUE(game->IsRunning());
    EXPECT_EQ(Text(game->m_stSpare), std::to_string(spare));
  }
  Tick(*game, 5000);
  Tap(*game, SlotOf(*game, game->TargetPicture()));
  EXPECT_EQ(game->Timely(), 2);

  // Round 4: a wrong tap with no spare left loses the round at once.
  Deal(2, {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71});
  BeginRound(*game);
  Tick(*game, 1000);
  Tap(*game, WrongSlot(*game));
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(game->Missed(), 1);

  // Round 5: a match after the deadline, before the timer saw it, is late.
  Deal(3, {2, 13, 14, 15, 16, 17, 18, 19, 32, 33, 34, 35});
  BeginRound(*game);
  platform::ClockAdvanceMs(16005);
  Tap(*game, SlotOf(*game, game->TargetPicture()));
  EXPECT_EQ(game->Missed(), 2);
  EXPECT_EQ(game->Timely(), 2);

  // Round 6: the dialog closed, the round runs out behind it.
  Deal(4, {52, 53, 54, 55, 56, 57, 58, 59, 72, 73, 74, 75});
  BeginRound(*game);
  game->OnBtnCloseBtnClick();
  EXPECT_FALSE(game->IsVisible());
  Tick(*game, 16000);
  EXPECT_TRUE(game->IsRunning()) << "the deadline itself is still in the round";
  Tick(*game, 16016);
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(game->Missed(), 3);
  EXPECT_EQ(game->State(), CDlgHeroCatalog::STATE_DONE);
  EXPECT_EQ(CTString::GB2UTF8(game->m_btnBegin.GetWindowText()), Lang(57040041));
  EXPECT_EQ(game->TotalTime(), 3999 + 4000 + 5000 + 1000 + 16000 + 16000);
  EXPECT_EQ(Text(game->m_stTotal), "45");

  // The result goes out; its answer opens the result page.
  EXPECT_EQ(Request(2605), R"({"params":[1,2,3,0,45.999]})");
  auto* page = dynamic_cast<CDlgGameResult*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(372, 0)));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([&] { return static_cast<CUI*>(GetUI())->GetModalDlg() == page->GetHandle(); }));
  EXPECT_EQ(Text(page->m_stScore), "60");
  EXPECT_FALSE(page->m_imgRewardIcon.IsVisible());
  EXPECT_NE(page->ResultText().find("[5#45.999#] seconds"), std::string::npos) << page->ResultText();
  page->OnBtnCloseBtnClick();

  // After a finished game Begin asks again; the answer prepares a fresh
  // game, whose first round the next Begin starts.
  game->OnBtnBeginBtnClick();
  EXPECT_EQ(Text(game->m_stTotal), "");
  EXPECT_EQ(Request(2603), "none");
  ASSERT_TRUE(RunUntil([&] { return game->m_btnBegin.IsVisible(); }));
  EXPECT_EQ(game->State(), CDlgHeroCatalog::STATE_PLAYING);
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(game->Missed(), 0);
  EXPECT_EQ(game->SpareTaps(), 3);
  EXPECT_EQ(Text(game->m_stFree), "1");
  Deal(6, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41});
  BeginRound(*game);
  EXPECT_TRUE(game->IsRunning());
  EXPECT_EQ(game->TargetPicture(), 36);
  Tick(*game, 20000);
  EXPECT_EQ(game->Missed(), 1);
}

// A fresh game object: Begin before any count waits; the first opening
// asks twice (creation and showing); taps outside a round only move the
// highlight frame.
TEST_F(MatchingGame, BeforeTheFirstCountBeginWaitsAndTapsOnlyMoveTheFrame) {
  auto game = std::make_unique<CDlgHeroCatalog>();
  game->Create(CDlgHeroCatalog::IDD, nullptr);
  EXPECT_EQ(Request(2601), "none");
  game->SetShow(false);
  game->SetShow(true);
  EXPECT_EQ(Request(2601), "none");
  EXPECT_EQ(game->State(), CDlgHeroCatalog::STATE_NONE);
  game->OnBtnBeginBtnClick();
  EXPECT_FALSE(game->m_btnBegin.IsVisible());
  EXPECT_FALSE(game->m_btnBuy.IsVisible());
  EXPECT_FALSE(game->IsRunning());
  Tap(*game, 7);
  EXPECT_TRUE(game->Highlight().IsVisible());
  EXPECT_EQ(game->Highlight().GetClientRect().top, game->Slot(7).GetClientRect().top);
  EXPECT_EQ(game->SpareTaps(), 3);
  // Each count prepares the same idle game.
  for (int i = 0; i < 2; ++i) {
    Deliver(*game, R"({"op":2602,"freeNum":4,"purchasedNum":0})");
    EXPECT_EQ(game->State(), CDlgHeroCatalog::STATE_READY);
    EXPECT_TRUE(game->m_btnBegin.IsVisible());
    EXPECT_TRUE(game->m_btnBuy.IsVisible());
    EXPECT_EQ(Text(game->m_stFree), "4");
    for (int s = 0; s < 12; ++s) EXPECT_EQ(game->SlotPicture(s), 0);
  }
}

// Rounds end their timer; a dialog destroyed while a round runs takes its
// timer with it, so no tick reaches it afterwards.
TEST_F(MatchingGame, TheRoundTimerEndsWithTheRoundAndWithTheDialog) {
  auto game = std::make_unique<CDlgHeroCatalog>();
  game->Create(CDlgHeroCatalog::IDD, nullptr);
  Deliver(*game, R"({"op":2602,"freeNum":1,"purchasedNum":0})");
  Deal(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Deliver(*game, R"({"op":2604,"freeNum":0,"purchasedNum":0})");
  ASSERT_TRUE(game->IsRunning());
  const int timer = game->TimerId();
  EXPECT_NE(timer, 0);
  game.reset();
  // The freed id is the smallest free one again: the dialog's timer is gone.
  const int probe = getSysEvents()->setTimer([](int, void*) { return 1; }, 16, nullptr);
  EXPECT_EQ(probe, timer);
  getSysEvents()->killTimer(probe);
  for (int step = 0; step < 3; ++step) {
    platform::ClockAdvanceMs(20000);
    getSysEvents()->processTimer(static_cast<int>(TimeGetTime()));
  }
}

// The two controls' show rectangles over a round of 16,000 ms: the time bar
// (300 high, no insets) shrinks from the top; the big picture (300 high,
// insets 9 below and 10 above) is revealed upward from its bottom inset.
struct RevealCase {
  bool grow;
  int elapsed;
  int destTop;
  int sourceTop;
};

class RevealTest : public ::testing::TestWithParam<RevealCase> {};

SHARES_A_PROCESS(RevealTest);

TEST_P(RevealTest, Rectangles) {
  const RevealCase& c = GetParam();
  const K5_RECT rect = c.grow ? K5_RECT{40, 80, 290, 380} : K5_RECT{300, 80, 320, 380};
  K5_RECT source, dest;
  CDlgHeroCatalog::GetDynamicImageRect(rect, c.elapsed, 16000, source, dest, c.grow, c.grow ? 9 : 0,
                                       c.grow ? 10 : 0);
  EXPECT_EQ(dest.left, rect.left);
  EXPECT_EQ(dest.right, rect.right);
  EXPECT_EQ(dest.bottom, rect.bottom);
  EXPECT_EQ(dest.top, c.destTop);
  EXPECT_EQ(source.left, 0);
  EXPECT_EQ(source.right, rect.right - rect.left);
  EXPECT_EQ(source.bottom, 300);
  EXPECT_EQ(source.top, c.sourceTop);
}

INSTANTIATE_TEST_SUITE_P(
    OverARound, RevealTest,
    ::testing::Values(RevealCase{false, 0, 80, 0}, RevealCase{false, 8000, 230, 150},
                      RevealCase{false, 15900, 379, 299}, RevealCase{false, 15999, 380, 300}, RevealCase{false, 16000, 380, 300},
                      RevealCase{true, 0, 371, 291}, RevealCase{true, 8000, 231, 151},
                      RevealCase{true, 16000, 90, 10}, RevealCase{true, 20000, 80, 0}));

}  // namespace matching_game_test
