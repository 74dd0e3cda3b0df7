#pragma once
// CMyBitmapX: the picture behind IMyBitmap, a sprite over its texture (or a
// sub-rectangle of it) and an optional hit mask.
#include <memory>

#include "engine/AlphaMask.h"
#include "engine/IMyBitmap.h"
#include "engine/Sprite.h"

class CMyBitmapX : public IMyBitmap {
 public:
  CMyBitmapX() = default;
  ~CMyBitmapX() override;
  CMyBitmapX(const CMyBitmapX&) = delete;
  CMyBitmapX& operator=(const CMyBitmapX&) = delete;

  // Loads the picture file, or for a name ending in ".MSK" the hit mask and
  // its picture (maskPicture, or the same name ending in png, pvr, tga,
  // dds, the first that loads). width and height of -1 take the whole
  // texture; otherwise (x, y, width, height) is the picture's part of it and
  // the mask's size. The flag is not used.
  bool Load(const char* fileName, int x, int y, int width, int height, bool flag, const char* maskPicture);

  int Release() override;
  void Show(int x, int y, uint8_t alpha, int blendMode) override;
  void ShowEx(int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha, int blendMode,
              int rotation) override;
  void ShowBlendEx(int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha, int rotation,
                   int sourceBlend, int destinationBlend) override;
  void GetSize(int& width, int& height) override;
  int GetSize() override;
  int GetWidth() override;
  int GetHeight() override;
  void SetColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) override;
  int IsTransparentFormat() override;
  bool IsTransparent(K5_POS point) override;
  K5Texture* GetK5Texture() override;
  void ShowLinear(int x, int y, int width, int height, const K5_RECT* source, uint8_t alpha, int rotation,
                  int sourceBlend, int destinationBlend) override;
  void ShowOverlaid(int x, int y, int width, int height, IMyBitmap* overlay) override;
  // Whether the source part's texels (in the picture's texels) repeat along
  // x or y, so that it shows the same stretched that way as laid in tiles.
  bool RepeatsAlong(const K5_RECT& source, bool alongX) const;

 private:
  // Places, turns and tints the sprite for one draw; false without sprite.
  bool Place(int x, int y, const K5_RECT* source, int width, int height, bool fixedSize, uint8_t alpha,
             int rotation);
  void Unload();

  K5Sprite* m_pSprite = nullptr;
  std::unique_ptr<CAlphaMask> m_pMask;
  K5_RECT m_rcSub = {0, 0, 0, 0};
  bool m_bSubRect = false;
};

// CMyBitmapX::RepeatsAlong of a picture made by the engine; false for any
// other picture.
bool MyBitmap_RepeatsAlong(IMyBitmap* bitmap, const K5_RECT& source, bool alongX);

// The GL blend factor of a blend code; GL_ZERO for codes outside 1 to 10.
unsigned BlendCodeToGL(int code);
