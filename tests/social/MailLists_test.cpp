// The mail lists: received mail of two types in one table and its paging,
// opening a mail into the reader and marking it read, drawing attachments,
// deleting ticked rows and one mail from the reader, the system list and
// the sent list.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "MailTestSupport.h"
#include "SharedProcess.h"

namespace mail_lists_test {

using mailtest::Parse;
using mailtest::Reply;
using mailtest::Text;

const char kType1[] = R"({"op":1702,"type":1,"pageInfo":{"now":1,"max":2},"mails":[
  {"id":11,"title":"Grain for the front","sender":"Bran","read":0,"time":1700000000},
  {"id":12,"title":"","sender":"Cato","read":1,"time":1700003600}]})";
const char kType2[] = R"({"op":1702,"type":2,"pageInfo":{"now":1,"max":3},"mails":[
  {"id":21,"title":"Corps muster","sender":"Dara","read":0,"time":1700007200}]})";
const char kMail11[] = R"({"op":1708,"type":1,"id":11,"senderID":4,"sender":"Bran","time":1700000000,
  "title":"Grain for the front","content":"Send <a href='event:player-4'>me</a> grain.","receive":0,
  "attachments":[{"attachmentID":901,"itemID":1,"num":2},{"attachmentID":902,"itemID":2,"num":1}]})";

class MailListsTest : public mailtest::ServerSuite {
 protected:
  void SetUp() override {
    mailtest::ServerSuite::SetUp();
    ASSERT_NE(Mailbox(), nullptr);
    this->Mark();
  }
  // Fills the received list with a page of both types.
  void FillReceived() {
    Reply(kType1);
    Reply(kType2);
  }
  nationtest::PageDoubles reports{{208}};
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class MailListsFreshTest : public MailListsTest {};

SHARES_A_PROCESS(MailListsTest);

TEST_F(MailListsFreshTest, TheReceivedListMergesBothTypesAndPagesByTheLargerRecord) {
  CDlgplayermail* list = Received();
  // Shown first by the mailbox's set-up, it asked type 1, page 1.
  this->m_mark = 0;
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList).front(), Parse(R"({"type":1,"page":1})"));
  this->Mark();
  Reply(kType1);
  // Every type-1 reply asks type 2 at the requested page.
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList), std::vector<Json::Value>{Parse(R"({"type":2,"page":1})")});
  Reply(kType2);
  ASSERT_EQ(list->m_listMails.GetRowCount(), 3);
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(0, 1)), HudText(57040004));
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(2, 1)), HudText(57040005));
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(1, 2)), HudText(57040035));
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(2, 3)), "Dara");
  // The time carries the zone offset of one hour.
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(0, 4)), "2023-11-14 23:13:20");
  EXPECT_EQ(Text(list->m_stPage), "1/3");
  CDlgplayermail::MailRow row;
  ASSERT_TRUE(list->RowMail(2, row));
  EXPECT_EQ(row.id, 21);

  // Paging by the larger "now" (1) and "max" (3), always type 1.
  this->Mark();
  list->OnBtnNextClick();
  list->OnBtnLastClick();
  list->OnBtnFirstClick();
  list->m_editGo.SetWindowText("x");
  list->OnBtnGoClick();
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList),
            (std::vector<Json::Value>{Parse(R"({"type":1,"page":2})"), Parse(R"({"type":1,"page":3})"),
                                      Parse(R"({"type":1,"page":1})"), Parse(R"({"type":1,"page":0})")}));
  // A type-2 reply while the page shows (the new-mail push asks one) takes
  // the place of the type-2 rows.
  Reply(kType2);
  ASSERT_EQ(list->m_listMails.GetRowCount(), 3);
  ASSERT_TRUE(list->RowMail(2, row));
  EXPECT_EQ(row.id, 21);
  Reply(kType1);
  EXPECT_EQ(list->m_listMails.GetRowCount(), 2);
}

