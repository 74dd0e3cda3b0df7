// Writing a mail: receivers, title and text as the server parses them, the
// confirmation of a mail without a title, the alerts that send nothing, a
// mail too long for one request, a successful send, and Reply.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "MailTestSupport.h"
#include "SharedProcess.h"
#include "social/ChatGuard.h"

namespace mail_writing_test {

using mailtest::Parse;
using mailtest::Reply;
using mailtest::Text;

// Each test goes from typed fields through a button handler to the request the server parsed, then
// feeds a scripted reply back and reads the page again. SetUp makes the mailbox first, since the
// writing page is one of its pages, and sets the mark last, so requests sent while the pages are
// created stay out of the counts. Bodies and Count flush before they look, so a count of zero
// means that nothing was sent, not that it is still on its way.
class MailWritingTest : public mailtest::ServerSuite {
 protected:
  void SetUp() override {
    mailtest::ServerSuite::SetUp();
    ASSERT_NE(Mailbox(), nullptr);
    page = Writing();
    ASSERT_NE(page, nullptr);
    this->Mark();
  }
  // Replaces all three fields and sends nothing; the texts are UTF-8, as Text gives them back.
  void Type(const std::string& receivers, const std::string& title, const std::string& text) {
    page->m_editReceivers.SetWindowTextWithUTF8(receivers.c_str());
    page->m_editTitle.SetWindowTextWithUTF8(title.c_str());
    page->m_editContent.SetWindowTextWithUTF8(text.c_str());
  }
  // As a member it is constructed before SetUp runs, so the double is in place when Mailbox()
  // makes the pages.
  nationtest::PageDoubles reports{{208}};
  CDlgwritingmail* page = nullptr;
};

struct SendCase {
  const char* receivers;
  const char* receiverJson;  // the array the server reads
};

class MailReceiversTest : public MailWritingTest, public ::testing::WithParamInterface<SendCase> {};

SHARES_A_PROCESS(MailReceiversTest);

// Semicolons alone part the names: " Bran ; Cato;Dara ;" gives three, with the blanks around each
// trimmed and the empty piece after the last semicolon dropped, while "Bran,Cato" stays one name.
// Quotes and backslashes must survive escaping and parsing unchanged.
TEST_P(MailReceiversTest, TheServerReadsEachNameAndTheTextsAsTyped) {
  Type(GetParam().receivers, R"(Terms "final" \ no)", "Line one\nsay \"yes\" \\ <b>now</b>");
  page->OnBtnSendClick();
  const std::vector<Json::Value> sent = Bodies(CDlgwritingmail::kOpSend);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["receiver"], Parse(GetParam().receiverJson));
  EXPECT_EQ(sent[0]["title"].asString(), R"(Terms "final" \ no)");
  // The text cannot become markup in the reader: "<" and ">" arrive in
  // their full-width forms.
  EXPECT_EQ(sent[0]["content"].asString(),
            "Line one\nsay \"yes\" \\ \xEF\xBC\x9C" "b\xEF\xBC\x9Enow\xEF\xBC\x9C/b\xEF\xBC\x9E");
  // With a title the send goes straight through to this stage; without one it halts at
  // kStageContent until the question is answered.
  EXPECT_EQ(page->GetSendStage(), CDlgwritingmail::kStageTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, MailReceiversTest,
    ::testing::Values(SendCase{"Bran", R"(["Bran"])"}, SendCase{"Bran;Cato", R"(["Bran","Cato"])"},
                      SendCase{" Bran ; Cato;Dara ;", R"(["Bran","Cato","Dara"])"},
                      SendCase{"Bran,Cato", R"(["Bran,Cato"])"},
                      SendCase{R"(Q"uote;Back\slash)", R"(["Q\"uote","Back\\slash"])"},
                      SendCase{"\xE5\xBC\xA0\xE4\xB8\x89;Bran", "[\"\xE5\xBC\xA0\xE4\xB8\x89\",\"Bran\"]"}));

SHARES_A_PROCESS(MailWritingTest);

// The mark is not moved between the two clicks, so the single body at the end also proves that the
// refused one sent nothing.
TEST_F(MailWritingTest, AMailWithoutTitleIsSentOnlyWhenConfirmed) {
  Type("Bran", "", "Hello");
  page->OnBtnSendClick();
  EXPECT_EQ(page->GetSendStage(), CDlgwritingmail::kStageContent);
  EXPECT_EQ(Count(CDlgwritingmail::kOpSend), 0);
  Answer(false);
  EXPECT_EQ(Count(CDlgwritingmail::kOpSend), 0);
  EXPECT_EQ(Text(page->m_editContent), "Hello");
  page->OnBtnSendClick();
  Answer(true);
  EXPECT_EQ(Bodies(CDlgwritingmail::kOpSend),
            std::vector<Json::Value>{Parse(R"({"receiver":["Bran"],"title":"","content":"Hello"})")});
}

// " ; ;" holds no name once trimmed, so it counts as empty. The title is filled in each case to
// keep the missing-title question out of the way.
TEST_F(MailWritingTest, EmptyReceiversOrTextAlertAndSendNothing) {
  const struct {
    const char* receivers;
    const char* text;
    int alert;
  } cases[] = {{"", "Hello", 53014101}, {" ; ;", "Hello", 53014101}, {"Bran", "", 53014001}};
  for (const auto& c : cases) {
    // The first two cases expect the same alert, so one left over would hide a missing second.
    herotest::ClearAlert();
    Type(c.receivers, "T", c.text);
    page->OnBtnSendClick();
    EXPECT_EQ(mailtest::Alert(), HudText(c.alert)) << c.receivers << "|" << c.text;
    EXPECT_EQ(page->GetSendStage(), CDlgwritingmail::kStageNone);
  }
  EXPECT_EQ(Count(CDlgwritingmail::kOpSend), 0);
}

// The limit applies to the escaped text: 400 quotes become 800 bytes and the 300 letters bring it
// to 1,100, though only 700 characters were typed.
TEST_F(MailWritingTest, AMailTooLongForOneRequestIsNotSentAndKeepsItsTexts) {
  // Quotes double when escaped: 400 of them and the rest pass 1,022 bytes.
  const std::string text(400, '"');
  Type("Bran;Cato", "Long", text + std::string(300, 'x'));
  herotest::ClearAlert();
  page->OnBtnSendClick();
  std::string expected;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(53025801, {std::to_string(page->m_editContent.GetMaxLen())},
                                                             expected);
  EXPECT_EQ(mailtest::Alert(), expected);
  // Guards the comparison above, which would also hold if both strings were empty.
  EXPECT_NE(expected.find("200"), std::string::npos) << expected;
  EXPECT_EQ(page->GetSendStage(), CDlgwritingmail::kStageNone);
  EXPECT_EQ(Count(CDlgwritingmail::kOpSend), 0);
  EXPECT_EQ(Text(page->m_editContent), text + std::string(300, 'x'));
  EXPECT_EQ(Text(page->m_editReceivers), "Bran;Cato");
}

// The refusal comes first, to show that only a result of 0 clears the fields and asks for the
// list.
TEST_F(MailWritingTest, ASuccessfulSendClearsThePageAndAsksTheSentList) {
  Type("Bran", "T", "Hello");
  page->OnBtnSendClick();
  Reply(R"({"op":104,"c_op":1703,"ret":4,"errstr":"no such player"})");
  EXPECT_EQ(Text(page->m_editReceivers), "Bran");
  EXPECT_EQ(Count(CDlgwritingmail::kOpSentList), 0);
  Reply(R"({"op":104,"c_op":1703,"ret":0})");
  EXPECT_EQ(mailtest::Alert(), HudText(53013901));
  for (const CCtrlEdit* edit : {&page->m_editReceivers, &page->m_editTitle, &page->m_editContent}) {
    EXPECT_EQ(Text(*edit), "");
  }
  // Asked without a body; the sent list takes the reply.
  const std::vector<Json::Value> asked = Bodies(CDlgwritingmail::kOpSentList);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].isNull());
  Reply(R"({"op":1716,"pageInfo":{"now":1,"max":1},"mails":[{"id":50,"title":"T","recipients":"Bran","time":1}]})");
  EXPECT_EQ(Sent()->m_listMails.GetRowCount(), 1);
}

