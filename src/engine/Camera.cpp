/*
 * Keeps the view, projection and viewport and loads them into GL's fixed-function matrix stacks.
 * GameCameraBuild sets the view and then the projection; FinishProjection adds the screen
 * orientation. Flat mode pushes a pixel-sized projection and an identity model-view over the
 * camera's matrices. While it is on, camera builds are only stored and counted, and leaving it
 * loads them if the count has moved. Camera_SystemInit must run first, since it fills the
 * orientation matrices.
 */
#include "engine/Camera.h"

#include <GLES/gl.h>

#include <cmath>
#include <utility>

#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"

namespace {

constexpr float kDegToRad = 0.0174533f;
// Indexed by orientation mode - 1, in degrees.
const float kOrientationAngle[4] = {0.0f, 180.0f, -90.0f, 90.0f};

int g_nOrientationMode = 1;
D3DXMATRIX g_matOrientation[4];

D3DXMATRIX g_matView;
D3DXMATRIX g_matViewInverse;
D3DXMATRIX g_matProjection;
float g_fNearPlane = 0.0f;
float g_fFarPlane = 0.0f;
// Goes up with each view or projection build, so a changed value means the matrices may differ.
uint32_t g_dwCameraStateID = 0;

bool g_bFlatMode = false;
uint32_t g_dwFlatModeStateID = 0;

K5Viewport g_Viewport;
bool g_bViewportTurned = false;  // the GL viewport was set for a turned buffer
bool g_bProjectionTurned = false;  // the loaded projection (flat mode aside) holds the turn

// The game cameras: the orthographic one is the game camera.
K5Camera g_OrthoCamera;
K5Camera g_ProjectCamera;
float g_fCameraWidth = 0.0f;
float g_fCameraHeight = 0.0f;
// Selects the orthographic branch in the GameCamera methods below.
const bool g_bProjectCamera = false;

bool RenderingToTexture() { return g_CurBackBufferDesc.framebuffer != g_DeviceBufferDesc.framebuffer; }

// A window's own buffer is landscape (RenderBufferDesc::turned): every
// projection drawn into it starts with a quarter turn of the whole picture,
// from the portrait buffer the engine draws for onto the window. In the
// game's orientation the two turns cancel and the window takes the screen
// straight.
void LoadBufferTurn() {
  glLoadIdentity();
  if (g_CurBackBufferDesc.turned) glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
}

void BuildFlatProjection() {
  glMatrixMode(GL_PROJECTION);
  LoadBufferTurn();
  float width = static_cast<float>(g_Viewport.width);
  float height = static_cast<float>(g_Viewport.height);
  if (!RenderingToTexture()) {
    if (g_nOrientationMode > 1) glRotatef(kOrientationAngle[g_nOrientationMode - 1], 0.0f, 0.0f, 1.0f);
    // The rotated picture has its sides exchanged: a 320 x 480 viewport in mode 3 gets flat
    // coordinates of 480 x 320. The glOrthof call puts the origin at the top left with y running
    // down.
    if (Camera_IsLandscapeMode(g_nOrientationMode)) std::swap(width, height);
  }
  glOrthof(0.0f, width, height, 0.0f, 0.0f, 1000.0f);
  glMatrixMode(GL_MODELVIEW);
}

void LoadProjection() {
  glMatrixMode(GL_PROJECTION);
  // Records which kind of buffer this projection was loaded for, so that a later change of buffer
  // can be noticed.
  g_bProjectionTurned = g_CurBackBufferDesc.turned;
  if (g_bProjectionTurned) {
    LoadBufferTurn();
    glMultMatrixf(g_matProjection.m);
  } else {
    glLoadMatrixf(g_matProjection.m);
  }
  glMatrixMode(GL_MODELVIEW);
}

// Multiplies a projection by the orientation, loads it unless flat mode
// holds GL, and counts the build.
void FinishProjection(D3DXMATRIX proj) {
  // Points are row vectors, so the factor on the right acts last and turns the projected picture.
  // Mode 1 has a zero angle and needs no product.
  if (g_nOrientationMode > 1 && g_nOrientationMode <= 4) proj *= g_matOrientation[g_nOrientationMode - 1];
  g_matProjection = proj;
  if (!g_bFlatMode) LoadProjection();
  ++g_dwCameraStateID;
}

}  // namespace

