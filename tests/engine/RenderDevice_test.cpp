#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "engine/Camera.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "platform/Paths.h"

namespace renderdevice_test {

using testsupport::Frame;

class RenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::StartEngineDevice()); }
};

SHARES_A_PROCESS(RenderDeviceTest);

TEST_F(RenderDeviceTest, LandscapeScreenOnPortraitBuffer) {
  EXPECT_EQ(g_DeviceBufferDesc.width, 768);
  EXPECT_EQ(g_DeviceBufferDesc.height, 1024);
  EXPECT_EQ(CMyBitmap::GetScreenWidth(), 1024);
  EXPECT_EQ(CMyBitmap::GetScreenHeight(), 768);
  CMyBitmap::GameCameraSetOrientation(1);
  EXPECT_EQ(CMyBitmap::GetScreenWidth(), 768);
}

TEST_F(RenderDeviceTest, BlockLandsPixelExactOnTheLandscapeScreen) {
  testsupport::BeginFrame();
  CMyBitmap::ShowBlock(10, 20, 110, 70, 0xFFFF0000);
  CMyBitmap::ShowBlock(1000, 700, 1024, 768, 0xFF00FF00);
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.BoxOf(0xFF0000), (Frame::Box{10, 20, 110, 70}));
  EXPECT_EQ(f.Count(0xFF0000), 100 * 50);
  // The far corner of the screen is the far corner of the buffer too.
  EXPECT_EQ(f.Count(0x00FF00), 24 * 68);
  EXPECT_EQ(f.At(1023, 767) >> 8, 0x00FF00u);
}

TEST_F(RenderDeviceTest, CachedSwitchSkipsARepeatedCall) {
  EnableAlphaTest(true);
  // Changed behind the cache's back: a repeated call must not reach GL.
  glDisable(GL_ALPHA_TEST);
  EnableAlphaTest(true);
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EnableAlphaTest(false);
  EnableAlphaTest(true);
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
}

TEST_F(RenderDeviceTest, ClearWithoutBuffersOnlySetsTheColour) {
  testsupport::BeginFrame();
  CMyBitmap::ShowBlock(0, 0, 1024, 768, 0xFF0000FF);
  CMyBitmap::ClearBuffer(false, false, 0xFF00FF00);
  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[1], 1.0f);
  EXPECT_FLOAT_EQ(clear[2], 0.0f);
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.Count(0x0000FF), 1024 * 768);
}

TEST_F(RenderDeviceTest, RectOutlineIsTheSameEitherWayRound) {
  testsupport::BeginFrame();
  CMyBitmap::ShowRect(100, 100, 200, 150, 0xFFFFFFFF);
  const Frame forward = testsupport::PresentFrame();
  testsupport::BeginFrame();
  CMyBitmap::ShowRect(200, 150, 100, 100, 0xFFFFFFFF);
  const Frame reverse = testsupport::PresentFrame();

  const Frame::Box box = forward.BoxOf(0xFFFFFF);
  EXPECT_NEAR(box.left, 100, 1);
  EXPECT_NEAR(box.top, 100, 1);
  EXPECT_NEAR(box.right, 201, 1);
  EXPECT_NEAR(box.bottom, 151, 1);
  // Only the edges: the inside stays clear.
  EXPECT_EQ(forward.At(150, 125) >> 8, 0u);
  EXPECT_GT(forward.Count(0xFFFFFF), 2 * 100 + 2 * 50 - 8);
  EXPECT_LT(forward.Count(0xFFFFFF), 2 * 101 + 2 * 51 + 8);
  EXPECT_EQ(reverse.BoxOf(0xFFFFFF), box);
}

