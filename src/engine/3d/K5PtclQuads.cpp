// The per-frame part of the particle systems: turning the current frame's
// particles into quads in the vertex scratch. No GL here, so the arithmetic
// can be checked against the test clock and a seeded random source.
#include <cmath>
#include <random>

#include "engine/3d/K5Ptcl.h"
#include "engine/BaseFunc.h"

namespace {

constexpr float kPi = 3.14159265358979f;

std::minstd_rand& Random() {
  static std::minstd_rand random;
  return random;
}

// u in [0, 1), as rand() / 2^31 on a 31-bit source.
float RandomUnit() { return static_cast<float>(static_cast<double>(Random()()) / 2147483648.0); }

const PtclFrame* CurrentFrame(const K5PtclHead& p) {
  return p.currentFrame < p.frames.size() ? &p.frames[p.currentFrame] : nullptr;
}

// How many of the frame's particles the scratch holds; loads refuse larger
// frames, this only keeps a hand-made record from overrunning it.
uint32_t QuadsToWrite(const PtclFrame& frame, size_t scratchVertices) {
  const size_t room = scratchVertices / 4;
  return frame.count < room ? frame.count : static_cast<uint32_t>(room);
}

// An upright square of half size h around c in view space.
void WriteViewQuad(PtclVertex* v, const D3DXVECTOR3& c, float h, const PtclTile& tile) {
  v[0] = {c.x - h, c.y - h, c.z, tile.u, tile.v + tile.t};
  v[1] = {c.x + h, c.y - h, c.z, tile.u + tile.t, tile.v + tile.t};
  v[2] = {c.x - h, c.y + h, c.z, tile.u, tile.v};
  v[3] = {c.x + h, c.y + h, c.z, tile.u + tile.t, tile.v};
}

float ClampLife(float life) {
  if (!(life > 0.0f)) return 0.0f;
  return life > 1.0f ? 1.0f : life;
}

uint8_t AlphaByte(float alpha) {
  if (alpha > 1.0f) return 255;
  if (!(alpha > 0.0f)) return 0;  // also NaN from the file's alphas
  return static_cast<uint8_t>(std::floor(alpha * 255.0f));
}

// Removes the states no particle of this frame used and clears the flags of
// the others for the next frame.
template <typename Map>
void SweepUnseen(Map& states) {
  for (auto it = states.begin(); it != states.end();) {
    if (!it->second.seen) {
      it = states.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}

// The current frame of an id system with its state map installed, or null
// when nothing is to be drawn; a frame without particles empties the map,
// so a particle showing again later counts as new.
template <typename Record>
const PtclFrame* IdFrame(Record* p) {
  if (!p || !p->states) return nullptr;
  const PtclFrame* frame = CurrentFrame(*p);
  if (frame && frame->count == 0) {
    p->states->clear();
    return nullptr;
  }
  return frame;
}

D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }

D3DXVECTOR3 NormalizedOrZero(const D3DXVECTOR3& v) {
  D3DXVECTOR3 out;
  D3DXVec3Normalize(&out, &v);
  return out;
}

// The system matrix of a K5Ptcl3 frame; a bound effect turns the frame's
// rotation upright and keeps its translation.
D3DXMATRIX SystemMatrix(const D3DXMATRIX& frameMatrix, const D3DXMATRIX& world, bool bind) {
  if (!bind) return frameMatrix * world;
  D3DXMATRIX rotation = frameMatrix;
  rotation._41 = rotation._42 = rotation._43 = 0.0f;
  D3DXMATRIX upright;
  D3DXMatrixIdentity(&upright);
  Common_Rotate(&upright, kPi / 2.0f, 0.0f, 0.0f);
  D3DXMATRIX m = upright * rotation * world;
  m._41 += frameMatrix._41;
  m._42 += frameMatrix._42;
  m._43 += frameMatrix._43;
  return m;
}

}  // namespace

void Ptcl_SeedRandom(uint32_t seed) { Random().seed(seed); }

uint32_t Ptcl_BuildQuads(K5Ptcl* p, const D3DXMATRIX& world, const D3DXMATRIX& view) {
  const PtclFrame* frame = p ? CurrentFrame(*p) : nullptr;
  if (!frame || frame->count == 0) return 0;
  const D3DXMATRIX m = frame->matrix * world * view;
  const float scale = Ptcl_SizeFactor(world);
  const uint32_t quads = QuadsToWrite(*frame, p->vertices.size());
  for (uint32_t i = 0; i < quads; ++i) {
    D3DXVECTOR3 c;
    D3DXVec3RigidTransformCoord(&c, &frame->positions[i], &m);
    WriteViewQuad(&p->vertices[i * 4], c, scale * frame->sizes[i], Ptcl_TileOf(p->tilesPerRow, frame->lives[i]));
  }
  return quads;
}

uint32_t Ptcl_BuildQuads(K5Ptcl2* p, const D3DXMATRIX& world, const D3DXMATRIX& view) {
  const PtclFrame* frame = IdFrame(p);
  if (!frame) return 0;
  PtclStateMap& states = *p->states;
  const D3DXMATRIX emitter = frame->matrix * world;
  const float scale = Ptcl_SizeFactor(world);
  const uint32_t quads = QuadsToWrite(*frame, p->vertices.size());
  for (uint32_t i = 0; i < quads; ++i) {
    D3DXMATRIX m;
    auto known = states.find(frame->ids[i]);
    if (known == states.end()) {
      states[frame->ids[i]] = PTCL_MATRIX{emitter, true};
      m = emitter * view;
    } else {
      known->second.seen = true;
      m = known->second.matrix * view;
    }
    D3DXVECTOR3 c;
    D3DXVec3TransformCoord(&c, &frame->positions[i], &m);
    WriteViewQuad(&p->vertices[i * 4], c, scale * frame->sizes[i], Ptcl_TileOf(p->tilesPerRow, frame->lives[i]));
  }
  SweepUnseen(states);
  return quads;
}

uint32_t Ptcl_BuildQuads(K5Ptcl3* p, const D3DXMATRIX& world, const D3DXMATRIX& view, bool bind) {
  const PtclFrame* frame = IdFrame(p);
  if (!frame) return 0;
  Ptcl3StateMap& states = *p->states;

  const D3DXMATRIX system = SystemMatrix(frame->matrix, world, bind);
  D3DXMATRIX inverseView;
  D3DXMatrixInverse(&inverseView, nullptr, &view);
  const D3DXVECTOR3 cameraPosition = Translation(inverseView);
  const D3DXVECTOR3 cameraUp(view._12, view._22, view._32);
  const D3DXVECTOR3 cameraBack(-view._13, -view._23, -view._33);
  const bool travelAligned = p->billboardType == 1 || p->billboardType == 4;
  const float systemAlpha = Ptcl3_SystemAlpha(*p);
  const float scale = Ptcl_SizeFactor(world);
  const uint32_t now = TimeGetTime();

  const uint32_t count = QuadsToWrite(*frame, p->vertices.size());
  uint32_t quads = 0;
  for (uint32_t i = 0; i < count; ++i) {
    D3DXVECTOR3 pos;
    PTCL3_MATRIX* state;
    auto known = states.find(frame->ids[i]);
    if (known == states.end()) {
      D3DXVec3RigidTransformCoord(&pos, &frame->positions[i], &system);
      state = &states[frame->ids[i]];
      state->seen = true;
      state->lastPosition = pos;
      state->birthTime = now;
      state->rotationSpeed = p->rotationBase + p->rotationRange * (2.0f * RandomUnit() - 1.0f);
      if (p->keepEmission) state->emission = system;
      // Its direction of travel is not known before its second frame.
      if (travelAligned) continue;
    } else {
      state = &known->second;
      state->seen = true;
      const float age = static_cast<float>(now - state->birthTime) * 0.001f;
      D3DXMATRIX q = p->keepEmission ? state->emission : system;
      const D3DXVECTOR3 drift = p->externalSpeed * age + p->gravity * (0.5f * age * age);
      q._41 += drift.x;
      q._42 += drift.y;
      q._43 += drift.z;
      D3DXVec3RigidTransformCoord(&pos, &frame->positions[i], &q);
      if (travelAligned) {
        const D3DXVECTOR3 moved = pos - state->lastPosition;
        if (moved.x != 0.0f || moved.y != 0.0f || moved.z != 0.0f) state->direction = NormalizedOrZero(moved);
      }
      state->lastPosition = pos;
    }

    const float angle = static_cast<float>(p->currentFrame) * state->rotationSpeed * kPi / 180.0f;
    D3DXVECTOR3 up;
    D3DXVECTOR3 right;
    if (travelAligned) {
      up = state->direction;
      right = up.cross3(NormalizedOrZero(cameraPosition - pos));
    } else {
      up = cameraUp;
      right = up.cross3(cameraBack);
    }

    const float life = ClampLife(frame->lives[i]);
    const uint8_t alpha = AlphaByte(Ptcl3_ParticleAlpha(*p, life) * systemAlpha);
    const PtclTile tile = Ptcl_TileOf(p->tilesPerRow, life);
    const float h = scale * frame->sizes[i];
    const float k1 = (std::sin(angle) + std::cos(angle)) * h;
    const float k2 = (std::cos(angle) - std::sin(angle)) * h;
    const D3DXVECTOR3 w1 = right * -k2 - up * k1;
    const D3DXVECTOR3 w2 = right * k1 - up * k2;
    const D3DXVECTOR3 corners[4] = {pos + w1, pos + w2, pos - w2, pos - w1};
    const float us[4] = {tile.u, tile.u + tile.t, tile.u, tile.u + tile.t};
    const float vs[4] = {tile.v + tile.t, tile.v + tile.t, tile.v, tile.v};
    Ptcl3Vertex* v = &p->vertices[quads * 4];
    for (int k = 0; k < 4; ++k) v[k] = {corners[k].x, corners[k].y, corners[k].z, 255, 255, 255, alpha, us[k], vs[k]};
    ++quads;
  }
  SweepUnseen(states);
  return quads;
}
