// The loading scene's parsing of the world data replies: the 300-city rule,
// the world bounds, the area index, attackers, a list longer than the city
// table, and the whole sequence through the single worker in order.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SharedProcess.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "core/WorldTime.h"
#include "core/scenes/LoadingReplies.h"
#include "core/scenes/LoadingWorker.h"

namespace loadingreplies_test {

// Returned by reference, so the tests can seed or resize the same table that LoadCitys fills.
std::vector<CITY_ITEM>& Table() { return getSysResManager()->getCityInfo(); }

Json::Value City(int id, int x, int y) {
  Json::Value c;
  c["id"] = id;
  c["name"] = "City " + std::to_string(id);
  c["type"] = 2;
  c["flag"] = 3;
  c["kind"] = 4;
  c["nationID"] = 1;
  c["x"] = x;
  c["y"] = y;
  c["status"] = 0;
  return c;
}

// n cities with ids 1..n spread inside the world.
Json::Value CityReply(int n) {
  Json::Value reply;
  reply["op"] = 302;
  reply["now"] = 1000;
  reply["zoneSec"] = 28800;
  reply["citys"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < n; ++i) reply["citys"].append(City(i + 1, (i * 37) % 5300, (i * 53) % 4900));
  return reply;
}

// Looks up the area index by the key of the area holding (x, y). find() adds no entry for an
// absent area; the -999 returned then can't match a table index.
std::vector<int> AreaOf(int x, int y) {
  MAP_AREA area;
  CMyPos pos;
  pos.x = x;
  pos.y = y;
  WorldPos2MapArea(pos, area);
  auto it = Vela_GLOBAL_DATA::s_mapAreaCitys.find(area.Key());
  if (it == Vela_GLOBAL_DATA::s_mapAreaCitys.end()) return {-999};
  return it->second;
}

class LoadingRepliesTest : public ::testing::Test {
 protected:
  // The table and the id map are globals that outlive a test, so each test starts from 900 blank
  // records and no ids. progress needs no reset, as each test gets a new fixture.
  void SetUp() override {
    Table().assign(900, CITY_ITEM());
    Vela_GLOBAL_DATA::s_mapCitys.clear();
  }
  CLoadingProgress progress;
};

// next is the command to request afterwards, flags the mask of completed steps.
struct CountCase {
  int cities;
  bool loaded;
  int next;
  int percent;
  int flags;
};

class CityCountTest : public LoadingRepliesTest, public ::testing::WithParamInterface<CountCase> {};

SHARES_A_PROCESS(CityCountTest);

TEST_P(CityCountTest, ThreeHundredCitiesCompleteTheStepAndTheTableTakesTheList) {
  const CountCase& c = GetParam();
  LoadCitys(progress, CityReply(c.cities));
  EXPECT_EQ(c.loaded, progress.m_bCitysLoaded.load());
  EXPECT_EQ(c.next, progress.NextNetCmd());
  EXPECT_EQ(c.percent, progress.m_nPercent.load());
  EXPECT_EQ(c.flags, progress.m_nLoadFlags.load());
  // Shrunk to the list, or grown past its 900 records for a longer one.
  ASSERT_EQ(static_cast<size_t>(c.cities), Table().size());
  const int last = c.cities - 1;
  EXPECT_EQ(c.cities, Table()[last].iCityID);
  // s_mapCitys maps a city id to its table index: with 300 cities, id 300 maps to 299.
  EXPECT_EQ(last, Vela_GLOBAL_DATA::s_mapCitys[c.cities]);
  // Holds for 299 cities too: the time zone is taken even when the step stays incomplete.
  EXPECT_EQ(28800, WORLD_TIME::s_ZoneSec);
}

// 299 and 300 sit on either side of the rule: one city short leaves 301 as the next command, with
// no percent or flag gained. 1200 exceeds the 900 prepared records.
INSTANTIATE_TEST_SUITE_P(Counts, CityCountTest,
                         ::testing::Values(CountCase{299, false, 301, 0, 0}, CountCase{300, true, 1169, 30, 1},
                                           CountCase{1200, true, 1169, 30, 1}));

struct BoundsCase {
  int x, y;
  bool taken;
  const char* why;
};

class CityBoundsTest : public LoadingRepliesTest, public ::testing::WithParamInterface<BoundsCase> {};

SHARES_A_PROCESS(CityBoundsTest);

TEST_P(CityBoundsTest, ACityOutsideTheWorldEndsTheStepAtIt) {
  const BoundsCase& c = GetParam();
  Json::Value reply = CityReply(300);
  reply["citys"].append(City(5000, c.x, c.y));
  // A valid city after the doubtful one tells stopping from skipping: if only the bad city were
  // skipped, 5001 would still be loaded.
  reply["citys"].append(City(5001, 10, 10));
  LoadCitys(progress, reply);
  SCOPED_TRACE(c.why);
  // 300 cities came before it, so the step is done either way.
  EXPECT_TRUE(progress.m_bCitysLoaded.load());
  // count() is used because operator[] would insert the missing id.
  EXPECT_EQ(c.taken ? 1u : 0u, Vela_GLOBAL_DATA::s_mapCitys.count(5000));
  EXPECT_EQ(c.taken ? 1u : 0u, Vela_GLOBAL_DATA::s_mapCitys.count(5001));
  if (c.taken) {
    const std::vector<int> area = AreaOf(c.x, c.y);
    // The index holds table positions, not ids: city 5000 follows 300 others, so it is at 300.
    EXPECT_NE(area.end(), std::find(area.begin(), area.end(), 300)) << "city not in its area's index";
  }
}

// Both limits are inclusive: 5392 and 4992 are taken, 5393 and 4993 are not. As a 32-bit unsigned
// number -1 is 4294967295, far past the right edge.
INSTANTIATE_TEST_SUITE_P(
    Bounds, CityBoundsTest,
    ::testing::Values(BoundsCase{5392, 4992, true, "the far corner is inside"},
                      BoundsCase{5376, 100, true, "the last column starts at 5376"},
                      BoundsCase{5380, 4800, true, "inside the last column"}, BoundsCase{0, 0, true, "origin"},
                      BoundsCase{5393, 100, false, "one beyond the right edge"},
                      BoundsCase{100, 4993, false, "one beyond the bottom edge"},
                      BoundsCase{-1, 100, false, "negative x read unsigned"}));

SHARES_A_PROCESS(LoadingRepliesTest);

TEST_F(LoadingRepliesTest, CityFieldsAttackersAndFire) {
  Json::Value reply = CityReply(300);
  Json::Value& c = reply["citys"][0];
  c["type"] = 5;
  c["status"] = 1;
  c["name"] = "\xE5\x9F\x8E";  // one CJK character
  // Eight attackers are sent as strings, 40 to 47; the record keeps the first six, so 46 and 47
  // are dropped.
  for (int i = 0; i < 8; ++i) c["attackers"].append(std::to_string(40 + i));
  reply["citys"][1]["attackers"].append("7");
  Table()[1].iAttackers[3] = 99;  // stale from an earlier list
  LoadCitys(progress, reply);

  const CITY_ITEM& first = Table()[0];
  EXPECT_EQ(4, first.iType);
  // City 1 lies at (0, 0), so its image starts at (-80, -100): image positions may be negative.
  EXPECT_EQ(first.iX - 80, first.iImageX);
  EXPECT_EQ(first.iY - 100, first.iImageY);
  EXPECT_EQ(std::wstring(L"\u57CE"), first.wstrName);
  const int expected[6] = {40, 41, 42, 43, 44, 45};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], first.iAttackers[i]) << i;
  EXPECT_EQ(7, Table()[1].iAttackers[0]);
  // Slots beyond the attackers sent must be reset to -1, or the old 99 would survive as an
  // attacker.
  EXPECT_EQ(-1, Table()[1].iAttackers[3]);
  EXPECT_TRUE(first.bFiring);
  EXPECT_TRUE(Vela_GLOBAL_DATA::bFirring);
  // Only the first city has status 1. The list holds its id, 1, not its table index, 0.
  EXPECT_EQ(std::vector<int>{1}, Vela_GLOBAL_DATA::vecFireCityId);
}

