// The battle report page of the mailbox: the first showing asks page 1,
// type-4 lists fill the rows with the colour markup stripped from the
// titles, paging asks what the buttons say, ticked rows are deleted and the
// page asked again (also after a refusal), and a report read in the mail
// reader greys its row and is marked read on every reading.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "../social/MailTestSupport.h"
#include "SharedProcess.h"
#include "battle/DlgBattleReport.h"

namespace battle_report_test {

using mailtest::Parse;
using mailtest::Reply;
using mailtest::Text;

const char kPage[] = R"({"op":1702,"type":4,"pageInfo":{"now":2,"max":3},"mails":[
  {"id":41,"title":"[3#Won at the pass#]","read":0,"time":1700000000},
  {"id":42,"title":"Lost the ford","read":1,"time":1700003600},
  {"id":43,"title":"[1#A#] and [4#B#]","read":0,"time":0}]})";
const char kReport41[] = R"({"op":1708,"type":4,"id":41,"sender":"x","senderID":0,"time":1700000000,
  "title":"[3#Won at the pass#]","content":"The pass is ours.","receive":0,"isCorpsInvite":0,
  "attachments":[{"attachmentID":701,"itemID":1,"num":3}]})";

class BattleReportTest : public mailtest::ServerSuite {
 protected:
  void SetUp() override {
    mailtest::ServerSuite::SetUp();
    ASSERT_NE(Mailbox(), nullptr);
    this->Mark();
  }
  CDlgbattlereport* Reports() { return Page<CDlgbattlereport>(CDlgmailbox::kPageReports); }
  // The reports tab chosen and its first page listed.
  CDlgbattlereport* Listed() {
    Mailbox()->SelectPage(CDlgmailbox::kPageReports);
    Reply(kPage);
    this->Mark();
    return Reports();
  }
  std::string Cell(int row, int column) {
    return mailtest::Utf8(Reports()->m_listMails.GetItemText(row, column));
  }
  unsigned TitleColour(int row) {
    return static_cast<CCtrlStatic*>(Reports()->m_listMails.GetColObj(row, CDlgbattlereport::kColumnTitle))
        ->m_dwColor;
  }
};

SHARES_A_PROCESS(BattleReportTitleTest);

TEST(BattleReportTitleTest, TheFirstToTheLastColourRunIsShownAndAPlainTitleAsItIs) {
  const struct {
    const char* title;
    const char* shown;
  } cases[] = {
      {"[3#Won at the pass#]", "Won at the pass"},
      {"Lost the ford", "Lost the ford"},
      {"[3#A#] and [4#B#]", "A#] and [4#B"},
      {"Before [12#inside#] after", "inside"},
      {"[#no colour#]", "[#no colour#]"},
      {"[5#\xe6\x94\xbb\xe5\x85\x8b\xe5\x9f\x8e\xe6\xb1\xa0#]", "\xe6\x94\xbb\xe5\x85\x8b\xe5\x9f\x8e\xe6\xb1\xa0"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CDlgbattlereport::StripTitle(c.title), c.shown) << c.title;
}

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class BattleReportFreshTest : public BattleReportTest {};

SHARES_A_PROCESS(BattleReportTest);

TEST_F(BattleReportFreshTest, TheFirstShowingAsksPageOneAndATypeFourListFillsTheRows) {
  CDlgbattlereport* page = Reports();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Count(CDlgbattlereport::kOpList), 0);
  Mailbox()->SelectPage(CDlgmailbox::kPageReports);
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpList), std::vector<Json::Value>{Parse(R"({"type":4,"page":1})")});

  // Another mail type leaves the page as it is.
  Reply(R"({"op":1702,"type":3,"pageInfo":{"now":1,"max":1},"mails":[{"id":1,"title":"t"}]})");
  EXPECT_FALSE(page->IsLoaded());
  EXPECT_EQ(page->m_listMails.GetRowCount(), 0);

  Reply(kPage);
  ASSERT_EQ(page->m_listMails.GetRowCount(), 3);
  EXPECT_EQ(Cell(0, 1), "Won at the pass");
  EXPECT_EQ(Cell(1, 1), "Lost the ford");
  EXPECT_EQ(Cell(2, 1), "A#] and [4#B");
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Cell(row, 2), HudText(57040009));
  EXPECT_EQ(Cell(0, 3), "2023-11-14 23:13:20");  // the zone's hour added
  EXPECT_EQ(TitleColour(1), CMailListPage::kReadColour);
  EXPECT_NE(TitleColour(0), CMailListPage::kReadColour);
  ASSERT_NE(page->RowCheck(0), nullptr);
  EXPECT_EQ(Text(page->m_stPage), "2/3");

  // A later showing keeps what is listed.
  this->Mark();
  Mailbox()->SelectPage(CDlgmailbox::kPageSystem);
  this->Mark();
  Mailbox()->SelectPage(CDlgmailbox::kPageReports);
  EXPECT_EQ(Count(CDlgbattlereport::kOpList), 0);
}

