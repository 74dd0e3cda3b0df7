// The walks' check that every text a window draws lies whole in its box,
// drawn by the engine on a headless GL context: a caption narrowed below
// its text, one its panel cuts, a list's row scrolled half out of view, a
// table cell's caption shortened to its width, a caption running into the
// next one, with its outline touching the next one's or less than a space
// from it, one under a check box or a picture, and one running onto the
// edge of a picture drawn before it (but not one lying on a row's picture),
// a list's last row cut by a list that scrolls by less than a line, a text
// on the rim of its cell's frame, beside, above or below it, or with its
// outline on the rim line of a panel's strip; a combo box
// the player only picks from, too narrow for its choice; the text of an
// edit the player only reads, laid out for its box, cut by it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "SkipOrFailInCI.h"
#include "TestRoot.h"
#include "TextFitWatch.h"
#include "engine/BaseFunc.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Paths.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"
#include "ui/CtrlView.h"
#include "ui/EngineUIRenderer.h"
#include "ui/MyDialog.h"
#include "ui/WndApp.h"

namespace textfitwatch_test {

struct FitCase {
  const char* name;
  K5_RECT label;  // in the panel
  K5_RECT panel;  // in the dialog
  bool list;      // the panel scrolls its rows up and down
  const char* found;  // the finding's start; empty when the text fits
  bool fit = false;   // the label shortens its caption to its width, as a table's cell
  K5_RECT next{};     // a second label after it, "Archers", where not empty
  K5_RECT tick{};     // a check box after it, where not empty
  K5_RECT mark{};     // a picture drawn after it, where not empty
  bool markFirst = false;  // the picture drawn before the label instead
  bool onlyRow = false;    // the list holds the label alone, no row below it
  bool right = false;      // the label sets its caption to its box's right edge
  bool framed = false;     // the picture a nine-split frame of border 4, as a table's cell
  bool strip = false;      // else a copy of a frame picture at its size, its rim a line (a panel's strip)
};

bool Empty(const K5_RECT& r) { return r.right <= r.left; }

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitWatchTest : public ::testing::TestWithParam<FitCase> {
 protected:
  void SetUp() override {
    SetLogFolderPath(testsupport::DocDir());
    if (!testsupport::StartEngineDevice()) SKIP_OR_FAIL_IN_CI("no headless OpenGL ES context");
    ASSERT_TRUE(CMyBitmap::GameFontCreate());
    SetUIRenderer(&EngineUIRenderer());
  }
  void TearDown() override { SetUIRenderer(nullptr); }
};

SHARES_A_PROCESS(TextFitWatchTest);

// A copy the bundle's pictures hold of the strip picture made at a
// window's size: its rim two pixels high, drawn at that height whatever
// the copy's size.
std::string StripCopy() {
  std::ifstream in(platform::BundleDir() + "/ani/ui.ani");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("[hero_titlebar@", 0) == 0) return line.substr(1, line.find(']') - 1);
  }
  return "hero_titlebar@missing";
}

// The dialog each case draws its controls in, at (100, 100).
void OpenDialog(CMyDialog& dlg, int id) {
  dlg.SetTemplateID(id);
  dlg.CWndObject::Create({100, 100, 500, 300}, 0, nullptr);
}

// The screen drawn once under the check: its findings, a line each.
std::vector<std::string> FindingLines() {
  testsupport::TextFitWatch watch([] { return 7; });
  testsupport::BeginFrame();
  CWndApp::GetApp()->Paint();
  testsupport::FinishFrame();
  std::vector<std::string> lines;
  for (const auto& finding : watch.Findings()) lines.push_back(testsupport::TextFitWatch::Line(finding));
  return lines;
}

