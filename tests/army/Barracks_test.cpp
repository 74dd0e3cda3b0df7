// The barracks against the scripted server: every opening asks for the
// building, whose reply makes one row per soldier type (recruitable, being
// recruited, blocked); MAX from the manor's stock; the slider's costs and
// time; the recruit request and the close on success; a recruiting row's
// countdown on the timers and its speed-up; and the barracks building
// panel's texts, requests and countdown.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "AlertRecord.h"
#include "ArmyTestSupport.h"
#include "SharedProcess.h"
#include "army/DlgBarracks.h"
#include "army/DlgBarracksBuild.h"
#include "army/DlgRecruiters1.h"
#include "army/DlgRecruiters2.h"
#include "army/DlgRecruiters3.h"
#include "RecruitTestSupport.h"
#include "core/GlobalData.h"
#include "hud/HudText.h"
#include "items/DlgItemUse2.h"

namespace barracks_test {

// The tests play the server: they open a dialog, feed it hand-built JSON replies, then read back
// labels, sliders and the raw texts of the requests it sent. World time and the stored stock are
// set before a dialog opens, and the reply comes after, since a hidden panel ignores it.
// Countdowns move by one timer second per Tick, so no test waits for real time. The first fixture
// covers the recruiting list, the second the panel of the building itself.
constexpr int kManor = recruittest::kManor;
// Start and end times in the replies are offsets from this moment, which SetUp makes the world
// time. A remaining time is therefore the offset itself: an end of kNow + 90 leaves 90 seconds.
constexpr int kNow = recruittest::kNow;

// One soldier type of reply 802.
inline Json::Value Soldier(int id, bool can, std::vector<int> resource, const char* reason = "") {
  Json::Value s;
  s["soldierID"] = id;
  s["canRecruit"] = can;
  // Four costs for one soldier, in the order of the manor's stock, then the seconds one soldier
  // takes: {10, 10, 10, 1, 90} shows a time of 00:01:30.
  for (int r : resource) s["resource"].append(r);
  s["reason"] = reason;
  return s;
}
// The times are absolute seconds, not durations. The soldierId decides which row of the reply
// becomes the recruiting one.
inline Json::Value Recruit(int soldierId, int num, int stime, int etime, int queueId) {
  Json::Value r;
  r["soldierID"] = soldierId;
  r["num"] = num;
  r["stime"] = stime;
  r["etime"] = etime;
  r["queueID"] = queueId;
  return r;
}
// Pass a null Json::Value as recruit when nothing is being recruited. With no soldiers the key is
// left out altogether, as append is what creates it. The id 61 comes back in the recruit request
// 813.
inline Json::Value Building(const std::vector<Json::Value>& soldiers, const Json::Value& recruit) {
  Json::Value reply;
  reply["op"] = 802;
  reply["id"] = 61;
  for (const Json::Value& s : soldiers) reply["soldiers"].append(s);
  reply["recruit"] = recruit;
  return reply;
}

// Each test starts with a known stock and world time and a barracks that is not yet opened, so
// that the test chooses when request 801 goes out.
class BarracksTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    recruittest::SetWorldNow();
    Stock({100, 50, 30, 1000});
    barracks = hudtest::Make<CDlgBarracks>(CDlgBarracks::IDD);
    ASSERT_NE(barracks, nullptr);
  }
  // Replaces the manor's whole stored detail, so a test may call it again to override the stock of
  // SetUp. It has to run before the reply that builds the rows, because Max is worked out from it.
  static void Stock(const std::vector<long long>& stock) {
    Json::Value detail;
    detail["op"] = 704;
    detail["id"] = kManor;
    // The cast picks one JsonCpp constructor; where Json::Int64 is a different type from long
    // long, the plain value would be ambiguous.
    for (long long s : stock) detail["stock"].append(static_cast<Json::Int64>(s));
    Vela_GLOBAL_DATA::s_mapJson704[kManor] = detail;
  }
  // Opened as the manor's building panel opens it.
  void Open(int tile) {
    IUI* ui = GetUI();
    ui->SetShow(barracks->GetHandle(), true, true);
    // The parameters carry the manor and the tile that end up in request 801.
    ui->SetParam(barracks->GetHandle(), kManor, HeroParam(tile));
  }
  template <typename T>
  T* Row(int r) {
    // The cast gives null when the row is of another kind, so a null check on the result also
    // tests which kind was built. The pointer is good only until the next 802 reply, which
    // rebuilds the list.
    return dynamic_cast<T*>(barracks->m_page.m_list.GetColObj(r, 0));
  }
  static void Tick() { recruittest::TimerSecond(); }

  CDlgBarracks* barracks = nullptr;
};

