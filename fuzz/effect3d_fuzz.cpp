// Particle bodies come from data files anyone can replace: a load must
// refuse what it cannot hold, and whatever it accepts must step through
// every frame without reading or writing out of bounds. The first byte
// picks the variant ("PTCL", "PTCX", "PTC3"); the rest is the chunk body.
#include <cstddef>
#include <cstdint>

#include "engine/3d/ChunkReader.h"
#include "engine/3d/K5Ptcl.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  switch (data[0] % 3) {
    case 0:
      RunParticles<K5Ptcl>(data + 1, size - 1);
      break;
    case 1:
      RunParticles<K5Ptcl2>(data + 1, size - 1);
      break;
    default:
      RunParticles<K5Ptcl3>(data + 1, size - 1);
      break;
  }
  if (g_nPtclCount != 0) __builtin_trap();
  return 0;
}
