// The hero screen's bag pane against the scripted server: the two tabs it
// pages, paging at both ends, the grids' rows, the actions on the selected
// entry, and the tooltips of a touched cell.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "HeroTestSupport.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "social/DlgChat.h"
#include "ui/TString.h"

namespace hero_bag_test {

using testsupport::RecordingParamDialog;

// A page reply of a tab with count entries, ids from firstId.
std::string PageReply(int tab, int count, int now, int max, int firstId, bool equipment) {
  Json::Value reply;
  reply["op"] = 1304;
  reply["tabID"] = tab;
  reply["subTabID"] = 0;
  reply["pageInfo"]["max"] = max;
  reply["pageInfo"]["now"] = now;
  reply["pageInfo"]["perpage"] = 12;
  reply["pageInfo"]["total"] = count;
  reply["items"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < count; ++i) {
    Json::Value entry;
    entry["id"] = firstId + i;
    entry["num"] = i + 1;
    entry["useTarget"] = 1;
    if (equipment) {
      entry["itemID"] = 1 + i % 20;
      entry["equipment"]["color"] = 1 + i % 5;
      entry["equipment"]["strength"] = i % 3;
    } else {
      entry["itemID"] = 101 + i % 8;
    }
    reply["items"].append(entry);
  }
  return Json::FastWriter().write(reply);
}

// The colour of the body run that starts with text.
unsigned RunColour(const CCtrlEdit& edit, const std::string& text) {
  std::string all;
  std::vector<unsigned> colours;
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem* item = edit.GetItem(i);
    for (size_t b = 0; item->text[b] && b < sizeof item->text; ++b) {
      all += item->text[b];
      colours.push_back(item->att ? item->att->colour : 0);
    }
  }
  const size_t at = all.find(text);
  return at == std::string::npos ? 0xDEADu : colours[at];
}

template <class Suite>
class HeroBagT : public Suite {
 protected:
  void SetUp() override {
    Suite::SetUp();
    herotest::Reply(R"({"op":402,"heroes":[{"id":7,"name":"Lan","lv":12}]})");
    this->dlg->OnBtnHeroEquipClick();
  }
  // Tabs 3 and 4 named: both grids are asked for their pages.
  void OpenBag() {
    herotest::Reply(R"({"op":1302,"tabs":[{"id":"1","name":"All"},{"id":"3","name":"Gear"},{"id":4,"name":"Items"}]})");
  }
  // The page requests since the mark, as (tab, page).
  std::vector<std::pair<int, int>> PagesAsked() {
    std::vector<std::pair<int, int>> asked;
    for (const herotest::Request& r : this->Requests()) {
      if (r.op != 1303) continue;
      EXPECT_EQ(jsonget::Int(r.body, "subTab"), 0);
      EXPECT_EQ(jsonget::Int(r.body, "perpage"), 12);
      asked.emplace_back(jsonget::Int(r.body, "tab"), jsonget::Int(r.body, "page"));
    }
    return asked;
  }
  // Ends the requests of an action with a request of no meaning.
  void EndOfRequests() {
    getNetDataCenter()->SendOP(9, "{}");
    ASSERT_TRUE(this->WaitRequests(9, 1));
  }
};
using HeroBagTest = HeroBagT<herotest::ScreenSuite>;
// Tests that hand in every reply themselves and read no request.
using HeroBagViewTest = HeroBagT<herotest::ArtSuite>;

struct TabsCase {
  const char* name;
  const char* tabs;
  std::vector<std::pair<int, int>> asked;
};

const TabsCase kTabs[] = {
    {"Both", R"([{"id":"3"},{"id":"4"},{"id":"5"}])", {{3, 1}, {4, 1}}},
    {"EquipmentOnly", R"([{"id":"1"},{"id":"3"}])", {{3, 1}}},
    {"ItemsOnlyAsInteger", R"([{"id":4}])", {{4, 1}}},
    {"Neither", R"([{"id":"1"},{"id":"x3"}])", {}},
    {"NoList", R"("none")", {}},
};

class HeroBagTabsTest : public HeroBagTest, public ::testing::WithParamInterface<TabsCase> {};

SHARES_A_PROCESS(HeroBagTabsTest);

TEST_P(HeroBagTabsTest, TheTabsReplyAsksOnlyTheEquipmentAndItemTabs) {
  const TabsCase& c = GetParam();
  herotest::Reply(std::string(R"({"op":1302,"tabs":)") + c.tabs + "}");
  EndOfRequests();
  EXPECT_EQ(PagesAsked(), c.asked);
}