SHARES_A_PROCESS(BarracksTest);

TEST_F(BarracksTest, EachOpeningAsksTheBuildingAndItsReplyMakesARowPerSoldierType) {
  Open(4);
  Open(4);
  EXPECT_EQ(Bodies(801), (std::vector<std::string>{R"({"op":801,"manorID":5001,"tileID":4})",
                                                   R"({"op":801,"manorID":5001,"tileID":4})"}));
  EXPECT_EQ(barracks->m_page.Request801(), R"({"op":801,"manorID":5001,"tileID":4})");
  // One reply covers the three kinds: type 1 can be recruited, type 2 cannot but is the one named
  // in recruit, and type 3 is neither, so it is blocked.
  herotest::Reply(Building({Soldier(1, true, {10, 10, 10, 1, 90}), Soldier(2, false, {5, 5, 5, 5, 60}, "Busy"),
                            Soldier(3, false, {20, 0, 0, 2, 3725}, "Needs a level 5 barracks")},
                           Recruit(2, 40, kNow - 100, kNow + 3626, 77)));
  ASSERT_EQ(barracks->m_page.m_list.GetRowCount(), 3);
  ASSERT_NE(Row<CDlgRecruiters1>(0), nullptr);
  ASSERT_NE(Row<CDlgRecruiters2>(1), nullptr);
  ASSERT_NE(Row<CDlgRecruiters3>(2), nullptr);
  EXPECT_EQ(Text(Row<CDlgRecruiters1>(0)->m_stName), HudText(5000101));
  EXPECT_TRUE(Shows(Row<CDlgRecruiters1>(0)->m_imgIcon, 8, 1));
  EXPECT_STREQ(Row<CDlgRecruiters1>(0)->m_stTime.GetWindowText(), "00:01:30");

  CDlgRecruiters2* recruiting = Row<CDlgRecruiters2>(1);
  EXPECT_EQ(Text(recruiting->m_stNum), FillNumbers(getSysResManager()->GetIniString(57, 600, 63), {40}));
  EXPECT_EQ(recruiting->Remaining(), 3626);
  EXPECT_STREQ(recruiting->m_stTime.GetWindowText(), "01:00:26");
  // The position counts elapsed seconds, not percent: recruiting began at kNow - 100, so it stands
  // at 100 of 3726.
  EXPECT_EQ(recruiting->m_progress.GetPos(), 100);

  CDlgRecruiters3* blocked = Row<CDlgRecruiters3>(2);
  EXPECT_EQ(Text(blocked->m_stReason), "Needs a level 5 barracks");
  EXPECT_STREQ(blocked->m_stCost[0].GetWindowText(), "20");
  // 3725 seconds are 3600 + 120 + 5.
  EXPECT_STREQ(blocked->m_stTime.GetWindowText(), "01:02:05");
  EXPECT_EQ(blocked->m_btnRecruit.GetStatus(), enSTATUS_DISABLED);

  // A reply naming another soldier type as recruiting shows this one
  // blocked; one without soldiers leaves the list empty.
  herotest::Reply(Building({Soldier(2, false, {5, 5, 5, 5, 60}, "Busy")}, Recruit(4, 1, kNow, kNow + 5, 78)));
  ASSERT_NE(Row<CDlgRecruiters3>(0), nullptr);
  herotest::Reply(R"({"op":802,"id":61})");
  EXPECT_EQ(barracks->m_page.m_list.GetRowCount(), 0);
}

struct MaxCase {
  const char* name;
  std::vector<long long> stock;
  std::vector<int> costs;
  // False removes the manor's stored detail, so the row has no stock to reckon with and Max is 0.
  bool stored;
  int max;
  // A Max above 1 gives the range 1 to Max. A Max of 0 or 1 leaves 0 to 100.
  int sliderMin;  // the range after the row is shown
  int sliderMax;
};

