// The ranking board and its six pages against the scripted server: the
// board opened from the resource bar's rank button, the first requests and
// the ones after closing, the nation filter, the search, the own position,
// header sorting, paging, the own row, the links to other windows, and one
// table of the six pages' requests and rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RankingTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgMainSource.h"
#include "social/DlgChartBoard.h"
#include "hud/HudText.h"
#include "social/RankPage.h"

namespace ranking_board_test {

using Params = std::vector<std::pair<int, int>>;

Json::Value Body(const std::string& text) { return herotest::Parse(text); }

// The default request of a page with a nation filter, and of the nation page.
Json::Value Defaults(int nation) {
  Json::Value v = Body(R"({"searchType":1,"rankTypeID":1,"searchRank":"","page":1,"user":0,"sort":1})");
  v["nationID"] = nation;
  return v;
}
Json::Value NationDefaults() {
  return Body(R"({"searchType":1,"rankTypeID":1,"searchRank":"","page":1,"user":0,"sort":1})");
}

// A reply of n rows of the player page, ranks from first on.
std::string UserRows(int first, int n, int now, int max, int own) {
  Json::Value reply;
  reply["op"] = 1906;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["max"] = max;
  reply["rankNum"] = own;
  reply["createTime"] = "2026-12-15 04:00";
  reply["users"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < n; ++i) {
    Json::Value row;
    row["id"] = first + i;
    row["userName"] = "player" + std::to_string(first + i);
    row["userID"] = 1000 + first + i;
    row["corpsID"] = i % 2 == 0 ? 0 : 500 + i;
    reply["users"].append(row);
  }
  return Json::FastWriter().write(reply);
}

class RankingBoardTest : public ranktest::Suite {
 protected:
  void SetUp() override {
    ranktest::Suite::SetUp();
    ranktest::SetNations({{1, "North"}, {2, "South"}, {4, "East"}});
  }
  // The board as the resource bar's rank button opens it.
  CDlgChartBoard* Open() {
    CDlgMainSource* bar = hudtest::Make<CDlgMainSource>(CDlgMainSource::IDD);
    if (!bar) return nullptr;
    hudtest::Click(bar->m_btnRank);
    return hudtest::Make<CDlgChartBoard>(CDlgChartBoard::IDD);
  }
  CDlgRankPage* Page(int id) { return hudtest::Make<CDlgRankPage>(id, board->GetHandle()); }
  // The board open and every page answered once, requests marked after.
  void OpenLoaded() {
    board = Open();
    ASSERT_NE(board, nullptr);
    for (int op : {1902, 1904, 1906, 1908, 1914, 1916}) {
      herotest::Reply("{\"op\":" + std::to_string(op) + ",\"pageInfo\":{\"now\":1,\"max\":1}}");
    }
    Mark();
  }
  CDlgChartBoard* board = nullptr;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class RankingBoardFreshTest : public RankingBoardTest {};

SHARES_A_PROCESS(RankingBoardTest);

TEST_F(RankingBoardFreshTest, TheRankButtonOpensTheNationPageAfterEveryPageAskedWithItsDefaults) {
  board = Open();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->SelectedPage(), Page(302));
  for (int id : {239, 303, 304, 305, 306}) EXPECT_FALSE(Page(id)->IsVisible()) << id;
  EXPECT_EQ(Page(302)->GetParent(), board);
  // The filters' first choice asks at once; then each page asks when the
  // tab control shows it (the corps page was never hidden), the nation page
  // a second time when tab 0 is chosen again.
  EXPECT_EQ(SettledOps(), (std::vector<int>{1903, 1905, 1913, 1915, 1907, 1901, 1905, 1913, 1915, 1907, 1901}));
  for (int op : {1903, 1905, 1907, 1913, 1915}) {
    for (const Json::Value& body : Bodies(op)) EXPECT_EQ(body, Defaults(0)) << op;
  }
  for (const Json::Value& body : Bodies(1901)) EXPECT_EQ(body, NationDefaults());
}

TEST_F(RankingBoardTest, ClosingResetsEveryPageWhichAsksAgainOnlyWhenNextShown) {
  OpenLoaded();
  hudtest::Click(board->m_btnGeneral);
  hudtest::Click(board->m_btnCorps);
  hudtest::Click(board->m_btnForce);
  EXPECT_TRUE(SettledOps().empty());  // loaded pages ask nothing

  hudtest::Click(board->m_btnClose);
  EXPECT_FALSE(board->isVisible());
  for (int id : CDlgChartBoard::kPages) {
    EXPECT_FALSE(Page(id)->IsLoaded()) << id;
    EXPECT_FALSE(Page(id)->IsVisible()) << id;
  }
  // The heroes were chosen last; the board opens on the nations all the
  // same, and only they ask.
  hudtest::Click(board->m_btnGeneral);
  Mark();
  Open();
  EXPECT_EQ(board->SelectedPage(), Page(302));
  EXPECT_EQ(SettledOps(), (std::vector<int>{1901}));
  hudtest::Click(board->m_btnPlayer);
  EXPECT_EQ(SettledOps(), (std::vector<int>{1901, 1905}));
  herotest::Reply(UserRows(1, 3, 1, 1, 0));
  herotest::Reply(R"({"op":1902})");
  hudtest::Click(board->m_btnForce);
  hudtest::Click(board->m_btnPlayer);
  EXPECT_EQ(SettledOps(), (std::vector<int>{1901, 1905}));
  // A page whose request was refused stays unloaded and asks again.
  herotest::Reply(R"({"op":104,"ret":1,"c_op":1907,"errstr":"no"})");
  hudtest::Click(board->m_btnGeneral);
  hudtest::Click(board->m_btnForce);
  hudtest::Click(board->m_btnGeneral);
  EXPECT_EQ(SettledOps(), (std::vector<int>{1901, 1905, 1907, 1907}));
}

TEST_F(RankingBoardFreshTest, HeaderClicksAskOrderTwoThenAlternateAndRestoreTheOtherTitle) {
  OpenLoaded();
  hudtest::Click(board->m_btnPlayer);
  CDlgRankPage* page = Page(303);
  herotest::Reply(UserRows(21, 20, 2, 5, 0));
  const std::string prestige = ranktest::Title(page->m_list, 3);
  const std::string develop = ranktest::Title(page->m_list, 4);
  ASSERT_FALSE(prestige.empty());
  const std::string down = HudText(57040061), up = HudText(57040062);

  page->m_list.m_OnTitleClick(3, 0);
  page->m_list.m_OnTitleClick(3, 0);
  page->m_list.m_OnTitleClick(3, 0);
  EXPECT_EQ(ranktest::Title(page->m_list, 3), prestige + down);
  page->m_list.m_OnTitleClick(4, 0);
  EXPECT_EQ(ranktest::Title(page->m_list, 3), prestige);
  EXPECT_EQ(ranktest::Title(page->m_list, 4), develop + down);
  page->m_list.m_OnTitleClick(4, 0);
  EXPECT_EQ(ranktest::Title(page->m_list, 4), develop + up);
  // Not sortable: the rank, the name, the corps.
  for (unsigned col : {0u, 1u, 7u}) page->m_list.m_OnTitleClick(col, 0);
  EXPECT_EQ(ranktest::Title(page->m_list, 4), develop + up);

  std::vector<std::pair<int, int>> asked;
  for (const Json::Value& body : Bodies(1905)) {
    EXPECT_EQ(body["page"].asInt(), 2);  // the page shown
    asked.emplace_back(body["rankTypeID"].asInt(), body["sort"].asInt());
  }
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 2}, {1, 1}, {1, 2}, {2, 2}, {2, 1}}));
  // The nobility column asks rank type 5 (none asks 4).
  page->m_list.m_OnTitleClick(6, 0);
  EXPECT_EQ(Bodies(1905).back()["rankTypeID"].asInt(), 5);
}

