// Sortable list titles: the order of repeated clicks, the marker moving
// between columns, and columns that cannot be registered.
#include "ui/ListCtrlHeaderMgr.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "core/MultLangController.h"
#include "ui/CtrlList.h"
#include "ui/TString.h"

namespace listctrlheadermgr_test {

using namespace uitest;

class HeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    getIMultLangController()->SetCurLangID(2);  // English markers
    Place(m_list, 1, {0, 0, 400, 300}, nullptr);
    const int widths[4] = {100, 100, 100, 100};
    m_list.SetColCount(4, widths, 20);
    // CreateTitle takes char pointers, so the titles are writable arrays and not literals.
    char a[] = "A", b[] = "B", c[] = "C", d[] = "D";
    char* titles[] = {a, b, c, d};
    m_list.CreateTitle(titles, nullptr, 0xFFFFFF);
    m_mgr.SetListCtrl(&m_list);
    // Columns 0 and 1 stay unregistered. Both keys are ten times their column number, which Click
    // relies on when it checks the key.
    m_mgr.AddHeaderInfo(2, 20);
    m_mgr.AddHeaderInfo(3, 30);
  }
  int Click(int col) {
    // -1 is not a registered key, so a click that left key unset would fail the check below.
    int key = -1, order = -1;
    EXPECT_TRUE(m_mgr.ClickListCtrlHeader(col, key, order));
    EXPECT_EQ(key, col * 10);
    return order;
  }
  std::string Title(int col) {
    std::string title;
    m_list.GetHeaderTitle(col, title);
    // The list hands back GB text, while the expected titles are UTF-8.
    return CTString::GB2UTF8(title.c_str());
  }

  testsupport::RecordingUIRenderer m_r;
  CCtrlList m_list;
  CListCtrlHeaderMgr m_mgr;
};

SHARES_A_PROCESS(HeaderTest);

TEST_F(HeaderTest, TheSameColumnFlipsTheOrderAndAnotherStartsAt2) {
  EXPECT_EQ(Click(2), 2);
  EXPECT_EQ(Click(2), 1);
  EXPECT_EQ(Click(2), 2);
  EXPECT_EQ(Click(3), 2);
  // Column 2 last stood at 2, so a remembered order would flip to 1 here. Moving to another column
  // forgets it.
  EXPECT_EQ(Click(2), 2);
}

TEST_F(HeaderTest, TheMarkerFollowsTheClickedColumn) {
  const std::string down = getIMultLangController()->get_SysResStringByID(57040061);
  const std::string up = getIMultLangController()->get_SysResStringByID(57040062);
  // An empty marker would make the marked and the bare title equal, and the checks below would
  // prove nothing.
  ASSERT_FALSE(down.empty());
  Click(2);
  EXPECT_EQ(Title(2), "C" + down);
  Click(2);
  EXPECT_EQ(Title(2), "C" + up);
  Click(3);
  EXPECT_EQ(Title(2), "C");
  EXPECT_EQ(Title(3), "D" + down);
}

TEST_F(HeaderTest, UnregisteredColumnsAndTitlelessListsAreRefused) {
  Click(2);
  int key = 7, order = 7;
  EXPECT_FALSE(m_mgr.ClickListCtrlHeader(0, key, order));
  EXPECT_EQ(key, 7);
  EXPECT_EQ(order, 7);
  EXPECT_NE(Title(2), "C");  // the marker stays

  // This list has columns but no CreateTitle call, so the click is refused although column 1 is
  // registered.
  CCtrlList bare;
  Place(bare, 2, {0, 0, 100, 100}, nullptr);
  const int widths[2] = {50, 50};
  bare.SetColCount(2, widths, 20);
  CListCtrlHeaderMgr mgr;
  mgr.SetListCtrl(&bare);
  mgr.AddHeaderInfo(1, 5);
  EXPECT_FALSE(mgr.ClickListCtrlHeader(1, key, order));
  CListCtrlHeaderMgr none;
  EXPECT_FALSE(none.ClickListCtrlHeader(1, key, order));
}

}  // namespace listctrlheadermgr_test
