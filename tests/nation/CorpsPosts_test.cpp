// The corps posts dialog and the corps mail against the scripted server:
// the sub-master grid of two per row asked once at creation, the two post
// actions and the dismissal through their own boxes with names holding
// quotes, and the corps mail with its empty-title question, its refusals
// and its escaped texts.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "CorpsTestSupport.h"
#include "SharedProcess.h"
#include "core/MultLangController.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgCorpsMail.h"
#include "nation/DlgPostappoint.h"
#include "nation/DlgPostappointInside.h"
#include "platform/JsonGet.h"
#include "ui/TString.h"

namespace corps_posts_test {

// A reply 1818 with sub-masters 600 + n named "Sub n".
std::string Posts(int most, const std::vector<int>& ids) {
  // The present number is taken from the list itself, so the count and the records cannot
  // disagree. The highest number is free: Posts(5, {1, 3}) gives 2 of 5 with users 601 and 603.
  Json::Value reply;
  reply["op"] = 1818;
  reply["subMasterMaxNum"] = most;
  reply["subMasterNowNum"] = static_cast<int>(ids.size());
  reply["subMasters"] = Json::Value(Json::arrayValue);
  for (int n : ids) {
    Json::Value m;
    m["id"] = 600 + n;
    m["name"] = "Sub " + std::to_string(n);
    reply["subMasters"].append(m);
  }
  return Json::FastWriter().write(reply);
}

// Builds the question a box should show, with the name put into the text looked up by its id, so
// no wording is fixed here. "1" and "2" pick the questions of the two post actions; any other key,
// such as "row", picks the one for a dismissal.
std::string Filled(const std::string& ask, const std::string& name) {
  std::string text;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
      ask == "1" ? CDlgpostappoint::kTextAsk1 : ask == "2" ? CDlgpostappoint::kTextAsk2
                                                           : CDlgPostappointInside::kTextDismissAsk,
      {name}, text);
  return text;
}

class CorpsPostsTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 7;
    // The grid at creation, then without sub-master 602.
    Script(1817, "{\"sequence\": [[{\"body\":" + Posts(5, {1, 2, 3}) + "}], [{\"body\":" + Posts(5, {1, 3}) + "}]]}");
    // The three changes succeed by default: 1819 dismisses, 1821 and 1823 are the two post
    // actions. Each success makes the dialog ask 1817 again, and the sequence above then answers
    // with the shorter list.
    Script(1819, R"([{"body":{"op":104,"ret":0,"c_op":1819}}])");
    Script(1821, R"([{"body":{"op":104,"ret":0,"c_op":1821}}])");
    Script(1823, R"([{"body":{"op":104,"ret":0,"c_op":1823}}])");
  }
  // The dialog as the posts button opens it, with its first grid.
  CDlgpostappoint* Opened() {
    // Gives null when the dialog is missing or its first reply did not come, so tests must check
    // it. It uses up the first reply of the 1817 sequence.
    corps::ShowInFront(corps::kDlgPosts);
    auto* dialog = hudtest::Make<CDlgpostappoint>(CDlgpostappoint::IDD);
    return dialog && Deliver(1818) ? dialog : nullptr;
  }
  // An empty place in the grid gives null, and so does an object of another class; the creation
  // test relies on this for the fourth place.
  static CDlgPostappointInside* Cell(CDlgpostappoint& dialog, int row, int col) {
    return dynamic_cast<CDlgPostappointInside*>(dialog.m_grid.GetColObj(row, col));
  }
  // The text of the last request of op as it went out.
  std::string RawBody(int op) {
    // The unparsed text is needed because parsing would drop a leading blank. The search starts at
    // the mark and runs to the end, so the last matching request wins; with none the result is
    // empty.
    std::string body;
    const std::vector<Json::Value>& events = s_server->Events();
    for (size_t i = m_mark; i < events.size(); ++i) {
      const Json::Value& e = events[i];
      if (jsonget::String(e, "event") == "frame" && jsonget::Int(e, "op") == op) {
        body = jsonget::ToString(jsonget::Element(jsonget::Member(e, "fields"), 0));
      }
    }
    return body;
  }
};

