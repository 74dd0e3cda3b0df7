// The corps members page and the applications page against the scripted
// server: the member query with its rank types and orders, paging with the
// stored values, removal after a box, another player's information; the
// applications walked into one list with check boxes, approving and
// refusing one by one or all at once, and the refresh after an approval.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "CorpsTestSupport.h"
#include "core/MultLangController.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgAuditingmember.h"
#include "nation/DlgMemberlist.h"
#include "ui/CtrlCheckBox.h"
#include "ui/TString.h"

namespace corps_members_test {

using corpstest::CellText;
using corpstest::ClickCell;

// A page of members; member n is user 700 + n, removable when odd.
std::string MembersPage(int now, int max, int count) {
  // Every text field of a record carries the same number n but a word of its own, so a value that
  // lands in the wrong column or row fails its comparison. Members count from 1 and list rows from
  // 0: row 2 shows member 3, user 703.
  Json::Value reply;
  reply["op"] = 1804;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["max"] = max;
  reply["members"] = Json::Value(Json::arrayValue);
  for (int n = 1; n <= count; ++n) {
    Json::Value m;
    m["id"] = 700 + n;
    m["name"] = "Member " + std::to_string(n);
    m["postID"] = n;
    m["post"] = "Post " + std::to_string(n);
    m["prestigeLevel"] = "Prestige " + std::to_string(n);
    m["develop"] = 1;
    m["martial"] = 2;
    m["tribute"] = 3;
    m["droitName"] = "Rights " + std::to_string(n);
    m["nobilityName"] = "Nobility " + std::to_string(n);
    m["officialID"] = 0;
    m["officialName"] = "Office " + std::to_string(n);
    // Gives 1 for odd n and 0 for even n. With four members the rows 0 and 2 may be removed and
    // the rows 1 and 3 may not, so one page covers both cases.
    m["removePower"] = n % 2;
    reply["members"].append(m);
  }
  return Json::FastWriter().write(reply);
}

// Applications first..first + count - 1: applicant 800 + n, record 90 + n.
std::string ApplicationsPage(int now, int max, int first, int count) {
  // The parameter first lets a second page go on counting where the one before it stopped.
  // ApplicationsPage(2, 2, 11, 5) holds applications 11 to 15, which are records 101 to 105 of
  // applicants 811 to 815.
  Json::Value reply;
  reply["op"] = 1810;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["max"] = max;
  reply["applys"] = Json::Value(Json::arrayValue);
  for (int n = first; n < first + count; ++n) {
    Json::Value a;
    a["recordID"] = 90 + n;
    a["userID"] = 800 + n;
    a["name"] = "Applicant " + std::to_string(n);
    a["prestigeLevel"] = "P" + std::to_string(n);
    // The three figures grow by different steps so that swapped columns are noticed: application
    // 15 gives 150, 300 and 450.
    a["develop"] = 10 * n;
    a["martial"] = 20 * n;
    a["tribute"] = 30 * n;
    a["droitName"] = "R" + std::to_string(n);
    a["nobilityName"] = "N" + std::to_string(n);
    a["officialID"] = 0;
    a["officialName"] = "";
    reply["applys"].append(a);
  }
  return Json::FastWriter().write(reply);
}

// Base of the member tests and, through CorpsAuditingTest, of the application tests, which need
// the member script too because an approval asks for the members again.
class CorpsMembersTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 7;
    Script(1803, "[{\"body\":" + MembersPage(1, 3, 4) + "}]");
    // A result comes as op 104 and names the request it answers in c_op. A ret of 0 means success;
    // the tests of refusals script another value together with an errstr.
    Script(1829, R"([{"body":{"op":104,"ret":0,"c_op":1829}}])");
  }
  // A page made hidden and then shown, as its tab shows it.
  template <typename T>
  T* Shown(int id) {
    // Returns null when the page could not be made, so a caller has to check the pointer before
    // using it. The showing is what sends the first query, therefore Mark must come before this
    // call when that query is to be counted.
    T* page = hudtest::Make<T>(id);
    if (!page) return nullptr;
    page->SetVisible(false);
    page->SetVisible(true);
    return page;
  }
  // The expected body of request 1803. It is compared as a whole JSON value, so the order of the
  // keys does not matter, but a missing or additional key fails the test.
  Json::Value Query(int rank, int page, int sort) {
    Json::Value q;
    q["rankTypeID"] = rank;
    q["page"] = page;
    q["user"] = 0;
    q["sort"] = sort;
    return q;
  }
  // Stands in for the player dialog and records the parameters it is given, which lets a test read
  // whose information was asked for without the real dialog.
  nationtest::PageDoubles others{{corps::kDlgPlayer}};
};

