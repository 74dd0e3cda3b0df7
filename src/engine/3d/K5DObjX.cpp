/*
 * Holds the meshes of one model and passes each operation on to the Phy_ functions, mesh by mesh.
 * Walk fills the mesh array from a chunked file and Destroy empties it, with the global statistics
 * kept in step. A motion object is shared out so that mesh i plays motion i, and it is life-locked
 * for as long as the model refers to it. Draw then calculates and renders the meshes, with one
 * shadow matrix for all of them. Meshes marked as dummies keep their index and their transforms
 * but are neither drawn nor probed.
 */
#include "engine/3d/K5DObjX.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "engine/3d/ChunkFile.h"
#include "engine/3d/IPhyLoadConfig.h"
#include "engine/3d/K5DMotion.h"
#include "engine/3d/K5DSkeleton.h"
#include "engine/3d/K5DTexture.h"
#include "engine/3d/K5Phy.h"
#include "engine/3d/PhyChunkTag.h"
#include "engine/BaseFunc.h"
#include "engine/DataFile.h"
#include "engine/MyBitmap.h"
#include "engine/MyBitmapX.h"

int g_nPhyModelCount = 0;
int g_nPhyModelMem = 0;

namespace {

D3DXMATRIX IdentityMatrix() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

}  // namespace

// Builds d * I - plane * light, where d is the dot product of plane and light, for row vectors.
// With type 2, a light at (0, 0, 10) and the point (1, 0, 5), d is 10 and the product is (10, 0,
// 0, 5), which is (2, 0, 0) after the division by w: where the ray from the light through the
// point meets z = 0. Other types return false and leave out unwritten.
bool Obj_ShadowMatrix(int type, const D3DXVECTOR3& light, D3DXMATRIX* out) {
  if (type < 2 || type > 4 || !out) return false;
  // The flipped normal of types 3 and 4 keeps d positive for a light with negative z: z = -10
  // gives d = 10.
  float plane[4] = {0.0f, 0.0f, type == 2 ? 1.0f : -1.0f, 0.0f};
  const float norm = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2] + plane[3] * plane[3]);
  for (float& p : plane) p /= norm;
  // A w of 0 makes the light a direction, so type 4 projects along parallel rays.
  const float l[4] = {light.x, light.y, light.z, type == 4 ? 0.0f : 1.0f};
  const float d = plane[0] * l[0] + plane[1] * l[1] + plane[2] * l[2] + plane[3] * l[3];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out->m[i * 4 + j] = (i == j ? d : 0.0f) - plane[i] * l[j];
  }
  return true;
}

K5DObjX::K5DObjX() {
  // These values last until SetMaterial replaces them; Destroy does not touch them, so the
  // material survives a reload.
  m_material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  m_material.Ambient = {0.5f, 0.5f, 0.5f, 0.5f};
  m_material.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
  m_material.Emissive = {0.0f, 0.0f, 0.0f, 0.0f};
  m_material.Power = 0.0f;
}

K5DObjX::~K5DObjX() {
  // The locks taken by SetMotion and SetBlendMotion are returned here because Destroy leaves both
  // pointers alone. The motion objects must therefore still exist when the model is deleted; they
  // are not freed here.
  if (m_motion) m_motion->LockLife(false);
  if (m_blendMotion) m_blendMotion->LockLife(false);
  Destroy();
}

// The index is not wrapped here: anything outside the array is simply not a dummy.
bool K5DObjX::IsDummy(int i) { return i >= 0 && i < kMaxObjectMeshes && m_dummy[i]; }

bool K5DObjX::Create(const char* file, IPhyLoadConfig* config) {
  Destroy();
  CChunkFile chunks;
  if (!chunks.Open(file)) return false;
  return Walk(chunks, config);
}

bool K5DObjX::CreateFromMemory(const uint8_t* data, size_t size, IPhyLoadConfig* config) {
  Destroy();
  CChunkFile chunks;
  chunks.OpenMemory(data, size);
  return Walk(chunks, config);
}

