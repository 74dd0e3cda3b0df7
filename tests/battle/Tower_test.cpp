// The tower challenge against the scripted server: code 0 asks for the
// tower; the current layer's page, slot states and backgrounds; paging and
// the selection the challenge sends; the refusal that leads to a reset;
// an accepted challenge watched at once (and a war id that is no number
// sending nothing); the fight face; embattling and the war records; and
// the next-time line before and after its time.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "ActivityTestSupport.h"
#include "SharedProcess.h"
#include "army/DlgWeaveTroop.h"
#include "battle/DlgActionRegister.h"
#include "battle/DlgTheOneNew.h"
#include "core/MultLangController.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "platform/Clock.h"
#include "ui/TString.h"

namespace tower_test {

// The tower with the player on that layer; a battle under way when asked.
inline Json::Value Tower(int currLayer, bool fighting = false, double nextTime = 0) {
  Json::Value r;
  r["op"] = 1008;
  r["currLayer"] = currLayer;
  r["challengeNum"] = 2;
  r["challengeCount"] = 5;
  r["nextTime"] = nextTime;
  // Ten levels of ten layers are numbered on without a break: level index 1 with n = 5 gives
  // "Layer 15". The tests rely on this when they work out a slot's text as page * 10 + k + 1.
  for (int level = 0; level < 10; ++level) {
    Json::Value l;
    l["name"] = "Level " + std::to_string(level + 1);
    for (int n = 1; n <= 10; ++n) {
      Json::Value layer;
      layer["name"] = "Layer " + std::to_string(level * 10 + n);
      l["layers"].append(layer);
    }
    r["levels"].append(l);
  }
  // The battle is left out unless asked for, so the same builder serves both faces of the dialog.
  // The war id and the times go out as strings, and the fight test expects "7007" back as the
  // number 7007.
  if (fighting) {
    r["currFight"]["warID"] = "7007";
    r["currFight"]["name"] = "Layer 13";
    r["currFight"]["stime"] = "1700000000";
    r["currFight"]["etime"] = "1700000600";
  }
  return r;
}

// Each test gets a shown tower dialog and feeds it replies made by Tower() or written as text. It
// then checks both the controls and the requests that reached the scripted server.
class TowerTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    // The zone offset is static and some tests here set it to 3600. It would outlast them in a
    // shared process, so each test starts again from 0.
    WORLD_TIME::s_ZoneSec = 0;
    tower = hudtest::Make<CDlgTheOneNew>(CDlgTheOneNew::IDD);
    ASSERT_NE(tower, nullptr);
    GetUI()->SetShow(tower->GetHandle(), true, true);
    // The mark is set last, once the dialog has been made and shown, because the tests go on to
    // expect exact request counts.
    Mark();
  }
  // Expected captions are read from the language table, so a change of wording there does not
  // break a test.
  static std::string Lang(int id) { return getIMultLangController()->get_SysResStringByID(id); }
  template <typename T>
  static std::string Text(const T& control) {
    // Window texts are held in the GB encoding and are converted here, since the tests compare
    // them with UTF-8 literals.
    return CTString::GB2UTF8(control.GetWindowText());
  }
  // Bodies are compared as parsed JSON, so neither the order of the keys nor the spacing matters.
  static Json::Value Body(const char* text) { return activitytest::Parse(text); }
  CDlgTheOneNew* tower = nullptr;
};

SHARES_A_PROCESS(TowerTest);

TEST_F(TowerTest, CodeZeroAsksForTheTowerOnTheLayerPanel) {
  GetUI()->SetParam(tower->GetHandle(), 0, nullptr);
  ASSERT_TRUE(WaitRequests(CDlgTheOneNew::kOpInfo, 1));
  // The request for the tower carries no fields, which shows up here as a null body.
  EXPECT_TRUE(LastBody(CDlgTheOneNew::kOpInfo).isNull());
  EXPECT_EQ(tower->WarId(), -1);
  EXPECT_TRUE(tower->m_btnSlots[0].IsVisible());
  EXPECT_FALSE(tower->m_btnWatch.IsVisible());
  // Other codes ask nothing.
  GetUI()->SetParam(tower->GetHandle(), 1, nullptr);
  // A request that must not be sent cannot be waited for, so the traffic is left to settle before
  // the count is taken.
  Settle();
  EXPECT_EQ(Count(CDlgTheOneNew::kOpInfo), 1);
}

// One layer from the server and the page it must lead to. Layer 15 lies on page (15 - 1) / 10 = 1,
// where the five slots for layers 11 to 15 are reached, and there are levels on both sides to page
// to.
struct Layer {
  int currLayer;
  // Pages count from 0 to 9, while the level names shown count from 1 to 10.
  int page;
  int reached;  // slots enabled on the page
  bool previous;
  bool next;
};