TEST_F(CorpsMembersTest, TheFirstShowingAsksPageOneAndTheReplyFillsTheList) {
  Mark();
  auto* page = Shown<CDlgmemberlist>(CDlgmemberlist::IDD);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Deliver(1804));
  // The first query uses rank type 1. The paging buttons send the stored rank type instead, which
  // is still 0 until a title is clicked, so the two bodies differ on purpose.
  EXPECT_EQ(LastBody(1803), Query(1, 1, 1));
  ASSERT_EQ(page->m_list.GetRowCount(), 4);
  EXPECT_EQ(CellText(page->m_list, 1, 0), "Member 2");
  EXPECT_EQ(CellText(page->m_list, 1, 1), "Post 2");
  EXPECT_EQ(CellText(page->m_list, 1, 2), "Prestige 2");
  EXPECT_EQ(CellText(page->m_list, 1, 3), "Rights 2");
  EXPECT_EQ(CellText(page->m_list, 1, 4), "Nobility 2");
  EXPECT_EQ(CellText(page->m_list, 1, 5), "Office 2");
  // Member 2 has removePower 0, so its last cell stays empty, while member 3 in row 2 gets the
  // remove text.
  EXPECT_EQ(CellText(page->m_list, 1, 6), "");
  EXPECT_EQ(CellText(page->m_list, 2, 6), CTString::UTF82GB(corps::Text(CDlgmemberlist::kTextRemoveCell)));
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "1/3");
  // Shown again while loaded: nothing asked.
  page->SetVisible(false);
  page->SetVisible(true);
  // That nothing was sent can only be told after waiting, so Settle comes before the count. The
  // one request counted is that of the first showing.
  Settle();
  EXPECT_EQ(Count(1803), 1);
}

TEST_F(CorpsMembersTest, PagingUsesTheStoredRankTypeAndOrderWhichTitlesChange) {
  auto* page = Shown<CDlgmemberlist>(CDlgmemberlist::IDD);
  ASSERT_TRUE(Deliver(1804));
  Mark();
  // Before any title: rank type 0 and order 1; previous on page 1 asks 0.
  hudtest::Click(page->m_btnPrev);
  hudtest::Click(page->m_btnFirst);
  hudtest::Click(page->m_btnLast);
  // All three pages are worked out from the stored page 1 of 3: previous gives 1 - 1 = 0 with no
  // lower bound, first gives 1 and last gives the stored maximum 3.
  ASSERT_TRUE(WaitRequests(1803, 3));
  std::vector<herotest::Request> sent = Of(1803);
  EXPECT_EQ(sent[0].body, Query(0, 0, 1));
  EXPECT_EQ(sent[1].body, Query(0, 1, 1));
  EXPECT_EQ(sent[2].body, Query(0, 3, 1));
  Drain();
  Script(1803, "[{\"body\":" + MembersPage(3, 3, 4) + "}]");
  // Hands over page 3 of 3 without a request, which moves the stored page to 3. The script was
  // changed as well, so replies to the clicks that follow also say page 3 and cannot move it back.
  nationtest::Reply(MembersPage(3, 3, 4));
  hudtest::Click(page->m_btnNext);  // the last page again

  // Titles: prestige (key 1), again (order flips), rights (key 6); a title
  // that does not sort asks nothing.
  std::string before;
  // The title text is compared before and after the click because sorting marks the title; how the
  // mark looks is left open.
  page->m_list.GetHeaderTitle(2, before);
  page->m_list.m_OnTitleClick(2, 0);
  std::string marked;
  page->m_list.GetHeaderTitle(2, marked);
  EXPECT_NE(marked, before);
  // The order goes from 1 to 2, back to 1 and to 2 again over the three sorting clicks, while the
  // stored page stays 3. Only the rank type depends on which title was clicked.
  page->m_list.m_OnTitleClick(2, 0);
  page->m_list.m_OnTitleClick(3, 0);
  page->m_list.m_OnTitleClick(0, 0);
  hudtest::Click(page->m_btnPrev);
  // Eight requests since the mark: three paging clicks, next, three sorting titles and previous.
  // The click on title 0 adds none, which the exact size below confirms.
  ASSERT_TRUE(WaitRequests(1803, 8));
  sent = Of(1803);
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[3].body, Query(0, 3, 1));
  EXPECT_EQ(sent[4].body, Query(1, 3, 2));
  EXPECT_EQ(sent[5].body, Query(1, 3, 1));
  EXPECT_EQ(sent[6].body, Query(6, 3, 2));
  // Previous now asks 3 - 1 = 2 and keeps the rank type and order of the last sorting title.
  EXPECT_EQ(sent[7].body, Query(6, 2, 2));
}

