#pragma once
// The interface of a 3-D effect: up to 32 each of skinned meshes with their
// motions, ribbon trails with their shape motions and particle systems of
// the three variants, read from one chunked file, driven by one frame number
// and placed by one world matrix that every draw resets to the identity.
// One loaded effect can serve several users: each keeps its own ribbon and
// particle states in blocks made here and installs them before drawing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/3d/K5Ptcl.h"
#include "engine/3d/K5Shape.h"
#include "engine/D3DMath.h"

class K5DObj;
class K5DTexture;

// One user's ribbon states: per shape a copy of its vertex pairs, its write
// position, restart flag and the segment's end points at the last draw.
struct K5ShapeState {
  std::vector<K5ShapePair> pairs;
  uint32_t writePos = 0;
  bool restart = false;
  D3DXVECTOR3 prevA;
  D3DXVECTOR3 prevB;
};
struct K5ShapeInfo {
  std::vector<K5ShapeState> shapes;
};

class K5DEffect {
 public:
  virtual void Release() = 0;
  // False for a null name or a file that cannot be read; a bad chunk ends
  // the reading but the effect keeps what came before it.
  virtual bool Load(const char* file) = 0;
  virtual void Unload() = 0;
  // Places the effect on a model: on the bone of the named part (identity:
  // at the part's place without its bone), or on the model itself, times
  // extra when given.
  virtual void Bind(K5DObj* obj, const char* part, bool identity, const D3DXMATRIX* extra) = 0;
  // srcBlend and dstBlend are blend codes. billboard 0 draws as placed,
  // 1 to 3 turn the effect to the camera about centre (or the meshes'
  // animation centre). The world matrix is the identity afterwards.
  virtual void Draw(bool advance, int srcBlend, int dstBlend, bool depthWrite, uint32_t step, int billboard,
                    const D3DXVECTOR3* centre) = 0;
  virtual void SetTexture(K5DTexture* texture) = 0;
  virtual void ResetShape() = 0;
  virtual void Move(float x, float y, float z) = 0;
  virtual void Rotate(float x, float y, float z) = 0;
  virtual void Scale(float x, float y, float z) = 0;
  virtual void SetMatrix(const D3DXMATRIX& m) = 0;
  // 0xAARRGGBB, for every mesh.
  virtual void SetColor(uint32_t argb) = 0;
  virtual uint32_t GetPtclAmount() = 0;
  virtual void SetPtclCurFrame(uint32_t i, uint32_t frame) = 0;
  virtual uint32_t GetPtclFrames(uint32_t i) = 0;
  virtual uint32_t GetPhyAmount() = 0;
  virtual void SetPhyCurFrame(uint32_t i, uint32_t frame) = 0;
  virtual uint32_t GetPhyFrames(uint32_t i) = 0;
  virtual uint32_t GetMaxFrames() = 0;
  virtual void SetFrame(uint32_t frame) = 0;
  virtual uint32_t GetShapeAmount() = 0;
  // Null without shapes.
  virtual std::unique_ptr<K5ShapeInfo> CreateShapeInfo() = 0;
  virtual void BackupShapeInfo(K5ShapeInfo* info) = 0;
  virtual void RestoreShapeInfo(const K5ShapeInfo* info) = 0;
  // Null without id particle systems of the kind.
  virtual std::unique_ptr<K5PtclInfo> CreatePtclInfo() = 0;
  virtual void SetPtclInfo(K5PtclInfo* info) = 0;
  virtual std::unique_ptr<K5Ptcl3Info> CreatePtcl3Info() = 0;
  virtual void SetPtcl3Info(K5Ptcl3Info* info) = 0;
  virtual void SetGravity(const D3DXVECTOR3& gravity) = 0;
  virtual void SetExternalSpeed(const D3DXVECTOR3& speed) = 0;
  // A texture table slot for every shape, particle system and mesh.
  virtual void SetTexture(int id) = 0;
  // The mean of bone 0's translation over the meshes; false without meshes.
  virtual bool GetAnimationCenter(D3DXVECTOR3* out) = 0;
  virtual bool Reload(const char* file) = 0;
  virtual const D3DXMATRIX& GetWorldMatrix() = 0;

 protected:
  virtual ~K5DEffect() = default;
};

// Makes and loads an effect; null when its file cannot be read.
K5DEffect* EffectCreate(const char* file);
