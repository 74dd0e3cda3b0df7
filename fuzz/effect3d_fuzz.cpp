// Particle bodies, effect files and scene files come from data files anyone
// can replace: a load must refuse what it cannot hold or stop at the bad
// chunk, and whatever it accepts must be driven through its frames without
// reading or writing out of bounds. The first byte picks the input: 0 to 2
// a "PTCL", "PTCX" or "PTC3" body, 3 a whole effect file, 4 a scene file.
// Mesh buffers stay in memory, so no GL context is needed.
#include <cstddef>
#include <cstdint>

#include "engine/3d/ChunkReader.h"
#include "engine/3d/K5DEffectX.h"
#include "engine/3d/K5DObjX.h"
#include "engine/3d/K5DSceneX.h"
#include "engine/3d/K5Ptcl.h"
#include "engine/3d/VertexSink.h"

namespace {

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

uint32_t Build(K5Ptcl* p, PtclStateMap*, Ptcl3StateMap*) { return Ptcl_BuildQuads(p, Identity(), Identity()); }

uint32_t Build(K5Ptcl2* p, PtclStateMap* states, Ptcl3StateMap*) {
  p->states = states;
  return Ptcl_BuildQuads(p, Identity(), Identity());
}

uint32_t Build(K5Ptcl3* p, PtclStateMap*, Ptcl3StateMap* states) {
  p->states = states;
  return Ptcl_BuildQuads(p, Identity(), Identity(), p->keepEmission);
}

template <typename Record>
void RunParticles(const uint8_t* data, size_t size) {
  CChunkReader body(data, size);
  Record* p = nullptr;
  if (!Ptcl_Load(&p, body)) {
    if (p) __builtin_trap();
    return;
  }
  PtclStateMap states;
  Ptcl3StateMap states3;
  for (uint32_t f = 0; f < p->frameCount && f < 64; ++f) {
    Ptcl_SetFrame(p, f);
    if (Build(p, &states, &states3) > kPtclMaxQuads) __builtin_trap();
  }
  Ptcl_Unload(&p);
}

void RunEffect(const uint8_t* data, size_t size) {
  K5DEffectX effect;
  effect.LoadFromMemory(data, size, "fuzz");
  std::unique_ptr<K5PtclInfo> ids = effect.CreatePtclInfo();
  std::unique_ptr<K5Ptcl3Info> thirds = effect.CreatePtcl3Info();
  std::unique_ptr<K5ShapeInfo> shapes = effect.CreateShapeInfo();
  effect.SetPtclInfo(ids.get());
  effect.SetPtcl3Info(thirds.get());
  D3DXVECTOR3 centre;
  effect.GetAnimationCenter(&centre);
  const uint32_t frames = effect.GetMaxFrames();
  for (uint32_t f = 0; f < frames && f < 16; ++f) {
    effect.SetFrame(f);
    for (uint32_t i = 0; i < effect.GetShapeAmount(); ++i) Shape_Advance(effect.GetShape(i), &effect.GetWorldMatrix());
    for (uint32_t i = 0; i < effect.GetPtclAmount(); ++i) Ptcl_BuildQuads(effect.GetPtcl(i), Identity(), Identity());
    for (uint32_t i = 0; i < effect.GetPtcl2Amount(); ++i) Ptcl_BuildQuads(effect.GetPtcl2(i), Identity(), Identity());
    for (uint32_t i = 0; i < effect.GetPtcl3Amount(); ++i) {
      Ptcl_BuildQuads(effect.GetPtcl3(i), Identity(), Identity(), true);
    }
    for (uint32_t i = 0; i < effect.GetPhyAmount(); ++i) Phy_Calculate(effect.GetPhy(i), false);
  }
  effect.BackupShapeInfo(shapes.get());
  effect.RestoreShapeInfo(shapes.get());
  effect.Unload();
}

void RunScene(const uint8_t* data, size_t size) {
  K5DSceneX scene;
  if (!scene.CreateFromMemory(data, size)) return;
  D3DXVECTOR3 hit;
  for (uint32_t f = 0; f < 4; ++f) {
    scene.SetFrame(f);
    for (size_t i = 0; i < scene.GetPhyAmount(); ++i) Phy_Calculate(scene.GetPhy(i), true);
    scene.HitTestRay(D3DXVECTOR3(0, -1000, 0), D3DXVECTOR3(0, 1, 0), &hit);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static CMemoryVertexSink sink;
  SetVertexSink(&sink);
  switch (data[0] % 5) {
    case 0:
      RunParticles<K5Ptcl>(data + 1, size - 1);
      break;
    case 1:
      RunParticles<K5Ptcl2>(data + 1, size - 1);
      break;
    case 2:
      RunParticles<K5Ptcl3>(data + 1, size - 1);
      break;
    case 3:
      RunEffect(data + 1, size - 1);
      break;
    default:
      RunScene(data + 1, size - 1);
      break;
  }
  // Everything loaded is freed again.
  if (g_nPtclCount != 0 || g_nEffectModelCount != 0 || g_nPhyCount != 0 || g_nMotionCount != 0 ||
      g_nShapeCount != 0 || g_nSMotionCount != 0 || g_nPhyModelCount != 0 || sink.LiveBuffers() != 0) {
    __builtin_trap();
  }
  return 0;
}
