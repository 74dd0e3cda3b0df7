// The battlefield troop panel: the icon column shows the soldier type icon
// of each troop of the battle record from the top, troops whose type has
// no icon leave the last rows empty; the top bar counts the soldiers; the
// other bars are laid out and their buttons do nothing.
#include <gtest/gtest.h>

#include <vector>

#include "../nation/NationTestSupport.h"
#include "SharedProcess.h"
#include "battle/DlgTransFersWillBottom.h"
#include "battle/DlgTransFersWillList.h"
#include "battle/DlgTransFersWillQuit.h"
#include "battle/DlgTransFersWillRight.h"
#include "battle/DlgTransFersWillTop.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"

namespace troop_panel_test {

void SetTroops(const std::vector<std::pair<int, int>>& typeAndSoldiers) {
  std::vector<bf_troops>& troops = Vela_GLOBAL_DATA::m_battleJson.field.troops;
  troops.clear();
  for (const auto& t : typeAndSoldiers) {
    bf_troops troop;
    troop.soldierType = t.first;
    troop.soldierNum = t.second;
    troops.push_back(troop);
  }
}

class TroopPanelTest : public nationtest::ArtSuite {};

SHARES_A_PROCESS(TroopPanelTest);

TEST_F(TroopPanelTest, IconsFillTheRowsFromTheTopAndTroopsWithoutOneLeaveTheLastRowsEmpty) {
  auto* right = hudtest::Make<CDlgTransFersWillRight>(CDlgTransFersWillRight::IDD);
  ASSERT_NE(right, nullptr);
  ASSERT_GT(getSysResManager()->getSpriteAtlasFrameCount(CDlgTransFersWillRight::kSoldierAtlas), 3);
  // The second troop's type has no frame in the atlas.
  SetTroops({{2, 100}, {-1, 50}, {3, 25}});
  right->SetParam(0, nullptr);  // not its code
  EXPECT_EQ(right->m_listIcons.GetRowCount(), 0);
  right->SetParam(CDlgTransFersWillRight::kCodeFill, nullptr);
  ASSERT_EQ(right->m_listIcons.GetRowCount(), 3);
  IImageObj* picture = nullptr;
  tagRECT want{0, 0, 0, 0};
  for (int row = 0; row < 2; ++row) {
    auto* icon = dynamic_cast<CCtrlImageEx*>(right->m_listIcons.GetColObj(row, 0));
    ASSERT_NE(icon, nullptr) << row;
    ASSERT_TRUE(getSysResManager()->getSpriteAtlasFrame(CDlgTransFersWillRight::kSoldierAtlas, row == 0 ? 2 : 3,
                                                        picture, want));
    EXPECT_EQ(icon->m_pImage, picture);
    EXPECT_EQ(icon->m_rcSrc.left, want.left) << row;
    EXPECT_EQ(icon->m_rcSrc.top, want.top) << row;
    const K5_RECT cell = icon->GetClientRect();
    EXPECT_EQ(cell.right - cell.left, want.right) << row;
    EXPECT_EQ(cell.bottom - cell.top, want.bottom) << row;
  }
  EXPECT_EQ(right->m_listIcons.GetColObj(2, 0), nullptr);

  // A record without troops empties the column.
  SetTroops({});
  right->SetParam(CDlgTransFersWillRight::kCodeFill, nullptr);
  EXPECT_EQ(right->m_listIcons.GetRowCount(), 0);
}

TEST_F(TroopPanelTest, TheTopBarCountsTheSoldiersOfAllTroopsAndTheShellsDoNothing) {
  auto* top = hudtest::Make<CDlgTransFersWillTop>(CDlgTransFersWillTop::IDD);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetTotal(), 0);
  SetTroops({{2, 100}, {9, 50}, {3, 25}});
  top->SetParam(1, nullptr);
  EXPECT_EQ(top->GetTotal(), 0);
  top->SetParam(CDlgTransFersWillTop::kCodeCount, nullptr);
  EXPECT_EQ(top->GetTotal(), 175);
  EXPECT_STREQ(top->m_stTotal.GetWindowText(), "175");
  SetTroops({});
  top->SetParam(CDlgTransFersWillTop::kCodeCount, nullptr);
  EXPECT_STREQ(top->m_stTotal.GetWindowText(), "0");

  // The other three are laid out; their buttons and codes change nothing.
  auto* bottom = hudtest::Make<CDlgTransFersWillBottom>(CDlgTransFersWillBottom::IDD);
  auto* list = hudtest::Make<CDlgTransFersWillList>(CDlgTransFersWillList::IDD);
  auto* quit = hudtest::Make<CDlgTransFersWillQuit>(CDlgTransFersWillQuit::IDD);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(quit, nullptr);
  for (CMyUIButton& button : bottom->m_btns) button.m_OnClick();
  quit->m_btnSave.m_OnClick();
  quit->m_btnExit.m_OnClick();
  bottom->SetParam(1, nullptr);
  list->SetParam(1, nullptr);
  EXPECT_EQ(list->m_list.GetRowCount(), 0);
  EXPECT_STREQ(top->m_stTotal.GetWindowText(), "0");
}

}  // namespace troop_panel_test
