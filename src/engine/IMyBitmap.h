#pragma once
// IMyBitmap: one picture the game draws, a texture or a sub-rectangle of
// one, shown at a screen position, optionally scaled, turned, faded and
// blended, with an optional 1-bit hit mask.
#include <cstdint>

#include "engine/K5Types.h"

struct K5Texture;

class IMyBitmap {
 public:
  virtual int Release() = 0;
  // At the picture's own size; sprite blend mode 0 alpha blending,
  // 1 additive, other values keep the blend function. Alpha 0 keeps the
  // colour set before.
  virtual void Show(int x, int y, uint8_t alpha, int blendMode) = 0;
  // Part of the picture (source in the picture's texels, null for all of
  // it) scaled to width x height (both 0: own size; one 0: the texture's).
  virtual void ShowEx(int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha, int blendMode,
                      int rotation) = 0;
  // As ShowEx with blend codes (1 GL_ZERO ... 10 GL_ONE_MINUS_DST_COLOR).
  virtual void ShowBlendEx(int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha, int rotation,
                           int sourceBlend, int destinationBlend) = 0;
  virtual void GetSize(int& width, int& height) = 0;
  virtual int GetSize() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual void SetColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) = 0;
  // 2 with a mask; 1 when the texture has alpha; 0 otherwise.
  virtual int IsTransparentFormat() = 0;
  // Hit test against the mask: true where a touch passes through.
  virtual bool IsTransparent(K5_POS point) = 0;
  virtual K5Texture* GetK5Texture() = 0;
  virtual void ShowLinear(int x, int y, int width, int height, const K5_RECT* source, uint8_t alpha, int rotation,
                          int sourceBlend, int destinationBlend) = 0;
  // As ShowEx of the whole picture, alpha blended, with the overlay
  // stretched over it and mixed in by the overlay's alpha, in one pass: the
  // picture that showing the overlay at the same place afterwards gives
  // over an opaque picture. A null overlay shows the picture alone.
  virtual void ShowOverlaid(int x, int y, int width, int height, IMyBitmap* overlay) = 0;

 protected:
  virtual ~IMyBitmap() = default;
};

// A picture of one image file, or null when it cannot be loaded.
IMyBitmap* MyBitmapCreate(const char* fileName);
