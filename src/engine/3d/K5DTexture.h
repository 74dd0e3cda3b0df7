#pragma once
// The interface of a 3-D texture object: one texture of the texture table,
// wrapped for repeat, that meshes take by its slot and that can be shown as
// a sprite.
#include <GLES/gl.h>

#include <cstdint>

#include "engine/K5Types.h"

struct K5Texture;

class K5DTexture {
 public:
  virtual void Release() = 0;
  virtual bool Create(const char* file) = 0;
  virtual void Destroy() = 0;
  // The slot meshes store as their texture id; -1 without a texture.
  virtual int GetTexID() = 0;
  virtual K5Texture* GetTexture() = 0;
  virtual bool Reload() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeght() = 0;
  // Draws the texture as a sprite at (x, y): the texels of rect (null: all)
  // at the size w x h (0 takes the texture's own), tinted by the ARGB
  // colour, with the sprite blend mode, turned by rotation degrees.
  virtual bool Show(int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour, int blend, float rotation) = 0;
  // The same with two GL blend factors and no rotation.
  virtual bool ShowBlend(int x, int y, int w, int h, const K5_RECT* rect, uint32_t colour, GLenum srcBlend,
                         GLenum dstBlend) = 0;

 protected:
  virtual ~K5DTexture() = default;
};

K5DTexture* TextureCreate(const char* file);