INSTANTIATE_TEST_SUITE_P(Tabs, HeroBagTabsTest, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<TabsCase>& info) { return info.param.name; });

SHARES_A_PROCESS(HeroBagTest);

TEST_F(HeroBagTest, PagingStopsAtBothEndsAndAsksBothGridsAgain) {
  OpenBag();
  herotest::Reply(PageReply(3, 12, 1, 3, 100, true));
  herotest::Reply(PageReply(4, 2, 1, 1, 200, false));
  EXPECT_STREQ(dlg->m_stPage.GetWindowText(), "1/3");
  EXPECT_EQ(dlg->EquipEntries().size(), 12u);
  Mark();
  hudtest::Click(dlg->m_btnPrevious);
  hudtest::Click(dlg->m_btnFirstPage);
  EndOfRequests();
  EXPECT_TRUE(PagesAsked().empty());

  Mark();
  hudtest::Click(dlg->m_btnNext);
  EndOfRequests();
  EXPECT_EQ(PagesAsked(), (std::vector<std::pair<int, int>>{{3, 2}, {4, 1}}));
  EXPECT_TRUE(dlg->EquipCells().empty());  // both grids laid anew
  EXPECT_TRUE(dlg->ItemCells().empty());
  EXPECT_EQ(dlg->m_listEquip.GetRowCount(), 6);

  Mark();
  hudtest::Click(dlg->m_btnLastPage);
  hudtest::Click(dlg->m_btnNext);
  EndOfRequests();
  EXPECT_EQ(PagesAsked(), (std::vector<std::pair<int, int>>{{3, 3}, {4, 1}}));
  Mark();
  hudtest::Click(dlg->m_btnFirstPage);
  EndOfRequests();
  EXPECT_EQ(PagesAsked(), (std::vector<std::pair<int, int>>{{3, 1}, {4, 1}}));

  // The item grid pages on its own page count.
  herotest::Reply(PageReply(4, 2, 1, 1, 200, false));
  dlg->OnBtnHeroItemClick();
  EXPECT_STREQ(dlg->m_stPage.GetWindowText(), "1/1");
  Mark();
  hudtest::Click(dlg->m_btnNext);
  EndOfRequests();
  EXPECT_TRUE(PagesAsked().empty());
}

SHARES_A_PROCESS(HeroBagViewTest);

TEST_F(HeroBagViewTest, APageOfFifteenEntriesShowsEightRowsOfTwo) {
  OpenBag();
  herotest::Reply(PageReply(3, 15, 1, 2, 100, true));
  EXPECT_EQ(dlg->m_listEquip.GetRowCount(), 8);
  ASSERT_EQ(dlg->EquipCells().size(), 15u);
  EXPECT_EQ(dlg->m_listEquip.GetColObj(7, 0), dlg->EquipCells()[14]);
  EXPECT_EQ(dlg->m_listEquip.GetColObj(0, 1), dlg->EquipCells()[1]);
  EXPECT_EQ(dlg->m_listEquip.GetColObj(1, 0), dlg->EquipCells()[2]);
  // Each piece shows its icon with its quality under it.
  auto* cell = dynamic_cast<CCtrlImageEx*>(dlg->EquipCells()[1]);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(Shows(*cell, kSpriteEquip, 2));
  s_equip_color quality;
  ASSERT_TRUE(getSysResManager()->GetEquipColor(quality, 2));
  EXPECT_EQ(cell->m_dwCapColor, static_cast<unsigned>(quality.color));
  // Items show the shop item's icon.
  herotest::Reply(PageReply(4, 2, 1, 1, 200, false));
  ASSERT_EQ(dlg->ItemCells().size(), 2u);
  EXPECT_TRUE(Shows(*static_cast<CCtrlImage*>(dlg->ItemCells()[1]), kSpriteItem,
                    getSysResManager()->GetShopItemIcon(102)));
  // A page whose entries are no list leaves its grid empty.
  herotest::Reply(R"({"op":1304,"tabID":3,"items":{"id":1}})");
  EXPECT_TRUE(dlg->EquipEntries().empty());
  EXPECT_EQ(dlg->m_listEquip.GetRowCount(), 6);
  // A page of another tab, or without a tab id, changes nothing.
  herotest::Reply(R"({"op":1304,"tabID":"4","items":[]})");
  herotest::Reply(R"({"op":1304,"tabID":5,"items":[]})");
  EXPECT_EQ(dlg->ItemEntries().size(), 2u);
}