TEST_F(CorpsMembersTest, ARemovableMemberIsRemovedAfterTheBoxAndTheListAskedAgain) {
  auto* page = Shown<CDlgmemberlist>(CDlgmemberlist::IDD);
  ASSERT_TRUE(Deliver(1804));
  corpstest::BoxRecorder boxes;
  Mark();
  // Member 2 may not be removed: its cells do nothing.
  ClickCell(page->m_list, 1, 6);
  ClickCell(page->m_list, 1, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  // The double may not have been created at all, or may exist without parameters; either way no
  // information was asked for.
  EXPECT_TRUE(others.Get(corps::kDlgPlayer) == nullptr || others.Get(corps::kDlgPlayer)->params.empty());

  ClickCell(page->m_list, 2, 0);  // member 3's name: his information
  testsupport::RecordingParamDialog* player = others.Get(corps::kDlgPlayer);
  ASSERT_NE(player, nullptr);
  // Row 2 is member 3, so the second number is 700 + 3 = 703.
  EXPECT_EQ(player->params, (std::vector<std::pair<int, int>>{{233, 703}}));
  EXPECT_TRUE(player->isVisible());

  ClickCell(page->m_list, 2, 6);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, corps::Text(CDlgmemberlist::kTextRemoveAsk));
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(1829), 0);
  // The same box is answered a second time. Cancelling leaves its question open to a later
  // confirmation, so no new click is needed here.
  boxes.Answer(boxes.boxes[0], 1);
  ASSERT_TRUE(DeliverResult(1829));
  EXPECT_EQ(LastBody(1829), herotest::Parse(R"({"id":703})"));
  // The successful result makes the page ask for its list again, with the same query as at the
  // first showing.
  ASSERT_TRUE(WaitRequests(1803, 1));
  EXPECT_EQ(LastBody(1803), Query(1, 1, 1));
}

class CorpsAuditingTest : public CorpsMembersTest {
 protected:
  void SetUp() override {
    CorpsMembersTest::SetUp();
    // 1811 and 1813 approve and refuse one application, 1833 and 1835 approve and refuse all of
    // them. Each succeeds unless a test scripts it otherwise.
    for (int op : {1811, 1813, 1833, 1835}) {
      Script(op, "[{\"body\":{\"op\":104,\"ret\":0,\"c_op\":" + std::to_string(op) + "}}]");
    }
  }
  // The page shown with count applications on one page.
  CDlgauditingmember* WithApplications(int count) {
    // One page of one ends the loading after a single reply. Mark comes last, so the request that
    // loaded the list is not counted by the test that follows.
    Script(1809, "[{\"body\":" + ApplicationsPage(1, 1, 1, count) + "}]");
    auto* page = Shown<CDlgauditingmember>(CDlgauditingmember::IDD);
    EXPECT_TRUE(Deliver(1810));
    Mark();
    return page;
  }
  // Keeps the order in which the requests went out, which the scan tests depend on.
  std::vector<int> RecordsSent(int op) {
    std::vector<int> ids;
    for (const herotest::Request& r : Of(op)) ids.push_back(jsonget::Int(r.body, "id"));
    return ids;
  }
};