TEST_F(LoadingRepliesTest, MalformedRepliesChangeNothingHarmful) {
  const std::vector<std::string> texts = {
      R"({"op":302})", R"({"op":302,"citys":{}})", R"({"op":302,"citys":"x"})", R"({"op":1170,"strategys":5})",
      R"({"op":702,"manors":[1,null,"x"]})", R"({"op":1164,"nations":[[],{"capitalID":"abc"}]})",
      R"({"op":302,"citys":[null,1,"x",{"x":"y"}]})", R"([1,2])", R"("text")"};
  // All nine texts go through the same progress, and an exception from any of them fails the test.
  // The last two parse to an array and a string, so they have no op to read.
  for (const std::string& text : texts) {
    Json::Value v;
    Json::Reader().parse(text, v);
    LoadingThreadFunc(progress, v);
  }
  EXPECT_FALSE(progress.m_bCitysLoaded.load());
}

TEST_F(LoadingRepliesTest, TheFourStepsThroughTheWorkerInOrder) {
  std::vector<std::thread::id> threads;
  CLoadingWorker worker([&](const Json::Value& v) {
    // Runs on the worker's thread, without a lock.
    threads.push_back(std::this_thread::get_id());
    LoadingThreadFunc(progress, v);
  });

  Json::Value strategys;
  strategys["op"] = 1170;
  Json::Value s;
  s["cityID"] = 5;
  s["type"] = 2;
  s["desc"] = "attack";
  s["arrowType"] = 1;
  s["icon"] = 9;
  s["droit"] = 3;
  s["fromCitys"].append(6);
  s["fromCitys"].append(7);
  strategys["strategys"].append(s);
  // append stored a copy, so changing s leaves the entry for city 5 as it was.
  s["cityID"] = 99999;  // unknown city: skipped
  strategys["strategys"].append(s);

  Json::Value manors;
  manors["op"] = 702;
  Json::Value m;
  m["id"] = 77;
  m["name"] = "Farm";
  m["cityID"] = 8;
  manors["manors"].append(m);

  Json::Value nations;
  nations["op"] = 1164;
  Json::Value n;
  n["id"] = 2;
  n["name"] = "South";
  n["capitalID"] = "17";
  nations["nations"].append(n);

  // The cities must come first: the later replies refer to cities 5, 8 and 17 by id, and those
  // exist only once the list is loaded. 320 cities also satisfy the 300-city rule.
  for (const Json::Value& v : {CityReply(320), strategys, manors, nations}) worker.Post(v);
  worker.WaitIdle();

  EXPECT_EQ(CLoadingProgress::FLAG_ALL, progress.m_nLoadFlags.load());
  EXPECT_EQ(100, progress.m_nPercent.load());
  EXPECT_EQ(-1, progress.NextNetCmd());
  const CITY_ITEM* five = CITY_ITEM::getCityItemById(5);
  ASSERT_NE(nullptr, five);
  EXPECT_EQ(2, five->iStrategyType);
  EXPECT_EQ((std::vector<int>{6, 7}), five->vecFromCitys);
  EXPECT_TRUE(CITY_ITEM::getCityItemById(8)->bHasManor);
  EXPECT_EQ("Farm", Vela_GLOBAL_DATA::s_mapManor[77].strName);
  EXPECT_TRUE(CITY_ITEM::getCityItemById(17)->bCapital);
  // City 17 is at table index 16, so this catches a capital id mistaken for an index.
  EXPECT_FALSE(CITY_ITEM::getCityItemById(16)->bCapital);

  // Stopped before threads is read, so the handler no longer appends to it.
  worker.Stop();
  ASSERT_EQ(4u, threads.size());
  for (const std::thread::id& id : threads) {
    EXPECT_EQ(threads[0], id);
    EXPECT_NE(std::this_thread::get_id(), id);
  }
}

SHARES_A_PROCESS(LoadingWorkerTest);

TEST(LoadingWorkerTest, KeepsArrivalOrderAndRestartsAfterStop) {
  std::vector<int> seen;
  CLoadingWorker worker([&](const Json::Value& v) { seen.push_back(v.asInt()); });
  for (int i = 0; i < 200; ++i) worker.Post(Json::Value(i));
  // Called right after 200 posts: Stop must let the queued values be handled, not drop them. The
  // Post that follows has to start the worker again.
  worker.Stop();
  worker.Post(Json::Value(200));
  worker.Stop();
  ASSERT_EQ(201u, seen.size());
  // Each value equals its position, which rules out loss, repeats and reordering, across the
  // restart too.
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(i, seen[static_cast<size_t>(i)]);
}

}  // namespace loadingreplies_test