TEST_F(HeroBagTest, EquipUseSellAndDiscardActOnTheSelectedEntry) {
  testsupport::ScopedTestDialog<RecordingParamDialog> intensify(CDlgherobg::kDlgIntensify);
  OpenBag();
  herotest::Reply(PageReply(3, 4, 1, 1, 100, true));
  herotest::Reply(PageReply(4, 3, 1, 1, 200, false));
  Mark();
  hudtest::Click(dlg->m_btnUse);  // nothing selected: nothing sent
  EndOfRequests();
  EXPECT_EQ(RequestOps(), (std::vector<int>{9}));

  Mark();
  Press(*dlg->EquipCells()[2]);
  hudtest::Click(dlg->m_btnUse);
  hudtest::Click(dlg->m_btnSell);
  EndOfRequests();
  EXPECT_EQ(RequestOps(), (std::vector<int>{1501, 1513, 9}));
  EXPECT_EQ(LastBody(1501), herotest::Parse(R"({"id":102,"heroID":7})"));
  EXPECT_EQ(LastBody(1513), herotest::Parse(R"({"id":102})"));
  hudtest::Click(dlg->m_btnStrengthen);
  ASSERT_NE(intensify.Get(), nullptr);
  EXPECT_EQ(intensify.Get()->params, (std::vector<std::pair<int, int>>{{1, 102}}));
  EXPECT_TRUE(intensify.Get()->IsVisible());

  // The price, then the sale after confirmation.
  herotest::Reply(R"({"op":1514,"price":240.0})");
  ASSERT_TRUE(Box()->IsVisible());
  EXPECT_EQ(std::string(Box()->m_stMsg.GetWindowText()),
            FillNumbers(getSysResManager()->GetIniString(57, 601, 1), {240}));
  Mark();
  Answer(true);
  hudtest::Click(dlg->m_btnChuck);
  EXPECT_STREQ(Box()->m_stMsg.GetWindowText(), getSysResManager()->GetIniString(58, 6, 87));
  Answer(false);
  hudtest::Click(dlg->m_btnChuck);
  Answer(true);
  EndOfRequests();
  EXPECT_EQ(RequestOps(), (std::vector<int>{1515, 1507, 9}));
  EXPECT_EQ(LastBody(1507), herotest::Parse(R"({"id":102})"));

  // The item grid uses, and its strengthen, sell and discard are off.
  hudtest::Click(dlg->m_btnBagItem);
  EXPECT_FALSE(dlg->IsEquipGridShown());
  EXPECT_STREQ(dlg->m_btnUse.GetWindowText(), getSysResManager()->GetIniString(57, 600, 2));
  for (CMyUIButton* off : {&dlg->m_btnStrengthen, &dlg->m_btnSell, &dlg->m_btnChuck}) EXPECT_EQ(off->GetStatus(), 2);
  Mark();
  hudtest::Click(dlg->m_btnUse);  // no item chosen yet
  Press(*dlg->ItemCells()[1]);
  hudtest::Click(dlg->m_btnUse);
  dlg->OnBtnchuckClick();  // even when called, no discard from the item grid
  dlg->OnBtnsellClick();
  EndOfRequests();
  EXPECT_EQ(RequestOps(), (std::vector<int>{1401, 9}));
  EXPECT_EQ(LastBody(1401), herotest::Parse(R"({"id":201,"args":{"num":1,"heroID":7}})"));
  hudtest::Click(dlg->m_btnBagEquip);
  EXPECT_EQ(dlg->m_btnChuck.GetStatus(), 0);
}

// Each in a process of its own, so that the stand-ins it registers are the
// dialogs the screen makes.
class HeroBagFreshTest : public HeroBagTest {};

