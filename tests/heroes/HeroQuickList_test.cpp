// The quick hero list (columns, the march countdown on the device clock,
// choosing a hero) and the hero cell of the pick lists.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "TavernTestSupport.h"
#include "core/SysResManager.h"
#include "heroes/DlgChildHeroList.h"
#include "heroes/DlgHeroQuickList.h"
#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "platform/Clock.h"
#include "ui/Caption.h"

namespace hero_quick_list_test {

// Heroes: marching with time left, without an end time, at home with an
// end time already past, injured of kind 2.
std::string Heroes(int64_t now) {
  // Hero 1 carries its endTime as quoted digits and hero 3 as a bare integer, so one reply covers
  // both forms. Both are offsets from now: +65 must read 00:01:05, while -30 has already run out.
  return R"({"op":402,"heroes":[
    {"id":1,"name":"Lan","type":2,"lv":12,"power":340,"status":1,
     "troop":{"status":2,"cityID":3,"targetID":5,"soldierNum":450},"endTime":")" +
         std::to_string(now + 65) + R"("},
    {"id":2,"name":"Wei","lv":7,"power":180,"troop":{"status":0,"cityID":3,"soldierNum":300}},
    {"id":3,"name":"Zhou","lv":3,"power":90,"troop":{"status":0,"cityID":4,"soldierNum":10},"endTime":)" +
         std::to_string(now - 30) + R"(},
    {"id":4,"name":"Mu","type":2,"lv":9,"status":2,"troop":{"status":0,"cityID":4}}]})";
}

// The dialog is made and shown before each test, since a hidden list takes no replies.
class QuickListTest : public taverntest::ArtSuite {
 protected:
  void SetUp() override {
    taverntest::ArtSuite::SetUp();
    dlg = hudtest::Make<CDlgHeroQuickList>(CDlgHeroQuickList::IDD);
    ASSERT_NE(dlg, nullptr);
    GetUI()->SetShow(dlg->GetHandle(), true, true);
  }
  // GetItemText may give null, and building a std::string from null is undefined; an empty text
  // fails the comparison instead.
  std::string Cell(int row, int col) {
    const char* text = dlg->m_list.GetItemText(row, col);
    return text ? text : "";
  }
  // A cell that holds no static control gives 0, which matches none of the literal colours
  // expected below, so a missing cell fails the check too.
  unsigned Colour(int row, int col) {
    auto* st = dynamic_cast<CCtrlStatic*>(dlg->m_list.GetColObj(row, col));
    return st ? st->m_dwColor : 0;
  }
  // The countdown texts are checked after a paint, so a test that moves the clock must call this
  // before it reads column 7 again.
  void Paint() { dlg->DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}); }
  CDlgHeroQuickList* dlg = nullptr;
};

SHARES_A_PROCESS(QuickListTest);

