// Another player's information: asking and refreshing, the reply in the
// controls and the name table, the invite button, the three confirmation
// boxes, publishing and whispering into the chat, writing a mail, and the
// rights dialog.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "MailTestSupport.h"
#include "SharedProcess.h"
#include "social/DlgOtherPlayerInfo.h"
#include "social/UserIDMgr.h"

namespace other_player_info_test {

using mailtest::Parse;
using mailtest::Reply;
using mailtest::Text;

// The quotes in the name are there to show that it is unescaped for display and for the name
// table, and escaped again in requests.
const char kPlayer[] = R"({"op":216,"id":42,"icon":5,"name":"Bran \"the\" Bold","sex":1,"nationID":3,
  "nation":"North","official":"Satrap","corps":"Iron Wolves","corpsOffial":"Captain","droit":6,"nobility":3,
  "develop":120,"quisleNum":2,"tribute":300,"crop":1,"martial":45,"prestige":900,"prestigeLv":4,"build":77,
  "corpsResource":1500,"desc":"Holds the ford."})";

// The id travels in the pointer itself. It is widened to pointer size first so that the cast does
// not mix sizes. An id of 0 would be a null pointer, which SetParam takes as a refresh.
void* IdParam(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }

class OtherPlayerTest : public mailtest::ServerSuite {
 protected:
  void SetUp() override {
    mailtest::ServerSuite::SetUp();
    // Rights of 9 open the rights button; the last test lowers them to 8 to see it close.
    nationtest::SetRights(9);
    dlg = hudtest::Make<CDlgOtherPlayerInfo>(CDlgOtherPlayerInfo::IDD);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use dlg without
    // checking it.
    ASSERT_NE(dlg, nullptr);
    this->Mark();
  }
  CDlgOtherPlayerInfo* dlg = nullptr;
};

SHARES_A_PROCESS(OtherPlayerTest);

TEST_F(OtherPlayerTest, AskingEmptiesTheWindowAndTheReplyFillsItAndTheNameTable) {
  Reply(kPlayer);
  EXPECT_EQ(Text(dlg->m_stName), "Bran \"the\" Bold");
  // The window still shows player 42 here. Asking for 43 must empty it at once, before any reply,
  // so that old values never stand under a new request.
  dlg->SetParam(CDlgOtherPlayerInfo::kCodeShow, IdParam(43));
  EXPECT_TRUE(dlg->IsVisible());
  EXPECT_EQ(Text(dlg->m_stName), "");
  EXPECT_EQ(Text(dlg->m_stMartial), "");
  EXPECT_FALSE(dlg->m_imgPicture.IsVisible());
  // A refresh asks the kept player again; other codes do nothing.
  dlg->SetParam(CDlgOtherPlayerInfo::kCodeShow, nullptr);
  // The id 44 must not replace the kept 43, which is why both requests below name 43.
  dlg->SetParam(1, IdParam(44));
  EXPECT_EQ(Bodies(CDlgOtherPlayerInfo::kOpAsk),
            (std::vector<Json::Value>{Parse(R"({"id":43})"), Parse(R"({"id":43})")}));

  // Whichever reply comes last fills the window.
  Reply(kPlayer);
  // The window had asked for 43, yet it takes over the id of the reply. Later buttons and
  // refreshes then act on the player shown.
  EXPECT_EQ(dlg->GetUserId(), 42);
  EXPECT_EQ(dlg->GetRights(), 6);
  EXPECT_EQ(Text(dlg->m_stNation), "North");
  // One nobility number selects two texts, the caption of the button and the note beside it.
  EXPECT_EQ(mailtest::Utf8(dlg->m_btnNobility.GetWindowText()), HudText(32000302));
  EXPECT_EQ(Text(dlg->m_stNobility), HudText(32000308));
  EXPECT_EQ(Text(dlg->m_stDroit), "6" + std::string(HudText(57040011)));
  EXPECT_EQ(Text(dlg->m_stCorps), "Iron Wolves");
  EXPECT_EQ(Text(dlg->m_stOfficial), "Satrap");
  EXPECT_EQ(Text(dlg->m_stCorpsPost), "Captain");
  const std::pair<const CCtrlStatic*, const char*> numbers[] = {
      {&dlg->m_stCorpsResource, "1500"}, {&dlg->m_stTribute, "300"},  {&dlg->m_stDevelop, "120"},
      {&dlg->m_stBuild, "77"},           {&dlg->m_stPrestigeLv, "4"}, {&dlg->m_stPrestige, "900"},
      {&dlg->m_stMartial, "45"}};
  for (const auto& n : numbers) EXPECT_EQ(Text(*n.first), n.second);
  // The count alone after its label, in English: no tab, no "times left".
  EXPECT_EQ(Text(dlg->m_stQuisle), FillNumbers(HudText(57060108), {2}));
  EXPECT_EQ(Text(dlg->m_stQuisle), "2");
  EXPECT_EQ(Text(dlg->m_stDesc), "Holds the ford.");
  EXPECT_TRUE(dlg->m_imgPicture.IsVisible());
  // The table is keyed by the plain name, with its quotes and without the escapes of the reply.
  EXPECT_EQ(CUserIDMgr::GetInstance()->GetUserIDByName("Bran \"the\" Bold"), 42);
  // Refreshing after a reply asks the player of the reply.
  this->Mark();
  dlg->SetParam(CDlgOtherPlayerInfo::kCodeShow, nullptr);
  EXPECT_EQ(Bodies(CDlgOtherPlayerInfo::kOpAsk), std::vector<Json::Value>{Parse(R"({"id":42})")});
}

