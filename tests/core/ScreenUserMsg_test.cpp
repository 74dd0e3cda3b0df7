/*
 * Drives the queue of on-screen notices from raw text to drawn pixels. AddScreenMsg queues a text,
 * GetScreenMsg or the clock-driven CheckScreenMsg makes the oldest one current, and ShowScreenMsg
 * draws whatever is current. All cases share one CScreenUserMsg instance, so the fixtures reset
 * it, and they hold the clock still so that display times are exact. The drawing cases start the
 * device, load the game data and create the font first, then check either the pixels of the frame
 * or the rectangles a draw probe collected.
 */
#include "core/ScreenUserMsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/FrontWindow.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "engine/DrawProbe.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlButton.h"
#include "ui/UI.h"

namespace screenusermsg_test {

class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time moves only when a case calls ClockAdvanceMs, so the five-second limit can be tested to
    // the millisecond.
    platform::ClockUseManual(1000, 0);
    Notices().Reset();
  }
  void TearDown() override { platform::ClockUseReal(); }
  static CScreenUserMsg& Notices() { return *CScreenUserMsg::GetInstance(); }
};

// A text as it is sent, and what must be left of it once the markup is gone.
struct StripCase {
  const char* text;
  const char* shown;
};

SHARES_A_PROCESS(NoticeTest);

TEST_F(NoticeTest, MarkupIsStrippedToItsVisibleText) {
  const StripCase cases[] = {
      {"[2#Guild#] <font color=#ff0000>joined</font>", "Guild joined"},
      {"see <a href=event:7>the map</a> now", "see the map now"},
      {"[1#a#][3#b#] <font x>c</font><font y>d</font>", "ab cd"},
      {"plain [text] <b>kept</b>", "plain [text] <b>kept</b>"},
      // The non-greedy match ends at the first closing mark.
      {"<font a><font b>in</font>out</font>", "<font b>inout</font>"},
  };
  for (const StripCase& c : cases) {
    Notices().AddScreenMsg(c.text, 0xFFFFFFFFu);
    // Each case takes out the notice it has just queued, so the next case starts with nothing
    // pending.
    ASSERT_TRUE(Notices().GetScreenMsg()) << c.text;
    ASSERT_EQ(Notices().Current().lines.size(), 1u);
    // The expected text is widened byte by byte, which is right only for ASCII; a case with other
    // characters needs a wide literal instead.
    EXPECT_EQ(Notices().Current().lines[0], std::wstring(c.shown, c.shown + std::string(c.shown).size())) << c.text;
  }
}

TEST_F(NoticeTest, LongTextsSplitIntoLinesOf38) {
  // 80 characters with no space to break at are cut at the limit: 38 + 38 + 4.
  Notices().AddScreenMsg(std::string(80, 'x').c_str(), 0xFF00FF00u);
  Notices().AddScreenMsg("\xE4\xB8\xAD\xE6\x96\x87", 0xFF0000FFu);  // two wide characters
  ASSERT_TRUE(Notices().GetScreenMsg());
  // The checks through this reference all come before the next GetScreenMsg, which changes the
  // current notice.
  const struUserMsg& shown = Notices().Current();
  ASSERT_EQ(shown.lines.size(), 3u);
  EXPECT_EQ(shown.lines[0].size(), 38u);
  EXPECT_EQ(shown.lines[1].size(), 38u);
  EXPECT_EQ(shown.lines[2].size(), 4u);
  EXPECT_EQ(shown.uColour, 0xFF00FF00u);
  // The limit counts characters, not bytes: the six UTF-8 bytes queued above come out as two wide
  // characters on one line.
  ASSERT_TRUE(Notices().GetScreenMsg());
  EXPECT_EQ(Notices().Current().lines, std::vector<std::wstring>{L"\u4e2d\u6587"});
}

TEST_F(NoticeTest, WordsStayWholeInTheTextTheMarkupLeaves) {
  // The visible text's 38th character falls inside "102": that word goes
  // whole to the second line.
  Notices().AddScreenMsg("[2#Guild#] <font color=#ff0000>Eastern Wolves</font> marched on City 102 today",
                         0xFFFFFFFFu);
  ASSERT_TRUE(Notices().GetScreenMsg());
  // "Guild Eastern Wolves marched on City" has 36 characters and the space is the 37th, so the "1"
  // of "102" would be the 38th. The line breaks at that space, which appears on neither line.
  EXPECT_EQ(Notices().Current().lines,
            (std::vector<std::wstring>{L"Guild Eastern Wolves marched on City", L"102 today"}));
}

