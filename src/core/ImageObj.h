#pragma once
// The game's handle on one engine picture (an image object), as windows,
// sprites and scenes draw it.
#include "ui/GeoHelpers.h"

class IImageObj {
 public:
  virtual ~IImageObj() = default;
  virtual void Show(int x, int y, int alpha, unsigned blend) = 0;
  virtual void ShowEx(int x, int y, tagRECT* src, unsigned width, unsigned height, int alpha, unsigned blend,
                      int rotation) = 0;
  virtual void ShowBlendEx(int x, int y, tagRECT* src, unsigned width, unsigned height, int alpha, int blend) = 0;
  virtual void ShowToWorld(int x, int y) = 0;
  virtual void GetSize(int& width, int& height) = 0;
  virtual int GetSize() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual void SetColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b) = 0;
};
