// The demo world: the reply files are what the world (tests/server/world/)
// writes, a fact changed in it changes every reply that shows it, a figure
// two pages show reads alike on both, the server remembers what the player
// did, and every act the client may send is remembered or refused
// (tests/server/world_test.py); and
// the replies fit the client's own files (tests/server/demo_facts.py), each
// kind of misfit in a small script named with the reply and the value.
#include <gtest/gtest.h>

#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace demo_facts_test {

using Outcome = testsupport::CommandOutcome;

Outcome RunServerTool(const std::string& tool, const std::string& args) {
  return testsupport::RunCommand(testsupport::Python() + " " + testsupport::SourceDir() + "/tests/server/" + tool +
                                 " " + args + " 2>&1");
}

// Runs the check on the scripts given (none: the demo's own files), with
// root as the tree whose item table, sprites and texts it reads.
Outcome RunCheck(const std::string& scripts, const std::string& root) {
  return RunServerTool("demo_facts.py", scripts + " --root " + root);
}

TEST(DemoWorld, TheReplyFilesAreWhatTheWorldWrites) {
  const Outcome got = RunServerTool("make_demo.py", "--check");
  EXPECT_EQ(got.status, 0) << got.said;
  EXPECT_EQ(got.said, "");
}

TEST(DemoWorld, AFactChangedChangesEveryReplyThatShowsIt) {
  const Outcome got = RunServerTool("world_test.py", "OneFactOnce");
  EXPECT_EQ(got.status, 0) << got.said;
}

TEST(DemoWorld, EveryScreenReadsAFigureAsTheOthersDo) {
  const Outcome got = RunServerTool("world_test.py", "OneFigureOneReading");
  EXPECT_EQ(got.status, 0) << got.said;
}

TEST(DemoWorld, TheServerRemembersWhatThePlayerDid) {
  const Outcome got = RunServerTool("world_test.py", "WhatTheWorldRemembers WhatActsLeave");
  EXPECT_EQ(got.status, 0) << got.said;
}

// The table of every request the client sends, each a read or an act:
// the client sends none it does not hold, the world answers no act with a
// bare ok, and every act played shows in each read the table names.
TEST(DemoWorld, EveryActIsRememberedOrRefused) {
  const Outcome got = RunServerTool("world_test.py", "EveryRequest");
  EXPECT_EQ(got.status, 0) << got.said;
}

TEST(DemoFacts, TheDemoRepliesFitTheClientsOwnFiles) {
  const Outcome got = RunCheck("", testsupport::SourceDir());
  EXPECT_EQ(got.status, 0) << got.said;
  EXPECT_EQ(got.said, "");
}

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
  ASSERT_TRUE(testsupport::WriteFile(dir + "/script.json", "{\"replies\": {" + std::string(c.replies) + "}}"));
  ASSERT_TRUE(testsupport::WriteFile(dir + "/assets/ini/shop_items.ini",
                                     "[1]\nid=41\nItemID=13\n\n[2]\nid=749\nItemID=" +
                                         std::string(std::string(c.name) == "shared_picture" ? "13" : "14") + "\n"));
  // The English name of item 1, the name of city kind 1 in a city's popup
  // and in its panel, rights rank 9 on the top bar and in the lists, the
  // captions over prestige points and over the prestige level, over the
  // rights and over the own nobility, and the names of states 1 and 2.
  const std::string name = c.name;
  ASSERT_TRUE(testsupport::WriteFile(
      dir + "/assets/ini/lang_en.txt",
      "7000101\t\t\tBuilder's tools\n7000102\t\t\tUsed from the bag.\n19000203\t\t\tTown\n57000007\t\t\t" +
          std::string(name == "city_kind_named_twice" ? "Trading town" : "Town") +
          "\n57000039\t\t\tRank %d\n28000210\t\t\t" + (name == "rank_named_twice" ? "King" : "Rank 9") +
          "\n19800018\t\t\tPrestige\n30300023\t\t\t" + (name == "prestige_level_named_as_points" ? "Prestige" : "Renown") +
          "\n10300001\t\t\tRank\n20200003\t\t\t" + (name == "nobility_named_as_rights" ? "Your rank" : "Your nobility") +
          "\n22000101\t\t\tNorth\n22000201\t\t\tSouth\n"));
  // The pictures: equipment sprite 5, frames 0 to 23; skills and
  // formations, sprites 6 and 7, frames 0 to 15.
  ASSERT_TRUE(testsupport::WriteFile(dir + "/assets/ini/sprite_res.ini",
                                     "[0004]\nrow=2\ncol=8\nframes=16\n\n[0005]\nrow=3\ncol=8\nframes=24\n\n"
                                     "[0006]\nrow=2\ncol=8\nframes=16\n\n[0007]\nrow=2\ncol=8\nframes=16\n"));
  // The state map's states: the North red (banner 1), the East blue (2).
  ASSERT_TRUE(testsupport::WriteFile(dir + "/tools/gen_36_states.py", "STATE_FLAG = {\"N\": 1, \"E\": 2}\n"));
  // The soldier table: a guard carries 2 and eats 0.02 crop a round.
  ASSERT_TRUE(testsupport::WriteFile(dir + "/tools/gen_70_soldier.py", "GROW = {1: (2, 0.02)}\n"));
  const Outcome got = RunCheck("--script " + dir + "/script.json", dir);
  if (!c.fault) {
    EXPECT_EQ(got.status, 0) << got.said;
    return;
  }
  EXPECT_EQ(got.status, 1) << got.said;
  EXPECT_NE(got.said.find(c.fault), std::string::npos) << got.said;
}

