#include "engine/Sprite.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawQueue.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "engine/SoftCheck.h"
#include "engine/Texture.h"

namespace {

constexpr float kSpriteDegToRad = 0.0174533f;

// Quads wait in the frame's draw queue between Sprite_BatchBegin and
// Sprite_BatchEnd.
bool g_batchActive = false;

void PointArrays(const K5SpriteVertex* vertices) {
  const GLsizei stride = sizeof(K5SpriteVertex);
  glVertexPointer(2, GL_FLOAT, stride, &vertices->x);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, &vertices->color);
  glTexCoordPointer(2, GL_FLOAT, stride, &vertices->u);
}

// A quad sampled nearest shows its texels exactly wherever it lies (a
// filtered one at a half pixel would be a blur of neighbours): an upright
// quad drawn texel for texel, as many pixels across and down as its source
// has texels, and one stretched along a side where its texels repeat that
// way (a dialog's edge drawn as one piece shows what its tiles showed, where
// filtering would blend in the corner's texels at its ends). A scaled or
// turned quad is filtered.
bool DrawsTexelForTexel(const K5Sprite* sprite) {
  const K5Texture* t = sprite->texture;
  if (!t || t->inset) return false;
  const K5SpriteVertex* v = sprite->vertex;  // top left, bottom left, top right, bottom right
  constexpr float kSlack = 0.01f;
  if (std::fabs(v[0].y - v[2].y) > kSlack || std::fabs(v[0].x - v[1].x) > kSlack) return false;
  const float across = std::fabs(v[2].x - v[0].x);
  const float down = std::fabs(v[1].y - v[0].y);
  const float texelsAcross = std::fabs(v[2].u - v[0].u) * static_cast<float>(t->width);
  const float texelsDown = std::fabs(v[1].v - v[0].v) * static_cast<float>(t->height);
  if (!(across > 0.0f && down > 0.0f)) return false;
  const bool exactAcross = std::fabs(across - texelsAcross) < kSlack;
  const bool exactDown = std::fabs(down - texelsDown) < kSlack;
  if (exactAcross && exactDown) return true;
  if (t->repeats.empty()) return false;
  const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  const K5_RECT texels = {static_cast<int32_t>(std::lround(std::min(v[0].u, v[2].u) * w)),
                          static_cast<int32_t>(std::lround(std::min(v[0].v, v[1].v) * h)),
                          static_cast<int32_t>(std::lround(std::max(v[0].u, v[2].u) * w)),
                          static_cast<int32_t>(std::lround(std::max(v[0].v, v[1].v) * h))};
  return (exactAcross || Texture_RepeatsAlong(t, texels, true)) &&
         (exactDown || Texture_RepeatsAlong(t, texels, false));
}