TEST_F(NoticeTest, EachNoticeShowsForFiveSecondsInArrivalOrder) {
  Notices().AddScreenMsg("first", 1);
  Notices().AddScreenMsg("second", 2);
  // With nothing showing, the check takes up the first notice at once.
  Notices().CheckScreenMsg();
  EXPECT_EQ(Notices().Current().uColour, 1u);
  // The limit is exclusive: at exactly 5000 ms the first notice is still up, and one millisecond
  // later the same call that ends it brings in the second.
  platform::ClockAdvanceMs(5000);
  Notices().CheckScreenMsg();
  EXPECT_EQ(Notices().Current().uColour, 1u);
  platform::ClockAdvanceMs(1);
  Notices().CheckScreenMsg();
  EXPECT_TRUE(Notices().Current().bShowing);
  EXPECT_EQ(Notices().Current().uColour, 2u);
  // The second notice became current at the previous check, so 5001 ms more takes it past its own
  // limit; with nothing left to follow, bShowing turns false.
  platform::ClockAdvanceMs(5001);
  Notices().CheckScreenMsg();
  EXPECT_FALSE(Notices().Current().bShowing);
}

TEST_F(NoticeTest, InvalidTextIsDroppedAndTheQueueIsBounded) {
  // Four ways to break UTF-8: a lead byte without its continuation, a byte that occurs nowhere in
  // UTF-8, an encoded surrogate (U+D800), and an overlong form of "/". The second literal is split
  // because "\xFFb" would be read as one longer hex escape.
  for (const char* bad : {"\xC3", "a\xFF" "b", "\xED\xA0\x80", "\xC0\xAF"}) Notices().AddScreenMsg(bad, 0);
  Notices().AddScreenMsg(nullptr, 0);
  EXPECT_EQ(Notices().PendingCount(), 0u);

  // The colour serves as a serial number. Notices 0 to 50 are one more than the queue holds, so
  // number 0 is pushed out and number 1 is next in line.
  for (unsigned i = 0; i < 51; ++i) Notices().AddScreenMsg("chat", i);
  EXPECT_EQ(Notices().PendingCount(), 50u);
  ASSERT_TRUE(Notices().GetScreenMsg());
  EXPECT_EQ(Notices().Current().uColour, 1u);  // the oldest went
}

TEST_F(NoticeTest, DrawsATranslucentBoxWithTheTextAtTheLeft) {
  testsupport::FakeSystemObj screen(1024, 768);
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  CMyBitmap::GameFontCreate();
  // 50 characters make two lines, 38 and 12, which gives the box the height checked below.
  Notices().AddScreenMsg(std::string(50, 'W').c_str(), 0xFFFF0000u);
  ASSERT_TRUE(Notices().GetScreenMsg());
  testsupport::BeginFrame();
  // The white ground makes the box's translucency measurable: 40 % of 255 is 102, or 0x66.
  ShowBlock(0, 0, 1024, 768, 0xFFFFFFFFu);
  Notices().ShowScreenMsg();
  const testsupport::Frame frame = testsupport::PresentFrame();
  // White under 60 % black is 0x66 grey, from x 8 on; the first line starts
  // at 768 / 3 - 14 - 4 and the second ends at y + 15 + 20.
  const int y = 768 / 3 - 14;
  // With y = 242 the box covers rows 238 to 276. Rows 239 and 276 are probed inside it, rows 237
  // and 278 and column 7 just outside. The shift drops the lowest byte and leaves 0xRRGGBB.
  EXPECT_EQ(frame.At(9, y - 3) >> 8, 0x666666u);
  EXPECT_EQ(frame.At(9, y + 15 + 19) >> 8, 0x666666u);
  EXPECT_EQ(frame.At(7, y) >> 8, 0xFFFFFFu);
  EXPECT_EQ(frame.At(9, y - 5) >> 8, 0xFFFFFFu);
  EXPECT_EQ(frame.At(9, y + 15 + 21) >> 8, 0xFFFFFFu);
  const testsupport::Frame::Box red = frame.BoxOf(0xFF0000);
  EXPECT_GE(red.left, 10);
  EXPECT_GE(red.top, y);
  EXPECT_LT(red.bottom, y + 35);
}

