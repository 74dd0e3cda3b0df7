// The combo box and its drop-down list: opening and closing, choosing a
// row, click-and-confirm, removing rows with undo on cancel and report on
// OK, a list taller than the screen, and where a long choice shows from.
#include "ui/CtrlComboBox.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"

namespace ctrlcombobox_test {

using namespace uitest;

class RemovalLog : public IRemoveItemNotify {
 public:
  void NotifyRemoveItem(std::vector<int> rows) override { removed = rows; }
  void Reset() override { ++resets; }
  std::vector<int> removed;
  int resets = 0;
};

class ComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_r.screenWidth = 480;
    m_r.screenHeight = 320;
    m_r.AddImage("del", {{20, 20}});
    Place(m_dlg, 1, {0, 0, 300, 100}, nullptr);
    Place(m_combo, 2, {10, 10, 210, 40}, &m_dlg);
    m_combo.m_OnSelChanged.bind([this] { ++m_changes; });
    m_combo.m_OnSelOK.bind([this] { ++m_oks; });
    m_combo.SetNotifyCtrl(&m_removals);
  }
  CCtrlComboBoxList& List() { return m_combo.m_dropList; }
  void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  void TapWnd(CWndObject& wnd) {
    const K5_POS at = CWndObject::PointToScreen(&wnd, {wnd.GetWidth() / 2, wnd.GetHeight() / 2});
    Tap(at.x, at.y);
  }
  // A tap on a cell of the drop list's rows.
  void TapRow(int row, int col) {
    CCtrlList& rows = List().m_listRows;
    CWndObject* cell = rows.GetColObj(row, col);
    ASSERT_NE(cell, nullptr);
    const K5_POS at = CWndObject::PointToScreen(cell, {cell->GetWidth() / 2, cell->GetHeight() / 2});
    Tap(at.x, at.y - rows.GetDataView().GetViewPos().y);
  }
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) m_combo.Append(("row" + std::to_string(i)).c_str());
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    CCtrlList& rows = List().m_listRows;
    for (int r = 0; r < rows.GetRowCount(); ++r) texts.push_back(rows.GetItemText(r, 1));
    return texts;
  }

  testsupport::RecordingUIRenderer m_r;
  LoggingDlg m_dlg;
  CCtrlComboBox m_combo;
  RemovalLog m_removals;
  int m_changes = 0;
  int m_oks = 0;
};

SHARES_A_PROCESS(ComboTest);

TEST_F(ComboTest, AReadOnlyComboOpensOnItsTextAndOnItsButton) {
  AddRows(3);
  EXPECT_FALSE(List().IsVisible());
  Tap(50, 25);  // the text
  EXPECT_TRUE(List().IsVisible());
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), nullptr) << "a chooser's text took the caret";
  EXPECT_EQ(List().GetParent(), &CWndApp::GetApp()->GetRootWnd());
  Tap(200, 25);  // the button closes it again
  EXPECT_FALSE(List().IsVisible());
  Tap(200, 25);
  EXPECT_TRUE(List().IsVisible());
  // Touching any window outside the open list closes it.
  Tap(250, 80);
  EXPECT_FALSE(List().IsVisible());
}

// Only a combo the player types into takes the caret, and with it the
// keyboard's text; a chooser's field takes neither.
TEST_F(ComboTest, OnlyATypedComboTakesTheCaret) {
  for (const bool typed : {false, true}) {
    m_combo.SetComboReadOnly(!typed);
    m_combo.SetWindowText("World");
    Tap(50, 25);
    EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit() == &m_combo.m_editText, typed) << typed;
    EXPECT_EQ(m_combo.m_editText.IsReadOnly(), !typed) << typed;
    Tap(250, 80);  // elsewhere: the caret and the list go
  }
}

TEST_F(ComboTest, ChoosingARowChecksItAndTakesItsText) {
  AddRows(3);
  Tap(200, 25);
  TapRow(1, 1);
  EXPECT_EQ(m_combo.GetText(), "row1");
  EXPECT_EQ(List().GetSelRow(), 1);
  EXPECT_TRUE(static_cast<CCtrlCheckBox*>(List().m_listRows.GetColObj(1, 0))->GetChecked());
  EXPECT_EQ(m_changes, 1);
  EXPECT_TRUE(List().IsVisible());
  TapRow(2, 1);
  EXPECT_FALSE(static_cast<CCtrlCheckBox*>(List().m_listRows.GetColObj(1, 0))->GetChecked());
  // Setting the text chooses the matching row without confirming anything.
  m_combo.SetWindowText("row0");
  EXPECT_EQ(List().GetSelRow(), 0);
  EXPECT_EQ(m_oks, 0);
  EXPECT_EQ(List().SearchSelItem(""), -1);
  EXPECT_EQ(List().SearchSelItem("none"), -1);
}