// Max is the smallest stock / cost in whole numbers, at most 100, and a cost of 0 is skipped. In
// the first case 100/10, 50/10, 30/10 and 1000/1 give 10, 5, 3 and 1000, so Max is 3; in Zero,
// 5/10 gives 0. The huge stock does not fit 32 bits and must still end at the cap.
const MaxCase kMaxCases[] = {
    {"Stock", {100, 50, 30, 1000}, {10, 10, 10, 1}, true, 3, 1, 3},
    {"CappedAtAHundred", {100000, 100000, 100000, 100000}, {1, 1, 1, 1}, true, 100, 1, 100},
    {"ZeroCostDoesNotLimit", {100, 0, 30, 1000}, {10, 0, 10, 1}, true, 3, 1, 3},
    {"NothingCosts", {0, 0, 0, 0}, {0, 0, 0, 0}, true, 100, 1, 100},
    {"Zero", {5, 50, 30, 1000}, {10, 10, 10, 1}, true, 0, 0, 100},
    {"One", {10, 50, 30, 1000}, {10, 10, 10, 1}, true, 1, 0, 100},
    {"NoStoredManor", {100, 50, 30, 1000}, {10, 10, 10, 1}, false, 0, 0, 100},
    {"HugeStock", {5000000000LL, 5000000000LL, 5000000000LL, 5000000000LL}, {1, 1, 1, 1}, true, 100, 1, 100},
};

class BarracksMaxTest : public BarracksTest, public ::testing::WithParamInterface<MaxCase> {};

SHARES_A_PROCESS(BarracksMaxTest);

TEST_P(BarracksMaxTest, MaxIsWhatTheStockPaysForAndSetsTheSliderRange) {
  const MaxCase& c = GetParam();
  Stock(c.stock);
  // The entry was stored by SetUp and again just above, so it has to be erased after both.
  if (!c.stored) Vela_GLOBAL_DATA::s_mapJson704.erase(kManor);
  Open(4);
  std::vector<int> resource = c.costs;
  // The fifth value is the time and must not limit Max; it has no counterpart in the stock.
  resource.push_back(90);
  herotest::Reply(Building({Soldier(1, true, resource)}, Json::Value()));
  CDlgRecruiters1* row = Row<CDlgRecruiters1>(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Max(), c.max);
  EXPECT_STREQ(row->m_stMax.GetWindowText(), std::to_string(c.max).c_str());
  EXPECT_EQ(row->m_slider.m_nMin, c.sliderMin);
  EXPECT_EQ(row->m_slider.m_nMax, c.sliderMax);
  // The number starts at 1 whatever Max is, even at 0.
  EXPECT_EQ(row->Number(), 1);
  EXPECT_EQ(row->m_slider.GetValue(), 1);
  EXPECT_EQ(row->m_editNum.GetText(), "1");
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Stocks, BarracksMaxTest, ::testing::ValuesIn(kMaxCases),
                         [](const ::testing::TestParamInfo<MaxCase>& info) { return info.param.name; });