TEST_F(MailListsTest, ATapOnATitleOpensTheMailInTheReaderAndMarksItReadEachTime) {
  CDlgplayermail* list = Received();
  FillReceived();
  this->Mark();
  // Only the title column opens a mail.
  TapCell(*list, 0, 3);
  TapCell(*list, 0, 2);
  EXPECT_EQ(Bodies(CDlgplayermail::kOpMail), std::vector<Json::Value>{Parse(R"({"id":11})")});
  Reply(kMail11);
  CDlgreadmail* reader = Reader();
  EXPECT_TRUE(reader->IsVisible());
  EXPECT_FALSE(list->IsVisible());
  EXPECT_EQ(reader->GetSwitchDlg(), list);
  EXPECT_EQ(reader->GetMailID(), 11);
  EXPECT_EQ(Text(reader->m_stSender), "Bran");
  EXPECT_EQ(reader->m_stSender.m_dwColor, CDlgreadmail::kSenderColour);
  EXPECT_EQ(Text(reader->m_editTitle), "Grain for the front");
  const std::string content = Text(reader->m_editContent);
  EXPECT_EQ(content.find(std::string(HudText(53013001)) + "\n" + HudText(53014401) + "\n"), 0u) << content;
  EXPECT_NE(content.find("Send me grain.\n"), std::string::npos) << content;
  EXPECT_EQ(mailtest::Links(reader->m_editContent), std::vector<std::string>{"me@event:player-4"});
  EXPECT_EQ(mailtest::InlineWindows(reader->m_editContent), 2);
  EXPECT_EQ(reader->GetAttachments(), (std::vector<int>{901, 902}));
  EXPECT_EQ(Text(reader->m_stTime), "11-14 23:13:20");
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 0);
  EXPECT_EQ(reader->m_btnReply.GetStatus(), 0);
  // Read: the title greys and the mark goes out; the stored flag stays,
  // so a second opening marks it again. A read mail is not marked.
  EXPECT_EQ(Bodies(1709), std::vector<Json::Value>{Parse(R"({"ids":[11]})")});
  auto titleColour = [&](int row) {
    return static_cast<CCtrlStatic*>(list->m_listMails.GetColObj(row, CDlgplayermail::kColumnTitle))->m_dwColor;
  };
  EXPECT_EQ(titleColour(0), CMailListPage::kReadColour);
  EXPECT_NE(titleColour(2), CMailListPage::kReadColour);
  Reply(kMail11);
  Reply(R"({"op":1708,"type":1,"id":12,"title":"","content":"x"})");
  EXPECT_EQ(Count(1709), 2);
  EXPECT_EQ(Text(reader->m_editTitle), HudText(57040035));

  // Type 2: its own header line and no reply.
  Reply(R"({"op":1708,"type":2,"id":21,"sender":"Dara","time":0,"title":"t","content":"c","receive":1,
            "attachments":[{"attachmentID":5,"itemID":1,"num":1}]})");
  EXPECT_EQ(Text(reader->m_editContent).find(std::string(HudText(53013101)) + "\n"), 0u);
  EXPECT_EQ(reader->m_btnReply.GetStatus(), 2);
  // Already drawn: the icon stays, Draw is off.
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 2);
  EXPECT_EQ(mailtest::InlineWindows(reader->m_editContent), 1);
  // Back shows the list again.
  reader->OnBtnBackClick();
  EXPECT_FALSE(reader->IsVisible());
  EXPECT_TRUE(list->IsVisible());
}

