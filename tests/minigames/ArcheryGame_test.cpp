// The archery game end to end: the game object's frame loop on a headless
// device with the real archery scene, panel, message box, purchase and
// result dialogs, against the scripted server, whose record of requests is
// checked. Also the panel's texts for each of the scene's codes, and
// buying plays from either game's scene.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AlertRecord.h"
#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "MiniGameSuite.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GameApp.h"
#include "core/GameRandom.h"
#include "core/GameScenes.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "engine/BaseFunc.h"
#include "engine/GameDataSet.h"
#include "hud/ChatColor.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "minigames/DlgBuyGameTimes.h"
#include "minigames/DlgGameResult.h"
#include "minigames/DlgToxophily.h"
#include "minigames/ShootingSceneController.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "ui/TString.h"
#include "ui/UI.h"

namespace archery_game_test {

template <typename T>
T* Dlg(int id) {
  return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(id, 0)));
}

using minigame_suite::Parse;
using minigame_suite::Text;

std::string EditText(const CCtrlEdit& edit) {
  std::string text;
  edit.GetWindowText(text);
  return CTString::GB2UTF8(text.c_str());
}

class ArcheryGame : public minigame_suite::GameSuite<ArcheryGame> {
 protected:
  static void SetUpTestSuite() {
    // Targets rise where the test's arrows pass no box.
    SetGameRandomSource([] { return 0; });
    // The scenes the game leaves to are empty, so nothing else talks to the
    // server.
    StartGame({SCENE_LOGIN, SCENE_WORLDMAP, SCENE_CITY}, 0, "{}");
  }
  static void TearDownTestSuite() {
    StopGame();
    SetGameRandomSource(nullptr);
  }
  void SetUp() override {
    ASSERT_TRUE(s_device);
    ASSERT_TRUE(s_ready);
    CSystemDirector::setActiveScene(SCENE_CITY);
  }

  // The server's replies to a request op.
  static void Script(int op, const std::string& replies) {
    ASSERT_TRUE(s_server->Command(R"({"cmd":"reply","op":)" + std::to_string(op) + R"(,"replies":)" + replies + "}"));
  }
  static std::string Plays(int op, int free, int bought) {
    return R"([{"body":{"op":)" + std::to_string(op) + R"(,"id":2,"freeNum":)" + std::to_string(free) +
           R"(,"purchasedNum":)" + std::to_string(bought) + "}}]";
  }
  // Frames of the game, each a step of the clock.
  static void Frames(int n, int stepMs) {
    for (int i = 0; i < n; ++i) {
      platform::ClockAdvanceMs(stepMs);
      s_app->MainLoop();
    }
  }
  static void Finger(int state, int x, int y) {
    TOUCH_EVENT_INFO e;
    e.iTouchCount = 1;
    e.iState = state;
    e.vecTouchPos.push_back(TOUCHPOS_INFO{{x, y}, {x, y}});
    s_app->DispatchUserEvent(e);
  }
  // Results the server has received so far.
  static int Results() {
    int n = 0;
    for (const Json::Value& e : s_server->Events())
      if (jsonget::String(e, "event") == "frame" && jsonget::Int(e, "op") == 2705) ++n;
    return n;
  }
  static CShootingSceneController* Scene() {
    return dynamic_cast<CShootingSceneController*>(CSystemDirector::getActiveScene());
  }
  static CDlgToxophily& Panel() { return *Dlg<CDlgToxophily>(364); }
  // Enters the archery scene and waits for the plays.
  static void Enter(int free, int bought) {
    Script(2701, Plays(2702, free, bought));
    CSystemDirector::setActiveScene(SCENE_ARCHERY);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Request(2701), R"({"id":2})");
    // Replies to an earlier test's requests may come first.
    ASSERT_TRUE(RunUntil([&] {
      return Panel().m_btnBegin.GetStatus() == 0 && Text(Panel().m_stFree) == std::to_string(free) &&
             Text(Panel().m_stBought) == std::to_string(bought);
    }));
  }
  // Plays until the clock ends the game and answers the box.
  static void PlayToTheEnd() {
    Frames(1, 60000);
    ASSERT_FALSE(Scene()->IsRunning());
    auto* box = Dlg<CDlgSysMessageBox>(353);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsVisible());
    EXPECT_EQ(Text(Panel().m_stTime), "00:00.000");
    box->OnBtnconfirmClick();
  }
};

