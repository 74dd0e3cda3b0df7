// The recruit queue: rows from a manor detail, ticked as the manor map
// ticks them; ended rows leave the list, each once; finishing all with gold
// after the price is confirmed; a hidden queue ignores manor details; a
// row's speed-up opens the speed-up item chooser on its queue.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "ArmyTestSupport.h"
#include "RecruitTestSupport.h"
#include "SharedProcess.h"
#include "army/DlgRecruitListInside.h"
#include "army/DlgRecruitQueue.h"
#include "hud/HudText.h"
#include "items/DlgItemUse2.h"
#include "items/DlgItemUse2ListInsideBG.h"

namespace recruit_queue_test {

// Every start and end time below is an offset from kNow, so the seconds a row has left can be read
// straight from its tile: kNow + 50 leaves 50.
constexpr int kManor = recruittest::kManor;
constexpr int kNow = recruittest::kNow;

// stime and etime are world-clock seconds, and queueId is the number by which the tests recognise
// the row.
inline Json::Value Tile(int type, int level, int soldierId, int num, int stime, int etime, int queueId) {
  Json::Value tile;
  tile["houseType"] = type;
  tile["houseLv"] = level;
  // A tile with soldier id 0 gets no "recruit" key at all, which stands for a building that trains
  // nobody and must yield no row.
  if (soldierId == 0) return tile;
  tile["recruit"]["soldierID"] = soldierId;
  tile["recruit"]["num"] = num;
  tile["recruit"]["stime"] = stime;
  tile["recruit"]["etime"] = etime;
  tile["recruit"]["queueID"] = queueId;
  return tile;
}
inline Json::Value Detail(const std::vector<Json::Value>& tiles) {
  Json::Value detail;
  detail["op"] = 704;
  detail["id"] = kManor;
  // Set as an array first, so that a detail without tiles still carries an empty array and not a
  // null.
  detail["tiles"] = Json::Value(Json::arrayValue);
  for (const Json::Value& t : tiles) detail["tiles"].append(t);
  return detail;
}

class RecruitQueueTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    // Tick moves the clock and the tests share a process, so each test has to set the world back
    // to kNow before it builds its rows.
    recruittest::SetWorldNow();
    queue = hudtest::Make<CDlgRecruitQueue>(CDlgRecruitQueue::IDD);
    ASSERT_NE(queue, nullptr);
  }
  // Shown as the manor's quick-do panel shows it.
  void Show(const Json::Value& detail) {
    // Shown before the detail is handed over, because a hidden queue ignores manor details. The
    // detail goes by address and is often a temporary, so it is valid only until this call
    // returns.
    GetUI()->SetShow(queue->GetHandle(), true, true);
    GetUI()->SetParam(queue->GetHandle(), CDlgRecruitQueue::kCodeDetail, const_cast<Json::Value*>(&detail));
  }
  // One second of the manor map's timer.
  void Tick() {
    // The clock steps before the timer call, so the row sees the new second: 3726 seconds left
    // read as 3725 after one tick.
    platform::ClockAdvanceMs(1000);
    queue->OnTimer(0, nullptr);
  }
  // The ids come in row order, so a comparison checks the order as well as which rows are left.
  std::vector<int> Queues() {
    std::vector<int> ids;
    for (CDlgRecruitListInside* row : queue->Rows()) ids.push_back(row->Record().queueID);
    return ids;
  }

  CDlgRecruitQueue* queue = nullptr;
};

SHARES_A_PROCESS(RecruitQueueTest);

