// The dialog layout file: the reader's line rules, the value forms and what
// the layout builder makes of a section for each kind of control.
#include "ui/ConstructorCtrl.h"

#include <gtest/gtest.h>

#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "UITestSupport.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/DialogImpl.h"

namespace layout_test {

using namespace uitest;

SHARES_A_PROCESS(MyIniTest);

TEST(MyIniTest, ReadsSectionsAndKeysTheWayTheGameAlwaysHas) {
  CMyIni ini(false);
  ini.ParseText(
      "early=ignored\n"
      "[Main-Dlg] trailing text\n"
      "FontColor=0XffFFff\n"
      "w=100 ; width\n"
      " x=5\n"
      "\ty=6\n"
      "; a comment\n"
      "// another\n"
      "h = 7\n"
      "h=8\n"
      "a\n"
      "empty=\n"
      "[broken\n"
      "[other]\n"
      "k=1\n"
      "[OTHER]\n"
      "j=2\n");
  // Section and key names are matched without regard to case, and text after the closing bracket
  // does not spoil a header.
  EXPECT_TRUE(ini.SearchSection("main-dlg"));
  EXPECT_STREQ(ini.GetString("MAIN-DLG", "fontcolor"), "0XffFFff");
  // The value stops at the semicolon, and the blank before it stays part of it.
  EXPECT_STREQ(ini.GetString("main-dlg", "w"), "100 ");
  // A line indented by a blank or a tab is not found under its trimmed name, so x and y count as
  // absent.
  EXPECT_EQ(ini.GetString("main-dlg", "x"), nullptr);
  EXPECT_EQ(ini.GetString("main-dlg", "y"), nullptr);
  EXPECT_STREQ(ini.GetString("main-dlg", "h"), "8");
  // An empty value gives an empty string, which callers can tell from the nullptr of an absent
  // key.
  EXPECT_STREQ(ini.GetString("main-dlg", "empty"), "");
  // A header without its closing bracket opens no section and leaves no key; the list of names
  // below would show it otherwise.
  EXPECT_STREQ(ini.GetString("main-dlg", "[broken"), nullptr);
  EXPECT_EQ(ini.GetString("main-dlg", "early"), nullptr);
  // A repeated section replaces the first as a whole.
  EXPECT_EQ(ini.GetString("other", "k"), nullptr);
  EXPECT_STREQ(ini.GetString("other", "j"), "2");
  EXPECT_EQ(ini.GetSectionNames(), (std::vector<std::string>{"main-dlg", "other"}));
  unsigned colour = 0;
  EXPECT_TRUE(ParseLayoutColour("0XffFFff", colour));
  EXPECT_EQ(colour, 0xFFFFFFu);
  EXPECT_FALSE(ParseLayoutColour("red", colour));
}

// Lines are read in pieces of 1,023 bytes, whether from a file or from text,
// and a section's keys are parsed only when it is first asked for: the
// pieces of a long line and the rest of a long header line still fall as
// they always have.
TEST(MyIniTest, LongLinesAreSeveralLinesFromAFileAsFromText) {
  // The k line is 1102 bytes long: its first piece holds k= and 1021 letters, and the remaining 79
  // have no equals sign and make no key. The first piece of the [T] line is the header and 1020 x,
  // dropped as trailing text; the last 10 x and =z form the next piece, read as a key of section
  // t.
  const std::string text = "[s]\nk=" + std::string(1100, 'a') + "\n[T]" + std::string(1030, 'x') + "=z\n" +
                           "[u]\nv=1\n[s]\nm=2\n";
  const std::string path = testsupport::RootDir() + "/long.ini";
  ASSERT_TRUE(testsupport::WriteFile(path, text));
  CMyIni fromText(false), fromFile(false);
  fromText.ParseText(text);
  ASSERT_TRUE(fromFile.Open(path.c_str()));
  for (const CMyIni* ini : {&fromText, &fromFile}) {
    // The second [s] replaces the first and goes to the end of the list, so s comes after t and u.
    EXPECT_EQ(ini->GetSectionNames(), (std::vector<std::string>{"t", "u", "s"}));
    EXPECT_EQ(ini->GetKeys("t"), (std::vector<std::string>{std::string(10, 'x')}));
    EXPECT_STREQ(ini->GetString("t", std::string(10, 'x').c_str()), "z");
    EXPECT_STREQ(ini->GetString("U", "v"), "1");
    EXPECT_EQ(ini->GetKeys("s"), (std::vector<std::string>{"m"}));
    EXPECT_EQ(ini->GetString("s", "k"), nullptr);
    EXPECT_FALSE(ini->SearchSection("none"));
    EXPECT_EQ(ini->GetKeys("none"), std::vector<std::string>{});
  }
  // Here [s] is not repeated, so the cut value can be seen: 1023 bytes less the two of k= leave
  // 1021.
  CMyIni first(false);
  first.ParseText("[s]\nk=" + std::string(1100, 'a') + "\n");
  EXPECT_EQ(std::string(first.GetString("s", "k")), std::string(1021, 'a'));
}

struct NumberListCase {
  const char* value;
  int count;
  std::vector<int> numbers;
};

class NumberListTest : public ::testing::TestWithParam<NumberListCase> {};

SHARES_A_PROCESS(NumberListTest);

TEST_P(NumberListTest, OneNumberPerColumn) {
  EXPECT_EQ(ReadNumberList(GetParam().value, GetParam().count), GetParam().numbers) << GetParam().value;
}

// The last number read is repeated for the columns left over, and numbers beyond the count are
// dropped. A blank after a comma is skipped, but one before it ends the reading, so 120 ,80 gives
// 120 three times. Text without a leading number gives 0 throughout. A negative number passes
// through unchanged; limiting it is not done here.
INSTANTIATE_TEST_SUITE_P(Lists, NumberListTest,
                         ::testing::Values(NumberListCase{"120,80", 3, {120, 80, 80}},
                                           NumberListCase{"120 ,80", 3, {120, 120, 120}},
                                           NumberListCase{"120, 80,40", 3, {120, 80, 40}},
                                           NumberListCase{"1,2,3,4", 2, {1, 2}},
                                           NumberListCase{"x,5", 2, {0, 0}},
                                           NumberListCase{"-3", 2, {-3, -3}}));

// Controls bound into a dialog of template 50 from a layout held in memory.
class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_r.screenWidth = 800;
    m_r.screenHeight = 600;
    m_r.AddImage("cell", {{8, 8}});
    m_r.AddImage("own", {{8, 8}});
    m_r.AddImage("default", {{8, 8}});
    // The progress bar needs an image of two frames, as it takes its fill from frame 0 and its
    // background from frame 1.
    m_r.AddImage("bar", {{10, 10}, {10, 10}});
    // Section [50-n] belongs to control n of the dialog, [0-60] to the nested dialog, and
    // [combobox] holds what a combo box uses for keys its own section lacks. Several values lie
    // outside what the control accepts, such as initValue=50 in a range of 10 to 20.
    b()->GetIniCore().ReadIniText(
        "[0-50]\nx=0\ny=0\nw=800\nh=600\n"
        "[50-1]\nlayertype=9\nx=300\ny=300\nw=200\nh=100\nfontColor=0x00ff00\nherAlign=7\n"
        "[50-2]\nx=0\ny=0\nw=300\nh=200\nColAmount=3\nColWidth=120 ,80\nListCtrlLineHeight=0\ntitleAni=cell\n"
        "[50-3]\nx=0\ny=0\nw=300\nh=200\nColAmount=2\nColWidth=100,100\nColTitle=1,2\n"
        "valueColor=0x112233,junk\n"
        "[50-4]\nx=0\ny=0\nw=200\nh=30\nAni=own\n"
        "[50-5]\nx=0\ny=40\nw=200\nh=30\n"
        "[50-6]\nx=0\ny=0\nw=200\nh=20\nAni=bar\nrangeMin=10\nrangeMax=20\ninitValue=50\n"
        "[50-7]\nx=5\ny=6\nw=100\nh=40\nreadOnly=1\nMulti=1\nfontSize=18\nfontColor=0x123456\npwd=2\n"
        "kbtype=1004\nminval=3\nmaxval=99\n"
        "[50-8]\nx=0\ny=0\nw=100\nh=20\nAni=cell\nSliderBgAni=own\nmaxValue=40\ninitValue=55\n"
        "[50-9]\nx=0\ny=0\nw=100\nh=20\nMulti=1\nleftOffset=0\nfontColor=0xABCDEF\n"
        "[0-60]\nx=10\ny=20\nw=100\nh=50\ndrag=1\ntransparent=1\n"
        "[combobox]\nAni=default\nitemHeight=30\n");
    m_dlg.SetTemplateID(50);
    m_dlg.Create({0, 0, 800, 600}, 0, nullptr);
  }
  CConstructorCtrl* b() { return CConstructorCtrl::GetConstructorCtrl(); }

  testsupport::RecordingUIRenderer m_r;
  CDialogImpl m_dlg;
};

