// The demo world's check (tests/server/demo_facts.py): the demo's own
// scripts tell one story, and each kind of slip in a small script is named
// with the record, the value and the reply it stands in.
#include <gtest/gtest.h>

#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace demo_facts_test {

using Outcome = testsupport::CommandOutcome;

// Runs the check on the scripts given (none: the demo's own files), with
// root as the tree whose item table it reads.
Outcome RunCheck(const std::string& scripts, const std::string& root) {
  return testsupport::RunCommand(testsupport::Python() + " " + testsupport::SourceDir() +
                                 "/tests/server/demo_facts.py " + scripts + " --root " + root + " 2>&1");
}

TEST(DemoFacts, TheDemoScriptsTellOneStory) {
  const Outcome got = RunCheck("", testsupport::SourceDir());
  EXPECT_EQ(got.status, 0) << got.said;
  EXPECT_EQ(got.said, "");
}

// The own record of the small scripts below: its title and silver as the
// resource bar needs them, its capital where the world puts city 1, a
// portrait of its sex.
const char kOwn[] =
    R"("201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "nation": "North", "nationID": 1, "official": "Judge",
                         "nobility": 2, "capitalID": 1, "capitalPos": [CAPITAL], "coin": 50, "coinYield": 3600,
                         "icon": 12, "sex": 2},
                "perSecond": {"coin": 1}},
               {"body": {"op": 216, "id": 7, "name": "Ann", "official": "Judge"}}],
       "215": {"by": "id", "cases": {"null": [{"body": {"op": 216, "id": 7, "name": "Ann", "official": "Judge"}}]}},
       "301": [{"body": {"op": 302}, "cities": 1}])";

struct FactCase {
  const char* name;
  const char* replies;  // the "replies" table of one script
  const char* fault;    // a line the check writes; null: the check passes
};

class DemoFactsCheck : public ::testing::TestWithParam<FactCase> {};

SHARES_A_PROCESS(DemoFactsCheck);

TEST_P(DemoFactsCheck, NamesEachSlip) {
  const FactCase& c = GetParam();
  const std::string dir = testsupport::DocDir() + "/facts_" + c.name;
  std::string replies = c.replies;
  const std::string own = "OWN";
  if (replies.find(own) != std::string::npos) replies.replace(replies.find(own), own.size(), kOwn);
  // City 1 of a world of one city stands at (456, 2489).
  const std::string capital = "CAPITAL";
  while (replies.find(capital) != std::string::npos)
    replies.replace(replies.find(capital), capital.size(), std::string(c.name) == "capital_away" ? "300, 200" : "456, 2489");
  ASSERT_TRUE(testsupport::WriteFile(dir + "/script.json", "{\"replies\": {" + replies + "}}"));
  ASSERT_TRUE(testsupport::WriteFile(dir + "/assets/ini/shop_items.ini",
                                     "[1]\nid=41\nItemID=13\n\n[2]\nid=749\nItemID=" +
                                         std::string(std::string(c.name) == "shared_picture" ? "13" : "14") + "\n"));
  // The English name of item 1, the name of city kind 1 in a city's popup
  // and in its panel, rights rank 9 on the top bar and in the lists, and
  // the captions over prestige points and over the prestige level, and
  // the names of states 1 and 2.
  const std::string name = c.name;
  ASSERT_TRUE(testsupport::WriteFile(
      dir + "/assets/ini/lang_en.txt",
      "7000101\t\t\tBuilder's tools\n7000102\t\t\tUsed from the bag.\n19000203\t\t\tTown\n57000007\t\t\t" +
          std::string(name == "city_kind_named_twice" ? "Trading town" : "Town") +
          "\n57000039\t\t\tRank %d\n28000210\t\t\t" + (name == "rank_named_twice" ? "King" : "Rank 9") +
          "\n19800018\t\t\tPrestige\n30300023\t\t\t" + (name == "prestige_level_named_as_points" ? "Prestige" : "Renown") +
          "\n22000101\t\t\tNorth\n22000201\t\t\tSouth\n"));
  // The equipment pictures: sprite 5, frames 0 to 23.
  ASSERT_TRUE(testsupport::WriteFile(dir + "/assets/ini/sprite_res.ini",
                                     "[0004]\nrow=2\ncol=8\nframes=16\n\n[0005]\nrow=3\ncol=8\nframes=24\n"));
  const Outcome got = RunCheck("--script " + dir + "/script.json", dir);
  if (!c.fault) {
    EXPECT_EQ(got.status, 0) << got.said;
    return;
  }
  EXPECT_EQ(got.status, 1) << got.said;
  EXPECT_NE(got.said.find(c.fault), std::string::npos) << got.said;
}

