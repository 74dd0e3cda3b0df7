// A long text (a name or a line from a server can run to 100,000
// characters) in each control that shows one: nothing of it is drawn outside
// the control's box, and once it is laid out a frame measures none of it
// again and draws only about what the box shows, until the text or the box
// changes.
#include "ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RecordingUIRenderer.h"
#include "SharedProcess.h"
#include "UITestSupport.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyUIControls.h"

namespace textlayout_test {

using namespace uitest;

constexpr size_t kLong = 100000;
// What a 300 x 60 box shows of a text, with the letters about its sides:
// far less than the text.
constexpr long kShownBytes = 4000;

// About n bytes of words: Latin letters and two Chinese characters (GB18030),
// between spaces or run together.
std::string LongText(const std::string& word, size_t n, bool spaces) {
  const std::string unit = word + "\xB1\xB1\xC9\xBD" + (spaces ? " " : "");
  std::string text;
  text.reserve(n + unit.size());
  while (text.size() < n) text += unit;
  return text;
}

enum Kind { kLabel, kLines, kFitLabel, kButton, kCheckBox, kCaption, kField, kPage, kListRow };

struct LongCase {
  const char* name;
  Kind kind;
  bool spaces;
};

class LongTextTest : public ::testing::TestWithParam<LongCase> {
 protected:
  void SetUp() override {
    m_r.inks = true;  // letters with an outline round them, as the game draws them
    m_r.AddImage("cell", {{8, 8}});
    Place(m_dlg, 1, {0, 0, 1024, 768}, nullptr);
    const K5_RECT box = {100, 100, 400, 160};
    switch (GetParam().kind) {
      case kLabel:
      case kLines:
      case kFitLabel: {
        auto label = std::make_unique<CCtrlStatic>();
        label->m_bMultiLine = GetParam().kind == kLines;
        label->SetFitToWidth(GetParam().kind == kFitLabel, true);
        m_control = std::move(label);
        break;
      }
      case kButton:
        m_control = std::make_unique<CCtrlButton>();
        break;
      case kCheckBox:
        m_control = std::make_unique<CCtrlCheckBox>();
        break;
      case kCaption:
        m_control = std::make_unique<CCtrlImageEx>();
        break;
      case kField:
      case kPage: {
        auto edit = std::make_unique<CCtrlEdit>();
        edit->m_bReadOnly = true;
        edit->m_bMultiLine = GetParam().kind == kPage;
        m_control = std::move(edit);
        break;
      }
      case kListRow: {
        auto list = std::make_unique<CCtrlList>();
        Place(*list, 2, box, &m_dlg);
        const int widths[] = {300};
        list->SetColCount(1, widths, 60);
        list->SetContentAni("cell");
        list->InsertRow();
        m_control = std::move(list);
        return;
      }
    }
    Place(*m_control, 2, box, &m_dlg);
  }

  void SetText(const std::string& text) {
    switch (GetParam().kind) {
      case kLabel:
      case kLines:
      case kFitLabel:
        static_cast<CCtrlStatic&>(*m_control).SetWindowText(text.c_str());
        break;
      case kButton:
        static_cast<CCtrlButton&>(*m_control).SetWindowText(text.c_str());
        break;
      case kCheckBox:
        static_cast<CCtrlCheckBox&>(*m_control).SetWindowText(text.c_str());
        break;
      case kCaption:
        static_cast<CCtrlImageEx&>(*m_control).SetWindowText(text.c_str(), 1, 1);
        break;
      case kField:
      case kPage:
        static_cast<CCtrlEdit&>(*m_control).SetWindowText(text.c_str());
        break;
      case kListRow:
        static_cast<CCtrlList&>(*m_control).SetColValue(0, 0, text.c_str(), false);
        break;
    }
  }

  // The window that shows the text, and its box on the screen.
  CWndObject& Shows() {
    if (GetParam().kind == kListRow) return *static_cast<CCtrlList&>(*m_control).GetColObj(0, 0);
    return *m_control;
  }
  K5_RECT Box() {
    CWndObject& shows = Shows();
    return CWndObject::RectToScreen(&shows, {0, 0, shows.GetWidth(), shows.GetHeight()});
  }

  // One frame: what it drew, with the bytes it measured and drew.
  struct Frame {
    std::vector<std::string> calls;
    long measured = 0;
    long drawn = 0;
  };
  Frame Paint() {
    m_r.Take();
    m_r.measured = m_r.drawn = 0;
    m_dlg.Paint({0, 0}, {0, 0, 1024, 768});
    return {m_r.Take(), m_r.measured, m_r.drawn};
  }

