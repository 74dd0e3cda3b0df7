#pragma once
// A model: up to 16 skinned meshes of one chunked file, each played by the
// motion of the same index in a motion object.
#include <cstddef>

#include "engine/3d/K5DObj.h"
#include "engine/3d/K5PhyRender.h"

constexpr int kMaxObjectMeshes = 16;

// Models loaded and their memory, for statistics.
extern int g_nPhyModelCount;
extern int g_nPhyModelMem;

// The shadow projection of a draw type: type 2 onto the plane z = 0 from a
// point light, 3 onto the plane seen from below (0, 0, -1, 0), 4 the same
// from a directional light. False for a type that casts no shadow.
bool Obj_ShadowMatrix(int type, const D3DXVECTOR3& light, D3DXMATRIX* out);

class K5DObjX : public K5DObj {
 public:
  K5DObjX();
  ~K5DObjX() override;
  K5DObjX(const K5DObjX&) = delete;
  K5DObjX& operator=(const K5DObjX&) = delete;

  void Release() override { delete this; }
  bool IsValid() override { return true; }
  bool IsDummy(int i) override;
  bool Create(const char* file, IPhyLoadConfig* config) override;
  void Destroy() override;
  void Move(float x, float y, float z) override;
  void Rotate(float x, float y, float z) override;
  void Scale(float x, float y, float z) override;
  void Multiply(const D3DXMATRIX* m) override;
  void SetARGB(float a, float r, float g, float b) override;
  int GetIndexByName(const char* name) override;
  const char* GetNameByIndex(int i) override;
  uint32_t GetPhyAmount() override { return m_count; }
  void GetBoundingBox(int i, D3DXVECTOR3* min, D3DXVECTOR3* max) override;
  void SetMotion(K5DMotion* motion) override;
  void SetBlendMotion(K5DMotion* motion, float weight) override;
  K5Motion* GetMotion(int i) override;
  K5Motion* GetBlendMotion(int i) override;
  const D3DXMATRIX& GetWorldMatrix(int i) override;
  void NextFrame(uint32_t step) override;
  void SetFrame(uint32_t frame) override;
  void SetBlendFrame(uint32_t frame) override;
  void Draw(int type, const D3DXVECTOR3& light, float shadowAlpha, int srcBlend, int dstBlend, bool skipCalc,
            int flag) override;
  void ChangeTexture(K5DTexture* texture, const char* name) override;
  void ChangeMixTex(K5DTexture* texture, const char* name) override;
  void SetMixOpt(int mode, uint32_t value) override;
  void SetMaterial(const D3DMATERIAL* material) override;
  void ClearMatrix() override;
  void SetTransform(const D3DXMATRIX* preShadow, const D3DXMATRIX* postShadow, const D3DXMATRIX* world) override;
  uint32_t GetMaxFrameCount() override;
  bool ProbeIntersection(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, float* dist, bool useMotion, int* mesh,
                         int* face) override;
  K5Phy* GetPhy(int i) override;
  bool AddProcPhy(uint32_t n, const D3DXVECTOR3* positions, const D3DXVECTOR2* uvs,
                  const D3DXVECTOR3* normals) override;
  bool Reload(const char* file, IPhyLoadConfig* config) override;
  bool LoadPhyFaceProperty(const char* modelName, const char* propertyFile) override;
  uint8_t GetFaceProperty(int mesh, int face) override;
  K5Motion* GetBodyMotion() override;
  K5Motion* GetBodyBlendMotion() override;
  K5DMotion* GetCurrent3DMotion() override { return m_motion; }

  // Loads the meshes of a chunked file already in memory.
  bool CreateFromMemory(const uint8_t* data, size_t size, IPhyLoadConfig* config);
  // Reads a face-property file already in memory.
  bool ReadFaceProperties(const uint8_t* data, size_t size, const char* modelName, const char* propertyFile);
  const K5_TEX_SHADER_DESC& TexShader() const { return m_texShader; }
  uint32_t DrawCount() const { return m_drawCount; }
  uint32_t MixValue() const { return m_mixValue; }

 private:
  bool Walk(class CChunkFile& file, IPhyLoadConfig* config);
  // The mesh of index i modulo the mesh count (never negative); null
  // without meshes.
  K5Phy* MeshAt(int i) const;
  // The mesh of that name, else mesh 0; every mesh for a null name.
  template <typename Fn>
  void ForNamed(const char* name, Fn fn);
  // The body part index of the motion's skeleton when it names a mesh, else -1.
  int BodyIndexOf(K5DMotion* motion) const;

  K5_TEX_SHADER_DESC m_texShader;
  uint32_t m_mixValue = 0;
  uint32_t m_drawCount = 0;
  uint32_t m_count = 0;
  K5Phy* m_meshes[kMaxObjectMeshes] = {};
  bool m_dummy[kMaxObjectMeshes] = {};
  D3DMATERIAL m_material;
  K5DMotion* m_motion = nullptr;       // life-locked while set
  K5DMotion* m_blendMotion = nullptr;  // life-locked while set
  uint32_t m_memSize = 0;
  bool m_counted = false;  // in the statistics
};