TEST_F(RenderDeviceTest, ClipKeepsDrawingInsideTheScreenRectangle) {
  testsupport::BeginFrame();
  CMyBitmap::BeginClip(K5_RECT{50, 60, 150, 90});
  CMyBitmap::ShowBlock(0, 0, 1024, 768, 0xFFFF0000);
  CMyBitmap::EndClip();
  CMyBitmap::ShowBlock(500, 500, 510, 505, 0xFF00FF00);  // after the clip: unclipped
  // An inverted rectangle clips everything away.
  CMyBitmap::BeginClip(K5_RECT{300, 300, 200, 200});
  CMyBitmap::ShowBlock(0, 0, 1024, 768, 0xFF0000FF);
  CMyBitmap::EndClip();
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(f.BoxOf(0xFF0000), (Frame::Box{50, 60, 150, 90}));
  EXPECT_EQ(f.Count(0xFF0000), 100 * 30);
  EXPECT_EQ(f.Count(0x00FF00), 10 * 5);
  EXPECT_EQ(f.Count(0x0000FF), 0);
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitiser's heap holds freed memory back on purpose
// The driver allocates and frees working memory for every draw and every
// frame; a heap that gave it back to the system each time made every draw
// fault its pages in again (about nine pages a draw).
TEST_F(RenderDeviceTest, FramesReuseTheMemoryOfTheFrameBefore) {
  auto busyFrame = [] {
    testsupport::BeginFrame();
    for (int i = 0; i < 10000; ++i) {
      const int x = i % 100 * 10, y = i / 100 % 75 * 10;
      CMyBitmap::ShowBlock(x, y, x + 4, y + 4, 0xFF000000u | static_cast<uint32_t>(i));
    }
    testsupport::FinishFrame();
    glFinish();
  };
  for (int i = 0; i < 3; ++i) busyFrame();
  rusage before{}, after{};
  getrusage(RUSAGE_THREAD, &before);
  constexpr int kFrames = 5;
  for (int i = 0; i < kFrames; ++i) busyFrame();
  getrusage(RUSAGE_THREAD, &after);
  EXPECT_LT((after.ru_minflt - before.ru_minflt) / kFrames, 100);
}
#endif

TEST_F(RenderDeviceTest, LineArrayIsLeftAsTheCallerGaveIt) {
  K5LineVertex lines[2] = {{10, 10, 0xFF112233}, {300, 10, 0xFF112233}};
  testsupport::BeginFrame();
  CMyBitmap::ShowLine(lines, 1);
  CMyBitmap::ShowLine(lines, 1);  // a second draw reads the same colours
  const Frame f = testsupport::PresentFrame();
  EXPECT_EQ(lines[0].color, 0xFF112233u);
  EXPECT_EQ(lines[1].color, 0xFF112233u);
  EXPECT_GT(f.Count(0x112233), 280);
}

SHARES_A_PROCESS(RenderDeviceStart);

TEST(RenderDeviceStart, ReadsTheLightFromGraphicIni) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/graphic.ini",
                                     "1 0 0 2 ff102030 ff405060 -90\n"));
  ASSERT_TRUE(testsupport::StartEngineDevice());
  EXPECT_TRUE(g_LightConfig.enabled);
  EXPECT_EQ(g_LightConfig.color1, 0xFF102030u);
  EXPECT_EQ(g_LightConfig.color2, 0xFF405060u);
  EXPECT_EQ(g_nObliqueAngle, -90);
  // (0, 0, 1) turned about x by -90 degrees.
  EXPECT_NEAR(g_LightConfig.direction[0], 0.0f, 1e-4f);
  EXPECT_NEAR(g_LightConfig.direction[1], 1.0f, 1e-4f);
  EXPECT_NEAR(g_LightConfig.direction[2], 0.0f, 1e-4f);
}

TEST(RenderDeviceStart, FailsWithoutAView) {
  EXPECT_FALSE(CMyBitmap::Init3DEx(nullptr, testsupport::AppDir().c_str(), false));
  EXPECT_NE(testsupport::ReadTodaysLog().find("OpenGL Error. Do not surpport pixel format."), std::string::npos);
}

// A root whose App folder is a link to a bundle elsewhere (as the test
// roots and an installed client have it) keeps its day's log in its own
// Documents folder, not beside the link's target.
TEST(RenderDeviceStart, TheLogGoesToTheRootsDocumentsThroughALinkedBundle) {
  const std::string elsewhere = testsupport::DocDir() + "/elsewhere/App";
  const std::string root = testsupport::DocDir() + "/linked";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_directories(root + "/Documents");
  std::filesystem::create_directory_symlink(elsewhere, root + "/App");
  platform::SetRootDir(root);
  EXPECT_FALSE(CMyBitmap::Init3DEx(nullptr, platform::BundleDir().c_str(), false));
  platform::SetRootDir(testsupport::RootDir());
  std::string logged;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/Documents"))
    logged += testsupport::ReadFile(entry.path().string());
  EXPECT_NE(logged.find("OpenGL Error."), std::string::npos) << "the root's Documents hold no log";
}

}  // namespace renderdevice_test
