#pragma once
// The interface of a 3-D model: up to 16 skinned meshes read from one
// chunked file, played by a motion object and an optional blend motion,
// drawn with an optional planar shadow and probed with rays. An operation
// that picks a mesh by index takes the index modulo the mesh count.
#include <cstdint>

#include "engine/D3DMath.h"

struct K5Motion;
struct K5Phy;
class K5DMotion;
class K5DTexture;
class IPhyLoadConfig;

class K5DObj {
 public:
  virtual void Release() = 0;
  virtual bool IsValid() = 0;
  virtual bool IsDummy(int i) = 0;
  virtual bool Create(const char* file, IPhyLoadConfig* config) = 0;
  virtual void Destroy() = 0;
  virtual void Move(float x, float y, float z) = 0;
  virtual void Rotate(float x, float y, float z) = 0;
  virtual void Scale(float x, float y, float z) = 0;
  virtual void Multiply(const D3DXMATRIX* m) = 0;
  virtual void SetARGB(float a, float r, float g, float b) = 0;
  virtual int GetIndexByName(const char* name) = 0;
  virtual const char* GetNameByIndex(int i) = 0;
  virtual uint32_t GetPhyAmount() = 0;
  virtual void GetBoundingBox(int i, D3DXVECTOR3* min, D3DXVECTOR3* max) = 0;
  virtual void SetMotion(K5DMotion* motion) = 0;
  virtual void SetBlendMotion(K5DMotion* motion, float weight) = 0;
  virtual K5Motion* GetMotion(int i) = 0;
  virtual K5Motion* GetBlendMotion(int i) = 0;
  virtual const D3DXMATRIX& GetWorldMatrix(int i) = 0;
  virtual void NextFrame(uint32_t step) = 0;
  virtual void SetFrame(uint32_t frame) = 0;
  virtual void SetBlendFrame(uint32_t frame) = 0;
  // type 2 casts a shadow onto z = 0 from a point light, 3 onto the same
  // plane seen from below, 4 from a directional light; others cast none.
  // srcBlend and dstBlend are blend codes. flag is not read.
  virtual void Draw(int type, const D3DXVECTOR3& light, float shadowAlpha, int srcBlend, int dstBlend,
                    bool skipCalc, int flag) = 0;
  virtual void ChangeTexture(K5DTexture* texture, const char* name) = 0;
  virtual void ChangeMixTex(K5DTexture* texture, const char* name) = 0;
  virtual void SetMixOpt(int mode, uint32_t value) = 0;
  virtual void SetMaterial(const D3DMATERIAL* material) = 0;
  virtual void ClearMatrix() = 0;
  virtual void SetTransform(const D3DXMATRIX* preShadow, const D3DXMATRIX* postShadow, const D3DXMATRIX* world) = 0;
  virtual uint32_t GetMaxFrameCount() = 0;
  virtual bool ProbeIntersection(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, float* dist, bool useMotion,
                                 int* mesh, int* face) = 0;
  virtual K5Phy* GetPhy(int i) = 0;
  virtual bool AddProcPhy(uint32_t n, const D3DXVECTOR3* positions, const D3DXVECTOR2* uvs,
                          const D3DXVECTOR3* normals) = 0;
  virtual bool Reload(const char* file, IPhyLoadConfig* config) = 0;
  virtual bool LoadPhyFaceProperty(const char* modelName, const char* propertyFile) = 0;
  virtual uint8_t GetFaceProperty(int mesh, int face) = 0;
  virtual K5Motion* GetBodyMotion() = 0;
  virtual K5Motion* GetBodyBlendMotion() = 0;
  virtual K5DMotion* GetCurrent3DMotion() = 0;

 protected:
  virtual ~K5DObj() = default;
};

// Makes and loads a model; null (nothing kept) when no mesh could be read.
K5DObj* MeshCreate(const char* file, IPhyLoadConfig* config);