TEST_P(TextFitWatchTest, NotesEachTextItsBoxOrClipCuts) {
  const FitCase& c = GetParam();
  CMyDialog dlg;
  OpenDialog(dlg, 900);
  CCtrlView list;
  CCtrlDlg panel;
  CWndObject& host = c.list ? static_cast<CWndObject&>(list) : panel;
  host.SetTemplateID(1002);
  host.Create(c.panel, 0, &dlg);
  CCtrlImage mark;
  auto addMark = [&] {
    mark.SetTemplateID(1005);
    if (c.framed) mark.SetBgAni("cell", enBGMODE_NINESPLIT, 4);
    if (c.strip) mark.SetBgAni(StripCopy().c_str(), enBGMODE_STRETCH, 0);
    mark.Create(c.mark, 0, &host);
  };
  if (!Empty(c.mark) && c.markFirst) addMark();
  CCtrlStatic label;
  label.SetTemplateID(1001);
  label.Create(c.label, 0, &host);
  label.SetFitToWidth(c.fit);
  label.m_nHerAlign = c.right ? 2 : 0;
  label.SetWindowText("Warehouse 2525/20000");
  CCtrlStatic next;
  CCtrlCheckBox tick;
  if (!Empty(c.next)) {
    next.SetTemplateID(1003);
    next.Create(c.next, 0, &host);
    next.SetWindowText("Archers");
  }
  if (!Empty(c.tick)) {
    tick.SetTemplateID(1004);
    tick.Create(c.tick, 0, &host);
  }
  if (!Empty(c.mark) && !c.markFirst) addMark();
  // A second row below the first: what makes the list longer than its frame.
  CCtrlStatic below;
  if (!c.onlyRow) below.Create({0, 200, 10, 220}, 0, &host);

  testsupport::TextFitWatch watch([] { return 7; });
  testsupport::BeginFrame();
  CWndApp::GetApp()->Paint();
  testsupport::FinishFrame();
  if (!*c.found) {
    EXPECT_TRUE(watch.Findings().empty()) << testsupport::TextFitWatch::Line(watch.Findings()[0]);
    return;
  }
  ASSERT_EQ(watch.Findings().size(), 1u);
  const std::string line = testsupport::TextFitWatch::Line(watch.Findings()[0]);
  EXPECT_EQ(line.rfind(c.found, 0), 0u) << line;
}