TEST_F(BarracksTest, TheSliderShowsCostsAndTimeAndARecruitClosesTheBarracksOnSuccess) {
  testsupport::AlertRecord alerts;
  Stock({1000, 1000, 1000, 1000});
  Open(4);
  herotest::Reply(Building({Soldier(3, true, {10, 4, 0, 1, 90})}, Json::Value()));
  CDlgRecruiters1* row = Row<CDlgRecruiters1>(0);
  ASSERT_NE(row, nullptr);
  row->m_slider.UserDragTo(7);
  EXPECT_EQ(row->m_editNum.GetText(), "7");
  // 7 soldiers at 90 seconds each are 630 seconds. The costs below are multiplied the same way: 7
  // * 10, 7 * 4 and 7 * 0.
  EXPECT_STREQ(row->m_stTime.GetWindowText(), "00:10:30");
  EXPECT_STREQ(row->m_stCost[0].GetWindowText(), "70");
  EXPECT_STREQ(row->m_stCost[1].GetWindowText(), "28");
  EXPECT_STREQ(row->m_stCost[2].GetWindowText(), "0");
  hudtest::Click(row->m_btnRecruit);
  // MAX does not depend on where the slider stands; the labels follow the
  // slider only.
  hudtest::Click(row->m_btnMax);
  // The costs 10, 4 and 1 against 1000 allow 100, 250 and 1000, so 100 is both what the stock pays
  // for and the cap.
  EXPECT_EQ(row->Number(), 100);
  EXPECT_EQ(row->m_editNum.GetText(), "100");
  EXPECT_STREQ(row->m_stTime.GetWindowText(), "00:10:30");
  hudtest::Click(row->m_btnRecruit);
  EXPECT_EQ(Bodies(813), (std::vector<std::string>{R"({"id":61,"soldierID":3,"num":7,"model":1})",
                                                   R"({"id":61,"soldierID":3,"num":100,"model":1})"}));
  // Reply 104 names the request it answers in c_op and succeeds with ret 0. Neither a refused 813
  // nor a success for another request may close the barracks.
  herotest::Reply(R"({"op":104,"ret":5,"c_op":813,"errstr":"Not enough wood."})");
  EXPECT_TRUE(barracks->IsVisible());
  herotest::Reply(R"({"op":104,"ret":0,"c_op":801})");
  EXPECT_TRUE(barracks->IsVisible());
  // Remembers the alerts shown so far, so that the last check sees only what the successful
  // recruit adds.
  const std::vector<std::string> refused = alerts.texts;
  herotest::Reply(R"({"op":104,"ret":0,"c_op":813})");
  EXPECT_FALSE(barracks->isVisible());
  // The player is told what began, once: the barracks closes on the manor.
  alerts.texts.erase(alerts.texts.begin(), alerts.texts.begin() + static_cast<std::ptrdiff_t>(refused.size()));
  EXPECT_EQ(alerts.texts, (std::vector<std::string>{"100 Archers are being recruited."}));
}

TEST_F(BarracksTest, ARecruitingRowCountsDownOnTheTimerAndSpeedsUpItsQueue) {
  Open(4);
  // Recruiting began 10 seconds ago and ends in 3, so the first tick leaves 2 seconds and 11
  // elapsed.
  herotest::Reply(Building({Soldier(2, false, {5, 5, 5, 5, 60})}, Recruit(2, 40, kNow - 10, kNow + 3, 77)));
  CDlgRecruiters2* row = Row<CDlgRecruiters2>(0);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->TimerId(), 0);
  Tick();
  EXPECT_STREQ(row->m_stTime.GetWindowText(), "00:00:02");
  EXPECT_EQ(row->m_progress.GetPos(), 11);
  Tick();
  Tick();
  EXPECT_EQ(row->Remaining(), 0);
  // The third tick reaches 0 but leaves the timer running; the fourth one stops it.
  EXPECT_NE(row->TimerId(), 0);
  Tick();  // nothing is asked when it ends
  EXPECT_EQ(row->TimerId(), 0);
  // The only request is the one from opening. The building panel differs here: it asks again when
  // its countdown ends.
  EXPECT_EQ(Ops(), (std::vector<int>{801}));

  Mark();
  hudtest::Click(row->m_btnSpeedUp);
  auto* chooser = hudtest::Make<CDlgItemUse2>(CDlgItemUse2::IDD);
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->IsVisible());
  EXPECT_EQ(chooser->TargetKind(), CDlgItemUse2::kTargetQueue);
  // The chooser is handed the barracks' own 801 request as its refresh text.
  EXPECT_EQ(chooser->RefreshText(), R"({"op":801,"manorID":5001,"tileID":4})");
  EXPECT_EQ(Bodies(1305), (std::vector<std::string>{R"({"type":5})"}));
}

