#pragma once
// The game's handles on engine pictures and frame animations: thin
// forwarding wrappers that fix the blend factors and load parameters.
#include "ui/GeoHelpers.h"

class IMyBitmap;
class CAni;

class IImageObj {
 public:
  virtual ~IImageObj() = default;
  virtual void Show(int x, int y, int alpha, unsigned blendMode) = 0;
  // Part of the picture (null: all of it) at width x height (0: own size).
  virtual void ShowEx(int x, int y, tagRECT* source, unsigned width, unsigned height, int alpha, unsigned blendMode,
                      int rotation) = 0;
  // As ShowEx, blended with source alpha over one minus source alpha.
  virtual void ShowBlendEx(int x, int y, tagRECT* source, unsigned width, unsigned height, int alpha,
                           int rotation) = 0;
  virtual void ShowToWorld(int x, int y) = 0;
  virtual void GetSize(int& width, int& height) = 0;
  virtual int GetSize() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual void SetColor(unsigned char alpha, unsigned char red, unsigned char green, unsigned char blue) = 0;
};

class IAniObj {
 public:
  virtual ~IAniObj() = default;
  virtual void Show(unsigned frame, int x, int y, int alpha, unsigned blendMode) = 0;
  virtual void ShowEx(unsigned frame, int x, int y, tagRECT* source, unsigned width, unsigned height, int alpha,
                      unsigned blendMode) = 0;
  // The frame at width x height with the overlay's first frame stretched
  // over it and mixed in by its alpha, in one pass: what showing the
  // overlay at the same place afterwards gives over an opaque frame. A
  // null overlay, or one without frames, shows the frame alone.
  virtual void ShowOverlaid(unsigned frame, int x, int y, unsigned width, unsigned height, IAniObj* overlay) = 0;
  virtual int GetFrameAmount() = 0;
  virtual int GetSize() = 0;
  // A new image object over one frame (the caller deletes it; the picture
  // stays the animation's), null for a frame the animation lacks.
  virtual IImageObj* GetImageObj(unsigned frame) = 0;
  // The engine's picture of a frame (the animation keeps it); null for a
  // frame the animation lacks.
  virtual IMyBitmap* GetPicture(unsigned frame) = 0;
  // Nothing: the object is deleted by its owner; the animation stays cached.
  virtual void Release() = 0;
};

// A new image object over the picture of the file; null when it cannot be
// loaded. The caller deletes it; the picture stays with the engine.
IImageObj* CreateImgObject(const char* file);
// A new animation object for one section of an .ani file, returned even
// when the animation failed to load (it then has no frames and draws
// nothing). The caller deletes it; the animation stays in the resource
// database's cache.
IAniObj* CreateAniObject(const char* file, const char* section);
