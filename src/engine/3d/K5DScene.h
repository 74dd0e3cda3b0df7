#pragma once
// The interface of a static 3-D scene: skinned meshes, each with its own
// motion, read from one chunked file, drawn as a whole, re-textured by mesh
// name and hit-tested from a screen point.
#include <cstdint>

#include "engine/D3DMath.h"

class K5DTexture;

class K5DScene {
 public:
  virtual void Release() = 0;
  // False for a null name, a file that cannot be read, or one whose mesh
  // and motion chunks do not pair up (at least one mesh, as many motions).
  virtual bool Create(const char* file) = 0;
  virtual void SetFrame(uint32_t frame) = 0;
  // skipCalc draws the meshes as they were last skinned.
  virtual void Draw(bool skipCalc) = 0;
  // Every mesh whose name equals name exactly (every mesh for a null name)
  // takes the texture; a null texture changes nothing.
  virtual void ChangeTexture(K5DTexture* texture, const char* name) = 0;
  virtual void ChangeMixTex(K5DTexture* texture, const char* name) = 0;
  // The mix mode of the meshes' second texture; below 1 means 4.
  virtual void SetMixOpt(int option) = 0;
  // Blend codes.
  virtual void SetBlendMode(int srcBlend, int dstBlend) = 0;
  // 0xAARRGGBB, given to every mesh.
  virtual void SetColor(uint32_t argb) = 0;
  virtual void SetMaterial(const D3DMATERIAL* material) = 0;
  // The scene point under the screen point; of overlapping meshes the hit
  // with the lower z. False when nothing is hit.
  virtual bool HitTest(int x, int y, float* hx, float* hy, float* hz) = 0;

 protected:
  virtual ~K5DScene() = default;
};

// Makes and creates a scene; null (logged) when it cannot be created.
K5DScene* Scene3DCreate(const char* file);