class TowerLayerTest : public TowerTest, public ::testing::WithParamInterface<Layer> {};

SHARES_A_PROCESS(TowerLayerTest);

// A single reply must set the page, the selection, all ten slots, the level line and both paging
// buttons. The paging buttons are enabled beforehand, so a disabled one afterwards is the reply's
// doing.
TEST_P(TowerLayerTest, TheCurrentLayersPageShowsTheLayersReached) {
  const Layer& c = GetParam();
  // Paging buttons start enabled, as a later reply finds them.
  tower->m_btnLeft.SetStatus(enSTATUS_NORMAL);
  tower->m_btnRight.SetStatus(enSTATUS_NORMAL);
  activitytest::Reply(Tower(c.currLayer));
  EXPECT_EQ(tower->Page(), c.page);
  // There are only 100 layers, so a current layer of 250 is held to 100, both in the selection and
  // in the reply the dialog keeps.
  EXPECT_EQ(tower->SelectedLayer(), c.currLayer > 100 ? 100 : c.currLayer);
  EXPECT_EQ(jsonget::as::Int(tower->Kept(), "currLayer"), c.currLayer > 100 ? 100 : c.currLayer);
  for (int k = 0; k < 10; ++k) {
    const bool reached = k < c.reached;
    EXPECT_EQ(tower->m_btnSlots[k].GetStatus(), reached ? enSTATUS_NORMAL : enSTATUS_DISABLED) << k;
    EXPECT_STREQ(tower->m_imgSlotBg[k].GetBgAni(), reached ? "theone_alreadydarebg" : "theone_cannotchallengebg");
    EXPECT_EQ(Text(tower->m_stLayers[k]), "Layer " + std::to_string(c.page * 10 + k + 1));
  }
  EXPECT_EQ(Text(tower->m_stLevel), "Level " + std::to_string(c.page + 1));
  EXPECT_EQ(tower->m_btnLeft.GetStatus(), c.previous ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  EXPECT_EQ(tower->m_btnRight.GetStatus(), c.next ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  EXPECT_EQ(Text(tower->m_stCount), "2/5");
  EXPECT_EQ(Text(tower->m_btnChallenge), Lang(CDlgTheOneNew::kTextChallenge));
  // The current layer's slot is drawn pressed.
  tower->Paint({0, 0}, {0, 0, 1024, 768});
  // Layer 15 gives 14 % 10 = 4, the fifth slot, and layer 100 gives 9. For 250 this sum yields 100
  // % 10 = 0, so the comparison below puts 9 in its place for layers above 100.
  const int pressed = (c.currLayer > 100 ? 100 : c.currLayer - 1) % 10;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(tower->m_btnSlots[k].m_nBgFrame, k == (c.currLayer > 100 ? 9 : pressed) ? enSTATUS_PRESSED : enSTATUS_NORMAL);
  }
}

// The cases are the first layer, which has no previous page, one in the middle, the last layer,
// which has no next page, and one past the end that must look like the last.
INSTANTIATE_TEST_SUITE_P(Layers, TowerLayerTest,
                         ::testing::Values(Layer{1, 0, 1, false, true}, Layer{15, 1, 5, true, true},
                                           Layer{100, 9, 10, true, false}, Layer{250, 9, 10, true, false}));

// Turning a page drops the selected layer to -1, and only a click on a slot sets it again. The
// challenge sends whatever the selection is at that moment.
TEST_F(TowerTest, PagingClearsTheSelectionUntilASlotIsChosen) {
  activitytest::Reply(Tower(15));
  hudtest::Click(tower->m_btnRight);
  EXPECT_EQ(tower->Page(), 2);
  EXPECT_EQ(tower->SelectedLayer(), -1);
  tower->Paint({0, 0}, {0, 0, 1024, 768});
  // With no layer selected the first slot is still drawn pressed. The drawn slot is therefore no
  // guide to the layer a challenge sends, as the -1 in the first body shows.
  EXPECT_EQ(tower->PressedSlot(), 0);
  hudtest::Click(tower->m_btnChallenge);
  hudtest::Click(tower->m_btnLeft);
  // On page 1 slot index 2 stands for layer 1 * 10 + 2 + 1 = 13.
  hudtest::Click(tower->m_btnSlots[2]);
  EXPECT_EQ(tower->SelectedLayer(), 13);
  hudtest::Click(tower->m_btnChallenge);
  ASSERT_TRUE(WaitRequests(CDlgTheOneNew::kOpChallenge, 2));
  const std::vector<Json::Value> bodies = Bodies(CDlgTheOneNew::kOpChallenge);
  EXPECT_EQ(bodies[0], Body(R"({"type":1,"id":-1})"));
  EXPECT_EQ(bodies[1], Body(R"({"type":1,"id":13})"));

  // The bounds: no paging below the first level or above the tenth.
  activitytest::Reply(Tower(1));
  hudtest::Click(tower->m_btnLeft);
  EXPECT_EQ(tower->Page(), 0);
  // Nine clicks lead from page 0 to page 9, and the three extra ones must leave the page there.
  for (int k = 0; k < 12; ++k) hudtest::Click(tower->m_btnRight);
  EXPECT_EQ(tower->Page(), 9);
  EXPECT_EQ(tower->m_btnRight.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(tower->m_btnLeft.GetStatus(), enSTATUS_NORMAL);
}

// Answers come as op 104 with c_op naming the request they belong to. For 1007 only ret 1 leads to
// a reset, and for the reset's own 1031 only ret 0 asks for the tower again.
TEST_F(TowerTest, ARefusalWithRetOneResetsAndItsSuccessAsksAgain) {
  activitytest::Reply(R"({"op":104,"ret":2,"c_op":1007,"errstr":"busy"})");
  activitytest::Reply(R"({"op":104,"ret":1,"c_op":1007,"errstr":"reset"})");
  ASSERT_TRUE(WaitRequests(CDlgTheOneNew::kOpReset, 1));
  EXPECT_TRUE(LastBody(CDlgTheOneNew::kOpReset).isNull());
  activitytest::Reply(R"({"op":104,"ret":3,"c_op":1031,"errstr":"no"})");
  Settle();
  EXPECT_EQ(Count(CDlgTheOneNew::kOpInfo), 0);
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1031})");
  ASSERT_TRUE(WaitRequests(CDlgTheOneNew::kOpInfo, 1));
  Settle();
  // A count of exactly one also covers the first refusal: had ret 2 caused a reset, there would be
  // two.
  EXPECT_EQ(Count(CDlgTheOneNew::kOpReset), 1);
  EXPECT_EQ(Count(CDlgTheOneNew::kOpInfo), 1);
}

