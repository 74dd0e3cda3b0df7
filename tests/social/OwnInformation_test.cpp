// The own information window against the scripted server: opened from the
// resource bar's head image and coin button, its tabs and their requests,
// the profile page's values as their replies arrive (another player's
// information ignored), its buttons, the manor yields, and the friends and
// black list (ticking, deleting, mail to the ticked players).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChatTestSupport.h"
#include "RankingTestSupport.h"
#include "core/SysResManager.h"
#include "hud/DlgMainSource.h"
#include "hud/HudText.h"
#include "social/DlgChat.h"
#include "social/DlgIndividualBlack.h"
#include "social/DlgIndividualDraw.h"
#include "social/DlgIndividualFarmland.h"
#include "social/DlgIndividualFriend.h"
#include "social/DlgIndividualPage.h"
#include "social/DlgManInfo.h"
#include "ui/CtrlCheckBox.h"

namespace own_information_test {

using Params = std::vector<std::pair<int, int>>;

// Open returns the window but does not store it. A test has to assign host itself before it calls
// Page or Profile, which both read its handle.
class OwnInformationTest : public ranktest::Suite {
 protected:
  // The window as the resource bar's head image or coin button opens it.
  CDlgManInfo* Open(bool coin) {
    CDlgMainSource* bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    if (!bar) return nullptr;
    if (coin) {
      hudtest::Click(bar->m_btnTael);
    } else {
      hudtest::Click(bar->m_imgHead);
    }
    // The click has already brought the window up; this call fetches it so that the test can look
    // inside.
    return hudtest::Make<CDlgManInfo>(CDlgManInfo::IDD);
  }
  template <typename T>
  T* Page(int id) {
    // Pages are looked up by id and parent. The comparisons with SelectedPage rely on getting the
    // same dialog back for the same pair, not a second one.
    return hudtest::Make<T>(id, host->GetHandle());
  }
  CDlgIndividualPage* Profile() { return Page<CDlgIndividualPage>(198); }
  CDlgManInfo* host = nullptr;
};

TEST_F(OwnInformationTest, TheHeadImageOpensTheProfileAndTheCoinButtonTheLevy) {
  host = Open(false);
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->isVisible());
  EXPECT_EQ(host->SelectedPage(), Profile());
  // Every page belongs to the window, including those that have not been selected yet.
  for (int id : CDlgManInfo::kPages) {
    EXPECT_EQ(hudtest::Make<CMyDialog>(id, host->GetHandle())->GetParent(), host) << id;
  }
  // The profile asks for its icons and defections once, as it is made; the
  // window for the own record; the head image for the own information.
  EXPECT_EQ(SettledOps(), (std::vector<int>{2403, 217, 201, 215}));
  // Only the icon request has a body. The other two checked here are sent without one and read
  // back as null.
  EXPECT_EQ(Bodies(2403)[0], herotest::Parse(R"({"targetType":1})"));
  EXPECT_TRUE(Bodies(217)[0].isNull());
  EXPECT_TRUE(Bodies(201)[0].isNull());

  // The returned pointer is not needed, because host already names this window.
  Open(true);
  EXPECT_EQ(host->SelectedPage(), Page<CDlgIndividualDraw>(201));
  // Opening a second time adds just the levy's request 239. The four earlier ones are not
  // repeated, since the window and its profile page already exist.
  EXPECT_EQ(SettledOps(), (std::vector<int>{2403, 217, 201, 215, 239}));
}