const FitCase kFitCases[] = {
    {"wide_enough", {10, 10, 300, 40}, {0, 0, 400, 200}, false, ""},
    {"narrowed", {10, 10, 80, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" runs past its box"},
    {"too_low", {10, 10, 300, 16}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" runs past its box"},
    // The letters fit, the outline drawn round them a pixel past the box's
    // right edge does not.
    {"outline_past_the_box", {10, 10, 162, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" runs past its box"},
    {"under_the_panel_edge", {10, 10, 300, 40}, {0, 0, 120, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" is cut by dialog 900 control 1002"},
    // The letters reach the box's top, with a pixel below them: no room to
    // move down by the outline drawn a pixel above the capitals and keep
    // the one below the letters inside.
    {"outline_above_the_box", {10, 10, 300, 22}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" runs past its box"},
    {"a_list_row_half_in_view", {10, 10, 300, 40}, {0, 0, 400, 30}, true, ""},
    // A list that scrolls by less than a line: its last row stays cut.
    {"a_list_a_few_pixels_short", {10, 10, 300, 26}, {0, 0, 400, 20}, true,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" is cut by dialog 900 control 1002", false, {},
     {}, {}, false, true},
    {"a_list_too_narrow", {10, 10, 300, 40}, {0, 0, 120, 30}, true,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" is cut by dialog 900 control 1002"},
    {"a_cell_shortened", {10, 10, 80, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" is shortened to fit its box", true},
    {"a_cell_wide_enough", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", true},
    {"running_into_the_next", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1003: \"Archers\" meets \"Warehouse 2525/20000\" of dialog 900 control "
     "1002.1001",
     false, {60, 10, 150, 40}},
    {"apart_from_the_next", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", false, {300, 10, 390, 40}},
    // Two pixels apart, the outlines of the letters touch: "Warehouse 2525/20000Archers".
    {"outlines_touching_the_next", {10, 10, 200, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1003: \"Archers\" meets \"Warehouse 2525/20000\" of dialog 900 control "
     "1002.1001",
     false, {200, 10, 290, 40}, {}, {}, false, false, true},
    {"a_space_from_the_next", {10, 10, 200, 40}, {0, 0, 400, 200}, false, "", false, {206, 10, 290, 40}, {}, {},
     false, false, true},
    // Apart, but by less than a space: "Warehouse 2525/20000 Archers" reads
    // as "...20000Archers".
    {"closer_than_a_space_to_the_next", {10, 10, 200, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1003: \"Archers\" stands 3 px from \"Warehouse 2525/20000\" of dialog 900 "
     "control 1002.1001, less than a space",
     false, {203, 10, 290, 40}, {}, {}, false, false, true},
    {"just_a_space_from_the_next", {10, 10, 200, 40}, {0, 0, 400, 200}, false, "", false, {204, 10, 290, 40}, {},
     {}, false, false, true},
    {"under_a_check_box", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies under dialog 900 control 1002.1004",
     false, {}, {40, 10, 70, 40}},
    {"beside_a_check_box", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", false, {}, {320, 10, 350, 40}},
    {"under_a_mark_drawn_after_it", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies under dialog 900 control 1002.1005",
     false, {}, {}, {60, 10, 90, 40}},
    {"onto_a_mark_drawn_before_it", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies under dialog 900 control 1002.1005",
     false, {}, {}, {60, 10, 90, 40}, true},
    {"on_a_row_picture_drawn_before_it", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", false, {}, {},
     {0, 0, 390, 50}, true},
    // A cell's frame: the first letter on its rim, clear of it, the rims
    // above and below on the line's letters (a row no taller than its
    // line), only the rim below on them, or the line just inside the rims.
    {"on_the_rim_of_a_cell", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies on the frame of dialog 900 control "
     "1002.1005",
     false, {}, {}, {10, 5, 300, 45}, true, false, false, true},
    {"inside_the_rim_of_a_cell", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", false, {}, {}, {4, 0, 390, 50},
     true, false, false, true},
    {"a_cell_as_tall_as_its_line", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies on the frame of dialog 900 control "
     "1002.1005",
     false, {}, {}, {4, 17, 390, 32}, true, false, false, true},
    {"on_the_rim_below_a_cell", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies on the frame of dialog 900 control "
     "1002.1005",
     false, {}, {}, {4, 0, 390, 32}, true, false, false, true},
    {"just_inside_the_rims_above_and_below", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", false, {}, {},
     {4, 16, 390, 33}, true, false, false, true},
    // A strip's rim, a line two pixels high: the outline above the letters
    // on its inner pixel reads as the line cutting their tops; a pixel
    // lower they stand clear of it.
    {"outline_on_the_rim_line_of_a_strip", {10, 10, 300, 40}, {0, 0, 400, 200}, false,
     "frame 7, dialog 900 control 1002.1001: \"Warehouse 2525/20000\" lies on the frame of dialog 900 control "
     "1002.1005",
     false, {}, {}, {4, 18, 390, 58}, true, false, false, false, true},
    {"clear_of_the_rim_line_of_a_strip", {10, 10, 300, 40}, {0, 0, 400, 200}, false, "", false, {}, {},
     {4, 17, 390, 57}, true, false, false, false, true},
};

std::string CaseName(const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Captions, TextFitWatchTest, ::testing::ValuesIn(kFitCases), CaseName);

// A combo box shows its choice in a field that scrolls to the choice's end:
// where the player cannot type there, nothing scrolls it back, so a choice
// wider than the field shows with its start cut off. A choice that fits
// shows whole, in a framed field (the mountain's treasures) a first letter
// reaching left of where the line starts (the hook of a "J") too.
struct ComboCase {
  const char* name;
  int width;      // the combo's, its drop button included
  bool pickOnly;  // the player picks a row; cannot type
  bool found;
  const char* choice = "Hero's troop";
  const char* fieldFrame = "";  // the field's own picture
};

class TextFitWatchComboTest : public TextFitWatchTest {};

SHARES_A_PROCESS(TextFitWatchComboTest);

TEST_F(TextFitWatchComboTest, NotesAChoiceCutInAFieldNoOneCanScroll) {
  const ComboCase cases[] = {
      {"pick_only_too_narrow", 70, true, true},
      {"pick_only_wide_enough", 300, true, false},
      {"typed_into_scrolled_to_its_end", 70, false, false},
      {"pick_only_first_letter_hanging_left", 300, true, false, "Jade seal", "cell"},
  };
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMyDialog dlg;
    OpenDialog(dlg, 900);
    CCtrlComboBox combo;
    combo.SetTemplateID(1001);
    combo.Create({10, 10, 10 + c.width, 40}, 0, &dlg);
    combo.SetComboReadOnly(c.pickOnly);
    if (*c.fieldFrame) combo.m_editText.SetBgAni(c.fieldFrame, enBGMODE_STRETCH, 0);
    combo.SetWindowText(c.choice);
    const std::vector<std::string> lines = FindingLines();
    if (!c.found) {
      EXPECT_TRUE(lines.empty()) << lines[0];
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    const std::string expected = std::string("dialog 900 control 1001.0: \"") + c.choice + "\" runs past its box";
    EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
  }
}

// A button draws its caption over the frame its picture draws: a caption
// wider than the frame's face, though inside the button, has letters on the
// rim beside it, whether the picture is split in nine or stretched to the
// button (its rim stretched with it). One inside the face, or on a button
// whose picture draws no frame, is whole, unless the outline round its
// letters runs past the button's sides. The captions are at the least size
// a button draws a caption in, so that none grows smaller to fit.
struct ButtonCase {
  const char* name;
  int width;            // the button's, the caption centred
  const char* picture;  // a section of the interface's pictures
  int mode;
  bool found;
  const char* how = "lies on the rim of its own frame";
  int height = 30;
};

class TextFitWatchButtonTest : public TextFitWatchTest {};

SHARES_A_PROCESS(TextFitWatchButtonTest);

TEST_F(TextFitWatchButtonTest, NotesACaptionOnTheRimOfItsButtonsFrame) {
  const ButtonCase cases[] = {
      {"split_frame_wide_enough", 60, "cell", enBGMODE_NINESPLIT, false},
      {"split_frame_caption_on_its_rim", 32, "cell", enBGMODE_NINESPLIT, true},
      {"stretched_frame_wide_enough", 96, "hero_equipchoosebtn", enBGMODE_STRETCH, false},
      {"stretched_frame_caption_on_its_rim", 43, "hero_equipchoosebtn", enBGMODE_STRETCH, true},
      {"no_frame", 32, "", enBGMODE_STRETCH, false},
      // The letters fill the button: the outline beside them lies past it.
      {"no_frame_outline_past_its_sides", 30, "", enBGMODE_STRETCH, true, "runs past its box"},
      // Too low for the caption between the rims above and below it.
      {"split_frame_caption_on_its_rims_above_and_below", 60, "cell", enBGMODE_NINESPLIT, true,
       "lies on the rim of its own frame", 12},
      {"split_frame_high_enough", 60, "cell", enBGMODE_NINESPLIT, false, "", 16},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMyDialog dlg;
    OpenDialog(dlg, 902);
    CCtrlButton button;
    button.SetTemplateID(1001);
    button.Create({10, 10, 10 + c.width, 10 + c.height}, 0, &dlg);
    if (*c.picture) button.SetBgAni(c.picture, c.mode, 4);
    button.m_nFontSize = CCtrlButton::kMinCaptionSize;
    button.SetWindowText("Whisper");
    const std::vector<std::string> lines = FindingLines();
    if (!c.found) {
      EXPECT_TRUE(lines.empty()) << lines[0];
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(std::string("frame 7, dialog 902 control 1001: \"Whisper\" ") + c.how, 0), 0u)
        << lines[0];
  }
}

// What an edit the player only reads shows (a row's description) is laid out
// for its box: two lines in a box one line high are cut, however far the
// edit could be dragged. The same box the player types into scrolls to its
// caret, and a line too wide for a shown box is cut too. Lines that follow
// their newest (a page of chat lines) come to rest whole: one its top cuts
// is cut text, but not while a finger drags the page.
struct EditCase {
  const char* name;
  bool readOnly;
  bool multiLine;
  K5_RECT box;  // in the dialog
  bool found;
  bool following = false;  // shows its end, as chat lines do, not its start
  bool dragged = false;    // a finger is down on it
};

class TextFitWatchEditTest : public TextFitWatchTest {};

SHARES_A_PROCESS(TextFitWatchEditTest);

TEST_F(TextFitWatchEditTest, NotesALineCutInTheBoxOfAnEditThePlayerOnlyReads) {
  const EditCase cases[] = {
      {"shown_whole", true, true, {10, 10, 210, 110}, false},
      {"shown_second_line_cut", true, true, {10, 10, 210, 32}, true},
      {"typed_wrapping_scrolls", false, true, {10, 10, 210, 32}, false},
      {"shown_line_too_wide", true, false, {10, 10, 210, 40}, true},
      {"typed_line_scrolls", false, false, {10, 10, 210, 40}, false},
      {"following_first_line_cut", true, true, {10, 10, 210, 40}, true, true},
      {"following_dragged", true, true, {10, 10, 210, 40}, false, true, true},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMyDialog dlg;
    OpenDialog(dlg, 901);
    CCtrlEdit edit;
    edit.SetTemplateID(1001);
    edit.m_bReadOnly = c.readOnly;
    edit.m_bMultiLine = c.multiLine;
    edit.Create(c.box, 0, &dlg);
    // Shown from its start, as a description is; the player's field keeps
    // its caret in view.
    edit.SetWindowText("Send grain to the court of North and earn the favour of the realm.");
    if (c.readOnly && !c.following) edit.SetViewPos({0, 0});
    edit.m_bDragging = c.dragged;
    const std::vector<std::string> lines = FindingLines();
    if (!c.found) {
      EXPECT_TRUE(lines.empty()) << lines[0];
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("frame 7, dialog 901 control 1001: \"", 0), 0u) << lines[0];
  }
}

}  // namespace textfitwatch_test
