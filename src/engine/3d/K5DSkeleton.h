#pragma once
// What a skeletal motion object asks of a skeleton: how many body parts it
// has, which bone is its pelvis, how many bones the motion belonging to it
// has, and which part is the body. Nothing in the engine supplies one; a
// motion without a skeleton answers its skeleton look-ups with nothing.
#include <cstdint>

class K5DSkeleton {
 public:
  int m_nPelvisBoneID = -1;  // -1: none
  uint32_t m_nMotionBoneCount = 0;
  int m_nBodyIndex = -1;

  virtual int GetPartCount() const = 0;

 protected:
  virtual ~K5DSkeleton() = default;
};