TEST_F(OwnInformationTest, EachTabSelectsItsPageAndAsksItsRequest) {
  host = Open(false);
  Mark();
  // The profile is the page shown at the start, so its row comes last: its click is then a real
  // change of page, and it leaves the profile selected for the check after the loop.
  const struct {
    CTabCtrlBtn* button;
    int page;
    int op;
    // Null when the request is sent without a body.
    const char* body;
  } tabs[] = {
      {&host->m_btnDraw, 201, 239, nullptr},
      {&host->m_btnFarmland, 200, 719, nullptr},
      {&host->m_btnBlack, 349, 2001, R"({"type":1,"page":1})"},
      {&host->m_btnFriend, 199, 2001, R"({"type":0,"page":1})"},
      {&host->m_btnInfo, 198, 215, nullptr},
  };
  for (const auto& tab : tabs) {
    // Starting afresh in each round lets the check below demand exactly one request, so a tab that
    // also asked for another page would be caught.
    Mark();
    hudtest::Click(*tab.button);
    EXPECT_EQ(host->SelectedPage(), hudtest::Make<CMyDialog>(tab.page, host->GetHandle())) << tab.page;
    // Fatal on a mismatch, because the next line reads the first body and needs one to exist.
    ASSERT_EQ(SettledOps(), (std::vector<int>{tab.op})) << tab.page;
    EXPECT_EQ(Bodies(tab.op)[0], tab.body ? herotest::Parse(tab.body) : Json::Value()) << tab.page;
  }
  // Other codes do nothing.
  Mark();
  host->SetParam(2, nullptr);
  EXPECT_TRUE(SettledOps().empty());
  EXPECT_EQ(host->SelectedPage(), Profile());
}

TEST_F(OwnInformationTest, TheProfileShowsDashesUntilItsRepliesAndIgnoresAnotherPlayer) {
  host = Open(false);
  CDlgIndividualPage* page = Profile();
  for (CCtrlStatic* st : {&page->m_stName, &page->m_stNation, &page->m_stDroit, &page->m_stTribute,
                          &page->m_stBuild, &page->m_stPrestigeLv}) {
    EXPECT_EQ(ranktest::Text(*st), "--");
  }
  EXPECT_EQ(ranktest::Utf8(page->m_btnNobility.GetWindowText()), "--");
  // The status icons show no text, so they wait for their reply in the disabled state instead of
  // with dashes.
  for (CMyUIImage& icon : page->m_imgStatus) EXPECT_EQ(icon.GetStatus(), enSTATUS_DISABLED);

  // The own record names the player under "nickname", where the information reply uses "name". It
  // fills the name, nation, rank, nobility and head, and leaves the other values waiting.
  herotest::Reply(R"({"op":202,"id":42,"nickname":"Ayla","nation":"North","droit":9,"nobility":3,"icon":2})");
  EXPECT_EQ(ranktest::Text(page->m_stName), "Ayla");
  EXPECT_EQ(ranktest::Text(page->m_stNation), "North");
  EXPECT_EQ(ranktest::Text(page->m_stDroit), "Rank 9");
  EXPECT_EQ(ranktest::Utf8(page->m_btnNobility.GetWindowText()), HudText(57000022));
  IImageObj* head = nullptr;
  tagRECT rect = {0, 0, 0, 0};
  // The expected picture is looked up with the 2 from the reply's "icon", then compared with the
  // image and the source corner the page uses.
  ASSERT_TRUE(getSysResManager()->getSpriteAtlasFrame(7, 2, head, rect));
  EXPECT_EQ(page->m_imgHead.m_pImage, head);
  EXPECT_EQ(page->m_imgHead.m_rcSrc.left, rect.left);
  EXPECT_EQ(page->m_imgHead.m_rcSrc.top, rect.top);
  // The tribute is not part of the own record, so it keeps its dashes until reply 216 for the own
  // player arrives.
  EXPECT_EQ(ranktest::Text(page->m_stTribute), "--");

  // Another player's information, asked by his window, changes nothing.
  herotest::Reply(R"({"op":216,"id":7,"name":"Bo","tribute":5,"develop":6,"nobility":1})");
  EXPECT_EQ(ranktest::Text(page->m_stName), "Ayla");
  EXPECT_EQ(ranktest::Text(page->m_stTribute), "--");

  // The numbers 1 to 7 all differ, so two controls that were swapped would show up. Nation and
  // rank differ from the earlier record to prove that the later reply wins.
  herotest::Reply(R"({"op":216,"id":42,"develop":1,"tribute":2,"martial":3,"prestige":4,"prestigeLv":5,
                      "corpsResource":6,"build":7,"corps":"Tigers","corpsOffial":"Captain","official":"Judge",
                      "name":"Ayla","nation":"South","icon":1,"droit":4,"nobility":9})");
  const std::vector<std::pair<CCtrlStatic*, std::string>> values = {
      {&page->m_stDevelop, "1"},   {&page->m_stTribute, "2"},       {&page->m_stMartial, "3"},
      {&page->m_stPrestige, "4"},  {&page->m_stPrestigeLv, "5"},    {&page->m_stCorpsRes, "6"},
      {&page->m_stBuild, "7"},     {&page->m_stCorps, "Tigers"},    {&page->m_stCorpsPost, "Captain"},
      {&page->m_stOfficial, "Judge"}, {&page->m_stNation, "South"}, {&page->m_stDroit, "Rank 4"}};
  for (const auto& [st, want] : values) EXPECT_EQ(ranktest::Text(*st), want);
  // Nobility 9 leaves the caption; the note is written all the same.
  EXPECT_EQ(ranktest::Utf8(page->m_btnNobility.GetWindowText()), HudText(57000022));
  EXPECT_EQ(ranktest::Text(page->m_stNobilityNote),
            std::string("(") + getSysResManager()->GetIniString(32, 9, 8) + ")");

  herotest::Reply(R"({"op":218,"remainQuisleNum":2})");
  EXPECT_EQ(ranktest::Text(page->m_stDefections), "2" + std::string(HudText(57040028)));
  // The list stands under the key "0". The id 18 lights the second icon, while 99 belongs to none
  // of them and is passed over.
  herotest::Reply(R"({"op":2404,"0":[{"id":18},{"id":99}]})");
  EXPECT_EQ(page->m_imgStatus[0].GetStatus(), enSTATUS_DISABLED);
  EXPECT_EQ(page->m_imgStatus[1].GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(page->m_imgStatus[2].GetStatus(), enSTATUS_DISABLED);
  // A value that is not a list leaves the icons as they were, so the second one stays lit.
  herotest::Reply(R"({"op":2404,"0":"nonsense"})");
  EXPECT_EQ(page->m_imgStatus[1].GetStatus(), enSTATUS_NORMAL);
  // A reply handed in by code counts as received.
  Json::Value handed = herotest::Parse(R"({"op":218,"remainQuisleNum":0})");
  // The value is passed by its address, so it has to live until the call returns.
  page->SetParam(CDlgIndividualPage::kCodeReply, &handed);
  // Zero is shown as a number. Dashes are kept for values that have not been received.
  EXPECT_EQ(ranktest::Text(page->m_stDefections), "0" + std::string(HudText(57040028)));
}

