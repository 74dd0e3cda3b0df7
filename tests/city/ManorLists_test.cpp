// The manors of a city page by page (op 603, reply 604) without bounds
// checks and with the founding time in the world's zone; the player's own
// manors, refilled from every manor list reply (op 702), whose row enters
// the manor.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CityBuildTestSupport.h"
#include "SharedProcess.h"
#include "city/DlgFarmList.h"
#include "city/DlgFarmListInside.h"
#include "city/DlgFarmQuickList.h"
#include "core/GameMapObj.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "core/scenes/MapCitysObj.h"

namespace manorlists_test {

// Feeds literal replies to the paged list and the quick list, then compares their cells, the
// requests they sent and the scene they switched to. SetUp prepares the process-wide state these
// results rest on: two recording scenes, a table of three cities and the world's zone. A test that
// uses Cell must set pages first, as Cell reads through it. The founding time test needs none of
// this and passes its zone as an argument.
class ManorListsTest : public citybuildtest::ServerSuite<> {
 protected:
  void SetUp() override {
    s_world = citytest::SceneFor(SCENE_WORLDMAP);
    s_manor = citytest::SceneFor(SCENE_MANOR);
    ASSERT_TRUE(s_world && s_manor);
    citytest::MakeGameApp();
    CSystemDirector::setActiveScene(SCENE_WORLDMAP);
    // The scene outlives each test, and the quick list test compares its params as a whole, so
    // entries of an earlier test have to go.
    s_manor->params.clear();
    // The order counts: SetCities maps each id to its position, so 57 is 0, 101 is 1 and 7 is 2.
    citytest::SetCities({{57, 1, false, true}, {101, 1, false, true}, {7, 2, false, false}});
    // 28800 seconds are eight hours, which is why a ctime of 0 reads 08:00:00 in the cells.
    WORLD_TIME::s_ZoneSec = 28800;
  }
  std::string Cell(int row, int col) {
    const char* text = pages->m_list.GetItemText(row, col);
    // A std::string must not be built from a null pointer; an absent cell becomes an empty text
    // and fails the comparison instead.
    return text ? text : "";
  }
  // The pages asked for so far, in the order sent; each request is also checked to be for city 7.
  std::vector<int> AskedPages() {
    std::vector<int> pagesAsked;
    for (const Json::Value& body : citybuildtest::Sent(*s_link, 603)) {
      EXPECT_EQ(jsonget::Int(body, "cityID"), 7);
      pagesAsked.push_back(jsonget::Int(body, "page"));
    }
    return pagesAsked;
  }

  CDlgFarmList* pages = nullptr;
  static citytest::RecordingScene *s_world, *s_manor;
};

citytest::RecordingScene* ManorListsTest::s_world = nullptr;
citytest::RecordingScene* ManorListsTest::s_manor = nullptr;

SHARES_A_PROCESS(ManorFoundingTime);

TEST(ManorFoundingTime, IsTheServerTimePlusTheZoneInUtc) {
  EXPECT_EQ(ManorFoundingText(0, 28800), "1970-01-01 08:00:00");
  // 1700000000 is 22:13:20 on 14 November in UTC, so eight more hours carry it into the next day.
  EXPECT_EQ(ManorFoundingText(1700000000, 28800), "2023-11-15 06:13:20");
  EXPECT_EQ(ManorFoundingText(86399, 0), "1970-01-01 23:59:59");
  // A time the zone takes past the int range, or one past it already, is
  // held at the range's end, as every time the player sees.
  EXPECT_EQ(ManorFoundingText(2147483647, 28800), "2038-01-19 03:14:07");
  // Adding the zone to INT64_MAX would overflow even 64 bits, so limiting the sum afterwards is
  // not enough. The next line is the same case at the lower end.
  EXPECT_EQ(ManorFoundingText(INT64_MAX, 28800), "2038-01-19 03:14:07");
  EXPECT_EQ(ManorFoundingText(INT64_MIN, -28800), "1901-12-13 20:45:52");
}

SHARES_A_PROCESS(ManorListsTest);

TEST_F(ManorListsTest, ThePagesAreAskedAsTheButtonsSayAndTheReplyDecides) {
  pages = citybuildtest::Dialog<CDlgFarmList>(CDlgFarmList::IDD);
  ASSERT_NE(pages, nullptr);
  pages->SetParam(1, citybuildtest::IntPtr(7));  // not its code
  // The code equals the op it sends, and the value is the city. This alone asks for page 1, the
  // first entry of the list checked below.
  pages->SetParam(603, citybuildtest::IntPtr(7));
  citytest::Deliver(citytest::Parse(R"({"op":604,"pageInfo":{"now":1,"max":3},"manors":[
      {"name":"Elm farm","userName":"Lady Xu","ctime":0},
      {"name":"\u6885\u56ed","userName":"Lord Ma","ctime":1700000000}]})"));
  ASSERT_EQ(pages->m_list.GetRowCount(), 2);
  EXPECT_EQ(Cell(0, 0), "Elm farm");
  EXPECT_EQ(Cell(0, 1), "Lady Xu");
  EXPECT_EQ(Cell(0, 2), "1970-01-01 08:00:00");
  EXPECT_EQ(Cell(1, 2), "2023-11-15 06:13:20");
  EXPECT_STREQ(pages->m_stPage.GetWindowText(), "1/3");

