// The corps list, the founding box, the corps card and the nation's corps
// page against the scripted server: the main menu's corps button, the page
// walk (in the server's order, stopping when pages do not advance), the
// nation page's paging, the two lists open together, joining, founding
// (escaped, never cut) and the card's own corps and join button.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "CorpsTestSupport.h"
#include "SharedProcess.h"
#include "core/MultLangController.h"
#include "hud/DlgMainMenu.h"
#include "nation/CorpsCommon.h"
#include "nation/DlgAfieldarmy.h"
#include "nation/DlgBuildcorps.h"
#include "nation/DlgCorpsInform.h"
#include "nation/DlgCorpsbuild.h"
#include "nation/DlgInfluenceCorps.h"
#include "nation/PagedWalk.h"
#include "ui/TString.h"

namespace corps_list_test {

using corpstest::CellText;
using corpstest::ClickCell;
using corpstest::ListPage;

// Three pages of ten, ten and five corps, chosen by the page asked; any
// other page gets the first.
std::string ThreePages(int selfLeads = 0) {
  const std::string p1 = ListPage(1, 3, 1, 10, selfLeads), p2 = ListPage(2, 3, 11, 10, selfLeads),
                    p3 = ListPage(3, 3, 21, 5, selfLeads);
  return R"({"by":"page","cases":{"1":[{"body":)" + p1 + R"(}],"2":[{"body":)" + p2 + R"(}],"3":[{"body":)" + p3 +
         R"(}]},"default":[{"body":)" + p1 + "}]}";
}

class CorpsListTest : public corpstest::Suite {
 protected:
  void SetUp() override {
    corpstest::Suite::SetUp();
    Script(1825, ThreePages());
    Script(1807, R"([{"body":{"op":104,"ret":0,"c_op":1807}}])");
    Script(1827, "[{\"body\":" + Json::FastWriter().write(corpstest::CorpsRecord(13, 513, 0, 1)) + "}]");
  }
  CDlgafieldarmy* ShownList() {
    // Made shown: hidden first, as the main menu makes it.
    auto* list = hudtest::Make<CDlgafieldarmy>(CDlgafieldarmy::IDD);
    if (!list) return nullptr;
    GetUI()->SetShow(list->GetHandle(), false, false);
    GetUI()->SetShow(list->GetHandle(), true, true);
    return list;
  }
  CDlgCorpsInform* Card() { return hudtest::Make<CDlgCorpsInform>(CDlgCorpsInform::IDD); }
  CDlgcorpsbuild* FoundBox() { return hudtest::Make<CDlgcorpsbuild>(CDlgcorpsbuild::IDD); }
  std::string Text(int id) { return corps::Text(id); }
};

SHARES_A_PROCESS(CorpsPagedWalk);

TEST(CorpsPagedWalk, AsksEachPageOnceAndStopsOnPagesThatDoNotAdvanceOrNeverEnd) {
  struct Step {
    int now, max, asks;  // asks 0: nothing
  };
  const std::vector<std::vector<Step>> walks = {
      {{1, 3, 2}, {2, 3, 3}, {3, 3, 0}},            // sound data
      {{1, 1, 0}},                                   // one page
      {{0, 0, 0}},                                   // nothing at all
      {{1, 5, 2}, {2, 5, 3}, {2, 5, 0}, {1, 5, 2}},  // "now" stuck at 2, then a new walk
      {{1, 9, 2}, {3, 9, 4}, {2, 9, 0}},             // a page below the highest asked
  };
  for (size_t w = 0; w < walks.size(); ++w) {
    CPagedWalk walk;
    walk.Begin();
    for (const Step& s : walks[w]) {
      int page = 0;
      EXPECT_EQ(walk.Next(s.now, s.max, page), s.asks != 0) << "walk " << w << " now " << s.now;
      if (s.asks) {
        EXPECT_EQ(page, s.asks) << "walk " << w;
      }
    }
  }
  // A huge "max": two hundred pages in all, then no more.
  CPagedWalk walk;
  walk.Begin();
  int page = 0, asked = 1;
  for (int now = 1; walk.Next(now, 2000000000, page); now = page) ++asked;
  EXPECT_EQ(asked, CPagedWalk::kMaxPages);
}

// A walk's rows: page 1 always fills the list anew; a later page only once,
// and only when the walk asked it (not again when its reply comes twice,
// nor a page an earlier walk asked).
TEST(CorpsPagedWalk, TakesEachPageItAskedOnceAndEveryFirstPage) {
  struct Step {
    const char* what;
    int now, max;  // a reply of page now of max; max 0 is no reply but a new walk
    bool takes;
  };
  const Step steps[] = {
      {"a later page before it was asked", 2, 3, false},
      {"the first page", 1, 3, true},
      {"page 3 while 2 is asked", 3, 3, false},
      {"page 2, asked", 2, 3, true},
      {"page 2 again", 2, 3, false},
      {"page 3, asked after page 2", 3, 3, true},
      {"page 3 again", 3, 3, false},
      {"the first page again", 1, 3, true},
      {"a new walk", 1, 0, false},
      {"the earlier walk's page 3, late", 3, 3, false},
      {"a first page below 1", 0, 3, true},
  };
  CPagedWalk walk;
  walk.Begin();
  for (const Step& s : steps) {
    if (s.max == 0) {
      walk.Begin();
      continue;
    }
    const bool takes = walk.Takes(s.now);
    EXPECT_EQ(takes, s.takes) << s.what;
    int page = 0;
    if (takes) walk.Next(s.now, s.max, page);
  }
}

SHARES_A_PROCESS(CorpsAskedPages);

TEST(CorpsAskedPages, TakesOnlyRepliesToPagesAskedOnce) {
  CAskedPages asked;
  asked.Asked(2);
  asked.Asked(0);
  EXPECT_FALSE(asked.Take(3));
  EXPECT_TRUE(asked.Take(2));
  EXPECT_FALSE(asked.Take(2));
  EXPECT_TRUE(asked.Take(1));  // page 0 is answered with the first page
  EXPECT_TRUE(asked.Empty());
}

class CorpsButtonTest : public CorpsListTest, public ::testing::WithParamInterface<int> {};

SHARES_A_PROCESS(CorpsButtonTest);

TEST_P(CorpsButtonTest, WithoutACorpsTheButtonAsksWhetherThePlayerHasJoined) {
  const int hasJoined = GetParam();
  Script(1831, "[{\"body\":{\"op\":1832,\"hasJoined\":" + std::to_string(hasJoined) + "}}]");
  Script(1827, "[{\"body\":" + Json::FastWriter().write(corpstest::CorpsRecord(7, 600, 1, 1)) + "}]");
  nationtest::PageDoubles others{{corps::kDlgScience}};
  auto* menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
  ASSERT_NE(menu, nullptr);
  Mark();
  menu->OnBtncorpsClick();
  auto* list = hudtest::Make<CDlgafieldarmy>(CDlgafieldarmy::IDD);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isVisible());  // until the answer comes
  ASSERT_TRUE(WaitRequests(1831, 1));
  EXPECT_TRUE(LastBody(1831).isNull());
  ASSERT_TRUE(Deliver(1832));
  if (hasJoined == 1) {
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(GetUI()->IsDlgVisible(CDlgbuildcorps::IDD));
    // The window's information page asks for the own corps.
    ASSERT_TRUE(WaitRequests(1827, 1));
    EXPECT_TRUE(LastBody(1827).isNull());
  } else {
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(GetUI()->IsDlgVisible(CDlgbuildcorps::IDD));
    ASSERT_TRUE(WaitRequests(1825, 1));
    EXPECT_EQ(LastBody(1825), herotest::Parse(R"({"page":1,"perpage":10})"));
  }
}