TEST_F(CorpsAuditingTest, FifteenApplicationsOnTwoPagesEndInOneListWithACheckBoxEach) {
  // The script chooses its reply by the page field of the request: page 2 gets applications 11 to
  // 15, any other page gets 1 to 10.
  Script(1809, "{\"by\":\"page\",\"cases\":{\"2\":[{\"body\":" + ApplicationsPage(2, 2, 11, 5) +
                   "}]},\"default\":[{\"body\":" + ApplicationsPage(1, 2, 1, 10) + "}]}");
  Mark();
  auto* page = Shown<CDlgauditingmember>(CDlgauditingmember::IDD);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsRequesting());
  // The first reply says page 1 of 2 and makes the page ask for page 2; the second says 2 of 2 and
  // ends the walk. Only then does IsRequesting turn false.
  ASSERT_TRUE(Deliver(1810));
  ASSERT_TRUE(Deliver(1810));
  EXPECT_FALSE(page->IsRequesting());
  std::vector<herotest::Request> asked = Of(1809);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].body, herotest::Parse(R"({"page":1})"));
  EXPECT_EQ(asked[1].body, herotest::Parse(R"({"page":2})"));
  ASSERT_EQ(page->m_list.GetRowCount(), 15);
  for (int row = 0; row < 15; ++row) {
    CCtrlCheckBox* box = page->CheckOf(row);
    ASSERT_NE(box, nullptr) << row;
    EXPECT_EQ(box->m_pBgAni, "public_check1btn");
    // Row 10 is the first one from the second reply. Its name shows that later pages are appended
    // and do not replace the rows already there.
    EXPECT_EQ(CellText(page->m_list, row, 1), "Applicant " + std::to_string(row + 1));
  }
  EXPECT_EQ(CellText(page->m_list, 14, 3), "150");
  EXPECT_EQ(CellText(page->m_list, 14, 4), "300");
  EXPECT_EQ(CellText(page->m_list, 14, 5), "450");
  EXPECT_EQ(CellText(page->m_list, 14, 6), "R15");
  EXPECT_EQ(CellText(page->m_list, 14, 7), "N15");
  const K5_RECT cell = page->CheckOf(0)->GetClientRect();
  EXPECT_EQ(cell.right - cell.left, page->m_list.GetColWidth(0) - 13);
  EXPECT_EQ(cell.bottom - cell.top, page->m_list.GetRowHeight() - 10);

  // The box of a row approves the application shown in it.
  page->CheckOf(12)->SetChecked(true);
  hudtest::Click(page->m_btnApprove);
  ASSERT_TRUE(DeliverResult(1811));
  // Row 12 is application 13, record 90 + 13 = 103. It came with the second page, so this also
  // checks that rows and records stay matched across pages.
  EXPECT_EQ(RecordsSent(1811), std::vector<int>{103});
  // Approved: the applications and the members are asked again.
  ASSERT_TRUE(WaitRequests(1809, 3));
  // Two requests loaded the list, so the third is the refresh, and it starts over at page 1.
  EXPECT_EQ(Of(1809).back().body, herotest::Parse(R"({"page":1})"));
  ASSERT_TRUE(WaitRequests(1803, 1));
  // This refresh of the members carries no body, unlike the query the members page sends for
  // itself.
  EXPECT_TRUE(Of(1803).back().body.isNull());

  // A name opens the applicant's information.
  ClickCell(page->m_list, 4, 1);
  testsupport::RecordingParamDialog* player = others.Get(corps::kDlgPlayer);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->params, (std::vector<std::pair<int, int>>{{233, 805}}));
}

