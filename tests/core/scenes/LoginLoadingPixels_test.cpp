// Headless screenshots of the login and loading scenes, checked by what a
// player would see: the background picture filling the screen, the version
// line at the bottom right, the tip at the top and the progress line at the
// bottom centre.
#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "TestRoot.h"
#include "core/MultLangController.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoadingSceneController.h"
#include "core/scenes/LoginSceneController.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"

namespace loginloadingpixels_test {

struct Rgb {
  int r, g, b;
};

Rgb At(const testsupport::Frame& f, int x, int y) {
  const uint32_t p = f.At(x, y);
  return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// Pixels of the box that satisfy the test.
template <typename Test>
int CountIn(const testsupport::Frame& f, int left, int top, int right, int bottom, Test test) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += test(At(f, x, y)) ? 1 : 0;
  }
  return n;
}

class SceneScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
    ASSERT_TRUE(GameDataSetQuery()->Init(testsupport::AppDir().c_str()));
    ASSERT_TRUE(CMyBitmap::GameFontCreate());
    getIMultLangController()->SetCurLangID(0);  // the tips come from the language file
    CSystemDirector::addScene(&login);
    CSystemDirector::addScene(&loading);
  }

  // Frames of the active scene; the last one as the player sees it.
  testsupport::Frame Run(int frames) {
    testsupport::Frame frame;
    for (int i = 0; i < frames; ++i) {
      testsupport::BeginFrame();
      ISceneController* scene = CSystemDirector::getActiveScene();
      scene->Process(nullptr);
      scene->Render();
      frame = testsupport::PresentFrame();
    }
    return frame;
  }

  CLoginSceneController login;
  CLoadingSceneController loading;
};

TEST_F(SceneScreenTest, LoginShowsItsBackgroundAndTheVersionLine) {
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  const testsupport::Frame frame = Run(30);  // past the fade-in
  ASSERT_EQ(1024, frame.width);
  auto warm = [](Rgb p) { return p.r > p.g && p.g > p.b && p.r > 100; };
  // The stretched background covers the screen.
  EXPECT_GT(CountIn(frame, 0, 0, 1024, 768, warm), 1024 * 768 * 9 / 10);
  // Dark text with a grey outline at the bottom right, nowhere else there.
  auto ink = [](Rgb p) { return p.r < 150 && p.g < 150 && p.b < 150; };
  EXPECT_GT(CountIn(frame, 824, 740, 1024, 768, ink), 40);
  EXPECT_EQ(0, CountIn(frame, 0, 740, 200, 768, ink));
}

TEST_F(SceneScreenTest, LoadingShowsItsPictureTipAndProgress) {
  CSystemDirector::setActiveScene(SCENE_LOADING);
  const testsupport::Frame frame = Run(3);
  ASSERT_EQ(1024, frame.width);
  auto blue = [](Rgb p) { return p.b > p.r + 40; };
  EXPECT_GT(CountIn(frame, 0, 0, 1024, 768, blue), 1024 * 768 * 9 / 10);
  // Light text over the dark blue: the tip at the top, "Loading 10%" at the
  // bottom centre; the middle of the screen stays bare.
  auto light = [](Rgb p) { return p.r > 90; };
  EXPECT_GT(CountIn(frame, 0, 0, 1024, 40, light), 20) << "no tip";
  EXPECT_GT(CountIn(frame, 412, 745, 612, 768, light), 20) << "no progress line";
  EXPECT_EQ(0, CountIn(frame, 0, 745, 300, 768, light));
  EXPECT_EQ(0, CountIn(frame, 0, 300, 1024, 500, light));
  EXPECT_EQ("Loading 10%", loading.ProgressLine());
}

}  // namespace loginloadingpixels_test