TEST_F(MailListsTest, DrawingIsConfirmedOnlyByItsOwnResult) {
  FillReceived();
  Reply(kMail11);
  CDlgreadmail* reader = Reader();
  this->Mark();
  reader->OnBtnDrawClick();
  EXPECT_EQ(Bodies(CDlgreadmail::kOpDraw), std::vector<Json::Value>{Parse(R"({"id":11,"attachmentIDs":[901,902]})")});
  EXPECT_TRUE(reader->IsDrawPending());
  herotest::ClearAlert();
  // Another request's success says nothing of the attachments.
  Reply(R"({"op":104,"c_op":1709,"ret":0})");
  EXPECT_TRUE(reader->IsDrawPending());
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 0);
  // A refusal ends the draw; a later success of anything confirms nothing.
  Reply(R"({"op":104,"c_op":1711,"ret":3,"errstr":"full bag"})");
  EXPECT_FALSE(reader->IsDrawPending());
  Reply(R"({"op":104,"c_op":1711,"ret":0})");
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 0);
  EXPECT_EQ(mailtest::Alert(), "");
  reader->OnBtnDrawClick();
  Reply(R"({"op":104,"c_op":1711,"ret":0})");
  EXPECT_EQ(mailtest::Alert(), HudText(53013201));
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 2);
  EXPECT_FALSE(reader->IsDrawPending());
  // Without attachments nothing is sent.
  reader->Reset();
  this->Mark();
  reader->OnBtnDrawClick();
  EXPECT_EQ(Count(CDlgreadmail::kOpDraw), 0);
}

TEST_F(MailListsTest, DeleteSendsTheTickedRowsLastFirstAndAsksThePageAgain) {
  CDlgplayermail* list = Received();
  Reply(R"({"op":1702,"type":1,"pageInfo":{"now":2,"max":4},"mails":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5}]})");
  Reply(R"({"op":1702,"type":2,"pageInfo":{"now":1,"max":1},"mails":[]})");
  this->Mark();
  list->OnBtnDeleteClick();
  EXPECT_EQ(Count(CDlgplayermail::kOpDelete), 0);
  list->RowCheck(1)->SetChecked(true);
  list->RowCheck(4)->SetChecked(true);
  list->OnBtnDeleteClick();
  EXPECT_EQ(Bodies(CDlgplayermail::kOpDelete), std::vector<Json::Value>{Parse(R"({"ids":[5,2]})")});
  EXPECT_TRUE(list->IsDeleting());
  this->Mark();
  Reply(R"({"op":104,"c_op":1705,"ret":0})");
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList), std::vector<Json::Value>{Parse(R"({"type":1,"page":2})")});
  EXPECT_FALSE(list->IsDeleting());
  // Select all ticks every row.
  list->OnBtnSelectAllClick();
  this->Mark();
  list->OnBtnDeleteClick();
  EXPECT_EQ(Bodies(CDlgplayermail::kOpDelete), std::vector<Json::Value>{Parse(R"({"ids":[5,4,3,2,1]})")});
}

