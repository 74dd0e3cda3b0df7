// The mail reader filled through its setters the way the battle-report page
// fills it, and the links in a mail: only a player or hero link this client
// writes opens anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MailTestSupport.h"
#include "ui/UI.h"

namespace mail_reader_test {

using mailtest::Text;

// A battle-report page as the battle area builds it: a mailbox tab that
// opens a report in the reader through the setters and deletes through
// SetParam 0.
class ReportPage : public testsupport::RecordingParamDialog {
 public:
  CDlgreadmail* Open(int id, const char* title, const char* content) {
    CWndObject* mailbox = GetParent();
    const int handle = GetUI()->CreateDialog(CDlgreadmail::IDD, mailbox ? mailbox->GetHandle() : 0);
    auto* reader = mailtest::DialogOf<CDlgreadmail>(handle);
    if (!reader) return nullptr;
    SetVisible(false);
    reader->Reset();
    reader->SetSwitchDlg(this);
    reader->SetSender(3, HudText(57040009));
    reader->SetTitle(title);
    reader->SetContent(4, content);
    reader->SetTime(1700000000 + WORLD_TIME::s_ZoneSec);
    reader->SetMailID(id);
    reader->AddAttachMent(70, 1, 3);
    reader->AddAttachMent(71, 99999, 1);
    reader->SetDrawEnable(false);
    reader->SetVisible(true);
    return reader;
  }
};

class MailReaderTest : public mailtest::LocalSuite {
 protected:
  void SetUp() override {
    mailtest::LocalSuite::SetUp();
    ASSERT_NE(Mailbox(), nullptr);
    report = reports.Get();
    ASSERT_NE(report, nullptr);
  }
  testsupport::ScopedTestDialog<ReportPage> reports{208};
  ReportPage* report = nullptr;
};

TEST_F(MailReaderTest, TheBattleReportPageFillsTheReaderThroughItsSetters) {
  CDlgreadmail* reader = report->Open(61, "[3#Victory#] at the ford", "Both armies met.");
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->GetParent(), Mailbox());
  EXPECT_EQ(reader->GetSwitchDlg(), report);
  EXPECT_EQ(Text(reader->m_stSenderLabel), HudText(57040007));
  EXPECT_EQ(Text(reader->m_stSender), HudText(57040009));
  EXPECT_EQ(reader->m_stSender.m_dwColor, CDlgreadmail::kSystemSenderColour);
  EXPECT_EQ(Text(reader->m_editTitle), "Victory at the ford");
  // Kind 4: only the salutation precedes the text.
  EXPECT_EQ(Text(reader->m_editContent).rfind(std::string(HudText(53014401)) + "\nBoth armies met.\n", 0), 0u);
  EXPECT_EQ(Text(reader->m_stTime), "11-14 23:13:20");
  // Both attachments are drawn by id; an item without an icon shows none.
  EXPECT_EQ(reader->GetAttachments(), (std::vector<int>{70, 71}));
  EXPECT_EQ(mailtest::InlineWindows(reader->m_editContent), 1);
  EXPECT_EQ(reader->m_btnDraw.GetStatus(), 2);

  // Reset empties everything of the report but keeps a pending draw.
  reader->SetSenderLabel("x");
  reader->SetDeleteVisible(false);
  reader->SetBackEnable(false);
  reader->Reset();
  EXPECT_EQ(reader->GetSwitchDlg(), nullptr);
  EXPECT_EQ(reader->GetMailID(), -1);
  EXPECT_TRUE(reader->GetAttachments().empty());
  EXPECT_EQ(Text(reader->m_stSenderLabel), HudText(57040007));
  EXPECT_EQ(Text(reader->m_editContent), "");
  EXPECT_EQ(Text(reader->m_stTime), "");
  EXPECT_TRUE(reader->m_btnDelete.IsVisible());
  EXPECT_EQ(reader->m_btnBack.GetStatus(), 0);
  reader->SetTime(0);
  EXPECT_EQ(Text(reader->m_stTime), "");
  reader->SetTime(1);
  EXPECT_EQ(Text(reader->m_stTime), "01-01 00:00:01");
  // A null text adds nothing.
  reader->SetContent(1, nullptr);
  EXPECT_EQ(reader->m_editContent.GetItemCount(), 0);
}

TEST_F(MailReaderTest, BackAndDeleteGoThroughThePageThatOpenedTheReader) {
  CDlgreadmail* reader = report->Open(62, "t", "c");
  ASSERT_NE(reader, nullptr);
  reader->OnBtnBackClick();
  EXPECT_TRUE(report->IsVisible());
  EXPECT_FALSE(reader->IsVisible());
  EXPECT_TRUE(report->params.empty());
  reader = report->Open(62, "t", "c");
  reader->OnBtnDeleteClick();
  Answer(true);
  EXPECT_EQ(report->params, (std::vector<std::pair<int, int>>{{0, 62}}));
  EXPECT_TRUE(report->IsVisible());
  EXPECT_FALSE(reader->IsVisible());
}