SHARES_A_PROCESS(BuilderTest);

TEST_F(BuilderTest, LayerType9CentresTheControlAndIgnoresXY) {
  CCtrlStatic text;
  m_dlg.DDX_Control(nullptr, 1, text);
  // (800 - 200) / 2 is 300 and (600 - 100) / 2 is 250. The section also says x=300, so it is the
  // top, 250 instead of its y=300, that shows the place is ignored.
  EXPECT_EQ(text.GetClientRect().left, 300);
  EXPECT_EQ(text.GetClientRect().top, 250);
  EXPECT_EQ(text.m_dwColor, 0x00FF00u);
  EXPECT_EQ(text.m_nHerAlign, 0);  // 7 is no alignment
  EXPECT_EQ(text.GetTemplateID(), 1);
}

TEST_F(BuilderTest, ListsTakeTheirColumnsRowsAndTitleFromTheSection) {
  CCtrlList plain;
  m_dlg.DDX_Control(nullptr, 2, plain);
  EXPECT_EQ(plain.GetColCount(), 3);
  // The section's 120 ,80 breaks off at the blank, so 120 serves all three columns.
  EXPECT_EQ(plain.GetColWidth(2), 120);
  EXPECT_EQ(plain.GetRowHeight(), 16);
  EXPECT_FALSE(plain.HasTitle());  // a title image alone makes no title row

  CCtrlList titled;
  m_dlg.DDX_Control(nullptr, 3, titled);
  // This section has ColTitle, and that is what brings the title row.
  EXPECT_TRUE(titled.HasTitle());
  titled.SetColValue(titled.InsertRow(), 1, "x", false);
  // "junk" is no colour: the column keeps the one read before.
  EXPECT_EQ(static_cast<CCtrlStatic*>(titled.GetColObj(0, 1))->m_dwColor, 0x112233u);
}