// The world map standing in for every world scene: dialog 104 is one of
// its own panels.
class WorldScene : public ISceneController {
 public:
  bool initScene(int, bool) override { return true; }
  IGameMapObj* GetGameMapObj() override { return nullptr; }
  int getSceneID() override { return SCENE_WORLDMAP; }
  int Process(TOUCH_EVENT_INFO*) override { return 1; }
  int Render() override { return 1; }
  int newNetPackage(void*) override { return 1; }
  int SetParam(int, void*) override { return 0; }
  void setActive() override {}
  void LeaveActive() override {}
  bool getActive() override { return true; }
};

// A panel of the scene with one button, laid out by the case.
class ButtonPanel : public CMyDialog {
 public:
  // Ties the button to control 1001, the number its section "[104-1001]" carries in the layout the
  // case writes.
  void DoDataExchange(void* data) override { DDX_Control(data, 1001, button); }
  CCtrlButton button;
};

// Everything drawn while it is installed.
class DrawnBoxes : public IDrawProbe {
 public:
  // Installs itself for as long as it lives. The destructor sets the probe to null and doesn't
  // restore an earlier one, so two of these must not overlap.
  DrawnBoxes() { SetDrawProbe(this); }
  ~DrawnBoxes() override { SetDrawProbe(nullptr); }
  void Layer(const char*, const void*) override {}
  void Drawn(const K5_RECT& pixels) override { drawn.push_back(pixels); }
  std::vector<K5_RECT> drawn;
};

// Another player's chat line of 100,000 characters, written with spaces or
// without: its notice shows its start in four lines of 38 at most, the last
// ending in an ellipsis, and the box and text lie on the screen.
TEST_F(NoticeTest, ALongLineShowsItsStartInFourLinesOnTheScreen) {
  testsupport::FakeSystemObj screen(1024, 768);
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  CMyBitmap::GameFontCreate();
  const struct {
    const char* name;
    std::string text;
    std::wstring first;
  } cases[] = {
      {"spaces", [] {
         // The phrase is 19 characters with its closing space, so the loop stops at 100,016. Two
         // phrases without the last space are 37 characters and the break falls on the 38th, which
         // gives the expected first line.
         std::string t;
         while (t.size() < 100000) t += "march on the hills ";
         return t;
       }(),
       L"march on the hills march on the hills"},
      {"no_space", std::string(100000, 'W'), std::wstring(38, L'W')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Notices().AddScreenMsg(c.text.c_str(), 0xFFFF0000u);
    ASSERT_TRUE(Notices().GetScreenMsg());
    const std::vector<std::wstring>& lines = Notices().Current().lines;
    ASSERT_EQ(lines.size(), CScreenUserMsg::kMaxLines);
    EXPECT_EQ(lines.front(), c.first);
    // The last line is held to the same limit, so the ellipsis has to fit within the 38
    // characters.
    for (const std::wstring& line : lines) EXPECT_LE(line.size(), CScreenUserMsg::kLineChars);
    EXPECT_EQ(lines.back().back(), L'\u2026');
    // Made anew for each case, so the rectangles of one text don't count towards the next.
    DrawnBoxes probe;
    testsupport::BeginFrame();
    Notices().ShowScreenMsg();
    testsupport::FinishFrame();
    ASSERT_FALSE(probe.drawn.empty());
    for (const K5_RECT& r : probe.drawn) {
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= 768)
          << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    }
  }
}

