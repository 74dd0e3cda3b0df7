#pragma once
// Sprites: the engine's textured screen quads (four vertices over one
// texture, drawn as a triangle strip in flat mode), the GL set-ups of the
// sprite and line draw modes, and an opt-in batch that gathers consecutive
// quads of one texture and blend into one draw call. A quad drawn texel for
// texel (upright, at its source's size) is sampled nearest, so a picture
// shown at its own size stays exact; a scaled or turned one is filtered.
#include <GLES/gl.h>

#include <cstdint>

#include "engine/K5Types.h"

struct K5Texture;

// 20 bytes: position in screen pixels, colour bytes R, G, B, A, texture
// coordinates.
struct K5SpriteVertex {
  float x;
  float y;
  uint32_t color;
  float u;
  float v;
};

// Vertex order: top left, bottom left, top right, bottom right.
struct K5Sprite {
  K5SpriteVertex vertex[4];
  K5Texture* texture;
};

void Sprite_Clear(K5Sprite* sprite);
// Loads the texture (clamped to edge) and places the sprite at (0, 0) over
// the whole texture at its size. The last argument is not read.
bool Sprite_Load(K5Sprite** sprite, const char* file, bool share, int unused = 0);
void Sprite_Unload(K5Sprite** sprite);

// Places the sprite at (x, y) over the source rectangle (texels; null for
// the whole texture); a width or height of 0 takes the texture's.
void Sprite_SetTexCoord(K5Sprite* sprite, const K5_RECT* source, float x, float y, int width, int height);
void Sprite_SetColor(K5Sprite* sprite, uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
void Sprite_SetColor(K5Sprite* sprite, uint32_t argb);
// Turns the quad about its centre; y grows downwards on the screen.
void Sprite_Rotate(K5Sprite* sprite, float degrees);

// Blend mode 0: alpha blending; 1: additive; any other leaves the blend
// function as it is.
bool Sprite_Draw(K5Sprite* sprite, int blendMode);
bool Sprite_DrawEx(K5Sprite* sprite, GLenum sourceFactor, GLenum destinationFactor);

void Sprite_Prepare();
void MixSprite_Prepare();
void Line2D_Prepare();
// The combined-sprite draw family: a sprite's texture on unit 0 with a
// second texture laid over the whole quad on unit 1.
void SpriteCombine_Prepare();
void SpriteCombine_Exit();
// Draws the sprite with the overlay mixed in by the overlay's alpha: for an
// opaque sprite the picture that drawing the overlay over the same quad
// afterwards (alpha blending) gives, in one pass instead of two. The
// overlay keeps its own colours; the vertex colours tint the sprite's
// texture only. Within the combined-sprite family (SpriteCombine_Prepare).
bool SpriteCombine_Draw(K5Sprite* sprite, K5Texture* overlay, int blendMode);
// The same quad waiting in the frame's draw queue (DrawQueue_AddCombined),
// within a family of queued quads.
void SpriteCombine_Queue(K5Sprite* sprite, K5Texture* overlay, int blendMode);

// Between Sprite_BatchBegin and Sprite_BatchEnd, and within a frame (Begin3D
// to End3D) while a family of textured quads (sprite, mix or linear sprite,
// text) is the draw family, sprite draws wait in the frame's draw queue
// (DrawQueue.h), which gathers quads of one texture, sampling, blend and
// clip into one draw call. Anything else that draws flushes first (lines,
// blocks, render targets, frame end); other drawing code that talks to GL
// itself calls Sprite_FlushBatch before it does.
void Sprite_BatchBegin();
void Sprite_BatchEnd();
void Sprite_FlushBatch();
