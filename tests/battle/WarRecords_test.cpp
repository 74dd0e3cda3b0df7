// The war records against the scripted server: each opener's code asks for
// its record type (and codes without one ask nothing), the list reply and
// the chosen record, a record without rounds, the replay's round held to
// the record's rounds, and deleting down to an empty list.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "ActivityTestSupport.h"
#include "SharedProcess.h"
#include "battle/DlgActionRegister.h"
#include "core/WorldTime.h"
#include "ui/TString.h"

namespace warrecords_test {

// The records differ in what matters to the replay: the first has three rounds, the second none
// and the third five. Each war id differs from its record id, so a request that mixes them up is
// noticed.
constexpr const char* kThree = R"({"op":1012,"reports":[
  {"id":41,"type":1,"warID":9001,"warRoundNum":3,"title":"Layer 12","content":"Won in [2#three#] rounds",
   "read":true,"time":"1700000000"},
  {"id":42,"type":1,"warID":9002,"warRoundNum":0,"title":"Layer 13","content":"Lost","read":false,
   "time":"1700003600"},
  {"id":43,"type":1,"warID":9003,"warRoundNum":5,"title":"Layer 14","content":"Held","read":false,
   "time":"1700007200"}]})";

// Each test has a shown records dialog. Open() stands for the button elsewhere that leads here,
// and the list itself arrives as a reply of op 1012.
class WarRecordsTest : public activitytest::Suite {
 protected:
  void SetUp() override {
    activitytest::Suite::SetUp();
    // The times expected below are one hour ahead of UTC.
    WORLD_TIME::s_ZoneSec = 3600;
    records = hudtest::Make<CDlgActionRegister>(CDlgActionRegister::IDD);
    ASSERT_NE(records, nullptr);
    GetUI()->SetShow(records->GetHandle(), true, true);
    Mark();
  }
  void Open(int code) { GetUI()->SetParam(records->GetHandle(), code, nullptr); }
  std::string Text(const CCtrlStatic& st) const { return CTString::GB2UTF8(st.GetWindowText()); }
  // The replay button, the round box and the round count appear together, and the line for a
  // record without rounds takes their place. A mixture of the two counts as not shown.
  bool ReplayShown() const {
    return records->m_btnReplay.IsVisible() && records->m_editRound.IsVisible() && records->m_stRounds.IsVisible() &&
           !records->m_stNoRounds.IsVisible();
  }
  CDlgActionRegister* records = nullptr;
};

struct Opener {
  int code;
  int type;  // 0: nothing is asked
};

class WarRecordsOpenerTest : public WarRecordsTest, public ::testing::WithParamInterface<Opener> {};

TEST_P(WarRecordsOpenerTest, EachCodeAsksItsRecordTypeAndOtherCodesKeepTheList) {
  const Opener& opener = GetParam();
  // A list is loaded before the code arrives, so that a code without a record type has something
  // to keep.
  activitytest::Reply(kThree);
  Open(opener.code);
  // Whatever the code, the replay group waits for a record to be chosen.
  EXPECT_FALSE(records->m_btnReplay.IsVisible());
  EXPECT_FALSE(records->m_stNoRounds.IsVisible());
  Settle();
  if (opener.type == 0) {
    EXPECT_EQ(Count(CDlgActionRegister::kOpList), 0);
    EXPECT_EQ(records->Records().size(), 3u);
    // The type is still 0 here because no code that has a type was opened on this dialog before.
    EXPECT_EQ(records->RecordType(), 0);
  } else {
    ASSERT_EQ(Count(CDlgActionRegister::kOpList), 1);
    EXPECT_EQ(LastBody(CDlgActionRegister::kOpList), activitytest::Parse("{\"type\":" + std::to_string(opener.type) + "}"));
    EXPECT_EQ(records->RecordType(), opener.type);
  }
}

// The codes that ask for something ask for the type one higher, so code 5 asks for type 6. Codes 3
// and 4 have no type and leave the list alone.
INSTANTIATE_TEST_SUITE_P(Codes, WarRecordsOpenerTest,
                         ::testing::Values(Opener{0, 1}, Opener{1, 2}, Opener{2, 3}, Opener{5, 6}, Opener{6, 7},
                                           Opener{3, 0}, Opener{4, 0}));

SHARES_A_PROCESS(WarRecordsTest);

TEST_F(WarRecordsTest, TheFirstRecordIsChosenAndARecordWithoutRoundsHidesTheReplay) {
  Open(CDlgActionRegister::kCodeTower);
  activitytest::Reply(kThree);
  ASSERT_EQ(records->m_list.GetRowCount(), 3);
  EXPECT_EQ(CTString::GB2UTF8(records->m_list.GetItemText(2, 0)), "Layer 14");
  // The reply itself chooses the first record; no row has been selected yet.
  EXPECT_EQ(records->Selected(), 0);
  EXPECT_EQ(Text(records->m_stTitle), "Layer 12");
  EXPECT_EQ(Text(records->m_stTime), "2023-11-14 23:13:20");  // in the server's zone
  // The word stands inside colour markup in the reply, so only the word is looked for and not the
  // whole text.
  EXPECT_NE(CTString::GB2UTF8(records->m_editContent.GetText().c_str()).find("three"), std::string::npos);
  EXPECT_TRUE(records->m_btnDelete.IsVisible());
  EXPECT_TRUE(ReplayShown());
  EXPECT_EQ(Text(records->m_stRounds), "3");
  std::string round;
  records->m_editRound.GetWindowText(round);
  EXPECT_EQ(round, "1");
  // The round box takes its upper limit from the chosen record's "warRoundNum".
  EXPECT_EQ(records->m_editRound.GetMaxValue(), 3);

  records->m_list.SetSelRow(1);
  EXPECT_EQ(Text(records->m_stRounds), "0");
  EXPECT_FALSE(records->m_btnReplay.IsVisible());
  EXPECT_FALSE(records->m_editRound.IsVisible());
  EXPECT_TRUE(records->m_stNoRounds.IsVisible());
  // Its replay, however reached, asks nothing.
  records->OnBtnDelete3Click();
  Settle();
  EXPECT_EQ(Count(CDlgActionRegister::kOpBattle), 0);
}

