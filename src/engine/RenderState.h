#pragma once
// The device's cache of GL switches: every cached setter compares the wanted
// value with the one it set last and skips the GL call when they match, so
// the draw families can state what they need without redundant GL traffic.
// Code that changes one of these switches behind the cache's back must go
// through here instead, or the cache goes stale.
#include <GLES/gl.h>

#include <cstdint>

void EnableTexture2D(int unit, bool on);
void EnableTexCoordArrayPointer(int unit, bool on);
void EnableColorArrayPointer(bool on);
void EnableAlphaTest(bool on);
// The alpha test last set through the cache.
bool AlphaTestEnabled();
void EnableDepthTest(bool on);
void EnableDepthWrite(bool on);
void EnableLighting(bool on);
void SetBlendFunc(GLenum source, GLenum destination);
// The blend factors last set through the cache.
void GetBlendFunc(GLenum& source, GLenum& destination);
// ARGB word, alpha in the top byte.
void SetClearColor(uint32_t argb);
// 0 turns culling off; otherwise the face to cull (GL_BACK, GL_FRONT ...).
void EnableCullFace(GLenum face);

// Sets every switch of the default render state, cached ones through the
// cache (whose values then match GL again).
void RestoreDefaultRenderState();

// Forgets every cached value (all off), as when a new context starts.
void ResetRenderStateCache();

// An ARGB word as the four floats r, g, b, a (each byte / 255).
struct D3DXCOLOR {
  float r, g, b, a;
  explicit D3DXCOLOR(uint32_t argb);
};

// An ARGB word in the byte order R, G, B, A that GL reads as four
// unsigned bytes.
uint32_t ArgbToRgbaBytes(uint32_t argb);
