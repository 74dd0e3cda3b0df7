#pragma once
// A 3-D effect read from one chunked file: meshes with their motions,
// ribbon shapes with their shape motions and particle systems of the three
// variants, 32 of each at most.
#include <cstddef>

#include "engine/3d/K5DEffect.h"
#include "engine/3d/K5Motion.h"
#include "engine/3d/K5Phy.h"

constexpr uint32_t kMaxEffectObjects = 32;

// Meshes loaded by effects, for statistics.
extern int g_nEffectModelCount;

// The matrix that turns an object at position p to the camera: rows
// (s, 0), (u, 0), (t, 0), (p, 1) with t towards the camera, s = t x down and
// u = down (0, 0, -1); mode 1 (and a mesh's mode 4) takes u = s x t, mode 2
// takes t = down x s instead.
D3DXMATRIX Effect_BillboardMatrix(const D3DXVECTOR3& position, const D3DXVECTOR3& camera, int mode);

class K5DEffectX : public K5DEffect {
 public:
  K5DEffectX();
  ~K5DEffectX() override;
  K5DEffectX(const K5DEffectX&) = delete;
  K5DEffectX& operator=(const K5DEffectX&) = delete;

  void Release() override { delete this; }
  bool Load(const char* file) override;
  void Unload() override;
  void Bind(K5DObj* obj, const char* part, bool identity, const D3DXMATRIX* extra) override;
  void Draw(bool advance, int srcBlend, int dstBlend, bool depthWrite, uint32_t step, int billboard,
            const D3DXVECTOR3* centre) override;
  void SetTexture(K5DTexture* texture) override;
  void ResetShape() override;
  void Move(float x, float y, float z) override;
  void Rotate(float x, float y, float z) override;
  void Scale(float x, float y, float z) override;
  void SetMatrix(const D3DXMATRIX& m) override { m_world = m; }
  void SetColor(uint32_t argb) override;
  uint32_t GetPtclAmount() override { return m_ptclCount; }
  void SetPtclCurFrame(uint32_t i, uint32_t frame) override;
  uint32_t GetPtclFrames(uint32_t i) override;
  uint32_t GetPhyAmount() override { return m_phyCount; }
  void SetPhyCurFrame(uint32_t i, uint32_t frame) override;
  uint32_t GetPhyFrames(uint32_t i) override;
  uint32_t GetMaxFrames() override;
  void SetFrame(uint32_t frame) override;
  uint32_t GetShapeAmount() override { return m_shapeCount; }
  std::unique_ptr<K5ShapeInfo> CreateShapeInfo() override;
  void BackupShapeInfo(K5ShapeInfo* info) override;
  void RestoreShapeInfo(const K5ShapeInfo* info) override;
  std::unique_ptr<K5PtclInfo> CreatePtclInfo() override;
  void SetPtclInfo(K5PtclInfo* info) override;
  std::unique_ptr<K5Ptcl3Info> CreatePtcl3Info() override;
  void SetPtcl3Info(K5Ptcl3Info* info) override;
  void SetGravity(const D3DXVECTOR3& gravity) override;
  void SetExternalSpeed(const D3DXVECTOR3& speed) override;
  void SetTexture(int id) override;
  bool GetAnimationCenter(D3DXVECTOR3* out) override;
  bool Reload(const char* file) override;
  const D3DXMATRIX& GetWorldMatrix() override { return m_world; }

  // Loads the chunks of a file already in memory.
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* name);

  // For tests: the objects as loaded.
  uint32_t GetPtcl2Amount() const { return m_ptcl2Count; }
  uint32_t GetPtcl3Amount() const { return m_ptcl3Count; }
  K5Phy* GetPhy(uint32_t i) const { return i < m_phyCount ? m_phy[i] : nullptr; }
  K5Shape* GetShape(uint32_t i) const { return i < m_shapeCount ? m_shapes[i] : nullptr; }
  K5Ptcl* GetPtcl(uint32_t i) const { return i < m_ptclCount ? m_ptcl[i] : nullptr; }
  K5Ptcl2* GetPtcl2(uint32_t i) const { return i < m_ptcl2Count ? m_ptcl2[i] : nullptr; }
  K5Ptcl3* GetPtcl3(uint32_t i) const { return i < m_ptcl3Count ? m_ptcl3[i] : nullptr; }

 private:
  void Walk(class CChunkFile& file, const char* name);
  void PairMotions();
  // The mean of bone 0's translation over the meshes, or the world
  // matrix's translation for an effect without meshes.
  D3DXVECTOR3 RotationCentre() const;
  bool MeanBoneTranslation(D3DXVECTOR3* out) const;
  void DrawMeshes(const struct K5_PIPE_RENDER_DESC& pipe, const D3DXMATRIX& toCamera, const D3DXVECTOR3& centre,
                  const D3DXVECTOR3& camera, int billboard, uint32_t step);
  // A block for this effect's shapes, or a logged refusal.
  bool ShapeInfoFits(const K5ShapeInfo* info, const char* operation) const;

  uint32_t m_shapeCount = 0;
  K5Shape* m_shapes[kMaxEffectObjects] = {};
  K5SMotion* m_shapeMotions[kMaxEffectObjects] = {};
  uint32_t m_ptclCount = 0;
  K5Ptcl* m_ptcl[kMaxEffectObjects] = {};
  uint32_t m_ptcl2Count = 0;
  K5Ptcl2* m_ptcl2[kMaxEffectObjects] = {};
  uint32_t m_ptcl3Count = 0;
  K5Ptcl3* m_ptcl3[kMaxEffectObjects] = {};
  uint32_t m_phyCount = 0;
  K5Phy* m_phy[kMaxEffectObjects] = {};
  K5Motion* m_motions[kMaxEffectObjects] = {};
  D3DXMATRIX m_world;
  D3DMATERIAL m_material;
  int m_countedMeshes = 0;  // in g_nEffectModelCount
};