TEST_F(OwnInformationTest, TheProfileButtonsOpenTheLevyTheNobilityAndPublishTheOwnPlayer) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> nobility(202);
  // The chat has to exist before the publish button is clicked, since the link goes into its
  // input.
  auto chat = std::make_unique<CDlgChat>();
  host = Open(false);
  CDlgIndividualPage* page = Profile();
  Mark();
  hudtest::Click(page->m_btnSalary);
  EXPECT_EQ(host->SelectedPage(), Page<CDlgIndividualDraw>(201));
  EXPECT_EQ(SettledOps(), (std::vector<int>{239}));

  // Clicked twice to show that the second click asks the same dialog again and does not close it.
  hudtest::Click(page->m_btnRaise);
  hudtest::Click(page->m_btnRaise);
  ASSERT_NE(nobility.Get(), nullptr);
  EXPECT_EQ(nobility.Get()->params, (Params{{0, 0}, {0, 0}}));
  EXPECT_TRUE(nobility.Get()->isVisible());

  hudtest::Click(page->m_btnPublish);
  // The link is searched for among all links of the input, so the test does not depend on what
  // else stands there.
  bool linked = false;
  for (const std::string& link : chattest::Links(chat->m_editMessage)) {
    linked = linked || link == std::string(ranktest::kOwnName) + "@event:player-42";
  }
  EXPECT_TRUE(linked);
}