  testsupport::RecordingUIRenderer m_r;
  LoggingDlg m_dlg;
  std::unique_ptr<CWndObject> m_control;
};

SHARES_A_PROCESS(LongTextTest);

// Every text is drawn under a clip that lies within the box; the texts drawn
// are returned.
std::vector<std::string> TextsWithinBox(const std::vector<std::string>& calls, const K5_RECT& box) {
  std::vector<std::string> texts;
  std::vector<K5_RECT> clips;
  for (const std::string& call : calls) {
    K5_RECT c;
    if (std::sscanf(call.c_str(), "clip %d,%d,%d,%d", &c.left, &c.top, &c.right, &c.bottom) == 4) {
      clips.push_back(c);
    } else if (call == "endclip") {
      if (!clips.empty()) clips.pop_back();
    } else if (call.rfind("text ", 0) == 0) {
      texts.push_back(call);
      EXPECT_FALSE(clips.empty()) << "drawn with no clip: " << call.substr(0, 80);
      if (clips.empty()) continue;
      const K5_RECT& c = clips.back();
      EXPECT_TRUE(c.left >= box.left && c.top >= box.top && c.right <= box.right && c.bottom <= box.bottom)
          << "clip " << c.left << "," << c.top << "," << c.right << "," << c.bottom << " of " << call.substr(0, 80)
          << " reaches past the box " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
  }
  return texts;
}

bool AnyHolds(const std::vector<std::string>& texts, const std::string& word) {
  for (const std::string& text : texts) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST_P(LongTextTest, IsDrawnInsideItsBoxAndLaidOutOnceUntilTheTextOrTheBoxChanges) {
  const bool spaces = GetParam().spaces;
  SetText(LongText("alpha", kLong, spaces));
  const Frame first = Paint();
  EXPECT_TRUE(AnyHolds(TextsWithinBox(first.calls, Box()), "alpha"));

  // The frames after it measure nothing and draw about what the box shows.
  for (int frame = 0; frame < 2; ++frame) {
    const Frame next = Paint();
    EXPECT_EQ(next.measured, 0) << "frame " << frame + 2 << " laid the text out again";
    EXPECT_GT(next.drawn, 0);
    EXPECT_LE(next.drawn, kShownBytes) << "frame " << frame + 2;
    TextsWithinBox(next.calls, Box());
  }

  // Another text is laid out anew, and shows.
  SetText(LongText("omega", kLong, spaces));
  const Frame changed = Paint();
  const std::vector<std::string> texts = TextsWithinBox(changed.calls, Box());
  EXPECT_TRUE(AnyHolds(texts, "omega"));
  EXPECT_FALSE(AnyHolds(texts, "alpha"));
  EXPECT_LE(changed.drawn, kShownBytes);

  // So is the text of a box that grew, within the new box.
  CWndObject& shows = Shows();
  K5_RECT grown = shows.GetClientRect();
  grown.right += 100;
  grown.bottom += 20;
  shows.SetClientRect(grown);
  const Frame wider = Paint();
  EXPECT_TRUE(AnyHolds(TextsWithinBox(wider.calls, Box()), "omega"));
  EXPECT_EQ(Paint().measured, 0);
}

const LongCase kLongCases[] = {
    {"label", kLabel, true},
    {"label_no_space", kLabel, false},
    {"label_of_lines", kLines, true},
    {"label_of_lines_no_space", kLines, false},
    {"name_label", kFitLabel, true},
    {"name_label_no_space", kFitLabel, false},
    {"button", kButton, true},
    {"button_no_space", kButton, false},
    {"check_box", kCheckBox, true},
    {"check_box_no_space", kCheckBox, false},
    {"picture_caption", kCaption, true},
    {"picture_caption_no_space", kCaption, false},
    {"field", kField, true},
    {"field_no_space", kField, false},
    {"page", kPage, true},
    {"page_no_space", kPage, false},
    {"list_row", kListRow, true},
    {"list_row_no_space", kListRow, false},
};

INSTANTIATE_TEST_SUITE_P(Controls, LongTextTest, ::testing::ValuesIn(kLongCases),
                         [](const ::testing::TestParamInfo<LongCase>& info) { return std::string(info.param.name); });

// The pieces of a text drawn in a window: only the characters that reach
// into it, at the pen positions the whole text would put them, line by
// line below a line feed.
TEST(PiecesWithinTest, GivesTheCharactersThatReachIntoTheWindow) {
  testsupport::RecordingUIRenderer r;  // size 10: 5 pixels a byte, 10 a Chinese character
  const std::string text = "abcdefghij\nklmno\npq";
  const int step = 10 + 10 / 4;
  const struct {
    const char* name;
    K5_RECT window;
    std::vector<std::string> shown;
    std::vector<K5_POS> at;
  } cases[] = {
      {"whole", {0, 0, 100, 100}, {"abcdefghij", "klmno", "pq"}, {{0, 0}, {0, step}, {0, 2 * step}}},
      {"middle_of_the_first_line", {12, 0, 22, 5}, {"cde"}, {{10, 0}}},
      {"second_line_only", {0, step, 100, step}, {"klmno"}, {{0, step}}},
      {"left_of_it", {-50, 0, -1, 100}, {}, {}},
      {"past_its_end", {60, 0, 100, 100}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r.measured = 0;
    const std::vector<TextPiece> pieces = PiecesWithin(text, "", 10, c.window);
    std::vector<std::string> shown;
    std::vector<K5_POS> at;
    for (const TextPiece& piece : pieces) {
      shown.push_back(text.substr(piece.from, piece.to - piece.from));
      at.push_back(piece.at);
    }
    EXPECT_EQ(shown, c.shown);
    ASSERT_EQ(at.size(), c.at.size());
    for (size_t i = 0; i < at.size(); ++i) {
      EXPECT_EQ(at[i].x, c.at[i].x) << i;
      EXPECT_EQ(at[i].y, c.at[i].y) << i;
    }
  }

  // A Chinese character is never cut; the line after a text's end is not
  // walked at all.
  const std::string chinese = "\xB1\xB1\xC9\xBD\xB1\xB1";
  const std::vector<TextPiece> pieces = PiecesWithin(chinese, "", 10, {15, 0, 18, 10});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].from, 2u);
  EXPECT_EQ(pieces[0].to, 4u);
  EXPECT_EQ(pieces[0].at.x, 10);
  r.measured = 0;
  PiecesWithin(std::string(10, 'x') + std::string(kLong, 'y'), "", 10, {0, 0, 40, 10});
  EXPECT_LT(r.measured, 100) << "the characters past the window were measured";
}

}  // namespace textlayout_test
