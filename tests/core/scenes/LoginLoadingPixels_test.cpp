// Headless screenshots of the login and loading scenes, checked by what a
// player would see: the background picture filling the screen, the version
// line at the bottom right, the tip at the top and the progress line at the
// bottom centre.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineDevice.h"
#include "Scenes.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/MultLangController.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoadingSceneController.h"
#include "hud/HudText.h"
#include "core/scenes/LoginSceneController.h"
#include "engine/GameDataSet.h"
#include "engine/ImageDecode.h"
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

// A bundle picture the size of the screen; the test is whether a frame's
// pixel shows the picture's texel there (the scenes draw these pictures
// texel for texel on the tablet's screen).
struct Picture {
  DecodedImage image;
  bool Load(const std::string& name) {
    Image_Init();
    return Image_DecodeFile(testsupport::AppDir() + "/" + name, image) && image.levels.front().width == 1024 &&
           image.levels.front().height == 768;
  }
  bool Shows(const testsupport::Frame& f, int x, int y) const {
    const uint8_t* t = &image.levels.front().data[(static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4];
    const Rgb p = At(f, x, y);
    return std::abs(p.r - t[0]) <= 2 && std::abs(p.g - t[1]) <= 2 && std::abs(p.b - t[2]) <= 2;
  }
  // Pixels of the box that show something else over the picture.
  int Covered(const testsupport::Frame& f, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += Shows(f, x, y) ? 0 : 1;
    return n;
  }
};

class SceneScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::StartEngineDevice(1024, 768));
    ASSERT_TRUE(GameDataSetQuery()->Init(testsupport::AppDir().c_str()));
    ASSERT_TRUE(CMyBitmap::GameFontCreate());
    getIMultLangController()->SetCurLangID(0);  // the tips come from the language file
    ASSERT_TRUE(testsupport::AddScene<CLoginSceneController>());
    loading = testsupport::AddScene<CLoadingSceneController>();
    ASSERT_TRUE(loading);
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

  testsupport::ScenesEnd scenesEnd;
  CLoadingSceneController* loading = nullptr;
};

SHARES_A_PROCESS(SceneScreenTest);

TEST_F(SceneScreenTest, LoginShowsItsBackgroundAndTheVersionLine) {
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  const testsupport::Frame frame = Run(30);  // past the fade-in
  ASSERT_EQ(1024, frame.width);
  Picture background;
  ASSERT_TRUE(background.Load("data/login/background.png"));
  // The background covers the screen, drawn as it is.
  EXPECT_LT(background.Covered(frame, 0, 0, 1024, 768), 1024 * 768 / 100);
  // Dark text with a grey outline at the bottom right, nowhere else there.
  auto ink = [](Rgb p) { return p.r < 150 && p.g < 150 && p.b < 150; };
  EXPECT_GT(background.Covered(frame, 824, 740, 1024, 768), 40);
  EXPECT_GT(CountIn(frame, 824, 740, 1024, 768, ink), 40);
  EXPECT_EQ(0, background.Covered(frame, 0, 740, 200, 768));
}

TEST_F(SceneScreenTest, LoadingShowsItsPictureTipAndProgress) {
  CSystemDirector::setActiveScene(SCENE_LOADING);
  const testsupport::Frame frame = Run(3);
  ASSERT_EQ(1024, frame.width);
  Picture picture;
  ASSERT_TRUE(picture.Load("data/loading/dvnk_ipad.png"));
  EXPECT_LT(picture.Covered(frame, 0, 0, 1024, 768), 1024 * 768 / 100);
  // Light text over the picture: the tip at the top, "Loading 10%" at the
  // bottom centre; the middle of the screen stays bare.
  EXPECT_GT(picture.Covered(frame, 0, 0, 1024, 40), 20) << "no tip";
  EXPECT_GT(picture.Covered(frame, 412, 740, 612, 768), 20) << "no progress line";
  // Whole above the screen's bottom edge: its lowest letters and their
  // outline end a few rows above it.
  EXPECT_EQ(0, picture.Covered(frame, 412, 764, 612, 768)) << "the progress line reaches the bottom edge";
  EXPECT_EQ(0, picture.Covered(frame, 0, 745, 300, 768));
  EXPECT_EQ(0, picture.Covered(frame, 0, 300, 1024, 500));
  // The language's words for it, with the number.
  const std::string words = HudText(60000201);
  ASSERT_NE(words.find("%d%%"), std::string::npos) << words;
  EXPECT_EQ(words.substr(0, words.find("%d")) + "10%", loading->ProgressLine());
}

}  // namespace loginloadingpixels_test
