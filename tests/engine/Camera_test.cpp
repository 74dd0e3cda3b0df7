/*
 * Checks how screen orientation affects rectangles and the projection, and how flat mode and the
 * 3-D camera share GL's matrix stacks. The rectangle tests need only the global buffer size and
 * orientation mode, which they set themselves; the CameraGL tests need a started device because
 * they read matrices and stack depths back from GL. Orientation and camera are global state, so
 * the order of calls within a test matters.
 */
#include "engine/Camera.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "EngineDevice.h"
#include "SharedProcess.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"

namespace camera_test {

// An orientation mode and the buffer rectangle that the one fixed screen rectangle must become.
struct AdjustCase {
  int mode;
  K5_RECT expected;
};

void PrintTo(const AdjustCase& c, std::ostream* os) { *os << "mode" << c.mode; }

class AdjustRect : public ::testing::TestWithParam<AdjustCase> {};

SHARES_A_PROCESS(AdjustRect);

// A 320 x 480 portrait buffer, the screen rectangle (10, 20, 110, 70).
TEST_P(AdjustRect, TurnsScreenRectangleIntoBufferRectangle) {
  g_DeviceBufferDesc.width = 320;
  g_DeviceBufferDesc.height = 480;
  Camera_SetOrientationMode(GetParam().mode);
  const K5_RECT r = AdjustRectByOrientationMode(K5_RECT{10, 20, 110, 70});
  const K5_RECT& e = GetParam().expected;
  EXPECT_EQ(r.left, e.left);
  EXPECT_EQ(r.top, e.top);
  EXPECT_EQ(r.right, e.right);
  EXPECT_EQ(r.bottom, e.bottom);
}

// Mode 2 is a half turn, measured from the far edges: 320 - 110 = 210 and 480 - 70 = 410 for left
// and top. Mode 3 swaps the axes and takes x from 320 - y, so y from 20 to 70 becomes x from 300
// down to 250. Mode 4 swaps them the other way, with y from 480 - x: 370 to 470. Mode 7 leaves the
// rectangle as mode 1 does.
INSTANTIATE_TEST_SUITE_P(Modes, AdjustRect,
                         ::testing::Values(AdjustCase{1, {10, 20, 110, 70}}, AdjustCase{2, {210, 410, 310, 460}},
                                           AdjustCase{3, {250, 10, 300, 110}}, AdjustCase{4, {20, 370, 70, 470}},
                                           AdjustCase{7, {10, 20, 110, 70}}));

SHARES_A_PROCESS(Camera);

// In landscape the screen is 480 x 320, yet the buffer stays 320 x 480; the full screen must cover
// it exactly, with no row or column lost.
TEST(Camera, WholeLandscapeScreenIsTheWholeBuffer) {
  g_DeviceBufferDesc.width = 320;
  g_DeviceBufferDesc.height = 480;
  Camera_SetOrientationMode(3);
  const K5_RECT r = AdjustRectByOrientationMode(K5_RECT{0, 0, 480, 320});
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 320);
  EXPECT_EQ(r.bottom, 480);
}

// The result is true only when the change crosses between portrait (1, 2) and landscape (3, 4).
// The first call just sets a known start, so its answer is not checked.
TEST(Camera, OrientationReportsSideChanges) {
  Camera_SetOrientationMode(1);
  EXPECT_TRUE(Camera_SetOrientationMode(3));
  EXPECT_FALSE(Camera_SetOrientationMode(4));
  EXPECT_FALSE(Camera_SetOrientationMode(3));
  EXPECT_TRUE(Camera_SetOrientationMode(2));
}

class CameraGL : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::StartEngineDevice()); }

  // Depths are compared with a starting reading, so a test does not depend on what the device has
  // already pushed.
  static GLint StackDepth(GLenum which) {
    GLint depth = 0;
    glGetIntegerv(which, &depth);
    return depth;
  }
};

SHARES_A_PROCESS(CameraGL);

TEST_F(CameraGL, OnlyASideChangeSwapsTheCameraSize) {
  CMyBitmap::GameCameraSetOrientation(1);
  CMyBitmap::GameCameraBuild(1024, 768);
  EXPECT_FLOAT_EQ(Camera_GetProjectionMatrix()._11, 2.0f / 1024);
  // Landscape turns the projection by -90 degrees: the width term moves to
  // _12, and the camera's width and height are exchanged.
  CMyBitmap::GameCameraSetOrientation(3);
  EXPECT_FLOAT_EQ(std::fabs(Camera_GetProjectionMatrix()._12), 2.0f / 768);
  // Modes 3 and 4 are both landscape, so the size must not be exchanged again; a second swap would
  // bring the term back to 2 / 1024.
  CMyBitmap::GameCameraSetOrientation(4);
  EXPECT_FLOAT_EQ(std::fabs(Camera_GetProjectionMatrix()._12), 2.0f / 768);
}

TEST_F(CameraGL, EnteringFlatModeTwicePushesOnce) {
  const GLint projection = StackDepth(GL_PROJECTION_STACK_DEPTH);
  const GLint modelview = StackDepth(GL_MODELVIEW_STACK_DEPTH);
  Camera_EnsureEnterFlatMode();
  Camera_EnsureEnterFlatMode();
  EXPECT_EQ(StackDepth(GL_PROJECTION_STACK_DEPTH), projection + 1);
  EXPECT_EQ(StackDepth(GL_MODELVIEW_STACK_DEPTH), modelview + 1);
  // Leaving twice must pop once, or the stacks would end one below where they started.
  Camera_EnsureExitFlatMode();
  Camera_EnsureExitFlatMode();
  EXPECT_EQ(StackDepth(GL_PROJECTION_STACK_DEPTH), projection);
  EXPECT_EQ(StackDepth(GL_MODELVIEW_STACK_DEPTH), modelview);
}

// A view built during flat mode is stored but not loaded, so the flat drawing in progress is not
// disturbed. Leaving flat mode must then load the new view, not the one in force before.
TEST_F(CameraGL, ViewBuiltInFlatModeReachesGLWhenFlatModeEnds) {
  Camera_EnsureEnterFlatMode();
  K5Camera cam;
  Camera_Clear(&cam);
  cam.eyeX = 5.0f;
  cam.eyeY = -100.0f;
  cam.targetX = 5.0f;
  Camera_BuildView(&cam);
  GLfloat loaded[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, loaded);
  EXPECT_FLOAT_EQ(loaded[12], 0.0f);  // flat mode's identity still
  Camera_EnsureExitFlatMode();
  glGetFloatv(GL_MODELVIEW_MATRIX, loaded);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(loaded[i], Camera_GetViewMatrix().m[i]) << i;
  // GL stores matrices by column, so element 12 is the x translation: an eye at x = 5 moves the
  // world by -5.
  EXPECT_FLOAT_EQ(loaded[12], -5.0f);
}

// With an orthographic camera the direction is the same at each screen point, so only the
// direction is compared here and the origin is left unchecked.
TEST_F(CameraGL, ProbeRayRunsThroughTheScreenPoint) {
  D3DXVECTOR3 origin, direction;
  CMyBitmap::ProbeRayBuild(384, 512, origin, direction);
  // The orthographic game camera looks along +y from y = -1000.
  EXPECT_NEAR(direction.x, 0.0f, 1e-4f);
  EXPECT_NEAR(direction.y, 1.0f, 1e-4f);
  EXPECT_NEAR(direction.z, 0.0f, 1e-4f);
}

}  // namespace camera_test