TEST_F(OwnInformationTest, TheManorPageShowsTheTotalsAndOneRowPerManor) {
  host = Open(false);
  auto* page = Page<CDlgIndividualFarmland>(200);
  // Oak has only its wood, to show that a missing yield reads as 0. The totals are not the sums of
  // the rows: the wood of both manors is 1 + 6 = 7, while the first total is 10.
  herotest::Reply(R"({"op":720,"produces":[10,20,30,40,50],"manors":[
      {"name":"Elm","wood":1,"stone":2,"iron":3,"crop":4,"coin":5},{"name":"Oak","wood":6}]})");
  // Total i is 10 * (i + 1), from 10 to 50 in the order of "produces".
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ranktest::Text(page->m_stTotals[i]), std::to_string(10 * (i + 1)));
  ASSERT_EQ(page->m_list.GetRowCount(), 2);
  std::vector<std::string> cells;
  for (int row = 0; row < 2; ++row) {
    // Six columns: the name and then the five yields, read row by row into one list so that a
    // single comparison covers both manors.
    for (int col = 0; col < 6; ++col) cells.push_back(ranktest::Cell(page->m_list, row, col));
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"Elm", "1", "2", "3", "4", "5", "Oak", "6", "0", "0", "0", "0"}));
  // Without either array the page is emptied, so the manors and totals of the last reply do not
  // remain.
  herotest::Reply(R"({"op":720})");
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  EXPECT_EQ(ranktest::Text(page->m_stTotals[0]), "0");
}

// Four players in a list reply of a type.
std::string Players(int type) {
  // Only the first player has all the fields; the others have just an id and a name. Rank and
  // nobility come as ready texts here, not as the numbers of the profile replies.
  return R"({"op":2002,"type":)" + std::to_string(type) + R"(,"friends":[
      {"id":11,"name":"Bo","nation":"North","droit":"Baron","official":"-","nobility":"Count","corps":"Tigers"},
      {"id":12,"name":"Ko"},{"id":13,"name":"Li"},{"id":14,"name":"Wu"}]})";
}

class FriendsTest : public OwnInformationTest {
 protected:
  void SetUp() override {
    OwnInformationTest::SetUp();
    // The window comes first, because both pages below are looked up through its handle. It opens
    // on the profile, so neither list is shown when a test begins.
    host = Open(false);
    friends = Page<CDlgIndividualFriend>(199);
    black = Page<CDlgIndividualBlack>(349);
  }
  static void Tick(CDlgIndividualFriend* page, std::initializer_list<int> rows) {
    // Works only on rows filled by a reply: an empty row has no box, and RowBox gives null for it.
    for (int row : rows) page->RowBox(row)->SetChecked(true);
  }
  CDlgIndividualFriend* friends = nullptr;
  CDlgIndividualBlack* black = nullptr;
};

TEST_F(FriendsTest, EachListTakesItsOwnTypeOnlyWhileShown) {
  EXPECT_EQ(friends->m_list.GetRowCount(), 10);  // empty rows, no boxes
  EXPECT_EQ(friends->RowBox(0), nullptr);
  EXPECT_EQ(black->m_list.GetRowCount(), 0);
  // The black list has its own id, 349, but is built from the template of the friends page, 199.
  EXPECT_EQ(black->GetTemplateID(), 199);

  herotest::Reply(Players(0));  // neither is shown
  EXPECT_EQ(friends->m_list.GetRowCount(), 10);
  // From here each list is shown in turn and gets the other type first. Its row count must not
  // move until its own type arrives: 0 then 4 for the black list, 10 then 4 for the friends.
  hudtest::Click(host->m_btnBlack);
  herotest::Reply(Players(0));
  EXPECT_EQ(black->m_list.GetRowCount(), 0);
  herotest::Reply(Players(1));
  EXPECT_EQ(black->m_list.GetRowCount(), 4);
  hudtest::Click(host->m_btnFriend);
  herotest::Reply(Players(1));
  EXPECT_EQ(friends->m_list.GetRowCount(), 10);
  herotest::Reply(Players(0));
  // The reply replaces the ten empty rows and does not add to them.
  ASSERT_EQ(friends->m_list.GetRowCount(), 4);
  std::vector<std::string> cells;
  // The texts start in column 1, with the name; column 0 is not compared.
  for (int col = 1; col <= 6; ++col) cells.push_back(ranktest::Cell(friends->m_list, 0, col));
  EXPECT_EQ(cells, (std::vector<std::string>{"Bo", "North", "Baron", "-", "Count", "Tigers"}));
  ASSERT_NE(friends->RowBox(3), nullptr);
  EXPECT_FALSE(friends->RowBox(3)->GetChecked());
}