struct Accepted {
  const char* reply;
  const char* battle;  // the body of op 1001, or null for none
};

class TowerAcceptedTest : public TowerTest, public ::testing::WithParamInterface<Accepted> {};

SHARES_A_PROCESS(TowerAcceptedTest);

TEST_P(TowerAcceptedTest, AnAcceptedChallengeIsWatchedOnceWhenItsIdIsANumber) {
  // Taken also while the tower is hidden.
  GetUI()->SetShow(tower->GetHandle(), false, false);
  activitytest::Reply(GetParam().reply);
  Settle();
  const std::vector<Json::Value> battles = Bodies(1001);
  if (!GetParam().battle) {
    EXPECT_TRUE(battles.empty());
    return;
  }
  // Accepting the challenge also switches to the battle scene, even though the tower itself was
  // hidden.
  EXPECT_EQ(ActiveScene(), SCENE_BATTLE);
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0], Body(GetParam().battle));
}

// Only a string made up wholly of digits counts as a war id. The second case starts with digits
// but would add another "type" if pasted into a body; "4x", a bare number and a missing field are
// turned down as well.
INSTANTIATE_TEST_SUITE_P(
    WarIds, TowerAcceptedTest,
    ::testing::Values(
        Accepted{R"({"op":1020,"warID":"4242"})", R"({"id":4242,"cityID":0,"round":1,"step":0,"type":1,"arrangMode":1})"},
        Accepted{R"({"op":1020,"warID":"42,\"type\":9"})", nullptr}, Accepted{R"({"op":1020,"warID":"4x"})", nullptr},
        Accepted{R"({"op":1020,"warID":4242})", nullptr}, Accepted{R"({"op":1020})", nullptr}));