// An action on the chosen entry with none chosen, on either grid, says to
// choose a piece first: it sends nothing, opens no box, and Show in chat
// leaves the chat bar down, over the hero screen, until a piece is chosen.
TEST_F(HeroBagFreshTest, ActionsWithNothingChosenSayToChooseAPieceFirst) {
  testsupport::ScopedTestDialog<RecordingParamDialog> chat(CDlgherobg::kDlgChat);
  testsupport::ScopedTestDialog<RecordingParamDialog> intensify(CDlgherobg::kDlgIntensify);
  OpenBag();
  herotest::Reply(PageReply(3, 4, 1, 1, 100, true));
  herotest::Reply(PageReply(4, 3, 1, 1, 200, false));
  Mark();
  struct Action {
    const char* name;
    bool equipGrid;
    CMyUIButton& button;
  };
  // Strengthen, sell and discard are off on the item grid.
  for (const Action& a : {Action{"use a piece", true, dlg->m_btnUse}, Action{"strengthen", true, dlg->m_btnStrengthen},
                          Action{"sell", true, dlg->m_btnSell}, Action{"discard", true, dlg->m_btnChuck},
                          Action{"show a piece", true, dlg->m_btnIssuance}, Action{"use an item", false, dlg->m_btnUse},
                          Action{"show an item", false, dlg->m_btnIssuance}}) {
    SCOPED_TRACE(a.name);
    hudtest::Click(a.equipGrid ? dlg->m_btnBagEquip : dlg->m_btnBagItem);
    herotest::ClearAlert();
    hudtest::Click(a.button);
    EXPECT_EQ(herotest::Alert(), HudText(CDlgherobg::kTextChooseFirst));
    EXPECT_FALSE(Box() && Box()->IsVisible());
  }
  EndOfRequests();
  EXPECT_EQ(RequestOps(), (std::vector<int>{9}));
  EXPECT_TRUE(!intensify.Get() || intensify.Get()->params.empty());
  EXPECT_TRUE(!chat.Get() || chat.Get()->params.empty());
  // A chosen piece is shown in the chat bar.
  Press(*dlg->ItemCells()[0]);
  herotest::ClearAlert();
  hudtest::Click(dlg->m_btnIssuance);
  EXPECT_EQ(herotest::Alert(), "");
  ASSERT_NE(chat.Get(), nullptr);
  EXPECT_EQ(chat.Get()->params, (std::vector<std::pair<int, int>>{{233, 233}}));
}

TEST_F(HeroBagViewTest, TooltipsOfPiecesAndItemsAndTheLevelLineRedForALowerHero) {
  OpenBag();
  Json::Value page = herotest::Parse(PageReply(3, 2, 1, 1, 100, true));
  page["items"][0]["itemID"] = 8;  // needs level 31
  page["items"][1]["itemID"] = 5;  // needs level 1
  page["items"][1]["num"] = 3;
  page["items"][1]["equipment"]["effects"].append("Block +3%");
  herotest::Reply(page);
  ISysResManager* res = getSysResManager();
  CDlgChatTip& tip = dlg->m_tip;
  const std::string levelLabel = res->GetIniString(57, 600, 7);

  Press(*dlg->EquipCells()[0]);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_EQ(RunColour(tip.m_editBody, levelLabel), 0xFF0000u);
  Press(*dlg->EquipCells()[1]);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_EQ(RunColour(tip.m_editBody, levelLabel), 0xFFFFFFu);
  EXPECT_EQ(RunColour(tip.m_editBody, "Block +3%"), 0x00FF00u);
  EXPECT_EQ(std::string(tip.SecondLine().GetWindowText()), FillNumbers(res->GetIniString(57, 600, 5), {3}));
  EXPECT_EQ(std::string(tip.NameLine().GetWindowText()), std::string(res->GetIniString(11, 5, 3)) + " +1");
  EXPECT_TRUE(Shows(tip.Picture(), kSpriteEquip, 5));

  herotest::Reply(PageReply(4, 1, 1, 1, 200, false));
  dlg->OnBtnHeroItemClick();
  Press(*dlg->ItemCells()[0]);
  ASSERT_TRUE(tip.IsVisible());
  const int icon = res->GetShopItemIcon(101);
  EXPECT_STREQ(tip.NameLine().GetWindowText(), res->GetIniString(7, icon, 1));
  EXPECT_EQ(tip.NameLine().m_dwColor, 0xFFFF00u);
  EXPECT_EQ(RunColour(tip.m_editBody, res->GetIniString(57, 600, 9)), 0xFFFF00u);
  EXPECT_EQ(RunColour(tip.m_editBody, res->GetIniString(57, 600, 8)), 0x00FF00u);
  EXPECT_TRUE(Shows(tip.Picture(), kSpriteItem, icon));
}

// The body's whole text, runs joined.
std::string BodyText(const CCtrlEdit& edit) {
  std::string all;
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem* item = edit.GetItem(i);
    for (size_t b = 0; item->text[b] && b < sizeof item->text; ++b) all += item->text[b];
  }
  return all;
}

