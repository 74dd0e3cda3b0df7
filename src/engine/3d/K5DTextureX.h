#pragma once
// A 3-D texture object: one texture of the texture table, loaded with
// repeat wrapping and shared by name.
#include "engine/3d/K5DTexture.h"

class K5DTextureX : public K5DTexture {
 public:
  K5DTextureX() = default;
  ~K5DTextureX() override;
  K5DTextureX(const K5DTextureX&) = delete;
  K5DTextureX& operator=(const K5DTextureX&) = delete;

  void Release() override { delete this; }
  bool Create(const char* file) override;
  void Destroy() override;
  int GetTexID() override;
  K5Texture* GetTexture() override { return m_pTexture; }
  bool Reload() override;
  int GetWidth() override;
  int GetHeght() override;
  bool Show(int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour, int blend, float rotation) override;
  bool ShowBlend(int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour, GLenum srcBlend,
                 GLenum dstBlend) override;

 private:
  // Places a sprite over the texture; false (logged) without a texture.
  bool PlaceSprite(struct K5Sprite& sprite, int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour);

  K5Texture* m_pTexture = nullptr;
  bool m_owned = true;
};
