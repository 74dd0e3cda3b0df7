/*
 * Loads, draws, recolours and ray-tests a group of meshes, each driven by its own motion. Both
 * ways of creating a scene drop the old contents first and then go through Walk, which fills the
 * two vectors, links them pairwise and enters the scene in the global model statistics; Destroy
 * undoes this. SetFrame hands a frame to the meshes, and Draw recalculates them before drawing
 * unless told to skip that. Colours and textures are pushed into the meshes, while blend factors,
 * mix option and material stay in the scene and are passed along at each draw.
 */
#include "engine/3d/K5DSceneX.h"

#include "engine/3d/ChunkFile.h"
#include "engine/3d/K5DObjX.h"
#include "engine/3d/K5DTexture.h"
#include "engine/3d/K5PhyRender.h"
#include "engine/3d/PhyChunkTag.h"
#include "engine/BaseFunc.h"
#include "engine/MyBitmap.h"
#include "engine/MyBitmapX.h"
#include "engine/RenderState.h"

K5DScene* Scene3DCreate(const char* file) {
  if (!file) return nullptr;
  K5DSceneX* scene = new K5DSceneX;
  if (!scene->Create(file)) {
    delete scene;
    LogMsg("Fail to create 3DScene [%s]", file);
    return nullptr;
  }
  return scene;
}

K5DSceneX::K5DSceneX() : m_material{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0} {}

K5DSceneX::~K5DSceneX() { Destroy(); }

void K5DSceneX::Destroy() {
  // The flag keeps a half-loaded scene, or a second call, from subtracting what was never added.
  // The subtraction has to come before the clearing below, which wipes the amounts.
  if (m_counted) {
    g_nPhyModelCount -= static_cast<int>(m_meshes.size());
    g_nPhyModelMem -= static_cast<int>(m_memSize);
    m_counted = false;
  }
  for (K5Phy*& mesh : m_meshes) Phy_Unload(&mesh);
  for (K5Motion*& motion : m_motions) Motion_Unload(&motion);
  m_meshes.clear();
  m_motions.clear();
  m_memSize = 0;
}

bool K5DSceneX::Create(const char* file) {
  Destroy();
  CChunkFile chunks;
  if (!file || !chunks.Open(file)) return false;
  return Walk(chunks);
}

bool K5DSceneX::CreateFromMemory(const uint8_t* data, size_t size) {
  Destroy();
  CChunkFile chunks;
  chunks.OpenMemory(data, size);
  return Walk(chunks);
}

// Pairing follows order of appearance, so mesh and motion chunks may be interleaved or grouped. A
// chunk that fails to load ends the walk, and the pair count then decides: two meshes and one
// motion are refused.
bool K5DSceneX::Walk(CChunkFile& file) {
  while (file.Next()) {
    const PhyChunkTag* mesh = Phy_ChunkTagOf(file);
    const bool motion = file.IsTag("MOTI");
    if (!mesh && !motion) continue;
    CChunkReader body(nullptr, 0);
    if (!file.ReadBody(body)) break;
    if (mesh) {
      K5Phy* phy = nullptr;
      if (!Phy_Load(&phy, body, nullptr, mesh->normals, false, mesh->morph)) break;
      m_meshes.push_back(phy);
    } else {
      K5Motion* m = nullptr;
      if (!Motion_Load(&m, body)) break;
      m_motions.push_back(m);
    }
  }
  // Every mesh needs its own motion.
  if (m_meshes.empty() || m_motions.size() != m_meshes.size()) {
    // Frees what was loaded so far; m_counted is still false, so the statistics stay untouched.
    Destroy();
    return false;
  }
  for (size_t i = 0; i < m_meshes.size(); ++i) {
    m_meshes[i]->motion = m_motions[i];
    m_memSize += Phy_CalcuMemSize(m_meshes[i]);
  }
  g_nPhyModelCount += static_cast<int>(m_meshes.size());
  g_nPhyModelMem += static_cast<int>(m_memSize);
  m_counted = true;
  // m_color survives Destroy, so a colour set before loading reaches the new meshes too.
  SetColor(m_color);
  return true;
}

void K5DSceneX::SetFrame(uint32_t frame) {
  for (K5Phy* mesh : m_meshes) Phy_SetFrame(mesh, frame);
}

