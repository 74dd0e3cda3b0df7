#pragma once
// ITargetBmp: an off-screen render target. Drawing between BeginScene and
// EndScene lands in its colour texture, which can then be shown as a quad,
// shown through a 5 x 5 grid of vertex alphas (soft-edged fades) or copied
// into an ordinary texture.
#include <cstdint>

struct K5Texture;

class ITargetBmp {
 public:
  virtual int Release() = 0;
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  // The texture as a quad with a white outline.
  virtual void Show(int x, int y, int width, int height) = 0;
  // One byte of the alpha grid (row by row); indices above 24 are ignored.
  virtual void SetAlpha(int index, uint8_t alpha) = 0;
  // The texture through the alpha grid; colour's low three bytes are read
  // as R, G, B in memory order.
  virtual void ShowBlend(int x, int y, int width, int height, uint32_t color) = 0;
  virtual K5Texture* QueryK5Texture() = 0;
  virtual int QueryTextureID() = 0;
  // Adds a depth texture; false (the target keeps working without depth)
  // when GL cannot take one.
  virtual bool UseDepthSurface() = 0;
  // A copy of the contents (top row first) in a new texture the caller owns.
  virtual K5Texture* MakeManagedTexture() = 0;
  virtual K5Texture* QueryDepthTexture() = 0;

 protected:
  virtual ~ITargetBmp() = default;
};

ITargetBmp* TargetBmpCreate(int width, int height);

// Count of live render targets.
extern uint32_t g_nTargetAmount;
