#pragma once
// Ribbon trails: each draw, a segment placed by a shape motion and the
// world matrix sweeps from where it was at the last draw to where it is
// now; the swept steps go into a ring of vertex pairs drawn as textured
// triangle strips from the oldest pair to the newest.
#include <GLES/gl.h>

#include <cstdint>
#include <vector>

#include "engine/D3DMath.h"

class CChunkReader;

// One frame's matrix per frame: the body of an "SMOT" chunk.
struct K5SMotion {
  uint32_t frameCount = 0;
  std::vector<D3DXMATRIX> matrices;
  uint32_t frame = 0;  // current frame
};

// Two vertices x, y, z, u, v (40 bytes).
struct K5ShapePair {
  float a[5];
  float b[5];
};

constexpr uint32_t kShapeMaxSegments = 800;
constexpr uint32_t kShapeStepsPerFrame = 5;

struct K5Shape {
  K5Shape();

  std::vector<std::vector<D3DXVECTOR3>> lines;  // the segment is the first two points of line 0
  int textureId = -1;                           // slot in the texture table
  K5SMotion* motion = nullptr;                  // not owned
  std::vector<K5ShapePair> pairs;
  uint32_t segmentCount = 0;  // S: 5 x the file's count, at most 800
  uint32_t pairCount = 0;     // S + 1
  uint32_t writePos = 0;      // next pair to be written in the ring
  uint32_t stepsPerFrame = kShapeStepsPerFrame;
  bool restart = true;  // the next draw starts a new trail
  D3DXVECTOR3 prevA;
  D3DXVECTOR3 prevB;
};

// Loaded shapes and shape motions, for statistics.
extern int g_nShapeCount;
extern int g_nSMotionCount;

// Creates a shape from a "SHAP" body; without allPoints each line keeps its
// first two points. False (pointer null) for a body that lies about a count.
bool Shape_Load(K5Shape** shape, bool allPoints, CChunkReader& body);
// S = min(5n, 800) segments, the ring emptied. flag is not read.
bool Shape_SetSegment(K5Shape* shape, uint32_t n, bool flag);
void Shape_Unload(K5Shape** shape);
void Shape_Clear(K5Shape* shape);
// A frame past the motion's last takes the last; nothing without a motion.
void Shape_SetFrame(K5Shape* shape, uint32_t frame);
void Shape_Prepare();
// Advances the trail and draws it; false (nothing drawn) without a shape
// motion with frames or without a first line of two points.
bool Shape_Draw(K5Shape* shape, const D3DXMATRIX* world, GLenum srcBlend, GLenum dstBlend);
// Only the advance, no GL: what Shape_Draw does to the ring.
bool Shape_Advance(K5Shape* shape, const D3DXMATRIX* world);

// False (pointer null) for a body shorter than its frames.
bool SMotion_Load(K5SMotion** motion, CChunkReader& body);
void SMotion_Unload(K5SMotion** motion);