struct InviteCase {
  // Compared with the nation of the own player.
  int playerNation;
  // Zero or less means that the own player has no corps.
  int ownCorps;
  // The expected button status: 0 is open, 2 is disabled.
  int status;
};

class OtherPlayerInviteTest : public OtherPlayerTest, public ::testing::WithParamInterface<InviteCase> {};

SHARES_A_PROCESS(OtherPlayerInviteTest);

TEST_P(OtherPlayerInviteTest, InviteIsOpenOnlyForTheOwnNationWhileTheOwnCorpsExists) {
  // Set before the reply, since the button is checked right after the reply has been handled.
  Vela_GLOBAL_DATA::s_CurUser.iCorpsID = GetParam().ownCorps;
  Reply(R"({"op":216,"id":42,"name":"Bran","nationID":)" + std::to_string(GetParam().playerNation) + "}");
  EXPECT_EQ(dlg->m_btnInvite.GetStatus(), GetParam().status);
}

// Only the first row meets both conditions. The second fails on the nation, the last two on the
// corps, where -1 counts the same as 0.
INSTANTIATE_TEST_SUITE_P(Invite, OtherPlayerInviteTest,
                         ::testing::Values(InviteCase{mailtest::kOwnNation, 25, 0}, InviteCase{4, 25, 2},
                                           InviteCase{mailtest::kOwnNation, 0, 2},
                                           InviteCase{mailtest::kOwnNation, -1, 2}));