TEST_F(RankingBoardFreshTest, PagingKeepsTheLastSortAndTheFilterAndIsNotBounded) {
  OpenLoaded();
  hudtest::Click(board->m_btnPlayer);
  CDlgRankPage* page = Page(303);
  herotest::Reply(UserRows(1, 20, 1, 3, 0));
  // Before any header click the page buttons send rank type 0.
  hudtest::Click(page->m_btnPrev);
  // Choosing a nation empties the list at once and asks with the defaults.
  page->m_comboNation.m_dropList.m_listRows.SetSelRow(3);
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  EXPECT_EQ(page->NationFilter(), 4);
  herotest::Reply(UserRows(41, 20, 3, 3, 0));
  page->m_list.m_OnTitleClick(5, 0);
  hudtest::Click(page->m_btnNext);
  hudtest::Click(page->m_btnFirst);
  hudtest::Click(page->m_btnLast);
  hudtest::Click(page->m_btnOwn);

  const std::vector<Json::Value> bodies = Bodies(1905);
  ASSERT_EQ(bodies.size(), 7u);
  Json::Value want = Defaults(0);
  want["page"] = 0;
  want["rankTypeID"] = 0;
  EXPECT_EQ(bodies[0], want);
  EXPECT_EQ(bodies[1], Defaults(4));
  const int sorted[][3] = {{3, 3, 2}, {4, 3, 2}, {1, 3, 2}, {3, 3, 2}};  // page, rank type, order
  for (int i = 0; i < 4; ++i) {
    const Json::Value& body = bodies[static_cast<size_t>(i) + 2];
    EXPECT_EQ(body["nationID"].asInt(), 4) << i;
    EXPECT_EQ(body["page"].asInt(), sorted[i][0]) << i;
    EXPECT_EQ(body["rankTypeID"].asInt(), sorted[i][1]) << i;
    EXPECT_EQ(body["sort"].asInt(), sorted[i][2]) << i;
  }
  // The own position among all nations, whatever the filter shows.
  Json::Value own = Defaults(0);
  own["user"] = 1;
  EXPECT_EQ(bodies[6], own);
}

