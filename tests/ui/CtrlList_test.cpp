/*
 * Exercises a scrolling table of text, pictures and windows by building rows, tapping and dragging
 * on it, and then reading back cell boxes, colours, scroll positions and the calls the renderer
 * recorded. Columns have to be set before rows can be inserted, and a cell's control exists once a
 * value or a window has been put into it. Rows scroll in a data view, while titles live in a view
 * of their own that follows the rows sideways. A second group of tests checks how a caption is
 * shrunk and cut to its width, first on a single label and then in the table's cells and titles.
 */
#include "ui/CtrlList.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "ui/CtrlButton.h"

namespace ctrllist_test {

using namespace uitest;

class CtrlListTest : public ::testing::Test {
 protected:
  // The list sits at the dialog's origin, so the positions tapped are also positions in the list.
  // The columns start at x 0, 100 and 180 and fill the width of 300 exactly; with rows 20 high,
  // ten fit in the height of 200.
  void SetUp() override {
    m_r.AddImage("cell", {{8, 8}});
    m_r.AddImage("sel", {{8, 8}});
    m_r.AddImage("icon", {{10, 10}});
    Place(m_dlg, 1, {0, 0, 1024, 768}, nullptr);
    Place(m_list, 2, {0, 0, 300, 200}, &m_dlg);
    const int widths[] = {100, 80, 120};
    m_list.SetColCount(3, widths, 20);
    m_list.SetContentAni("cell");
    m_list.SetSelBgAni("sel");
    m_list.m_OnSelChange.bind([this] { ++m_selChanges; });
  }
  // Fills columns 0 and 1 and leaves column 2 empty, which several tests rely on. Each row's text
  // carries the index it was inserted at, so "r21" still identifies that row after others have
  // been deleted or moved.
  void Rows(int n) {
    for (int i = 0; i < n; ++i) {
      const int row = m_list.InsertRow();
      m_list.SetColValue(row, 0, ("r" + std::to_string(row)).c_str(), false);
      m_list.SetColValue(row, 1, "x", false);
    }
  }
  void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  // The cast is unchecked, so the cell must hold a text: an empty cell or a picture cell can't be
  // asked for its colour here.
  unsigned Colour(int row, int col) {
    return static_cast<CCtrlStatic*>(m_list.GetColObj(row, col))->m_dwColor;
  }