// The chunk tag decides whether a mesh is loaded with normals and with morph data; unknown tags
// are skipped. A mesh that fails to load ends the walk, but the earlier ones stay, so the result
// is true when at least one was read.
bool K5DObjX::Walk(CChunkFile& file, IPhyLoadConfig* config) {
  while (m_count < kMaxObjectMeshes && file.Next()) {
    const PhyChunkTag* kind = Phy_ChunkTagOf(file);
    if (!kind) continue;
    CChunkReader body(nullptr, 0);
    K5Phy*& mesh = m_meshes[m_count];
    if (!file.ReadBody(body) || !Phy_Load(&mesh, body, config, kind->normals, false, kind->morph)) break;
    // Only the config can mark a dummy, by mesh name; with a null config no mesh is one.
    m_dummy[m_count] = config && config->IsDummyObj(mesh->name.c_str());
    ++m_count;
  }
  // The size is taken once, here. Meshes added later by AddProcPhy are not included, and Destroy
  // subtracts this same stored value, so the global total balances.
  m_memSize = 0;
  for (uint32_t i = 0; i < m_count; ++i) m_memSize += Phy_CalcuMemSize(m_meshes[i]);
  ++g_nPhyModelCount;
  g_nPhyModelMem += static_cast<int>(m_memSize);
  m_counted = true;
  return m_count != 0;
}

void K5DObjX::Destroy() {
  // All slots are visited, not just the first m_count, so Phy_Unload also receives slots that hold
  // no mesh.
  for (uint32_t i = 0; i < kMaxObjectMeshes; ++i) {
    Phy_Unload(&m_meshes[i]);
    m_dummy[i] = false;
  }
  m_count = 0;
  if (m_counted) {
    --g_nPhyModelCount;
    g_nPhyModelMem -= static_cast<int>(m_memSize);
    m_counted = false;
  }
  m_memSize = 0;
}

K5Phy* K5DObjX::MeshAt(int i) const {
  if (m_count == 0) return nullptr;
  const int n = static_cast<int>(m_count);
  // The remainder of a negative number is negative in C++, hence the second step: with 3 meshes,
  // -1 gives (-1 + 3) % 3 = 2, and 4 gives 1. Null comes back only for a model without meshes.
  return m_meshes[((i % n) + n) % n];
}

// A null name applies fn to every mesh, and a name that matches none falls back to mesh 0.
template <typename Fn>
void K5DObjX::ForNamed(const char* name, Fn fn) {
  if (m_count == 0) return;
  if (!name) {
    for (uint32_t i = 0; i < m_count; ++i) fn(m_meshes[i]);
    return;
  }
  const int index = GetIndexByName(name);
  fn(m_meshes[index < 0 ? 0 : index]);
}

// Like Rotate and Scale, this builds a single matrix and sends it through Multiply, so it reaches
// all meshes, dummies included.
void K5DObjX::Move(float x, float y, float z) {
  D3DXMATRIX m = IdentityMatrix();
  Common_Translate(&m, x, y, z);
  Multiply(&m);
}

void K5DObjX::Rotate(float x, float y, float z) {
  D3DXMATRIX m = IdentityMatrix();
  Common_Rotate(&m, x, y, z);
  Multiply(&m);
}

void K5DObjX::Scale(float x, float y, float z) {
  D3DXMATRIX m = IdentityMatrix();
  Common_Scale(&m, x, y, z);
  Multiply(&m);
}

void K5DObjX::Multiply(const D3DXMATRIX* m) {
  for (uint32_t i = 0; i < m_count; ++i) Phy_Muliply(m_meshes[i], m);
}

void K5DObjX::SetARGB(float a, float r, float g, float b) {
  for (uint32_t i = 0; i < m_count; ++i) Phy_SetColor(m_meshes[i], a, r, g, b);
}

// The comparison ignores case, and the first of several meshes with the same name wins.
int K5DObjX::GetIndexByName(const char* name) {
  if (!name) return -1;
  for (uint32_t i = 0; i < m_count; ++i) {
    if (strcasecmp(m_meshes[i]->name.c_str(), name) == 0) return static_cast<int>(i);
  }
  return -1;
}

const char* K5DObjX::GetNameByIndex(int i) {
  const K5Phy* mesh = MeshAt(i);
  return mesh ? mesh->name.c_str() : nullptr;
}