TEST_F(BarracksTest, ARowPastItsEndStopsAtTheFirstTickAndRebuildingWithRunningTimersIsClean) {
  Open(4);
  herotest::Reply(Building({Soldier(2, false, {5, 5, 5, 5, 60})}, Recruit(2, 40, kNow - 100, kNow - 20, 77)));
  CDlgRecruiters2* row = Row<CDlgRecruiters2>(0);
  ASSERT_NE(row, nullptr);
  // The end lies 20 seconds back, and the negative remainder is shown as zero. With nothing left
  // to count, the first tick stops the timer.
  EXPECT_STREQ(row->m_stTime.GetWindowText(), "00:00:00");
  Tick();
  EXPECT_EQ(row->TimerId(), 0);

  // Rows with running timers go with the list; the timers go with them.
  const Json::Value running = Building({Soldier(2, false, {5, 5, 5, 5, 60}), Soldier(2, false, {5, 5, 5, 5, 60})},
                                       Recruit(2, 40, kNow, kNow + 500, 77));
  // Both soldiers match the one recruit entry, so two rows with timers are built. They are then
  // replaced while running and finally cleared, and the later ticks must not reach a row that is
  // gone. The row pointer taken above is no longer valid from here on.
  herotest::Reply(running);
  Tick();
  herotest::Reply(running);
  herotest::Reply(R"({"op":802,"soldiers":[]})");
  Tick();
  Tick();
  EXPECT_EQ(barracks->m_page.m_list.GetRowCount(), 0);
}

// The panel is already shown for tile 4 when a test begins, and each test supplies the 802 reply
// itself.
class BuildingPanelTest : public armytest::ArmySuiteT<true> {
 protected:
  void SetUp() override {
    armytest::ArmySuiteT<true>::SetUp();
    recruittest::SetWorldNow();
    panel = hudtest::Make<CDlgBarracksBuild>(CDlgBarracksBuild::IDD);
    ASSERT_NE(panel, nullptr);
    GetUI()->SetShow(panel->GetHandle(), true, true);
    GetUI()->SetParam(panel->GetHandle(), kManor, HeroParam(4));
  }
  // A negative level leaves the level out. The upgrade times and queue are written only for status
  // 1, an upgrade under way that began 30 seconds ago and has left seconds to go.
  static std::string Reply802(int level, int status, bool canBuild, int left, int queueId = 0) {
    Json::Value r;
    r["op"] = 802;
    r["id"] = 61;
    r["type"] = 9;
    if (level >= 0) r["level"] = level;
    r["status"] = status;
    r["canBuild"] = canBuild;
    r["reason"] = "The mansion is too low.";
    // The four needs are sent as strings, while the time after them is a number.
    for (const char* need : {"100", "200", "300", "40"}) r["upgradeRequire"].append(need);
    r["upgradeRequire"].append(90);
    if (status == 1) {
      r["upgrade"]["stime"] = kNow - 30;
      r["upgrade"]["etime"] = kNow + left;
      r["upgrade"]["queueID"] = queueId;
    }
    return Json::FastWriter().write(r);
  }
  static void Tick() { recruittest::TimerSecond(); }
  CDlgBarracksBuild* panel = nullptr;
};

SHARES_A_PROCESS(BuildingPanelTest);

