// The scene-change bar and the holdings list: the requests each tab sends
// and the counts against the science limits, the manor rows (queues, city
// pictures), the hero rows' march countdowns with the test clock, entering
// a manor and examining a hero.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineDevice.h"
#include "HudTestSupport.h"
#include "RecordingNetHooks.h"
#include "RecordingParamDialog.h"
#include "Scenes.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GameMapObj.h"
#include "core/ImageObj.h"
#include "core/GlobalData.h"
#include "core/NetDataCenter.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/scenes/MapCitysObj.h"
#include "engine/GameDataSet.h"
#include "hud/DlgAga.h"
#include "hud/DlgAgaInside.h"
#include "hud/DlgCropland.h"
#include "hud/DlgCroplandInside.h"
#include "hud/DlgHoldList.h"
#include "hud/DlgSceneChange.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"

namespace holdlist_test {

// Checks what the holdings list requests, shows and counts. Replies arrive in two ways: the server
// fixture logs in to a scripted server and passes queued replies on to the dialogs itself, while
// the other tests mostly parse JSON text and hand it straight to the UI. Both rest on a small city
// table that is filled before the list is made, because the rows take city names and pictures from
// it. The tests then fetch row dialogs by number and read their controls. The countdown tests put
// the program's clock under manual control, whereas Deliver waits on the real steady clock.
constexpr int kWaitMs = 10000;

// Malformed text is reported as a non-fatal failure that prints it, and the value is still
// returned, so the calling test runs on.
Json::Value Parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), v)) << text;
  return v;
}

// Two cities of the table: 101 of type 2, 102 of a type no picture has.
void FillCityTable() {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  // Replaces the whole table, so however many tests ran before in this process, it holds exactly
  // two rows.
  table.assign(2, CITY_ITEM());
  table[0].iCityID = 101;
  table[0].iType = 2;
  table[0].strName = "Riverford";
  table[1].iCityID = 102;
  table[1].iType = 40;
  table[1].strName = "Hillgate";
  // Maps each city's id to its index in the table above, so 101 goes to 0 and 102 to 1; reordering
  // the rows means changing this too.
  Vela_GLOBAL_DATA::s_mapCitys = {{101, 0}, {102, 1}};
}

// The row's dialog is the object in column 0. The cast gives null when the object is of another
// type, so a test should check the result before using it.
template <typename Row>
Row* RowOf(CCtrlList& list, int row) {
  return dynamic_cast<Row*>(list.GetColObj(row, 0));
}

class HoldListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillCityTable();
    list = hudtest::Make<CDlgHoldList>(CDlgHoldList::IDD);
    ASSERT_NE(list, nullptr);
  }
  // The dialogs are given the address of a local value, which exists only until this call returns.
  void Reply(const std::string& text) {
    Json::Value v = Parse(text);
    GetUI()->newNetPackage(&v);
  }
  CDlgAgaInside* Hero(int row) { return RowOf<CDlgAgaInside>(list->m_dlgAga.m_list, row); }
  CDlgCroplandInside* Manor(int row) { return RowOf<CDlgCroplandInside>(list->m_dlgCropland.m_list, row); }
  // Asks for the handle by dialog id. The tests use it on the list SetUp already made, so it
  // relies on CreateDialog answering with that dialog's handle.
  int ListHandle() { return GetUI()->CreateDialog(CDlgHoldList::IDD, 0); }

  hudtest::Screen screen;
  CDlgHoldList* list = nullptr;
};