void K5DObjX::GetBoundingBox(int i, D3DXVECTOR3* min, D3DXVECTOR3* max) {
  static const K5Phy kEmpty;  // the box of a cleared mesh
  const K5Phy* mesh = MeshAt(i);
  if (!mesh) mesh = &kEmpty;
  // Either pointer may be null when the caller needs only one corner.
  if (min) *min = mesh->boxMin;
  if (max) *max = mesh->boxMax;
}

// Null is ignored, so a motion can be replaced but not removed this way. A motion object with too
// few motions is refused and the current one stays; surplus motions are unused, so a model of 2
// meshes can play an object of 3.
void K5DObjX::SetMotion(K5DMotion* motion) {
  if (!motion || motion == m_motion) return;
  if (motion->GetMotionAmount() < m_count) {
    DebugMsg("Fail to K5DObjX::SetMotion due to PhyNum %d but MotionNum %d!", static_cast<int>(m_count),
             static_cast<int>(motion->GetMotionAmount()));
    return;
  }
  for (uint32_t i = 0; i < m_count; ++i) m_meshes[i]->motion = motion->GetMotion(static_cast<int>(i));
  motion->LockLife(true);
  if (m_motion) m_motion->LockLife(false);
  m_motion = motion;
}

// Unlike SetMotion, null is accepted here and removes the blend. Passing the current blend motion
// again sets the new weight and restarts it at frame 0.
void K5DObjX::SetBlendMotion(K5DMotion* motion, float weight) {
  if (motion && motion->GetMotionAmount() < m_count) {
    DebugMsg("Fail to K5DObjX::SetBlendMotion due to PhyNum %d but MotionNum %d!", static_cast<int>(m_count),
             static_cast<int>(motion->GetMotionAmount()));
    return;
  }
  for (uint32_t i = 0; i < m_count; ++i) {
    K5Motion* blend = motion ? motion->GetMotion(static_cast<int>(i)) : nullptr;
    if (blend) {
      // Weight and frame are stored in the motion itself, not in the mesh, so models that blend
      // the same motion object share them.
      blend->blendWeight = weight;
      blend->frame = 0;
    }
    m_meshes[i]->blendMotion = blend;
  }
  // The lock moves only when the object changes; otherwise setting the same one repeatedly would
  // pile up locks that the destructor releases just once.
  if (motion != m_blendMotion) {
    if (motion) motion->LockLife(true);
    if (m_blendMotion) m_blendMotion->LockLife(false);
  }
  m_blendMotion = motion;
}

K5Motion* K5DObjX::GetMotion(int i) {
  const K5Phy* mesh = MeshAt(i);
  return mesh ? mesh->motion : nullptr;
}

K5Motion* K5DObjX::GetBlendMotion(int i) {
  const K5Phy* mesh = MeshAt(i);
  return mesh ? mesh->blendMotion : nullptr;
}

const D3DXMATRIX& K5DObjX::GetWorldMatrix(int i) {
  // The static matrix gives the returned reference something lasting to refer to when there are no
  // meshes.
  static const D3DXMATRIX kIdentity = IdentityMatrix();
  const K5Phy* mesh = MeshAt(i);
  return mesh ? mesh->world : kIdentity;
}

void K5DObjX::NextFrame(uint32_t step) {
  for (uint32_t i = 0; i < m_count; ++i) Phy_NextFrame(m_meshes[i], step);
}

void K5DObjX::SetFrame(uint32_t frame) {
  for (uint32_t i = 0; i < m_count; ++i) Phy_SetFrame(m_meshes[i], frame);
}

void K5DObjX::SetBlendFrame(uint32_t frame) {
  for (uint32_t i = 0; i < m_count; ++i) Phy_SetBlendFrame(m_meshes[i], frame);
}

