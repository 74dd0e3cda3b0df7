// The battle record: every battle reply parsed into the one record, in both
// step layouts, with the readings, resets and cuts the replay relies on.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "RecordingSound.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "battle/BattleSceneController.h"
#include "core/GlobalData.h"
#include "core/WorldTime.h"
#include "hud/DlgSysLogin.h"
#include "platform/JsonGet.h"

namespace battlerecord_test {

// A text that does not parse fails the test and prints itself, but the test goes on with whatever
// value was left, so a typo in a literal shows up here before the later mismatches it causes.
Json::Value ParseReply(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), v)) << text;
  return v;
}

// Returns the global itself, not a copy: a reference taken from it before another Load shows the
// new contents afterwards.
const battle_json& Record() { return Vela_GLOBAL_DATA::m_battleJson; }

// A troop array of 28 elements with the given id, crossing and name.
std::string Troop(int troopId, int x = 3, int y = 4, const std::string& hero = "Hero") {
  // The parser reads by position, so the order here matters: hero id at 0, troop id at 1, names at
  // 4, 5 and 8, the six attributes at 10 to 15, the buff list at 17, resources at 18 to 21, the
  // crossing at 25 and 26 and the carry factor at 27. The hero name goes in unescaped, so it must
  // hold no quote or backslash.
  return "[11," + std::to_string(troopId) + ",2,7,\"" + hero + "\",\"Player\",5,0,\"Corps\",12," +
         "1,2,3,4,5,6,0,[8,\"9\",10],100,200,300,400,3,120,1," + std::to_string(x) + "," + std::to_string(y) +
         ",1.5]";
}

// The same step array read under each game version.
const char kStep[] =
    R"([[1,2.5,0,9],[21,[1,2,3],"3_4/5_5",4,5,-6,0,0],[22,7,"6_7",8,9,-30,0,0],)"
    R"([99,23,0,"8_8",1,2,-40,0,0],[24,-12,0,0],[0,25,-13,0,0]])";

class BattleRecordTest : public ::testing::Test {
 protected:
  // The version decides how steps are read and the zone shifts the times, so both are fixed before
  // a test loads anything. A test that needs other values sets them before its Load.
  BattleRecordTest() {
    g_GameVersion = 100;
    WORLD_TIME::s_ZoneSec = 0;
  }
  // Both are globals that outlive the fixture, and tests of a suite may share a process, so they
  // are put back for the next one.
  ~BattleRecordTest() override {
    g_GameVersion = 0;
    WORLD_TIME::s_ZoneSec = 0;
  }
  // As the scene loads a reply: reset by the top-level status, then parse.
  int Load(const std::string& text) {
    Json::Value reply = ParseReply(text);
    // The reset has to come before the parse: status 0 asks for the full reset, while another
    // status lets the record keep such things as its troops and type.
    controller.ClearJsonData(jsonget::as::Int(reply, "status") == 0);
    // With JsonCpp, looking up a missing key through a non-const value inserts a null member. The
    // controller gets a mutable pointer, so the copy is what reveals such a lookup.
    const Json::Value before = reply;
    const int result = controller.LoadJsonData(&reply, true);
    EXPECT_EQ(reply, before) << "reading grew the reply";
    return result;
  }
  // The ids come in record order with repeats kept, so comparing the list also catches a troop
  // added twice or out of place.
  std::vector<int> TroopIds() const {
    std::vector<int> ids;
    for (const bf_troops& t : Record().field.troops) ids.push_back(t.troopID);
    return ids;
  }