  // Declared before the windows, so the renderer is constructed first and destroyed last, and the
  // windows can use it for their whole life.
  testsupport::RecordingUIRenderer m_r;
  LoggingDlg m_dlg;
  CCtrlList m_list;
  int m_selChanges = 0;
};

SHARES_A_PROCESS(CtrlListTest);

TEST_F(CtrlListTest, AListWithoutColumnsRefusesRows) {
  CCtrlList empty;
  Place(empty, 3, {0, 0, 100, 100}, &m_dlg);
  EXPECT_EQ(empty.InsertRow(), -1);
  tagRowAtt row;
  EXPECT_EQ(empty.InsertRow(0, &row), -1);
  EXPECT_EQ(empty.GetItemText(0, 0), nullptr);
}

TEST_F(CtrlListTest, CellsArePlacedByColumnWidthsAndAlignments) {
  m_list.SetValueHerAlign(1, 2);
  m_list.SetValueVerAlign(1, 2);
  Rows(2);
  m_list.SetColValue(1, 1, "icon", true);
  const K5_RECT text = m_list.GetColObj(1, 0)->GetClientRect();
  EXPECT_EQ((std::vector<int>{text.left, text.top, text.right, text.bottom}), (std::vector<int>{0, 20, 100, 40}));
  const K5_RECT icon = m_list.GetColObj(1, 1)->GetClientRect();
  EXPECT_EQ((std::vector<int>{icon.left, icon.top, icon.right, icon.bottom}), (std::vector<int>{170, 30, 180, 40}));
  EXPECT_EQ(m_list.GetItemText(1, 1), nullptr);  // an image cell has no text
  EXPECT_STREQ(m_list.GetItemText(1, 0), "r1");
  K5_RECT v;
  m_list.GetDataView().GetViewRect(v);
  EXPECT_EQ((std::vector<int>{v.right, v.bottom}), (std::vector<int>{300, 40}));
  m_list.SetColWidth(0, 50);  // later cells move left, contents keep their size
  EXPECT_EQ(m_list.GetColObj(1, 1)->GetClientRect().left, 120);
  EXPECT_EQ(m_list.GetColWidth(7), 0);
}

// A cell's text lies between the sides of the frame its picture draws, in
// every column's alignment, after a column changes width, and in the titles
// framed alike: a letter's stroke on the rim beside it read as part of the
// rim ("10" as "1(").
TEST_F(CtrlListTest, ATextKeepsOffTheSidesOfItsCellsFrame) {
  char a[] = "Rank", b[] = "Manors", c[] = "Troops";
  char* titles[] = {a, b, c};
  m_list.CreateTitle(titles, "cell", 0xFFFFFF);
  m_list.SetValueHerAlign(1, 2);
  // With this fill the texts move in by 3 pixels on each side: column 1, at 100..180, gives its
  // text 103..177. The titles were created before the call and are held to the same inset below.
  m_list.SetValBgFillType(enBGMODE_NINESPLIT, 4);
  Rows(1);
  const auto box = [](const CWndObject* wnd) {
    const K5_RECT r = wnd->GetClientRect();
    return std::vector<int>{r.left, r.top, r.right, r.bottom};
  };
  EXPECT_EQ(box(m_list.GetColObj(0, 0)), (std::vector<int>{3, 0, 97, 20}));
  EXPECT_EQ(box(m_list.GetColObj(0, 1)), (std::vector<int>{103, 0, 177, 20}));
  m_list.SetColWidth(0, 50);
  EXPECT_EQ(box(m_list.GetColObj(0, 0)), (std::vector<int>{3, 0, 47, 20}));
  EXPECT_EQ(box(m_list.GetColObj(0, 1)), (std::vector<int>{53, 0, 127, 20}));
  const auto& header = m_list.GetTitleView().GetChildren();
  // Searched for by its caption because the title view's children are not assumed to be texts or
  // to come in column order.
  const auto title = std::find_if(header.begin(), header.end(), [](CWndObject* w) {
    auto* st = dynamic_cast<CCtrlStatic*>(w);
    return st && std::string(st->GetWindowText()) == "Manors";
  });
  ASSERT_NE(title, header.end());
  // Still measured from x 100 although column 0 is now 50 wide: SetColWidth has moved the cells,
  // while the title stays where it was placed.
  EXPECT_EQ(box(*title), (std::vector<int>{103, 0, 177, 20}));
}

// A picture larger than its cell (the large screen's art in the small
// screen's rows) shrinks into the cell, keeping its proportions; one that
// fits keeps its own size.
TEST_F(CtrlListTest, APictureLargerThanItsCellShrinksIntoIt) {
  m_r.AddImage("tall", {{40, 60}});
  m_r.AddImage("wide", {{160, 10}});
  m_list.SetValueHerAlign(1, 1);
  m_list.SetValueVerAlign(1, 1);
  Rows(2);
  struct Case {
    const char* image;
    std::vector<int> box;  // left, top, right, bottom in the list's rows
  };
  // The cell is 100..180 by 20..40. "tall" is scaled by 20/60 to 13 x 20 and "wide" by 80/160 to
  // 80 x 5; centring then rounds down, as in 100 + (80 - 13) / 2 = 133. Setting all three in one
  // cell also shows that each picture is sized from its own image, not from the box of the one
  // before.
  for (const Case& c : {Case{"tall", {133, 20, 146, 40}}, Case{"wide", {100, 27, 180, 32}},
                        Case{"icon", {135, 25, 145, 35}}}) {
    m_list.SetColValue(1, 1, c.image, true);
    const K5_RECT r = m_list.GetColObj(1, 1)->GetClientRect();
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), c.box) << c.image;
  }
}

// Row r covers y from 20r + 1 to 20r + 20, so 20 still maps to row 0 and 21 to row 1. Y 0 and
// anything past the last row give -1, and x 301 lies beyond the 300 pixels of columns.
TEST_F(CtrlListTest, TheFirstPixelOfARowBelongsToTheRowAbove) {
  Rows(3);
  int row, col;
  const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {20, 0}, {21, 1}, {60, 2}, {61, -1}};
  for (auto [y, expected] : cases) {
    m_list.GetDataView().MapPoint({150, y}, row, col);
    EXPECT_EQ(row, expected) << "y " << y;
    EXPECT_EQ(col, 1);
  }
  m_list.GetDataView().MapPoint({301, 5}, row, col);
  EXPECT_EQ(col, -1);
}

