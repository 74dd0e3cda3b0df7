#pragma once
// Pre-baked particle systems: the data file stores, for every animation
// frame, the particles alive in it and a matrix; each draw turns the current
// frame into textured quads. Three variants share one record head:
//   K5Ptcl   plain frames, every particle follows the emitter;
//   K5Ptcl2  particle ids, a particle keeps the transform of its first frame;
//   K5Ptcl3  ids, rotation, fading, gravity and external speed over the
//            particle's age, camera-facing or travel-aligned quads.
// The ids variants keep per-particle state in a map supplied by the owner,
// so several users of one loaded system each keep their own particles.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/D3DMath.h"

class CChunkReader;

// Every system draws through one shared index buffer of this many quads; a
// frame holding more particles cannot be drawn and is refused at load.
constexpr uint32_t kPtclMaxQuads = 512;

struct PtclFrame {
  uint32_t count = 0;
  std::vector<uint16_t> ids;  // empty for K5Ptcl
  std::vector<D3DXVECTOR3> positions;
  std::vector<float> lives;  // life fractions, 0 at birth, 1 at death
  std::vector<float> sizes;
  D3DXMATRIX matrix;  // zero for a frame without particles
};

// Vertex of the plain and id variants (view space for K5Ptcl, both).
struct PtclVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(PtclVertex) == 20, "the draw sets a stride of 20 bytes");

// Vertex of the third variant (world space), colour as GL reads 4 bytes.
struct Ptcl3Vertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
};
static_assert(sizeof(Ptcl3Vertex) == 24, "the draw sets a stride of 24 bytes");

struct K5PtclHead {
  int textureId = -1;  // slot in the texture table, -1 = none
  uint32_t maxParticles = 0;
  uint32_t tilesPerRow = 1;  // the texture is an atlas of n x n tiles
  std::vector<PtclFrame> frames;
  uint32_t currentFrame = 0;
  uint32_t frameCount = 0;
};

// State of one particle of a K5Ptcl2, by particle id.
struct PTCL_MATRIX {
  D3DXMATRIX matrix;  // frame matrix * world of the frame it first showed in
  bool seen = false;
};

// State of one particle of a K5Ptcl3, by particle id.
struct PTCL3_MATRIX {
  D3DXMATRIX emission;  // system matrix of its first frame (keep emission)
  bool seen = false;
  D3DXVECTOR3 lastPosition;
  D3DXVECTOR3 direction;  // of travel, for travel-aligned quads
  uint32_t birthTime = 0;  // TimeGetTime() ms
  float rotationSpeed = 0.0f;  // degrees per frame
};

using PtclStateMap = std::unordered_map<uint16_t, PTCL_MATRIX>;
using Ptcl3StateMap = std::unordered_map<uint16_t, PTCL3_MATRIX>;

// One state map per id system of an effect; the user that made the block
// owns it and installs it before drawing.
struct K5PtclInfo {
  uint32_t count = 0;
  std::vector<PtclStateMap> maps;
};
struct K5Ptcl3Info {
  uint32_t count = 0;
  std::vector<Ptcl3StateMap> maps;
};

struct K5Ptcl : K5PtclHead {
  std::vector<PtclVertex> vertices;  // scratch, four per quad
};

struct K5Ptcl2 : K5PtclHead {
  std::vector<PtclVertex> vertices;
  PtclStateMap* states = nullptr;  // not owned; nothing is drawn without one
};

// Billboard types of K5Ptcl3: 1 and 4 align quads to the direction of
// travel, anything else faces the camera.
struct K5Ptcl3 : K5PtclHead {
  std::vector<Ptcl3Vertex> vertices;
  Ptcl3StateMap* states = nullptr;
  uint32_t billboardType = 0;
  bool keepEmission = false;
  float rotationBase = 0.0f;  // degrees per frame
  float rotationRange = 0.0f;
  float systemAlphaStart = 1.0f;
  float systemAlphaMiddle = 1.0f;
  float systemAlphaEnd = 1.0f;
  uint32_t fadeInEndFrame = 0;
  uint32_t fadeOutStartFrame = 0xFFFFFFFFu;
  float particleAlphaBirth = 1.0f;
  float particleAlphaMiddle = 1.0f;
  float particleAlphaDeath = 1.0f;
  float particleFadeInEnd = 0.0f;  // life fractions
  float particleFadeOutStart = 1.0f;
  D3DXVECTOR3 gravity;  // units per second squared
  D3DXVECTOR3 externalSpeed;  // units per second
};