// Against the scripted server: each tab asks for its list and then the
// science list; the count text follows the science reply.
class HoldListServerTest : public HoldListTest {
 protected:
  HoldListServerTest() : hooks(false) {}
  void SetUp() override {
    HoldListTest::SetUp();
    // Keyed by request op; each answer's op is one higher, as 701 is answered by 702. The manors
    // cover a complete entry, one with two amounts and no queue, and one with a single queue in a
    // city outside the table.
    const std::string script = R"({"replies": {
      "701": [{"body": {"op": 702, "manors": [
          {"id": 1, "name": "North farm", "cityID": 101, "resource": [10, 20, 30, 40], "queue": ["1/2", "0/1"]},
          {"id": 2, "name": "Old mill", "cityID": 102, "resource": [1, 2]},
          {"id": 3, "name": "Far field", "cityID": 999, "resource": [5, 6, 7, 8], "queue": ["2/2"]}]}}],
      "401": [{"body": {"op": 402, "heroes": [{"id": 7, "name": "Lan"}, {"id": 8, "name": "Wei"}]}}],
      "221": [{"body": {"op": 222, "techs": [{"id": 3, "level": 9}, {"id": 10, "level": 4}]}}]}})";
    ASSERT_TRUE(server.Start(script));
    ASSERT_TRUE(testsupport::LogInToScriptedServer(server));
    // Discards what the login left in the queue, so that the replies delivered later belong to the
    // test's own requests.
    DrainQueue();
  }
  // TearDown runs before the fixture's members are destroyed, so the network centre shuts down
  // while the server and the hooks still exist.
  void TearDown() override { Center().Shutdown(); }
  CNetDataCenter& Center() { return testsupport::NetCenter(); }

  void DrainQueue() {
    Json::Value v;
    while (Center().read_FrontNetData(v)) Center().remove_FrontNetData();
  }
  // The next queued reply, handed to every dialog as the frame loop does.
  bool Deliver(int op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Json::Value v;
      if (Center().read_FrontNetData(v)) {
        Center().remove_FrontNetData();
        // Replies other than the awaited one are handed on as well, so the dialogs see everything
        // in queue order. The loop goes straight to the next reply and sleeps only when the queue
        // is empty.
        GetUI()->newNetPackage(&v);
        if (jsonget::Int(v, "op") == op) return true;
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The list and science requests the server received, in order.
  std::vector<int> RequestOps() {
    // Built from all the server's events, not just the new ones, so a later check must list the
    // earlier requests again. Other ops, such as those of the login, are left out.
    std::vector<int> ops;
    for (const Json::Value& e : server.Events()) {
      const int op = jsonget::Int(e, "op");
      if (jsonget::String(e, "event") == "frame" && (op == 401 || op == 701 || op == 221)) ops.push_back(op);
    }
    return ops;
  }

  // Members are destroyed in reverse order, so the server goes before the hooks.
  testsupport::RecordingNetHooks hooks;
  testsupport::ScriptedServer server;
};

TEST_F(HoldListServerTest, EachTabAsksItsListThenTheScienceAndCountsAgainstTheLimit) {
  CDlgSceneChange* bar = hudtest::Make<CDlgSceneChange>(CDlgSceneChange::IDD);
  ASSERT_NE(bar, nullptr);
  hudtest::Click(bar->m_btnFarmland);
  EXPECT_TRUE(GetUI()->isVisible(ListHandle()));
  EXPECT_TRUE(list->IsManorTab());
  EXPECT_TRUE(list->m_dlgCropland.IsVisible());
  EXPECT_FALSE(list->m_dlgAga.IsVisible());
  // The science request is the second of the pair, so once it has arrived the list request is in
  // the server's events too.
  ASSERT_TRUE(server.WaitForEvent("frame", 221, kWaitMs));
  EXPECT_EQ(RequestOps(), (std::vector<int>{701, 221}));

  ASSERT_TRUE(Deliver(702));
  EXPECT_EQ(list->GetManorCount(), 3);
  EXPECT_STREQ(list->m_stCount.GetWindowText(), "");  // the count waits for the science
  ASSERT_TRUE(Deliver(222));
  // The 3 is the number of manors in the reply; the 5 comes from tech 10 at level 4. With level 0
  // the limit is 1, as the test of malformed replies shows.
  EXPECT_STREQ(list->m_stCount.GetWindowText(), "3/5");
  EXPECT_STREQ(list->m_stLabel.GetWindowText(), getSysResManager()->GetIniString(58, 7, 98));
  EXPECT_STRNE(list->m_stLabel.GetWindowText(), "");
  EXPECT_EQ(list->GetHeroLimit(), 0);  // no tech 11: the hero limit stays

  // Rows: names, amounts (missing ones 0) and the queues, "0/0" twice
  // without two of them.
  ASSERT_EQ(list->m_dlgCropland.m_list.GetRowCount(), 3);
  // City 999 is not in the table, yet its row and its id are kept.
  EXPECT_EQ(list->m_dlgCropland.GetCityIDs(), (std::vector<int>{101, 102, 999}));
  struct Expected {
    const char* name;
    const char* res[4];
    const char* queues[2];
  };
  const Expected expected[] = {{"North farm", {"10", "20", "30", "40"}, {"1/2", "0/1"}},
                               {"Old mill", {"1", "2", "0", "0"}, {"0/0", "0/0"}},
                               {"Far field", {"5", "6", "7", "8"}, {"0/0", "0/0"}}};
  for (int r = 0; r < 3; ++r) {
    CDlgCroplandInside* row = Manor(r);
    ASSERT_NE(row, nullptr) << r;
    EXPECT_STREQ(row->m_stName.GetWindowText(), expected[r].name);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(row->m_stRes[i].GetWindowText(), expected[r].res[i]) << r << "/" << i;
    EXPECT_STREQ(row->m_stQueue0.GetWindowText(), expected[r].queues[0]) << r;
    EXPECT_STREQ(row->m_stQueue1.GetWindowText(), expected[r].queues[1]) << r;
  }
  EXPECT_EQ(getSysResManager()->GetManorID(102), 2);  // the reply went to the resource manager

  // Has to come before the click that sends the next 221. The new reply holds tech 11 alone, so it
  // sets the hero limit, and the manor limit must survive from the first reply.
  ASSERT_TRUE(server.Command(R"({"cmd":"reply","op":221,"replies":[{"body":{"op":222,"techs":[{"id":11,"level":2}]}}]})"));
  hudtest::Click(list->m_btnPersonality);
  EXPECT_FALSE(list->IsManorTab());
  EXPECT_TRUE(list->m_dlgAga.IsVisible());
  EXPECT_FALSE(list->m_dlgCropland.IsVisible());
  ASSERT_TRUE(server.WaitForEvent("frame", 401, kWaitMs));
  ASSERT_TRUE(server.WaitForEvent("frame", 221, kWaitMs));
  EXPECT_EQ(RequestOps(), (std::vector<int>{701, 221, 401, 221}));
  ASSERT_TRUE(Deliver(402));
  ASSERT_TRUE(Deliver(222));
  EXPECT_EQ(list->GetHeroCount(), 2);
  EXPECT_EQ(list->GetManorLimit(), 5);
  // Tech 11 at level 2 gives 5, where one more than the level would be 3: the hero limit does not
  // follow the manors' pattern.
  EXPECT_STREQ(list->m_stCount.GetWindowText(), "2/5");
  EXPECT_STREQ(list->m_stLabel.GetWindowText(), getSysResManager()->GetIniString(58, 1, 51));
}

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class HoldListFreshTest : public HoldListTest {};

// Global state carries over between these tests, so each sets what it depends on: the fixture
// refills the city table, and both countdown tests set the clock.
SHARES_A_PROCESS(HoldListTest);

TEST_F(HoldListTest, CityPictureShowsTheTypeFrameAndStaysEmptyForAnUnknownType) {
  // The device and the data set come first, because the rows get their pictures while the reply
  // below is being parsed.
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  list->m_dlgCropland.Parse702(Parse(R"({"op":702,"manors":[{"cityID":101},{"cityID":102},{"cityID":555}]})"));
  ASSERT_EQ(list->m_dlgCropland.m_list.GetRowCount(), 3);
  ASSERT_NE(Manor(0)->m_imgCity.m_pImage, nullptr);
  // Type 2: third frame of the top row, end exclusive.
  const int w = Manor(0)->m_imgCity.m_pImage->GetWidth() / 5;
  const int h = Manor(0)->m_imgCity.m_pImage->GetHeight() / 2;
  // The sheet is five frames wide and two high. If it measured 500 by 200, type 2 would span 200
  // to 300 across and end at 100 down.
  EXPECT_EQ(Manor(0)->m_imgCity.m_rcSrc.left, 2 * w);
  EXPECT_EQ(Manor(0)->m_imgCity.m_rcSrc.right, 3 * w);
  EXPECT_EQ(Manor(0)->m_imgCity.m_rcSrc.bottom, h);
  EXPECT_EQ(Manor(1)->m_imgCity.m_pImage, nullptr);  // type 40 has no frame
  EXPECT_EQ(Manor(2)->m_imgCity.m_pImage, nullptr);  // city not in the table
}

TEST_F(HoldListTest, MalformedRepliesShowNothingAndCountZero) {
  list->SetParam(CDlgHoldList::kCodeOpen, reinterpret_cast<void*>(1));
  // A good reply first brings the count to 1, so the 0 checked later shows that a malformed list
  // clears the old rows.
  Reply(R"({"op":702,"manors":[{"name":"A","cityID":101}]})");
  ASSERT_EQ(list->GetManorCount(), 1);
  // The shapes go wrong at different depths: an object, a text and a number where a list belongs,
  // then a list whose entries are null, a number, and an object with texts for numbers.
  for (const char* text : {R"({"op":702,"manors":{"name":"A"}})", R"({"op":402,"heroes":"none"})",
                           R"({"op":222,"techs":7})", R"({"op":222,"techs":[null,5,{"id":"10","level":"x"}]})"}) {
    Reply(text);
  }
  EXPECT_EQ(list->GetManorCount(), 0);
  EXPECT_EQ(list->m_dlgCropland.m_list.GetRowCount(), 0);
  EXPECT_EQ(list->GetHeroCount(), 0);
  EXPECT_EQ(list->GetManorLimit(), 1);  // "10" as text is still tech 10, level 0
}

// "endTime" as a decimal text, an integer and a floating value (truncated)
// is the same instant; absent or 0 means no march.
TEST_F(HoldListTest, EndTimeFormsGiveTheSameCountdown) {
  platform::ClockUseManual(100, 0);
  // The manual clock stands still, so the end stays exactly 65 seconds ahead, shown as 1 minute
  // and 5 seconds.
  const int64_t end = platform::WallClockSeconds() + 65;
  Json::Value reply = Parse(R"({"op":402,"heroes":[{},{},{},{},{}]})");
  reply["heroes"][0]["endTime"] = std::to_string(end);
  reply["heroes"][1]["endTime"] = static_cast<Json::Int64>(end);
  // Rounding this value would give 66 seconds, so the 65 below proves that the fraction is
  // dropped.
  reply["heroes"][2]["endTime"] = static_cast<double>(end) + 0.75;
  // Hero 3 gets an explicit 0 while hero 4 keeps no endTime at all, which covers both forms of no
  // march.
  reply["heroes"][3]["endTime"] = 0;
  GetUI()->newNetPackage(&reply);
  ASSERT_EQ(list->m_dlgAga.m_list.GetRowCount(), 5);
  for (int r = 0; r < 3; ++r) {
    EXPECT_STREQ(Hero(r)->m_stTime.GetWindowText(), "00:01:05") << r;
    EXPECT_TRUE(Hero(r)->GetGoTime().bHasEnd) << r;
    EXPECT_EQ(Hero(r)->GetGoTime().nSecondsLeft, 65) << r;
  }
  for (int r = 3; r < 5; ++r) {
    EXPECT_STREQ(Hero(r)->m_stTime.GetWindowText(), "--") << r;
    EXPECT_FALSE(Hero(r)->GetGoTime().bHasEnd) << r;
  }
}

TEST_F(HoldListTest, CountdownRunsInPaintingStopsAtZeroAndSkipsHeroesWithoutEnd) {
  platform::ClockUseManual(100, 0);
  const int64_t now = platform::WallClockSeconds();
  Json::Value reply = Parse(
      R"({"op":402,"heroes":[
        {"name":"Lan","type":2,"lv":12,"power":300,"troop":{"status":2,"cityID":101,"targetID":102,"soldierNum":450}},
        {"name":"Wei","lv":3,"status":2,"endTime":0,"troop":{"status":0,"cityID":101}}]})");
  // Set after parsing because it depends on the clock: the march ends 3 seconds from now.
  reply["heroes"][0]["endTime"] = static_cast<Json::Int64>(now + 3);
  list->SetParam(CDlgHoldList::kCodeOpen, nullptr);
  GetUI()->SetShow(ListHandle(), true, true);
  GetUI()->newNetPackage(&reply);
  CDlgAgaInside* marching = Hero(0);
  CDlgAgaInside* home = Hero(1);
  ASSERT_NE(marching, nullptr);
  ASSERT_NE(home, nullptr);

  // The row's texts: a marching hero's target in red, a named hero in
  // yellow; an injured one grey, at its own city.
  EXPECT_STREQ(marching->m_stName.GetWindowText(), "Lan");
  EXPECT_STREQ(marching->m_stLevel.GetWindowText(), " (Lv.12)");
  EXPECT_EQ(marching->m_stName.m_dwColor, 0xFFFF00u);
  EXPECT_STREQ(marching->m_stPower.GetWindowText(), "300");
  EXPECT_STREQ(marching->m_stSoldier.GetWindowText(), "450");
  EXPECT_STREQ(marching->m_stPlace.GetWindowText(), "Hillgate");
  EXPECT_EQ(marching->m_stPlace.m_dwColor, 0xFF0000u);
  // Troop status 2 is shown with state name 3, so the two numberings differ.
  EXPECT_STREQ(marching->m_stState.GetWindowText(), getSysResManager()->GetHeroStateName(3));
  EXPECT_STREQ(home->m_stPlace.GetWindowText(), "Riverford");
  EXPECT_EQ(home->m_stName.m_dwColor, 0x808080u);

  // The first number is added to the clock, so the totals are 0, 400, 1100, 2100, 3100 and 8100
  // ms. After 400 ms the row still shows 3 seconds, after 1100 ms it shows 2, and past 3000 ms it
  // stays at 0 instead of going negative.
  const std::vector<std::pair<int, const char*>> steps = {
      {0, "00:00:03"}, {400, "00:00:03"}, {700, "00:00:02"}, {1000, "00:00:01"}, {1000, "00:00:00"}, {5000, "00:00:00"}};
  for (const auto& step : steps) {
    platform::ClockAdvanceMs(step.first);
    // Painting brings the text up to date, so each step renders before it reads the row.
    GetUI()->Render(ListHandle());
    EXPECT_STREQ(marching->m_stTime.GetWindowText(), step.second) << "after " << step.first << " ms";
    EXPECT_STREQ(home->m_stTime.GetWindowText(), "--");
  }
  EXPECT_EQ(marching->GetGoTime().nSecondsLeft, 0);
}

