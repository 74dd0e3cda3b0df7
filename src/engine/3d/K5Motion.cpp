/*
 * Loads bone motions and gives the matrix of a bone at a motion's current frame. The four key
 * layouts a file may use all end up as the same list of keys with one full matrix per bone, so the
 * look-ups need not know the layout. Motion_GetMatrix works on one motion, and the blend variant
 * mixes two of its results. Loading and unloading keep g_nMotionCount in step, and a failed load
 * leaves the caller's pointer null.
 */
#include "engine/3d/K5Motion.h"

#include <cstring>

#include "engine/3d/ChunkReader.h"
#include "engine/MyBitmap.h"

int g_nMotionCount = 0;

namespace {

// Rotation quaternion (x, y, z, w) and translation to a rigid matrix.
D3DXMATRIX QuaternionMatrix(const float* r) {
  // Nothing normalises the quaternion, so it must have unit length. For a quarter turn about z, z
  // and w are both about 0.707: the first row becomes (0, 1, 0), so the x axis turns onto y.
  const float x = r[0], y = r[1], z = r[2], w = r[3];
  return D3DXMATRIX(1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * w * z, 2 * x * z - 2 * w * y, 0,  //
                    2 * x * y - 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * w * x, 0,  //
                    2 * x * z + 2 * w * y, 2 * y * z - 2 * w * x, 1 - 2 * x * x - 2 * y * y, 0,  //
                    r[4], r[5], r[6], 1);
}

// Twelve floats: the first three columns of the four rows.
D3DXMATRIX ColumnsMatrix(const float* r) {
  return D3DXMATRIX(r[0], r[1], r[2], 0, r[3], r[4], r[5], 0, r[6], r[7], r[8], 0, r[9], r[10], r[11], 1);
}

bool ReadMatrix(CChunkReader& body, D3DXMATRIX& m) { return body.Floats(m.m, 16); }

// Keys with a 16-bit frame and a compact record per bone, decoded through
// one scratch that holds the records of kMaxMotionBones bones.
bool ReadCompactKeys(CChunkReader& body, K5Motion& m, uint32_t floatsPerBone,
                     D3DXMATRIX (*decode)(const float*)) {
  // Sized for the larger record of 12 floats; ReadBody has already refused more than
  // kMaxMotionBones bones. Being static, it is shared by all loads, so two must not overlap.
  static float scratch[kMaxMotionBones * 12];
  // Bytes per key: with 7 floats and 10 bones, 2 + 4 * 7 * 10 = 282. The product is taken in 64
  // bits so that it cannot wrap.
  const uint64_t keySize = 2 + 4ull * floatsPerBone * m.boneCount;
  if (!body.Fits(m.keyCount, keySize)) return false;
  m.keys.resize(m.keyCount);
  for (K5MotionKey& key : m.keys) {
    uint16_t frame = 0;
    body.U16(frame);
    key.frame = frame;
    body.Floats(scratch, static_cast<size_t>(floatsPerBone) * m.boneCount);
    key.bones.resize(m.boneCount);
    for (uint32_t b = 0; b < m.boneCount; ++b) key.bones[b] = decode(scratch + b * floatsPerBone);
  }
  return true;
}

bool ReadBody(CChunkReader& body, K5Motion& m) {
  if (!body.U32(m.boneCount) || !body.U32(m.frameCount)) return false;
  if (m.boneCount > kMaxMotionBones) return false;
  if (body.TakeTag("KKEY")) {
    // This check covers every key in full, which is why the reads in the loop go untested.
    if (!body.U32(m.keyCount) || !body.Fits(m.keyCount, 4 + 64ull * m.boneCount)) return false;
    m.keys.resize(m.keyCount);
    for (K5MotionKey& key : m.keys) {
      body.U32(key.frame);
      key.bones.resize(m.boneCount);
      for (D3DXMATRIX& bone : key.bones) ReadMatrix(body, bone);
    }
  } else if (body.TakeTag("ZKEY")) {
    // Seven floats per bone: four for the quaternion, three for the translation.
    if (!body.U32(m.keyCount) || !ReadCompactKeys(body, m, 7, QuaternionMatrix)) return false;
  } else if (body.TakeTag("XKEY")) {
    if (!body.U32(m.keyCount) || !ReadCompactKeys(body, m, 12, ColumnsMatrix)) return false;
  } else {
    // Every frame is a key; the file holds each bone's frames in turn.
    m.keyCount = m.frameCount;
    if (!body.Fits(static_cast<uint64_t>(m.boneCount) * m.frameCount, 64)) return false;
    // Without bones the keys hold nothing and take no bytes: keep none
    // rather than trusting the frame count with memory.
    if (m.boneCount > 0) m.keys.resize(m.keyCount);
    for (uint32_t i = 0; i < m.keys.size(); ++i) {
      m.keys[i].frame = i;
      m.keys[i].bones.resize(m.boneCount);
    }
    // The file runs bone by bone but the keys are stored frame by frame, so all keys had to be
    // sized beforehand. Without bones, keyCount exceeds the empty list, but this loop never runs.
    for (uint32_t b = 0; b < m.boneCount; ++b) {
      for (uint32_t i = 0; i < m.keyCount; ++i) ReadMatrix(body, m.keys[i].bones[b]);
    }
  }
  uint32_t morphCount = 0;
  if (!body.U32(morphCount)) return false;
  // Morph data is passed over, yet must be present for the load to succeed: 5 morphs over 30
  // frames take 600 bytes.
  return body.Skip(static_cast<uint64_t>(morphCount) * m.frameCount * 4);
}

}  // namespace

