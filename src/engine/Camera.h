#pragma once
// Cameras and the screen orientation. The framebuffer is the device's
// portrait buffer while the game is held in landscape: the orientation mode
// turns screen rectangles and the 2-D projection, and the flat mode draws
// pictures, lines and text in screen pixels (y downwards).
#include "engine/D3DMath.h"
#include "engine/K5Types.h"

struct K5Camera {
  float eyeX, eyeY, eyeZ;
  float targetX, targetY, targetZ;
  float upX, upY, upZ;
  float nearPlane;
  float farPlane;
  float fov;  // radians
  float aspect;
};

struct K5Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

// 1 upright portrait, 2 portrait turned 180, 3 landscape turned -90,
// 4 landscape turned 90.
enum { ORIENTATION_PORTRAIT = 1, ORIENTATION_PORTRAIT_UPSIDE = 2, ORIENTATION_LANDSCAPE_RIGHT = 3,
       ORIENTATION_LANDSCAPE_LEFT = 4 };

// True when the old and the new mode lie on different sides (portrait one,
// landscape the other).
bool Camera_SetOrientationMode(int mode);
int Camera_GetOrientationMode();
bool Camera_IsLandscapeMode(int mode);

// A screen rectangle of the current orientation in buffer coordinates
// (origin at the buffer's top left).
K5_RECT AdjustRectByOrientationMode(const K5_RECT& rect);

// Sets the GL viewport; in flat mode the flat projection follows at once.
bool ChangeViewportResolution(int width, int height);
const K5Viewport& Camera_GetViewport();
// Empties the viewport record (device start), so the next size is set.
void Camera_ClearViewport();

void Camera_EnsureEnterFlatMode();
void Camera_EnsureExitFlatMode();
bool Camera_IsInFlatMode();
// Builds the flat projection again when the buffer drawn into changed kind
// (screen or render target) while the viewport kept its size; outside flat
// mode loads the projection again when the buffer's turn changed.
void Camera_RebuildFlatProjection();

void Camera_SystemInit();
void Camera_Clear(K5Camera* camera);
void Camera_BuildView(K5Camera* camera);
void Camera_BuildOrtho(K5Camera* camera, float width, float height);
bool Camera_BuildProject(K5Camera* camera);

// Loads the current view matrix into GL (frame begin).
void Camera_LoadViewMatrix();

const D3DXMATRIX& Camera_GetViewMatrix();
const D3DXMATRIX& Camera_GetInverseViewMatrix();
const D3DXMATRIX& Camera_GetProjectionMatrix();
uint32_t Camera_GetStateID();