// The callback reports a change of selection, not a tap, so tapping the selected row again leaves
// the count at 1. Moving the selection has to repaint two rows: the old one returns to the normal
// colour, and the new one is coloured in its other columns too, not just the tapped one.
TEST_F(CtrlListTest, ClickingACellSelectsTheRowOnce) {
  Rows(3);
  Tap(50, 25);
  EXPECT_EQ(m_list.GetSelRow(), 1);
  EXPECT_EQ(m_selChanges, 1);
  Tap(50, 25);
  EXPECT_EQ(m_selChanges, 1);
  EXPECT_EQ(Colour(1, 0), 0xFF0000u);  // the selected colour
  EXPECT_EQ(Colour(0, 0), 0xD2C2B2u);
  Tap(50, 5);
  EXPECT_EQ(m_selChanges, 2);
  EXPECT_EQ(Colour(1, 0), 0xD2C2B2u);
  EXPECT_EQ(Colour(0, 1), 0xFF0000u);
}

TEST_F(CtrlListTest, RowSelectionShowsTheSelectionImageThroughTheCells) {
  Rows(2);
  Tap(50, 25);
  m_r.Take();
  CWndApp::GetApp()->Paint();
  const auto calls = m_r.Take();
  // Row 0: three cell images; row 1: its row image with the selection image.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "showex sel f0 at 0,20 src 0,0,8,8 size 300,20"), calls.end());
  // Three is one picture per column of row 0, its empty third cell included. If the selected row
  // still drew its own cell pictures over the selection image, the count would be 6.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("cell") != std::string::npos; }),
            3);
}

// Without row selection, a tap on another column of the same row counts as a new selection, hence
// two changes. The cell left behind gets its normal colour back even though its row is still the
// selected one.
TEST_F(CtrlListTest, CellModeMovesTheHighlightBetweenColumns) {
  m_list.m_bRowSel = false;
  Rows(2);
  Tap(50, 5);
  Tap(150, 5);
  EXPECT_EQ(m_selChanges, 2);
  EXPECT_EQ(m_list.GetSelCol(), 1);
  EXPECT_EQ(Colour(0, 0), 0xD2C2B2u);
  EXPECT_EQ(Colour(0, 1), 0xFF0000u);
}

// A cell's own colour is kept apart from the selection colour: it is covered while the row is
// selected and comes back afterwards, instead of the list's default.
TEST_F(CtrlListTest, ACellColourSurvivesSelection) {
  Rows(2);
  EXPECT_TRUE(m_list.SetCellFontColor(0, 0, 0x123456));
  EXPECT_FALSE(m_list.SetCellFontColor(0, 2, 0x123456));  // an empty cell
  Tap(50, 5);
  EXPECT_EQ(Colour(0, 0), 0xFF0000u);
  Tap(50, 25);
  EXPECT_EQ(Colour(0, 0), 0x123456u);
  EXPECT_EQ(Colour(0, 1), 0xD2C2B2u);
}

// The selected row 2 survives the deletion as row 1, but the selection is dropped rather than
// renumbered. That counts as a change, the second after the tap. An index past the end is ignored.
TEST_F(CtrlListTest, DeletingAnyRowClearsTheSelection) {
  Rows(3);
  Tap(50, 45);
  ASSERT_EQ(m_list.GetSelRow(), 2);
  m_list.DeleteRow(0);
  EXPECT_EQ(m_list.GetSelRow(), -1);
  EXPECT_EQ(m_selChanges, 2);
  EXPECT_EQ(m_list.GetRowCount(), 2);
  EXPECT_STREQ(m_list.GetItemText(0, 0), "r1");
  EXPECT_EQ(m_list.GetColObj(0, 0)->GetClientRect().top, 0);  // moved up
  m_list.DeleteRow(5);
  EXPECT_EQ(m_list.GetRowCount(), 2);
}

