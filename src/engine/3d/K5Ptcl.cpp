/*
 * Loads the three particle variants, moves their current frame, and works out tile, size and alpha
 * values for it. The Ptcl_Load overloads share one template, which reads the common head, the
 * third variant's extra fields and then the frames, and hands the record over only when the whole
 * body was good. Loading also sizes the vertex scratch, so it must come before quads are built.
 * The functions at the end only compute from their arguments and change no state.
 */
#include "engine/3d/K5Ptcl.h"

#include <algorithm>
#include <cmath>

#include "engine/3d/ChunkReader.h"

int g_nPtclCount = 0;

namespace {

// Ids and Third frames are read alike, with particle ids; Third differs only in its extra head
// fields.
enum class Variant { Plain, Ids, Third };

// Twelve 32-bit values follow the billboard byte and the keep-emission byte
// of a "PTC3" body.
bool ReadThirdVariantHead(CChunkReader& r, K5Ptcl3& p) {
  uint8_t billboard = 0;
  uint8_t keep = 0;
  if (!r.Bytes(&billboard, 1) || !r.Bytes(&keep, 1)) return false;
  p.billboardType = billboard;
  p.keepEmission = keep != 0;
  return r.F32(p.rotationBase) && r.F32(p.rotationRange) && r.F32(p.systemAlphaStart) &&
         r.F32(p.systemAlphaMiddle) && r.F32(p.systemAlphaEnd) && r.U32(p.fadeInEndFrame) &&
         r.U32(p.fadeOutStartFrame) && r.F32(p.particleAlphaBirth) && r.F32(p.particleAlphaMiddle) &&
         r.F32(p.particleAlphaDeath) && r.F32(p.particleFadeInEnd) && r.F32(p.particleFadeOutStart);
}

// An empty frame is just its count, with no matrix after it. Otherwise the values lie in separate
// arrays, first the ids if present, then positions, lives and sizes, and the matrix comes last.
bool ReadFrame(CChunkReader& r, bool withIds, uint32_t maxParticles, PtclFrame& frame) {
  uint32_t c = 0;
  if (!r.U32(c)) return false;
  if (c == 0) return true;
  // A frame the shared index buffer or the vertex scratch cannot hold would
  // be drawn past their ends.
  if (c > maxParticles || c > kPtclMaxQuads) return false;
  // A particle takes 20 bytes, or 22 with an id, and the matrix 64, so ten particles with ids need
  // 284. Fits runs first, which keeps the subtraction from wrapping; after this check the array
  // reads need no tests of their own.
  const uint64_t recordSize = (withIds ? 2u : 0u) + 12u + 4u + 4u;
  if (!r.Fits(c, recordSize) || r.Left() - static_cast<uint64_t>(c) * recordSize < 64) return false;

  frame.count = c;
  if (withIds) {
    frame.ids.resize(c);
    for (uint16_t& id : frame.ids) r.U16(id);
  }
  frame.positions.resize(c);
  for (D3DXVECTOR3& pos : frame.positions) r.Floats(&pos.x, 3);
  frame.lives.resize(c);
  r.Floats(frame.lives.data(), c);
  frame.sizes.resize(c);
  r.Floats(frame.sizes.data(), c);
  return r.Floats(frame.matrix.m, 16);
}

// Reads the body into the head (and the third variant's fields); false when
// the body is cut short or holds a frame that cannot be drawn.
bool LoadBody(CChunkReader& r, Variant variant, K5PtclHead& head, K5Ptcl3* third) {
  // Two blocks, each led by its length, are passed over unread.
  for (int block = 0; block < 2; ++block) {
    uint32_t length = 0;
    if (!r.U32(length) || !r.Skip(length)) return false;
  }
  if (!r.U32(head.tilesPerRow)) return false;
  if (head.tilesPerRow == 0) head.tilesPerRow = 1;
  if (third && !ReadThirdVariantHead(r, *third)) return false;
  uint32_t frameCount = 0;
  if (!r.U32(head.maxParticles) || !r.U32(frameCount)) return false;
  // Every frame takes at least its 4-byte count.
  if (!r.Fits(frameCount, 4)) return false;
  // The check above bounds this allocation: a false count cannot ask for more frames than a
  // quarter of the bytes left.
  head.frames.resize(frameCount);
  for (PtclFrame& frame : head.frames) {
    if (!ReadFrame(r, variant != Variant::Plain, head.maxParticles, frame)) return false;
  }
  head.frameCount = frameCount;
  return true;
}

// Overload resolution picks the extra fields: K5Ptcl and K5Ptcl2 pointers convert to the head and
// yield null, while a K5Ptcl3 pointer matches the second overload exactly.
K5Ptcl3* ThirdVariantPart(K5PtclHead*) { return nullptr; }
K5Ptcl3* ThirdVariantPart(K5Ptcl3* p) { return p; }

template <typename Record>
bool LoadRecord(Record** out, CChunkReader& body, Variant variant) {
  // Unloading first means a failed load leaves the pointer null instead of on the old record.
  Ptcl_Unload(out);
  auto* p = new Record();
  if (!LoadBody(body, variant, *p, ThirdVariantPart(p))) {
    delete p;
    return false;
  }
  // The stated maximum may exceed kPtclMaxQuads even though no frame may, so the scratch is
  // capped: a maximum of 100 gives 400 vertices, 2000 gives 2048.
  p->vertices.resize(static_cast<size_t>(std::min(p->maxParticles, kPtclMaxQuads)) * 4);
  ++g_nPtclCount;
  *out = p;
  return true;
}

template <typename Record>
void UnloadRecord(Record** p) {
  // An already null pointer returns here, so unloading twice does not lower the count twice.
  if (!p || !*p) return;
  delete *p;
  *p = nullptr;
  --g_nPtclCount;
}

template <typename Info>
std::unique_ptr<Info> MakeInfo(int count) {
  if (count < 1) return nullptr;
  auto info = std::make_unique<Info>();
  info->count = static_cast<uint32_t>(count);
  info->maps.resize(info->count);
  return info;
}

// Resets only the shared head; fields of the derived record need their own reset in Ptcl_Clear.
void ClearHead(K5PtclHead& head) { head = K5PtclHead(); }

// Particle fades are lerps over a range that may be empty in the file.
float Lerp(float a, float b, float s) { return (1.0f - s) * a + s * b; }

}  // namespace

