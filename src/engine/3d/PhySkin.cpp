// Per-frame skinning of a mesh by its motion, and the ray probe.
#include <algorithm>
#include <cfloat>

#include "engine/3d/K5Phy.h"
#include "engine/3d/K5PhyRender.h"
#include "engine/3d/VertexSink.h"

namespace {

// One table shared by all meshes; only the bones a mesh uses are filled.
D3DXMATRIX g_boneMatrices[kPhyBoneTableSize];

// The probe's own tables, kept between calls.
D3DXMATRIX g_probeBones[kPhyBoneTableSize];
// The buffer only grows, so entries past the probed mesh's vertex count are leftovers from an
// earlier, larger mesh.
std::vector<D3DXVECTOR3> g_probePositions;

D3DXVECTOR3 Position(const K5PhyVertex& v) { return D3DXVECTOR3(v.pos[0], v.pos[1], v.pos[2]); }

// Per axis, the ray's entry and exit parameters for the slab; a direction
// parallel to the slab gives the whole line when the origin lies inside it
// and nothing otherwise.
bool SlabInterval(float origin, float dir, float lo, float hi, float& enter, float& exit) {
  // A zero direction is handled apart because the divisions below would give infinities or, with
  // the origin on a plane, NaN, which fails each comparison.
  if (dir == 0.0f) {
    if (origin < lo || origin > hi) return false;
    enter = -FLT_MAX;
    exit = FLT_MAX;
    return true;
  }
  // Choosing the planes by the sign of dir keeps enter at or below exit. With origin 0, dir -2 and
  // the slab -6 to -2, the near plane is -2, so enter is 1 and exit is 3.
  const float nearPlane = dir >= 0.0f ? lo : hi;
  const float farPlane = dir >= 0.0f ? hi : lo;
  enter = (nearPlane - origin) / dir;
  exit = (farPlane - origin) / dir;
  return true;
}

// The box test of the static probe. The box need not lie ahead of the
// origin.
bool RayMeetsBox(const K5Phy& phy, const D3DXVECTOR3& o, const D3DXVECTOR3& d) {
  float xe, xx, ye, yx, ze, zx;
  if (!SlabInterval(o.x, d.x, phy.boxMin.x, phy.boxMax.x, xe, xx) ||
      !SlabInterval(o.y, d.y, phy.boxMin.y, phy.boxMax.y, ye, yx) ||
      !SlabInterval(o.z, d.z, phy.boxMin.z, phy.boxMax.z, ze, zx)) {
    return false;
  }
  // The ray meets the box when the three intervals share a parameter. X from 1 to 3 and Y from 2
  // to 5 share 2 to 3, which Z must then overlap; touching ends count as a hit.
  if (xe > yx || ye > xx) return false;
  const float enter = std::max(xe, ye);
  const float exit = std::min(xx, yx);
  return !(ze > exit || zx < enter);
}

}  // namespace

bool Phy_RayMeetsBox(const K5Phy* phy, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir) {
  return phy && RayMeetsBox(*phy, origin, dir);
}

bool Phy_Calculate(K5Phy* phy, bool withLight) { return Phy_Calculate_CPU(phy, true, withLight); }