void K5DSceneX::Draw(bool skipCalc) {
  CMyBitmap::PrepareModel();
  K5_PIPE_RENDER_DESC pipe;
  pipe.srcBlend = m_srcBlend;
  pipe.dstBlend = m_dstBlend;
  pipe.depthWrite = true;
  pipe.cullFront = false;
  K5_TEX_SHADER_DESC shader;
  // Testing before the cast keeps a negative option from becoming a huge mode: -1 would turn into
  // 4294967295.
  shader.mixMode = m_mixOption < 1 ? 4u : static_cast<uint32_t>(m_mixOption);
  for (K5Phy* mesh : m_meshes) {
    if (!skipCalc) Phy_Calculate(mesh, true);
    Phy_DrawNormal(mesh, &m_material, &shader, &pipe, nullptr);
  }
}

template <typename Fn>
void K5DSceneX::ForNamed(const char* name, Fn fn) {
  for (K5Phy* mesh : m_meshes) {
    if (!name || mesh->name == name) fn(mesh);
  }
}

void K5DSceneX::ChangeTexture(K5DTexture* texture, const char* name) {
  if (!texture) return;
  const int id = texture->GetTexID();
  ForNamed(name, [id](K5Phy* mesh) { Phy_ChangeTexture(mesh, id); });
}

void K5DSceneX::ChangeMixTex(K5DTexture* texture, const char* name) {
  if (!texture) return;
  const int id = texture->GetTexID();
  ForNamed(name, [id](K5Phy* mesh) { Phy_ChangeMixTexture(mesh, id); });
}

void K5DSceneX::SetBlendMode(int srcBlend, int dstBlend) {
  m_srcBlend = BlendCodeToGL(srcBlend);
  m_dstBlend = BlendCodeToGL(dstBlend);
}

// Each byte becomes a float from 0 to 1: 0x80FF0000 gives alpha 128/255, about 0.5, with red 1 and
// green and blue 0.
void K5DSceneX::SetColor(uint32_t argb) {
  m_color = argb;
  const D3DXCOLOR c(argb);
  for (K5Phy* mesh : m_meshes) Phy_SetColor(mesh, c.a, c.r, c.g, c.b);
}

void K5DSceneX::SetMaterial(const D3DMATERIAL* material) {
  if (material) m_material = *material;
}

bool K5DSceneX::HitTest(int x, int y, float* hx, float* hy, float* hz) {
  D3DXVECTOR3 origin, dir;
  CMyBitmap::ProbeRayBuild(x, y, origin, dir);
  D3DXVECTOR3 hit;
  if (!HitTestRay(origin, dir, &hit)) return false;
  if (hx) *hx = hit.x;
  if (hy) *hy = hit.y;
  if (hz) *hz = hit.z;
  return true;
}

// Poses each whole mesh by bone 0 of its motion at the current frame. The ray goes into bone space
// for the box test, while the triangles go out to world space, so hits of different meshes can be
// compared.
bool K5DSceneX::HitTestRay(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, D3DXVECTOR3* hit) {
  bool found = false;
  D3DXVECTOR3 best;
  for (K5Phy* mesh : m_meshes) {
    if (!mesh->motion) continue;
    D3DXMATRIX bone, inverse;
    Motion_GetMatrix(mesh->motion, 0, &bone);
    D3DXMatrixInverse(&inverse, nullptr, &bone);
    D3DXVECTOR3 localOrigin, localDir;
    D3DXVec3TransformCoord(&localOrigin, &origin, &inverse);
    // A direction has no position, so it must not pick up the bone's translation.
    D3DXVec3TransformNormal(&localDir, &dir, &inverse);
    if (!Phy_RayMeetsBox(mesh, localOrigin, localDir)) continue;

    // Whole triangles only: 8 indices give 2, and the last two are ignored.
    const size_t triangles = mesh->indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
      D3DXVECTOR3 corner[3];
      for (int k = 0; k < 3; ++k) {
        const float* p = mesh->vertices[mesh->indices[t * 3 + k]].pos;
        const D3DXVECTOR3 local(p[0], p[1], p[2]);
        D3DXVec3TransformCoord(&corner[k], &local, &bone);
      }
      D3DXVECTOR3 at;
      // Lower world z wins, not the shorter way along the ray: after a hit at z 3, one at z 5 is
      // dropped, and an equal z keeps the earlier hit.
      if (IntersectTriangle(origin, dir, corner[0], corner[1], corner[2], at) && (!found || at.z < best.z)) {
        best = at;
        found = true;
      }
    }
  }
  if (found && hit) *hit = best;
  return found;
}