std::unique_ptr<K5PtclInfo> Ptcl_CreateInfo(int count) { return MakeInfo<K5PtclInfo>(count); }
std::unique_ptr<K5Ptcl3Info> Ptcl3_CreateInfo(int count) { return MakeInfo<K5Ptcl3Info>(count); }

bool Ptcl_Load(K5Ptcl** p, CChunkReader& body) {
  return LoadRecord(p, body, Variant::Plain);
}

bool Ptcl_Load(K5Ptcl2** p, CChunkReader& body) {
  return LoadRecord(p, body, Variant::Ids);
}

bool Ptcl_Load(K5Ptcl3** p, CChunkReader& body) {
  return LoadRecord(p, body, Variant::Third);
}

void Ptcl_Unload(K5Ptcl** p) { UnloadRecord(p); }
void Ptcl_Unload(K5Ptcl2** p) { UnloadRecord(p); }
void Ptcl_Unload(K5Ptcl3** p) { UnloadRecord(p); }

void Ptcl_Clear(K5Ptcl* p) {
  if (!p) return;
  ClearHead(*p);
  p->vertices.clear();
}

// The state map is only detached here; its owner keeps it and its contents.
void Ptcl_Clear(K5Ptcl2* p) {
  if (!p) return;
  ClearHead(*p);
  p->vertices.clear();
  p->states = nullptr;
}

void Ptcl_Clear(K5Ptcl3* p) {
  if (p) *p = K5Ptcl3();
}

void Ptcl_NextFrame(K5Ptcl* p, uint32_t step) {
  if (!p) return;
  // The 64-bit sum keeps a large step from overflowing before the modulo.
  p->currentFrame = p->frameCount ? static_cast<uint32_t>((uint64_t{p->currentFrame} + step) % p->frameCount) : 0;
}

void Ptcl_SetFrame(K5PtclHead* p, uint32_t frame) {
  if (!p) return;
  p->currentFrame = p->frameCount ? frame % p->frameCount : 0;
}