// Every item the shop's table knows, the ones the bag lists in the demo
// among them (the gift pack, the hour glass, the land bomb), is named in
// its tip, with what it does and a note: its texts are found by its icon.
TEST_F(HeroBagViewTest, EveryShopItemsTipNamesItWithItsEffectAndNote) {
  OpenBag();
  ISysResManager* res = getSysResManager();
  CDlgChatTip& tip = dlg->m_tip;
  const std::string effectLabel = res->GetIniString(57, 600, 9);
  const std::string noteLabel = res->GetIniString(57, 600, 8);
  const int items[] = {0, 1, 2, 3, 4, 40, 41, 101, 102, 103, 104, 105, 106, 107, 108, 749};
  int entryId = 200;
  for (int itemId : items) {
    Json::Value page = herotest::Parse(PageReply(4, 1, 1, 1, ++entryId, false));
    page["items"][0]["itemID"] = itemId;
    herotest::Reply(page);
    dlg->OnBtnHeroItemClick();
    ASSERT_EQ(dlg->ItemCells().size(), 1u) << itemId;
    Press(*dlg->ItemCells()[0]);
    ASSERT_TRUE(tip.IsVisible()) << itemId;
    const int icon = res->GetShopItemIcon(itemId);
    const std::string name = res->GetIniString(7, icon, 1);
    const std::string effect = res->GetIniString(7, icon, 3);
    const std::string note = res->GetIniString(7, icon, 2);
    EXPECT_FALSE(name.empty()) << "item " << itemId << " (icon " << icon << ") has no name";
    EXPECT_FALSE(effect.empty()) << "item " << itemId << " (icon " << icon << ") has no effect";
    EXPECT_FALSE(note.empty()) << "item " << itemId << " (icon " << icon << ") has no note";
    EXPECT_EQ(CTString::GB2UTF8(tip.NameLine().GetWindowText()), name) << itemId;
    EXPECT_EQ(CTString::GB2UTF8(BodyText(tip.m_editBody).c_str()), effectLabel + effect + "\n" + noteLabel + note)
        << itemId;
  }
}

// The list's frame of a cell, lying under the cell's picture and round it.
CWndObject* FrameOf(CWndObject& cell) {
  const K5_RECT c = cell.GetClientRect();
  const int x = (c.left + c.right) / 2;
  const int y = (c.top + c.bottom) / 2;
  for (CWndObject* w : cell.GetParent()->GetChildren()) {
    if (w == &cell || !dynamic_cast<CCtrlImage*>(w)) continue;
    const K5_RECT r = w->GetClientRect();
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return w;
  }
  return nullptr;
}

// A finger lands on a cell's frame as often as on its picture (in the game
// the frame takes the touch): the tip is that cell's, in either grid.
TEST_F(HeroBagViewTest, ATouchOnACellsFrameShowsThatCellsTip) {
  OpenBag();
  ISysResManager* res = getSysResManager();
  CDlgChatTip& tip = dlg->m_tip;
  herotest::Reply(PageReply(3, 2, 1, 1, 100, true));
  CWndObject* frame = FrameOf(*dlg->EquipCells()[1]);
  ASSERT_NE(frame, nullptr);
  Press(*frame);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_EQ(std::string(tip.NameLine().GetWindowText()), std::string(res->GetIniString(11, 2, 3)) + " +1");

  herotest::Reply(PageReply(4, 2, 1, 1, 200, false));
  dlg->OnBtnHeroItemClick();
  frame = FrameOf(*dlg->ItemCells()[1]);
  ASSERT_NE(frame, nullptr);
  Press(*frame);
  ASSERT_TRUE(tip.IsVisible());
  EXPECT_STREQ(tip.NameLine().GetWindowText(), res->GetIniString(7, res->GetShopItemIcon(102), 1));
}

TEST_F(HeroBagViewTest, PublishingPutsTheSelectedEntryIntoTheChatBar) {
  // The chat input bar itself, under its id.
  testsupport::ScopedTestDialog<CDlgChat> bar(CDlgChat::IDD);
  GetUI()->CreateDialog(CDlgChat::IDD, 0);
  CDlgChat* chat = bar.Get();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(g_dlgChatInput, chat);
  chat->m_editMessage.Clear();
  OpenBag();
  herotest::Reply(PageReply(3, 2, 1, 1, 100, true));
  Press(*dlg->EquipCells()[1]);
  hudtest::Click(dlg->m_btnIssuance);
  std::string href;
  for (int i = 0; i < chat->m_editMessage.GetItemCount() && href.empty(); ++i) {
    if (const char* h = chat->m_editMessage.GetHref(i)) href = h;
  }
  EXPECT_EQ(href.rfind("event:item-", 0), 0u) << href;
  EXPECT_NE(href.find("\"id\":101"), std::string::npos) << href;

  // Nothing chosen on the grid shown: nothing is published.
  chat->m_editMessage.Clear();
  dlg->OnBtnHeroItemClick();
  hudtest::Click(dlg->m_btnIssuance);
  EXPECT_EQ(chat->m_editMessage.GetItemCount(), 0);
}

}  // namespace hero_bag_test