// Right and bottom edges are exclusive, so rectangles that merely touch don't meet: one ending at
// x 8 is clear of one starting at x 8.
bool Meets(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct PlaceCase {
  const char* name;
  int width;
  int height;
  size_t chars;   // the notice's length: 38 to a line
  K5_RECT button;  // the panel's button, as laid out
  bool home;       // whether the notice's own place is clear of it
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Members are destroyed in reverse order, scenesEnd before panel, and TearDown runs before both.
// The Reset there keeps a case's notice from carrying over into a later test through the shared
// instance.
class NoticePlace : public ::testing::TestWithParam<PlaceCase> {
 protected:
  void SetUp() override { platform::ClockUseManual(1000, 0); }
  void TearDown() override {
    CScreenUserMsg::GetInstance()->Reset();
    platform::ClockUseReal();
  }
  testsupport::ScopedTestDialog<ButtonPanel> panel{104};
  testsupport::ScenesEnd scenesEnd;
};

// The notice's place is the left edge a third of the way down. Where a
// control of the scene's own panels lies there (the open resource bar's
// button on the small screen, the scene buttons under a notice of three
// lines) it goes to the nearest place clear of it, on the screen.
TEST_P(NoticePlace, HidesNoControlOfTheScenesPanels) {
  const PlaceCase& c = GetParam();
  testsupport::FakeSystemObj screen(c.width, c.height);
  ASSERT_TRUE(testsupport::StartEngineDevice(c.width, c.height));
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  CMyBitmap::GameFontCreate();
  // The panel fills the screen and the button's corners become a position and a size: {0, 86, 240,
  // 116} is written as x=0, y=86, w=240, h=30. The text is read in before CreateDialog builds the
  // panel from it.
  const std::string layout = "[0-104]\nx=0\ny=0\nw=" + std::to_string(c.width) + "\nh=" +
                             std::to_string(c.height) + "\n[104-1001]\nx=" + std::to_string(c.button.left) +
                             "\ny=" + std::to_string(c.button.top) + "\nw=" +
                             std::to_string(c.button.right - c.button.left) + "\nh=" +
                             std::to_string(c.button.bottom - c.button.top) + "\n";
  CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(layout.c_str());
  ASSERT_NE(testsupport::AddScene<WorldScene>(), nullptr);
  ASSERT_TRUE(CSystemDirector::setActiveScene(SCENE_WORLDMAP));
  GetUI()->SetShow(GetUI()->CreateDialog(104, 0), true, true);
  // The panel must count as part of the scene and not as a player's window in front, or the case
  // would test a different situation.
  ASSERT_EQ(PlayerWindowInFront(), nullptr);
  const std::vector<K5_RECT> buttons = ControlBoxes(panel.Get());
  ASSERT_EQ(buttons.size(), 1u);

  CScreenUserMsg& notices = *CScreenUserMsg::GetInstance();
  notices.AddScreenMsg(std::string(c.chars, 'W').c_str(), 0xFFFF0000u);
  ASSERT_TRUE(notices.GetScreenMsg());
  DrawnBoxes probe;
  testsupport::BeginFrame();
  notices.ShowScreenMsg();
  testsupport::FinishFrame();
  ASSERT_FALSE(probe.drawn.empty());
  // The union of the drawn rectangles serves the screen and position checks and the failure
  // message. The overlap check goes through them one by one, since a union can also cover ground
  // nothing was drawn on.
  K5_RECT all = probe.drawn.front();
  for (const K5_RECT& r : probe.drawn) {
    all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
           std::max(all.bottom, r.bottom)};
  }
  const K5_RECT& b = buttons.front();
  EXPECT_TRUE(std::none_of(probe.drawn.begin(), probe.drawn.end(), [&b](const K5_RECT& r) { return Meets(r, b); }))
      << "drawn over (" << all.left << ", " << all.top << ")-(" << all.right << ", " << all.bottom
      << "), the button at (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
  EXPECT_GE(all.left, 0);
  EXPECT_GE(all.top, 0);
  EXPECT_LE(all.right, c.width);
  EXPECT_LE(all.bottom, c.height);
  // The notice's own place is x 8 and a third of the height less 18: row 88 on a 320-high screen
  // (106 - 18), row 238 on a 768-high one (256 - 18).
  const bool home = all.left == 8 && all.top == c.height / 3 - 14 - 4;
  EXPECT_EQ(home, c.home) << "drawn from (" << all.left << ", " << all.top << ")";
}

// At 15 rows a line, a three-line notice spans rows 88 to 142 on the small screen and 238 to 292
// on the large one, so buttons starting at rows 130 and 260 are in its way. The case names become
// part of the test names and so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Notices, NoticePlace,
    ::testing::Values(
        // A line at (8, 88-112) on the small screen, the bar's button across it.
        PlaceCase{"SmallLineUnderTheBarsButton", 480, 320, 20, {0, 86, 240, 116}, false},
        PlaceCase{"SmallThreeLinesOverASceneButton", 480, 320, 80, {0, 130, 64, 190}, false},
        PlaceCase{"SmallLineClear", 480, 320, 20, {300, 0, 480, 40}, true},
        PlaceCase{"LargeThreeLinesOverAButton", 1024, 768, 80, {100, 260, 220, 300}, false},
        PlaceCase{"LargeThreeLinesClear", 1024, 768, 80, {800, 600, 1000, 700}, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace screenusermsg_test