TEST_F(RecruitQueueTest, RowsComeFromTheRecruitingTilesAndShowTheirTextsAtTheFirstTick) {
  // The middle tile recruits nothing and is skipped; the other two keep the order of the tiles.
  Show(Detail({Tile(9, 3, 2, 40, kNow - 74, kNow + 3726, 71), Tile(1, 5, 0, 0, 0, 0, 0),
               Tile(11, 2, 6, 5, kNow - 10, kNow + 50, 72)}));
  EXPECT_EQ(Queues(), (std::vector<int>{71, 72}));
  EXPECT_EQ(queue->m_list.GetRowCount(), 2);
  EXPECT_EQ(queue->m_btnFinish.GetStatus(), 0);
  CDlgRecruitListInside* row = queue->Rows()[0];
  EXPECT_STREQ(row->m_stTime.GetWindowText(), "");  // written at the first tick
  // The elapsed seconds, kNow - (kNow - 74) = 74, are set when the row is built, unlike its texts.
  EXPECT_EQ(row->m_progress.GetPos(), 74);
  Tick();
  // One second after kNow, 3725 are left: 3600 + 2 * 60 + 5.
  EXPECT_STREQ(row->m_stTime.GetWindowText(), "01:02:05");
  EXPECT_EQ(Text(row->m_stBuilding), HudText(21000901) + std::string("(Lv.3)"));
  EXPECT_EQ(Text(row->m_stSoldier), "Training " + std::string(HudText(5000201)) + " (40)");

  // A second detail replaces the rows instead of adding to them, and with none left there is
  // nothing to finish.
  Show(Detail({Tile(1, 5, 0, 0, 0, 0, 0)}));
  EXPECT_EQ(queue->m_list.GetRowCount(), 0);
  EXPECT_EQ(queue->m_btnFinish.GetStatus(), enSTATUS_DISABLED);
}

TEST_F(RecruitQueueTest, RowsEndingAtOneTickAreEachRemovedOnceAndTheOthersStay) {
  Show(Detail({Tile(9, 1, 1, 1, kNow - 5, kNow + 2, 71), Tile(9, 1, 1, 1, kNow - 5, kNow + 9, 72),
               Tile(9, 1, 1, 1, kNow - 5, kNow + 2, 73), Tile(9, 1, 1, 1, kNow - 50, kNow - 3, 74)}));
  // The row already past its end goes at the first tick, its texts unwritten.
  CDlgRecruitListInside* ended = queue->Rows()[3];
  // The time left is not clamped at zero: an end three seconds before kNow gives -3.
  EXPECT_EQ(ended->Remaining(), -3);
  Tick();
  EXPECT_EQ(Queues(), (std::vector<int>{71, 72, 73}));
  // Rows 71 and 73 started with 2 seconds; this second tick brings them to 0, and they still stay
  // listed for one more tick.
  Tick();
  EXPECT_EQ(Queues(), (std::vector<int>{71, 72, 73}));
  Tick();  // finds 71 and 73 at 0: both go
  EXPECT_EQ(Queues(), (std::vector<int>{72}));
  EXPECT_EQ(queue->m_list.GetRowCount(), 1);
  // The list control and Rows() must drop the same rows, or the control would show one the queue
  // no longer holds.
  EXPECT_EQ(queue->m_list.GetColObj(0, 0), queue->Rows()[0]);
}

TEST_F(RecruitQueueTest, FinishingAllAsksThePriceAndPaysOnlyAfterTheConfirmation) {
  testsupport::ScriptedMessageBox boxes;
  Show(Detail({Tile(9, 3, 2, 40, kNow - 74, kNow + 3726, 71)}));
  // The click sends request 823 with confirm 0, which only asks the price; the 824 reply then
  // opens the box.
  hudtest::Click(queue->m_btnFinish);
  herotest::Reply(R"({"op":824,"needGold":30})");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Gb(FillNumbers(getSysResManager()->GetIniString(57, 600, 84), {30}).c_str()));
  ASSERT_TRUE(boxes.Answer(0));  // cancel sends nothing
  herotest::Reply(R"({"op":824,"needGold":30})");
  ASSERT_TRUE(boxes.Answer(1));
  EXPECT_TRUE(queue->GoldConfirmed());
  // Just two requests for two answers: the click's with confirm 0 and the accepted box's with
  // confirm 1. The cancelled box left no trace.
  EXPECT_EQ(Bodies(823), (std::vector<std::string>{R"({"manorID":5001,"moneyType":0,"confirm":0})",
                                                   R"({"manorID":5001,"moneyType":0,"confirm":1})"}));
  Mark();
  herotest::Reply(R"({"op":104,"ret":0,"c_op":823})");
  EXPECT_FALSE(queue->IsVisible());
  EXPECT_FALSE(queue->GoldConfirmed());
  // Mark() came after the payment request, so this 201 was sent in response to the success reply.
  EXPECT_EQ(Ops(), (std::vector<int>{201}));
}