bool Camera_SetOrientationMode(int mode) {
  // Compared before the mode is overwritten. Going from 1 to 3 returns true, from 3 to 4 false.
  const bool sideChanged = Camera_IsLandscapeMode(mode) != Camera_IsLandscapeMode(g_nOrientationMode);
  g_nOrientationMode = mode;
  return sideChanged;
}

int Camera_GetOrientationMode() { return g_nOrientationMode; }

bool Camera_IsLandscapeMode(int mode) { return mode == 3 || mode == 4; }

// Maps a rectangle from the oriented screen to the device buffer. On a 320 x 480 device in mode 3,
// {10, 20, 110, 70} becomes {250, 10, 300, 110}: 100 x 50 turns into 50 x 100.
K5_RECT AdjustRectByOrientationMode(const K5_RECT& r) {
  const int w = g_DeviceBufferDesc.width;
  const int h = g_DeviceBufferDesc.height;
  switch (g_nOrientationMode) {
    case 2:
      return {w - r.right, h - r.bottom, w - r.left, h - r.top};
    case 3:
      return {w - r.bottom, r.left, w - r.top, r.right};
    case 4:
      return {r.top, h - r.right, r.bottom, h - r.left};
    default:
      return r;
  }
}

bool ChangeViewportResolution(int width, int height) {
  const bool turned = g_CurBackBufferDesc.turned;
  // The turn is compared too, because the same size needs another glViewport call on a buffer of
  // the other kind.
  if (g_Viewport.width == width && g_Viewport.height == height && g_bViewportTurned == turned) return true;
  g_Viewport.width = width;
  g_Viewport.height = height;
  g_bViewportTurned = turned;
  // A turned buffer holds the viewport turned: its width runs up the window.
  glViewport(g_Viewport.x, g_Viewport.y, turned ? height : width, turned ? width : height);
  // The flat projection takes its extents from g_Viewport and would keep the old size.
  if (g_bFlatMode) BuildFlatProjection();
  return true;
}

const K5Viewport& Camera_GetViewport() { return g_Viewport; }

void Camera_ClearViewport() {
  g_Viewport = K5Viewport();
  g_bViewportTurned = false;
  g_Viewport.maxZ = 1.0f;
}

void Camera_EnsureEnterFlatMode() {
  if (g_bFlatMode) return;
  glMatrixMode(GL_PROJECTION);
  // Saves the camera's projection for Camera_EnsureExitFlatMode to pop; the early return above
  // keeps pushes and pops paired.
  glPushMatrix();
  BuildFlatProjection();  // leaves the model-view matrix selected
  glPushMatrix();
  glLoadIdentity();
  g_bFlatMode = true;
  // Lets the exit tell whether the camera was rebuilt in the meantime.
  g_dwFlatModeStateID = g_dwCameraStateID;
}

void Camera_EnsureExitFlatMode() {
  if (!g_bFlatMode) return;
  // Builds made during flat mode never reached GL, so the matrices popped below are out of date
  // when the count has moved.
  const bool changed = g_dwFlatModeStateID != g_dwCameraStateID;
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // The projection under the flat one may have been loaded for a buffer of
  // the other kind (turned or not) than the one drawn into now.
  if (changed || g_bProjectionTurned != g_CurBackBufferDesc.turned) LoadProjection();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // Must follow the pop, which would otherwise discard the loaded view.
  if (changed) glLoadMatrixf(g_matView.m);
  g_bFlatMode = false;
}

bool Camera_IsInFlatMode() { return g_bFlatMode; }

void Camera_RebuildFlatProjection() {
  // Both projections depend on the kind of buffer drawn into, so either may need loading again
  // after a switch. The flat one is rebuilt regardless, as it also depends on the viewport.
  if (g_bFlatMode) {
    BuildFlatProjection();
  } else if (g_bProjectionTurned != g_CurBackBufferDesc.turned) {
    LoadProjection();
  }
}