// Sets up the render state and shadow once, then handles the meshes in index order. With skipCalc
// set, Phy_Calculate is left out and a mesh is drawn from what it already holds, so some earlier
// call must have calculated it.
void K5DObjX::Draw(int type, const D3DXVECTOR3& light, float shadowAlpha, int srcBlend, int dstBlend, bool skipCalc,
                   int /*flag*/) {
  CMyBitmap::PrepareModel();
  K5_PIPE_RENDER_DESC pipe;
  pipe.srcBlend = BlendCodeToGL(srcBlend);
  pipe.dstBlend = BlendCodeToGL(dstBlend);
  pipe.depthWrite = true;
  pipe.cullFront = false;
  K5_SHADOW_RENDER_DESC shadow;
  shadow.alpha = shadowAlpha;
  // For types without a shadow the projection stays unset, which is why the descriptor is passed
  // on only when this is true.
  const bool withShadow = Obj_ShadowMatrix(type, light, &shadow.projection);
  for (uint32_t i = 0; i < m_count; ++i) {
    if (m_dummy[i]) continue;
    K5Phy* mesh = m_meshes[i];
    // Every mesh of one Draw gets the same step number, and the counter moves on only after the
    // loop.
    Phy_SetStepCount(mesh, m_drawCount);
    if (!skipCalc) Phy_Calculate(mesh, true);
    Phy_DrawNormal(mesh, &m_material, &m_texShader, &pipe, withShadow ? &shadow : nullptr);
  }
  ++m_drawCount;
}

void K5DObjX::ChangeTexture(K5DTexture* texture, const char* name) {
  // A null texture is passed on as id -1.
  const int id = texture ? texture->GetTexID() : -1;
  ForNamed(name, [id](K5Phy* mesh) { Phy_ChangeTexture(mesh, id); });
}

void K5DObjX::ChangeMixTex(K5DTexture* texture, const char* name) {
  const int id = texture ? texture->GetTexID() : -1;
  ForNamed(name, [id](K5Phy* mesh) { Phy_ChangeMixTexture(mesh, id); });
}

void K5DObjX::SetMixOpt(int mode, uint32_t value) {
  // Modes below 1 are stored as 4, so 0 and -1 both give 4 while 2 stays 2. Draw hands the stored
  // mode to the meshes.
  m_texShader.mixMode = mode < 1 ? 4u : static_cast<uint32_t>(mode);
  m_mixValue = value;
}

void K5DObjX::SetMaterial(const D3DMATERIAL* material) {
  if (material) m_material = *material;
}

// Besides the matrices, this sets the colour of each mesh back to opaque white, so an earlier
// SetARGB is lost.
void K5DObjX::ClearMatrix() {
  for (uint32_t i = 0; i < m_count; ++i) {
    Phy_SetColor(m_meshes[i], 1.0f, 1.0f, 1.0f, 1.0f);
    Phy_ClearMatrix(m_meshes[i]);
  }
}

// A null matrix leaves that transform as it is. The others overwrite the stored value, whereas
// Multiply goes through Phy_Muliply.
void K5DObjX::SetTransform(const D3DXMATRIX* preShadow, const D3DXMATRIX* postShadow, const D3DXMATRIX* world) {
  for (uint32_t i = 0; i < m_count; ++i) {
    K5Phy* mesh = m_meshes[i];
    if (preShadow) mesh->preShadow = *preShadow;
    if (postShadow) mesh->postShadow = *postShadow;
    if (world) mesh->world = *world;
  }
}

uint32_t K5DObjX::GetMaxFrameCount() {
  uint32_t frames = 0;
  for (uint32_t i = 0; i < m_count; ++i) {
    // Meshes without a motion add nothing, so the result is 0 until a motion is set.
    if (m_meshes[i]->motion) frames = std::max(frames, m_meshes[i]->motion->frameCount);
  }
  return frames;
}