INSTANTIATE_TEST_SUITE_P(HasJoined, CorpsButtonTest, ::testing::Values(0, 1));

TEST_F(CorpsListTest, WithACorpsTheButtonOpensTheCorpsWindowAtOnce) {
  Vela_GLOBAL_DATA::s_CurUser.iCorpsID = 7;
  nationtest::PageDoubles others{{corps::kDlgScience}};
  auto* menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
  ASSERT_NE(menu, nullptr);
  Mark();
  menu->OnBtncorpsClick();
  auto* window = hudtest::Make<CDlgbuildcorps>(CDlgbuildcorps::IDD);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(WaitRequests(1827, 1));
  EXPECT_EQ(Count(1831), 0);
}

TEST_F(CorpsListTest, TheListWalksEveryPageInTheServersOrderAndANameOpensThatCorpsCard) {
  Mark();
  CDlgafieldarmy* list = ShownList();
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Deliver(1826));
  Mark();  // nothing further was asked
  EXPECT_EQ(Count(1825), 0);
  ASSERT_EQ(list->m_list.GetRowCount(), 25);
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(CellText(list->m_list, row, 0), "Corps " + std::to_string(row + 1));
    EXPECT_EQ(list->Targets()[row], std::make_pair(row + 1, 501 + row));
  }
  EXPECT_EQ(CellText(list->m_list, 12, 1), "Master 13");
  EXPECT_EQ(CellText(list->m_list, 12, 2), "23");
  EXPECT_EQ(CellText(list->m_list, 12, 3), "13000");
  EXPECT_EQ(CellText(list->m_list, 12, 4), "Level 4");
  EXPECT_EQ(CellText(list->m_list, 24, 5), CTString::UTF82GB(corps::Text(corps::kTextJoinCell)));
  EXPECT_EQ(list->CurrentPage(), 3);

  ClickCell(list->m_list, 12, 0);
  CDlgCorpsInform* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->CorpsId(), 13);
  ASSERT_TRUE(WaitRequests(1827, 1));
  EXPECT_EQ(LastBody(1827), herotest::Parse(R"({"id":13})"));
  ASSERT_TRUE(Deliver(1828));
  EXPECT_STREQ(card->m_stName.GetWindowText(), "Corps 13");
  EXPECT_EQ(Count(1807), 0);  // the other cells of the row ask nothing
}