TEST_F(BuilderTest, AComboBoxTakesTheDefaultFrameOnlyWithoutOneOfItsOwn) {
  CCtrlComboBox own, plain;
  m_dlg.DDX_Control(nullptr, 4, own);
  m_dlg.DDX_Control(nullptr, 5, plain);
  EXPECT_STREQ(own.GetBgAni(), "own");
  EXPECT_STREQ(plain.GetBgAni(), "default");
  EXPECT_EQ(plain.m_nBgMode, enBGMODE_NINESPLIT);
  // The height of 30 comes from [combobox] too, since [50-5] has no itemHeight.
  EXPECT_EQ(plain.m_dropList.m_listRows.GetRowHeight(), 30);
}

TEST_F(BuilderTest, AProgressBarFillsWithFrame0OverFrame1) {
  CCtrlProgress bar;
  m_dlg.DDX_Control(nullptr, 6, bar);
  EXPECT_EQ(bar.m_pProgressAni, "bar");
  EXPECT_EQ(bar.m_nBgFrame, 1);
  EXPECT_EQ(bar.m_nMin, 10);
  EXPECT_EQ(bar.GetPos(), 20);  // clamped to the range
}

TEST_F(BuilderTest, AMissingSectionGivesAnEmptyControlAndNamesIt) {
  CCtrlButton button;
  ::testing::internal::CaptureStderr();
  // There is no [50-77]. The control is still attached to the dialog, with no size, so a missing
  // section costs a log line and not a null parent.
  m_dlg.DDX_Control(nullptr, 77, button);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("dialog 50: control 77"), std::string::npos) << err;
  EXPECT_EQ(button.GetWidth(), 0);
  EXPECT_EQ(button.GetParent(), &m_dlg);

  CWndObject plain;
  m_dlg.DDX_Control(nullptr, 1, plain);  // type 0 is not bound
  // [50-1] exists, so the missing parent is due to the control's type and not to its section.
  EXPECT_EQ(plain.GetParent(), nullptr);
}

