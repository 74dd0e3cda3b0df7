// The counsellor election against the scripted server: the candidates'
// rows, a vote and a player's information from their cells, and standing
// with a written reason through the popup.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "NationTestSupport.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "nation/DlgCounsellorVote.h"
#include "nation/DlgSellOneself.h"
#include "nation/NationPages.h"
#include "ui/TString.h"

namespace nation_election_test {

const char kCandidates[] = R"({"op":1114,"candidates":[
  {"userID":31,"userName":"Lan","userPrestige":"12400","droitName":"Minister","userNobility":"Marquis",
   "officialID":2,"userOfficial":"Chancellor","userCorpsID":5,"userCorps":"Wolves","userSelfReason":"x"},
  {"userID":77,"userName":"Me","userPrestige":"10","droitName":"Member","userNobility":"Baron",
   "officialID":0,"userOfficial":"-","userCorpsID":0,"userCorps":"-","userSelfReason":"y"}]})";

class NationElectionTest : public nationtest::ServerSuite {
 protected:
  void SetUp() override {
    nationtest::ServerSuite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.iUserID = 77;
    page = hudtest::Make<CDlgCounsellorVote>(CDlgCounsellorVote::IDD);
    ASSERT_NE(page, nullptr);
    Mark();
  }
  CDlgSellOneself* Popup() { return hudtest::Make<CDlgSellOneself>(CDlgSellOneself::IDD); }
  int Count(int op) {
    int n = 0;
    for (int o : RequestOps()) n += o == op ? 1 : 0;
    return n;
  }

  nationtest::PageDoubles player{{CDlgCounsellorVote::kDlgPlayer}};
  CDlgCounsellorVote* page = nullptr;
};

TEST_F(NationElectionTest, RowsShowTheCandidatesAndTheirCellsVoteOrOpenThePlayer) {
  page->SetVisible(false);
  page->SetVisible(true);
  ASSERT_TRUE(WaitRequests(1113, 1));
  EXPECT_TRUE(Requests().back().body.isNull());
  nationtest::Reply(kCandidates);
  ASSERT_EQ(page->m_list.GetRowCount(), 2);
  EXPECT_STREQ(page->m_list.GetItemText(0, 0), "Lan");
  EXPECT_STREQ(page->m_list.GetItemText(0, 5), "Wolves");
  EXPECT_EQ(CTString::GB2UTF8(page->m_list.GetItemText(1, 6)), NationText(CDlgCounsellorVote::kTextVote));
  EXPECT_EQ(page->Stood(), 1);

  // Column 6 votes at once; column 0 opens the player; others do nothing.
  Mark();
  page->OnCellClick(0, 6);
  ASSERT_TRUE(WaitRequests(1119, 1));
  EXPECT_EQ(LastBody(1119), herotest::Parse(R"({"toUserID":31,"voteType":0})"));
  page->OnCellClick(1, 0);
  EXPECT_EQ(player.Get(CDlgCounsellorVote::kDlgPlayer)->params, (std::vector<std::pair<int, int>>{{233, 77}}));
  EXPECT_TRUE(player.Get(CDlgCounsellorVote::kDlgPlayer)->isVisible());
  page->OnCellClick(0, 3);
  page->OnCellClick(5, 6);  // no such row
  Mark();
  EXPECT_EQ(Count(1119), 0);
  EXPECT_EQ(player.Get(CDlgCounsellorVote::kDlgPlayer)->params.size(), 1u);

  // A touch on a vote cell reaches the page through the list.
  page->m_list.SetSelRow(0);
  page->m_list.SetSelCol(6);
  CWndObject* cell = page->m_list.GetColObj(0, 6);
  ASSERT_NE(cell, nullptr);
  page->RefWndPro(enREFEVENT_MOUSECLICKED, cell, {0, 0}, nullptr);
  ASSERT_TRUE(WaitRequests(1119, 1));

  // Forgotten, the page asks again when shown.
  page->SetParam(CDlgCounsellorVote::kCodeReset, nullptr);
  EXPECT_FALSE(page->IsVisible());
  page->SetVisible(true);
  ASSERT_TRUE(WaitRequests(1113, 1));
}

TEST_F(NationElectionTest, StandingIsRefusedWhileACandidateAndThePopupComesBackOnEveryUse) {
  nationtest::Reply(kCandidates);
  hudtest::Click(page->m_btnVolunteer);
  EXPECT_EQ(nationtest::Alert(), NationText(CDlgCounsellorVote::kTextAlready));
  // Told he is no candidate: the popup opens.
  nationtest::Reply(R"({"op":1116,"recommend":0})");
  hudtest::Click(page->m_btnVolunteer);
  CDlgSellOneself* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  hudtest::Click(popup->m_btnClose);
  EXPECT_FALSE(popup->isVisible());
  hudtest::Click(page->m_btnVolunteer);
  EXPECT_TRUE(popup->isVisible());

  // Nothing written: nothing sent, the popup stays.
  hudtest::Click(popup->m_btnHandIn);
  EXPECT_TRUE(popup->isVisible());
  // A reason with quotes goes out escaped, whole.
  const std::string reason = "I say \"peace\" \\ and \xe5\x92\x8c {\"x\":1}";
  popup->m_editReason.SetWindowTextWithUTF8(reason.c_str());
  hudtest::Click(popup->m_btnHandIn);
  EXPECT_FALSE(popup->isVisible());
  ASSERT_TRUE(WaitRequests(1115, 1));
  const Json::Value body = LastBody(1115);
  EXPECT_EQ(body["recommendReason"].asString(), reason);
  EXPECT_EQ(body.size(), 1u);
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1115})");
  EXPECT_EQ(nationtest::Alert(), NationText(CDlgCounsellorVote::kTextStood));
  // Shown again after Hand in.
  hudtest::Click(page->m_btnVolunteer);
  EXPECT_TRUE(popup->isVisible());
}

TEST_F(NationElectionTest, AReasonTooLongForARequestIsNotSentAndThePopupStays) {
  nationtest::Reply(R"({"op":1116,"recommend":0})");
  hudtest::Click(page->m_btnVolunteer);
  CDlgSellOneself* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const size_t most = kNationRequestMax - CDlgCounsellorVote::StandBody("").size();
  popup->m_editReason.SetWindowTextWithUTF8(std::string(most / 2 + 1, '"').c_str());  // each quote takes two
  hudtest::Click(popup->m_btnHandIn);
  EXPECT_TRUE(popup->isVisible());
  std::string alert;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53025801, {std::to_string(most)}, alert);
  EXPECT_EQ(nationtest::Alert(), alert);
  popup->m_editReason.SetWindowTextWithUTF8(std::string(most, 'a').c_str());
  hudtest::Click(popup->m_btnHandIn);
  EXPECT_FALSE(popup->isVisible());
  ASSERT_TRUE(WaitRequests(1115, 1));
  // Requests arrive in order: had the long one gone, it would be here first.
  EXPECT_EQ(Count(1115), 1);
  EXPECT_EQ(LastBody(1115)["recommendReason"].asString(), std::string(most, 'a'));
}

}  // namespace nation_election_test