// Loaded particle systems of all three variants.
extern int g_nPtclCount;

// Null for count < 1.
std::unique_ptr<K5PtclInfo> Ptcl_CreateInfo(int count);
std::unique_ptr<K5Ptcl3Info> Ptcl3_CreateInfo(int count);

// Forgets the shared index buffer (a new GL context); it is made again on
// the next draw.
void Ptcl_SystemInit();

// Seeds the random source that draws each new K5Ptcl3 particle's rotation
// speed, so runs can be repeated exactly.
void Ptcl_SeedRandom(uint32_t seed);

// Create a record from a "PTCL", "PTCX" or "PTC3" chunk body. A body that is
// cut short, or a frame of more particles than the maximum or than
// kPtclMaxQuads, is refused: the record is freed and the pointer left null.
bool Ptcl_Load(K5Ptcl** p, CChunkReader& body);
bool Ptcl_Load(K5Ptcl2** p, CChunkReader& body);
bool Ptcl_Load(K5Ptcl3** p, CChunkReader& body);

// Free the record and null the pointer (null: nothing). A state map stays
// with its owner.
void Ptcl_Unload(K5Ptcl** p);
void Ptcl_Unload(K5Ptcl2** p);
void Ptcl_Unload(K5Ptcl3** p);

void Ptcl_Clear(K5Ptcl* p);
void Ptcl_Clear(K5Ptcl2* p);
void Ptcl_Clear(K5Ptcl3* p);

// Current frame <- (current + step) mod frame count; 0 without frames.
void Ptcl_NextFrame(K5Ptcl* p, uint32_t step);
// Current frame <- frame mod frame count; 0 without frames.
void Ptcl_SetFrame(K5PtclHead* p, uint32_t frame);

void Ptcl3_SetGravity(K5Ptcl3* p, const D3DXVECTOR3& gravity);
void Ptrl3_SetExternalSpeed(K5Ptcl3* p, const D3DXVECTOR3& speed);

// The atlas tile of a life fraction: u, v of the tile's top left corner and
// the tile's side t (1/n). The fraction is clamped to [0, 1] and the tile to
// the last one.
struct PtclTile {
  float u, v, t;
};
PtclTile Ptcl_TileOf(uint32_t tilesPerRow, float life);
// The mean scale of a world matrix, which scales every particle's size.
float Ptcl_SizeFactor(const D3DXMATRIX& world);
// Alpha of the whole system at its current frame, in [0, 1].
float Ptcl3_SystemAlpha(const K5Ptcl3& p);
// Alpha of a particle of the given life fraction (not clamped).
float Ptcl3_ParticleAlpha(const K5Ptcl3& p, float life);

// Write the current frame's quads into the record's vertex scratch for the
// given camera view and return how many quads to draw. The id variants also
// update their installed state map (nothing is drawn without one). With
// bind, the K5Ptcl3 system matrix turns the frame matrix upright for a
// bound effect.
uint32_t Ptcl_BuildQuads(K5Ptcl* p, const D3DXMATRIX& world, const D3DXMATRIX& view);
uint32_t Ptcl_BuildQuads(K5Ptcl2* p, const D3DXMATRIX& world, const D3DXMATRIX& view);
uint32_t Ptcl_BuildQuads(K5Ptcl3* p, const D3DXMATRIX& world, const D3DXMATRIX& view, bool bind);

// Render state for particles (depth test without depth write, alpha test,
// no culling, no lighting, out of the 2-D flat mode).
void Ptcl_Prepare();

// Draw the current frame with the two GL blend factors; nothing is drawn
// without a texture. The plain and id variants are placed in view space
// here; K5Ptcl3 writes world positions, so the model-view matrix must be the
// camera's view. Only whether bind is given matters. Always true.
bool Ptcl_Draw(K5Ptcl* p, const D3DXMATRIX& world, uint32_t srcBlend, uint32_t dstBlend);
bool Ptcl_Draw(K5Ptcl2* p, const D3DXMATRIX& world, uint32_t srcBlend, uint32_t dstBlend);
bool Ptcl_Draw(K5Ptcl3* p, const D3DXMATRIX& world, uint32_t srcBlend, uint32_t dstBlend,
               const D3DXVECTOR3* bind);