TEST_F(ComboTest, ClickAndConfirmClosesOnTheFirstTouch) {
  List().m_bClickAndConfirm = true;
  AddRows(3);
  Tap(200, 25);
  TapRow(2, 1);
  EXPECT_FALSE(List().IsVisible());
  EXPECT_EQ(m_changes, 1);
  EXPECT_EQ(m_oks, 1);
  EXPECT_EQ(m_combo.GetText(), "row2");
  // The row already chosen confirms too.
  Tap(200, 25);
  TapRow(2, 1);
  EXPECT_FALSE(List().IsVisible());
  EXPECT_EQ(m_oks, 2);
}

TEST_F(ComboTest, RemovedRowsComeBackOnCancelAndAreReportedOnOK) {
  List().SetDelItemBtnAni("del", enBGMODE_FIX);
  AddRows(6);
  Tap(200, 25);
  TapRow(2, 2);  // the delete buttons
  TapRow(3, 2);  // row 4 before the first removal
  EXPECT_EQ(Texts(), (std::vector<std::string>{"row0", "row1", "row3", "row5"}));
  EXPECT_NE(m_combo.GetText(), "row2");  // a delete button chooses nothing
  TapWnd(List().m_btnCancel);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"row0", "row1", "row2", "row3", "row4", "row5"}));
  EXPECT_TRUE(m_removals.removed.empty());
  EXPECT_EQ(m_removals.resets, 1);

  Tap(200, 25);
  TapRow(2, 2);
  TapRow(3, 2);
  TapWnd(List().m_btnOK);
  EXPECT_EQ(m_removals.removed, (std::vector<int>{2, 3}));
  EXPECT_EQ(m_removals.resets, 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"row0", "row1", "row3", "row5"}));
  EXPECT_TRUE(List().GetRemoved().empty());
}

TEST_F(ComboTest, AListTallerThanTheScreenIsCappedAndScrolls) {
  AddRows(30);
  EXPECT_EQ(List().GetHeight(), 320);
  EXPECT_EQ(List().GetClientRect().top, 0);
  EXPECT_EQ(List().GetClientRect().left, 10);  // under its combo's left edge
  CListDataView& pane = List().m_listRows.GetDataView();
  K5_RECT content;
  pane.GetViewRect(content);
  EXPECT_GT(content.bottom, pane.GetHeight());
  pane.MouseDragHandler(&pane, 0, -50, nullptr);
  EXPECT_EQ(pane.GetViewPos().y, 50);
}

// The list opens beside its combo, below it where it fits there whole,
// else above it, within the screen, as wide as its widest choice.
TEST_F(ComboTest, TheListOpensBesideItsComboWithEveryChoiceWhole) {
  struct Case {
    const char* name;
    K5_RECT combo;
    bool below;
  };
  const Case cases[] = {
      {"top left", {10, 10, 110, 40}, true},
      {"bottom left", {10, 280, 110, 310}, false},
      {"bottom right", {420, 280, 470, 310}, false},
  };
  m_dlg.SetClientRect({0, 0, 480, 320});
  m_combo.Append("World");
  m_combo.Append("A choice much wider than its combo");
  for (const Case& c : cases) {
    m_combo.SetClientRect(c.combo);
    Tap(c.combo.left + 5, c.combo.top + 5);
    ASSERT_TRUE(List().IsVisible()) << c.name;
    const K5_RECT l = List().GetClientRect();
    EXPECT_EQ(c.below ? l.top : l.bottom, c.below ? c.combo.bottom : c.combo.top) << c.name;
    EXPECT_TRUE(l.left < c.combo.right && c.combo.left < l.right) << c.name;
    EXPECT_TRUE(l.left >= 0 && l.top >= 0 && l.right <= 480 && l.bottom <= 320) << c.name;
    for (int row = 0; row < 2; ++row) {
      int w = 0, h = 0;
      CWndObject::GetStringWidth(List().m_listRows.GetItemText(row, 1), List().GetFontSize(), w, h);
      EXPECT_LE(w, List().m_listRows.GetColObj(row, 1)->GetWidth()) << c.name << ": row " << row << " cut";
    }
    Tap(c.combo.left + 5, c.combo.top + 5);
    EXPECT_FALSE(List().IsVisible()) << c.name;
  }
}

// A field the player types into keeps its end (the caret) in view; one the
// player only picks into shows its choice from the start, whatever the
// field's width cuts at the end.
TEST_F(ComboTest, APickOnlyFieldShowsALongChoiceFromItsStart) {
  const std::string longChoice(80, 'W');
  m_combo.m_bComboReadOnly = false;
  m_combo.SetWindowText(longChoice.c_str());
  EXPECT_GT(m_combo.m_editText.GetViewPos().x, 0);
  m_combo.m_bComboReadOnly = true;
  m_combo.SetWindowText("W");
  m_combo.SetWindowText(longChoice.c_str());
  EXPECT_EQ(m_combo.m_editText.GetViewPos().x, 0);
}

}  // namespace ctrlcombobox_test