TEST_F(MailListsFreshTest, TheReadersDeleteAsksAndDeletesThroughTheListThatOpenedIt) {
  CDlgsystemmail* list = System();
  Mailbox()->SetParam(CDlgmailbox::kCodeSystem, nullptr);
  Reply(R"({"op":1702,"type":3,"pageInfo":{"now":1,"max":1},"mails":[
    {"id":31,"title":"","read":0,"time":1700000000,"hasAttachment":1},{"id":32,"title":"Tax","read":1,"time":0}]})");
  ASSERT_EQ(list->m_listMails.GetRowCount(), 2);
  // No replacement for an empty title here; the clip only on the first row.
  EXPECT_STREQ(list->m_listMails.GetItemText(0, 1), "");
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(1, 2)), HudText(57040009));
  EXPECT_NE(list->m_listMails.GetColObj(0, 4), nullptr);
  EXPECT_EQ(list->m_listMails.GetColObj(1, 4), nullptr);
  this->Mark();
  TapCell(*list, 0, 1);
  EXPECT_EQ(Bodies(CDlgsystemmail::kOpMail), std::vector<Json::Value>{Parse(R"({"id":31})")});
  Reply(R"({"op":1708,"type":3,"id":31,"time":1700000000,"title":"Reward","content":"Well fought.","receive":0,
            "attachments":[]})");
  CDlgreadmail* reader = Reader();
  ASSERT_TRUE(reader->IsVisible());
  EXPECT_EQ(reader->m_stSender.m_dwColor, CDlgreadmail::kSystemSenderColour);
  EXPECT_EQ(Text(reader->m_stSender), HudText(57040009));
  EXPECT_EQ(Text(reader->m_editContent), std::string(HudText(53014401)) + "\nWell fought.\n");
  EXPECT_EQ(reader->m_btnReply.GetStatus(), 2);
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 2);
  EXPECT_EQ(Bodies(1709), std::vector<Json::Value>{Parse(R"({"ids":[31]})")});

  this->Mark();
  reader->OnBtnDeleteClick();
  Answer(false);
  EXPECT_EQ(Count(CDlgsystemmail::kOpDelete), 0);
  EXPECT_TRUE(reader->IsVisible());
  reader->OnBtnDeleteClick();
  Answer(true);
  EXPECT_EQ(Bodies(CDlgsystemmail::kOpDelete), std::vector<Json::Value>{Parse(R"({"ids":[31]})")});
  EXPECT_FALSE(reader->IsVisible());
  EXPECT_TRUE(list->IsVisible());
  this->Mark();
  // The received list did not delete: only the system list asks again.
  Reply(R"({"op":104,"c_op":1705,"ret":0})");
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList), std::vector<Json::Value>{Parse(R"({"type":3,"page":1})")});
}

// The received lists share one delete: whatever its answer, taken or
// refused, the delete ends and the list asks its page again; a later answer
// to another list's delete is not taken for its own.
TEST_F(MailListsTest, EveryAnswerToADeleteEndsItAndAsksThePageAgain) {
  struct Case {
    const char* name;
    bool system;
    int ret;
  };
  for (const Case& c : {Case{"received, taken", false, 0}, Case{"received, refused", false, 2},
                        Case{"system, taken", true, 0}, Case{"system, refused", true, 2}}) {
    SCOPED_TRACE(c.name);
    CMailListPage* list = nullptr;
    Json::Value again;
    if (c.system) {
      Mailbox()->SetParam(CDlgmailbox::kCodeSystem, nullptr);
      Reply(R"({"op":1702,"type":3,"pageInfo":{"now":1,"max":1},"mails":[{"id":31,"title":"Tax","read":0}]})");
      list = System();
      again = Parse(R"({"type":3,"page":1})");
    } else {
      FillReceived();
      list = Received();
      again = Parse(R"({"type":1,"page":1})");
    }
    ASSERT_NE(list->RowCheck(0), nullptr);
    list->RowCheck(0)->SetChecked(true);
    list->OnBtnDeleteClick();
    EXPECT_TRUE(list->IsDeleting());
    this->Mark();
    Reply("{\"op\":104,\"c_op\":1705,\"ret\":" + std::to_string(c.ret) + ",\"errstr\":\"no\"}");
    EXPECT_FALSE(list->IsDeleting());
    EXPECT_EQ(Bodies(CDlgplayermail::kOpList), std::vector<Json::Value>{again});
    this->Mark();
    Reply(R"({"op":104,"c_op":1705,"ret":0})");
    EXPECT_EQ(Count(CDlgplayermail::kOpList), 0);
  }
}