  // Declared before the controller so that it is built first and destroyed last, which keeps the
  // recording in place for the controller's whole life.
  testsupport::RecordingSound sound;
  CBattleSceneController controller;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class BattleRecordFreshTest : public BattleRecordTest {};

SHARES_A_PROCESS(BattleRecordTest);

TEST_F(BattleRecordFreshTest, ABattlefieldReplyFillsFieldAndTroops) {
  // In a 902 reply the field's keys stand at the top level, whereas a 1002 reply nests them under
  // "battlefield". The type is given as a text here and still has to be read as 3.
  ASSERT_EQ(Load(R"({"op":902,"id":5,"status":0,"type":"3","round":0,"stepNum":0,"cityID":12,"mapID":8,)"
                 R"("viewDroit":2,"isManager":1,"troopGranary":900,"defendNations":[4,6],)"
                 R"("entrances":[{"cityID":13,"x":0,"y":9}],"HP":{"inn":1,"market":2,"tower":3,"wall":4},)"
                 R"("troops":[)" + Troop(31) + "," + Troop(32, 5, 6) + "]}"),
            1);
  const battle_json& r = Record();
  EXPECT_EQ(r.op, 902);
  EXPECT_EQ(r.id, 5);
  EXPECT_EQ(r.type, 3);
  const battle_field& f = r.field;
  EXPECT_EQ(f.cityID, 12);
  EXPECT_EQ(f.mapID, 8);
  EXPECT_EQ(f.viewDroit, 2);
  EXPECT_EQ(f.isManager, 1);
  EXPECT_EQ(f.troopGranary, 900);
  EXPECT_EQ(f.defendNations, (std::vector<int>{4, 6}));
  ASSERT_EQ(f.entrances.size(), 1u);
  EXPECT_EQ(f.entrances[0].cityID, 13);
  EXPECT_EQ(f.entrances[0].y, 9);
  EXPECT_EQ(f.innHP, 1);
  EXPECT_EQ(f.marketHP, 2);
  EXPECT_EQ(f.towerHP, 3);
  EXPECT_EQ(f.wallHP, 4);
  EXPECT_EQ(TroopIds(), (std::vector<int>{31, 32}));
  const bf_troops& t = f.troops[0];
  EXPECT_EQ(t.heroID, 11);
  EXPECT_EQ(t.nationID, 2);
  EXPECT_EQ(t.ownerID, 7);
  EXPECT_STREQ(t.heroName, L"Hero");
  EXPECT_STREQ(t.playerName, L"Player");
  EXPECT_STREQ(t.corpsName, L"Corps");
  EXPECT_EQ(t.faceID, 5);
  EXPECT_EQ(t.level, 12);
  EXPECT_EQ(t.attrs[4], 5);
  EXPECT_EQ(t.buffIDs, (std::vector<int>{8, 10}));  // only integer elements
  EXPECT_EQ(t.res[3], 400);
  EXPECT_EQ(t.soldierType, 3);
  EXPECT_EQ(t.soldierNum, 120);
  EXPECT_EQ(t.formationID, 1);
  EXPECT_EQ(f.troops[1].crossX, 5);
  EXPECT_EQ(f.troops[1].crossY, 6);
  EXPECT_DOUBLE_EQ(t.carryFactor, 1.5);
  EXPECT_TRUE(r.steps.empty());
  // A field reply marks the record loaded without entering battle mode.
  EXPECT_TRUE(controller.IsRecordLoaded());
  EXPECT_FALSE(controller.IsBattleMode());
  const auto& calls = sound.Engine().Calls();
  // The file name carries the reply's op. Searching the recorded calls lets other sound calls come
  // before or after it.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.find("sound/902.mp3") != std::string::npos; }));
}

// Both step layouts, and a version that reads only the head and the actor.
struct LayoutCase {
  int version;
  int targetId;
  int targetValue;
  int targetChange;
  std::vector<int> lossIds;
  std::vector<int> lossChanges;
};

class StepLayoutTest : public BattleRecordTest, public ::testing::WithParamInterface<LayoutCase> {};

SHARES_A_PROCESS(StepLayoutTest);

TEST_P(StepLayoutTest, TheGameVersionPlacesTargetAndLosses) {
  // Set before Load because the version is consulted while the steps are parsed; changing it
  // afterwards would not move anything already read.
  g_GameVersion = GetParam().version;
  ASSERT_EQ(Load(std::string(R"({"op":1002,"status":0,"battlefield":{"status":0,"troops":[]},"steps":[)") + kStep +
                 "]}"),
            1);
  ASSERT_EQ(Record().steps.size(), 1u);
  const battle_steps& s = Record().steps[0];
  EXPECT_EQ(s.stepID, 1);
  EXPECT_DOUBLE_EQ(s.duration, 2.5);
  EXPECT_EQ(s.value3, 9);
  // The actor comes from sub-array 1 in each version, so these values are not part of the case:
  // "3_4/5_5" gives two crossings and -6 is the third of the three numbers after the path.
  EXPECT_EQ(s.actor.troopID, 21);
  EXPECT_EQ(s.actor.a[2], 3);
  ASSERT_EQ(s.actor.path.size(), 2u);
  EXPECT_EQ(s.actor.path[1].x, 5);
  EXPECT_EQ(s.actor.b[2], -6);
  EXPECT_EQ(s.target.troopID, GetParam().targetId);
  EXPECT_EQ(s.target.value, GetParam().targetValue);
  EXPECT_EQ(s.target.b[2], GetParam().targetChange);
  std::vector<int> ids, changes;
  for (const steps_v4& l : s.losses) {
    ids.push_back(l.troopID);
    changes.push_back(l.change);
  }
  EXPECT_EQ(ids, GetParam().lossIds);
  EXPECT_EQ(changes, GetParam().lossChanges);
}

// Under 100 the target is sub-array 2 (22, 7, -30) and losses start at sub-array 3, taking
// elements 0 and 1: 99/23, 24/-12, 0/25. Under 130 the target is sub-array 3 read from its second
// element (23, 0, -40), and losses start at sub-array 4, also one element in: -12/0 and 25/-13.
// Under 0 the target and losses stay empty.
INSTANTIATE_TEST_SUITE_P(Versions, StepLayoutTest,
                         ::testing::Values(LayoutCase{100, 22, 7, -30, {99, 24, 0}, {23, -12, 25}},
                                           LayoutCase{130, 23, 0, -40, {-12, 25}, {0, -13}},
                                           LayoutCase{0, 0, 0, 0, {}, {}}));

struct PathCase {
  const char* text;
  std::vector<std::pair<int, int>> crossings;
};

// ParseStepPath is static and fills the caller's vector, so no record, controller or version needs
// setting up.
class StepPathTest : public ::testing::TestWithParam<PathCase> {};

SHARES_A_PROCESS(StepPathTest);

TEST_P(StepPathTest, OnlyPiecesOfTwoPartsBecomeCrossings) {
  std::vector<step_pos> path;
  CBattleSceneController::ParseStepPath(GetParam().text, path);
  std::vector<std::pair<int, int>> got;
  for (const step_pos& p : path) got.emplace_back(p.x, p.y);
  EXPECT_EQ(got, GetParam().crossings) << GetParam().text;
}

// A text is cut at the slashes, then each piece at the underscores. "3_4_5" has three parts and
// "3_" has one, so both are dropped, as are the empty pieces around extra slashes. A part is read
// by its leading digits, so "7a" is 7 and "x" is 0, and a number too large for an int stops at its
// limit instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Texts, StepPathTest,
    ::testing::Values(PathCase{"3_4/5/6_7", {{3, 4}, {6, 7}}}, PathCase{"9_9", {{9, 9}}}, PathCase{"", {}},
                      PathCase{"3_4_5", {}}, PathCase{"3_/_4/_", {}}, PathCase{"/1_2//3_4/", {{1, 2}, {3, 4}}},
                      PathCase{"-1_x", {{-1, 0}}}, PathCase{"7a_8b", {{7, 8}}},
                      PathCase{"99999999999_-99999999999", {{INT_MAX, INT_MIN}}}));