TEST_F(RankingBoardTest, ASearchSendsTheTextEscapedWithTheDefaultSortAndNothingWhenEmpty) {
  OpenLoaded();
  hudtest::Click(board->m_btnPlayer);
  CDlgRankPage* page = Page(303);
  page->m_list.m_OnTitleClick(4, 0);
  page->m_comboNation.m_dropList.m_listRows.SetSelRow(1);
  Mark();
  page->m_editSearch.SetWindowText("");
  hudtest::Click(page->m_btnSearch);
  EXPECT_TRUE(SettledOps().empty());

  const std::string typed = "Ay \"la\" \\ 天";
  page->m_editSearch.SetWindowTextWithUTF8(typed.c_str());
  hudtest::Click(page->m_btnSearch);
  page->m_comboSearchType.m_dropList.m_listRows.SetSelRow(0);
  hudtest::Click(page->m_btnSearch);
  ASSERT_EQ(SettledOps(), (std::vector<int>{1905, 1905}));
  Json::Value want = Defaults(1);
  want["searchRank"] = typed;
  EXPECT_EQ(Bodies(1905)[0], want);
  want["searchType"] = 2;
  EXPECT_EQ(Bodies(1905)[1], want);

  // A text longer than a request holds is cut by whole characters; the
  // request stays whole.
  std::string tall;
  for (int i = 0; i < 300; ++i) tall += "天";
  page->m_editSearch.SetWindowTextWithUTF8(tall.c_str());
  hudtest::Click(page->m_btnSearch);
  ASSERT_EQ(SettledOps().size(), 3u);
  const std::string sent = Bodies(1905)[2]["searchRank"].asString();
  EXPECT_FALSE(sent.empty());
  EXPECT_EQ(tall.compare(0, sent.size(), sent), 0);
  EXPECT_EQ(sent.size() % 3, 0u);
  EXPECT_LE(page->RequestText(StruCMD{2, 1, tall, 1, 1, 0, 1}).size(), CDlgRankPage::kRequestMax);
}

struct OwnRowCase {
  const char* name;
  int page;
  int reply;
  const char* key;
  int own;
  int selected;
  bool scrolled;
};
void PrintTo(const OwnRowCase& c, std::ostream* os) { *os << c.name; }

class RankingOwnRowTest : public RankingBoardTest, public ::testing::WithParamInterface<OwnRowCase> {};

SHARES_A_PROCESS(RankingOwnRowTest);

