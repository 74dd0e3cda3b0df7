// The cropland battle against the scripted server: the player's own room
// choosing his cropland with the abandon button, another room choosing
// position 1 with the seize button, terrain, flags, holders and times, the
// abandon box, the reloads, a reply whose tiles come in another order, the
// room buttons at their bounds and the typed room.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "SharedProcess.h"
#include "battle/DlgActionRegister.h"
#include "battle/DlgFarmBattle.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/WorldTime.h"
#include "ui/TString.h"

namespace cropland_test {

// Room `now` of `max`; the player holds position 5 of room 2. The tiles
// come out of order, one names an unknown nation, one an unknown terrain
// and one a place off the grid.
inline Json::Value Room(int now, int max = 3, double nextTime = 1700000100) {
  return activitytest::Parse(R"({"op":1044,"pageInfo":{"now":)" + std::to_string(now) + ",\"max\":" +
                             std::to_string(max) + "},\"nextTime\":" + std::to_string(nextTime) +
                             R"(,"room":2,"position":5,"tiles":[
    {"id":105,"position":5,"landform":2,"nationID":1,"userName":"Me","currEffect":"+5% crop","leftTime":3725},
    {"id":101,"position":1,"landform":1,"nationID":99,"npcLevel":"Guard Lv.3","currEffect":"+2% crop"},
    {"id":103,"position":3,"landform":9,"nationID":1,"userName":"Lost"},
    {"id":113,"position":13,"landform":1,"userName":"Nowhere"},
    {"id":102,"position":2,"landform":3,"nationID":1,"npcLevel":"Guard Lv.4","userName":"Holder",
     "currEffect":"+3% crop","extraEffect":"double yield","leftTime":0}]})");
}

class CroplandTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    NATION_INFO nation;
    nation.iNationID = 1;
    nation.iFlag = 1;
    nation.iFlagWord = 1;
    Vela_GLOBAL_DATA::s_mapNation[1] = nation;
    WORLD_TIME::s_ZoneSec = 3600;
    farm = hudtest::Make<CDlgFarmBattle>(CDlgFarmBattle::IDD);
    ASSERT_NE(farm, nullptr);
    GetUI()->SetShow(farm->GetHandle(), true, true);
    Mark();
  }
  template <typename T>
  static std::string Text(const T& control) {
    return CTString::GB2UTF8(control.GetWindowText());
  }
  static std::string Lang(int id) { return getIMultLangController()->get_SysResStringByID(id); }
  CMyUIImage& ImageAt(int position) { return farm->m_imgCroplands[CDlgFarmBattle::ImageOf(position)]; }
  CMyUIImage& FlagAt(int position) { return farm->m_imgFlags[CDlgFarmBattle::FlagOf(position)]; }
  static bool SameRect(const K5_RECT& a, const K5_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  CDlgFarmBattle* farm = nullptr;
};

SHARES_A_PROCESS(CroplandTest);

