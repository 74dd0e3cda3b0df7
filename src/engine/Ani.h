#pragma once
// CAni: one frame animation, a section of an .ani index file whose frames
// are pictures. Frame numbers wrap around the frame count.
#include <cstdint>

#include "engine/K5Types.h"

class IMyBitmap;

class CAni {
 public:
  virtual int Release() = 0;
  virtual bool Create(const char* file, const char* section) = 0;
  // The Show family returns false without frames, else true exactly when
  // the frame shown is the last one (a one-shot caller stops there).
  virtual bool Show(int frame, int x, int y, uint8_t alpha, int blendMode) = 0;
  virtual bool ShowEx(int frame, int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha,
                      int blendMode) = 0;
  virtual IMyBitmap* GetFrame(int frame) = 0;
  virtual int GetFrameAmount() = 0;
  // Sum of the frames' texel counts.
  virtual int GetSize() = 0;
  virtual K5_SIZE GetSize(int frame) = 0;
  virtual bool ShowLinear(int frame, int x, int y, int width, int height, const K5_RECT* source, uint8_t alpha,
                          int rotation) = 0;
  // The frame with the overlay laid over it in the same pass
  // (IMyBitmap::ShowOverlaid).
  virtual bool ShowOverlaid(int frame, int x, int y, int width, int height, IMyBitmap* overlay) = 0;

 protected:
  virtual ~CAni() = default;
};

// A new animation; with both names given it is built from them and null
// comes back when that fails. Without a name, an empty animation.
CAni* AniCreate(const char* file, const char* section);

// Empties the cache of parsed .ani files.
void ClearAniFileSet();