SHARES_A_PROCESS(ArcheryGame);

TEST_F(ArcheryGame, AScoredGameSpendsAPlayReportsItsResultAndShowsThePage) {
  Script(2703, Plays(2704, 0, 2));
  Script(2705, R"([{"body":{"op":2706,"id":2,"params":[0,60.0],"score":7,"rewardID":2,"rewardNum":3}}])");
  Enter(1, 2);
  EXPECT_EQ(Panel().m_btnBuy.GetStatus(), 0);

  Panel().OnBtnBeginBtnClick();
  EXPECT_EQ(Request(2703), R"({"id":2})");
  EXPECT_EQ(Panel().m_btnBegin.GetStatus(), 2);
  EXPECT_EQ(Panel().m_btnBuy.GetStatus(), 2);
  EXPECT_EQ(Text(Panel().m_stScore), "0");
  EXPECT_EQ(Text(Panel().m_stArrows), "0/20");
  EXPECT_FALSE(Scene()->IsRunning()) << "the game waits for the spent play";
  ASSERT_TRUE(RunUntil([&] { return Scene()->IsRunning(); }));
  EXPECT_EQ(Text(Panel().m_stFree), "0");

  // A drag below and left of the bow and a lift: one arrow away.
  const CMyPos bow = Scene()->BowAnchor();
  const int x = bow.x - 83, y = 768 - (bow.y - 71);
  Finger(TOUCH_BEGAN, x, y);
  Finger(TOUCH_MOVED, x, y);
  Frames(1, 33);
  Finger(TOUCH_ENDED, x, y);
  Frames(1, 33);
  EXPECT_EQ(Scene()->ArrowsLeft(), 19);
  EXPECT_EQ(Text(Panel().m_stArrows), "1/20");
  Frames(6, 33);
  EXPECT_EQ(Text(Panel().m_stTime).substr(0, 6), "00:59.");

  PlayToTheEnd();
  EXPECT_EQ(Request(2705), R"({"id":2,"params":[0,60.000]})");
  EXPECT_EQ(Panel().LastResult()[1], 60000);
  EXPECT_EQ(Panel().m_btnBegin.GetStatus(), 0);
  EXPECT_EQ(Text(Panel().m_stFree), "--");
  // The game's figures stay until the next game: no hit, one arrow of
  // twenty, no time left.
  EXPECT_EQ(Text(Panel().m_stScore), "0");
  EXPECT_EQ(Text(Panel().m_stArrows), "1/20");
  EXPECT_EQ(Text(Panel().m_stTime), "00:00.000");

  // The answer opens the result page over everything and asks for the plays.
  auto* page = Dlg<CDlgGameResult>(372);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([&] { return static_cast<CUI*>(GetUI())->GetModalDlg() == page->GetHandle(); }));
  EXPECT_TRUE(page->IsVisible());
  EXPECT_EQ(Text(page->m_stScore), "7");
  EXPECT_EQ(Text(page->m_stRewardCount), "x3");
  EXPECT_EQ(Request(2701), R"({"id":2})");
  page->OnBtnConfirmBtnClick();
  EXPECT_FALSE(page->IsVisible());
}