bool K5DObjX::ProbeIntersection(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, float* dist, bool useMotion,
                                int* mesh, int* face) {
  for (uint32_t i = 0; i < m_count; ++i) {
    if (m_dummy[i]) continue;
    // The first mesh hit in index order ends the search, so dist and face belong to that mesh,
    // which need not be the nearest one. The mesh output is not written on a miss.
    if (Phy_ProbeIntersection(m_meshes[i], origin, dir, useMotion, dist, face)) {
      if (mesh) *mesh = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// Here the index is checked, not wrapped as in MeshAt, so callers can loop until null.
K5Phy* K5DObjX::GetPhy(int i) { return i >= 0 && static_cast<uint32_t>(i) < m_count ? m_meshes[i] : nullptr; }

bool K5DObjX::AddProcPhy(uint32_t n, const D3DXVECTOR3* positions, const D3DXVECTOR2* uvs,
                         const D3DXVECTOR3* normals) {
  if (m_count >= kMaxObjectMeshes) return false;
  K5Phy* mesh = Phy_DynamicCreate(n, positions, uvs, normals);
  if (!mesh) return false;
  m_meshes[m_count] = mesh;
  m_dummy[m_count] = false;
  // The new mesh counts like a loaded one: after adding to a model of 2 meshes, SetMotion requires
  // an object with at least 3 motions.
  ++m_count;
  return true;
}

// The old meshes are gone before the new file is opened, so a failed reload leaves the model
// empty.
bool K5DObjX::Reload(const char* file, IPhyLoadConfig* config) {
  Destroy();
  return Create(file, config);
}

bool K5DObjX::LoadPhyFaceProperty(const char* modelName, const char* propertyFile) {
  unsigned char* data = nullptr;
  uint32_t size = 0;
  if (!propertyFile || !DataFile_Load(propertyFile, data, size)) return false;
  const bool ok = ReadFaceProperties(data, size, modelName, propertyFile);
  // The buffer belongs to this method and is freed whether or not the reading succeeded.
  DataFile_Free(data);
  return ok;
}

// The data holds a 16-bit mesh count and 16 unused bits, then for each mesh a 32-bit triangle
// count, 16 unused bits, a 16-bit length, that many skipped bytes and the face properties. With a
// length of 6, the first mesh's properties start at byte 4 + 8 + 6 = 18. Both counts must equal
// the model's. A failure at a later mesh does not undo the properties already read for earlier
// ones.
bool K5DObjX::ReadFaceProperties(const uint8_t* data, size_t size, const char* modelName, const char* propertyFile) {
  const char* model = modelName ? modelName : "";
  const char* file = propertyFile ? propertyFile : "";
  CChunkReader reader(data, size);
  uint16_t meshCount = 0, unused = 0;
  if (!reader.U16(meshCount) || meshCount != m_count) {
    LogMsg("Phy Count DO NOT match! Property file [%s] with model file [%s]", file, model);
    return false;
  }
  reader.U16(unused);
  for (uint32_t i = 0; i < m_count; ++i) {
    uint32_t triangles = 0;
    if (!reader.U32(triangles) || triangles != m_meshes[i]->triangleCount) {
      LogMsg("Phy Face Count DO NOT match! Property file [%s] with model file [%s]", file, model);
      return false;
    }
    uint16_t skipLength = 0;
    // The order matters: skipLength has to be read before Skip uses it, and the short-circuit
    // stops at the first failed read.
    if (!reader.U16(unused) || !reader.U16(skipLength) || !reader.Skip(skipLength) ||
        !Phy_LoadFaceProperty(m_meshes[i], reader)) {
      LogMsg("Read Property data Error! Property file [%s] with model file [%s]", file, model);
      return false;
    }
  }
  return true;
}

uint8_t K5DObjX::GetFaceProperty(int mesh, int face) {
  // Only the mesh index is checked here; the face index goes to Phy_GetFaceProperty as it is.
  return mesh >= 0 && static_cast<uint32_t>(mesh) < m_count ? Phy_GetFaceProperty(m_meshes[mesh], face) : 0;
}

int K5DObjX::BodyIndexOf(K5DMotion* motion) const {
  const K5DSkeleton* skeleton = motion ? motion->GetSkeleton() : nullptr;
  // The index is checked against the meshes as well, since a motion object may hold more motions
  // than the model has meshes: body index 3 suits 4 motions, but with 3 meshes it gives -1.
  if (!skeleton || skeleton->m_nBodyIndex < 0 || static_cast<uint32_t>(skeleton->m_nBodyIndex) >= m_count) return -1;
  return skeleton->m_nBodyIndex;
}

K5Motion* K5DObjX::GetBodyMotion() {
  const int body = BodyIndexOf(m_motion);
  return body < 0 ? nullptr : m_meshes[body]->motion;
}

K5Motion* K5DObjX::GetBodyBlendMotion() {
  const int body = BodyIndexOf(m_blendMotion);
  return body < 0 ? nullptr : m_meshes[body]->blendMotion;
}

// The caller owns the returned model and ends it with Release.
K5DObj* MeshCreate(const char* file, IPhyLoadConfig* config) {
  K5DObjX* model = new K5DObjX;
  if (!model->Create(file, config)) {
    delete model;
    return nullptr;
  }
  return model;
}
