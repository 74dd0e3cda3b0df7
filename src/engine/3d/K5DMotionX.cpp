/*
 * Loads "MOTI" chunks into an array of motions and answers queries on them by index. Both ways of
 * creating go through Walk, which fills the array and adds the object to two global statistics,
 * and Destroy undoes both. The lock count is bookkeeping for the models that play the object, and
 * it does not postpone deletion. An attached skeleton must match the motion count, and it is what
 * allows an offset between two motions to be worked out.
 */
#include "engine/3d/K5DMotionX.h"

#include <algorithm>

#include "engine/3d/ChunkFile.h"
#include "engine/3d/K5DSkeleton.h"
#include "engine/BaseFunc.h"
#include "engine/SoftCheck.h"

int g_n3DMotionCount = 0;
int g_n3DMotionMem = 0;

K5DMotionX::~K5DMotionX() { Destroy(); }

void K5DMotionX::Release() {
  // A held lock is only logged and the deletion goes ahead, so every LockLife(true) has to be
  // paired before this call.
  if (m_lockCount > 0) {
    DebugMsg("Release 3DMotion when locked!");
  } else if (m_lockCount < 0) {
    DebugMsg("Release 3DMotion bad!");
  }
  delete this;
}

bool K5DMotionX::Create(const char* file, bool /*flag*/) {
  Destroy();
  CChunkFile chunks;
  if (!chunks.Open(file)) return false;
  return Walk(chunks);
}

bool K5DMotionX::CreateFromMemory(const uint8_t* data, size_t size) {
  Destroy();
  CChunkFile chunks;
  chunks.OpenMemory(data, size);
  return Walk(chunks);
}

// Chunks with other tags are skipped. The first motion that cannot be read ends the walk but keeps
// those before it, so success means at least one motion.
bool K5DMotionX::Walk(CChunkFile& file) {
  while (m_count < kMaxObjectMotions && file.Next()) {
    if (!file.IsTag("MOTI")) continue;
    CChunkReader body(nullptr, 0);
    if (!file.ReadBody(body) || !Motion_Load(&m_motions[m_count], body)) break;
    ++m_count;
  }
  m_memSize = 0;
  for (uint32_t i = 0; i < m_count; ++i) m_memSize += Motion_CalcuMemSize(m_motions[i]);
  // Even an object that got no motion is counted; m_counted lets Destroy take it back exactly
  // once, however often it runs.
  ++g_n3DMotionCount;
  g_n3DMotionMem += static_cast<int>(m_memSize);
  m_counted = true;
  return m_count != 0;
}

void K5DMotionX::Destroy() {
  for (uint32_t i = 0; i < m_count; ++i) Motion_Unload(&m_motions[i]);
  m_count = 0;
  if (m_counted) {
    --g_n3DMotionCount;
    g_n3DMotionMem -= static_cast<int>(m_memSize);
    m_counted = false;
  }
  m_memSize = 0;
}

uint32_t K5DMotionX::GetFrameAmount() {
  uint32_t frames = 0;
  for (uint32_t i = 0; i < m_count; ++i) frames = std::max(frames, m_motions[i]->frameCount);
  return frames;
}

K5Motion* K5DMotionX::GetMotion(int i) {
  return i >= 0 && static_cast<uint32_t>(i) < m_count ? m_motions[i] : nullptr;
}

uint32_t K5DMotionX::GetMotionKeyFrames(int i) {
  const K5Motion* m = GetMotion(i);
  return m ? m->keyCount : 0;
}

const D3DXMATRIX* K5DMotionX::GetKeyFrameMatrix(int i, int k) {
  const K5Motion* m = GetMotion(i);
  // The result points into the motion's own key storage, so it must not be used after Destroy or
  // Reload.
  if (!m || k < 0 || static_cast<size_t>(k) >= m->keys.size() || m->keys[k].bones.empty()) return nullptr;
  return m->keys[k].bones.data();
}

bool K5DMotionX::Reload(const char* file) {
  Destroy();
  return Create(file, false);
}

void K5DMotionX::LockLife(bool lock) {
  if (lock) {
    ++m_lockCount;
  } else if (m_lockCount < 1) {
    DebugMsg("Invalid LockLife(false)!");
  } else {
    --m_lockCount;
  }
}

bool K5DMotionX::SetSkeleton(K5DSkeleton* skeleton) {
  m_pSkeleton = skeleton;
  if (!skeleton) return true;
  const int count = static_cast<int>(m_count);
  // With 3 motions the skeleton needs exactly 3 parts and a body index of 0 to 2. A refusal leaves
  // no skeleton attached, not the previous one; null detaches on purpose.
  if (skeleton->m_nBodyIndex >= 0 && skeleton->m_nBodyIndex < count && skeleton->GetPartCount() == count) {
    return true;
  }
  DebugMsg("Fail to SetSkeleton! Skeleton not patch!");
  m_pSkeleton = nullptr;
  return false;
}

bool K5DMotionX::CalcuSkeletonOffsetMatrix(K5DMotion* p3DBasedMotion, D3DXMATRIX* out) {
  if (!out || IF_NOT(m_pSkeleton && p3DBasedMotion)) return false;
  if (IF_NOT(p3DBasedMotion->GetSkeleton() == m_pSkeleton)) return false;
  if (IF_NOT(m_pSkeleton->m_nPelvisBoneID != -1)) return false;
  // The first motion with the skeleton's bone count is taken, and its index is reused in the base
  // motion, so both must keep their parts in the same order.
  int index = -1;
  for (uint32_t i = 0; i < m_count; ++i) {
    if (m_motions[i]->boneCount == m_pSkeleton->m_nMotionBoneCount) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) {
    DebugMsg("3DMotion not patch!");
    return false;
  }
  const uint32_t pelvis = static_cast<uint32_t>(m_pSkeleton->m_nPelvisBoneID);
  D3DXMATRIX a, b, inverse;
  Motion_GetMatrix(m_motions[index], pelvis, &a);
  Motion_GetMatrix(p3DBasedMotion->GetMotion(index), pelvis, &b);
  D3DXMatrixInverse(&inverse, nullptr, &a);
  // With a as this pelvis and b as the base one, out = inverse(a) * b, so a * out gives b.
  D3DXMatrixMultiply(out, &inverse, &b);
  return true;
}

K5DMotion* MotionCreate(const char* file, bool flag) {
  K5DMotionX* motion = new K5DMotionX;
  if (!motion->Create(file, flag)) {
    delete motion;
    return nullptr;
  }
  return motion;
}
