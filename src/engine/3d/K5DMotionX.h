#pragma once
// A skeletal motion object: up to 16 "MOTI" chunks of one file, each the
// motion of the mesh with the same index.
#include <cstddef>

#include "engine/3d/K5DMotion.h"
#include "engine/3d/K5Motion.h"

constexpr int kMaxObjectMotions = 16;

// Motion objects loaded and their memory, for statistics.
extern int g_n3DMotionCount;
extern int g_n3DMotionMem;

class K5DMotionX : public K5DMotion {
 public:
  K5DMotionX() = default;
  ~K5DMotionX() override;
  K5DMotionX(const K5DMotionX&) = delete;
  K5DMotionX& operator=(const K5DMotionX&) = delete;

  void Release() override;
  bool Create(const char* file, bool flag) override;
  void Destroy() override;
  uint32_t GetFrameAmount() override;
  uint32_t GetMotionAmount() override { return m_count; }
  K5Motion* GetMotion(int i) override;
  uint32_t GetMotionKeyFrames(int i) override;
  const D3DXMATRIX* GetKeyFrameMatrix(int i, int k) override;
  bool Reload(const char* file) override;
  const char* GetDataBaseName() override { return ""; }
  void LockLife(bool lock) override;
  bool IsLifeLocked() override { return m_lockCount > 0; }
  bool SetSkeleton(K5DSkeleton* skeleton) override;
  K5DSkeleton* GetSkeleton() override { return m_pSkeleton; }
  bool CalcuSkeletonOffsetMatrix(K5DMotion* baseMotion, D3DXMATRIX* out) override;
  bool ApplyDynamicSkeleton(void* /*instance*/) override { return false; }
  bool ResetTrackerState() override { return ApplyDynamicSkeleton(nullptr); }
  bool GetCurrentSkeletonBoneMatrix(int /*bone*/, D3DXMATRIX* /*out*/) override { return false; }
  bool SetCurrentSkeletonBoneMatrix(int /*bone*/, const D3DXMATRIX* /*m*/) override { return false; }

  // Loads the motions of a chunked file already in memory.
  bool CreateFromMemory(const uint8_t* data, size_t size);
  int LockCount() const { return m_lockCount; }

 private:
  bool Walk(class CChunkFile& file);

  uint32_t m_count = 0;
  K5Motion* m_motions[kMaxObjectMotions] = {};
  int m_lockCount = 0;
  K5DSkeleton* m_pSkeleton = nullptr;
  uint32_t m_memSize = 0;
  bool m_counted = false;  // in the statistics
};
