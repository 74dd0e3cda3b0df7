// The number pad: the caption each key draws on either screen, keys against
// the edit's limits, the slider, the overflow guard, binding a text that is
// no number, and placement under an edit near the bottom of the screen.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "SharedProcess.h"
#include "hud/DlgNumPad.h"
#include "hud/HudText.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"
#include "ui/TString.h"
#include "ui/UIServices.h"

namespace numpad_test {

// A dialog with one numeric edit, made by hand at a given height.
class EditHost : public CMyDialog {};

// The pad is only borrowed from GetNumPad(), while the host and the edit belong to the fixture.
// Members are destroyed in reverse order, so the edit goes first, then its host, and the screen
// last; keep the screen declared ahead of them.
class NumPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pad = dynamic_cast<CDlgNumPad*>(GetNumPad());
    ASSERT_NE(pad, nullptr);
    host.Create(0, nullptr);
    host.SetClientRect({100, 100, 500, 300});
    edit.SetTemplateID(1);
    // The rectangle is relative to the host: with the host's top at 100, the edit's bottom lies at
    // 100 + 50 = 150 on the screen. The placement test relies on that 50.
    edit.Create({10, 10, 210, 50}, 0, &host);
    edit.m_nKeyboardType = kNumPadKeyboardType;
  }
  // Limits and text are set before SetBindEdit, so the pad meets the edit in its final state. A
  // maximum of 0 stands for no limit, as the NoLimit case shows.
  void Bind(int min, int max, const char* text = "") {
    edit.SetMinValue(min);
    edit.SetMaxValue(max);
    edit.SetWindowText(text);
    pad->SetBindEdit(&edit);
  }
  // Reads the pad's own display and not the edit, so that a test can compare the two.
  std::string Shown() const { return pad->m_stValue.GetWindowText(); }

  hudtest::Screen screen;
  CDlgNumPad* pad = nullptr;
  EditHost host;
  CCtrlEdit edit;
};

// Keys: a digit, 'b' delete, 'c' clear, 'm' minimum, 'M' maximum.
struct KeyCase {
  const char* name;
  int min;
  int max;
  const char* keys;
  std::vector<std::string> shown;
};

// WithParamInterface is used because NumPadTest already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class NumPadKeyTest : public NumPadTest, public ::testing::WithParamInterface<KeyCase> {};

SHARES_A_PROCESS(NumPadKeyTest);

TEST_P(NumPadKeyTest, EveryKeyShowsTheClampedValueOnPadAndEdit) {
  const KeyCase& c = GetParam();
  // Each case starts from "7", and the first digit is appended to it: in NoLimit the key 9 gives
  // 79, not 9.
  Bind(c.min, c.max, "7");
  std::vector<std::string> shown;
  for (const char* k = c.keys; *k; ++k) {
    switch (*k) {
      case 'b': pad->m_btnBack.m_OnClick(); break;
      case 'c': pad->m_btnClear.m_OnClick(); break;
      case 'm': pad->m_btnMin.m_OnClick(); break;
      case 'M': pad->m_btnMax.m_OnClick(); break;
      // Whatever is not a letter above is taken as a digit and indexes m_btnNum, so a case's keys
      // may hold only 0 to 9 besides those letters.
      default: pad->m_btnNum[*k - '0'].m_OnClick(); break;
    }
    // The display is kept after every key, so a wrong value in the middle of a sequence fails even
    // if the last one is right.
    shown.push_back(Shown());
    EXPECT_EQ(edit.GetText(), Shown());
  }
  EXPECT_EQ(shown, c.shown);
}

