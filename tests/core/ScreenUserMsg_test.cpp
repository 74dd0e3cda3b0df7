#include "core/ScreenUserMsg.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/SystemObj.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "platform/Clock.h"

namespace screenusermsg_test {

class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClockUseManual(1000, 0);
    Notices().Reset();
  }
  void TearDown() override { platform::ClockUseReal(); }
  static CScreenUserMsg& Notices() { return *CScreenUserMsg::GetInstance(); }
};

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
    ASSERT_TRUE(Notices().GetScreenMsg()) << c.text;
    ASSERT_EQ(Notices().Current().lines.size(), 1u);
    EXPECT_EQ(Notices().Current().lines[0], std::wstring(c.shown, c.shown + std::string(c.shown).size())) << c.text;
  }
}

TEST_F(NoticeTest, LongTextsSplitIntoLinesOf38) {
  Notices().AddScreenMsg(std::string(80, 'x').c_str(), 0xFF00FF00u);
  Notices().AddScreenMsg("\xE4\xB8\xAD\xE6\x96\x87", 0xFF0000FFu);  // two wide characters
  ASSERT_TRUE(Notices().GetScreenMsg());
  const struUserMsg& shown = Notices().Current();
  ASSERT_EQ(shown.lines.size(), 3u);
  EXPECT_EQ(shown.lines[0].size(), 38u);
  EXPECT_EQ(shown.lines[1].size(), 38u);
  EXPECT_EQ(shown.lines[2].size(), 4u);
  EXPECT_EQ(shown.uColour, 0xFF00FF00u);
  ASSERT_TRUE(Notices().GetScreenMsg());
  EXPECT_EQ(Notices().Current().lines, std::vector<std::wstring>{L"\u4e2d\u6587"});
}

TEST_F(NoticeTest, WordsStayWholeInTheTextTheMarkupLeaves) {
  // The visible text's 38th character falls inside "102": that word goes
  // whole to the second line.
  Notices().AddScreenMsg("[2#Guild#] <font color=#ff0000>Eastern Wolves</font> marched on City 102 today",
                         0xFFFFFFFFu);
  ASSERT_TRUE(Notices().GetScreenMsg());
  EXPECT_EQ(Notices().Current().lines,
            (std::vector<std::wstring>{L"Guild Eastern Wolves marched on City", L"102 today"}));
}

TEST_F(NoticeTest, EachNoticeShowsForFiveSecondsInArrivalOrder) {
  Notices().AddScreenMsg("first", 1);
  Notices().AddScreenMsg("second", 2);
  Notices().CheckScreenMsg();
  EXPECT_EQ(Notices().Current().uColour, 1u);
  platform::ClockAdvanceMs(5000);
  Notices().CheckScreenMsg();
  EXPECT_EQ(Notices().Current().uColour, 1u);
  platform::ClockAdvanceMs(1);
  Notices().CheckScreenMsg();
  EXPECT_TRUE(Notices().Current().bShowing);
  EXPECT_EQ(Notices().Current().uColour, 2u);
  platform::ClockAdvanceMs(5001);
  Notices().CheckScreenMsg();
  EXPECT_FALSE(Notices().Current().bShowing);
}

TEST_F(NoticeTest, InvalidTextIsDroppedAndTheQueueIsBounded) {
  for (const char* bad : {"\xC3", "a\xFF" "b", "\xED\xA0\x80", "\xC0\xAF"}) Notices().AddScreenMsg(bad, 0);
  Notices().AddScreenMsg(nullptr, 0);
  EXPECT_EQ(Notices().PendingCount(), 0u);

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
  Notices().AddScreenMsg(std::string(50, 'W').c_str(), 0xFFFF0000u);
  ASSERT_TRUE(Notices().GetScreenMsg());
  testsupport::BeginFrame();
  ShowBlock(0, 0, 1024, 768, 0xFFFFFFFFu);
  Notices().ShowScreenMsg();
  const testsupport::Frame frame = testsupport::PresentFrame();
  // White under 60 % black is 0x66 grey, from x 8 on; the first line starts
  // at 768 / 3 - 14 - 4 and the second ends at y + 15 + 20.
  const int y = 768 / 3 - 14;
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

}  // namespace screenusermsg_test