void Ptcl3_SetGravity(K5Ptcl3* p, const D3DXVECTOR3& gravity) {
  if (p) p->gravity = gravity;
}

void Ptrl3_SetExternalSpeed(K5Ptcl3* p, const D3DXVECTOR3& speed) {
  if (p) p->externalSpeed = speed;
}

// Tiles run row by row from the top left. With 4 tiles per row and life 0.5, 16 * 0.5 is tile 8,
// in column 0 and row 2, so u is 0, v is 0.5 and t is 0.25.
PtclTile Ptcl_TileOf(uint32_t tilesPerRow, float life) {
  const double n = tilesPerRow ? tilesPerRow : 1;
  // NaN and fractions outside [0, 1] from the file pick the nearest end.
  double f = life > 0.0f ? life : 0.0;
  if (f > 1.0) f = 1.0;
  const double tiles = n * n;
  double e = std::floor(tiles * f);
  // A life of exactly 1 would give one tile too many, 16 of 0 to 15 in a 4 x 4 atlas.
  if (e > tiles - 1.0) e = tiles - 1.0;
  const double column = std::fmod(e, n);
  const double row = std::floor(e / n);
  return {static_cast<float>(column / n), static_cast<float>(row / n), static_cast<float>(1.0 / n)};
}

// The vector (1, 1, 1) has length √3 and the constant is 1/√3, so a pure rotation gives 1 and a
// uniform scale of 2 gives 2. Translation plays no part, as the vector is transformed as a normal.
float Ptcl_SizeFactor(const D3DXMATRIX& world) {
  const D3DXVECTOR3 one(1.0f, 1.0f, 1.0f);
  D3DXVECTOR3 scaled;
  D3DXVec3TransformNormal(&scaled, &one, &world);
  return D3DXVec3Length(&scaled) * 0.57735026f;
}

float Ptcl3_SystemAlpha(const K5Ptcl3& p) {
  const float f = static_cast<float>(p.currentFrame);
  float alpha;
  // A fade-in end of 0 never enters this branch, so there is no division by zero. The fade-in also
  // wins where the two fades overlap.
  if (p.currentFrame < p.fadeInEndFrame) {
    const float s = f / static_cast<float>(p.fadeInEndFrame);
    alpha = Lerp(p.systemAlphaStart, p.systemAlphaMiddle, s);
  } else if (p.currentFrame < p.fadeOutStartFrame) {
    alpha = p.systemAlphaMiddle;
  } else if (p.frameCount > p.fadeOutStartFrame) {
    // With a fade-out from frame 20 of 30, frame 25 lies halfway between middle and end alpha. The
    // last frame, 29, reaches only 0.9 of the way.
    const float r = (f - static_cast<float>(p.fadeOutStartFrame)) /
                    static_cast<float>(p.frameCount - p.fadeOutStartFrame);
    alpha = Lerp(p.systemAlphaMiddle, p.systemAlphaEnd, r);
  } else {
    alpha = p.systemAlphaEnd;  // a fade-out of no length
  }
  // Written as a negation so that NaN also becomes 0.
  if (!(alpha > 0.0f)) return 0.0f;
  return alpha > 1.0f ? 1.0f : alpha;
}

// Three stretches of life: birth to middle, constant middle, middle to death. With a fade-out
// start of 0.75, a life of 0.875 gives (0.875 - 0.75) / 0.25 = 0.5, halfway to the death alpha.
float Ptcl3_ParticleAlpha(const K5Ptcl3& p, float life) {
  if (life < p.particleFadeInEnd) {
    return Lerp(p.particleAlphaBirth, p.particleAlphaMiddle, life / p.particleFadeInEnd);
  }
  if (life < p.particleFadeOutStart) return p.particleAlphaMiddle;
  const float span = 1.0f - p.particleFadeOutStart;
  // A fade-out starting at the end of life (the default) has no length.
  if (!(span > 0.0f)) return p.particleAlphaDeath;
  return Lerp(p.particleAlphaMiddle, p.particleAlphaDeath, (life - p.particleFadeOutStart) / span);
}