TEST_F(BattleReportTest, PagingAsksWhatTheButtonsSayAlsoOutsideThePages) {
  CDlgbattlereport* page = Listed();
  page->OnBtnFirstClick();
  page->OnBtnPrevClick();
  page->OnBtnNextClick();
  page->OnBtnLastClick();
  page->m_editGo.SetWindowText("9");
  page->OnBtnGoClick();
  Reply(R"({"op":1702,"type":4,"pageInfo":{"now":1,"max":3},"mails":[]})");
  page->OnBtnPrevClick();
  EXPECT_EQ(page->m_listMails.GetRowCount(), 0);
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpList),
            (std::vector<Json::Value>{Parse(R"({"type":4,"page":1})"), Parse(R"({"type":4,"page":1})"),
                                      Parse(R"({"type":4,"page":3})"), Parse(R"({"type":4,"page":3})"),
                                      Parse(R"({"type":4,"page":9})"), Parse(R"({"type":4,"page":0})")}));
}

TEST_F(BattleReportTest, TickedRowsAreDeletedAndEveryResultOfItReloadsThePage) {
  CDlgbattlereport* page = Listed();
  page->OnBtnDeleteClick();
  EXPECT_EQ(Count(CDlgbattlereport::kOpDelete), 0);
  EXPECT_FALSE(page->IsDeleting());

  page->RowCheck(0)->SetChecked(true);
  page->RowCheck(2)->SetChecked(true);
  page->OnBtnDeleteClick();
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpDelete), std::vector<Json::Value>{Parse(R"({"ids":[43,41]})")});
  EXPECT_TRUE(page->IsDeleting());
  // Another request's result does not end the delete; a refusal does and
  // still asks the page again.
  Reply(R"({"op":104,"c_op":1707,"ret":0})");
  EXPECT_TRUE(page->IsDeleting());
  Reply(R"({"op":104,"c_op":1705,"ret":2,"errstr":"no"})");
  EXPECT_FALSE(page->IsDeleting());
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpList), std::vector<Json::Value>{Parse(R"({"type":4,"page":2})")});

  // A delete of another mailbox page says nothing to this one.
  this->Mark();
  Reply(R"({"op":104,"c_op":1705,"ret":0})");
  EXPECT_EQ(Count(CDlgbattlereport::kOpList), 0);

  // Check all ticks every row and never unticks one.
  page->RowCheck(1)->SetChecked(true);
  page->OnBtnSelectAllClick();
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(page->RowCheck(row)->GetChecked()) << row;
}

TEST_F(BattleReportTest, AReportOpensInTheReaderAndIsMarkedReadOnEveryReading) {
  CDlgbattlereport* page = Listed();
  TapCell(*page, 0, CDlgbattlereport::kColumnTime);
  TapCell(*page, 0, CDlgbattlereport::kColumnTitle);
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpMail), std::vector<Json::Value>{Parse(R"({"id":41})")});
  // A report of another type is not this page's.
  Reply(R"({"op":1708,"type":3,"id":41,"title":"t","content":"c"})");
  EXPECT_TRUE(page->IsVisible());
  EXPECT_EQ(Count(1709), 0);

  Reply(kReport41);
  CDlgreadmail* reader = Reader();
  EXPECT_TRUE(reader->IsVisible());
  EXPECT_FALSE(page->IsVisible());
  EXPECT_EQ(reader->GetSwitchDlg(), page);
  EXPECT_EQ(reader->GetMailID(), 41);
  EXPECT_EQ(Text(reader->m_stSender), HudText(57040009));
  EXPECT_EQ(reader->m_stSender.m_dwColor, CDlgreadmail::kSystemSenderColour);
  EXPECT_NE(Text(reader->m_editContent).find("The pass is ours."), std::string::npos);
  EXPECT_EQ(reader->GetTitleText(), "[3#Won at the pass#]");  // the reader gets the title unchanged
  EXPECT_EQ(reader->GetAttachments(), std::vector<int>{701});
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 0);
  EXPECT_EQ(TitleColour(0), CMailListPage::kReadColour);
  EXPECT_EQ(Bodies(1709), std::vector<Json::Value>{Parse(R"({"ids":[41]})")});
  // The row keeps the read flag of the list: reading again marks again.
  Reply(kReport41);
  EXPECT_EQ(Count(1709), 2);
  // A read report is not marked.
  Reply(R"({"op":1708,"type":4,"id":42,"title":"Lost the ford","content":"c","receive":0,"attachments":[]})");
  EXPECT_EQ(Count(1709), 2);

  // The take button: attachments already taken, or none.
  struct Case {
    const char* reply;
    int drawStatus;
  } cases[] = {
      {R"({"op":1708,"type":4,"id":43,"receive":1,"attachments":[{"attachmentID":1,"itemID":1,"num":1}]})", 2},
      {R"({"op":1708,"type":4,"id":43,"receive":0,"attachments":[]})", 2},
      {R"({"op":1708,"type":4,"id":43,"receive":0,"attachments":[{"attachmentID":1,"itemID":1,"num":1}]})", 0},
  };
  for (const Case& c : cases) {
    Reply(c.reply);
    EXPECT_EQ(reader->m_btnDraw.GetStatus(), c.drawStatus) << c.reply;
  }

  // The reader's delete goes through this page and reloads it.
  this->Mark();
  page->SetParam(CMailListPage::kCodeDeleteOne, reinterpret_cast<void*>(static_cast<intptr_t>(43)));
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpDelete), std::vector<Json::Value>{Parse(R"({"ids":[43]})")});
  Reply(R"({"op":104,"c_op":1705,"ret":0})");
  EXPECT_EQ(Bodies(CDlgbattlereport::kOpList), std::vector<Json::Value>{Parse(R"({"type":4,"page":2})")});
}

}  // namespace battle_report_test
