// The mailbox: its tabs and the codes that choose them, the reader and the
// tabs, a tab without a page, the new-mail push, and the resource bar's
// mail button.
#include <gtest/gtest.h>

#include <json/json.h>

#include "MailTestSupport.h"
#include "SharedProcess.h"
#include "core/GlobalData.h"
#include "hud/DlgMainSource.h"

namespace mailbox_test {

using mailtest::Parse;
using mailtest::Reply;

// The double registered under id 208 stands in for the reports page, so the mailbox can give all
// five pages their tabs.
class MailboxTest : public mailtest::LocalSuite {
 protected:
  nationtest::PageDoubles reports{{208}};
};
class MailboxPushTest : public mailtest::ServerSuite {
 protected:
  nationtest::PageDoubles reports{{208}};
};
// A registry entry that makes no dialog: the page cannot be made.
class NoPageBuilder : public CMyDialogBuilder {
 public:
  CMyDialog* CreateDialog(CMyDialog*) override { return nullptr; }
};
class MailboxWithoutReportsTest : public mailtest::LocalSuite {
 protected:
  // Declared before the registration that points to it. Members are destroyed in reverse order, so
  // the builder outlives its entry in the registry.
  NoPageBuilder noPage;
  testsupport::ScopedDialogBuilder reports{208, &noPage};
};

TEST_F(MailboxTest, CodesChooseTheirTabsAndOtherCodesDoNothing) {
  CDlgmailbox* box = Mailbox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_tab.GetItemCount(), 5);
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageReceived);
  // The rows run in order on one box, and a row with an unknown code expects the page the row
  // before it left. So -1, 4 and 2332 expect the writing page because 233 chose it. Code 2 comes
  // first to leave the received page, otherwise code 0 would prove nothing.
  const struct {
    int code;
    int page;
  } cases[] = {{2, CDlgmailbox::kPageSystem},    {0, CDlgmailbox::kPageReceived},  {3, CDlgmailbox::kPageReports},
               {1, CDlgmailbox::kPageReceived},  {233, CDlgmailbox::kPageWriting}, {-1, CDlgmailbox::kPageWriting},
               {4, CDlgmailbox::kPageWriting},   {2332, CDlgmailbox::kPageWriting}};
  for (const auto& c : cases) {
    box->SetParam(c.code, nullptr);
    EXPECT_EQ(box->CurrentPage(), c.page) << c.code;
    // Exactly one page may be visible after each code, so the pages that were not chosen are
    // checked as well.
    for (int page = 0; page < CDlgmailbox::kPages; ++page) {
      EXPECT_EQ(static_cast<CUI*>(GetUI())->GetDlg(box->PageHandle(page))->IsVisible(), page == c.page)
          << c.code << " page " << page;
    }
  }
  // 2331 chooses the writing tab and puts the names into its receivers.
  box->SetParam(CDlgmailbox::kCodeSystem, nullptr);
  // A writable array, because a string literal does not convert to the plain pointer SetParam
  // takes. The system page was chosen just before, so reaching the writing page below is the work
  // of this code alone.
  char names[] = "Bran;Cato";
  box->SetParam(CDlgmailbox::kCodeWriteTo, names);
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageWriting);
  EXPECT_EQ(mailtest::Text(Writing()->m_editReceivers), "Bran;Cato");
}

TEST_F(MailboxTest, TheCurrentTabKeepsAnOpenMailAndAnotherTabHidesTheReader) {
  CDlgmailbox* box = Mailbox();
  CDlgreadmail* reader = Reader();
  ASSERT_NE(reader, nullptr);
  // A mail opened from the received list.
  Received()->SetVisible(false);
  reader->SetVisible(true);
  // The received page is still the current one, so this click must neither bring its list back nor
  // close the mail being read.
  box->m_tabButtons[CDlgmailbox::kPageReceived].MouseClickedHandler(
      &box->m_tabButtons[CDlgmailbox::kPageReceived], {0, 0}, nullptr);
  EXPECT_TRUE(reader->IsVisible());
  EXPECT_FALSE(Received()->IsVisible());
  // Choosing a different page ends the reading: the reader goes and the page of the clicked tab
  // appears.
  box->m_tabButtons[CDlgmailbox::kPageSent].MouseClickedHandler(&box->m_tabButtons[CDlgmailbox::kPageSent], {0, 0},
                                                                 nullptr);
  EXPECT_FALSE(reader->IsVisible());
  EXPECT_TRUE(Sent()->IsVisible());
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageSent);
}

SHARES_A_PROCESS(MailboxWithoutReportsTest);

TEST_F(MailboxWithoutReportsTest, APageThatCannotBeMadeLosesItsTab) {
  CDlgmailbox* box = Mailbox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_tab.GetItemCount(), 4);
  // A handle of 0 marks a page that has no dialog. Its index stays reserved, so the other page
  // numbers do not shift.
  EXPECT_EQ(box->PageHandle(CDlgmailbox::kPageReports), 0);
  EXPECT_FALSE(box->m_tabButtons[CDlgmailbox::kPageReports].IsVisible());
  // The later tabs close up.
  EXPECT_EQ(box->m_tabButtons[CDlgmailbox::kPageSystem].GetClientRect().left,
            box->m_tabButtons[CDlgmailbox::kPageReports].GetClientRect().left);
  // The system page is chosen first, so the reports code that follows can be seen to leave the
  // current page alone.
  box->SetParam(CDlgmailbox::kCodeSystem, nullptr);
  box->SetParam(CDlgmailbox::kCodeReports, nullptr);
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageSystem);
  box->SetParam(CDlgmailbox::kCodeWriting, nullptr);
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageWriting);
}

SHARES_A_PROCESS(MailboxPushTest);

TEST_F(MailboxPushTest, ANewMailPushAsksPageOneOfEachTypeWithNewMail) {
  Mailbox();
  this->Mark();
  Reply(R"({"op":1722,"newMailNums":[0,0,2,0]})");
  // The type is the index in the array plus one: the 2 stands at index 2, so type 3 is asked,
  // once, however many mails are new.
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList), std::vector<Json::Value>{Parse(R"({"type":3,"page":1})")});
  this->Mark();
  // A count written as a string is read as a number, so "2" at index 1 asks type 2. The 0 and the
  // -1 ask nothing, which leaves types 1, 2 and 4.
  Reply(R"({"op":1722,"newMailNums":[1,"2",0,3,-1]})");
  EXPECT_EQ(Bodies(CDlgplayermail::kOpList),
            (std::vector<Json::Value>{Parse(R"({"type":1,"page":1})"), Parse(R"({"type":2,"page":1})"),
                                      Parse(R"({"type":4,"page":1})")}));
  // A push without counts asks nothing.
  this->Mark();
  Reply(R"({"op":1722,"newMailNums":{"a":1}})");
  Reply(R"({"op":1722})");
  EXPECT_EQ(Count(CDlgplayermail::kOpList), 0);
}

TEST_F(MailboxPushTest, TheResourceBarsMailButtonOpensTheTabOfTheFirstTypeWithNewMail) {
  auto* bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
  ASSERT_NE(bar, nullptr);
  // The first count above zero is at index 2, which is type 3, the system page. The 4 is only the
  // number of mails.
  Reply(R"({"op":1722,"newMailNums":[0,0,4]})");
  bar->OnBtnmailClick();
  CDlgmailbox* box = Mailbox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->CurrentPage(), CDlgmailbox::kPageSystem);
  box->OnBtnCloseClick();
  EXPECT_FALSE(box->IsVisible());
}

}  // namespace mailbox_test