TEST_F(BattleRecordTest, TimesCarryTheZoneOffsetAndMissingOnesStayZero) {
  WORLD_TIME::s_ZoneSec = 28800;
  Load(R"({"op":1002,"status":0,"stime":1000,"etime":"1060","battlefield":{}})");
  // 1000 + 28800 = 29800, and the end time, sent as a text, is shifted alike. The absent "now"
  // must stay 0 and not become 28800, or it would look like a time that was sent.
  EXPECT_DOUBLE_EQ(Record().stime, 29800.0);
  EXPECT_DOUBLE_EQ(Record().etime, 29860.0);
  EXPECT_DOUBLE_EQ(Record().now, 0.0);
}

// The type of a reply: taken when its status is 0 (a text by atoi), else
// the type of the record it replaces; a battle reply starts from that one.
struct TypeCase {
  const char* reply;
  int expected;
};

class BattleTypeTest : public BattleRecordTest, public ::testing::WithParamInterface<TypeCase> {};

SHARES_A_PROCESS(BattleTypeTest);

TEST_P(BattleTypeTest, KeptOrTakenByStatus) {
  // Leaves a 7 behind, so a result of 7 below means the old type was kept and a 0 means it was
  // not.
  Load(R"({"op":902,"status":0,"type":7})");
  ASSERT_EQ(Record().type, 7);
  Load(GetParam().reply);
  EXPECT_EQ(Record().type, GetParam().expected) << GetParam().reply;
}