// A scene standing in for the manor scene, recording what it is passed.
class RecordingScene : public ISceneController {
 public:
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  // Answers with the manor scene's id, so the list's switch to that scene lands on this recorder.
  int getSceneID() override { return SCENE_MANOR; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 0; }
  int SetParam(int code, void* param) override {
    // The parameter is a number carried in a pointer; it passes through intptr_t before being
    // narrowed to int.
    params.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(param)));
    return 1;
  }
  void setActive() override { active = true; }
  void LeaveActive() override { active = false; }
  bool getActive() override { return active; }
  std::vector<std::pair<int, int>> params;
  bool active = false;
};

TEST_F(HoldListFreshTest, EnteringAManorRowSelectsTheCitySwitchesSceneAndHidesTheList) {
  CMySize size{1000, 1000};
  std::unique_ptr<IGameMapObj> map(CreateGameMap(size, ""));
  // Holds a pointer to the map, so it is declared after it and is destroyed first.
  CMapCitysObj cities(map.get());
  testsupport::ScenesEnd scenesEnd;
  RecordingScene* manor = testsupport::AddScene<RecordingScene>();
  ASSERT_NE(manor, nullptr);

  list->SetParam(CDlgHoldList::kCodeEnterManor, reinterpret_cast<void*>(-1));  // nothing
  EXPECT_FALSE(manor->active);

  Reply(R"({"op":702,"manors":[{"name":"A","cityID":101},{"name":"B","cityID":102}]})");
  GetUI()->SetShow(ListHandle(), true, true);
  ASSERT_NE(Manor(1), nullptr);
  hudtest::Click(Manor(1)->m_btnEnter);
  EXPECT_TRUE(manor->active);
  EXPECT_EQ(CSystemDirector::getActiveScene(), manor);
  // Exactly one call, carrying the city's id 102 and not the row number 1. Had the earlier -1
  // reached the scene, it would show here as an extra entry.
  EXPECT_EQ(manor->params, (std::vector<std::pair<int, int>>{{0, 102}}));
  EXPECT_EQ(Get_CurSelCityID(), 102);
  EXPECT_FALSE(GetUI()->isVisible(ListHandle()));
}

TEST_F(HoldListTest, ExamineOpensTheHeroScreenOnTheRowsHeroAndHidesTheList) {
  // Takes the hero screen's id and must exist before the click, so that the list opens this
  // recorder.
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> heroScreen(CDlgAgaInside::kHeroScreenId);
  Reply(R"({"op":402,"heroes":[{"name":"Lan"},{"name":"Wei"}]})");
  GetUI()->SetShow(ListHandle(), true, true);
  ASSERT_NE(Hero(1), nullptr);
  hudtest::Click(Hero(1)->m_btnExamine);
  ASSERT_NE(heroScreen.Get(), nullptr);
  EXPECT_TRUE(heroScreen.Get()->IsVisible());
  // The second number is the row, counted from 0, so Wei is 1; the heroes in this reply carry no
  // id.
  EXPECT_EQ(heroScreen.Get()->params, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_FALSE(GetUI()->isVisible(ListHandle()));
}

}  // namespace holdlist_test