// A text typed into the round box and the round the request must carry for a record of five
// rounds.
struct Typed {
  const char* text;
  int round;
};

class WarRecordsReplayTest : public WarRecordsTest, public ::testing::WithParamInterface<Typed> {};

SHARES_A_PROCESS(WarRecordsReplayTest);

TEST_P(WarRecordsReplayTest, TheReplayAsksARoundTheRecordHasUnderTheLastOpenersType) {
  Open(CDlgActionRegister::kCodeTower);
  Open(CDlgActionRegister::kCodeCropland);  // the second opener's type holds
  activitytest::Reply(kThree);
  records->m_list.SetSelRow(2);
  records->m_editRound.SetWindowText(GetParam().text);
  hudtest::Click(records->m_btnReplay);
  EXPECT_EQ(ActiveScene(), SCENE_BATTLE);
  ASSERT_TRUE(WaitRequests(CDlgActionRegister::kOpBattle, 1));
  Json::Value want;
  // The replay is asked for by the record's war id, 9003, and not by its own id, 43.
  want["id"] = 9003;
  want["cityID"] = 0;
  want["round"] = GetParam().round;
  want["step"] = 0;
  // The type is that of the last opener. The tower's code came first and must leave no trace.
  want["type"] = 6;
  want["arrangMode"] = 1;
  EXPECT_EQ(LastBody(CDlgActionRegister::kOpBattle), want);
}

// Rounds are held between 1 and the record's 5: "9" becomes 5, while "0" and "-3" become 1. An
// empty box counts as 1, and of a text that goes on after a number only the leading 3 is used.
INSTANTIATE_TEST_SUITE_P(Rounds, WarRecordsReplayTest,
                         ::testing::Values(Typed{"2", 2}, Typed{"5", 5}, Typed{"9", 5}, Typed{"0", 1}, Typed{"-3", 1},
                                           Typed{"", 1}, Typed{"3,\"x\":1", 3}));

// A record leaves the list when the server accepts, not when the button is clicked. The answer
// names no record, so the chosen one is removed and the selection goes back to the first that
// remains.
TEST_F(WarRecordsTest, DeletingTakesTheChosenRecordAndTheLastOneEmptiesThePanel) {
  Open(CDlgActionRegister::kCodeChallenger);
  activitytest::Reply(R"({"op":1012,"reports":[
    {"id":7,"warID":1,"warRoundNum":1,"title":"First","content":"one","time":"1700000000"},
    {"id":8,"warID":2,"warRoundNum":2,"title":"Second","content":"two","time":"1700000000"}]})");
  records->m_list.SetSelRow(1);
  hudtest::Click(records->m_btnDelete);
  ASSERT_TRUE(WaitRequests(CDlgActionRegister::kOpDelete, 1));
  // Deleting goes by the record's id, 8, whereas the replay goes by the war id.
  EXPECT_EQ(LastBody(CDlgActionRegister::kOpDelete), activitytest::Parse(R"({"id":8})"));

  // Refused: nothing changes; accepted: the chosen record goes.
  activitytest::Reply(R"({"op":104,"ret":3,"c_op":1013,"errstr":"no"})");
  EXPECT_EQ(records->Records().size(), 2u);
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1013})");
  ASSERT_EQ(records->Records().size(), 1u);
  EXPECT_EQ(records->Records()[0].id, 7);
  EXPECT_EQ(records->Selected(), 0);
  EXPECT_EQ(Text(records->m_stTitle), "First");
  EXPECT_TRUE(records->m_btnDelete.IsVisible());

  // A second acceptance takes the last record, and with it the texts and the delete button must
  // go.
  activitytest::Reply(R"({"op":104,"ret":0,"c_op":1013})");
  EXPECT_TRUE(records->Records().empty());
  EXPECT_EQ(records->m_list.GetRowCount(), 0);
  EXPECT_FALSE(records->m_btnDelete.IsVisible());
  EXPECT_TRUE(records->m_editContent.GetText().empty());
  EXPECT_EQ(Text(records->m_stTime), "");

  // A list without "reports" is an empty list; nothing to delete or replay.
  activitytest::Reply(R"({"op":1012})");
  EXPECT_FALSE(records->m_btnDelete.IsVisible());
  // Both handlers are called directly, as their buttons are hidden. The counts below must stand
  // where they were: one deletion from earlier and no replay.
  records->OnBtnDeleteClick();
  records->OnBtnDelete3Click();
  Settle();
  EXPECT_EQ(Count(CDlgActionRegister::kOpDelete), 1);
  EXPECT_EQ(Count(CDlgActionRegister::kOpBattle), 0);
}

}  // namespace warrecords_test
