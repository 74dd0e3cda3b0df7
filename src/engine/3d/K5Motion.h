#pragma once
// Skeletal motions: one matrix per bone for each key frame, read from the
// body of a "MOTI" chunk in one of four encodings, sampled at the motion's
// current frame with a rigid blend between the two keys around it, and
// optionally blended with a second motion.
#include <cstdint>
#include <vector>

#include "engine/D3DMath.h"

class CChunkReader;

// The most bones a motion may have; also the size of the scratch that the
// compressed encodings are read through.
constexpr uint32_t kMaxMotionBones = 1000;

struct K5MotionKey {
  uint32_t frame = 0;
  std::vector<D3DXMATRIX> bones;  // one matrix per bone
};

struct K5Motion {
  uint32_t boneCount = 0;
  uint32_t frameCount = 0;
  uint32_t keyCount = 0;
  std::vector<K5MotionKey> keys;
  uint32_t frame = 0;        // current frame
  float blendWeight = 0.0f;  // used when this is the blend motion of a tracker
};

struct K5MotionTracker {
  K5Motion* motion = nullptr;
  K5Motion* blend = nullptr;
};

// Loaded motions, for statistics.
extern int g_nMotionCount;

// Creates a motion from the body (an existing one at the pointer is
// unloaded first). False, with the pointer null, for a body that is short,
// lies about a count, or has more than kMaxMotionBones bones.
bool Motion_Load(K5Motion** motion, CChunkReader& body);
void Motion_Unload(K5Motion** motion);
void Motion_Clear(K5Motion* motion);
// The bone's matrix at the current frame; the identity for a null motion, a
// bone past the bone count or a motion without keys.
void Motion_GetMatrix(const K5Motion* motion, uint32_t bone, D3DXMATRIX* out);
// The same through a tracker: without a blend motion the motion's matrix,
// with one (1 - w) * M1 + w * M2 element by element. False without a motion.
bool Motion_GetMatrix_Blend(const K5MotionTracker* tracker, uint32_t bone, D3DXMATRIX* out);
uint32_t Motion_CalcuMemSize(const K5Motion* motion);