TEST_P(RankingOwnRowTest, TheOwnRowIsSelectedAndScrolledToExceptOnTheCorpsPage) {
  const OwnRowCase& c = GetParam();
  OpenLoaded();
  CDlgRankPage* page = Page(c.page);
  Json::Value reply;
  reply["op"] = c.reply;
  reply["rankNum"] = c.own;
  for (int i = 0; i < 30; ++i) reply[c.key][i]["id"] = i + 1;
  herotest::Reply(reply);
  EXPECT_EQ(page->m_list.GetSelRow(), c.selected);
  EXPECT_EQ(page->m_list.GetDataView().GetViewPos().y > 0, c.scrolled);
}

const OwnRowCase kOwnRows[] = {
    {"Players", 303, 1906, "users", 28, 27, true},
    {"Heroes", 306, 1908, "heroes", 28, 27, true},
    {"CorpsSelectOnly", 239, 1904, "corps", 28, 27, false},
    {"NoMatch", 303, 1906, "users", 31, -1, false},
    {"RankZero", 303, 1906, "users", 0, -1, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, RankingOwnRowTest, ::testing::ValuesIn(kOwnRows),
                         [](const ::testing::TestParamInfo<OwnRowCase>& info) { return info.param.name; });

TEST_F(RankingBoardTest, LinkCellsOpenThePlayerCorpsAndHeroWindowsAndATargetOfZeroNothing) {
  nationtest::PageDoubles windows{{257, 261, 262}};
  OpenLoaded();
  herotest::Reply(
      R"({"op":1908,"heroes":[{"id":1,"heroName":"Li","userName":"Bo","heroID":77,"userID":88},
                              {"id":2,"heroName":"Wu","userName":"Ko","heroID":0,"userID":0}]})");
  herotest::Reply(R"({"op":1906,"users":[{"id":1,"userName":"Bo","corpsName":"Tigers","userID":88,"corpsID":0},
                                         {"id":2,"userName":"Ko","corpsName":"Hawks","userID":89,"corpsID":501}]})");
  herotest::Reply(R"({"op":1902,"nations":[{"id":1,"ministerName":"Bo","userID":0}]})");
  CDlgRankPage* heroes = Page(306);
  CDlgRankPage* players = Page(303);
  CDlgRankPage* nations = Page(302);
  ranktest::ClickCell(*heroes, heroes->m_list, 0, 1);
  ranktest::ClickCell(*heroes, heroes->m_list, 0, 2);
  ranktest::ClickCell(*heroes, heroes->m_list, 0, 3);  // the nation: no link
  ranktest::ClickCell(*heroes, heroes->m_list, 1, 1);  // targets of 0
  ranktest::ClickCell(*heroes, heroes->m_list, 1, 2);
  ranktest::ClickCell(*players, players->m_list, 0, 7);  // no corps
  ranktest::ClickCell(*players, players->m_list, 0, 1);
  ranktest::ClickCell(*players, players->m_list, 1, 7);
  ranktest::ClickCell(*nations, nations->m_list, 0, 2);  // no minister
  EXPECT_EQ(windows.Get(262)->params, (Params{{233, 77}}));
  EXPECT_EQ(windows.Get(261)->params, (Params{{233, 88}, {233, 88}}));
  EXPECT_EQ(windows.Get(257)->params, (Params{{233, 501}}));
  // Only a cell that leads somewhere is drawn as a link; "None" of a
  // player without a corps and the other targets of 0 are plain text.
  struct Cell {
    CDlgRankPage* page;
    int row;
    int col;
    bool link;
  };
  for (const Cell& c : {Cell{heroes, 0, 1, true}, Cell{heroes, 0, 2, true}, Cell{heroes, 1, 1, false},
                        Cell{heroes, 1, 2, false}, Cell{players, 0, 1, true}, Cell{players, 0, 7, false},
                        Cell{players, 1, 7, true}, Cell{nations, 0, 2, false}}) {
    EXPECT_EQ(static_cast<CCtrlStatic*>(c.page->m_list.GetColObj(c.row, c.col))->m_dwFontStyle,
              c.link ? CDlgRankPage::kLinkFontStyle : 0u)
        << c.page->GetTemplateID() << " row " << c.row << " column " << c.col;
  }
}

