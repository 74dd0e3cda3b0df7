#pragma once
// A static 3-D scene: meshes and their motions (motion i drives mesh i)
// read from one chunked file, counted in the model statistics.
#include <GLES/gl.h>

#include <cstddef>
#include <vector>

#include "engine/3d/K5DScene.h"
#include "engine/3d/K5Motion.h"
#include "engine/3d/K5Phy.h"

class K5DSceneX : public K5DScene {
 public:
  K5DSceneX();
  ~K5DSceneX() override;
  K5DSceneX(const K5DSceneX&) = delete;
  K5DSceneX& operator=(const K5DSceneX&) = delete;

  void Release() override { delete this; }
  bool Create(const char* file) override;
  void SetFrame(uint32_t frame) override;
  void Draw(bool skipCalc) override;
  void ChangeTexture(K5DTexture* texture, const char* name) override;
  void ChangeMixTex(K5DTexture* texture, const char* name) override;
  void SetMixOpt(int option) override { m_mixOption = option; }
  void SetBlendMode(int srcBlend, int dstBlend) override;
  void SetColor(uint32_t argb) override;
  void SetMaterial(const D3DMATERIAL* material) override;
  bool HitTest(int x, int y, float* hx, float* hy, float* hz) override;

  // Creates the scene from a chunked file already in memory.
  bool CreateFromMemory(const uint8_t* data, size_t size);
  // The hit of a world ray, as HitTest finds it for a screen point.
  bool HitTestRay(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, D3DXVECTOR3* hit);

  size_t GetPhyAmount() const { return m_meshes.size(); }
  K5Phy* GetPhy(size_t i) const { return i < m_meshes.size() ? m_meshes[i] : nullptr; }
  uint32_t MemSize() const { return m_memSize; }

 private:
  bool Walk(class CChunkFile& file);
  void Destroy();
  template <typename Fn>
  void ForNamed(const char* name, Fn fn);

  std::vector<K5Phy*> m_meshes;       // owned
  std::vector<K5Motion*> m_motions;   // owned; motion i drives mesh i
  uint32_t m_color = 0xFFFFFFFF;
  GLenum m_srcBlend = GL_SRC_ALPHA;
  GLenum m_dstBlend = GL_ONE_MINUS_SRC_ALPHA;
  int m_mixOption = 4;
  D3DMATERIAL m_material;
  uint32_t m_memSize = 0;
  bool m_counted = false;  // in the model statistics
};