// False means no mesh, no motion or a buffer that could not be mapped. A hidden or empty mesh
// returns true without its buffer being touched.
bool Phy_Calculate_CPU(K5Phy* phy, bool useMotion, bool withLight) {
  if (!phy || !phy->motion) return false;
  const uint32_t frame = phy->motion->frame;

  float alpha = 0.0f;
  if (Key_ProcessAlpha(&phy->keys, frame, phy->motion->frameCount, alpha)) {
    phy->color[3] = std::min(1.0f, std::max(0.0f, alpha));
  }
  // Set anew each frame, so that a hide from an earlier frame does not outlast the keys that asked
  // for it.
  phy->draw = true;
  Key_ProcessDraw(&phy->keys, frame, phy->draw);
  if (!phy->draw) return true;
  int32_t tile = -1;
  if (!Key_ProcessChangeTex(&phy->keys, frame, tile)) tile = -1;

  const K5MotionTracker tracker{phy->motion, phy->blendMotion};
  // The vertex loop reads this shared table by bone id, so usedBones has to name each bone the
  // vertices refer to; a bone left out would show the matrix of whichever mesh filled it last.
  for (uint32_t bone : phy->usedBones) {
    if (!useMotion || !Motion_GetMatrix_Blend(&tracker, bone, &g_boneMatrices[bone])) {
      D3DXMatrixIdentity(&g_boneMatrices[bone]);
    }
  }

  float du, dv;
  if (tile < 0) {
    du = static_cast<float>(phy->stepCount) * phy->stepU;
    dv = static_cast<float>(phy->stepCount) * phy->stepV;
  } else {
    // The texture is a grid of n by n tiles counted row by row, and zero counts as one. With n 4,
    // tile 6 is column 2 of row 1, so du is 0.5 and dv is 0.25.
    const uint32_t n = phy->textureTiles ? phy->textureTiles : 1;
    const uint32_t t = static_cast<uint32_t>(tile);
    du = static_cast<float>(t % n) / static_cast<float>(n);
    dv = static_cast<float>(t / n) / static_cast<float>(n);
  }
  const bool writeUV =
      (withLight && g_K5LightDescs[0].enabled && phy->hasNormals) || du != 0.0f || dv != 0.0f;

  if (phy->vertices.empty()) return true;
  IVertexSink& sink = GetVertexSink();
  float* out = static_cast<float*>(sink.Map(phy->vertexBuffer));
  if (!out) return false;
  D3DXMATRIX blended;
  for (const K5PhyVertex& v : phy->vertices) {
    const D3DXMATRIX* skin = &g_boneMatrices[v.bone[0]];
    // A first weight of exactly 1 takes that bone's matrix directly and spares the blend.
    if (v.weight[0] != 1.0f) {
      D3DXRigidMatrixLerp(&blended, &g_boneMatrices[v.bone[0]], &g_boneMatrices[v.bone[1]], v.weight[0], v.weight[1]);
      skin = &blended;
    }
    // Position returns a copy, so the mesh keeps its rest pose and the next frame starts from it
    // again.
    D3DXVECTOR3 p = Position(v);
    D3DXVec3RigidTransformCoord(&p, &p, skin);
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    if (writeUV) {
      out[3] = v.u + du;
      out[4] = v.v + dv;
    }
    // A vertex takes five floats, x, y, z, u and v, and the step is the same when the last two
    // were not written.
    out += 5;
  }
  sink.Unmap(phy->vertexBuffer);
  return true;
}

bool Phy_ProbeIntersection(K5Phy* phy, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, bool useMotion,
                           float* dist, int* face) {
  if (!phy) return false;
  const std::vector<K5PhyVertex>& vertices = phy->vertices;
  // An animated mesh skips the box test, since nothing here moves the box along with the bones.
  const bool animated = useMotion && phy->motion;
  if (animated) {
    const K5MotionTracker tracker{phy->motion, phy->blendMotion};
    // Bone ids are below the table size; bones past it are never used.
    const uint32_t bones = std::min(phy->motion->boneCount, kPhyBoneTableSize);
    for (uint32_t b = 0; b < bones; ++b) Motion_GetMatrix_Blend(&tracker, b, &g_probeBones[b]);
    if (g_probePositions.size() < vertices.size()) g_probePositions.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      const K5PhyVertex& v = vertices[i];
      // This is a plain weighted sum of both matrices, not the rigid blend used for drawing, so a
      // vertex with two bones may lie slightly off its drawn place.
      const D3DXMATRIX m = g_probeBones[v.bone[0]] * v.weight[0] + g_probeBones[v.bone[1]] * v.weight[1];
      const D3DXVECTOR3 p = Position(v);
      D3DXVec3TransformCoord(&g_probePositions[i], &p, &m);
    }
  } else if (!RayMeetsBox(*phy, origin, dir)) {
    return false;
  }

  float best = FLT_MAX;
  int bestFace = -1;
  // Indices left over after the last full triangle are ignored; 7 indices give 2 triangles.
  const size_t triangles = phy->indices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    D3DXVECTOR3 corner[3];
    for (int k = 0; k < 3; ++k) {
      const uint16_t index = phy->indices[t * 3 + k];
      corner[k] = animated ? g_probePositions[index] : Position(vertices[index]);
    }
    float d = 0.0f;
    // The strict comparison keeps the earlier triangle when two are hit at the same distance. The
    // distance counts in lengths of dir, so it is a true length only for a unit direction.
    if (D3DXIntersectTri(&corner[0], &corner[1], &corner[2], &origin, &dir, nullptr, nullptr, &d) && d < best) {
      best = d;
      bestFace = static_cast<int>(t);
    }
  }
  // On a miss neither output is written, so the caller has to look at the result first.
  if (bestFace < 0) return false;
  if (face) *face = bestFace;
  if (dist) *dist = best;
  return true;
}
