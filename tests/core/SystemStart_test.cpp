// The engine brought up the way the program does it, then the game's
// drawing wrappers on top of it: fixed-style text and animation objects.
#include <gtest/gtest.h>

#include <memory>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/ImageObj.h"
#include "core/SysResManager.h"
#include "core/SystemObj.h"
#include "engine/MyBitmap.h"
#include "platform/GLView.h"

namespace systemstart_test {

class SystemStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::GLViewConfig config;
    config.screenWidth = 1024;
    config.screenHeight = 768;
    config.headless = true;
    m_view = platform::CreateGLView(config);
    ASSERT_NE(m_view, nullptr);
    System_Init(m_view.get(), testsupport::AppDir().c_str(), false);
    GetSystemObject()->SetOrientation(3);
  }

  // Draws one frame through the system object and returns what was shown.
  template <typename Draw>
  testsupport::Frame Frame(Draw draw) {
    EXPECT_TRUE(GetSystemObject()->PreShow());
    draw();
    m_view->CaptureNextFrame();
    GetSystemObject()->PostShow();
    testsupport::Frame f;
    f.width = m_view->ScreenWidth();
    f.height = m_view->ScreenHeight();
    f.rgba = m_view->LastFrame();
    return f;
  }

  std::unique_ptr<platform::IGLView> m_view;
};

SHARES_A_PROCESS(SystemStartTest);

TEST_F(SystemStartTest, FixedStyleTextIsScaledAndDefaultsItsFont) {
  EXPECT_EQ(GetSystemObject()->GetScreenWidth(), 768);
  const testsupport::Frame wrapped =
      Frame([] { ShowStringEx(40, 40, 0xFFFFFF00, "Vela 123", nullptr, 20, true, 0.75f); });
  const testsupport::Frame direct = Frame([] {
    CMyBitmap::ShowString(40, 40, 0xFFFFFF00, "Vela 123", "fonts/simsun.ttc", 15, false, 2, 0xFF080808, K5_POS{1, 1});
  });
  EXPECT_GT(wrapped.Count(0xFFFF00), 20);
  EXPECT_EQ(wrapped.rgba, direct.rgba);
}

TEST_F(SystemStartTest, AnimationObjects) {
  std::unique_ptr<IAniObj> ball(CreateAniObject("ani/sample.ani", "ball"));
  ASSERT_EQ(ball->GetFrameAmount(), 4);
  std::unique_ptr<IImageObj> frame(ball->GetImageObj(1));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetWidth(), 32);
  EXPECT_EQ(ball->GetImageObj(4), nullptr);  // no wrapping into a frame it lacks
  frame.reset();                              // the picture stays the animation's
  const testsupport::Frame drawn = Frame([&] { ball->Show(1, 100, 100, 0, 0); });
  EXPECT_NE(drawn.At(116, 116) & 0xFFFFFF00u, 0u);

  std::unique_ptr<IAniObj> missing(CreateAniObject("ani/sample.ani", "no-such-section"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetFrameAmount(), 0);
  EXPECT_EQ(missing->GetImageObj(0), nullptr);
  const testsupport::Frame nothing = Frame([&] {
    missing->Show(0, 100, 100, 0, 0);
    missing->ShowEx(0, 100, 100, nullptr, 10, 10, 0, 0);
  });
  EXPECT_EQ(nothing.Count(0), nothing.width * nothing.height);  // all clear
}

TEST_F(SystemStartTest, GameTablesCacheAnimationsByName) {
  ISysResManager* res = getSysResManager();
  IAniObj* soldier = res->getAni(1, "clip_0");  // the hero figure of the soldier art
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->GetFrameAmount(), 1);
  EXPECT_EQ(res->getAni(1, "clip_0"), soldier);
  IAniObj* missing = res->getAni(1, "clip_99");  // no such soldier type
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetFrameAmount(), 0);
  EXPECT_NE(res->getAni(2, "clip_1"), soldier);
}

}  // namespace systemstart_test