TEST_F(CtrlListTest, WindowsGivenWithoutOwnershipOutliveTheList) {
  Rows(1);
  // Lives on the stack, so the list must detach it when the rows go and not delete it. Passing
  // false to SetColObj is what says so; the heap-allocated button below is handed over with true.
  CCtrlButton kept;
  m_list.SetColObj(0, 2, &kept, {0, 0, 40, 16}, false);
  EXPECT_EQ(kept.GetParent(), &m_list.GetDataView());
  EXPECT_EQ(kept.GetClientRect().top, 2);  // middle of the 20-pixel row
  auto* owned = new CCtrlButton;
  m_list.SetColObj(0, 1, owned, {0, 0, 40, 16}, true);  // replaces the text, deleted by the list
  m_list.SetColValue(0, 2, nullptr, false);              // no text: the window stays
  EXPECT_EQ(m_list.GetColObj(0, 2), &kept);
  m_list.ClearAllItems();
  EXPECT_EQ(kept.GetParent(), nullptr);
  EXPECT_EQ(m_list.GetRowCount(), 0);
}

TEST_F(CtrlListTest, ARowsOwnButtonMayDeleteTheRow) {
  Rows(2);
  auto* remove = new CCtrlButton;
  m_list.SetColObj(1, 2, remove, {0, 0, 40, 16}, true);  // x 200..240, y 22..38
  // The button belongs to the row, so its own click handler removes the row it sits in. Whatever
  // runs after the callback must not count on the button or row 1 still being there, nor select
  // the row that was tapped.
  remove->m_OnClick.bind([this] { m_list.DeleteRow(1); });
  Tap(210, 30);
  EXPECT_EQ(m_list.GetRowCount(), 1);
  EXPECT_EQ(m_list.GetSelRow(), -1);
}

// RemoveRow hands the row back to the caller with its windows alive but hidden, unlike DeleteRow,
// and InsertRow takes it in again and shows them. An index past the end, such as 99, appends and
// returns the real position.
TEST_F(CtrlListTest, RemovedRowsComeBackWithInsertRow) {
  Rows(30);
  tagRowAtt* row = m_list.RemoveRow(20);
  ASSERT_NE(row, nullptr);
  // The view moves to where the row was taken out: from 240 the pane shows rows 12 to 21, which
  // include the gap's successor "r21" at index 20. For row 3 the same call ends at the top.
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 12 * 20);
  EXPECT_FALSE(row->cells[0]->m_lpObject->IsVisible());
  EXPECT_STREQ(m_list.GetItemText(20, 0), "r21");
  EXPECT_EQ(m_list.InsertRow(99, row), 29);
  EXPECT_TRUE(row->cells[0]->m_lpObject->IsVisible());
  EXPECT_STREQ(m_list.GetItemText(29, 0), "r20");
  tagRowAtt* early = m_list.RemoveRow(3);
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 0);
  m_list.InsertRow(3, early);
  EXPECT_EQ(m_list.RemoveRow(30), nullptr);
}

// Row 15 starts at 15 * 20 = 300 and can be brought to the top. Row 27 would need 540, but the
// view stops at 600 - 200 = 400, where the last row touches the bottom of the pane.
TEST_F(CtrlListTest, ScrollingToARowPutsItAtTheTopOrShowsTheEnd) {
  Rows(30);  // 600 pixels of rows in a 200-pixel pane
  m_list.ScroolToRow(15);
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 300);
  m_list.ScroolToRow(27);
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 400);
  m_list.ScroolToRow(30);  // no such row
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 400);
  m_list.SetSelRow(2);
  m_list.ScrollToSel();
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 40);
}

// The columns add up to 400 in a pane of 300 and the rows to 400 in one of 180 under the titles,
// so there is room to scroll both ways. The view moves against the finger: 30 left and 50 up give
// a position of 30,50. The titles have to take over the same x to stay above their columns.
TEST_F(CtrlListTest, DraggingScrollsTheRowsAndTheTitlesAcross) {
  const int widths[] = {200, 200};
  m_list.SetColCount(2, widths, 20);
  char a[] = "A", b[] = "B";
  char* titles[] = {a, b};
  m_list.CreateTitle(titles, "cell", 0xFFFFFF);
  Rows(20);
  EXPECT_EQ(m_list.GetDataView().GetClientRect().top, 20);
  Down(50, 50);
  Move(-30, 0);
  Move(0, -50);
  Up(20, 0);
  EXPECT_EQ(m_list.GetDataView().GetViewPos().x, 30);
  EXPECT_EQ(m_list.GetDataView().GetViewPos().y, 50);
  EXPECT_EQ(m_list.GetTitleView().GetViewPos().x, 30);
}

