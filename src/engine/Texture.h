#pragma once
// Textures: every picture the engine shows is one GL texture made here.
// Files are decoded (PNG, JPEG, TGA, DDS through DevIL; PVR through the
// engine's own reader), every mip level is uploaded, textures are shared by
// file name with reference counts and kept in a table of 5120 slots. Empty
// colour and depth textures for render targets are made here too.
#include <GLES/gl.h>

#include <cstdint>
#include <vector>

#include "engine/K5Types.h"

struct K5Texture {
  int slot = -1;        // index in the texture table, -1 when not in it
  int references = 0;
  char* name = nullptr;  // heap copy of the file name for loaded textures
  GLuint id = 0;
  unsigned width = 0;
  unsigned height = 0;
  GLenum format = 0;
  GLenum wrap = GL_CLAMP_TO_EDGE;
  bool inset = false;  // sprites pull their texture coordinates inwards
  int memory = 0;      // estimate in bytes
  bool mipmapped = false;
  bool nearest = false;  // sampled texel by texel now, not filtered
  // Small pictures only (a dialog frame's parts, tiled): per texel, bit 0
  // set when it equals the texel to its left, bit 1 the texel above it.
  std::vector<uint8_t> repeats;
};

constexpr int kTextureTableSize = 5120;

// Live textures, sum of their estimates, textures in the table.
extern uint32_t g_dwTexCount;
extern uint32_t g_dwTexMem;
extern uint32_t g_dwIDTexCount;

// Starts DevIL (palette conversion, upper-left origin) and empties the table.
bool InitTextureSystem();

// Loads a picture file (a loose copy in the documents folder first, else
// through the packages). Returns its table slot and hands out the record, or
// -1 when it cannot be decoded, GL rejects it or the table is full.
int Texture_Load(K5Texture** out, const char* name, GLenum wrap, bool share);
// An empty texture (render targets): colour formats get byte storage, depth
// formats depth storage. With tabled it takes a table slot; false when GL
// refuses it or no slot is left.
bool Texture_Create(K5Texture** out, int width, int height, GLenum format, bool tabled);
// Decodes the record's file again into a new GL texture; slot, references
// and name stay.
bool Texture_Reload(K5Texture* texture);
// Drops one reference; frees the texture and nulls the pointer at zero.
void Texture_Unload(K5Texture** texture);
void Texture_Clear(K5Texture* texture);

// Samples the texture texel by texel (nearest) or filtered (linear, and
// between mip levels when it has them), setting GL's filters only when the
// choice changes. Depth textures stay nearest.
void Texture_UseSampling(K5Texture* texture, bool nearest);

// True when, within the texels [left, right) x [top, bottom) of a small
// picture, every texel equals its neighbour along x (alongX) or along y:
// that part then shows the same stretched that way, sampled nearest, as laid
// tile by tile. False for a picture too large or compressed to be looked at.
bool Texture_RepeatsAlong(const K5Texture* texture, const K5_RECT& texels, bool alongX);

// The record in a table slot, or null.
K5Texture* Texture_FromSlot(int slot);

// Image library format codes and the GL internal format each maps to
// (0 when there is none).
GLenum Texture_GLFormatOf(unsigned imageFormat);
bool IsCompressedFormat(unsigned imageFormat);