bool Motion_Load(K5Motion** motion, CChunkReader& body) {
  if (!motion) return false;
  // Whatever the pointer holds is deleted, so it must be null or a loaded motion on entry.
  Motion_Unload(motion);
  K5Motion* m = new K5Motion;
  if (!ReadBody(body, *m)) {
    delete m;
    return false;
  }
  *motion = m;
  ++g_nMotionCount;
  return true;
}

void Motion_Unload(K5Motion** motion) {
  if (!motion || !*motion) return;
  delete *motion;
  *motion = nullptr;
  --g_nMotionCount;
}

void Motion_Clear(K5Motion* motion) {
  // Empties the motion but keeps the object, so the motion count does not change.
  if (motion) *motion = K5Motion();
}

void Motion_GetMatrix(const K5Motion* motion, uint32_t bone, D3DXMATRIX* out) {
  if (!motion || bone >= motion->boneCount || motion->keys.empty()) {
    D3DXMatrixIdentity(out);
    return;
  }
  const std::vector<K5MotionKey>& keys = motion->keys;
  const uint32_t f = motion->frame;
  // Frames outside the keys hold the nearest end pose instead of extrapolating.
  if (f <= keys.front().frame) {
    *out = keys.front().bones[bone];
    return;
  }
  if (f >= keys.back().frame) {
    *out = keys.back().bones[bone];
    return;
  }
  for (size_t k = 1; k < keys.size(); ++k) {
    const uint32_t f0 = keys[k - 1].frame;
    const uint32_t f1 = keys[k].frame;
    if (f0 <= f && f < f1) {
      // The half-open test above rules out a zero span, even with duplicate frames. Between keys
      // 10 and 20, frame 12 gives s = 0.2, weighting the keys 0.8 and 0.2.
      const float s = static_cast<float>(f - f0) / static_cast<float>(f1 - f0);
      D3DXRigidMatrixLerp(out, &keys[k - 1].bones[bone], &keys[k].bones[bone], 1.0f - s, s);
      return;
    }
  }
  // Keys out of frame order leave no pair around the frame.
  *out = keys.back().bones[bone];
}

bool Motion_GetMatrix_Blend(const K5MotionTracker* tracker, uint32_t bone, D3DXMATRIX* out) {
  if (!tracker || !tracker->motion) return false;
  if (!tracker->blend) {
    Motion_GetMatrix(tracker->motion, bone, out);
    return true;
  }
  D3DXMATRIX m1, m2;
  Motion_GetMatrix(tracker->motion, bone, &m1);
  Motion_GetMatrix(tracker->blend, bone, &m2);
  // The weight belongs to the blend motion: 0 shows only the main motion, 1 only the blend.
  // Elements are mixed one by one, so at 0.25 the values 4 and 8 give 5.
  const float w = tracker->blend->blendWeight;
  for (int i = 0; i < 16; ++i) out->m[i] = (1.0f - w) * m1.m[i] + w * m2.m[i];
  return true;
}

uint32_t Motion_CalcuMemSize(const K5Motion* motion) {
  if (!motion) return 0;
  // Worked out from the counts, not the vectors: 10 bones and 30 keys give 648 * 30 + 24 = 19464.
  return (motion->boneCount * 64 + 8) * motion->keyCount + 24;
}

bool CMyBitmap::Motion_GetMatrix_Blend(const void* tracker, uint32_t bone, D3DXMATRIX* out) {
  // The leading :: selects the free function; without it this member would call itself endlessly.
  // The pointer must really be a K5MotionTracker, as the cast checks nothing.
  return ::Motion_GetMatrix_Blend(static_cast<const K5MotionTracker*>(tracker), bone, out);
}
