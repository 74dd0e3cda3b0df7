/*
 * Drives fixed-function OpenGL ES state through a small shadow copy. A cached setter compares its
 * argument with g_cache, returns when they match, and otherwise stores the value and makes the GL
 * call. The cache is a single global, so it describes one context at a time. Texture unit 0 is the
 * resting selection: code here that picks unit 1 goes back to 0 before it returns.
 */
#include "engine/RenderState.h"

#include <cstring>

namespace {

struct RenderStateCache {
  bool texture2D[2];
  bool texCoordArray[2];
  bool colorArray;
  bool alphaTest;
  bool depthTest;
  bool depthWrite;
  bool lighting;
  GLenum blendSource;
  GLenum blendDestination;
  uint32_t clearColor;
  GLenum cullFace;
};

// Zeroed at start, so the first request to turn a switch on differs from the cache and reaches GL.
RenderStateCache g_cache{};

void Switch(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

void ClientSwitch(GLenum array, bool on) {
  if (on)
    glEnableClientState(array);
  else
    glDisableClientState(array);
}

}  // namespace

D3DXCOLOR::D3DXCOLOR(uint32_t argb) {
  const float f = 1.0f / 255.0f;
  // For 0x80FF0000 this gives r = 1.0, g = b = 0.0 and a = 128/255, about 0.502.
  r = static_cast<float>((argb >> 16) & 0xFF) * f;
  g = static_cast<float>((argb >> 8) & 0xFF) * f;
  b = static_cast<float>(argb & 0xFF) * f;
  a = static_cast<float>((argb >> 24) & 0xFF) * f;
}

uint32_t ArgbToRgbaBytes(uint32_t argb) {
  // Bytes are laid out in memory order and copied whole, so the result suits GL on either
  // endianness: 0x80112233 is stored as 11 22 33 80.
  const uint8_t bytes[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                            static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

void EnableTexture2D(int unit, bool on) {
  // The cache has slots for units 0 and 1 only; other units are ignored.
  if (unit < 0 || unit > 1 || g_cache.texture2D[unit] == on) return;
  g_cache.texture2D[unit] = on;
  // Unit 0 is taken to be active already, so only unit 1 needs selecting and undoing.
  if (unit > 0) glActiveTexture(GL_TEXTURE0 + unit);
  Switch(GL_TEXTURE_2D, on);
  if (unit > 0) glActiveTexture(GL_TEXTURE0);
}

void EnableTexCoordArrayPointer(int unit, bool on) {
  if (unit < 0 || unit > 1 || g_cache.texCoordArray[unit] == on) return;
  g_cache.texCoordArray[unit] = on;
  // Client arrays have their own unit selector, separate from glActiveTexture.
  if (unit > 0) glClientActiveTexture(GL_TEXTURE0 + unit);
  ClientSwitch(GL_TEXTURE_COORD_ARRAY, on);
  if (unit > 0) glClientActiveTexture(GL_TEXTURE0);
}

void EnableColorArrayPointer(bool on) {
  if (g_cache.colorArray == on) return;
  g_cache.colorArray = on;
  ClientSwitch(GL_COLOR_ARRAY, on);
}

void EnableAlphaTest(bool on) {
  if (g_cache.alphaTest == on) return;
  g_cache.alphaTest = on;
  Switch(GL_ALPHA_TEST, on);
}

void EnableDepthTest(bool on) {
  if (g_cache.depthTest == on) return;
  g_cache.depthTest = on;
  Switch(GL_DEPTH_TEST, on);
}

void EnableDepthWrite(bool on) {
  if (g_cache.depthWrite == on) return;
  g_cache.depthWrite = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void EnableLighting(bool on) {
  if (g_cache.lighting == on) return;
  g_cache.lighting = on;
  Switch(GL_LIGHTING, on);
}

void SetBlendFunc(GLenum source, GLenum destination) {
  // The factors count as a pair: a change in either one sends both.
  if (g_cache.blendSource == source && g_cache.blendDestination == destination) return;
  g_cache.blendSource = source;
  g_cache.blendDestination = destination;
  glBlendFunc(source, destination);
}

bool AlphaTestEnabled() { return g_cache.alphaTest; }

// Answers from the cache without querying GL, so a caller can save the factors and hand them back
// to SetBlendFunc later.
void GetBlendFunc(GLenum& source, GLenum& destination) {
  source = g_cache.blendSource;
  destination = g_cache.blendDestination;
}

void SetClearColor(uint32_t argb) {
  if (g_cache.clearColor == argb) return;
  g_cache.clearColor = argb;
  const D3DXCOLOR c(argb);
  glClearColor(c.r, c.g, c.b, c.a);
}

void EnableCullFace(GLenum face) {
  if (g_cache.cullFace == face) return;
  g_cache.cullFace = face;
  // 0 is not a GL face, so it must not reach glCullFace.
  if (face == 0) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(face);
  }
}

// Makes no GL call; only the remembered values change.
void ResetRenderStateCache() { g_cache = RenderStateCache{}; }

namespace {

// Texture environment of one unit: the combiner's sources and operands are
// the same on both units; unit 0 modulates, unit 1 combines.
void SetTextureUnitEnvironment(GLenum mode) {
  // glTexEnv acts on the active unit, so the caller selects it first. The sources and operands
  // below take effect only in GL_COMBINE mode.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
  if (mode == GL_COMBINE) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PRIMARY_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PRIMARY_COLOR);
  // The colour is scaled by the primary colour's alpha, not its RGB: a texel of 0.8 with alpha 0.5
  // gives 0.4.
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
  // GL_MODULATE multiplies arguments 0 and 1; argument 2 does not enter the result.
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
}

}  // namespace

void RestoreDefaultRenderState() {
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  EnableLighting(false);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_FOG);
  glEnable(GL_LIGHT0);

  glClearDepthf(1.0f);
  glDepthRangef(0.0f, 1.0f);
  EnableDepthTest(true);
  glDepthFunc(GL_LEQUAL);

  glDisable(GL_STENCIL_TEST);
  glClearStencil(0);
  // Once a caller enables the test on a buffer cleared to 0, the first fragment passes and writes
  // 1, and later ones at that pixel fail.
  glStencilFunc(GL_NOTEQUAL, 1, 0xFFFFFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

  EnableCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);

  EnableAlphaTest(true);
  // The threshold is about 8/255: an alpha byte of 8 is dropped and 9 is drawn.
  glAlphaFunc(GL_GREATER, 0.0313726f);

  glEnable(GL_BLEND);
  SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  EnableTexture2D(0, true);
  SetTextureUnitEnvironment(GL_MODULATE);
  glActiveTexture(GL_TEXTURE1);
  SetTextureUnitEnvironment(GL_COMBINE);
  // Back to unit 0 before the next call, since EnableTexture2D relies on it.
  glActiveTexture(GL_TEXTURE0);
  EnableTexture2D(1, false);

  glEnableClientState(GL_VERTEX_ARRAY);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // Rows are packed without padding: three RGB pixels take 9 bytes, not 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}