// Titles are handed back in the GB encoding whichever way they were set, so three UTF-8 bytes come
// back as two. Cancelling the titles gives their 20 pixels back to the rows.
TEST_F(CtrlListTest, TitlesReportTheirColumnAndKeepTheirAlignment) {
  char a[] = "A", b[] = "B", c[] = "C";
  char* titles[] = {a, b, c};
  m_list.CreateTitle(titles, "cell", 0xFFFFFF);
  ASSERT_TRUE(m_list.HasTitle());
  std::vector<int> clicked;
  m_list.m_OnTitleClick.bind([&](unsigned col, long) { clicked.push_back(static_cast<int>(col)); });
  Tap(150, 5);
  Tap(299, 5);
  EXPECT_EQ(clicked, (std::vector<int>{1, 2}));
  m_list.SetTitleVerAlign(0, 0);
  std::string title;
  EXPECT_TRUE(m_list.GetHeaderTitle(0, title));
  EXPECT_EQ(title, "A");
  m_list.SetHeaderTitleWithUTF8(0, "\xE4\xB8\xAD");
  m_list.GetHeaderTitle(0, title);
  EXPECT_EQ(title, "\xD6\xD0");
  EXPECT_FALSE(m_list.GetHeaderTitle(3, title));
  m_list.CancelTitle();
  EXPECT_FALSE(m_list.GetHeaderTitle(0, title));
  EXPECT_EQ(m_list.GetDataView().GetClientRect().top, 0);
}

TEST_F(CtrlListTest, LaterTitleAlignmentsApplyOnlyToNewTitles) {
  char a[] = "A", b[] = "B", c[] = "C";
  char* titles[] = {a, b, c};
  m_list.CreateTitle(titles, "cell", 0xFFFFFF);
  // Value 2 would put the text at the bottom, but the title already exists and is still drawn
  // centred.
  m_list.SetTitleVerAlign(0, 2);
  m_r.Take();
  m_list.GetTitleView().Paint({0, 0}, {0, 0, 1024, 768});
  const auto calls = m_r.Take();
  // Centred both ways: x (100 - 7) / 2 rounded up, y (20 - 14) / 2 - 2.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "text 'A' at 47,1 colour FFFFFF size 14 face fonts/simsun.ttc"),
            calls.end());
}

// A table's text keeps inside its cell: drawn smaller down to the floor of
// legible sizes, then cut after the last whole word that fits; a name marked
// so ends in an ellipsis after the characters that fit instead. (The test
// renderer draws a single-byte character half its size wide, a double-byte
// one its size.)
struct FitCase {
  const char* name;
  // The label's full width; the text itself gets 2 pixels less, for the outline.
  int width;
  int fontSize;
  const char* language;
  const char* text;
  const char* drawn;
  int drawnSize;
  // Cuts with an ellipsis, whose own width must fit as well, instead of after a whole word.
  bool marked = false;
};

class FittedCaptionTest : public ::testing::TestWithParam<FitCase> {
 protected:
  testsupport::RecordingUIRenderer m_r;
  LoggingDlg m_dlg;
};

SHARES_A_PROCESS(FittedCaptionTest);

TEST_P(FittedCaptionTest, ACaptionIsDrawnWholeOrByWholeWordsWithinItsWidth) {
  const FitCase& c = GetParam();
  m_r.language = c.language;
  Place(m_dlg, 1, {0, 0, 1024, 768}, nullptr);
  CCtrlStatic label;
  Place(label, 2, {0, 0, c.width, 20}, &m_dlg);
  label.m_nFontSize = c.fontSize;
  label.SetFitToWidth(true, c.marked);
  label.SetWindowText(c.text);
  // What is drawn is kept apart from the caption, so shrinking and cutting never alter the text
  // that GetWindowText returns.
  const CCtrlStatic::DrawnCaption& drawn = label.Drawn();
  EXPECT_EQ(drawn.text, c.drawn);
  EXPECT_EQ(drawn.size, c.drawnSize);
  // A pixel on each side is the outline's.
  EXPECT_LE(drawn.width, c.width - 2);
  EXPECT_STREQ(label.GetWindowText(), c.text);  // the caption itself stays whole
}

