#pragma once
// The interface of a skeletal motion object: up to 16 motions, one per mesh
// of a model, read from one chunked file, life-locked while a model plays
// them.
#include <cstdint>

#include "engine/D3DMath.h"

struct K5Motion;
class K5DSkeleton;

class K5DMotion {
 public:
  virtual void Release() = 0;
  virtual bool Create(const char* file, bool flag) = 0;
  virtual void Destroy() = 0;
  virtual uint32_t GetFrameAmount() = 0;
  virtual uint32_t GetMotionAmount() = 0;
  // Null outside 0 .. motion count - 1.
  virtual K5Motion* GetMotion(int i) = 0;
  virtual uint32_t GetMotionKeyFrames(int i) = 0;
  // The bone matrices of key k of motion i; null outside their ranges.
  virtual const D3DXMATRIX* GetKeyFrameMatrix(int i, int k) = 0;
  virtual bool Reload(const char* file) = 0;
  virtual const char* GetDataBaseName() = 0;
  virtual void LockLife(bool lock) = 0;
  virtual bool IsLifeLocked() = 0;
  virtual bool SetSkeleton(K5DSkeleton* skeleton) = 0;
  virtual K5DSkeleton* GetSkeleton() = 0;
  // The offset that moves this motion's pelvis onto the base motion's.
  virtual bool CalcuSkeletonOffsetMatrix(K5DMotion* baseMotion, D3DXMATRIX* out) = 0;
  virtual bool ApplyDynamicSkeleton(void* instance) = 0;
  virtual bool ResetTrackerState() = 0;
  virtual bool GetCurrentSkeletonBoneMatrix(int bone, D3DXMATRIX* out) = 0;
  virtual bool SetCurrentSkeletonBoneMatrix(int bone, const D3DXMATRIX* m) = 0;

 protected:
  virtual ~K5DMotion() = default;
};

// Makes and loads a motion object; null (nothing kept) when no motion could
// be read.
K5DMotion* MotionCreate(const char* file, bool flag);