// The 1708 reply alone opens the reader, without a tap on the row.
TEST_F(MailWritingTest, ReplyPutsTheSenderAndThePrefixedTitleIntoTheWritingTab) {
  Reply(R"({"op":1702,"type":1,"pageInfo":{"now":1,"max":1},"mails":[{"id":11,"title":"Grain","sender":"Bran"}]})");
  Reply(R"({"op":1708,"type":1,"id":11,"sender":"Bran","title":"Grain","content":"Send grain."})");
  CDlgreadmail* reader = Reader();
  ASSERT_TRUE(reader->IsVisible());
  reader->OnBtnReplyClick();
  EXPECT_FALSE(reader->IsVisible());
  EXPECT_EQ(Mailbox()->CurrentPage(), CDlgmailbox::kPageWriting);
  EXPECT_TRUE(page->IsVisible());
  EXPECT_EQ(Text(page->m_editReceivers), "Bran");
  EXPECT_EQ(Text(page->m_editTitle), "Re: Grain");
  // Null and other codes leave the page alone.
  page->SetParam(CDlgwritingmail::kCodeReceivers, nullptr);
  // An array, because SetParam takes a pointer to non-const data, which a string literal does not
  // convert to.
  char other[] = "Cato";
  page->SetParam(2333, other);
  EXPECT_EQ(Text(page->m_editReceivers), "Bran");
}

}  // namespace mail_writing_test