TEST_F(RankingBoardFreshTest, TheNationFilterListsEveryNationCutByWholeCharacters) {
  // Eleven three-byte characters pass 31 bytes inside the eleventh.
  ranktest::SetNations({{3, "North"}, {9, "天天天天天天天天天天天"}});
  board = Open();
  CDlgRankPage* page = Page(305);
  CCtrlList& entries = page->m_comboNation.m_dropList.m_listRows;
  ASSERT_EQ(entries.GetRowCount(), 3);
  std::vector<std::string> texts;
  for (int row = 0; row < 3; ++row) texts.push_back(ranktest::Cell(entries, row, 1));
  // Whole words in English: "All nations", "North".
  EXPECT_EQ(texts[0], HudText(CDlgRankPage::kTextAllNations));
  EXPECT_EQ(texts[1], FillTexts(HudText(CDlgRankPage::kTextNationEntry), {"North"}));
  EXPECT_EQ(texts[1].find("NorthNation"), std::string::npos);
  EXPECT_EQ(texts[2], "天天天天天天天天天天");
  EXPECT_EQ(page->NationOfEntry(2), 9);
  EXPECT_EQ(page->NationOfEntry(0), 0);
  EXPECT_EQ(page->NationOfEntry(7), 0);
}

TEST_F(RankingBoardTest, TheBuilderPageKeepsItsNationAndSortWhereTheOthersAskForAll) {
  OpenLoaded();
  for (int id : {304, 305}) {
    Page(id)->m_comboNation.m_dropList.m_listRows.SetSelRow(2);
    Page(id)->m_list.m_OnTitleClick(4, 0);
  }
  hudtest::Click(Page(304)->m_btnOwn);
  SettledOps();
  // The builder's own position carries the stored sort, among all nations.
  Json::Value own = Defaults(0);
  own["user"] = 1;
  own["rankTypeID"] = 2;
  own["sort"] = 2;
  EXPECT_EQ(Bodies(1913).back(), own);

  hudtest::Click(board->m_btnClose);
  Mark();
  Open();
  hudtest::Click(board->m_btnBuild);
  hudtest::Click(board->m_btnContribute);
  ASSERT_EQ(SettledOps(), (std::vector<int>{1901, 1913, 1915}));
  EXPECT_EQ(Bodies(1913)[0], Defaults(2));
  EXPECT_EQ(Bodies(1915)[0], Defaults(0));
  EXPECT_EQ(ranktest::Utf8(Page(305)->m_comboNation.GetText()),
            FillTexts(HudText(CDlgRankPage::kTextNationEntry), {"South"}));
}