  // No reply arrives between the clicks, so each counts from page 1 of 3: previous asks 0, next 2,
  // last 3 and first 1. Page 0 is asked although it is outside the range, as the server decides
  // what to show.
  pages->OnBtnpreviousClick();
  pages->OnBtnnextClick();
  pages->OnBtnlastpageClick();
  pages->OnBtnfirstpageClick();
  EXPECT_EQ(AskedPages(), (std::vector<int>{1, 0, 2, 3, 1}));

  // A reply without its page information or manors shows nothing, 0/0.
  citytest::Deliver(citytest::Parse(R"({"op":604})"));
  EXPECT_EQ(pages->m_list.GetRowCount(), 0);
  EXPECT_STREQ(pages->m_stPage.GetWindowText(), "0/0");
  // Op 605 is not this window's reply, so its manor must not appear.
  citytest::Deliver(citytest::Parse(R"({"op":605,"manors":[{"name":"x"}]})"));
  EXPECT_EQ(pages->m_list.GetRowCount(), 0);
}

TEST_F(ManorListsTest, TheQuickListIsRefilledByAnyManorListAndItsRowEntersTheManor) {
  CMySize size{5391, 4992};
  // Declared before the layer that uses it, so it is destroyed after it.
  std::unique_ptr<IGameMapObj> map(CreateGameMap(size, ""));
  CMapCitysObj layer(map.get());
  auto* quick = citybuildtest::Dialog<CDlgFarmQuickList>(CDlgFarmQuickList::IDD);
  ASSERT_NE(quick, nullptr);
  // Only code 1 with a value other than null asks for the manors; these two calls send nothing.
  quick->SetParam(1, nullptr);
  quick->SetParam(2, citybuildtest::IntPtr(1));
  EXPECT_TRUE(citybuildtest::Sent(*s_link, 701).empty());
  quick->SetParam(1, citybuildtest::IntPtr(1));
  EXPECT_EQ(citybuildtest::SentTexts(*s_link, 701), (std::vector<std::string>{""}));

  citytest::Deliver(citytest::Parse(R"({"op":702,"manors":[
      {"id":5001,"name":"Home farm","cityID":101,"resource":[1200,860,430,2500],"queue":["1/2","0/1"]},
      {"id":5002,"name":"River mill","cityID":57,"queue":["1/2"]}]})"));
  ASSERT_EQ(quick->m_list.GetRowCount(), 2);
  // Kept in row order, so that a selected row can be turned into its city.
  EXPECT_EQ(quick->RowCityIDs(), (std::vector<int>{101, 57}));
  // The reply also fills the manor names kept by city, outside the window.
  EXPECT_EQ(getSysResManager()->GetManorName(57), "River mill");
  auto* home = dynamic_cast<CDlgFarmListInside*>(quick->m_list.GetColObj(0, 0));
  auto* mill = dynamic_cast<CDlgFarmListInside*>(quick->m_list.GetColObj(1, 0));
  ASSERT_TRUE(home && mill);
  EXPECT_STREQ(home->m_stName.GetWindowText(), "Home farm");
  EXPECT_STREQ(home->m_stRes[3].GetWindowText(), "2500");
  EXPECT_STREQ(home->m_stQueue0.GetWindowText(), "1/2");
  EXPECT_STREQ(home->m_stQueue1.GetWindowText(), "0/1");
  EXPECT_STREQ(mill->m_stRes[0].GetWindowText(), "0");
  // River mill sent one queue text, "1/2", yet both show 0/0: the queues are taken only as a pair.
  // Its absent resources show as 0.
  EXPECT_STREQ(mill->m_stQueue0.GetWindowText(), "0/0");
  EXPECT_STREQ(mill->m_stQueue1.GetWindowText(), "0/0");

  GetUI()->SetShow(quick->GetHandle(), true, true);
  // Selecting the row does the whole entry: it hides the window, selects the city on the map by
  // table position, activates the manor scene and passes it city id 57 under code 0.
  quick->m_list.SetSelRow(1);
  EXPECT_FALSE(quick->IsVisible());
  EXPECT_EQ(layer.SelectedCity(), 0);  // city 57 is the table's first
  EXPECT_EQ(CSystemDirector::getActiveScene(), s_manor);
  EXPECT_EQ(s_manor->params, (std::vector<std::pair<int, int>>{{0, 57}}));

  // A reply whose op is no integer is not the list's; an empty list clears it.
  citytest::Deliver(citytest::Parse(R"({"op":"702","manors":[]})"));
  EXPECT_EQ(quick->m_list.GetRowCount(), 2);
  citytest::Deliver(citytest::Parse(R"({"op":702,"manors":[]})"));
  EXPECT_EQ(quick->m_list.GetRowCount(), 0);
  EXPECT_TRUE(quick->RowCityIDs().empty());
  // With no rows left there is no city to enter, so the one entry from the earlier selection stays
  // the only one.
  quick->m_list.SetSelRow(0);
  quick->OnSelChange();
  EXPECT_EQ(s_manor->params.size(), 1u);
}

}  // namespace manorlists_test