TEST_F(CorpsListTest, AWalkWhosePagesDoNotAdvanceStops) {
  const std::string p1 = ListPage(1, 5, 1, 10), stuck = ListPage(2, 5, 11, 10);
  Script(1825, R"({"by":"page","cases":{"1":[{"body":)" + p1 + R"(}]},"default":[{"body":)" + stuck + "}]}");
  Mark();
  CDlgafieldarmy* list = ShownList();
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Deliver(1826));
  Settle();
  EXPECT_EQ(ListPagesAsked(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list->m_list.GetRowCount(), 20);  // the answer for page 3 was page 2 again: not taken
}

TEST_F(CorpsListTest, AnEmptyWorldListsNothingAndAsksNoSecondPage) {
  Script(1825, "[{\"body\":" + ListPage(1, 1, 1, 0) + "}]");
  Mark();
  CDlgafieldarmy* list = ShownList();
  ASSERT_TRUE(Deliver(1826));
  Settle();
  EXPECT_EQ(ListPagesAsked(), std::vector<int>{1});
  EXPECT_EQ(list->m_list.GetRowCount(), 0);
  EXPECT_TRUE(list->IsLoaded());
}

TEST_F(CorpsListTest, TheNationPagePagesWithoutBoundsAndOffersNoJoinForTheOwnCorps) {
  Script(1825, ThreePages(12));
  Mark();
  auto* page = hudtest::Make<CDlgInfluenceCorps>(CDlgInfluenceCorps::IDD);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Deliver(1826));
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "1/3");
  EXPECT_EQ(page->m_list.GetRowCount(), 10);
  EXPECT_EQ(CellText(page->m_list, 0, 3), "Master 1");
  EXPECT_EQ(CellText(page->m_list, 0, 1), "11");

  hudtest::Click(page->m_btnPrev);  // page 0, answered with the first
  ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnLast);
  ASSERT_TRUE(Deliver(1826));
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "3/3");
  hudtest::Click(page->m_btnNext);  // the last again
  ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnFirst);
  ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnNext);
  ASSERT_TRUE(Deliver(1826));
  Mark();
  // Nothing more: the page never walks by itself.
  EXPECT_EQ(Count(1825), 0);
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "2/3");

  // Corps 12 is the player's own: no join text, and a touch there asks
  // nothing; the next row's join cell applies.
  EXPECT_EQ(CellText(page->m_list, 1, 5), "");
  ClickCell(page->m_list, 1, 5);
  ClickCell(page->m_list, 2, 5);
  ASSERT_TRUE(DeliverResult(1807));
  EXPECT_EQ(Of(1807).size(), 1u);
  EXPECT_EQ(LastBody(1807), herotest::Parse(R"({"id":13})"));
  EXPECT_EQ(nationtest::Alert(), Text(corps::kTextApplied));
}

TEST_F(CorpsListTest, ThePagingAsksTheExpectedPages) {
  Mark();
  auto* page = hudtest::Make<CDlgInfluenceCorps>(CDlgInfluenceCorps::IDD);
  ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnPrev);
  ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnLast);
  ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnNext);
  ASSERT_TRUE(Deliver(1826));
  EXPECT_EQ(ListPagesAsked(), (std::vector<int>{1, 0, 3, 3}));
}