TEST_F(ArcheryGame, WithoutPlaysAPracticeGameStartsAtOnceAndReportsNothing) {
  const int resultsBefore = Results();
  Enter(0, 0);
  Panel().OnBtnBeginBtnClick();
  EXPECT_TRUE(Scene()->IsRunning());
  Frames(3, 33);
  PlayToTheEnd();
  EXPECT_EQ(g_UsrAlertMsg, Utf8ToWide(getIMultLangController()->get_SysResStringByID(57040048)));
  EXPECT_EQ(Panel().m_btnBegin.GetStatus(), 0);
  // Nothing went to the server: a request sent after the game arrives with
  // no result before it.
  Panel().SetParam(CDlgToxophily::kCodeOpen, nullptr);
  EXPECT_EQ(Request(2701), R"({"id":2})");
  EXPECT_EQ(Results(), resultsBefore);
  ASSERT_TRUE(RunUntil([&] { return Panel().m_btnBegin.GetStatus() == 0; }));
}

TEST_F(ArcheryGame, ARefusedPlayFreesTheButtonsAndAsksForThePlaysAgain) {
  Script(2703, R"([{"body":{"op":104,"ret":3,"c_op":2703,"errstr":"No play left"}}])");
  Enter(1, 0);
  Panel().OnBtnBeginBtnClick();
  EXPECT_EQ(Request(2703), R"({"id":2})");
  ASSERT_TRUE(RunUntil([&] { return Panel().m_btnBegin.GetStatus() == 0; }));
  EXPECT_EQ(Panel().m_btnBuy.GetStatus(), 0);
  EXPECT_FALSE(Scene()->IsRunning());
  EXPECT_EQ(Request(2701), R"({"id":2})");
}

// The panel's texts for each code the scene sends, and replies for another
// game, which change nothing.
TEST_F(ArcheryGame, ThePanelShowsScoreArrowsAndTimeAndIgnoresOtherGames) {
  Enter(2, 0);
  CDlgToxophily& panel = Panel();
  panel.m_btnBegin.SetStatus(2);  // as while a game runs
  const struct {
    int code;
    int value;
    CCtrlStatic CDlgToxophily::*text;
    const char* shown;
  } cases[] = {
      {2, 5, &CDlgToxophily::m_stScore, "5"},
      {2, 0, &CDlgToxophily::m_stScore, "5"},  // a score below 1 is not written
      {3, 17, &CDlgToxophily::m_stArrows, "3/20"},
      {3, 0, &CDlgToxophily::m_stArrows, "20/20"},
      {3, -1, &CDlgToxophily::m_stArrows, "20/20"},
      {6, 60000, &CDlgToxophily::m_stTime, "01:00.000"},
      {6, 59873, &CDlgToxophily::m_stTime, "00:59.873"},
      {6, 3005, &CDlgToxophily::m_stTime, "00:03.005"},
      {6, -40, &CDlgToxophily::m_stTime, "00:00.000"},
  };
  for (const auto& c : cases) {
    panel.SetParam(c.code, reinterpret_cast<void*>(static_cast<intptr_t>(c.value)));
    EXPECT_EQ(Text(panel.*c.text), c.shown) << c.code << " " << c.value;
  }
  // The time counts only while Begin is held back.
  panel.m_btnBegin.SetStatus(0);
  panel.SetParam(6, reinterpret_cast<void*>(static_cast<intptr_t>(12000)));
  EXPECT_EQ(Text(panel.m_stTime), "00:00.000");

  for (const char* reply : {R"({"op":2702,"id":3,"freeNum":9,"purchasedNum":9})",
                            R"({"op":2702,"freeNum":9,"purchasedNum":9})",
                            R"({"op":2706,"id":1,"score":4})"}) {
    Json::Value packet = Parse(reply);
    GetUI()->newNetPackage(&packet);
    EXPECT_EQ(panel.FreePlays(), 2) << reply;
    EXPECT_EQ(Text(panel.m_stFree), "2") << reply;
    EXPECT_FALSE(Dlg<CDlgGameResult>(372)->IsVisible() && static_cast<CUI*>(GetUI())->GetModalDlg() ==
                                                                  Dlg<CDlgGameResult>(372)->GetHandle())
        << reply;
  }
}