TEST_F(CorpsPostsTest, CreationAsksOnceAndTheGridHoldsTwoPerRow) {
  Mark();
  CDlgpostappoint* dialog = Opened();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->m_stCount.GetWindowText(), "3/5");
  ASSERT_EQ(dialog->m_grid.GetRowCount(), 2);
  // A 0 stands for a place that must be empty. Three sub-masters at two per row fill the first row
  // and half of the second.
  const std::vector<std::vector<int>> want = {{601, 602}, {603, 0}};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      CDlgPostappointInside* cell = Cell(*dialog, row, col);
      if (!want[row][col]) {
        EXPECT_EQ(cell, nullptr);
        continue;
      }
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->UserId(), want[row][col]);
      // The label holds GB text, so it is turned into UTF-8 first. User 602 is "Sub 2", hence the
      // 600 taken off.
      EXPECT_EQ(CTString::GB2UTF8(cell->m_stName.GetWindowText()), "Sub " + std::to_string(want[row][col] - 600));
    }
  }
  // Closed and opened again: nothing more is asked.
  hudtest::Click(dialog->m_btnClose);
  EXPECT_FALSE(dialog->isVisible());
  // Closing only hides the dialog, which is why the same pointer is still used and the grid needs
  // no new request.
  corps::ShowInFront(corps::kDlgPosts);
  EXPECT_TRUE(dialog->isVisible());
  Settle();
  EXPECT_EQ(Count(1817), 1);

  // An empty list empties the grid.
  nationtest::Reply(Posts(4, {}));
  // The highest number comes from each reply: this one says 4 where the first said 5.
  EXPECT_STREQ(dialog->m_stCount.GetWindowText(), "0/4");
  EXPECT_EQ(dialog->m_grid.GetRowCount(), 0);
}

// One of the two post actions: first chooses the edit and button, op is the request expected and
// done is the id of the text shown on success.
struct Action {
  const char* name;
  bool first;
  int op;
  int done;
};

class CorpsPostActionTest : public CorpsPostsTest, public ::testing::WithParamInterface<Action> {};

TEST_P(CorpsPostActionTest, TheNameIsAskedAboutThenSentEscapedAndTheGridAskedAgain) {
  const Action& action = GetParam();
  CDlgpostappoint* dialog = Opened();
  ASSERT_NE(dialog, nullptr);
  // Quotes and a backslash would break the JSON if the name were put into the request unescaped.
  const std::string name = "Li \"Fox\" \\ Wu";
  CCtrlEdit& edit = action.first ? dialog->m_editName1 : dialog->m_editName2;
  CMyUIButton& button = action.first ? dialog->m_btnAction1 : dialog->m_btnAction2;
  edit.SetWindowTextWithUTF8(name.c_str());
  corpstest::BoxRecorder boxes;
  Mark();
  hudtest::Click(button);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The box shows the name as typed; the escaping belongs to the request alone.
  EXPECT_EQ(boxes.boxes[0].text, Filled(action.first ? "1" : "2", name));
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(1821) + Count(1823), 0);

  hudtest::Click(button);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // The first box's id no longer counts.
  boxes.Answer(boxes.boxes[0], 1);
  boxes.Answer(boxes.boxes[1], 1);
  ASSERT_TRUE(DeliverResult(action.op));
  // Two boxes were confirmed but one request went out, so the answer to the older box was ignored.
  // Both ops are added up to catch the wrong action being sent as well.
  EXPECT_EQ(Count(1821) + Count(1823), 1);
  Json::Value want;
  want["name"] = name;
  // The body is compared after parsing, so it must give back exactly the name that was typed.
  EXPECT_EQ(LastBody(action.op), want);
  EXPECT_EQ(nationtest::Alert(), corps::Text(action.done));
  ASSERT_TRUE(WaitRequests(1817, 1));
}

