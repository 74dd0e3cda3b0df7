/*
 * Builds meshes from a chunk body or from an array of loose triangles, and changes their playback,
 * colour, texture and placement state. Phy_Load reads the name, lets ReadBodyAfterName take the
 * rest strictly in file order, then creates the two buffers and counts the mesh; a dummy goes
 * through the same reader but gets no buffers. Vertex and triangle counts are checked against the
 * bytes left before storage is sized by them. A failure in Phy_Load or Phy_DynamicCreate ends in
 * Phy_Unload, so the caller holds either a finished mesh or null. The frame setters write into the
 * motion the mesh points at, not into the mesh.
 */
#include "engine/3d/K5Phy.h"

#include <algorithm>
#include <cstring>

#include "engine/3d/ChunkReader.h"
#include "engine/3d/IPhyLoadConfig.h"
#include "engine/3d/VertexSink.h"

int g_nPhyCount = 0;

namespace {

// The layout of a vertex in the file.
struct FileVertexLayout {
  uint32_t size;
  bool morph;    // three further positions (36 bytes) after the position
  bool normals;  // a normal at the end
};

// The smallest record is 40 bytes: position 12, u and v 8, colour 4, two bone ids 8, two weights
// 8. A normal adds 12 and the morph positions 36, which gives 52, 76 and 88. These sizes must
// match what ReadVertex consumes, because the bounds check and the dummy skip rely on them.
FileVertexLayout LayoutOf(bool hasNormals, bool hasMorph) {
  if (hasMorph) return {hasNormals ? 88u : 76u, true, hasNormals};
  return {hasNormals ? 52u : 40u, false, hasNormals};
}

// The reads go unchecked here: the caller has already made sure that all vertices of this layout
// fit in the body.
void ReadVertex(CChunkReader& body, const FileVertexLayout& layout, K5PhyVertex& v) {
  body.Floats(v.pos, 3);
  if (layout.morph) body.Skip(36);
  body.F32(v.u);
  body.F32(v.v);
  body.U32(v.color);
  body.U32(v.bone[0]);
  body.U32(v.bone[1]);
  body.F32(v.weight[0]);
  body.F32(v.weight[1]);
  if (layout.normals) body.Floats(v.normal, 3);
}

// Everything after the name. With keepGeometry false (a dummy) the vertices
// and indices are read past and only their counts kept.
bool ReadBodyAfterName(CChunkReader& body, K5Phy& phy, const FileVertexLayout& layout, bool keepGeometry) {
  uint32_t groups[2];
  if (!body.Skip(4) || !body.U32(groups[0]) || !body.U32(groups[1])) return false;
  // The sum is taken in 64 bits so that two large counts cannot wrap to a small one and slip past
  // the check below.
  const uint64_t vertexCount = static_cast<uint64_t>(groups[0]) + groups[1];
  if (!body.Fits(vertexCount, layout.size)) return false;
  phy.vertexCount = static_cast<uint32_t>(vertexCount);
  if (keepGeometry) {
    phy.vertices.assign(phy.vertexCount, K5PhyVertex{});
    for (K5PhyVertex& v : phy.vertices) {
      ReadVertex(body, layout, v);
      // Both ids are checked, even when the second weight is zero, since they index matrix tables
      // of kPhyBoneTableSize entries.
      if (v.bone[0] >= kPhyBoneTableSize || v.bone[1] >= kPhyBoneTableSize) return false;
    }
  } else {
    body.Skip(vertexCount * layout.size);
  }

  if (!body.U32(groups[0]) || !body.U32(groups[1])) return false;
  const uint64_t triangleCount = static_cast<uint64_t>(groups[0]) + groups[1];
  // A triangle is three 16-bit indices, hence 6 bytes.
  if (!body.Fits(triangleCount, 6)) return false;
  phy.triangleCount = static_cast<uint32_t>(triangleCount);
  if (keepGeometry) {
    phy.indices.resize(static_cast<size_t>(triangleCount) * 3);
    for (uint16_t& index : phy.indices) {
      body.U16(index);
      // This also refuses any triangle in a mesh without vertices.
      if (index >= phy.vertexCount) return false;
    }
  } else {
    body.Skip(triangleCount * 6);
  }

  uint32_t textureNameLength = 0;
  if (!body.U32(textureNameLength) || !body.Skip(textureNameLength)) return false;
  float box[6];
  D3DXMATRIX initial;
  if (!body.Floats(box, 6) || !body.Floats(initial.m, 16)) return false;
  // The two stored corners may come in either order on each axis; sorting them per axis keeps
  // boxMin at or below boxMax.
  phy.boxMin = D3DXVECTOR3(std::min(box[0], box[3]), std::min(box[1], box[4]), std::min(box[2], box[5]));
  phy.boxMax = D3DXVECTOR3(std::max(box[0], box[3]), std::max(box[1], box[4]), std::max(box[2], box[5]));

  if (keepGeometry) {
    for (const K5PhyVertex& v : phy.vertices) {
      phy.usedBones.push_back(v.bone[0]);
      // A second bone without weight has no influence and is left out, while the first is listed
      // whatever its weight.
      if (v.weight[1] != 0.0f) phy.usedBones.push_back(v.bone[1]);
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first: 7, 2, 7 becomes
    // 2, 7, 7 and then 2, 7.
    std::sort(phy.usedBones.begin(), phy.usedBones.end());
    phy.usedBones.erase(std::unique(phy.usedBones.begin(), phy.usedBones.end()), phy.usedBones.end());
    // The initial matrix is baked into the positions once, before CreateBuffers copies them, so
    // the stored vertices and the vertex buffer agree. Normals and the box stay as read.
    for (K5PhyVertex& v : phy.vertices) {
      D3DXVECTOR3 p(v.pos[0], v.pos[1], v.pos[2]);
      D3DXVec3TransformCoord(&p, &p, &initial);
      v.pos[0] = p.x;
      v.pos[1] = p.y;
      v.pos[2] = p.z;
    }
  }

  // The tile arithmetic divides by the tile count.
  if (!body.U32(phy.textureTiles)) return false;
  if (phy.textureTiles == 0) phy.textureTiles = 1;
  if (!Key_ReadTrack(body, phy.keys.alpha) || !Key_ReadTrack(body, phy.keys.draw) ||
      !Key_ReadTrack(body, phy.keys.changeTex)) {
    return false;
  }

  // Optional tags, in this order when present; four bytes that are no tag
  // are left where they are.
  if (body.TakeTag("STEP") && (!body.F32(phy.stepU) || !body.F32(phy.stepV))) return false;
  if (body.TakeTag("2SID")) phy.twoSided = true;
  // The order must follow the PhyBillboard values, because the enum value is computed from the
  // index: "BIB3" at index 2 gives 1 + 2 = PHY_BIB3. At most one of these tags is taken.
  static const char* const kBillboards[] = {"BILB", "BIB2", "BIB3", "BIB4"};
  for (uint32_t i = 0; i < 4; ++i) {
    if (body.TakeTag(kBillboards[i])) {
      phy.billboard = PHY_BILB + i;
      break;
    }
  }
  return true;
}

// The 20-byte buffer vertices x, y, z, u, v.
std::vector<float> BufferVertices(const std::vector<K5PhyVertex>& vertices) {
  std::vector<float> out;
  out.reserve(vertices.size() * 5);
  for (const K5PhyVertex& v : vertices) {
    out.insert(out.end(), {v.pos[0], v.pos[1], v.pos[2], v.u, v.v});
  }
  return out;
}

// Handles are stored in the mesh before they are tested, so when only one buffer could be made the
// caller's Phy_Unload still deletes it. A handle of 0 means failure.
bool CreateBuffers(K5Phy& phy, bool dynamic) {
  IVertexSink& sink = GetVertexSink();
  phy.indexBuffer = sink.CreateBuffer(true, phy.indices.data(), phy.indices.size() * sizeof(uint16_t), false);
  const std::vector<float> data = BufferVertices(phy.vertices);
  phy.vertexBuffer = sink.CreateBuffer(false, data.data(), data.size() * sizeof(float), dynamic);
  return phy.indexBuffer != 0 && phy.vertexBuffer != 0;
}

// Called only once a mesh is complete. The flag tells Phy_Unload whether to take the mesh off the
// total again, so a failed load leaves the total unchanged.
void Count(K5Phy& phy) {
  phy.counted = true;
  ++g_nPhyCount;
}

}  // namespace

K5Phy::K5Phy()
    : boxMin(999999.0f, 999999.0f, 999999.0f), boxMax(-999999.0f, -999999.0f, -999999.0f) {
  D3DXMatrixIdentity(&preShadow);
  D3DXMatrixIdentity(&postShadow);
  D3DXMatrixIdentity(&world);
}

bool Phy_Load(K5Phy** phy, CChunkReader& body, IPhyLoadConfig* config, bool hasNormals, bool flag, bool hasMorph) {
  if (!phy) return false;
  K5Phy* mesh = new K5Phy;
  *phy = mesh;
  uint32_t nameLength = 0;
  bool ok = body.U32(nameLength) && body.Fits(nameLength, 1);
  if (ok) {
    mesh->name.assign(reinterpret_cast<const char*>(body.Cursor()), nameLength);
    body.Skip(nameLength);
    // Without a config, or with an empty name, the mesh is loaded in full.
    if (config && !mesh->name.empty() && config->IsDummyObj(mesh->name.c_str())) {
      ok = Phy_LoadDummy(mesh, body, hasNormals, flag, hasMorph);
      if (ok) Count(*mesh);
    } else {
      mesh->hasNormals = hasNormals;
      ok = ReadBodyAfterName(body, *mesh, LayoutOf(hasNormals, hasMorph), true) && CreateBuffers(*mesh, true);
      if (ok) Count(*mesh);
    }
  }
  if (!ok) Phy_Unload(phy);
  return ok;
}

// The reader must already stand just past the name. No buffers are made and the mesh is not
// counted here; Phy_Load does the counting.
bool Phy_LoadDummy(K5Phy* phy, CChunkReader& body, bool hasNormals, bool /*flag*/, bool hasMorph) {
  if (!phy) return false;
  phy->hasNormals = hasNormals;
  return ReadBodyAfterName(body, *phy, LayoutOf(hasNormals, hasMorph), false);
}

// Frees the buffers and the record, but not the motions, which belong to others.
void Phy_Unload(K5Phy** phy) {
  if (!phy || !*phy) return;
  K5Phy* mesh = *phy;
  IVertexSink& sink = GetVertexSink();
  sink.DeleteBuffer(mesh->vertexBuffer);
  sink.DeleteBuffer(mesh->indexBuffer);
  if (mesh->counted) --g_nPhyCount;
  delete mesh;
  *phy = nullptr;
}

void Phy_Clear(K5Phy* phy) {
  if (phy) *phy = K5Phy();
}

// The largest n is 21845, whose 65535 vertices still fit 16-bit indices; 21846 would need 65538.
// The positions, and the uvs and normals when given, must hold 3n entries, three in a row per
// triangle.
K5Phy* Phy_DynamicCreate(uint32_t n, const D3DXVECTOR3* positions, const D3DXVECTOR2* uvs,
                         const D3DXVECTOR3* normals) {
  // Every vertex must be reachable by a 16-bit index.
  if (n == 0 || !positions || static_cast<uint64_t>(n) * 3 > 65536) return nullptr;
  K5Phy* phy = new K5Phy;
  phy->twoSided = true;
  phy->vertexCount = n * 3;
  phy->triangleCount = n;
  phy->vertices.assign(phy->vertexCount, K5PhyVertex{});
  phy->indices.resize(phy->vertexCount);
  for (uint32_t i = 0; i < phy->vertexCount; ++i) {
    K5PhyVertex& v = phy->vertices[i];
    const D3DXVECTOR3& p = positions[i];
    v.pos[0] = p.x;
    v.pos[1] = p.y;
    v.pos[2] = p.z;
    const D3DXVECTOR3 normal = normals ? normals[i] : D3DXVECTOR3(0.0f, -1.0f, 0.0f);
    v.normal[0] = normal.x;
    v.normal[1] = normal.y;
    v.normal[2] = normal.z;
    if (uvs) {
      v.u = uvs[i].x;
      v.v = uvs[i].y;
    }
    // No vertex is shared, so the index list simply counts up.
    phy->indices[i] = static_cast<uint16_t>(i);
    // The constructor leaves the box inside out, with the minimum at 999999 and the maximum at
    // -999999, so the first ordinary position sets both corners and later ones widen them.
    phy->boxMin = D3DXVECTOR3(std::min(phy->boxMin.x, p.x), std::min(phy->boxMin.y, p.y), std::min(phy->boxMin.z, p.z));
    phy->boxMax = D3DXVECTOR3(std::max(phy->boxMax.x, p.x), std::max(phy->boxMax.y, p.y), std::max(phy->boxMax.z, p.z));
  }
  if (!CreateBuffers(*phy, false)) {
    Phy_Unload(&phy);
    return nullptr;
  }
  Count(*phy);
  return phy;
}

// Wraps around at the end: frame 90 plus step 15 in a motion of 100 frames gives 5. The sum is
// 64-bit so a large step cannot overflow. Meshes pointing at the same motion share its frame, and
// the blend motion is not advanced.
void Phy_NextFrame(K5Phy* phy, uint32_t step) {
  if (!phy || !phy->motion) return;
  K5Motion* m = phy->motion;
  m->frame = m->frameCount ? static_cast<uint32_t>((static_cast<uint64_t>(m->frame) + step) % m->frameCount) : 0;
}

void Phy_SetFrame(K5Phy* phy, uint32_t frame) {
  if (!phy || !phy->motion) return;
  phy->motion->frame = phy->motion->frameCount ? frame % phy->motion->frameCount : 0;
}

void Phy_SetBlendFrame(K5Phy* phy, uint32_t frame) {
  if (!phy || !phy->blendMotion) return;
  phy->blendMotion->frame = phy->blendMotion->frameCount ? frame % phy->blendMotion->frameCount : 0;
}

void Phy_SetStepCount(K5Phy* phy, uint32_t n) {
  if (phy) phy->stepCount = n;
}

// Alpha comes first among the arguments but is stored last.
void Phy_SetColor(K5Phy* phy, float a, float r, float g, float b) {
  if (!phy) return;
  phy->color[0] = r;
  phy->color[1] = g;
  phy->color[2] = b;
  phy->color[3] = a;
}

void Phy_ClearMatrix(K5Phy* phy) {
  if (!phy) return;
  D3DXMatrixIdentity(&phy->preShadow);
  D3DXMatrixIdentity(&phy->postShadow);
  D3DXMatrixIdentity(&phy->world);
}

// The new matrix goes on the right, so with row vectors it acts after the transforms already
// gathered in world.
void Phy_Muliply(K5Phy* phy, const D3DXMATRIX* m) {
  if (phy && m) D3DXMatrixMultiply(&phy->world, &phy->world, m);
}

void Phy_ChangeTexture(K5Phy* phy, int id) {
  if (phy) phy->textureId = id;
}

void Phy_ChangeMixTexture(K5Phy* phy, int id) {
  if (phy) phy->mixTextureId = id;
}

// Needs the triangle count, so the mesh must be loaded first. The old table is dropped before the
// size check, which leaves the table empty on failure.
bool Phy_LoadFaceProperty(K5Phy* phy, CChunkReader& file) {
  if (!phy) return false;
  phy->faceProperties.clear();
  if (!file.Fits(phy->triangleCount, 1)) return false;
  phy->faceProperties.resize(phy->triangleCount);
  file.Bytes(phy->faceProperties.data(), phy->faceProperties.size());
  return true;
}

// A triangle outside the table gives 0, which cannot be told from a stored 0.
uint8_t Phy_GetFaceProperty(const K5Phy* phy, int triangle) {
  if (!phy || triangle < 0 || static_cast<size_t>(triangle) >= phy->faceProperties.size()) return 0;
  return phy->faceProperties[triangle];
}

// An estimate from fixed weights, not a measurement: 100 vertices and 50 triangles without keys or
// bones give 7200 + 600 + 340 = 8140. Motions are not included.
uint32_t Phy_CalcuMemSize(const K5Phy* phy) {
  if (!phy) return 0;
  const uint32_t keys = static_cast<uint32_t>(phy->keys.alpha.size() + phy->keys.draw.size() + phy->keys.changeTex.size());
  return phy->vertexCount * 72 + phy->triangleCount * 12 + keys * 16 +
         static_cast<uint32_t>(phy->usedBones.size()) * 4 + 340;
}