TEST_F(BuilderTest, EditsSlidersCheckBoxesAndNestedDialogsTakeTheirKeys) {
  CCtrlEdit edit;
  m_dlg.DDX_Control(nullptr, 7, edit);
  EXPECT_TRUE(edit.m_bReadOnly);
  EXPECT_TRUE(edit.m_bMultiLine);
  EXPECT_EQ(edit.m_attDefault.size, 18);
  EXPECT_EQ(edit.m_attDefault.colour, 0x123456u);
  EXPECT_FALSE(edit.m_bPassword);  // 2 is neither on nor off
  EXPECT_EQ(edit.m_nKeyboardType, 1004);
  EXPECT_EQ(edit.GetMinValue(), 3);
  EXPECT_EQ(edit.GetMaxValue(), 99);

  // "Ani" becomes the thumb; the track has its own stretched image.
  CCtrlSlider slider;
  m_dlg.DDX_Control(nullptr, 8, slider);
  EXPECT_EQ(slider.m_pSliderAni, "cell");
  EXPECT_STREQ(slider.GetBgAni(), "own");
  EXPECT_EQ(slider.m_nBgMode, enBGMODE_STRETCH);
  EXPECT_EQ(slider.m_nMax, 40);
  // initValue=55 is cut to maxValue=40.
  EXPECT_EQ(slider.GetValue(), 40);

  CCtrlCheckBox box;
  m_dlg.DDX_Control(nullptr, 9, box);
  EXPECT_TRUE(box.m_bMultiLine);
  EXPECT_EQ(box.m_nLeftOffset, 16);  // only a positive offset counts
  EXPECT_EQ(box.m_dwColor, 0xABCDEFu);

  // A nested dialog answers to its own section whatever id binds it; a
  // dragged dialog never passes touches on.
  CCtrlDlg nested;
  // The template id has to be set before binding: the section [0-60] is looked up from it, and 123
  // has no section at all.
  nested.SetTemplateID(60);
  m_dlg.DDX_Control(nullptr, 123, nested);
  EXPECT_EQ(nested.GetTemplateID(), 60);
  EXPECT_EQ(nested.GetClientRect().left, 10);
  EXPECT_TRUE(nested.m_bDrag);
  // [0-60] asks for both drag=1 and transparent=1, and drag wins.
  EXPECT_FALSE(nested.m_bTransparent);
}

TEST_F(BuilderTest, TwoMembersOfOneIdShareItsSectionAndTheFirstIsFound) {
  CCtrlStatic first, second;
  m_dlg.DDX_Control(nullptr, 1, first);
  m_dlg.DDX_Control(nullptr, 1, second);
  EXPECT_EQ(first.GetClientRect().left, second.GetClientRect().left);
  EXPECT_EQ(second.m_dwColor, 0x00FF00u);
  // Lookup by id returns the control bound first; the second is not found this way.
  EXPECT_EQ(m_dlg.GetDlgItem(1), &first);
}

TEST(LayoutFileTest, The1024WideScreenReadsTheTabletFile) {
  // The layout file is chosen by the screen size, so the fake system has to exist before the
  // builder is asked for its layout.
  testsupport::FakeSystemObj system(1024, 768);
  CConstructorCtrl* builder = CConstructorCtrl::GetConstructorCtrl();
  EXPECT_STREQ(GUI_INI_FILE, GUI_INI_FILE_HD);
  EXPECT_TRUE(builder->GetIniCore().SearchSection("0-1001"));
  EXPECT_EQ(builder->GetIniCore().GetSectionValue("0-1001", "w"), "960");
}

TEST(LayoutFileTest, SmallerScreensReadTheScaledFile) {
  testsupport::FakeSystemObj system(480, 320);
  CConstructorCtrl* builder = CConstructorCtrl::GetConstructorCtrl();
  EXPECT_STREQ(GUI_INI_FILE, GUI_INI_FILE_ITOUCH);
  // The scaled width is 960 * 480 / 1024 = 450.
  EXPECT_EQ(builder->GetIniCore().GetSectionValue("0-1001", "w"), "450");
}

}  // namespace layout_test
