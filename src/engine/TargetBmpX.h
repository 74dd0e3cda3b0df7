#pragma once
// CTargetBmpX: the render target behind ITargetBmp, a framebuffer with a
// colour texture (and optionally a depth texture).
#include <GLES/gl.h>

#include "engine/Sprite.h"
#include "engine/TargetBmp.h"

class CTargetBmpX : public ITargetBmp {
 public:
  CTargetBmpX();
  ~CTargetBmpX() override;
  CTargetBmpX(const CTargetBmpX&) = delete;
  CTargetBmpX& operator=(const CTargetBmpX&) = delete;

  bool Create(int width, int height, bool withAlpha);

  int Release() override;
  bool BeginScene() override;
  void EndScene() override;
  void Show(int x, int y, int width, int height) override;
  void SetAlpha(int index, uint8_t alpha) override;
  void ShowBlend(int x, int y, int width, int height, uint32_t color) override;
  K5Texture* QueryK5Texture() override { return m_pTexture; }
  int QueryTextureID() override;
  bool UseDepthSurface() override;
  K5Texture* MakeManagedTexture() override;
  K5Texture* QueryDepthTexture() override { return m_pDepthTexture; }

  static constexpr int kGrid = 5;
  // The 25 grid vertices of the last ShowBlend, row by row.
  const K5SpriteVertex* GridVertices() const { return m_vertices; }

 private:
  void Destroy();

  K5Texture* m_pTexture = nullptr;
  K5Texture* m_pDepthTexture = nullptr;
  GLuint m_framebuffer = 0;
  bool m_bInScene = false;
  bool m_bDisabled = true;
  uint8_t m_alpha[kGrid * kGrid] = {};
  K5SpriteVertex m_vertices[kGrid * kGrid] = {};
  GLushort m_indices[96] = {};
};