// "Manors: 12" in 70 shows why the outline counts: at size 14 its ten characters need 70, but only
// 68 are free, so it drops to 13. "3500 coins a day" reaches the floor of 10 at 5 pixels a
// character: 56 pixels hold "3500 coins" (50) but not the next word (60). A font already below the
// floor, such as 8, is not enlarged. For "the very long account", 40 for "the very" and 10 for the
// ellipsis fit, and the blank before the ellipsis is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittedCaptionTest,
    ::testing::Values(FitCase{"fits", 100, 14, "English", "Baron", "Baron", 14},
                      FitCase{"smaller", 80, 14, "English", "Grand Prince", "Grand Prince", 13},
                      FitCase{"smaller_still", 52, 14, "English", "Manors: 12", "Manors: 12", 11},
                      FitCase{"room_for_the_outline", 70, 14, "English", "Manors: 12", "Manors: 12", 13},
                      FitCase{"whole_words", 58, 14, "English", "3500 coins a day", "3500 coins", 10},
                      FitCase{"chinese", 32, 14, "Chinese", "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4",
                              "\xD6\xD0\xCE\xC4\xD6\xD0", 10},
                      FitCase{"one_long_word", 22, 14, "English", "Speedup", "Spee", 10},
                      FitCase{"below_the_floor", 22, 8, "English", "Speed up", "Speed", 8},
                      FitCase{"empty", 20, 14, "English", "", "", 14},
                      FitCase{"marked_whole", 80, 14, "English", "Grand Prince", "Grand Prince", 13, true},
                      FitCase{"marked_name", 58, 14, "English", "the very long account", "the very\xA1\xAD", 10, true},
                      FitCase{"marked_chinese", 32, 14, "Chinese", "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4",
                              "\xD6\xD0\xCE\xC4\xA1\xAD", 10, true},
                      // A character of four bytes (two of the width of a
                      // two-byte one) is kept or dropped whole.
                      FitCase{"four_byte_characters", 32, 14, "Chinese",
                              "\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30", "\x81\x30\x81\x30", 10},
                      FitCase{"marked_four_byte_characters", 42, 14, "Chinese",
                              "\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30",
                              "\x81\x30\x81\x30\xA1\xAD", 10, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(CtrlListTest, CellsAndTitlesKeepTheirTextInsideTheColumn) {
  char a[] = "Levy bonus", b[] = "B", c[] = "C";
  char* titles[] = {a, b, c};
  // Must come before CreateTitle, which lays the titles out by the widths of that moment. Of the
  // 62 pixels 60 are usable, so the ten characters of "Levy bonus" fit at size 13 but not at 14,
  // where they need 70.
  m_list.SetColWidth(0, 62);
  m_list.CreateTitle(titles, "cell", 0xFFFFFF);
  const int row = m_list.InsertRow();
  m_list.SetColValue(row, 1, "Keeper of the North", false);
  auto* cell = static_cast<CCtrlStatic*>(m_list.GetColObj(row, 1));
  EXPECT_EQ(cell->Drawn().text, "Keeper of the");
  EXPECT_EQ(cell->Drawn().size, 10);
  EXPECT_STREQ(m_list.GetItemText(row, 1), "Keeper of the North");
  m_r.Take();
  m_list.GetDataView().Paint({0, 0}, {0, 0, 1024, 768});
  const auto calls = m_r.Take();
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const std::string& call) { return call.rfind("text 'Keeper of the' at", 0) == 0; }),
            calls.end());
  m_list.SetColValue(row, 1, "Baron", false);
  // A shorter value starts again from the full size instead of keeping the 10 of the text before
  // it. The control is fetched anew, so the check holds whether the cell keeps its control or gets
  // another.
  EXPECT_EQ(static_cast<CCtrlStatic*>(m_list.GetColObj(row, 1))->Drawn().size, 14);
  std::string title;
  m_list.GetHeaderTitle(0, title);
  EXPECT_EQ(title, "Levy bonus");
  m_r.Take();
  m_list.GetTitleView().Paint({0, 0}, {0, 0, 1024, 768});
  const auto titleCalls = m_r.Take();
  EXPECT_NE(std::find_if(titleCalls.begin(), titleCalls.end(),
                         [](const std::string& call) { return call.rfind("text 'Levy bonus' at", 0) == 0 &&
                                                              call.find("size 13 ") != std::string::npos; }),
            titleCalls.end());
}

}  // namespace ctrllist_test
