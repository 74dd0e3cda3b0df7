#include "core/scenes/LoadingLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDevice.h"
#include "FakeSystemObj.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/MultLangController.h"
#include "core/Utf8Convert.h"
#include "engine/GameDataSet.h"
#include "platform/Clock.h"
#include "ui/MySprite.h"

namespace loadinglayer_test {

std::vector<std::string> g_notices;

void RecordNotice(const char* text) { g_notices.push_back(text); }

class LoadingLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_notices.clear();
    platform::ClockUseManual(100, 0);
    CLoadingLayer::SetTimeoutNotice(RecordNotice);
  }
  void TearDown() override {
    CLoadingLayer::SetTimeoutNotice(nullptr);
    platform::ClockUseReal();
  }
  // Advances the clock, then runs the frame loop's check.
  void After(int ms) {
    platform::ClockAdvanceMs(ms);
    m_layer.process(nullptr);
  }

  CLoadingLayer m_layer;
};

SHARES_A_PROCESS(LoadingLayerTest);

TEST_F(LoadingLayerTest, AWaitTimesOutOnceWithItsText) {
  // The player's language is simplified Chinese: the notice keeps the words
  // the game has always shown, from that language's file.
  for (size_t i = 0; i < getIMultLangController()->GetLanguages().size(); ++i) {
    if (getIMultLangController()->GetLanguages()[i].iniFileName == "lang_zh_cn.txt")
      getIMultLangController()->SetCurLangID(static_cast<int>(i));
  }
  m_layer.startLoading(10000);
  EXPECT_TRUE(m_layer.isLocked());
  for (int i = 0; i < 10; ++i) After(1000);
  EXPECT_TRUE(m_layer.isLocked());  // exactly 10,000 ms: not yet
  After(1);
  EXPECT_FALSE(m_layer.isLocked());
  EXPECT_EQ(g_notices, std::vector<std::string>{CLoadingLayer::TimeoutText()});
  After(20000);
  EXPECT_EQ(g_notices.size(), 1u);
  // Whole characters: the text reads back as "请求超时？".
  EXPECT_EQ(Utf8ToWide(CLoadingLayer::TimeoutText()), L"\u8BF7\u6C42\u8D85\u65F6\uFF1F");
}

TEST_F(LoadingLayerTest, WaitsAddUpAndEndOrCloseQuietly) {
  // A second request 2,500 ms into the wait only replaces the time-out.
  m_layer.startLoading(10000);
  After(2500);
  m_layer.startLoading(3000);
  After(500);
  EXPECT_TRUE(m_layer.isLocked());
  After(1);
  EXPECT_FALSE(m_layer.isLocked());
  EXPECT_EQ(g_notices.size(), 1u);

  // An answer ends the wait; the next check forgets the time spent.
  m_layer.startLoading(10000);
  After(400);
  m_layer.endLoading();
  After(0);
  EXPECT_EQ(m_layer.ElapsedMs(), 0u);

  // A closed box makes the time-out silent.
  m_layer.startLoading(100);
  m_layer.SetSysMessageBoxClose();
  After(101);
  EXPECT_FALSE(m_layer.isLocked());
  EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(LoadingLayerTest, SpinnerShowsInTheMiddleAfterHalfASecond) {
  testsupport::FakeSystemObj screen(1024, 768);
  ASSERT_TRUE(testsupport::StartEngineDevice());
  GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  // An eight-frame strip of 16 x 16 red cells.
  ASSERT_TRUE(testsupport::WriteRgbaPng(testsupport::DocDir() + "/data/t/spin.png", 128, 16,
                                        testsupport::SolidRgba(128, 16, 0xFF0000FF)));
  testsupport::WriteFile(testsupport::AppDir() + "/ani/login.ani",
                         "[loading]\nFrameAmount=1\nFrame0=data/t/spin.png\n");
  m_layer.Init();
  ASSERT_EQ(m_layer.Spinner()->GetSpriteWidth(), 16) << testsupport::ReadTodaysLog();

  auto drawn = [&] {
    testsupport::BeginFrame();
    m_layer.render();
    return testsupport::PresentFrame().BoxOf(0xFF0000);
  };
  m_layer.startLoading(10000);
  After(500);
  EXPECT_EQ(drawn().left, -1);
  After(1);
  const testsupport::Frame::Box box = drawn();
  EXPECT_EQ(box, (testsupport::Frame::Box{504, 376, 520, 392}));
  m_layer.endLoading();
  EXPECT_EQ(drawn().left, -1);
}

}  // namespace loadinglayer_test