TEST_F(CroplandTest, TheOwnRoomChoosesTheOwnCroplandToAbandon) {
  GetUI()->SetParam(farm->GetHandle(), 0, nullptr);
  ASSERT_TRUE(WaitRequests(CDlgFarmBattle::kOpRoom, 1));
  EXPECT_EQ(LastBody(CDlgFarmBattle::kOpRoom), activitytest::Parse(R"({"type":4})"));
  activitytest::Reply(Room(2));
  EXPECT_EQ(farm->Room(), 2);
  EXPECT_EQ(Text(farm->m_stPage), "2/3");
  EXPECT_EQ(farm->m_editRoom.GetMaxValue(), 3);
  EXPECT_TRUE(farm->m_stNext.IsVisible());
  EXPECT_EQ(Text(farm->m_stNext), "11-14 23:15:00");
  EXPECT_EQ(Text(farm->m_stOwn), Lang(CDlgFarmBattle::kTextOwnCropland));

  EXPECT_EQ(farm->ChosenPosition(), 5);
  EXPECT_TRUE(SameRect(farm->m_imgMarker.GetClientRect(), ImageAt(5).GetClientRect()));
  EXPECT_TRUE(farm->m_btnAbandon.IsVisible());
  EXPECT_FALSE(farm->m_btnSeize.IsVisible());
  EXPECT_EQ(Text(farm->m_stHolder), "Me");
  EXPECT_EQ(Text(farm->m_stLeft), "01:02:05");
  EXPECT_EQ(Text(farm->m_stExtra), "--");
  EXPECT_EQ(Text(farm->m_stEffect), "+5% crop");

  // The grid: terrain and flags by place; an unknown nation has none; an
  // unknown terrain or a place off the grid is not drawn.
  EXPECT_NE(ImageAt(5).m_pImage, nullptr);
  EXPECT_NE(ImageAt(5).m_pImage, ImageAt(1).m_pImage);
  EXPECT_TRUE(FlagAt(5).IsVisible());
  EXPECT_FALSE(FlagAt(1).IsVisible());
  EXPECT_EQ(ImageAt(3).m_pImage, nullptr);
  EXPECT_EQ(Text(farm->m_stNames[CDlgFarmBattle::NameOf(3)]), "");
  EXPECT_EQ(Text(farm->m_stNames[CDlgFarmBattle::NameOf(2)]), "Holder");
  EXPECT_EQ(Text(farm->m_stNames[CDlgFarmBattle::NameOf(1)]), "");

  // Abandoning asks first; declined, nothing is sent.
  corpstest::BoxRecorder boxes;
  hudtest::Click(farm->m_btnAbandon);
  hudtest::Click(farm->m_btnAbandon);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, Lang(CDlgFarmBattle::kTextAskAbandon));
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(CDlgFarmBattle::kOpAbandon), 0);
  boxes.Answer(boxes.boxes[1], 1);
  ASSERT_TRUE(WaitRequests(CDlgFarmBattle::kOpAbandon, 1));
  EXPECT_EQ(LastBody(CDlgFarmBattle::kOpAbandon), activitytest::Parse(R"({"id":105})"));

  // Accepted, the room is reloaded; so is it by a seizure's notice.
  Mark();
  activitytest::Reply(R"({"op":104,"ret":7,"c_op":1047,"errstr":"no"})");
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1047})");
  activitytest::Reply(R"({"op":1042,"type":5})");
  activitytest::Reply(R"({"op":1042,"type":6})");
  Settle();
  const std::vector<Json::Value> asked = Bodies(CDlgFarmBattle::kOpRoom);
  ASSERT_EQ(asked.size(), 2u);
  for (const Json::Value& body : asked) EXPECT_EQ(body, activitytest::Parse(R"({"type":4,"page":2})"));
}