// One row of each page: its reply, the texts of its columns and its targets.
struct PageCase {
  const char* name;
  int page;
  int request;
  const char* reply;
  std::vector<std::string> cells;
  std::vector<int> targets;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class RankingPagesTest : public RankingBoardTest, public ::testing::WithParamInterface<PageCase> {};

SHARES_A_PROCESS(RankingPagesTest);

TEST_P(RankingPagesTest, ThePageAsksItsOpAndFillsItsColumnsAndTargets) {
  const PageCase& c = GetParam();
  OpenLoaded();
  CDlgRankPage* page = Page(c.page);
  // Forgotten and shown again: the page's own request.
  page->SetParam(233, nullptr);
  page->SetVisible(true);
  ASSERT_EQ(SettledOps(), (std::vector<int>{c.request}));
  EXPECT_EQ(Bodies(c.request)[0], c.page == 302 ? NationDefaults() : Defaults(0));

  herotest::Reply(c.reply);
  ASSERT_EQ(page->m_list.GetRowCount(), 1);
  std::vector<std::string> cells;
  for (int col = 0; col < page->m_list.GetColCount(); ++col) cells.push_back(ranktest::Cell(page->m_list, 0, col));
  EXPECT_EQ(cells, c.cells);
  ASSERT_EQ(page->RowTargets().size(), 1u);
  EXPECT_EQ(page->RowTargets()[0], c.targets);
  EXPECT_EQ(ranktest::Text(page->m_stPage), "2/9");
  EXPECT_EQ(ranktest::Text(page->m_stCreateTime), "today");
  EXPECT_TRUE(page->IsLoaded());
  // A link column's cell is drawn as a link where its target is not 0.
  for (const RankLink& link : page->Spec().links) {
    EXPECT_EQ(static_cast<CCtrlStatic*>(page->m_list.GetColObj(0, link.col))->m_dwFontStyle,
              c.targets[static_cast<size_t>(link.target)] != 0 ? CDlgRankPage::kLinkFontStyle : 0u)
        << link.col;
  }
}

const PageCase kPages[] = {
    {"Nations", 302, 1901,
     R"({"op":1902,"pageInfo":{"now":2,"max":9},"createTime":"today","nations":[{"id":3,"nationName":"North",
        "ministerName":"Bo","nationCityNum":12,"nationPopulation":3400,"nationTechnology":7,"userID":88}]})",
     {"3", "North", "Bo", "12", "3400", "7"}, {88}},
    {"Corps", 239, 1903,
     R"({"op":1904,"pageInfo":{"now":2,"max":9},"createTime":"today","corps":[{"id":4,"corpsName":"Tigers",
        "nationName":"South","corpsUserNum":30,"corpsMartial":900,"corpsLevelName":"Great","corpsID":501}]})",
     {"4", "Tigers", "South", "30", "900", "Great"}, {501}},
    {"Players", 303, 1905,
     R"({"op":1906,"pageInfo":{"now":2,"max":9},"createTime":"today","users":[{"id":5,"userName":"Bo",
        "nationName":"East","prestigeLevel":6,"userDevelop":70,"userMartial":80,"userNobilityName":"Baron",
        "corpsName":"Tigers","userID":88,"corpsID":501}]})",
     {"5", "Bo", "East", "6", "70", "80", "Baron", "Tigers"}, {88, 501}},
    {"Builders", 304, 1913,
     R"({"op":1914,"pageInfo":{"now":2,"max":9},"createTime":"today","builds":[{"id":6,"userName":"Bo",
        "userOfficialID":3,"userBuild":10,"userTraffic":11,"userBiz":12,"userDef":13,"userPeace":14,"userID":88}]})",
     {"6", "Bo", "3", "10", "11", "12", "13", "14"}, {88}},
    {"Tribute", 305, 1915,
     R"({"op":1916,"pageInfo":{"now":2,"max":9},"createTime":"today","tributes":[{"id":7,"userName":"Bo",
        "nationName":"East","userTribute":100,"userVersus":4,"userCrop":50,"corpsName":"Tigers","userID":88,
        "corpsID":501}]})",
     {"7", "Bo", "East", "100", "4", "50", "Tigers"}, {88, 501}},
    {"Heroes", 306, 1907,
     R"({"op":1908,"pageInfo":{"now":2,"max":9},"createTime":"today","heroes":[{"id":8,"heroName":"Li",
        "userName":"Bo","nationName":"East","heroLevel":30,"heroForce":90,"heroGovern":80,"heroIntelligence":70,
        "heroPolitics":60,"heroID":77,"userID":88}]})",
     {"8", "Li", "Bo", "East", "30", "90", "80", "70", "60"}, {77, 88}},
    {"MissingKeysReadAsZeroAndEmpty", 303, 1905,
     R"({"op":1906,"pageInfo":{"now":2,"max":9},"createTime":"today","users":[{"userName":7}]})",
     {"0", "7", "", "0", "0", "0", "", ""}, {0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Table, RankingPagesTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

TEST_F(RankingBoardTest, AReplyWithoutItsArrayEmptiesThePageAndShowsWhatPageInfoHeld) {
  OpenLoaded();
  CDlgRankPage* page = Page(303);
  herotest::Reply(UserRows(1, 3, 1, 1, 0));
  herotest::Reply(R"({"op":1906,"users":"nonsense"})");
  EXPECT_EQ(page->m_list.GetRowCount(), 0);
  EXPECT_TRUE(page->RowTargets().empty());
  EXPECT_EQ(ranktest::Text(page->m_stPage), "0/0");
  // Another page's reply changes nothing here.
  herotest::Reply(UserRows(1, 3, 1, 1, 0));
  herotest::Reply(R"({"op":1914,"builds":[]})");
  EXPECT_EQ(page->m_list.GetRowCount(), 3);
}

}  // namespace ranking_board_test