// The 1002 replies fall back to 7 when the status is 1, the type is absent, or it is the real
// number 2.0. "4abc" gives 4 by its leading digits. The 902 and 10042 replies without a usable
// type end at 0 instead of inheriting.
INSTANTIATE_TEST_SUITE_P(
    Replies, BattleTypeTest,
    ::testing::Values(TypeCase{R"({"op":1002,"status":0,"type":2,"battlefield":{}})", 2},
                      TypeCase{R"({"op":1002,"status":0,"type":"4abc","battlefield":{}})", 4},
                      TypeCase{R"({"op":1002,"status":0,"type":2.0,"battlefield":{}})", 7},
                      TypeCase{R"({"op":1002,"status":1,"type":2,"battlefield":{}})", 7},
                      TypeCase{R"({"op":1002,"status":0,"battlefield":{}})", 7},
                      TypeCase{R"({"op":10042,"status":1,"type":2,"battlefield":{}})", 0},
                      TypeCase{R"({"op":902,"status":0,"type":[1]})", 0}));

TEST_F(BattleRecordTest, KeysOfTheWrongKindAreSkipped) {
  // Reals, texts and booleans are refused for these integer keys even where the number is whole,
  // as with 8.0. In lists a wrong element is left out, while in a troop array it leaves its own
  // field at zero and the later positions do not shift.
  ASSERT_EQ(Load(R"({"op":902,"id":"5","status":0,"round":1.0,"cityID":"12","mapID":8.0,"isManager":true,)"
                 R"("defendNations":[1,"2",3.5,null,4],"entrances":[7,{"x":"1","y":2}],"HP":[1,2],)"
                 R"("troops":[[1,"2",3,4,5,"x",6],"not a troop",[]]})"),
            1);
  const battle_json& r = Record();
  EXPECT_EQ(r.id, 0);
  EXPECT_EQ(r.round, 0);
  EXPECT_EQ(r.field.cityID, 0);
  EXPECT_EQ(r.field.mapID, 0);
  EXPECT_EQ(r.field.isManager, 0);
  EXPECT_EQ(r.field.defendNations, (std::vector<int>{1, 4}));
  ASSERT_EQ(r.field.entrances.size(), 1u);
  EXPECT_EQ(r.field.entrances[0].x, 0);
  EXPECT_EQ(r.field.entrances[0].y, 2);
  EXPECT_EQ(r.field.wallHP, 0);
  ASSERT_EQ(r.field.troops.size(), 2u);  // the text element is no troop
  const bf_troops& t = r.field.troops[0];
  EXPECT_EQ(t.heroID, 1);
  EXPECT_EQ(t.troopID, 0);  // a text is no integer here
  EXPECT_EQ(t.nationID, 3);
  EXPECT_STREQ(t.heroName, L"");  // a number is no text
  EXPECT_STREQ(t.playerName, L"x");
  EXPECT_EQ(t.faceID, 6);
  EXPECT_EQ(t.soldierNum, 0);  // past the end of a short array
  EXPECT_EQ(r.field.troops[1].troopID, 0);
}

TEST_F(BattleRecordTest, EntrancesOffTheFieldNameNoCrossing) {
  // The last valid column and row are 18, so y 19 goes and x 18 stays. 4294967296 would become 0,
  // a real column, if it were cut to 32 bits, so it has to be refused by its full value.
  ASSERT_EQ(Load(R"({"op":902,"status":0,"entrances":[{"x":-2147483648,"y":9},{"x":0,"y":19},{"x":-1,"y":0},)"
                 R"({"x":4294967296,"y":1},{"x":18,"y":0,"cityID":5},{"x":3,"y":2147483647}]})"),
            1);
  const std::vector<battle_entrance>& entrances = Record().field.entrances;
  ASSERT_EQ(entrances.size(), 1u);
  EXPECT_EQ(entrances[0].x, 18);
  EXPECT_EQ(entrances[0].cityID, 5);
}