TEST_F(CroplandTest, AnotherRoomChoosesPositionOneAndSeizesTheTileShownThere) {
  activitytest::Reply(Room(1, 3, 0));
  EXPECT_FALSE(farm->m_stNextLabel.IsVisible());
  EXPECT_FALSE(farm->m_stNext.IsVisible());
  EXPECT_EQ(farm->ChosenPosition(), 1);
  EXPECT_TRUE(SameRect(farm->m_imgMarker.GetClientRect(), ImageAt(1).GetClientRect()));
  EXPECT_TRUE(farm->m_btnSeize.IsVisible());
  EXPECT_FALSE(farm->m_btnAbandon.IsVisible());
  EXPECT_EQ(Text(farm->m_stHolder), "Guard Lv.3");
  EXPECT_EQ(Text(farm->m_stLeft), "--");
  // Position 1 is the reply's second tile: its own id is sent.
  hudtest::Click(farm->m_btnSeize);
  // Position 2: both holders given, the player's name shows.
  hudtest::Click(ImageAt(2));
  EXPECT_EQ(farm->ChosenPosition(), 2);
  EXPECT_EQ(Text(farm->m_stHolder), "Holder");
  EXPECT_EQ(Text(farm->m_stExtra), "double yield");
  EXPECT_EQ(Text(farm->m_stLeft), "--");
  hudtest::Click(farm->m_btnSeize);
  ASSERT_TRUE(WaitRequests(CDlgFarmBattle::kOpSeize, 2));
  const std::vector<Json::Value> seized = Bodies(CDlgFarmBattle::kOpSeize);
  EXPECT_EQ(seized[0], activitytest::Parse(R"({"type":6,"id":101})"));
  EXPECT_EQ(seized[1], activitytest::Parse(R"({"type":6,"id":102})"));
  // The own room, reached by paging, still chooses the own cropland.
  activitytest::Reply(Room(2));
  EXPECT_EQ(farm->ChosenPosition(), 5);
  EXPECT_TRUE(farm->m_btnAbandon.IsVisible());

  hudtest::Click(farm->m_btnNote);
  EXPECT_TRUE(hudtest::Make<CDlgActionRegister>(CDlgActionRegister::IDD)->isVisible());
  ASSERT_TRUE(WaitRequests(1011, 1));
  EXPECT_EQ(LastBody(1011), activitytest::Parse(R"({"type":6})"));
}

struct RoomButton {
  int now;
  int button;  // 0 first, 1 previous, 2 next, 3 last
  int asked;   // 0: nothing is sent
};

class CroplandRoomsTest : public CroplandTest, public ::testing::WithParamInterface<RoomButton> {};

SHARES_A_PROCESS(CroplandRoomsTest);

TEST_P(CroplandRoomsTest, TheRoomButtonsSendNothingAtTheirBound) {
  const RoomButton& c = GetParam();
  activitytest::Reply(Room(c.now));
  CMyUIButton* buttons[] = {&farm->m_btnFirst, &farm->m_btnPrevious, &farm->m_btnNext, &farm->m_btnLast};
  hudtest::Click(*buttons[c.button]);
  Settle();
  const std::vector<Json::Value> asked = Bodies(CDlgFarmBattle::kOpRoom);
  if (c.asked == 0) {
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(farm->Room(), c.now);
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], activitytest::Parse("{\"type\":4,\"page\":" + std::to_string(c.asked) + "}"));
    EXPECT_EQ(farm->Room(), c.asked);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, CroplandRoomsTest,
                         ::testing::Values(RoomButton{1, 0, 0}, RoomButton{1, 1, 0}, RoomButton{1, 2, 2},
                                           RoomButton{1, 3, 3}, RoomButton{3, 0, 1}, RoomButton{3, 1, 2},
                                           RoomButton{3, 2, 0}, RoomButton{3, 3, 0}));

struct Typed {
  const char* text;
  int asked;  // 0: nothing is sent
};

class CroplandGoTest : public CroplandTest, public ::testing::WithParamInterface<Typed> {};

SHARES_A_PROCESS(CroplandGoTest);

TEST_P(CroplandGoTest, GoAsksOnlyARoomThatExists) {
  activitytest::Reply(Room(1));
  farm->m_editRoom.SetWindowText(GetParam().text);
  hudtest::Click(farm->m_btnGo);
  Settle();
  const std::vector<Json::Value> asked = Bodies(CDlgFarmBattle::kOpRoom);
  if (GetParam().asked == 0) {
    EXPECT_TRUE(asked.empty());
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], activitytest::Parse("{\"type\":4,\"page\":" + std::to_string(GetParam().asked) + "}"));
  }
  EXPECT_EQ(farm->Room(), 1);  // until the reply
}

INSTANTIATE_TEST_SUITE_P(Rooms, CroplandGoTest,
                         ::testing::Values(Typed{"3", 3}, Typed{"1", 1}, Typed{"0", 0}, Typed{"4", 0},
                                           Typed{"-2", 0}, Typed{"", 0}, Typed{"2,\"type\":9", 2}));

}  // namespace cropland_test