// The first action goes with 1823 and the second with 1821, the reverse of their numeric order,
// which is easily mixed up.
INSTANTIATE_TEST_SUITE_P(Both, CorpsPostActionTest,
                         ::testing::Values(Action{"First", true, 1823, CDlgpostappoint::kTextDone1},
                                           Action{"Second", false, 1821, CDlgpostappoint::kTextDone2}),
                         [](const ::testing::TestParamInfo<Action>& info) { return info.param.name; });

TEST_F(CorpsPostsTest, ADismissalIsAskedSentWithItsLeadingBlankAndTheGridRebuilt) {
  CDlgpostappoint* dialog = Opened();
  ASSERT_NE(dialog, nullptr);
  CDlgPostappointInside* second = Cell(*dialog, 0, 1);
  ASSERT_NE(second, nullptr);
  corpstest::BoxRecorder boxes;
  Mark();
  hudtest::Click(second->m_btnDismiss);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Filled("row", "Sub 2"));
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(1819), 0);
  // A cancelled box can still be confirmed, as long as no newer one has taken its place.
  boxes.Answer(boxes.boxes[0], 1);
  ASSERT_TRUE(DeliverResult(1819));
  // Compares the raw text, leading blank included. A parsed comparison would pass without the
  // blank.
  EXPECT_EQ(RawBody(1819), " {\"id\":602}");
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgpostappoint::kTextDismissed));
  ASSERT_TRUE(Deliver(1818));
  EXPECT_STREQ(dialog->m_stCount.GetWindowText(), "2/5");
  ASSERT_EQ(dialog->m_grid.GetRowCount(), 1);
  // The grid is built anew from the second reply: 603 moves from the second row into the place of
  // 602 and one row remains. Cells must be fetched again from here on, so the earlier pointer is
  // not used any more.
  EXPECT_EQ(Cell(*dialog, 0, 1)->UserId(), 603);

  // A refusal keeps the grid and asks nothing.
  Script(1819, R"([{"body":{"op":104,"ret":3,"c_op":1819,"errstr":"no"}}])");
  nationtest::ClearAlert();
  Mark();
  hudtest::Click(Cell(*dialog, 0, 0)->m_btnDismiss);
  // The recorder keeps the earlier box too, so the newest one is taken from the end.
  boxes.Answer(boxes.boxes.back(), 1);
  ASSERT_TRUE(DeliverResult(1819));
  Settle();
  EXPECT_EQ(Count(1817), 0);
  EXPECT_EQ(dialog->m_grid.GetRowCount(), 1);
}

class CorpsMailTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 7;
    Script(1713, R"([{"body":{"op":104,"ret":0,"c_op":1713}}])");
    // The dialog is created, told that it is being opened and then shown. Make afterwards hands
    // the test the object to work with.
    const int handle = GetUI()->CreateDialog(corps::kDlgMail, 0);
    GetUI()->SetParam(handle, corps::kCodeOpen, nullptr);
    GetUI()->SetShow(handle, true, true);
    mail = hudtest::Make<CDlgCorpsMail>(CDlgCorpsMail::IDD);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use mail without
    // a check.
    ASSERT_NE(mail, nullptr);
  }
  void Type(const std::string& title, const std::string& content) {
    mail->m_editTitle.SetWindowTextWithUTF8(title.c_str());
    mail->m_editContent.SetWindowTextWithUTF8(content.c_str());
  }
  static Json::Value Mail(const std::string& title, const std::string& content) {
    Json::Value m;
    m["title"] = title;
    m["content"] = content;
    return m;
  }
  CDlgCorpsMail* mail = nullptr;
  // A member of the fixture is constructed before SetUp runs, so boxes are recorded from the
  // moment the dialog exists.
  corpstest::BoxRecorder boxes;
};

SHARES_A_PROCESS(CorpsMailTest);