const FactCase kFactCases[] = {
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
    {"rank_named_twice", R"("1": [])",
     "rights rank 9: \"King\" in the rights lists (lang_en.txt 28000210), but \"Rank 9\" on the top bar (lang_en.txt "
     "57000039)"},
    {"prestige_level_named_as_points", R"("1": [])",
     "\"Prestige\" over the prestige level (lang_en.txt 30300023) and over the prestige points (lang_en.txt 19800018)"},
    {"state_of_another_nation", R"(
       "201": [{"body": {"op": 202, "id": 7, "nickname": "Ann", "nation": "North"}}],
       "207": [{"body": {"op": 208, "states": [{"id": 1, "itemID": 1}, {"id": 2, "itemID": 2}]}}])",
     "state \"South\" offered in script.json op 207 -> 208 states[1].itemID, but a role created in it enters the North "
     "in script.json op 201 -> 202 nation"},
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
    {"reward_of_another_item", R"(
       "1021": [{"body": {"op": 1022, "rewards": [{"id": 1, "name": "5 Builder's tools", "itemID": 1},
                                                  {"id": 2, "name": "Grain Cart", "itemID": 1}]}}])",
     "merit reward \"Grain Cart\" in script.json op 1021 -> 1022 rewards[1].name shows the picture of item 1 "
     "(\"Builder's tools\")"},
    {"rewards_of_their_items", R"(
       "1021": [{"body": {"op": 1022, "rewards": [{"id": 1, "name": "Builder's tools", "itemID": 1},
                                                  {"id": 2, "name": "A crate", "itemID": 108}]}}])",
     nullptr},
    {"city_kind_named_twice", R"(
       "503": {"by": "id", "cases": {"1": [{"body": {"op": 504, "id": 1, "kind": 1}}]}})",
     "city kind 1 (script.json op 503 case id=1 -> 504 kind): \"Trading town\" in its popup (lang_en.txt 57000007), but "
     "\"Town\" in its panel (lang_en.txt 19000203)"},
    {"one_story", R"(
       "1163": [{"body": {"op": 1164, "nations": [{"id": 1, "name": "North", "flag": 1, "flagWord": 1}]}}],
       "1701": [{"body": {"op": 1702, "mails": [{"id": 1, "time": 1765696400}]}, "fromStart": {"mails.0.time": -3600}}],
       "401": [{"body": {"op": 402, "heroes": [{"id": 1, "skills": [{"type": "3", "level": "1"}], "formations": [0, 4],
                                                "equipments": [{"pos": 1, "itemID": 6}]}]}}])",
     nullptr},
    {"date_from_start", R"(
       "1701": [{"body": {"op": 1702, "mails": [{"id": 1, "time": 1765696400}]},
                 "fromStart": {"mails.0.time": -3600}}])",
     nullptr},
    {"skill_past_the_pictures", R"(
       "403": [{"body": {"op": 404, "id": 201, "skills": [{"type": 3, "level": 1}, {"type": 41, "level": 1}]}}])",
     "skill 41 in script.json op 403 -> 404 skills[1].type has no picture: the skill sprite has frames 0 to 15"},
    {"formation_past_the_pictures", R"(
       "415": [{"body": {"op": 416, "heroes": [{"id": 201, "formations": [0, 4, 0, 17]}]}}])",
     "formation 17 in script.json op 415 -> 416 heroes[0].formations[3] has no picture: the formation sprite has "
     "frames 0 to 15"},
    {"nobility_named_as_rights", R"("1": [])",
     "\"Your rank\" over a nobility (lang_en.txt 20200003) holds \"Rank\", the caption over the rights rank "
     "(lang_en.txt 10300001)"},
    {"nation_banner_off_the_state_map", R"(
       "1163": [{"body": {"op": 1164, "nations": [{"id": 1, "name": "North", "flag": 1, "flagWord": 1},
                                                  {"id": 2, "name": "East", "flag": 3, "flagWord": 3}]}}])",
     "nation \"East\" flies banner 3 in script.json op 1163 -> 1164 nations[1].flag, but the state map "
     "(tools/gen_36_states.py) paints it in banner 2"},
    {"appetite_off_the_soldier_table", R"(
       "405": [{"body": {"op": 406, "soldiers": [{"id": 1, "num": 120, "appetite": 0.02, "capacity": 2}],
                         "holdSoldier": {"id": 1, "num": 300, "appetite": 1, "capacity": 2, "carrys": [0, 0, 0, 60]}}}])",
     "soldier type 1 appetite 1 in script.json op 405 -> 406 holdSoldier.appetite, but the client's soldier table "
     "(tools/gen_70_soldier.py) says 0.02"},
    {"soldiers_as_the_table_says", R"(
       "405": [{"body": {"op": 406, "soldiers": [{"id": 1, "num": 120, "appetite": 0.02, "capacity": 2}]}}])",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Scripts, DemoFactsCheck, ::testing::ValuesIn(kFactCases),
                         [](const ::testing::TestParamInfo<FactCase>& info) { return std::string(info.param.name); });

}  // namespace demo_facts_test