TEST_F(BuildingPanelTest, TheNextLevelTextStopsAfterLevelTwentyAndTheButtonsFollowTheState) {
  herotest::Reply(Reply802(20, 0, true, 0));
  EXPECT_EQ(Text(panel->m_stNext), FillNumbers(getSysResManager()->GetIniString(57, 600, 62), {21}));
  EXPECT_EQ(Text(panel->m_stType), HudText(21000901));
  EXPECT_STREQ(panel->m_stRequire[1].GetWindowText(), "200");
  EXPECT_STREQ(panel->m_stTime.GetWindowText(), "00:01:30");
  EXPECT_TRUE(panel->m_btnUpgrade.IsVisible());
  EXPECT_FALSE(panel->m_btnSpeedUp.IsVisible());
  EXPECT_FALSE(panel->m_btnRecruit.IsVisible());
  // Emptied first, so that a text written for level 21 would show up; the label has to stay empty.
  panel->m_stNext.SetWindowText("");
  herotest::Reply(Reply802(21, 0, true, 0));
  EXPECT_STREQ(panel->m_stNext.GetWindowText(), "");

  herotest::Reply(Reply802(7, 0, false, 0));
  EXPECT_EQ(Text(panel->m_stReason), "The mansion is too low.");
  // At level 7 with building not allowed, the reason is shown and the next level text is not
  // written.
  EXPECT_STREQ(panel->m_stNext.GetWindowText(), "");
  EXPECT_EQ(panel->m_btnUpgrade.GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(panel->m_btnTakeDown.GetStatus(), 0);

  herotest::Reply(Reply802(7, 1, false, 60, 88));
  EXPECT_EQ(Text(panel->m_stNext), FillNumbers(getSysResManager()->GetIniString(57, 600, 61), {8}));
  EXPECT_TRUE(panel->m_btnFinish.IsVisible());
  EXPECT_FALSE(panel->m_btnUpgrade.IsVisible());
  EXPECT_TRUE(panel->m_progress.IsVisible());
  // 30 seconds have elapsed out of 30 + 60.
  EXPECT_EQ(panel->m_progress.GetPos(), 30);
}

TEST_F(BuildingPanelTest, TheBuildingRequestsCarryTheBuildingAndTheQueue) {
  // Status 0 brings no queue, so only upgrade, batch and take down have something to send.
  herotest::Reply(Reply802(3, 0, true, 0));
  hudtest::Click(panel->m_btnUpgrade);
  hudtest::Click(panel->m_btnBatch);
  hudtest::Click(panel->m_btnTakeDown);
  // Without a queue, speed-up, finish and cancel send nothing.
  hudtest::Click(panel->m_btnSpeedUp);
  hudtest::Click(panel->m_btnFinish);
  hudtest::Click(panel->m_btnCancel);
  herotest::Reply(Reply802(3, 1, false, 60, 88));
  hudtest::Click(panel->m_btnSpeedUp);
  hudtest::Click(panel->m_btnFinish);
  hudtest::Click(panel->m_btnCancel);
  EXPECT_EQ(Bodies(805), (std::vector<std::string>{R"({"op":805,"id":61})"}));
  EXPECT_EQ(Bodies(817), (std::vector<std::string>{R"({"op":817,"id":61,"manorID":5001})"}));
  EXPECT_EQ(Bodies(807), (std::vector<std::string>{R"({"op":807,"id":61})"}));
  const std::string finish = R"({"op":815,"queueID":88,"moneyType":0,"confirm":1})";
  // Speed-up and finish send the same request, hence the text twice.
  EXPECT_EQ(Bodies(815), (std::vector<std::string>{finish, finish}));
  EXPECT_EQ(Bodies(811), (std::vector<std::string>{R"({"op":811,"queueID":88})"}));
}

TEST_F(BuildingPanelTest, ANinetySecondUpgradeCountsDownThenAsksForTheTileOnce) {
  herotest::Reply(Reply802(3, 1, false, 90, 88));
  EXPECT_EQ(panel->Remaining(), 90);
  ASSERT_NE(panel->TimerId(), 0);
  Tick();
  EXPECT_STREQ(panel->m_stTime.GetWindowText(), "00:01:29");
  for (int i = 0; i < 89; ++i) Tick();
  EXPECT_EQ(panel->Remaining(), 0);
  // Reaching 0 sends nothing yet, and the empty list also shows that opening the panel did not ask
  // for the tile.
  EXPECT_EQ(Bodies(801), std::vector<std::string>{});
  // The extra ticks prove that the request goes out once and that the timer is then off.
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(Bodies(801), (std::vector<std::string>{R"({"op":801,"manorID":5001,"tileID":4})"}));
  EXPECT_EQ(panel->TimerId(), 0);
}

TEST_F(BuildingPanelTest, AnotherTileStopsTheCountdownAndTheBuildingsOwnIdLeavesIt) {
  herotest::Reply(Reply802(3, 1, false, 90, 88));
  GetUI()->SetParam(panel->GetHandle(), kManor, HeroParam(61));  // the building id of the reply
  EXPECT_NE(panel->TimerId(), 0);
  GetUI()->SetParam(panel->GetHandle(), kManor, HeroParam(5));
  EXPECT_EQ(panel->TimerId(), 0);
  // The tile change has stopped the timer, so the reply is given again before the stop code is
  // tried.
  herotest::Reply(Reply802(3, 1, false, 90, 88));
  GetUI()->SetParam(panel->GetHandle(), CDlgBarracksBuild::kCodeStop, nullptr);
  EXPECT_EQ(panel->TimerId(), 0);
  // A hidden panel takes no reply.
  GetUI()->SetShow(panel->GetHandle(), false, false);
  herotest::Reply(Reply802(3, 1, false, 90, 88));
  EXPECT_EQ(panel->TimerId(), 0);
}

}  // namespace barracks_test