TEST_F(CorpsMailTest, OpeningEmptiesItAndAFullMailGoesAtOnceEscaped) {
  Type("Old", "Old text");
  // The opening code empties both edits even though the dialog is already on screen.
  GetUI()->SetParam(mail->GetHandle(), corps::kCodeOpen, nullptr);
  EXPECT_EQ(mail->m_editTitle.GetText(), "");
  EXPECT_EQ(mail->m_editContent.GetText(), "");

  const std::string title = "Muster \"now\"";
  // Holds the characters that need escaping in JSON: quotes, backslashes and a line break. The
  // comparison below shows that they arrive unchanged.
  const std::string content = "At the \\river\\, say \"go\".\nBring food.";
  Type(title, content);
  Mark();
  hudtest::Click(mail->m_btnSend);
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_TRUE(DeliverResult(1713));
  EXPECT_EQ(LastBody(1713), Mail(title, content));
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgCorpsMail::kTextSent));
  // The edits are emptied once the result reports success; after a refusal the last test finds
  // them still filled.
  EXPECT_EQ(mail->m_editTitle.GetText(), "");
  EXPECT_EQ(mail->m_editContent.GetText(), "");

  // Right after a mail went: an empty content is refused.
  nationtest::ClearAlert();
  Mark();
  hudtest::Click(mail->m_btnSend);
  // Title and content are both empty now and the alert is about the content, so the content is
  // checked before the title is asked about.
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgCorpsMail::kTextNoContent));
  Settle();
  EXPECT_EQ(Count(1713), 0);
}

TEST_F(CorpsMailTest, AnEmptyTitleIsAskedAboutAndOnlyConfirmingSends) {
  Type("", "Gather at dawn.");
  Mark();
  hudtest::Click(mail->m_btnSend);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, corps::Text(CDlgCorpsMail::kTextNoTitleAsk));
  boxes.Answer(boxes.boxes[0], 0);
  Settle();
  EXPECT_EQ(Count(1713), 0);
  // Cancelling keeps what was written, so it can be sent by the second click below without typing
  // it again.
  EXPECT_EQ(mail->m_editContent.GetText(), "Gather at dawn.");

  hudtest::Click(mail->m_btnSend);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  boxes.Answer(boxes.boxes[1], 1);
  ASSERT_TRUE(DeliverResult(1713));
  EXPECT_EQ(Count(1713), 1);
  // The empty title is sent as an empty string and not left out of the body.
  EXPECT_EQ(LastBody(1713), Mail("", "Gather at dawn."));
}

TEST_F(CorpsMailTest, AnEmptyContentOrAMailTooLongForOneRequestIsNotSent) {
  Type("Title only", "");
  Mark();
  hudtest::Click(mail->m_btnSend);
  EXPECT_EQ(nationtest::Alert(), corps::Text(CDlgCorpsMail::kTextNoContent));
  EXPECT_TRUE(boxes.boxes.empty());

  // Quotes escape to two characters each: past what one request holds.
  const std::string quotes(CDlgCorpsMail::kContentMost * 2, '"');
  // The content is twice kContentMost quotes, which escape to four times that many characters.
  // Text set from code is not cut to the limit, as the comparison further down shows.
  Type("Title", quotes);
  hudtest::Click(mail->m_btnSend);
  std::string tooLong;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
      corps::kTextTooLong, {std::to_string(CDlgCorpsMail::kContentMost)}, tooLong);
  // The alert names the limit kContentMost, not the length that was reached.
  EXPECT_EQ(nationtest::Alert(), tooLong);
  EXPECT_TRUE(boxes.boxes.empty());
  Settle();
  EXPECT_EQ(Count(1713), 0);
  EXPECT_EQ(mail->m_editContent.GetText(), quotes);

  // A refusal by the server keeps the texts.
  Script(1713, R"([{"body":{"op":104,"ret":4,"c_op":1713,"errstr":"no"}}])");
  Type("Title", "Short");
  hudtest::Click(mail->m_btnSend);
  // The mail did go out this time, so only the result with ret 4 decides that the texts stay.
  ASSERT_TRUE(DeliverResult(1713));
  EXPECT_EQ(mail->m_editContent.GetText(), "Short");
  EXPECT_EQ(mail->m_editTitle.GetText(), "Title");
}

}  // namespace corps_posts_test
