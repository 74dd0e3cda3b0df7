#pragma once
// Helpers shared by the particle, effect and scene tests that draw.
#include <GLES/gl.h>

#include <cstdint>
#include <vector>

#include "engine/3d/K5DTexture.h"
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

// A 3-D texture object that only names a texture table slot.
class SlotTexture : public K5DTexture {
 public:
  explicit SlotTexture(int slot) : m_slot(slot) {}
  ~SlotTexture() override = default;
  void Release() override {}
  bool Create(const char*) override { return false; }
  void Destroy() override {}
  int GetTexID() override { return m_slot; }
  K5Texture* GetTexture() override { return Texture_FromSlot(m_slot); }
  bool Reload() override { return false; }
  int GetWidth() override { return 4; }
  int GetHeght() override { return 4; }
  bool Show(int, int, int, int, const K5_RECT*, uint32_t, int, float) override { return false; }
  bool ShowBlend(int, int, int, int, const K5_RECT*, uint32_t, GLenum, GLenum) override { return false; }

 private:
  int m_slot;
};

inline bool IsIdentity(const D3DXMATRIX& m) {
  const D3DXMATRIX i = Identity();
  for (int k = 0; k < 16; ++k) {
    if (m.m[k] != i.m[k]) return false;
  }
  return true;
}

}  // namespace effect3d