TEST_F(QuickListTest, TheColumnsAndTheMarchCountdownOnTheDeviceClock) {
  ISysResManager* res = getSysResManager();
  // The end times come from the same clock that the countdown is measured against, so exactly 65
  // seconds are left on row 0.
  herotest::Reply(Heroes(platform::WallClockSeconds()));
  ASSERT_EQ(dlg->m_list.GetRowCount(), 4);
  ASSERT_EQ(dlg->m_list.GetColCount(), 8);
  EXPECT_EQ(Cell(0, 1), "Lan");
  // Hero 1 has type 2, while hero 2 has no type at all and falls back to white.
  EXPECT_EQ(Colour(0, 1), 0xFFFF00u);
  EXPECT_EQ(Colour(1, 1), 0xFFFFFFu);
  EXPECT_EQ(Colour(3, 1), 0x808080u);  // injured, whatever its kind
  EXPECT_EQ(Cell(0, 2), "12");
  // The record has status 1 and troop status 2, yet the text is that of state 3: the column shows
  // a state worked out from the record, not either raw number.
  EXPECT_EQ(Cell(0, 3), std::string(res->GetHeroStateName(3)));
  EXPECT_EQ(Cell(0, 4), "340");
  // The soldier count sits inside troop, not beside level and power.
  EXPECT_EQ(Cell(0, 5), "450");
  EXPECT_EQ(Cell(3, 4), "0");  // a missing number counts as 0
  EXPECT_NE(dlg->m_list.GetColObj(0, 0), nullptr);
  // A marching hero shows its target in red, the others their city.
  EXPECT_EQ(Cell(0, 6), res->GetCityName(5));
  EXPECT_EQ(Colour(0, 6), CDlgHeroQuickList::kColourTarget);
  EXPECT_EQ(Cell(1, 6), res->GetCityName(3));
  EXPECT_EQ(Colour(1, 6), CDlgHeroQuickList::kColourCity);

  EXPECT_EQ(Cell(0, 7), "00:01:05");
  EXPECT_EQ(Cell(1, 7), "--");
  EXPECT_EQ(Cell(2, 7), "00:00:00");  // past already, never a wrapped time
  Paint();
  EXPECT_EQ(Cell(0, 7), "00:01:05");  // no second has passed
  platform::ClockAdvanceMs(1000);
  Paint();
  EXPECT_EQ(Cell(0, 7), "00:01:04");
  EXPECT_EQ(Cell(1, 7), "--");
  EXPECT_EQ(Cell(2, 7), "00:00:00");
  // Row 0 had 64 seconds left, so 70 more take it 6 seconds past its end; it must stop at zero.
  platform::ClockAdvanceMs(70000);
  Paint();
  EXPECT_EQ(Cell(0, 7), "00:00:00");
  EXPECT_EQ(Cell(1, 7), "--");
  // Hidden, the list neither counts nor reads replies.
  dlg->SetShow(false);
  herotest::Reply(R"({"op":402,"heroes":[{"id":9,"name":"X"}]})");
  // That reply lists a single hero, so four rows remaining shows that it was not read.
  EXPECT_EQ(dlg->m_list.GetRowCount(), 4);
}

TEST_F(QuickListTest, ChoosingARowOpensTheHeroScreenOnThatHero) {
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> screen(CDlgHeroQuickList::kDlgHeroScreen);
  herotest::Reply(Heroes(platform::WallClockSeconds()));
  // The list's selection event runs OnSelChange.
  dlg->OnSelChange();  // nothing selected
  EXPECT_EQ(screen.Get(), nullptr);
  EXPECT_TRUE(dlg->IsVisible());
  // Setting the row is enough here, as the list raises the selection event itself.
  dlg->m_list.SetSelRow(3);
  ASSERT_NE(screen.Get(), nullptr);
  EXPECT_TRUE(screen.Get()->IsVisible());
  // Code 1 carries the row index, 3, and not the id of the hero on that row, which is 4.
  EXPECT_EQ(screen.Get()->params, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_FALSE(dlg->IsVisible());
}

class QuickListRequestTest : public taverntest::ServerSuite {};

SHARES_A_PROCESS(QuickListRequestTest);

TEST_F(QuickListRequestTest, CodeOneWithAPointerAsksTheHeroes) {
  auto* dlg = hudtest::Make<CDlgHeroQuickList>(CDlgHeroQuickList::IDD);
  ASSERT_NE(dlg, nullptr);
  // This call has the right code without a pointer and the next has a pointer with another code;
  // neither may send request 401.
  dlg->SetParam(1, nullptr);
  dlg->SetParam(2, HeroParam(1));
  EXPECT_EQ(Sent(401), 0);
  dlg->SetParam(1, HeroParam(1));
  EXPECT_EQ(Sent(401), 1);
}

class HeroCellTest : public taverntest::ArtSuite {
 protected:
  // The numbers all differ, so a value shown in the wrong control fails its check.
  static HERO_INFO Card(int id, const char* name) {
    HERO_INFO card;
    card.strName = name;
    card.iID = id;
    card.iIcon = 2;
    card.iLv = 14;
    card.iExp = 350;
    card.iExpMax = 900;
    card.iPower = 77;
    card.iEnergy = 55;
    card.iPolitics = 61;
    card.iSoldierID = 3;
    card.iSoldierNum = 120;
    return card;
  }
  static void Paint(CDlgChildHeroList& cell) {
    cell.DoPaintForeground({0, 0}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0});
  }
};