TEST_F(FriendsTest, DeleteSendsTheTickedIdsLastRowFirstAndAsksTheListAgain) {
  hudtest::Click(host->m_btnFriend);
  hudtest::Click(friends->m_btnDelete);  // ten rows without boxes: nothing
  herotest::Reply(Players(0));
  Mark();
  hudtest::Click(friends->m_btnDelete);  // nothing ticked: nothing
  EXPECT_TRUE(SettledOps().empty());
  // Rows 1 and 3 hold the ids 12 and 14. The rows are walked from the last one up, so the request
  // carries [14,12].
  Tick(friends, {1, 3});
  hudtest::Click(friends->m_btnDelete);
  // The list is asked again right behind the deletion, without waiting for an answer to it, so the
  // order of the two requests matters.
  EXPECT_EQ(SettledOps(), (std::vector<int>{2005, 2001}));
  EXPECT_EQ(Bodies(2005)[0], herotest::Parse(R"({"ids":[14,12]})"));
  EXPECT_EQ(Bodies(2001)[0], herotest::Parse(R"({"type":0,"page":1})"));

  hudtest::Click(host->m_btnBlack);
  herotest::Reply(Players(1));
  // Ticks every row at once, so the deletion below carries all four ids, again from the last row
  // up.
  hudtest::Click(black->m_btnSelectAll);
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(black->RowBox(row)->GetChecked()) << row;
  Mark();
  hudtest::Click(black->m_btnDelete);
  EXPECT_EQ(Bodies(2005)[0], herotest::Parse(R"({"ids":[14,13,12,11]})"));
  // Both pages share the delete request, but each asks its own list again: type 1 here, type 0 for
  // the friends.
  EXPECT_EQ(Bodies(2001)[0], herotest::Parse(R"({"type":1,"page":1})"));
}

TEST_F(FriendsTest, MailOpensTheMailboxWithTheTickedNamesLowerRowFirst) {
  testsupport::ScopedTestDialog<hudtest::RecordingDlg> mailbox(206);
  hudtest::Click(host->m_btnFriend);
  herotest::Reply(Players(0));
  hudtest::Click(friends->m_btnMail);
  EXPECT_EQ(mailbox.Get(), nullptr);  // nothing ticked: nothing opened
  // Bo is in row 0 and Li in row 2. Going from the lower row up and joining with a semicolon gives
  // "Li;Bo", handed over with code 2331.
  Tick(friends, {0, 2});
  hudtest::Click(friends->m_btnMail);
  ASSERT_NE(mailbox.Get(), nullptr);
  EXPECT_EQ(mailbox.Get()->calls, (std::vector<std::pair<int, std::string>>{{2331, "Li;Bo"}}));
  EXPECT_TRUE(mailbox.Get()->isVisible());

  // A name is cut at 99 bytes by whole characters.
  std::string tall;
  // Each character takes three bytes, so the name has 120 bytes. The 99 that are kept hold exactly
  // 33 whole characters.
  for (int i = 0; i < 40; ++i) tall += "天";
  Json::Value reply = herotest::Parse(Players(0));
  reply["friends"][1]["name"] = tall;
  herotest::Reply(reply);
  // The new reply has rebuilt the rows and their boxes, so the ticks on rows 0 and 2 are gone and
  // only this name is sent.
  Tick(friends, {1});
  hudtest::Click(friends->m_btnMail);
  ASSERT_EQ(mailbox.Get()->calls.size(), 2u);
  EXPECT_EQ(mailbox.Get()->calls[1].second, tall.substr(0, 99));
  // A limit of 100 gives 99 bytes as well, because a 34th character would end at byte 102 and must
  // not be split.
  EXPECT_EQ(FriendCutUtf8(tall, 100), tall.substr(0, 99));
  // A text shorter than the limit comes back unchanged.
  EXPECT_EQ(FriendCutUtf8("ab", 99), "ab");
}

}  // namespace own_information_test