TEST_F(CorpsListTest, TheWorldListAndTheNationPageOpenTogetherKeepTheirOwnRows) {
  Mark();
  auto* page = hudtest::Make<CDlgInfluenceCorps>(CDlgInfluenceCorps::IDD);
  CDlgafieldarmy* list = ShownList();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(list, nullptr);
  // Page 1 twice (one for each), then pages 2 and 3 of the list's walk.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Deliver(1826));
  hudtest::Click(page->m_btnNext);
  ASSERT_TRUE(Deliver(1826));
  Mark();
  EXPECT_EQ(Count(1825), 0);
  EXPECT_EQ(list->m_list.GetRowCount(), 25);
  EXPECT_EQ(CellText(list->m_list, 24, 0), "Corps 25");
  EXPECT_EQ(page->m_list.GetRowCount(), 10);
  EXPECT_EQ(CellText(page->m_list, 0, 0), "Corps 11");
  EXPECT_STREQ(page->m_stPage.GetWindowText(), "2/3");
}

TEST_F(CorpsListTest, JoiningFromTheListAppliesAndAnAcceptedApplicationIsAnnounced) {
  Mark();
  CDlgafieldarmy* list = ShownList();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Deliver(1826));
  ClickCell(list->m_list, 20, 5);
  ASSERT_TRUE(DeliverResult(1807));
  EXPECT_EQ(LastBody(1807), herotest::Parse(R"({"id":21})"));
  EXPECT_EQ(nationtest::Alert(), Text(corps::kTextApplied));
  // A refusal is the frame loop's to show.
  nationtest::ClearAlert();
  nationtest::Reply(R"({"op":104,"ret":3,"c_op":1807,"errstr":"no"})");
  EXPECT_EQ(nationtest::Alert(), "");
}

struct CardCase {
  const char* name;
  int selfNation;
  int selfCorps;
  int ownCorps;
  bool mayJoin;
};

class CorpsCardTest : public CorpsListTest, public ::testing::WithParamInterface<CardCase> {};

SHARES_A_PROCESS(CorpsCardTest);

TEST_P(CorpsCardTest, OffersJoinOnlyForAnotherCorpsOfTheOwnNationToAPlayerWithout) {
  const CardCase& c = GetParam();
  Vela_GLOBAL_DATA::s_CurUser.iCorpsID = c.ownCorps;
  Script(1827, "[{\"body\":" + Json::FastWriter().write(corpstest::CorpsRecord(13, 513, c.selfCorps, c.selfNation)) +
                   "}]");
  CDlgCorpsInform* card = Card();
  ASSERT_NE(card, nullptr);
  corps::OpenCard(13);
  ASSERT_TRUE(Deliver(1828));
  EXPECT_STREQ(card->m_stName.GetWindowText(), "Corps 13");
  EXPECT_STREQ(card->m_stMaster.GetWindowText(), "Master 13");
  EXPECT_STREQ(card->m_stMasterTop.GetWindowText(), "Master 13");
  EXPECT_STREQ(card->m_stMembers.GetWindowText(), "12/30");
  EXPECT_STREQ(card->m_stDeclaration.GetWindowText(), "We hold the river.");
  EXPECT_TRUE(card->m_imgHead.IsVisible());
  EXPECT_TRUE(nationtest::ShowsFrame(card->m_imgHead, corps::kSpriteHeads, 3));
  EXPECT_EQ(card->m_btnJoin.GetStatus(), c.mayJoin ? enSTATUS_NORMAL : enSTATUS_DISABLED);
  if (c.mayJoin) {
    Mark();
    hudtest::Click(card->m_btnJoin);
    ASSERT_TRUE(DeliverResult(1807));
    EXPECT_EQ(LastBody(1807), herotest::Parse(R"({"id":13})"));
    EXPECT_EQ(nationtest::Alert(), Text(corps::kTextApplied));
  }
}

const CardCase kCards[] = {
    {"OtherCorpsOwnNation", 1, 0, 0, true},
    {"OwnCorps", 1, 1, 0, false},
    {"OtherNation", 0, 0, 0, false},
    {"PlayerHasACorps", 1, 0, 4, false},
};

INSTANTIATE_TEST_SUITE_P(Cards, CorpsCardTest, ::testing::ValuesIn(kCards),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return info.param.name; });

TEST_F(CorpsListTest, TheCardTakesOnlyTheCorpsItAskedForAndAFailedAskEmptiesIt) {
  CDlgCorpsInform* card = Card();
  corps::OpenCard(13);
  ASSERT_TRUE(Deliver(1828));
  nationtest::Reply(corpstest::CorpsRecord(7, 10001, 1, 1));  // the corps window's own corps
  EXPECT_STREQ(card->m_stName.GetWindowText(), "Corps 13");
  EXPECT_EQ(card->CorpsId(), 13);
  nationtest::Reply(R"({"op":104,"ret":5,"c_op":1827,"errstr":"gone"})");
  EXPECT_STREQ(card->m_stName.GetWindowText(), "");
  EXPECT_STREQ(card->m_stMembers.GetWindowText(), "");
  EXPECT_FALSE(card->m_imgHead.IsVisible());
  EXPECT_EQ(card->CorpsId(), 0);
}