SHARES_A_PROCESS(HeroCellTest);

TEST_F(HeroCellTest, TheCardFillsTheCellAndOnlyTheSelectedRowIsTicked) {
  CMyListCtrl list;
  list.Create({0, 0, 640, 400}, 0, nullptr);
  list.SetColCount(1, nullptr, 110);
  std::vector<CDlgChildHeroList*> cells;
  for (int i = 0; i < 2; ++i) {
    auto* cell = new CDlgChildHeroList;
    cell->SetOwnerList(&list);
    ASSERT_TRUE(AppendRowDialog(list, cell, CDlgChildHeroList::IDD));
    HERO_INFO card = Card(40 + i, i ? "Mo" : "Lan");
    // The card dies at the end of each pass, yet GetCard is read after the loop, so the cell has
    // to keep its own copy rather than this pointer.
    cell->SetParam(1, &card);
    cells.push_back(cell);
  }
  CDlgChildHeroList& first = *cells[0];
  EXPECT_STREQ(first.m_stName.GetWindowText(), "Lan");
  EXPECT_STREQ(first.m_stLevel.GetWindowText(), "14");
  EXPECT_STREQ(first.m_stExp.GetWindowText(), "350/900");
  EXPECT_STREQ(first.m_stPower.GetWindowText(), "77");
  EXPECT_STREQ(first.m_stEnergy.GetWindowText(), "55");
  EXPECT_STREQ(first.m_stPolitics.GetWindowText(), "61");
  // The soldier's name is looked up by iSoldierID (3) and followed by iSoldierNum (120). The
  // expected text is converted because the control holds GB18030, not UTF-8.
  EXPECT_EQ(std::string(first.m_stSoldiers.GetWindowText()),
            Utf8ToGb18030((std::string(getSysResManager()->GetIniString(5, 3, 1)) + " (120)").c_str()));
  // The frame numbers come from the card: iIcon 2 for the portrait, iSoldierID 3 for the soldier.
  EXPECT_TRUE(ShowsAtlas(first.m_imgPortrait, 6, 2));
  EXPECT_TRUE(ShowsAtlas(first.m_imgSoldier, 55, 3));
  EXPECT_EQ(first.GetCard().iID, 40);

  list.SetSelRow(1);
  for (CDlgChildHeroList* cell : cells) Paint(*cell);
  EXPECT_FALSE(cells[0]->m_chkSelected.GetChecked());
  EXPECT_TRUE(cells[1]->m_chkSelected.GetChecked());
  // Moving the selection back shows that a tick is also removed, not just set.
  list.SetSelRow(0);
  for (CDlgChildHeroList* cell : cells) Paint(*cell);
  EXPECT_TRUE(cells[0]->m_chkSelected.GetChecked());
  EXPECT_FALSE(cells[1]->m_chkSelected.GetChecked());

  // The portrait opens the hero's information.
  testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> info(CDlgChildHeroList::kDlgHeroInfo);
  hudtest::Click(cells[1]->m_imgPortrait);
  ASSERT_NE(info.Get(), nullptr);
  EXPECT_TRUE(info.Get()->IsVisible());
  // The value is the hero's id, 40 + 1 = 41, not row 1.
  EXPECT_EQ(info.Get()->params, (std::vector<std::pair<int, int>>{{233, 41}}));
  // Other codes and a missing card change nothing.
  cells[1]->SetParam(2, &first);
  cells[1]->SetParam(1, nullptr);
  EXPECT_EQ(cells[1]->GetCard().iID, 41);
}

}  // namespace hero_quick_list_test