TEST_F(TowerTest, TheFightFaceWatchesAndFinishesTheBattleUnderWay) {
  // With the zone an hour ahead, 1700000000, which is 22:13:20 UTC, must read 23:13:20 below.
  WORLD_TIME::s_ZoneSec = 3600;
  // No battle: finishing sends nothing.
  activitytest::Reply(Tower(12));
  hudtest::Click(tower->m_btnFinish);

  activitytest::Reply(Tower(12, true));
  EXPECT_EQ(tower->WarId(), 7007);
  EXPECT_FALSE(tower->m_btnSlots[0].IsVisible());
  EXPECT_FALSE(tower->m_stLevel.IsVisible());
  EXPECT_TRUE(tower->m_btnWatch.IsVisible());
  EXPECT_TRUE(tower->m_btnFinish.IsVisible());
  EXPECT_EQ(Text(tower->m_btnChallenge), Lang(CDlgTheOneNew::kTextWatch));
  EXPECT_EQ(Text(tower->m_stStart), "2023-11-14 23:13:20");
  EXPECT_EQ(Text(tower->m_stEnd), "2023-11-14 23:23:20");
  EXPECT_EQ(Text(tower->m_stFight), "Challenging Layer 13");

  // During a battle the challenge button takes over the watch button's work. Both clicks send op
  // 1001, and the last count in this block shows that no challenge went out.
  hudtest::Click(tower->m_btnChallenge);
  hudtest::Click(tower->m_btnWatch);
  hudtest::Click(tower->m_btnFinish);
  ASSERT_TRUE(WaitRequests(CDlgTheOneNew::kOpFinish, 1));
  EXPECT_EQ(ActiveScene(), SCENE_BATTLE);
  const std::vector<Json::Value> battles = Bodies(1001);
  ASSERT_EQ(battles.size(), 2u);
  for (const Json::Value& battle : battles) {
    // Joining a battle under way asks for round 0, whereas a freshly accepted challenge asks for
    // round 1.
    EXPECT_EQ(battle, Body(R"({"id":7007,"cityID":0,"round":0,"step":0,"type":1,"arrangMode":1})"));
  }
  // The list holds one body although finish was clicked twice, so the click made before there was
  // a battle sent nothing.
  EXPECT_EQ(Bodies(CDlgTheOneNew::kOpFinish), std::vector<Json::Value>{Body(R"({"warID":7007})")});
  EXPECT_EQ(Count(CDlgTheOneNew::kOpChallenge), 0);

  // An accepted finish asks for the tower; code 0 goes back to the panel.
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1029})");
  ASSERT_TRUE(WaitRequests(CDlgTheOneNew::kOpInfo, 1));
  GetUI()->SetParam(tower->GetHandle(), 0, nullptr);
  // Code 0 clears the battle at once, without waiting for the tower it asks for.
  EXPECT_EQ(tower->WarId(), -1);
  EXPECT_TRUE(tower->m_btnSlots[0].IsVisible());
  EXPECT_FALSE(tower->m_btnWatch.IsVisible());
}

TEST_F(TowerTest, EmbattlingOpensTheWeavingListInTowerModeAndRecordsTheTowersRecords) {
  hudtest::Click(tower->m_btnEmbattle);
  auto* weave = hudtest::Make<CDlgWeaveTroop>(CDlgWeaveTroop::IDD);
  ASSERT_NE(weave, nullptr);
  // It is the visibility, rather than the pointer, that ties the dialog to the click on the
  // tower's button.
  EXPECT_TRUE(weave->isVisible());
  EXPECT_EQ(weave->GetMode(), 4);
  hudtest::Click(tower->m_btnRecords);
  auto* records = hudtest::Make<CDlgActionRegister>(CDlgActionRegister::IDD);
  ASSERT_NE(records, nullptr);
  EXPECT_TRUE(records->isVisible());
  ASSERT_TRUE(WaitRequests(1011, 1));
  EXPECT_EQ(LastBody(1011), Body(R"({"type":1})"));
  EXPECT_EQ(Count(CDlgTheOneNew::kOpHeroList), 1);
}

TEST_F(TowerTest, TheNextTimeLineShowsTheTimeUntilItHasPassed) {
  WORLD_TIME::s_ZoneSec = 3600;
  WORLD_TIME::s_LastWorldTimeTick = 1700000000;
  // World time is a base second plus the ticks since it was noted. Setting both here makes the
  // present 1700000000, so the next time below lies 100 seconds ahead.
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());
  activitytest::Reply(Tower(3, false, 1700000100));
  EXPECT_EQ(Text(tower->m_stNextLabel), Lang(CDlgTheOneNew::kTextNext));
  EXPECT_EQ(Text(tower->m_stNextTime), "11-14 23:15:00");  // in the server's zone
  // Nothing refreshes the line by itself; the next showing does.
  platform::ClockAdvanceMs(101000);
  // The clock has moved on 101 seconds, one past the next time, yet the old label stands until
  // paging draws the panel again.
  EXPECT_EQ(Text(tower->m_stNextLabel), Lang(CDlgTheOneNew::kTextNext));
  hudtest::Click(tower->m_btnRight);
  EXPECT_EQ(Text(tower->m_stNextLabel), Lang(CDlgTheOneNew::kTextPassed));
  EXPECT_EQ(Text(tower->m_stNextTime), "");
}

}  // namespace tower_test