TEST_F(RecruitQueueTest, ARefusedFinishLeavesTheQueueOpenAndStillRefreshesAPayment) {
  testsupport::ScriptedMessageBox boxes;
  Show(Detail({Tile(9, 3, 2, 40, kNow - 74, kNow + 3726, 71)}));
  // This refusal comes before any gold was confirmed; the queue stays usable and can still take a
  // price.
  herotest::Reply(R"({"op":104,"ret":6,"c_op":823,"errstr":"No."})");
  EXPECT_TRUE(queue->IsVisible());
  herotest::Reply(R"({"op":824,"needGold":30})");
  ASSERT_TRUE(boxes.Answer(1));
  Mark();
  herotest::Reply(R"({"op":104,"ret":6,"c_op":823,"errstr":"No."})");
  EXPECT_TRUE(queue->IsVisible());
  // A refusal clears the confirmation just as a success does, so it does not carry over to the
  // next attempt.
  EXPECT_FALSE(queue->GoldConfirmed());
  EXPECT_EQ(Ops(), (std::vector<int>{201}));
}

TEST_F(RecruitQueueTest, AHiddenQueueIgnoresManorDetailsAndAShownOneRebuilds) {
  Show(Detail({Tile(9, 3, 2, 40, kNow - 74, kNow + 3726, 71)}));
  herotest::Reply(Detail({Tile(9, 3, 2, 40, kNow, kNow + 60, 81), Tile(9, 3, 2, 40, kNow, kNow + 60, 82)}));
  EXPECT_EQ(Queues(), (std::vector<int>{81, 82}));
  GetUI()->SetShow(queue->GetHandle(), false, false);
  herotest::Reply(Detail({Tile(9, 3, 2, 40, kNow, kNow + 60, 91)}));
  // The price reply is sent to the hidden queue as well, and the rows must still be those of the
  // last detail it took while shown.
  herotest::Reply(R"({"op":824,"needGold":30})");
  EXPECT_EQ(Queues(), (std::vector<int>{81, 82}));
  Show(Detail({Tile(9, 3, 2, 40, kNow, kNow + 60, 91)}));
  EXPECT_EQ(Queues(), (std::vector<int>{91}));
}

TEST_F(RecruitQueueTest, ARowsSpeedUpOpensTheChooserOnItsQueue) {
  Show(Detail({Tile(9, 3, 2, 40, kNow - 74, kNow + 3726, 71)}));
  hudtest::Click(queue->Rows()[0]->m_btnSpeedUp);
  auto* chooser = hudtest::Make<CDlgItemUse2>(CDlgItemUse2::IDD);
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->IsVisible());
  EXPECT_EQ(chooser->TargetKind(), CDlgItemUse2::kTargetQueue);
  EXPECT_EQ(chooser->RefreshText(), "");
  EXPECT_EQ(Bodies(1305), (std::vector<std::string>{R"({"type":5})"}));
  // The reply repeats type 5 from the request and offers one item, from which the chooser builds
  // its first row.
  herotest::Reply(R"({"op":1306,"type":5,"quicks":[{"id":901,"itemID":41,"num":3,"goodsID":14,"price":25}]})");
  auto* row = dynamic_cast<CDlgItemUse2ListInsideBG*>(chooser->m_list.GetColObj(0, 0));
  ASSERT_NE(row, nullptr);
  // 901 is the entry's own id, not its itemID 41; num is 1 although 3 are held, and 71 is the
  // queue of the row clicked.
  EXPECT_EQ(row->UseRequest(), R"({"id":901, "args":{"num":1, "queueID":71}})");
}

}  // namespace recruit_queue_test