TEST_F(BattleRecordTest, NonArrayTroopsAndStepsAddNothing) {
  EXPECT_FALSE(controller.ParseTroops(ParseReply(R"({"a":1})")));
  EXPECT_FALSE(controller.ParseSteps(ParseReply("\"1_2\"")));
  // JsonCpp can iterate an object's members as it does an array's, so the object here holds
  // something shaped like a troop to show that the container's kind is checked first.
  Load(R"({"op":1002,"status":0,"battlefield":{"status":0,"troops":{"0":[1,2]}},"steps":"1_2"})");
  EXPECT_TRUE(Record().field.troops.empty());
  EXPECT_TRUE(Record().steps.empty());
}

TEST_F(BattleRecordTest, StepsAndSubArraysThatAreNoArraysAreSkipped) {
  // The bare 5 is dropped, leaving the empty step, step 3 and one whose head is null. That last
  // one keeps its actor, 7, although its duration stays 0.
  Load(R"({"op":1002,"status":0,"battlefield":{},"steps":[5,[],)"
       R"([[3,"2.5",1,1],{"x":1},[22,0,"1_1"],[30,-5,0,0]],[null,[7,5,5,1]]]})");
  ASSERT_EQ(Record().steps.size(), 3u);  // the empty step stays
  const battle_steps& s = Record().steps[1];
  EXPECT_EQ(s.stepID, 3);
  EXPECT_DOUBLE_EQ(s.duration, 2.5);  // a numeric text is its number
  EXPECT_EQ(s.actor.troopID, 0);      // sub-array 1 was no array
  EXPECT_EQ(s.target.troopID, 22);    // the target keeps its place
  EXPECT_EQ(s.target.path.size(), 1u);
  ASSERT_EQ(s.losses.size(), 1u);
  EXPECT_EQ(s.losses[0].change, -5);
  EXPECT_EQ(Record().steps[2].actor.troopID, 7);
  EXPECT_DOUBLE_EQ(Record().steps[2].duration, 0.0);
}

TEST_F(BattleRecordTest, RepliesWithoutOpOrObjectStoreNothing) {
  Load(R"({"op":902,"status":0,"cityID":12,"troops":[)" + Troop(31) + "]}");
  // Takes back the loaded mark set by the first reply, so the final check can tell whether a
  // refused reply set it again.
  controller.SetRecordHandedOn();
  for (const char* text : {R"({"status":0,"cityID":3})", R"({"op":null})", "[902]", "902", "\"902\""}) {
    Json::Value reply = ParseReply(text);
    // Called without the reset that Load does first; otherwise the city would be gone whatever the
    // parser did.
    EXPECT_EQ(controller.LoadJsonData(&reply, false), 0) << text;
    EXPECT_EQ(Record().field.cityID, 12) << text;
  }
  EXPECT_EQ(controller.LoadJsonData(nullptr, false), 0);
  EXPECT_FALSE(controller.IsRecordLoaded());
}

TEST_F(BattleRecordTest, ABattleReplyWithoutBattlefieldLeavesTheRecordReset) {
  Load(R"({"op":902,"status":0,"cityID":12,"troops":[)" + Troop(31) + "]}");
  controller.SetRecordHandedOn();
  // The battlefield is an array, not an object. The round is still read and battle mode entered,
  // but the steps are left out too, although they are well formed.
  EXPECT_EQ(Load(R"({"op":1002,"status":0,"round":2,"battlefield":[1],"steps":[[[1,1,0,0]]]})"), 1);
  EXPECT_EQ(Record().round, 2);
  EXPECT_EQ(Record().field.cityID, 0);
  EXPECT_TRUE(Record().field.troops.empty());
  EXPECT_TRUE(Record().steps.empty());
  EXPECT_TRUE(controller.IsBattleMode());
  EXPECT_FALSE(controller.IsRecordLoaded());
}