void Camera_SystemInit() {
  D3DXMatrixIdentity(&g_matView);
  D3DXMatrixIdentity(&g_matViewInverse);
  D3DXMatrixIdentity(&g_matProjection);
  g_bFlatMode = false;
  g_bProjectionTurned = false;
  g_dwCameraStateID = 0;
  g_dwFlatModeStateID = 0;
  g_nOrientationMode = 1;
  for (int i = 0; i < 4; ++i) {
    const float a = kOrientationAngle[i] * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // A rotation about z for row vectors, the counterpart of the glRotatef that flat mode uses.
    g_matOrientation[i] = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  }
}

void Camera_Clear(K5Camera* camera) {
  *camera = K5Camera{};
  camera->upZ = -1.0f;
  camera->nearPlane = 10.0f;
  camera->farPlane = 10000.0f;
  camera->fov = 0.785398f;
  camera->aspect = 1.3333334f;
}

void Camera_BuildView(K5Camera* cam) {
  const D3DXVECTOR3 eye(cam->eyeX, cam->eyeY, cam->eyeZ);
  const D3DXVECTOR3 target(cam->targetX, cam->targetY, cam->targetZ);
  const D3DXVECTOR3 up(cam->upX, cam->upY, cam->upZ);
  D3DXVECTOR3 z = target - eye;
  D3DXVec3Normalize(&z, &z);
  // The up vector must not be parallel to the viewing direction, or this cross product is zero and
  // gives no x axis. For the game camera, up (0, 0, -1) and z (0, 1, 0) give x (1, 0, 0) and y (0,
  // 0, -1), so world z runs down the screen.
  D3DXVECTOR3 x = up.cross3(z);
  D3DXVec3Normalize(&x, &x);
  const D3DXVECTOR3 y = z.cross3(x);
  // The axes fill the columns and the translation the last row. In memory that is the layout
  // glLoadMatrixf expects, so no transpose is needed.
  g_matView = D3DXMATRIX(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -x.dot(eye), -y.dot(eye),
                         -z.dot(eye), 1);
  D3DXMatrixInverse(&g_matViewInverse, nullptr, &g_matView);
  if (!g_bFlatMode) Camera_LoadViewMatrix();
  ++g_dwCameraStateID;
}

void Camera_BuildOrtho(K5Camera* cam, float width, float height) {
  g_fNearPlane = cam->nearPlane;
  g_fFarPlane = cam->farPlane;
  D3DXMATRIX proj;
  proj._11 = 2.0f / width;
  proj._22 = 2.0f / height;
  // Maps near to -1 and far to 1. With planes 0 and 10000, a point 1000 in front of the eye gets
  // 0.2 - 1 = -0.8.
  proj._33 = 2.0f / (cam->farPlane - cam->nearPlane);
  proj._43 = (cam->nearPlane + cam->farPlane) / (cam->nearPlane - cam->farPlane);
  proj._44 = 1.0f;
  FinishProjection(proj);
}

bool Camera_BuildProject(K5Camera* cam) {
  g_fNearPlane = cam->nearPlane;
  g_fFarPlane = cam->farPlane;
  float w = static_cast<float>(g_Viewport.width);
  float h = static_cast<float>(g_Viewport.height);
  // FinishProjection turns the picture in landscape, so the aspect is taken from the exchanged
  // sides.
  if (Camera_IsLandscapeMode(g_nOrientationMode)) std::swap(w, h);
  cam->aspect = w / h;
  const float yScale = 1.0f / std::tan(cam->fov / 2.0f);
  const float xScale = yScale / cam->aspect;
  D3DXMATRIX proj;
  proj._11 = xScale;
  proj._22 = yScale;
  proj._33 = (cam->farPlane + cam->nearPlane) / (cam->farPlane - cam->nearPlane);
  // Puts the view depth into w, which makes the later division shrink distant things. With _33 and
  // _43, the near plane lands on -1 and the far plane on 1.
  proj._34 = 1.0f;
  proj._43 = 2.0f * cam->nearPlane * cam->farPlane / (cam->nearPlane - cam->farPlane);
  FinishProjection(proj);
  return true;
}

void Camera_LoadViewMatrix() {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(g_matView.m);
}

const D3DXMATRIX& Camera_GetViewMatrix() { return g_matView; }
const D3DXMATRIX& Camera_GetInverseViewMatrix() { return g_matViewInverse; }
const D3DXMATRIX& Camera_GetProjectionMatrix() { return g_matProjection; }
uint32_t Camera_GetStateID() { return g_dwCameraStateID; }

