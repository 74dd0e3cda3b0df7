// The corps window and its information page against the scripted server:
// the master's and a member's view with the row of tab buttons, leaving and
// disbanding, inviting through the input box (escaped), publishing a link
// into the chat, the other dialogs it opens, replies about other corps,
// and closing, after which every page asks afresh.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/ChatTestSupport.h"
#include "CorpsTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgEditInput2.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgBuildcorps.h"
#include "nation/DlgBuildcorpsInside.h"
#include "nation/DlgMemberlist.h"
#include "social/DlgChat.h"
#include "ui/TString.h"
#include "ui/WndApp.h"

namespace corps_window_test {

// Each test scripts the server's answers, opens the corps window through Open, clicks the dialogs'
// own buttons and then reads back widgets, the global user data and the requests that reached the
// server. Open takes its mark before showing the window, so Count, Of and LastBody include what
// the opening itself asked. The checks that no request went out after a click first call Settle,
// because a request still on its way would otherwise be missed. Dialogs that the window opens but
// that are not under test are replaced by recording doubles.
constexpr int kCorps = 7;

class CorpsWindowTest : public corpstest::Suite {
 protected:
  // The base suite sets the player's corps to 0, so the own corps is set after it. The scripts
  // answer the member list with one empty page, and leaving, disbanding and inviting with a result
  // whose ret is 0, which counts as success.
  void SetUp() override {
    corpstest::Suite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.iCorpsID = kCorps;
    Script(1803, R"([{"body":{"op":1804,"pageInfo":{"now":1,"max":1},"members":[]}}])");
    Script(1839, R"([{"body":{"op":104,"ret":0,"c_op":1839}}])");
    Script(1815, R"([{"body":{"op":104,"ret":0,"c_op":1815}}])");
    Script(1843, R"([{"body":{"op":104,"ret":0,"c_op":1843}}])");
  }
  // The window opened as the main menu opens it, filled with the own corps
  // led by the player or by someone else.
  void Open(bool master) {
    // The record is scripted before the window is shown, because showing it is what sends request
    // 1827.
    Script(1827, "[{\"body\":" + Json::FastWriter().write(Record(master)) + "}]");
    Mark();
    const int handle = corps::ShowInFront(corps::kDlgWindow);
    // Showing the window has already created both dialogs; these calls fetch them so that the
    // tests can reach their controls.
    window = hudtest::Make<CDlgbuildcorps>(CDlgbuildcorps::IDD);
    info = hudtest::Make<CDlgbuildcorpsinside>(CDlgbuildcorpsinside::IDD);
    ASSERT_GT(handle, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Deliver(1828));
  }
  // The two views differ only in the master's id: the player's own 10001 or 900, which is just
  // someone else. Both self flags are 1, so the record counts as the player's own corps in either
  // case.
  static Json::Value Record(bool master) {
    return corpstest::CorpsRecord(kCorps, master ? corpstest::kSelf : 900, 1, 1);
  }
  static bool SameRect(const K5_RECT& a, const K5_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  // As a member of the fixture it is constructed before SetUp runs, so the doubles are in place
  // before a test can open the window.
  nationtest::PageDoubles others{{corps::kDlgScience, corps::kDlgMail, corps::kDlgPosts}};
  CDlgbuildcorps* window = nullptr;
  CDlgbuildcorpsinside* info = nullptr;
};

class CorpsViewTest : public CorpsWindowTest, public ::testing::WithParamInterface<bool> {};

// Runs once per view. The expected texts come from CorpsRecord: corps 7 gives "Corps 7" and
// "Master 7", and 12 of 30 members gives "12/30".
TEST_P(CorpsViewTest, TheMasterAndAMemberSeeTheirActionsAndAGaplessRowOfTabs) {
  const bool master = GetParam();
  Open(master);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(info->isVisible());
  EXPECT_TRUE(LastBody(1827).isNull());
  EXPECT_STREQ(info->m_stName.GetWindowText(), "Corps 7");
  EXPECT_STREQ(info->m_stMaster.GetWindowText(), "Master 7");
  EXPECT_STREQ(info->m_stMasterTop.GetWindowText(), "Master 7");
  EXPECT_STREQ(info->m_stMembers.GetWindowText(), "12/30");
  EXPECT_STREQ(info->m_stDeclaration.GetWindowText(), "We hold the river.");
  EXPECT_TRUE(nationtest::ShowsFrame(info->m_imgHead, corps::kSpriteHeads, 3));

  // Five actions belong to the master alone, and leaving is the exact opposite: a master can
  // disband the corps but not leave it.
  const int masterOnly = master ? enSTATUS_NORMAL : enSTATUS_DISABLED;
  for (CMyUIButton* b : {&info->m_btnMail, &info->m_btnPosts, &info->m_btnDisband, &info->m_btnInvite,
                         &info->m_btnPublish}) {
    EXPECT_EQ(b->GetStatus(), masterOnly);
  }
  EXPECT_EQ(info->m_btnLeave.GetStatus(), master ? enSTATUS_DISABLED : enSTATUS_NORMAL);

  // Information, members, [applications,] science; the science button in
  // the slot right after the last shown one.
  EXPECT_EQ(window->m_btnAuditing.IsVisible(), master);
  EXPECT_TRUE(window->m_btnScience.IsVisible());
  // Slots count from 0. The master has information 0, members 1, applications 2 and science 3;
  // without applications a member's science moves up to slot 2, so no hole is left.
  const int scienceSlot = master ? 3 : 2;
  EXPECT_TRUE(SameRect(window->m_btnScience.GetClientRect(), window->SlotRect(scienceSlot)));
  if (master) {
    EXPECT_TRUE(SameRect(window->m_btnAuditing.GetClientRect(), window->SlotRect(2)));
  }
  EXPECT_EQ(window->Tabs().GetItemCount(), master ? 4 : 3);
  EXPECT_EQ(window->Tabs().GetCurSel(), 0);

  // Another own-corps reply changes nothing in the tabs: each page once.
  nationtest::Reply(Record(master));
  // Two further records follow the one from Open, so tabs added on each reply would push the count
  // past 4 or 3.
  nationtest::Reply(Record(master));
  EXPECT_EQ(window->Tabs().GetItemCount(), master ? 4 : 3);

  // The tab buttons select their pages.
  hudtest::Click(window->m_btnScience);
  // The tab index follows the same order as the slots, so science is 3 for the master and 2 for a
  // member.
  EXPECT_EQ(window->Tabs().GetCurSel(), master ? 3 : 2);
  EXPECT_FALSE(info->IsVisible());
  hudtest::Click(window->m_btnMembers);
  EXPECT_EQ(window->Tabs().GetCurSel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Views, CorpsViewTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Master" : "Member"; });

TEST_F(CorpsWindowTest, ARecordOfAnotherCorpsLeavesThePageAsItIs) {
  Open(true);
  // Corps 55 carries isSelfCorps 0 and another master. Taken for the own corps, it would change
  // the name, disable disbanding and remove the applications tab, which is what the checks below
  // look at.
  nationtest::Reply(corpstest::CorpsRecord(55, 900, 0, 1));  // a card's corps
  EXPECT_STREQ(info->m_stName.GetWindowText(), "Corps 7");
  EXPECT_EQ(info->CorpsId(), kCorps);
  EXPECT_EQ(info->m_btnDisband.GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(window->Tabs().GetItemCount(), 4);
  EXPECT_TRUE(window->m_btnAuditing.IsVisible());
}

TEST_F(CorpsWindowTest, TheOwnCorpsRecordSetsTheOwnCorpsIdAndLargeCountsAreNotCut) {
  // Cleared before opening, so that the 7 found afterwards can only have come from the record.
  Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 0;
  Open(false);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iCorpsID, kCorps);
  Json::Value big = Record(false);
  big["userNum"] = 1000;
  big["userNumMax"] = 10000;
  nationtest::Reply(big);
  EXPECT_STREQ(info->m_stMembers.GetWindowText(), "1000/10000");
  // A plain result of the corps request empties the texts.
  nationtest::Reply(R"({"op":104,"ret":0,"c_op":1827})");
  EXPECT_STREQ(info->m_stName.GetWindowText(), "");
  EXPECT_STREQ(info->m_stMaster.GetWindowText(), "");
  EXPECT_STREQ(info->m_stDeclaration.GetWindowText(), "");
}

// One way out of the corps: whether the player leads it, the request it sends, and the text ids of
// the question and of the closing message.
struct QuitCase {
  const char* name;
  bool master;
  int op;
  int ask;
  int done;
};

class CorpsQuitTest : public CorpsWindowTest, public ::testing::WithParamInterface<QuitCase> {};

SHARES_A_PROCESS(CorpsQuitTest);

TEST_P(CorpsQuitTest, AConfirmedBoxQuitsTheCorpsAndClosesTheWindow) {
  const QuitCase& c = GetParam();
  Open(c.master);
  // It must exist before the click, since it takes message boxes only during its own lifetime.
  corpstest::BoxRecorder boxes;
  hudtest::Click(c.master ? info->m_btnDisband : info->m_btnLeave);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, corps::Text(c.ask));
  // Button 0 cancels and button 1 confirms.
  boxes.Answer(boxes.boxes[0], 0);  // cancelled: nothing
  hudtest::Click(c.master ? info->m_btnDisband : info->m_btnLeave);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // The first box is forgotten once a new one is asked.
  boxes.Answer(boxes.boxes[0], 1);
  // Covers both answers so far, the cancelled box and the late confirmation of the first one;
  // neither may have sent the request.
  Settle();
  EXPECT_EQ(Count(c.op), 0);
  boxes.Answer(boxes.boxes[1], 1);
  ASSERT_TRUE(DeliverResult(c.op));
  EXPECT_EQ(Of(c.op).size(), 1u);
  EXPECT_TRUE(LastBody(c.op).isNull());
  EXPECT_EQ(nationtest::Alert(), corps::Text(c.done));
  EXPECT_FALSE(window->isVisible());
  // The success also clears the own corps id, so the player counts as being without a corps at
  // once.
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iCorpsID, 0);
}

// The master flag picks both the record that is opened and the button that is clicked, so it has
// to match the request in the same row.
const QuitCase kQuits[] = {
    {"Disband", true, 1815, CDlgbuildcorpsinside::kTextDisbandAsk, CDlgbuildcorpsinside::kTextDisbanded},
    {"Leave", false, 1839, CDlgbuildcorpsinside::kTextLeaveAsk, CDlgbuildcorpsinside::kTextLeft},
};

INSTANTIATE_TEST_SUITE_P(Quits, CorpsQuitTest, ::testing::ValuesIn(kQuits),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

TEST_F(CorpsWindowTest, InvitingSendsTheTypedNameEscapedThenRefreshesTheMembers) {
  Open(true);
  hudtest::Click(info->m_btnInvite);
  auto* box = hudtest::Make<CDlgEditInput2>(CDlgEditInput2::IDD);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  // Nothing typed: nothing sent, the box stays.
  box->m_editInput.SetWindowText("");
  hudtest::Click(box->m_btnConfirm);
  EXPECT_TRUE(box->isVisible());
  Settle();
  EXPECT_EQ(Count(1843), 0);

  // The quotes would end the JSON string early if they went out unescaped. The edit is given GB
  // text, while the name is compared as UTF-8 once the request has been parsed.
  const std::string name = "Lan \"the\" Bold";
  box->m_editInput.SetWindowText(CTString::UTF82GB(name.c_str()).c_str());
  hudtest::Click(box->m_btnConfirm);
  EXPECT_FALSE(box->isVisible());
  ASSERT_TRUE(DeliverResult(1843));
  EXPECT_EQ(jsonget::String(LastBody(1843), "name"), name);
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgbuildcorpsinside::kTextInvited));
  // A successful invitation asks for the member list again, and that request has no body.
  ASSERT_TRUE(WaitRequests(1803, 1));
  EXPECT_TRUE(Of(1803).back().body.isNull());
}

TEST_F(CorpsWindowTest, AnInvitationTooLongForARequestIsNotSent) {
  Open(true);
  hudtest::Click(info->m_btnInvite);
  auto* box = hudtest::Make<CDlgEditInput2>(CDlgEditInput2::IDD);
  // Plain letters need no escaping, so the refusal here comes from length alone. The box stays
  // open with an alert instead of sending a shortened name.
  box->m_editInput.SetWindowText(std::string(1020, 'n').c_str());
  hudtest::Click(box->m_btnConfirm);
  EXPECT_TRUE(box->isVisible());
  EXPECT_NE(nationtest::Alert(), "");
  Settle();
  EXPECT_EQ(Count(1843), 0);
}

TEST_F(CorpsWindowTest, PublishPutsALinkToTheCorpsIntoTheChatInput) {
  chattest::LoadTable(chattest::kTable);
  // The chat has to exist before the click, because publishing writes into its input. Its colour
  // and text table is loaded before it is made.
  auto chat = std::make_unique<CDlgChat>();
  Open(true);
  hudtest::Click(info->m_btnPublish);
  bool linked = false;
  // The edit is described as separate runs, and the link may stand in any of them. It must carry
  // both the corps id and the name.
  for (const std::string& run : chattest::DescribeEdit(chat->m_editMessage)) {
    linked = linked || run.find("@event:corps-7 Corps 7") != std::string::npos;
  }
  EXPECT_TRUE(linked);
}

TEST_F(CorpsWindowTest, MailAndPostsOpenTheirWindows) {
  Open(true);
  hudtest::Click(info->m_btnMail);
  hudtest::Click(info->m_btnPosts);
  testsupport::RecordingParamDialog* mail = others.Get(corps::kDlgMail);
  testsupport::RecordingParamDialog* posts = others.Get(corps::kDlgPosts);
  ASSERT_NE(mail, nullptr);
  ASSERT_NE(posts, nullptr);
  // Mail receives exactly one parameter pair when it is opened, while posts is shown without any.
  EXPECT_EQ(mail->params, (std::vector<std::pair<int, int>>{{233, 0}}));
  EXPECT_TRUE(mail->isVisible());
  EXPECT_TRUE(posts->isVisible());
  EXPECT_TRUE(posts->params.empty());
}

TEST_F(CorpsWindowTest, ClosingMakesEveryPageAskAfreshWhenShownAgain) {
  Open(true);
  hudtest::Click(window->m_btnMembers);
  // The member page must be loaded first; otherwise finding it unloaded after the close would
  // prove nothing.
  ASSERT_TRUE(Deliver(1804));
  auto* members = hudtest::Make<CDlgmemberlist>(CDlgmemberlist::IDD);
  EXPECT_TRUE(members->IsLoaded());
  testsupport::RecordingParamDialog* science = others.Get(corps::kDlgScience);
  ASSERT_NE(science, nullptr);

  hudtest::Click(window->m_btnClose);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(info->IsLoaded());
  EXPECT_FALSE(members->IsLoaded());
  // Science is a double, so its reset shows only as the last parameter pair it received.
  EXPECT_EQ(science->params.back(), std::make_pair(233, 0));

  // Marked after the close, so the single 1827 counted at the end belongs to the second showing.
  Mark();
  corps::ShowInFront(corps::kDlgWindow);
  ASSERT_TRUE(Deliver(1828));
  EXPECT_TRUE(info->isVisible());
  // The members tab was selected at the close, yet the window comes back on the information page.
  EXPECT_EQ(window->Tabs().GetCurSel(), 0);
  hudtest::Click(window->m_btnMembers);
  ASSERT_TRUE(WaitRequests(1803, 1));
  EXPECT_EQ(Of(1827).size(), 1u);
}

}  // namespace corps_window_test
