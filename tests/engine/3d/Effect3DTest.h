#pragma once
// Helpers shared by the particle, effect and scene tests that draw.
#include <GLES/gl.h>

#include <cstdint>
#include <vector>

#include "engine/D3DMath.h"
#include "engine/Texture.h"

namespace effect3d {

// A 4 x 4 texture of one 0xRRGGBBAA colour in a table slot, made without
// the file system.
inline int SolidTexture(K5Texture** out, uint32_t rgba) {
  if (!Texture_Create(out, 4, 4, GL_RGBA, true)) return -1;
  std::vector<uint8_t> texels;
  for (int i = 0; i < 16; ++i) {
    for (int shift : {24, 16, 8, 0}) texels.push_back(static_cast<uint8_t>(rgba >> shift));
  }
  glBindTexture(GL_TEXTURE_2D, (*out)->id);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return (*out)->slot;
}

inline D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

inline D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m = Identity();
  Common_Translate(&m, x, y, z);
  return m;
}

}  // namespace effect3d