void CMyBitmap::GameCameraCreate() {
  const float halfW = static_cast<float>(g_DeviceBufferDesc.width / 2);
  const float halfH = static_cast<float>(g_DeviceBufferDesc.height / 2);
  Camera_Clear(&g_OrthoCamera);
  // Centres the eye on the device buffer, so that one world unit is one pixel when the camera is
  // built at the device size. At 320 x 480 the eye is at x 160, and world x 0 gives -160 * 2 / 320
  // = -1, the left edge.
  g_OrthoCamera.eyeX = halfW;
  g_OrthoCamera.eyeY = -1000.0f;
  g_OrthoCamera.eyeZ = halfH;
  g_OrthoCamera.targetX = halfW;
  g_OrthoCamera.targetY = 0.0f;
  g_OrthoCamera.targetZ = halfH;
  g_OrthoCamera.upX = 0.0f;
  g_OrthoCamera.upY = 0.0f;
  g_OrthoCamera.upZ = -1.0f;
  g_OrthoCamera.nearPlane = 0.0f;
  g_OrthoCamera.farPlane = 10000.0f;

  Camera_Clear(&g_ProjectCamera);
  g_ProjectCamera.eyeY = -800.0f;
  g_ProjectCamera.upZ = -1.0f;
  g_ProjectCamera.nearPlane = 70.0f;
  g_ProjectCamera.farPlane = 8000.0f;
  g_ProjectCamera.fov = 0.785398f;
}

void CMyBitmap::GameCameraBuild(int width, int height) {
  if (g_bProjectCamera) {
    Camera_BuildView(&g_ProjectCamera);
    Camera_BuildProject(&g_ProjectCamera);
    return;
  }
  // Kept for the overload without arguments and for GameCameraSetOrientation, which exchanges
  // them.
  g_fCameraWidth = static_cast<float>(width);
  g_fCameraHeight = static_cast<float>(height);
  Camera_BuildView(&g_OrthoCamera);
  Camera_BuildOrtho(&g_OrthoCamera, g_fCameraWidth, g_fCameraHeight);
}

void CMyBitmap::GameCameraBuild() {
  GameCameraBuild(static_cast<int>(g_fCameraWidth), static_cast<int>(g_fCameraHeight));
}

bool CMyBitmap::GameCameraSetOrientation(int mode) {
  // Exchanged only between portrait and landscape: 320 x 480 becomes 480 x 320 from mode 1 to 3
  // and stays from 1 to 2. The projection is rebuilt either way, since the orientation is part of
  // it.
  if (Camera_SetOrientationMode(mode)) std::swap(g_fCameraWidth, g_fCameraHeight);
  if (g_bProjectCamera)
    Camera_BuildProject(&g_ProjectCamera);
  else
    Camera_BuildOrtho(&g_OrthoCamera, g_fCameraWidth, g_fCameraHeight);
  return true;
}

void CMyBitmap::ProbeRayBuild(int x, int y, D3DXVECTOR3& origin, D3DXVECTOR3& direction) {
  // Inverting view times projection leads from clip space back to the world. The stored matrices
  // are used, so this also works in flat mode.
  D3DXMATRIX combined = g_matView * g_matProjection;
  D3DXMatrixInverse(&combined, nullptr, &combined);
  // Pixels become -1 to 1, with y flipped because it runs down the screen. In a 320 x 480 viewport
  // at the origin, (80, 120) gives (-0.5, 0.5).
  const float nx = 2.0f * static_cast<float>(x - g_Viewport.x) / static_cast<float>(g_Viewport.width) - 1.0f;
  const float ny = 1.0f - 2.0f * static_cast<float>(y - g_Viewport.y) / static_cast<float>(g_Viewport.height);
  const D3DXVECTOR3 nearPoint(nx, ny, -1.0f);
  const D3DXVECTOR3 farPoint(nx, ny, 1.0f);
  D3DXVECTOR3 a, b;
  D3DXVec3TransformCoord(&a, &nearPoint, &combined);
  D3DXVec3TransformCoord(&b, &farPoint, &combined);
  // The ray starts on the near plane, not at the eye, and points towards the far plane.
  origin = a;
  direction = b - a;
  D3DXVec3Normalize(&direction, &direction);
}