TEST_F(MailListsTest, TheSentListAsksOnCreationOpensWithoutDrawOrReplyAndDeletes) {
  this->m_mark = 0;
  EXPECT_EQ(Bodies(CDlgsendmail::kOpList).front(), Parse(R"({"page":1})"));
  CDlgsendmail* list = Sent();
  Reply(R"({"op":1716,"type":9,"pageInfo":{"now":2,"max":2},"mails":[
    {"id":41,"title":"Terms","recipients":"Bran;Cato","time":1700000000}]})");
  ASSERT_EQ(list->m_listMails.GetRowCount(), 1);
  EXPECT_EQ(mailtest::Utf8(list->m_listMails.GetItemText(0, 2)), "Bran;Cato");
  EXPECT_EQ(Text(list->m_stPage), "2/2");
  this->Mark();
  TapCell(*list, 0, 1);
  EXPECT_EQ(Bodies(CDlgsendmail::kOpMail), std::vector<Json::Value>{Parse(R"({"id":41})")});
  Reply(R"({"op":1718,"id":41,"recipients":"Bran;Cato","time":1700000000,"title":"Terms","content":"Yield."})");
  CDlgreadmail* reader = Reader();
  EXPECT_TRUE(reader->IsVisible());
  EXPECT_EQ(Text(reader->m_stSenderLabel), HudText(57040008));
  EXPECT_EQ(Text(reader->m_stSender), "Bran;Cato");
  // No header line for sent mail.
  EXPECT_EQ(Text(reader->m_editContent), "Yield.\n");
  EXPECT_FALSE(reader->m_btnDraw.IsVisible());
  EXPECT_FALSE(reader->m_btnReply.IsVisible());
  EXPECT_TRUE(reader->m_btnDelete.IsVisible());
  list->SetParam(CMailListPage::kCodeDeleteOne, reinterpret_cast<void*>(41));
  list->RowCheck(0)->SetChecked(true);
  list->OnBtnDeleteClick();
  EXPECT_EQ(Bodies(CDlgsendmail::kOpDelete),
            (std::vector<Json::Value>{Parse(R"({"ids":[41]})"), Parse(R"({"ids":[41]})")}));
  this->Mark();
  Reply(R"({"op":104,"c_op":1719,"ret":0})");
  Reply(R"({"op":104,"c_op":1719,"ret":2})");
  EXPECT_EQ(Bodies(CDlgsendmail::kOpList), std::vector<Json::Value>{Parse(R"({"page":2})")});
}

// A mail's time the zone takes past the int range, or one past it already,
// reads at the range's end on every page that opens the reader, where the
// sum wrapped below zero and showed no time; one the zone takes below the
// range shows none.
class MailTimesTest : public mailtest::LocalSuite {};

SHARES_A_PROCESS(MailTimesTest);

TEST_F(MailTimesTest, EveryPageHoldsTheZonedTimeWithinTheRange) {
  ASSERT_NE(Mailbox(), nullptr);
  const struct {
    const char* page;
    const char* reply;  // the time follows
  } pages[] = {
      {"received", R"({"op":1708,"type":1,"id":11,"title":"t","content":"c","time":)"},
      {"system", R"({"op":1708,"type":3,"id":31,"title":"t","content":"c","time":)"},
      {"sent", R"({"op":1718,"id":41,"recipients":"Bran","title":"t","content":"c","time":)"},
      {"reports", R"({"op":1708,"type":4,"id":51,"title":"t","content":"c","time":)"},
  };
  const struct {
    const char* time;
    int zone;
    const char* shown;
  } times[] = {
      {"1700000000", 3600, "11-14 23:13:20"},     {"2147483647", 3600, "01-19 03:14:07"},
      {"2147480047", 3600, "01-19 03:14:07"},     {"4294967296", 3600, "01-19 03:14:07"},
      {"9223372036854775807", 1, "01-19 03:14:07"}, {"-2147483648", -3600, ""},
  };
  for (const auto& page : pages) {
    for (const auto& t : times) {
      SCOPED_TRACE(std::string(page.page) + " " + t.time + " zone " + std::to_string(t.zone));
      WORLD_TIME::s_ZoneSec = t.zone;
      CDlgreadmail* reader = Reader();
      reader->Reset();
      reader->SetVisible(false);
      Reply(std::string(page.reply) + t.time + "}");
      EXPECT_TRUE(reader->IsVisible());
      EXPECT_EQ(Text(reader->m_stTime), t.shown);
    }
  }
  WORLD_TIME::s_ZoneSec = mailtest::kZoneSec;
}

}  // namespace mail_lists_test