TEST_F(BattleRecordTest, ATroopIsNeverListedTwice) {
  const std::string troops = "[" + Troop(31) + "," + Troop(32) + "]";
  // Top-level status 1 keeps the troops through the reset; the inner
  // status 0 parses them again: they replace, not add.
  Load(R"({"op":1002,"status":0,"battlefield":{"status":0,"troops":)" + troops + "}}");
  Load(R"({"op":1002,"status":1,"battlefield":{"status":0,"troops":)" + troops + "}}");
  EXPECT_EQ(TroopIds(), (std::vector<int>{31, 32}));
  // An inner status 1 parses none and keeps what the reset kept.
  Load(R"({"op":1002,"status":1,"battlefield":{"status":1,"troops":[)" + Troop(40) + "]}}");
  EXPECT_EQ(TroopIds(), (std::vector<int>{31, 32}));
  // The ids are the same two, so this shows that nothing is added, whether the troops were kept or
  // replaced.
  Load(R"({"op":902,"status":1,"troops":)" + troops + "}");
  EXPECT_EQ(TroopIds(), (std::vector<int>{31, 32}));
  // The outer status 0 clears the troops and the inner 1 parses none, so nothing brings them back.
  Load(R"({"op":1002,"status":0,"battlefield":{"status":1,"troops":[]}})");
  EXPECT_TRUE(TroopIds().empty());
}

// Names keep up to 31 characters, the size of their field.
class TroopNameTest : public BattleRecordTest, public ::testing::WithParamInterface<int> {};

SHARES_A_PROCESS(TroopNameTest);

TEST_P(TroopNameTest, NamesAreCutToTheirField) {
  const int length = GetParam();
  std::string name;
  std::wstring wide;
  for (int i = 0; i < length; ++i) {
    // Multi-byte characters tell a cut by characters from one by bytes: 31 of them take 93 bytes,
    // so a limit of 31 bytes would keep only 10.
    name += "\xe4\xb8\x80";  // one character of three bytes
    wide += L'\u4e00';
  }
  Load(R"({"op":902,"status":0,"troops":[)" + Troop(31, 3, 4, name) + "]}");
  ASSERT_EQ(Record().field.troops.size(), 1u);
  EXPECT_EQ(std::wstring(Record().field.troops[0].heroName), wide.substr(0, 31));
}

// 31 just fits and 32 is the first length to lose a character.
INSTANTIATE_TEST_SUITE_P(Lengths, TroopNameTest, ::testing::Values(7, 8, 31, 32, 100));

SHARES_A_PROCESS(BattleRecordRequests);

// The tower's war reply asks for its battle with the war id as it came,
// only when that is a plain decimal number.
TEST(BattleRecordRequests, ATowerWarIdIsSentOnlyWhenDecimal) {
  testsupport::ScriptedServer server;
  ASSERT_TRUE(server.Start("{}"));
  ASSERT_TRUE(testsupport::LogInToScriptedServer(server));
  CBattleSceneController controller;
  // Only the last id should be sent. The first holds quotes and a comma that would add a key to
  // the request if pasted in, the second is a number and not a text, and the third does not fit an
  // int. Each reply still counts as handled and returns 1.
  for (const char* text : {R"({"op":1020,"warID":"1,\"x\":2"})", R"({"op":1020,"warID":77})",
                           R"({"op":1020,"warID":"99999999999"})", R"({"op":1020,"warID":"-42"})"}) {
    Json::Value reply = ParseReply(text);
    EXPECT_EQ(controller.LoadJsonData(&reply, false), 1);
  }
  Json::Value frame;
  // Passes over frames with other ops and stops at the first 1001. If none comes, the check after
  // the loop fails.
  while (server.WaitForEvent("frame", -1, 10000, &frame) && jsonget::Int(frame, "op") != 1001) {
  }
  EXPECT_EQ(jsonget::Int(frame, "op"), 1001);
  // Since this is the first 1001 frame to arrive, finding -42 in it also shows that the three ids
  // before it sent no request.
  EXPECT_EQ(jsonget::ToString(jsonget::Element(jsonget::Member(frame, "fields"), 0)),
            R"({"id":-42,"cityID":0,"round":1,"step":0,"type":1,"arrangMode":1})");
  EXPECT_FALSE(controller.IsRecordLoaded());
  // Closes the connection while the local server object still exists.
  testsupport::NetCenter().Shutdown();
}

}  // namespace battlerecord_test