void DrawQuad(K5Sprite* sprite) {
  DrawQueue_Probe(sprite->vertex, 4);
  DrawQueue_Flush();
  DrawQueue_DrawNow();
  Texture_UseSampling(sprite->texture, DrawsTexelForTexel(sprite));
  glBindTexture(GL_TEXTURE_2D, sprite->texture ? sprite->texture->id : 0);
  PointArrays(sprite->vertex);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void BatchQuad(K5Sprite* sprite) {
  DrawQueue_AddQuads(sprite->texture, sprite->texture ? sprite->texture->id : 0, DrawsTexelForTexel(sprite),
                     sprite->vertex, 1);
}

// Sets the blend factors of a sprite blend mode: 0 alpha blending,
// 1 additive, anything else leaves them.
void ApplyBlendMode(const K5Sprite* sprite, int mode) {
  if (mode == 0) {
    SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else if (mode == 1) {
    const GLenum format = sprite->texture ? sprite->texture->format : 0;
    if (format == GL_RGBA || format == 0x80E1)
      SetBlendFunc(GL_ONE, GL_ONE);
    else
      SetBlendFunc(GL_SRC_COLOR, GL_ONE);
  }
}

// Quads gather between Sprite_BatchBegin and Sprite_BatchEnd, and within a
// frame while a family of textured quads (a sprite family or text) is the
// draw family: whatever else draws enters its own family first, which draws
// them. A sprite drawn while text is the family (its caller entered none of
// its own) waits after the text queued before it.
bool Batching() {
  if (g_batchActive) return true;
  return g_bInMainSceneCurrently && Device_IsQueuedShowMode(g_nShowMode);
}

bool Submit(K5Sprite* sprite) {
  if (Batching())
    BatchQuad(sprite);
  else
    DrawQuad(sprite);
  return true;
}

void UnbindBuffersAndEnterFlatMode() {
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  Camera_EnsureEnterFlatMode();
}

void PrepareTexturedQuads(bool alphaTest) {
  EnableTexture2D(0, true);
  EnableDepthWrite(false);
  EnableDepthTest(false);
  EnableAlphaTest(alphaTest);
  EnableCullFace(0);
  EnableLighting(false);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  EnableColorArrayPointer(true);
  EnableTexCoordArrayPointer(0, true);
  UnbindBuffersAndEnterFlatMode();
}

}  // namespace

void Sprite_Clear(K5Sprite* sprite) {
  static const float kU[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  static const float kV[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  for (int i = 0; i < 4; ++i) sprite->vertex[i] = {0.0f, 0.0f, 0xFFFFFFFFu, kU[i], kV[i]};
  sprite->texture = nullptr;
}

bool Sprite_Load(K5Sprite** sprite, const char* file, bool share, int /*unused*/) {
  if (IF_NOT(sprite)) return false;
  K5Sprite* s = new K5Sprite;
  Sprite_Clear(s);
  if (Texture_Load(&s->texture, file, GL_CLAMP_TO_EDGE, share) < 0) {
    delete s;
    return false;
  }
  Sprite_SetTexCoord(s, nullptr, 0.0f, 0.0f, 0, 0);
  *sprite = s;
  return true;
}

void Sprite_Unload(K5Sprite** sprite) {
  if (!sprite || !*sprite) return;
  Texture_Unload(&(*sprite)->texture);
  delete *sprite;
  *sprite = nullptr;
}

void Sprite_SetTexCoord(K5Sprite* sprite, const K5_RECT* source, float x, float y, int width, int height) {
  if (IF_NOT(sprite && sprite->texture)) return;
  const float texW = static_cast<float>(sprite->texture->width);
  const float texH = static_cast<float>(sprite->texture->height);
  float s0 = 0.0f, t0 = 0.0f, s1 = 1.0f, t1 = 1.0f;
  if (source) {
    s0 = static_cast<float>(source->left) / texW;
    t0 = static_cast<float>(source->top) / texH;
    s1 = static_cast<float>(source->right) / texW;
    t1 = static_cast<float>(source->bottom) / texH;
  }
  const float w = width == 0 ? texW : static_cast<float>(width);
  const float h = height == 0 ? texH : static_cast<float>(height);
  const float xs[4] = {x, x, x + w, x + w};
  const float ys[4] = {y, y + h, y, y + h};
  const float us[4] = {s0, s0, s1, s1};
  const float vs[4] = {t0, t1, t0, t1};
  for (int i = 0; i < 4; ++i) {
    K5SpriteVertex& v = sprite->vertex[i];
    v.x = xs[i];
    v.y = ys[i];
    v.u = us[i];
    v.v = vs[i];
    if (sprite->texture->inset) {
      // Keeps the sampler off the block edges of compressed art.
      v.u = 4.2f / texW + v.u * (1.0f - 9.0f / texW);
      v.v = 4.2f / texH + v.v * (1.0f - 9.0f / texH);
    }
  }
}

void Sprite_SetColor(K5Sprite* sprite, uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  if (IF_NOT(sprite)) return;
  const uint32_t argb = (uint32_t{alpha} << 24) | (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
  Sprite_SetColor(sprite, argb);
}

void Sprite_SetColor(K5Sprite* sprite, uint32_t argb) {
  if (IF_NOT(sprite)) return;
  const uint32_t bytes = ArgbToRgbaBytes(argb);
  for (K5SpriteVertex& v : sprite->vertex) v.color = bytes;
}

void Sprite_Rotate(K5Sprite* sprite, float degrees) {
  if (!sprite) return;
  K5SpriteVertex* v = sprite->vertex;
  const float cx = v[0].x + (v[2].x - v[0].x) * 0.5f;
  const float cy = v[0].y + (v[1].y - v[0].y) * 0.5f;
  const float angle = std::fmod(degrees, 360.0f) * kSpriteDegToRad;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    const float dx = v[i].x - cx;
    const float dy = v[i].y - cy;
    v[i].x = cx + dx * c - dy * s;
    v[i].y = cy + dx * s + dy * c;
  }
}

bool Sprite_Draw(K5Sprite* sprite, int blendMode) {
  if (IF_NOT(sprite)) return true;
  ApplyBlendMode(sprite, blendMode);
  return Submit(sprite);
}

bool Sprite_DrawEx(K5Sprite* sprite, GLenum sourceFactor, GLenum destinationFactor) {
  if (IF_NOT(sprite)) return true;
  SetBlendFunc(sourceFactor, destinationFactor);
  return Submit(sprite);
}

void Sprite_Prepare() { PrepareTexturedQuads(false); }

void MixSprite_Prepare() { PrepareTexturedQuads(true); }

void Line2D_Prepare() {
  EnableTexture2D(0, false);
  EnableDepthWrite(false);
  EnableDepthTest(false);
  EnableCullFace(0);
  EnableLighting(false);
  SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  EnableColorArrayPointer(false);
  EnableTexCoordArrayPointer(0, false);
  UnbindBuffersAndEnterFlatMode();
}

void SpriteCombine_Prepare() {
  PrepareTexturedQuads(false);
  EnableTexture2D(1, true);
  EnableTexCoordArrayPointer(1, true);
  // Decal: the overlay's colour x its alpha + unit 0's colour x (1 - its
  // alpha), the blend of a second pass; the alpha stays unit 0's, so the
  // quad blends as before.
  glActiveTexture(GL_TEXTURE1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  glActiveTexture(GL_TEXTURE0);
}

// The overlay over the sprite's quad, corner to corner: sampled nearest
// where it lies texel for texel, as it would be drawn on its own.
K5Sprite LaidOver(const K5Sprite* sprite, K5Texture* overlay) {
  K5Sprite laid;
  Sprite_Clear(&laid);
  laid.texture = overlay;
  for (int i = 0; i < 4; ++i) {
    laid.vertex[i].x = sprite->vertex[i].x;
    laid.vertex[i].y = sprite->vertex[i].y;
  }
  return laid;
}

bool SpriteCombine_Draw(K5Sprite* sprite, K5Texture* overlay, int blendMode) {
  if (IF_NOT(sprite && overlay)) return true;
  ApplyBlendMode(sprite, blendMode);
  K5Sprite laid = LaidOver(sprite, overlay);
  glActiveTexture(GL_TEXTURE1);
  Texture_UseSampling(overlay, DrawsTexelForTexel(&laid));
  glBindTexture(GL_TEXTURE_2D, overlay->id);
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE1);
  glTexCoordPointer(2, GL_FLOAT, sizeof(K5SpriteVertex), &laid.vertex->u);
  glClientActiveTexture(GL_TEXTURE0);
  DrawQuad(sprite);
  return true;
}

void SpriteCombine_Queue(K5Sprite* sprite, K5Texture* overlay, int blendMode) {
  if (IF_NOT(sprite && overlay)) return;
  ApplyBlendMode(sprite, blendMode);
  K5Sprite laid = LaidOver(sprite, overlay);
  DrawQueue_Probe(sprite->vertex, 4);
  DrawQueue_AddCombined(sprite->texture, DrawsTexelForTexel(sprite), overlay, DrawsTexelForTexel(&laid),
                        sprite->vertex, laid.vertex);
}

void SpriteCombine_Exit() {
  EnableTexture2D(1, false);
  EnableTexCoordArrayPointer(1, false);
  glActiveTexture(GL_TEXTURE1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, GL_PREVIOUS);
  glActiveTexture(GL_TEXTURE0);
}

void Sprite_BatchBegin() { g_batchActive = true; }

void Sprite_BatchEnd() {
  Sprite_FlushBatch();
  g_batchActive = false;
}

void Sprite_FlushBatch() { DrawQueue_Flush(); }