// Buying plays: the op follows the scene, the body the count and the kind
// of money; a success asks the scene's game for its plays and closes the
// box, a refusal keeps it open, a count below one sends nothing; both
// are answered.
TEST_F(ArcheryGame, BuyingPlaysInEitherScene) {
  Enter(0, 0);
  Panel().OnBtnBuyBtnClick();
  auto* buy = Dlg<CDlgBuyGameTimes>(371);
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(buy->IsVisible());
  EXPECT_EQ(EditText(buy->m_editCount), "1");
  EXPECT_TRUE(buy->m_chkMoney.GetChecked());
  EXPECT_FALSE(buy->m_chkGift.GetChecked());

  // Nothing is bought for a count that is no number or below one, and
  // each such tap is answered.
  testsupport::AlertRecord alerts;
  for (const char* count : {"", "abc", "0", "-3"}) {
    buy->m_editCount.SetWindowTextWithUTF8(count);
    buy->OnBtnPurchaseBtnClick();
  }
  EXPECT_EQ(alerts.texts, std::vector<std::string>(4, HudText(CDlgBuyGameTimes::kTextNoPlays)));
  alerts.texts.clear();
  // A refusal leaves the box open and asks for nothing: the server's words
  // are shown, and where it gives none its code.
  Script(2707, R"([{"body":{"op":104,"ret":5,"c_op":2707,"errstr":"Not enough gold"}}])");
  buy->m_editCount.SetWindowTextWithUTF8("2");
  buy->OnBtnPurchaseBtnClick();
  EXPECT_EQ(Request(2707), R"({"id":2,"num":2,"type":0})");
  Frames(3, 0);
  ASSERT_TRUE(RunUntil([&] { return !g_UsrAlertMsg.empty() && g_UsrAlertMsg == L"Not enough gold"; }));
  EXPECT_TRUE(buy->IsVisible());
  Script(2707, R"([{"body":{"op":104,"ret":5,"c_op":2707}}])");
  buy->OnBtnPurchaseBtnClick();
  EXPECT_EQ(Request(2707), R"({"id":2,"num":2,"type":0})");
  ASSERT_TRUE(RunUntil([&] { return alerts.texts.size() >= 2; }));
  EXPECT_EQ(alerts.texts,
            (std::vector<std::string>{"Not enough gold", "The server refused the request (code 5)."}));
  EXPECT_TRUE(buy->IsVisible());

  // Three with gift money in the archery scene.
  Script(2707, R"([{"body":{"op":104,"ret":0,"c_op":2707}}])");
  Script(2701, Plays(2702, 0, 3));
  buy->m_chkGift.m_OnClick();
  EXPECT_FALSE(buy->m_chkMoney.GetChecked());
  buy->m_editCount.SetWindowTextWithUTF8("3");
  buy->OnBtnPurchaseBtnClick();
  EXPECT_EQ(Request(2707), R"({"id":2,"num":3,"type":1})");
  ASSERT_TRUE(RunUntil([&] { return !buy->IsVisible(); }));
  EXPECT_EQ(Request(2701), R"({"id":2})");
  ASSERT_TRUE(RunUntil([&] { return Panel().BoughtPlays() == 3; }));

  // The same in the city scene, where the matching game is played; the
  // payment kind is kept, the count starts at 1 again.
  Script(2607, R"([{"body":{"op":104,"ret":0,"c_op":2607}}])");
  Script(2601, R"([{"body":{"op":2602,"freeNum":1,"purchasedNum":3}}])");
  Panel().OnBtnReturnBtnClick();
  ASSERT_EQ(CSystemDirector::getActiveScene()->getSceneID(), SCENE_CITY);
  GetUI()->SetShow(buy->GetHandle(), true, true);
  EXPECT_EQ(EditText(buy->m_editCount), "1");
  EXPECT_TRUE(buy->m_chkGift.GetChecked());
  buy->m_editCount.SetWindowTextWithUTF8("3");
  buy->OnBtnPurchaseBtnClick();
  EXPECT_EQ(Request(2607), R"({"id":2,"num":3,"type":1})");
  ASSERT_TRUE(RunUntil([&] { return !buy->IsVisible(); }));
  EXPECT_EQ(Request(2601), "none");

  // None of the refused counts reached the server.
  int purchases = 0;
  for (const Json::Value& e : s_server->Events()) {
    const int op = jsonget::Int(e, "op");
    if (jsonget::String(e, "event") == "frame" && (op == 2607 || op == 2707)) ++purchases;
  }
  EXPECT_EQ(purchases, 4);
}