TEST_F(OtherPlayerTest, OnlyTheLatestBoxAnswersAndSendsTheEscapedName) {
  Reply(kPlayer);
  dlg->OnBtnBlackClick();
  // Declining sends nothing and must not block the next question, which is asked and accepted
  // below.
  Answer(false);
  EXPECT_EQ(Count(CDlgOtherPlayerInfo::kOpAddPlayer), 0);
  dlg->OnBtnBlackClick();
  Answer(true);
  dlg->OnBtnFriendClick();
  Answer(true);
  const std::vector<Json::Value> added = Bodies(CDlgOtherPlayerInfo::kOpAddPlayer);
  ASSERT_EQ(added.size(), 2u);
  // The two buttons share one request: type 1 puts the player on the black list, type 0 among the
  // friends.
  EXPECT_EQ(added[0], Parse(R"({"type":1,"name":"Bran \"the\" Bold","id":42})"));
  EXPECT_EQ(added[1], Parse(R"({"type":0,"name":"Bran \"the\" Bold","id":42})"));
  // An old box answered after a newer one was asked does nothing.
  const int old = SysMessageBox("old", 1, dlg);
  dlg->OnBtnInviteClick();
  // The callback gets the id of the older box directly. It must not match the box the dialog asked
  // last, or a late answer would send the invitation.
  dlg->MessageBoxCallBack(old, 1);
  EXPECT_EQ(Count(CDlgOtherPlayerInfo::kOpInvite), 0);
  Answer(true);
  // Unlike the list requests, an invitation carries the name alone, without an id.
  EXPECT_EQ(Bodies(CDlgOtherPlayerInfo::kOpInvite), std::vector<Json::Value>{Parse(R"({"name":"Bran \"the\" Bold"})")});
  Reply(R"({"op":2004})");
  EXPECT_EQ(mailtest::Alert(), HudText(53010101));
  // A refused invitation is left to the core; a taken one refreshes the
  // corps members.
  Reply(R"({"op":104,"c_op":1843,"ret":1})");
  EXPECT_EQ(Count(CDlgOtherPlayerInfo::kOpCorpsMembers), 0);
  // Here c_op names the request being answered, and a ret of 0 means it was accepted.
  Reply(R"({"op":104,"c_op":1843,"ret":0})");
  EXPECT_EQ(mailtest::Alert(), HudText(53038101));
  const std::vector<Json::Value> refresh = Bodies(CDlgOtherPlayerInfo::kOpCorpsMembers);
  ASSERT_EQ(refresh.size(), 1u);
  // The refresh has no body, which reads back as a null value.
  EXPECT_TRUE(refresh[0].isNull());
}

TEST_F(OtherPlayerTest, PublishAndWhisperPutTheLinkAndThePrivatePrefixIntoTheChatInput) {
  // Made before the buttons are clicked, because both of them write into the input of this chat
  // bar.
  chattest::ChatDialogs chat;
  Reply(R"({"op":216,"id":42,"name":"Bran","nationID":3})");
  dlg->OnBtnPublishClick();
  EXPECT_TRUE(chat.bar->IsVisible());
  const std::vector<std::string> links = chattest::Links(chat.bar->m_editMessage);
  ASSERT_EQ(links.size(), 1u);
  // The part before the '@' is the label and is not compared. Without an '@' substr would throw,
  // which fails the test as well.
  EXPECT_EQ(links[0].substr(links[0].find('@')), "@event:player-42");
  dlg->OnBtnPrivateClick();
  EXPECT_EQ(chat.bar->GetSelectedRow(), CDlgChat::kRowPrivate);
  // The space at the end belongs to the prefix and separates the name from the message typed after
  // it.
  EXPECT_EQ(chattest::Text(chat.bar->m_editMessage), "/Bran ");
  EXPECT_EQ(chat.bar->GetRememberedText(), "/Bran ");
}

TEST_F(OtherPlayerTest, MailOpensTheWritingTabWithTheName) {
  nationtest::PageDoubles reports{{208}};
  Reply(kPlayer);
  dlg->OnBtnMailClick();
  CDlgmailbox* box = Mailbox();
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageWriting);
  EXPECT_EQ(Text(Writing()->m_editReceivers), "Bran \"the\" Bold");
}

TEST_F(OtherPlayerTest, TheKingChangesRightsThroughThePermissionDialog) {
  nationtest::PageDoubles rights{{290}};
  // The id is chosen above 65535 to show what happens to one that does not fit into 16 bits.
  Reply(R"({"op":216,"id":70000,"name":"Bran","droit":6})");
  // Hiding and showing again lets the button take its state from the current rights.
  dlg->SetVisible(false);
  dlg->SetVisible(true);
  EXPECT_EQ(dlg->m_btnRights.GetStatus(), 0);
  dlg->OnBtnRightsClick();
  // Rights and id share one number: 6 in the upper half is 393216, and the lower half keeps 70000
  // - 65536 = 4464, together 397680. The handle passed with it names this window to the permission
  // dialog.
  EXPECT_EQ(rights.Get(290)->params,
            (std::vector<std::pair<int, int>>{{(6 << 16) | (70000 & 0xFFFF), dlg->GetHandle()}}));
  nationtest::SetRights(8);
  dlg->SetVisible(false);
  dlg->SetVisible(true);
  EXPECT_EQ(dlg->m_btnRights.GetStatus(), 2);
}

}  // namespace other_player_info_test