// A letter and its title of 100,000 characters each, with an attachment
// after the text: the reader opens at their start, the salutation and the
// first words at the top of the text, the title's first words at its left.
TEST_F(MailReaderTest, ALongLetterOpensAtItsStart) {
  std::string content, title;
  while (content.size() < 100000) content += "Grain and tools for the front. ";
  while (title.size() < 100000) title += "Tools for the front ";
  CDlgreadmail* reader = report->Open(63, title.c_str(), content.c_str());
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(mailtest::InlineWindows(reader->m_editContent), 1);
  const struct {
    const char* name;
    const CCtrlEdit& edit;
    std::string start;
  } fields[] = {
      {"text", reader->m_editContent, std::string(HudText(53014401)) + "\nGrain and tools for the front."},
      {"title", reader->m_editTitle, "Tools for the front"},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.edit.GetViewPos().x, 0);
    EXPECT_EQ(f.edit.GetViewPos().y, 0);
    std::string shown;
    for (const tagVisibleItem& run : f.edit.GetVisibleItems()) shown += mailtest::Utf8(run.text);
    EXPECT_EQ(shown.rfind(f.start, 0), 0u) << shown.substr(0, 200);
  }
}

struct LinkCase {
  const char* target;
  bool shape;  // a link shape this client writes: shown as a link
  int dialog;  // 0: nothing opens
  int id;
};

class MailLinkTest : public MailReaderTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // What a double was given; nothing when it was never made.
  std::vector<std::pair<int, int>> Params(int dialog) const {
    const testsupport::RecordingParamDialog* d = targets.Get(dialog);
    return d ? d->params : std::vector<std::pair<int, int>>{};
  }
  nationtest::PageDoubles targets{{261, 262}};
};

TEST_P(MailLinkTest, OnlyAPlayerOrHeroLinkOfAValidShapeOpensItsWindow) {
  const std::string target = GetParam().target;
  CDlgreadmail* reader = report->Open(63, "t", ("Go <a href='" + target + "'>there</a> now").c_str());
  ASSERT_NE(reader, nullptr);
  // A target that fails the check shows as text.
  EXPECT_EQ(mailtest::Links(reader->m_editContent),
            GetParam().shape ? std::vector<std::string>{"there@" + target} : std::vector<std::string>{});
  EXPECT_NE(Text(reader->m_editContent).find("Go there now"), std::string::npos);
  // Whatever an edit reports, the reader acts only on a valid target.
  reader->RefWndPro(enREFEVENT_LINKCLICKED, &reader->m_editContent, {0, 0}, target.c_str());
  for (int dialog : {261, 262}) {
    const auto params = Params(dialog);
    if (dialog == GetParam().dialog) {
      EXPECT_EQ(params, (std::vector<std::pair<int, int>>{{233, GetParam().id}})) << target;
    } else {
      EXPECT_TRUE(params.empty()) << target << " opened " << dialog;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MailLinkTest,
    ::testing::Values(LinkCase{"event:player-42", true, 261, 42}, LinkCase{"event:hero-7", true, 262, 7},
                      LinkCase{"event:city-3", true, 0, 0}, LinkCase{"event:corps-5", true, 0, 0},
                      LinkCase{"event:player-", false, 0, 0}, LinkCase{"event:p", false, 0, 0},
                      LinkCase{"event:", false, 0, 0}, LinkCase{"p", false, 0, 0},
                      LinkCase{"event:player-42x", false, 0, 0}, LinkCase{"event:player-99999999999", false, 0, 0},
                      LinkCase{"event:player--4", false, 0, 0}, LinkCase{"event:hero-0", false, 0, 0},
                      LinkCase{"javascript:player-4", false, 0, 0}));

TEST_F(MailLinkTest, AnOverlongTargetOpensNothing) {
  const std::string target = "event:player-" + std::string(5000, '4');
  CDlgreadmail* reader = report->Open(64, "t", ("<a href='" + target + "'>far</a>").c_str());
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(mailtest::Links(reader->m_editContent).empty());
  reader->RefWndPro(enREFEVENT_LINKCLICKED, &reader->m_editContent, {0, 0}, target.c_str());
  reader->RefWndPro(enREFEVENT_LINKCLICKED, &reader->m_editContent, {0, 0}, nullptr);
  EXPECT_TRUE(Params(261).empty());
  EXPECT_TRUE(Params(262).empty());
}

}  // namespace mail_reader_test