// The colour index the result texts give their numbers.
const int kHighlight = 5;

// The result page of either game: the text of its numbers, the score in
// any case, the reward only with an id of 1 or more.
TEST_F(ArcheryGame, TheResultPageShowsTheNumbersTheScoreAndTheReward) {
  auto* page = Dlg<CDlgGameResult>(372);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->m_editText.IsReadOnly());
  const struct {
    const char* reply;
    std::vector<std::string> inText;  // empty: no text
    const char* score;
    const char* rewardName;  // null: no reward shown
    const char* rewardCount;
  } cases[] = {
      {R"({"op":2706,"id":2,"params":[4,12.345],"score":4,"rewardID":1,"rewardNum":2})", {"4", "12.345 seconds"}, "4",
       "Builder's tools", "x2"},
      {R"({"op":2606,"params":[2,3,1,2,30.5],"score":9,"rewardID":3,"rewardNum":1})", {"2", "3", "1", "30.5 seconds"}, "9",
       "Speed-up token", "x1"},
      {R"({"op":2606,"params":[2,3,1,2],"score":5,"rewardID":0})", {}, "5", nullptr, nullptr},
      {R"({"op":2706,"id":2,"params":[0,0.5],"score":0,"rewardID":-1})", {"0.5 seconds"}, "0", nullptr, nullptr},
      // A whole time reads without a run of zeros.
      {R"({"op":2706,"id":2,"params":[3,60],"score":3,"rewardID":0})", {"3 in 60 seconds"}, "3", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    Json::Value reply = Parse(c.reply);
    page->SetParam(jsonget::Int(reply, "op"), &reply);
    if (c.inText.empty()) {
      EXPECT_EQ(page->ResultText(), "") << c.reply;
      EXPECT_EQ(page->m_editText.GetItemCount(), 0) << c.reply;
    }
    // The edit holds the text without its markup, each number in the
    // highlight colour, the words around them in the default colour.
    const std::string shown = EditText(page->m_editText);
    EXPECT_EQ(shown.find('['), std::string::npos) << shown;
    for (const std::string& part : c.inText) {
      const size_t at = shown.find(part);
      ASSERT_NE(at, std::string::npos) << c.reply << " lacks " << part;
      EXPECT_EQ(page->m_editText.GetItem(static_cast<int>(at))->att->colour, GetColorWithIndex(kHighlight)) << part;
    }
    if (!c.inText.empty()) {
      EXPECT_EQ(page->m_editText.GetItem(0)->att->colour, CDlgGameResult::kTextColour);
    }
    EXPECT_EQ(Text(page->m_stScore), c.score) << c.reply;
    EXPECT_EQ(page->m_imgRewardIcon.IsVisible(), c.rewardName != nullptr) << c.reply;
    EXPECT_EQ(page->m_stRewardName.IsVisible(), c.rewardName != nullptr) << c.reply;
    EXPECT_EQ(page->m_imgRewardFrame.IsVisible(), c.rewardName != nullptr) << c.reply;
    if (!c.rewardName) continue;
    EXPECT_EQ(Text(page->m_stRewardName), c.rewardName) << c.reply;
    EXPECT_EQ(Text(page->m_stRewardCount), c.rewardCount) << c.reply;
    EXPECT_NE(page->m_imgRewardIcon.m_pImage, nullptr) << c.reply;
  }
  // Codes of other replies leave the page as it is.
  Json::Value other = Parse(R"({"op":2702,"id":2,"score":77})");
  page->SetParam(2702, &other);
  EXPECT_EQ(Text(page->m_stScore), "3");
}

}  // namespace archery_game_test
