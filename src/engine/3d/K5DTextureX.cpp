/*
 * Holds one texture of the texture table and shows it as a sprite. Create loads it, the getters
 * answer from it, and Destroy lets it go. Both show methods build a local sprite through
 * PlaceSprite and differ in how they blend and whether they rotate.
 */
#include "engine/3d/K5DTextureX.h"

#include "engine/MyBitmap.h"
#include "engine/SoftCheck.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

K5DTextureX::~K5DTextureX() { Destroy(); }

bool K5DTextureX::Create(const char* file) {
  Destroy();
  if (!file) return false;
  if (Texture_Load(&m_pTexture, file, GL_REPEAT, true) < 0) {
    // The old texture is already gone, so after a failure the object is empty: slot -1, width and
    // height 0.
    m_pTexture = nullptr;
    return false;
  }
  m_owned = true;
  return true;
}

void K5DTextureX::Destroy() {
  if (m_owned) {
    Texture_Unload(&m_pTexture);
  } else {
    m_pTexture = nullptr;
  }
}

int K5DTextureX::GetTexID() { return m_pTexture ? m_pTexture->slot : -1; }

bool K5DTextureX::Reload() { return m_pTexture ? Texture_Reload(m_pTexture) : false; }

int K5DTextureX::GetWidth() { return m_pTexture ? static_cast<int>(m_pTexture->width) : 0; }

int K5DTextureX::GetHeght() { return m_pTexture ? static_cast<int>(m_pTexture->height) : 0; }

bool K5DTextureX::PlaceSprite(K5Sprite& sprite, int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour) {
  // Tested before PrepareSprite, so a call without a texture does not start sprite drawing.
  if (IF_NOT(m_pTexture)) return false;
  CMyBitmap::PrepareSprite();
  Sprite_Clear(&sprite);
  sprite.texture = m_pTexture;
  Sprite_SetTexCoord(&sprite, rect, static_cast<float>(x), static_cast<float>(y), w, h);
  Sprite_SetColor(&sprite, colour);
  return true;
}

bool K5DTextureX::Show(int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour, int blend, float rotation) {
  K5Sprite sprite;
  if (!PlaceSprite(sprite, x, y, w, h, rect, colour)) return false;
  // Must follow PlaceSprite, which clears the sprite and would discard an earlier rotation.
  if (rotation != 0.0f) Sprite_Rotate(&sprite, rotation);
  return Sprite_Draw(&sprite, blend);
}

bool K5DTextureX::ShowBlend(int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour, GLenum srcBlend,
                            GLenum dstBlend) {
  K5Sprite sprite;
  if (!PlaceSprite(sprite, x, y, w, h, rect, colour)) return false;
  return Sprite_DrawEx(&sprite, srcBlend, dstBlend);
}

// The caller owns the result and ends it with Release, as the interface's destructor is protected.
K5DTexture* TextureCreate(const char* file) {
  K5DTextureX* texture = new K5DTextureX;
  if (!texture->Create(file)) {
    delete texture;
    return nullptr;
  }
  return texture;
}