const FactCase kFactCases[] = {
    {"one_story", R"(OWN,
       "1101": [{"body": {"op": 1102, "nationID": 1, "nationName": "North", "cityNum": "30",
                          "ministerName": "Lan", "leftSima": "Wei", "rightSima": "Zhao"}}],
       "1901": [{"body": {"op": 1902, "nations": [{"id": 1, "nationName": "North", "ministerName": "Lan",
                                                   "nationCityNum": 30, "userID": 2}]}}],
       "1905": [{"body": {"op": 1906, "users": [{"userName": "Lan", "nationName": "North", "userID": 2},
                                                {"userName": "Ann", "nationName": "North", "userID": 7}]}}])",
     nullptr},
    {"player_nation", R"(
       "1101": [{"body": {"op": 1102, "nationID": 1, "nationName": "North", "ministerName": "Lan"}}],
       "1905": [{"body": {"op": 1906, "users": [{"userName": "Lan", "nationName": "East"}]}}])",
     "player \"Lan\" nation: \"North\" in script.json op 1101 -> 1102 ministerName, but \"East\" in script.json op "
     "1905 -> 1906 users[0].nationName"},
    {"nation_cities", R"(
       "1101": [{"body": {"op": 1102, "nationID": 1, "nationName": "North", "cityNum": "26"}}],
       "1901": [{"body": {"op": 1902, "nations": [{"id": 1, "nationName": "North", "nationCityNum": 30}]}}])",
     "nation \"North\" cities: 26 in script.json op 1101 -> 1102 cityNum, but 30 in script.json op 1901 -> 1902 "
     "nations[0].nationCityNum"},
    {"own_rank", R"(OWN,
       "1905": [{"body": {"op": 1906, "users": [{"userName": "Ann", "userNobilityName": "Marquis"}]}}])",
     "player \"Ann\" nobility: \"Baron\" in script.json op 201 -> 202 nobility, but \"Marquis\""},
    {"item_twice_on_a_page", R"(
       "1203": [{"body": {"op": 1204, "goods": [{"id": 1, "itemID": 41, "price": 20},
                                                {"id": 2, "itemID": 41, "price": 20}]}}])",
     "item \"41\" listed twice on one page"},
    {"item_prices", R"(
       "1203": [{"body": {"op": 1204, "goods": [{"id": 1, "itemID": 41, "price": 20}]}}],
       "1305": [{"body": {"op": 1306, "quicks": [{"id": 9, "itemID": 41, "price": 200}]}}])",
     "item \"41\" price: 20 in script.json op 1203 -> 1204 goods[0].price, but 200"},
    {"shared_picture", R"("1": [])", "items 41 and 749 share one picture (frame 13"},
    {"piece_in_the_bag", R"(
       "1303": [{"body": {"op": 1304, "tabID": 3, "items": [{"id": 7, "itemID": 23, "equipment": {"color": 2}},
                                                            {"id": 8, "itemID": 41, "num": 1}]}}])",
     nullptr},
    {"piece_past_the_pictures", R"(
       "1303": [{"body": {"op": 1304, "tabID": 3, "items": [{"id": 7, "itemID": 13, "equipment": {"color": 2}},
                                                            {"id": 8, "itemID": 24, "equipment": {"color": 2}}]}}])",
     "equipment piece 24 in script.json op 1303 -> 1304 items[1].itemID has no picture: the equipment sprite has "
     "frames 0 to 23"},
    {"worn_piece_past_the_pictures", R"(
       "401": [{"body": {"op": 402, "heroes": [{"id": 1, "equipments": [{"pos": 1, "itemID": 6},
                                                                        {"pos": 2, "itemID": 41}]}]}}])",
     "equipment piece 41 in script.json op 401 -> 402 heroes[0].equipments[1].itemID has no picture"},
    {"stale_date", R"(
       "1701": [{"body": {"op": 1702, "mails": [{"id": 1, "time": 1765696400}]}}])",
     "the date 1765696400 in script.json op 1701 -> 1702 mails[0].time is written into the script"},
    {"stale_seconds_in_a_text", R"(
       "1011": [{"body": {"op": 1012, "reports": [{"time": "1699996400"}]}}])",
     "the date \"1699996400\" in script.json op 1011 -> 1012 reports[0].time is written into the script"},
    {"stale_fight_start", R"(
       "309": [{"body": {"op": 310, "fighting": [{"id": 1, "stime": 1699996275}]}}])",
     "the date 1699996275 in script.json op 309 -> 310 fighting[0].stime is written into the script"},
    {"date_from_now", R"(
       "1701": [{"body": {"op": 1702, "mails": [{"id": 1, "time": 1765696400}]},
                 "fromNow": {"mails.0.time": -3600}}])",
     nullptr},
    {"stale_task_end", R"(
       "629": [{"body": {"op": 630, "tasks": [{"taskID": 1, "endTime": 1700019873}, {"taskID": 2}]}}])",
     "the date 1700019873 in script.json op 629 -> 630 tasks[0].endTime is written into the script"},
    {"stale_next_time", R"(
       "239": [{"body": {"op": 240, "tax": {"num": 2, "nextTime": 1700000754}}}])",
     "the date 1700000754 in script.json op 239 -> 240 tax.nextTime is written into the script"},
    {"task_end_from_now", R"(
       "629": [{"body": {"op": 630, "tasks": [{"taskID": 1, "endTime": 1700019873}, {"taskID": 2, "nextTime": 0}]},
                "fromNow": {"tasks.0.endTime": 19873}}])",
     nullptr},
    {"own_information_of_another", R"(OWN,
       "215": {"by": "id", "cases": {"2": [{"body": {"op": 216, "id": 2, "name": "Eve"}}]},
               "default": [{"body": {"op": 216, "id": 2, "name": "Eve"}}]})",
     "own role \"Ann\": the own information (op 215 asked without an id) answers with \"Eve\" (id 2)"},
    {"record_without_title", R"(OWN,
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "official": "Judge", "capitalID": 1,
                         "coinYield": 3600}, "perSecond": {"coin": 1}}])",
     "own role \"Ann\": the own record (op 201) comes without its title (op 216 of id 7)"},
    {"silver_stands_still", R"(OWN,
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "official": "Judge", "capitalID": 1,
                         "coinYield": 3600}},
               {"body": {"op": 216, "id": 7, "official": "Judge"}}])",
     "own role \"Ann\" silver: grows by 1.0 a second on the resource bar (coinYield 3600)"},
    {"capital_away", "OWN", "own role \"Ann\" capital 1: at [300, 200] in the own record (capitalPos), but at [456, 2489]"},
    {"city_panel_of_no_city", R"(
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "mapID": 1}}]}})",
     "the answer to a city's panel names no city (no \"id\") in script.json op 503 case id=1 -> 504"},
    {"city_panel_of_the_asked_city", R"(
       "503": [{"body": {"op": 504, "mapID": 1}, "fromRequest": {"id": "id"}, "cityFromWorld": "id"}])",
     nullptr},
    {"building_upgraded_on_its_plot_only", R"(OWN,
       "703": [{"body": {"op": 704, "id": 5, "cityID": 1, "tiles": [{"id": 1, "houseType": 2, "houseLv": 3}]}}],
       "801": {"by": "tileID", "cases": {"1": {"until": {"op": 805, "id": 9},
         "before": [{"body": {"op": 802, "id": 9, "type": 2, "level": 3}}],
         "after": [{"body": {"op": 802, "id": 9, "type": 2, "level": 3, "upgrade": {"queueID": 4}}}]}}})",
     "manor \"5 plot 1\" in the build queue: \"no\" in script.json op 703 -> 704 tiles[0].upgrade, but 4"},
    {"building_upgraded_on_both", R"(OWN,
       "703": [{"body": {"op": 704, "id": 5, "cityID": 1, "tiles": [{"id": 1, "houseType": 2, "houseLv": 3}]},
                "changes": [{"after": {"op": 805, "id": 9}, "set": {"tiles.0.upgrade": {"queueID": 4}}}]}],
       "801": {"by": "tileID", "cases": {"1": {"until": {"op": 805, "id": 9},
         "before": [{"body": {"op": 802, "id": 9, "type": 2, "level": 3}}],
         "after": [{"body": {"op": 802, "id": 9, "type": 2, "level": 3, "upgrade": {"queueID": 4}}}]}}})",
     nullptr},
    {"warehouse_on_grain_land", R"(OWN,
       "703": [{"body": {"op": 704, "id": 5, "cityID": 1, "tiles": [{"id": 1, "houseType": 0, "landform": 3}]},
                "changes": [{"after": {"op": 803, "tileID": 1}, "set": {"tiles.0.houseType": 6,
                                                                        "tiles.0.upgrade": {"queueID": 4}}}]}],
       "801": {"by": "tileID", "cases": {"1": {"until": {"op": 803, "tileID": 1},
         "before": [{"body": {"op": 802, "id": 0, "type": 0}}],
         "after": [{"body": {"op": 802, "id": 9, "type": 6, "level": 0, "upgrade": {"queueID": 4}}}]}}})",
     "manor \"5 plot 1\": building 6 placed in"},
    {"player_rights", R"(
       "1103": [{"body": {"op": 1104, "officials": [{"officialUserName": "Lan", "droitName": "Rank 6"}]}}],
       "1105": [{"body": {"op": 1106, "users": [{"userName": "Lan", "droitName": "Rank 9"}]}}])",
     "player \"Lan\" rights: \"Rank 6\" in script.json op 1103 -> 1104 officials[0].droitName, but \"Rank 9\" in "
     "script.json op 1105 -> 1106 users[0].droitName"},
    {"rights_name_and_number", R"(
       "1105": [{"body": {"op": 1106, "users": [{"userName": "Lan", "droitName": "Rank 6", "droit": 8}]}}])",
     "player \"Lan\" rights: \"Rank 6\" in script.json op 1105 -> 1106 users[0].droitName, but \"Rank 8\" in "
     "script.json op 1105 -> 1106 users[0].droit"},
    {"rights_of_no_rank", R"(
       "2001": [{"body": {"op": 2002, "friends": [{"id": 2, "name": "Lan", "droit": "Minister"}]}}])",
     "player \"Lan\" rights: \"Minister\" in script.json op 2001 -> 2002 friends[0].droit is no rank"},
    {"nobility_of_no_rank", R"(
       "1809": [{"body": {"op": 1810, "applys": [{"userID": 3, "name": "Ye", "nobilityName": "Knight"}]}}])",
     "player \"Ye\" nobility: \"Knight\" in script.json op 1809 -> 1810 applys[0].nobilityName is no rank"},
    {"rights_named_by_a_nobility_word", R"(
       "1803": [{"body": {"op": 1804, "members": [{"id": 7, "name": "Ann", "droitName": "King", "nobilityName": "Baron"}]}}])",
     "player \"Ann\" rights: \"King\" in script.json op 1803 -> 1804 members[0].droitName is no rank (the ranks: Rank 0"},
    {"rank_named_twice", R"("1": [])",
     "rights rank 9: \"King\" in the rights lists (lang_en.txt 28000210), but \"Rank 9\" on the top bar (lang_en.txt "
     "57000039)"},
    {"nation_of_another_world", R"(
       "1163": [{"body": {"op": 1164, "nations": [{"id": 1, "name": "North", "flag": 1, "flagWord": 1}]}}],
       "1905": [{"body": {"op": 1906, "users": [{"userName": "Mei", "nationName": "Hills"}]}}])",
     "nation \"Hills\" in script.json op 1905 -> 1906 users[0].nationName is none of the world's nations (North in "
     "script.json op 1163 -> 1164 nations)"},
    {"corps_of_no_list", R"(
       "1825": [{"body": {"op": 1826, "corps": [{"name": "Iron Banner", "masterUserName": "Lan", "userNum": 40}]}}],
       "1905": [{"body": {"op": 1906, "users": [{"userName": "Wei", "corpsName": "Stone Wall"}]}}])",
     "corps \"Stone Wall\" of player \"Wei\" in script.json op 1905 -> 1906 users[0].corpsName is in no corps list, "
     "ranking or page"},
    {"own_troop_of_another_hero", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann"}}],
       "401": [{"body": {"op": 402, "heroes": [{"id": 1, "name": "Lan Ke"}]}}],
       "901": [{"body": {"op": 902, "troops": [[301, 9001, 1, 7, "Lady Wen", "Ann", 3, 0, ""]]}}])",
     "hero \"Lady Wen\" of the own role in script.json op 901 -> 902 troops[0][4] is not in his hero list (script.json "
     "op 401 -> 402 heroes)"},
    {"hero_name_of_another_player", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann"}}],
       "401": [{"body": {"op": 402, "heroes": [{"id": 1, "name": "Lan Ke"}]}}],
       "1907": [{"body": {"op": 1908, "heroes": [{"heroName": "Lan Ke", "userName": "Ann"},
                                                 {"heroName": "Lan Ke", "userName": "Bai He"}]}}])",
     "hero \"Lan Ke\" of player \"Bai He\" in script.json op 1907 -> 1908 heroes[1].heroName bears the name of the own "
     "role's hero in script.json op 401 -> 402 heroes[0].name"},
    {"letter_of_two_times", R"(
       "1701": [{"body": {"op": 1702, "mails": [{"id": 101, "time": 1765696400}]}, "fromNow": {"mails.0.time": -6600}}],
       "1707": [{"body": {"op": 1708, "id": 101, "time": 1765696400}, "fromNow": {"time": -3600}}])",
     "letter \"101\" time: [1765696400, -6600] in script.json op 1701 -> 1702 mails[0].time, but [1765696400, -3600] "
     "in script.json op 1707 -> 1708 time"},
    {"item_held_in_two_counts", R"(
       "1303": [{"body": {"op": 1304, "items": [{"id": 9501, "itemID": 41, "num": 15}]}}],
       "1305": [{"body": {"op": 1306, "quicks": [{"id": 9501, "itemID": 41, "num": 3}]}}])",
     "item \"41\" held: 15 in script.json op 1303 -> 1304 items[0].num, but 3 in script.json op 1305 -> 1306 "
     "quicks[0].num"},
    {"item_held_in_two_stacks", R"(
       "1303": {"by": "tab", "cases": {"1": [{"body": {"op": 1304, "items": [{"id": 9101, "itemID": 41, "num": 3}]}}],
                                       "4": [{"body": {"op": 1304, "items": [{"id": 9401, "itemID": 41, "num": 3}]}}]}})",
     "item \"41\" stack: 9101 in script.json op 1303 case tab=1 -> 1304 items[0].id, but 9401 in script.json op 1303 "
     "case tab=4 -> 1304 items[0].id"},
    {"prestige_level_named_as_points", R"("1": [])",
     "\"Prestige\" over the prestige level (lang_en.txt 30300023) and over the prestige points (lang_en.txt 19800018)"},
    {"entrances_of_two_kinds", R"(
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "id": 1, "entrances": [[2], [3]]}}]}},
       "901": [{"body": {"op": 902, "cityID": 1, "entrances": [{"cityID": 2, "x": 18, "y": 9}]}}])",
     "city \"1\" entrances: [2, 3] in script.json op 503 case id=1 -> 504 entrances, but [2] in script.json op 901 -> "
     "902 entrances"},
    {"gate_on_the_wrong_side", R"(
       "301": [{"body": {"op": 302}, "cities": 2}],
       "901": [{"body": {"op": 902, "cityID": 1, "entrances": [{"cityID": 2, "x": 9, "y": 0}]}}])",
     "city \"1\" entrance from city 2: on the north side in script.json op 901 -> 902 entrances[0], but it lies east of "
     "it on the world map (1 at [456, 2489], 2 at [696, 2460])"},
    {"gate_on_its_side", R"(
       "301": [{"body": {"op": 302}, "cities": 2}],
       "901": [{"body": {"op": 902, "cityID": 1, "entrances": [{"cityID": 2, "x": 18, "y": 9}]}}])",
     nullptr},
    {"notice_arrows_from_no_entrance", R"(
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "id": 1, "entrances": [[2], [3]]}}]}},
       "1169": [{"body": {"op": 1170, "strategys": [{"cityID": 1, "type": 1, "droit": 1, "fromCitys": [2, 61]}]}}])",
     "city \"1\": the notice's arrows from [2, 61] in script.json op 1169 -> 1170 strategys[0].fromCitys, but its "
     "entrances are [2, 3]"},
    {"state_of_another_nation", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "nation": "North"}}],
       "207": [{"body": {"op": 208, "states": [{"id": 1, "itemID": 1}, {"id": 2, "itemID": 2}]}}])",
     "state \"South\" offered in script.json op 207 -> 208 states[1].itemID, but a role created in it enters the North "
     "in script.json op 201 -> 202 nation"},
    {"base_effects_of_two_pieces", R"(
       "1303": [{"body": {"op": 1304, "items": [{"id": 7001, "itemID": 2, "equipment": {"color": 2, "strength": 0,
                                                                                       "effectsBase": ["Attack +25"]}}]}}],
       "655": [{"body": {"op": 656, "equips": [{"id": 9101, "itemID": 2, "equipment": {"color": 1, "strength": 0,
                                                                                       "effectsBase": ["Attack +20"]}}]}}])",
     "item \"2 at strength 0\" base effects: [\"Attack +25\"] in script.json op 1303 -> 1304 "
     "items[0].equipment.effectsBase, but [\"Attack +20\"] in script.json op 655 -> 656 equips[0].equipment.effectsBase"},
    {"rankings_drawn_up_twice", R"(
       "1901": [{"body": {"op": 1902, "createTime": "2026-12-15 04:00"}, "fromNow": {"createTime": -1500}}],
       "1905": [{"body": {"op": 1906, "createTime": "2026-12-15 04:00"}, "fromNow": {"createTime": -21600}}])",
     "ranking board \"the rankings\" drawn up (seconds before the server's clock): -1500 in script.json op 1901 -> 1902 "
     "createTime, but -21600 in script.json op 1905 -> 1906 createTime"},
    {"two_kings", R"(
       "2001": [{"body": {"op": 2002, "friends": [{"id": 2, "name": "Lan", "nation": "North", "droit": "Rank 9"},
                                                  {"id": 3, "name": "Wei", "nation": "North", "droit": "Rank 9"}]}}])",
     "nation \"North\" has 2 kings: \"Lan\""},
    {"kings_of_two_nations", R"(
       "2001": [{"body": {"op": 2002, "friends": [{"id": 2, "name": "Lan", "nation": "North", "droit": "Rank 9"},
                                                  {"id": 3, "name": "Wei", "nation": "East", "droit": "Rank 9"}]}}])",
     nullptr},
    {"prestige_in_a_word", R"(
       "1105": [{"body": {"op": 1106, "users": [{"userName": "Lan", "userPrestige": "Renowned"}]}}])",
     "player \"Lan\" prestige: the word \"Renowned\" in script.json op 1105 -> 1106 users[0].userPrestige, where the "
     "player's information shows a number"},
    {"prestige_level_in_a_word", R"(
       "1803": [{"body": {"op": 1804, "members": [{"id": 2, "name": "Lan", "prestigeLevel": "Famed"}]}}])",
     "player \"Lan\" prestige level: the word \"Famed\" in script.json op 1803 -> 1804 members[0].prestigeLevel"},
    {"prestige_of_two_numbers", R"(
       "1113": [{"body": {"op": 1114, "candidates": [{"userName": "Lan", "userPrestige": "12400"}]}}],
       "1105": [{"body": {"op": 1106, "users": [{"userName": "Lan", "userPrestige": "9800"}]}}])",
     "player \"Lan\" prestige: 12400 in script.json op 1113 -> 1114 candidates[0].userPrestige, but 9800"},
    {"prestige_as_a_text_and_a_number", R"(
       "1105": [{"body": {"op": 1106, "users": [{"userName": "Lan", "userPrestige": "12400"}]}}],
       "215": [{"body": {"op": 216, "id": 2, "name": "Lan", "prestige": 12400, "prestigeLv": 12}}])",
     nullptr},
    {"vacant_office_blank", R"(
       "1139": [{"body": {"op": 1140, "id": 2, "name": "Lan", "leftSima": "Wei", "rightSima": ""}}])",
     "script.json op 1139 -> 1140 rightSima is an empty text: its page shows a blank beside the caption"},
    {"vacant_office_named", R"(
       "1139": [{"body": {"op": 1140, "id": 2, "name": "Lan", "leftSima": "Wei", "rightSima": "None"}}])",
     nullptr},
    {"no_post_blank", R"(
       "215": [{"body": {"op": 216, "id": 2, "name": "Cole", "official": "", "corps": "-", "corpsOffial": "-"}}])",
     "script.json op 215 -> 216 official is an empty text"},
    {"vacant_office_row_blank", R"(
       "1103": [{"body": {"op": 1104, "officials": [{"officialID": 3, "officialName": "Right marshal",
                                                     "officialUserName": "", "droitName": "", "nobilityName": "-"}]}}])",
     "script.json op 1103 -> 1104 officials[0].droitName is an empty text"},
    {"notice_for_no_rights", R"(
       "1169": [{"body": {"op": 1170, "strategys": [{"cityID": 1, "type": 1, "droit": 0}]}}])",
     "the strategy notice on city 1 asks rights 0 in script.json op 1169 -> 1170 strategys[0].droit, where its "
     "editor sets 1 to 8"},
    {"founded_corps_of_old", R"(OWN,
       "1805": [{"body": {"op": 1806}}],
       "1867": [{"body": {"op": 1868, "corpsResTotal": 3800, "corpsResMax": 10000,
                          "techs": [{"id": 1, "level": 4, "costRes": 1500}]}}])",
     "the corps founded this minute (op 1805) has 3800 in its pool in script.json op 1867 -> 1868 corpsResTotal"},
    {"founded_corps_of_old_sciences", R"(OWN,
       "1805": [{"body": {"op": 1806}}],
       "1867": [{"body": {"op": 1868, "corpsResTotal": 0, "techs": [{"id": 1, "level": 0}, {"id": 2, "level": 3}]}}])",
     "the corps founded this minute (op 1805) has science 2 at level 3 in script.json op 1867 -> 1868 techs[1].level"},
    {"founded_corps_contributed_to", R"(OWN,
       "1805": [{"body": {"op": 1806}}],
       "1867": [{"body": {"op": 1868, "corpsResTotal": 0, "techs": [{"id": 1, "level": 0, "costRes": 0}]},
                 "changes": [{"after": {"op": 1871}, "set": {"corpsResTotal": 500, "techs.0.resLimit": 500}}]}])",
     nullptr},
    {"battle_of_other_besiegers", R"(
       "301": [{"body": {"op": 302}, "cities": 2, "citiesAtWar": [2], "cityAttackers": {"2": [4]}}],
       "1001": [{"body": {"op": 1002, "battlefield": {"cityID": 2, "defendNations": [1],
                                                     "troops": [[1, 9001, 1], [2, 9002, 0], [3, 9003, 2]]}}}])",
     "city \"2\" besiegers: [4] in script.json op 301 -> 302 citys[1].attackers, but [2] in script.json op 1001 -> "
     "1002 battlefield.troops (their nations)"},
    {"portrait_of_the_other_sex", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "icon": 12, "sex": 1}}])",
     "player \"Ann\" portrait 12 is one of sex 2, but sex 1 in script.json op 201 -> 202 sex"},
    {"reward_of_another_item", R"(
       "1021": [{"body": {"op": 1022, "rewards": [{"id": 1, "name": "5 Builder's tools", "itemID": 1},
                                                  {"id": 2, "name": "Grain Cart", "itemID": 1}]}}])",
     "merit reward \"Grain Cart\" in script.json op 1021 -> 1022 rewards[1].name shows the picture of item 1 "
     "(\"Builder's tools\")"},
    {"rewards_of_their_items", R"(
       "1021": [{"body": {"op": 1022, "rewards": [{"id": 1, "name": "Builder's tools", "itemID": 1},
                                                  {"id": 2, "name": "A crate", "itemID": 108}]}}])",
     nullptr},
    {"troop_editor_of_another_troop", R"(
       "401": [{"body": {"op": 402, "heroes": [{"id": 4, "name": "Han", "troop": {"id": 14, "soldierID": 5,
                                                                                  "soldierNum": 720}}]}}],
       "405": {"by": "id", "cases": {"1": [{"body": {"op": 406, "holdSoldier": {"id": 3, "num": 450}}}]},
               "default": [{"body": {"op": 406, "soldierMax": 600}}]})",
     "hero \"Han\" troop soldierNum: 720 on his hero page (op 401 -> 402 troop.soldierNum), but null in his troop "
     "editor (op 405 id=4 -> 406 holdSoldier.num)"},
    {"troop_editor_of_other_formations", R"(
       "401": [{"body": {"op": 402, "heroes": [{"id": 4, "name": "Han", "formations": [0, 6, 8],
                                                "troop": {"id": 14, "soldierID": 5}}]}}],
       "405": {"by": "id", "cases": {"4": [{"body": {"op": 406, "formations": [1, 2, 6],
                                                     "holdSoldier": {"id": 5}}}]}})",
     "hero \"Han\" formations: [6, 8] on his hero page (op 401 -> 402 formations), but [1, 2, 6] in his troop editor "
     "(op 405 id=4 -> 406 formations)"},
    {"troop_editor_of_another_forecast", R"(
       "401": [{"body": {"op": 402, "heroes": [{"id": 4, "name": "Han", "troop": {"id": 14, "soldierID": 5,
                                                "soldierNum": 720, "forecastRound": 8, "carrys": [0, 0, 0, 80]}}]}}],
       "405": {"by": "id", "cases": {"4": [{"body": {"op": 406, "soldiers": [{"id": 5, "appetite": 2}],
                                                     "holdSoldier": {"id": 5, "num": 720, "carrys": [0, 0, 0, 80]}}}]}})",
     "hero \"Han\" forecast: 8 rounds on his hero page (op 401 -> 402 troop.forecastRound), but his 80 crop feed 720 "
     "soldiers of appetite 2 for 0 rounds in his troop editor (op 405 id=4 -> 406 soldiers)"},
    {"troop_editor_of_the_heros_troop", R"(
       "401": [{"body": {"op": 402, "heroes": [{"id": 4, "name": "Han", "formations": [0, 6, 8],
                                                "troop": {"id": 14, "soldierID": 5, "soldierNum": 720,
                                                          "forecastRound": 8, "carrys": [0, 0, 0, 80]}},
                                               {"id": 5, "name": "Gan"}]}}],
       "405": {"by": "id", "cases": {"4": [{"body": {"op": 406, "formations": [8, 6],
                                                     "soldiers": [{"id": 5, "appetite": 0.013}],
                                                     "holdSoldier": {"id": 5, "num": 720, "carrys": [0, 0, 0, 80]}}}]},
               "default": [{"body": {"op": 406, "soldierMax": 600}}]})",
     nullptr},
    {"battle_of_the_same_besiegers", R"(
       "301": [{"body": {"op": 302}, "cities": 2, "citiesAtWar": [2], "cityAttackers": {"2": [4]}}],
       "1001": [{"body": {"op": 1002, "battlefield": {"cityID": 2, "defendNations": [1],
                                                     "troops": [[1, 9001, 1], [2, 9002, 0], [3, 9003, 4]]}}}])",
     nullptr},
    {"hero_skills", R"(
       "415": [{"body": {"op": 416, "heroes": [{"id": 201, "name": "Yue Lan", "skills": [{"type": "3", "level": "1"}]}]}}],
       "403": {"by": "id", "cases": {"201": [{"body": {"op": 404, "id": 201, "name": "Yue Lan",
                                                        "skills": [{"type": 1, "level": 5}, {"type": 0, "level": 0}]}}]}})",
     "hero \"Yue Lan\" skills: [[3, 1]] in script.json op 415 -> 416 heroes[0].skills, but [[1, 5]] in script.json op "
     "403 case id=201 -> 404 skills"},
    {"hero_skills_alike", R"(
       "401": [{"body": {"op": 402, "heroes": [{"id": 1, "name": "Lan Ke", "skills": [{"type": "1", "level": "5"}]}]}}],
       "403": {"by": "id", "cases": {"1": [{"body": {"op": 404, "id": 1, "name": "Lan Ke",
                                                      "skills": [{"type": 1, "level": 5}, {"type": 0, "level": 0}]}}]}})",
     nullptr},
    {"court_tribute", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "courtTribute": 0}}],
       "215": [{"body": {"op": 216, "id": 7, "name": "Ann", "tribute": 36000}}])",
     "player \"Ann\" court tribute: 0 in script.json op 201 -> 202 courtTribute, but 36000 in script.json op 215 -> 216 "
     "tribute"},
    {"two_festivals", R"(
       "2201": [{"body": {"op": 2202, "quests": [{"id": 1, "title": "Harvest festival"}]}}],
       "2301": [{"body": {"op": 2302, "announcements": [{"content": "[5#Spring festival:#] double yields."}]}}])",
     "the festival: \"Harvest festival\" in script.json op 2201 -> 2202 quests[0].title, but \"Spring festival\" in "
     "script.json op 2301 -> 2302 announcements[0].content"},
    {"city_figures", R"(
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "id": 1, "trade": 401, "traffic": 121}}]}},
       "601": {"by": "cityID", "cases": {"1": [{"body": {"op": 602, "cityID": 1, "trade": "420", "traffic": "121"}}]}})",
     "city \"1\" trade: 401 in script.json op 503 case id=1 -> 504 trade, but 420 in script.json op 601 case cityID=1 -> "
     "602 trade"},
    {"city_kind_named_twice", R"(
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "id": 1, "kind": 1}}]}})",
     "city kind 1 (script.json op 503 case id=1 -> 504 kind): \"Trading town\" in its popup (lang_en.txt 57000007), but "
     "\"Town\" in its panel (lang_en.txt 19000203)"},
    {"piece_strengthened_elsewhere", R"(
       "1303": [{"body": {"op": 1304, "items": [{"id": 7001, "itemID": 2, "equipment": {"color": 2, "strength": 0,
                                                                                       "effectsBase": ["Attack +25"]}}]}}],
       "1509": {"by": "id", "cases": {"7001": [{"body": {"op": 1510, "itemID": 2, "strength": "0", "color": 2,
                                                          "effectsBase": ["Attack +40"]}}]}})",
     "equipment \"7001\" base effects: [\"Attack +25\"] in script.json op 1303 -> 1304 items[0].equipment.effectsBase, "
     "but [\"Attack +40\"] in script.json op 1509 case id=7001 -> 1510 effectsBase"},
    {"nation_banner", R"(
       "1163": [{"body": {"op": 1164, "nations": [{"id": 1, "name": "North", "flag": 2, "flagWord": 2}]}}],
       "1101": [{"body": {"op": 1102, "nationID": 1, "nationName": "North"}}])",
     "nation \"North\" banner: [2, 2] in script.json op 1163 -> 1164 nations[0].flag, flagWord, but [1, 1] in script.json "
     "op 1101 -> 1102 nationID (the flag the window draws)"},
    {"corps_before_founding", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "corpsID": 0}},
               {"body": {"op": 216, "id": 7, "name": "Ann", "corps": "Iron Wolves"}}],
       "1805": [{"body": {"op": 1806}}])",
     "player \"Ann\" corps: \"\" in script.json op 201 -> 202 corpsID, but \"Iron Wolves\" in script.json op 201 -> 216 "
     "corps"},
    {"corps_once_founded", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "corpsID": 0}},
               {"body": {"op": 216, "id": 7, "name": "Ann", "corps": "None"},
                "changes": [{"after": {"op": 1805}, "set": {"corps": "Iron Wolves"}}]}],
       "215": [{"body": {"op": 216, "id": 7, "name": "Ann"}}],
       "1805": [{"body": {"op": 1806}}],
       "1827": [{"body": {"op": 1828, "name": "Iron Wolves", "userNum": 1, "isSelfCorps": 1}}])",
     nullptr},
    {"corps_of_more_than_its_members", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "corpsID": 26}}],
       "1827": [{"body": {"op": 1828, "name": "Iron Wolves", "userNum": 1, "isSelfCorps": 1}}],
       "1105": [{"body": {"op": 1106, "users": [{"userName": "Lan", "userCorpsName": "Iron Wolves"}]}}])",
     "corps \"Iron Wolves\" has 1 members in script.json op 1827 -> 1828 userNum, but 2 players are named in it: "
     "\"Ann\" (script.json op 1827 -> 1828 name (the own corps)), \"Lan\" (script.json op 1105 -> 1106 "
     "users[0].userCorpsName)"},
    {"manors_counted_and_listed", R"(
       "701": [{"body": {"op": 702, "manors": [{"id": 5001, "name": "Home farm", "cityID": 1}]}}],
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "id": 1, "manorNum": 3}}]}},
       "603": {"by": "page", "cases": {
         "2": [{"body": {"op": 604, "pageInfo": {"now": 2, "max": 2}, "manors": [{"name": "Willow bank"}]}}]},
         "default": [{"body": {"op": 604, "pageInfo": {"now": 1, "max": 2},
                               "manors": [{"name": "Home farm"}, {"name": "Elm hollow"}, {"name": "Stone ford"}]}}]})",
     "city \"1\" manors: 3 in script.json op 503 case id=1 -> 504 manorNum, but 4 in script.json op 603 -> 604 manors "
     "(4 rows over 2 pages)"},
    {"nation_cities_counted_and_listed", R"(OWN,
       "1101": [{"body": {"op": 1102, "nationID": 1, "nationName": "North", "cityNum": "30"}}],
       "1107": [{"body": {"op": 1108, "pageInfo": {"now": 1, "max": 1},
                          "citys": [{"cityID": 1, "cityName": "Highhold"}, {"cityID": 5, "cityName": "Riverford"}]}}])",
     "nation \"North\" cities: 30 in script.json op 1101 -> 1102 cityNum, but 2 in script.json op 1107 -> 1108 citys "
     "(2 rows over 1 page)"},
    {"item_in_two_stacks", R"(
       "1303": [{"body": {"op": 1304, "tabID": 4, "items": [{"id": 9401, "itemID": 40, "isBind": 0, "num": 5},
                                                            {"id": 9406, "itemID": 40, "isBind": 0, "num": 1}]}}])",
     "item \"40\" in two stacks on one bag page: script.json op 1303 -> 1304 items[0].num 5 and script.json op 1303 -> "
     "1304 items[1].num 1"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, DemoFactsCheck, ::testing::ValuesIn(kFactCases),
                         [](const ::testing::TestParamInfo<FactCase>& info) { return std::string(info.param.name); });

}  // namespace demo_facts_test