// One press of approve or refuse. Rows count from 0 and row r holds record 91 + r. When asksAll is
// set, records is empty, because a question replaces the single requests.
struct ScanCase {
  const char* name;
  int rows;
  std::vector<int> checked;
  bool approve;
  std::vector<int> records;  // sent one by one, in order
  bool asksAll;
};

class CorpsScanTest : public CorpsAuditingTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(CorpsScanTest, DecidesTheCheckedRowsFromTheLastOrAllAtOnce) {
  const ScanCase& c = GetParam();
  CDlgauditingmember* page = WithApplications(c.rows);
  ASSERT_NE(page, nullptr);
  for (int row : c.checked) page->CheckOf(row)->SetChecked(true);
  corpstest::BoxRecorder boxes;
  hudtest::Click(c.approve ? page->m_btnApprove : page->m_btnRefuse);
  Settle();
  // Picks the single and the all-at-once request for the button pressed, so one test body covers
  // both.
  const int one = c.approve ? 1811 : 1813, all = c.approve ? 1833 : 1835;
  EXPECT_EQ(RecordsSent(one), c.records);
  ASSERT_EQ(boxes.boxes.size(), c.asksAll ? 1u : 0u);
  // The request for all must wait for the answer to the box, and in the other cases it must not go
  // out at all.
  EXPECT_EQ(Count(all), 0);
  if (!c.asksAll) return;
  EXPECT_EQ(boxes.boxes[0].text,
            corps::Text(c.approve ? CDlgauditingmember::kTextApproveAllAsk : CDlgauditingmember::kTextRefuseAllAsk));
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(all), 0);
  boxes.Answer(boxes.boxes[0], 1);
  ASSERT_TRUE(DeliverResult(all));
  EXPECT_EQ(Of(all).size(), 1u);
  // The request for all names no records: its body is empty.
  EXPECT_TRUE(LastBody(all).isNull());
  // Every decision of all at once refreshes both lists.
  ASSERT_TRUE(WaitRequests(1809, 1));
  ASSERT_TRUE(WaitRequests(1803, 1));
}

// Rows are scanned from the last to the first: with 0 and 2 checked, record 93 goes out before 91.
// All at once is offered only when every row is checked and there is more than one, so OneOfOne
// still sends its single record 91.
const ScanCase kScans[] = {
    {"OneOfOne", 1, {0}, true, {91}, false},
    {"TwoOfTwo", 2, {0, 1}, true, {}, true},
    {"MiddleUnchecked", 3, {0, 2}, true, {93, 91}, false},
    {"NoRows", 0, {}, true, {}, false},
    {"NothingChecked", 3, {}, true, {}, false},
    {"RefuseTwoOfThree", 3, {1, 2}, false, {93, 92}, false},
    {"RefuseAll", 3, {0, 1, 2}, false, {}, true},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Scans, CorpsScanTest, ::testing::ValuesIn(kScans),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST_F(CorpsAuditingTest, CheckAllChecksEveryRowAndASingleRefusalRefreshesNothing) {
  CDlgauditingmember* page = WithApplications(3);
  hudtest::Click(page->m_btnCheckAll);
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(page->CheckOf(row)->GetChecked()) << row;
  // Taking one check away from the full set leads back to single requests; with all three checked
  // the button would open the question instead.
  page->CheckOf(1)->SetChecked(false);
  hudtest::Click(page->m_btnRefuse);
  // Two checked rows mean two requests, and each has its own result to deliver.
  ASSERT_TRUE(DeliverResult(1813));
  ASSERT_TRUE(DeliverResult(1813));
  Settle();
  EXPECT_EQ(RecordsSent(1813), (std::vector<int>{93, 91}));
  // Approving one application asks for both lists again, whereas refusing one leaves them alone.
  EXPECT_EQ(Count(1809), 0);
  EXPECT_EQ(Count(1803), 0);
}

}  // namespace corps_members_test