// With a limit of 500, typing 700 passes 7 and 70 and is cut to 500. Clearing shows 0 even where
// the minimum is 1, and without a limit the maximum key gives 0. In the overflow case 214748364
// followed by 8 would be 2147483648, one more than an int holds, so that key changes nothing; the
// 7 after it gives 2147483647, which still fits.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumPadKeyTest,
    ::testing::Values(KeyCase{"UpperLimit", 0, 500, "c700", {"0", "7", "70", "500"}},
                      KeyCase{"BelowMinimumIsZero", 1, 10, "cm", {"0", "1"}},
                      KeyCase{"NoLimit", 0, 0, "99M", {"79", "799", "0"}},
                      KeyCase{"Delete", 0, 0, "bb", {"0", "0"}},
                      KeyCase{"OverflowDigitIgnored", 0, 0, "c21474836487",
                              {"0", "2", "21", "214", "2147", "21474", "214748", "2147483", "21474836", "214748364",
                               "214748364", "2147483647"}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

SHARES_A_PROCESS(NumPadTest);

TEST_F(NumPadTest, TheSliderFollowsTheLimitsOrIsDisabled) {
  CCtrlSlider editSlider;
  edit.BindSlider(&editSlider);
  editSlider.m_nMax = 500;
  Bind(0, 500, "30");
  EXPECT_EQ(pad->m_slider.GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(pad->m_slider.m_nMax, 500);
  EXPECT_EQ(pad->m_slider.GetValue(), 30);
  pad->m_slider.SetValue(250);
  // The handler is called by hand with zeros as arguments, so the 250 expected next has to come
  // from the slider itself. It must reach the display and also the slider bound to the edit.
  pad->OnValSliderChanged(0, 0);
  EXPECT_EQ(Shown(), "250");
  EXPECT_EQ(editSlider.GetValue(), 250);

  // Binding the same edit again without a limit leaves the slider no range to cover, so it must
  // change from normal to disabled.
  Bind(0, 0, "30");
  EXPECT_EQ(pad->m_slider.GetStatus(), enSTATUS_DISABLED);
}

TEST_F(NumPadTest, ATextThatIsNoNumberStaysUntilTheFirstKey) {
  Bind(0, 100, "abc");
  EXPECT_EQ(Shown(), "abc");
  // The text stays on display but counts as 0, which is why the key 5 then gives "5" and not
  // "abc5".
  EXPECT_EQ(pad->GetValue(), 0);
  pad->m_btnNum[5].m_OnClick();
  EXPECT_EQ(Shown(), "5");
}

TEST_F(NumPadTest, AnEditNearTheBottomLiftsItsDialogUntilThePadCloses) {
  // Has to agree with the height of the fixture's screen, since the pad's top is checked against
  // it.
  const int screenHeight = 768;
  host.SetClientRect({100, 600, 500, 700});  // edit bottom at 650
  Bind(0, 100, "1");
  pad->Show();
  ASSERT_TRUE(pad->IsVisible());
  const int padHeight = pad->GetHeight();
  // With the edit's bottom at 650 the pad does not fit beneath it, so it sits flush with the
  // bottom of the screen and the host moves up instead.
  EXPECT_EQ(pad->GetClientRect().top, screenHeight - padHeight);
  EXPECT_TRUE(pad->IsMoved());
  // The edit's bottom now ends 5 pixels above the pad.
  EXPECT_EQ(host.GetClientRect().top + 50, screenHeight - padHeight - CDlgNumPad::kGap);
  pad->m_btnDone.m_OnClick();
  EXPECT_FALSE(pad->IsVisible());
  EXPECT_EQ(host.GetClientRect().top, 600);

  // Here the edit's bottom is at 50 and there is room below, so the pad opens kGap under the edit
  // and the host stays where it is.
  host.SetClientRect({100, 0, 500, 100});
  Bind(0, 100, "1");
  pad->Show();
  EXPECT_FALSE(pad->IsMoved());
  EXPECT_EQ(pad->GetClientRect().top, 50 + CDlgNumPad::kGap);
}

TEST_F(NumPadTest, ATouchOutsideThePadHidesIt) {
  Bind(0, 100, "1");
  pad->Show();
  // DoInActive receives the window that was touched. The host is outside the pad and closes it;
  // one of the pad's own keys, below, must not.
  pad->DoInActive(&host);
  EXPECT_FALSE(pad->IsVisible());
  pad->Show();
  pad->DoInActive(&pad->m_btnNum[1]);
  EXPECT_TRUE(pad->IsVisible());
}

TEST_F(NumPadTest, AnEditThatIsGoneIsLeftAloneWithItsDialog) {
  // An edit near the bottom of a dialog of its own: the pad lifts that dialog.
  auto other = std::make_unique<EditHost>();
  other->Create(0, nullptr);
  other->SetClientRect({100, 600, 500, 700});
  auto gone = std::make_unique<CCtrlEdit>();
  gone->SetTemplateID(1);
  gone->Create({10, 10, 210, 50}, 0, other.get());
  gone->m_nKeyboardType = kNumPadKeyboardType;
  CCtrlSlider goneSlider;
  gone->BindSlider(&goneSlider);
  gone->SetMaxValue(100);
  pad->SetBindEdit(gone.get());
  pad->Show();
  // The case only counts if the dialog was lifted, because closing the pad normally moves a lifted
  // dialog back, and here that dialog no longer exists.
  ASSERT_TRUE(pad->IsMoved());
  gone.reset();
  other.reset();

  // Keys and closing reach neither the edit nor its dialog.
  pad->m_btnNum[4].m_OnClick();
  EXPECT_EQ(Shown(), "4");
  pad->DoInActive(&host);
  EXPECT_FALSE(pad->IsVisible());
  // The next edit binds as before.
  Bind(0, 100, "1");
  pad->Show();
  EXPECT_TRUE(pad->IsVisible());
  pad->m_btnNum[2].m_OnClick();
  EXPECT_EQ(edit.GetText(), "12");
}

// The pad built from either screen's layout and drawn: every key shows its
// caption (a digit key its digit) inside the key, where a player reads it.
struct Screen {
  int width;
  int height;
};
// GoogleTest finds this function by the parameter's type and prints 1024x768 in a failure instead
// of raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class NumPadCaptionTest : public ::testing::TestWithParam<Screen> {};

// The texts drawn, each with where it starts.
struct Drawn {
  std::string text;
  int x;
  int y;
};
// For "text '7' at 12,34 colour ..." the closing mark is found at 7, so substr(6, 1) is the
// caption and the numbers start at 7 + 5 = 12. Calls of other forms are passed over. The search
// stops at the first "' at ", so a caption containing that sequence would be cut short.
std::vector<Drawn> DrawnTexts(const std::vector<std::string>& calls) {
  std::vector<Drawn> texts;
  for (const std::string& call : calls) {
    // "text 'TEXT' at x,y colour ..."
    if (call.rfind("text '", 0) != 0) continue;
    const size_t end = call.find("' at ", 6);
    if (end == std::string::npos) continue;
    Drawn d{call.substr(6, end - 6), 0, 0};
    char comma = 0;
    std::istringstream at(call.substr(end + 5));
    at >> d.x >> comma >> d.y;
    texts.push_back(d);
  }
  return texts;
}

TEST_P(NumPadCaptionTest, EveryKeyDrawsItsCaptionInsideIt) {
  const Screen s = GetParam();
  testsupport::RecordingUIRenderer renderer;
  renderer.screenWidth = s.width;
  renderer.screenHeight = s.height;
  testsupport::FakeSystemObj system(s.width, s.height);
  getIMultLangController()->SetCurLangID(get_VerLanguageType());
  auto* pad = dynamic_cast<CDlgNumPad*>(GetNumPad());
  ASSERT_NE(pad, nullptr);
  EditHost host;
  host.Create(0, nullptr);
  host.SetClientRect({0, 0, s.width / 2, s.height / 4});
  CCtrlEdit edit;
  edit.SetTemplateID(1);
  edit.Create({4, 4, 104, 34}, 0, &host);
  edit.m_nKeyboardType = kNumPadKeyboardType;
  edit.SetMaxValue(40);
  pad->SetBindEdit(&edit);
  pad->Show();
  ASSERT_TRUE(pad->IsVisible());
  // Throws away what was recorded while the pad was built and shown, so that the next Take() holds
  // just the calls of this one Paint().
  renderer.Take();
  CWndApp::GetApp()->Paint();
  const std::vector<Drawn> texts = DrawnTexts(renderer.Take());

  struct Key {
    CMyUIButton* button;
    std::string caption;
  };
  std::vector<Key> keys;
  for (int d = 0; d <= 9; ++d) keys.push_back({&pad->m_btnNum[d], std::to_string(d)});
  const std::pair<CMyUIButton*, int> named[] = {{&pad->m_btnMin, 16200001},   {&pad->m_btnMax, 16200002},
                                                {&pad->m_btnClear, 16200003}, {&pad->m_btnBack, 16200004},
                                                {&pad->m_btnDone, 16200005}};
  // The renderer is handed GB18030 text.
  for (const auto& [button, text] : named) keys.push_back({button, CTString::UTF82GB(HudText(text))});
  for (const Key& key : keys) {
    SCOPED_TRACE(key.caption);
    ASSERT_FALSE(key.caption.empty());
    // The recorded positions are screen coordinates, so the key's own origin is converted before
    // the two are compared.
    const K5_POS at = CWndObject::PointToScreen(key.button, {0, 0});
    const K5_RECT box = {at.x, at.y, at.x + key.button->GetWidth(), at.y + key.button->GetHeight()};
    ASSERT_TRUE(key.button->IsVisible());
    bool inside = false;
    for (const Drawn& d : texts) {
      // The same text may be drawn elsewhere, so a match must also start inside the key. The right
      // and bottom edges are excluded, and the width of the text is not measured.
      inside = inside || (d.text == key.caption && d.x >= box.left && d.x < box.right && d.y >= box.top &&
                          d.y < box.bottom);
    }
    EXPECT_TRUE(inside) << "no caption drawn in the key at " << box.left << "," << box.top;
  }
  // Closes the pad while the edit and host it is bound to still exist; both are locals that go
  // when the test returns.
  pad->Hide();
}

INSTANTIATE_TEST_SUITE_P(BothScreens, NumPadCaptionTest, ::testing::Values(Screen{1024, 768}, Screen{480, 320}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace numpad_test