TEST_F(CorpsListTest, FoundingSendsBothTextsEscapedAndOpensTheCorpsWindow) {
  Script(1805, R"([{"body":{"op":1806}}])");
  Script(1827, "[{\"body\":" + Json::FastWriter().write(corpstest::CorpsRecord(40, 10001, 1, 1)) + "}]");
  nationtest::PageDoubles others{{corps::kDlgScience}};
  CDlgafieldarmy* list = ShownList();
  ASSERT_NE(list, nullptr);
  hudtest::Click(list->m_btnFound);
  CDlgcorpsbuild* box = FoundBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->InputCallBack(), list);
  // Neither edit takes more than the request can carry, and typing past
  // that says how much it takes.
  std::string tooLong;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(
      corps::kTextTooLong, {std::to_string(CDlgafieldarmy::FoundMostCharacters())}, tooLong);
  for (CCtrlEdit* edit : {&box->m_editName, &box->m_editDeclaration}) {
    EXPECT_EQ(edit->GetMaxLen(), CDlgafieldarmy::FoundMostCharacters());
    nationtest::ClearAlert();
    edit->OnBeyongMaxLen();
    EXPECT_EQ(nationtest::Alert(), tooLong);
  }
  Mark();

  // A missing text: nothing goes out, the box stays and says which field
  // is empty.
  struct Missing {
    const char* name;
    const char* declaration;
    int says;
  };
  for (const Missing m : {Missing{"Iron Wolves", "", CDlgcorpsbuild::kTextNoDeclaration},
                          Missing{"", "We ride at dawn.", CDlgcorpsbuild::kTextNoName},
                          Missing{"", "", CDlgcorpsbuild::kTextNoName}}) {
    nationtest::ClearAlert();
    box->m_editName.SetWindowText(m.name);
    box->m_editDeclaration.SetWindowText(m.declaration);
    hudtest::Click(box->m_btnEstablish);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(nationtest::Alert(), Text(m.says)) << m.name << "/" << m.declaration;
    EXPECT_FALSE(Text(m.says).empty());
  }

  // Far too long a declaration: not sent, never cut, the box stays.
  box->m_editName.SetWindowText(CTString::UTF82GB("Iron Wolves").c_str());
  box->m_editDeclaration.SetWindowText(std::string(1100, 'x').c_str());
  hudtest::Click(box->m_btnEstablish);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(nationtest::Alert(), tooLong);
  Mark();
  EXPECT_EQ(Count(1805), 0);
  // The count is of characters, name and declaration together: one more
  // than it says is refused though its bytes would fit one request.
  const int most = CDlgafieldarmy::FoundMostCharacters();
  EXPECT_GT(most, 200);
  box->m_editName.SetWindowText("Iron");
  box->m_editDeclaration.SetWindowText(std::string(most - 3, 'x').c_str());
  hudtest::Click(box->m_btnEstablish);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(nationtest::Alert(), tooLong);
  EXPECT_EQ(Count(1805), 0);

  const std::string name = "The \"Iron\" Wolves\\", declaration = "We \"hold\" the\nriver.";
  box->m_editName.SetWindowText(CTString::UTF82GB(name.c_str()).c_str());
  box->m_editDeclaration.SetWindowText(CTString::UTF82GB(declaration.c_str()).c_str());
  hudtest::Click(box->m_btnEstablish);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(box->InputCallBack(), nullptr);
  ASSERT_TRUE(Deliver(1806));
  const Json::Value body = LastBody(1805);
  EXPECT_EQ(jsonget::String(body, "name"), name);
  EXPECT_EQ(jsonget::String(body, "declaration"), declaration);
  EXPECT_EQ(nationtest::Alert(), Text(CDlgafieldarmy::kTextFounded));
  EXPECT_FALSE(list->isVisible());
  auto* window = hudtest::Make<CDlgbuildcorps>(CDlgbuildcorps::IDD);
  EXPECT_TRUE(window->isVisible());
  // The own user record is left to the corps window's own reply.
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iCorpsID, 0);
  ASSERT_TRUE(Deliver(1828));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurUser.iCorpsID, 40);
}

}  // namespace corps_list_test
