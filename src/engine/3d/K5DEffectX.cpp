/*
 * Reads a chunked effect file into fixed arrays of meshes, motions, ribbons and three kinds of
 * particle system, and draws them together. Walk fills the arrays in file order and pairs the
 * motions with their meshes and ribbons at the end. For a shared effect, a user's particle states
 * are installed and its ribbons restored before Draw. Draw leaves the world matrix at the
 * identity, so Bind or the matrix calls have to place the effect again before each draw. State
 * blocks belong to the caller, and one that does not match the loaded effect is refused.
 */
#include "engine/3d/K5DEffectX.h"

#include <algorithm>

#include "engine/3d/ChunkFile.h"
#include "engine/3d/K5DObj.h"
#include "engine/3d/K5DTexture.h"
#include "engine/3d/K5PhyRender.h"
#include "engine/3d/PhyChunkTag.h"
#include "engine/BaseFunc.h"
#include "engine/Camera.h"
#include "engine/MyBitmap.h"
#include "engine/MyBitmapX.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"

// The number of meshes held by all loaded effects: Walk adds to it and Unload takes the same
// amount off.
int g_nEffectModelCount = 0;

namespace {

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

// Matrices here work on row vectors, so the translation sits in the fourth row and the left factor
// of a product applies first.
D3DXVECTOR3 TranslationOf(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }

// For a matrix whose last column is 0, 0, 0, 1 this equals multiplying by a translation on the
// right: the move comes after everything already in m.
void AddTranslation(D3DXMATRIX& m, const D3DXVECTOR3& v) {
  m._41 += v.x;
  m._42 += v.y;
  m._43 += v.z;
}

D3DXVECTOR3 Normalized(const D3DXVECTOR3& v) {
  D3DXVECTOR3 out;
  D3DXVec3Normalize(&out, &v);
  return out;
}

// An empty slot within a count would be a loader fault; it is logged and
// skipped rather than followed.
bool ShapeSlotPresent(const K5Shape* shape, int line) {
  if (shape) return true;
  // not a language text: the log's own marks (GB18030 stars)
  LogMsg("\xA1\xEF" "ASSERT(m_Shape[i])" "\xA1\xEF in %d line of %s", line, __FILE__);
  return false;
}

// System i takes state map i of the block; a block made for another number
// of systems would leave systems without a map or point past the block.
template <typename Info, typename Record>
void InstallStates(Info* info, Record* const* systems, uint32_t count, const char* operation) {
  // A null block changes nothing, so states installed earlier stay in use.
  if (!info) return;
  if (info->count != count || info->maps.size() != count) {
    LogMsg("%s: a state block of %u maps was made for another effect (%u systems).", operation, info->count, count);
    return;
  }
  // The systems keep pointers into the block, so it must stay alive and its maps must not be
  // resized while they are installed.
  for (uint32_t i = 0; i < count; ++i) systems[i]->states = &info->maps[i];
}

uint32_t MotionFrames(const K5Motion* motion) { return motion ? motion->frameCount : 0; }

}  // namespace

// Builds a matrix whose rows are the side, up and to-camera axes and the position. Seen from (0,
// -10, 0), an effect at the origin gets t = (0, -1, 0) and u = (0, 0, -1) in each mode; the modes
// part once the camera stands higher or lower.
D3DXMATRIX Effect_BillboardMatrix(const D3DXVECTOR3& position, const D3DXVECTOR3& camera, int mode) {
  const D3DXVECTOR3 down(0.0f, 0.0f, -1.0f);
  D3DXVECTOR3 t = Normalized(camera - position);
  const D3DXVECTOR3 s = Normalized(t.cross3(down));
  D3DXVECTOR3 u = down;
  // Mode 1 tilts the up axis to face the camera fully. Mode 2 keeps it vertical and levels the
  // to-camera axis instead. Any other mode keeps both the vertical up axis and the slanted
  // to-camera axis, which are then not at right angles.
  if (mode == 1) u = Normalized(s.cross3(t));
  if (mode == 2) t = Normalized(down.cross3(s));
  return D3DXMATRIX(s.x, s.y, s.z, 0.0f, u.x, u.y, u.z, 0.0f, t.x, t.y, t.z, 0.0f, position.x, position.y,
                    position.z, 1.0f);
}

K5DEffect* EffectCreate(const char* file) {
  K5DEffectX* effect = new K5DEffectX;
  if (!effect->Load(file)) {
    delete effect;
    return nullptr;
  }
  return effect;
}

K5DEffectX::K5DEffectX() : m_material{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 0} {
  D3DXMatrixIdentity(&m_world);
}

K5DEffectX::~K5DEffectX() { Unload(); }

// The old content goes first, so a load that fails leaves the effect empty and not as it was
// before.
bool K5DEffectX::Load(const char* file) {
  Unload();
  CChunkFile chunks;
  if (!file || !chunks.Open(file)) return false;
  Walk(chunks, file);
  return true;
}

// Returns true whatever the bytes hold: null data counts as size 0, the walk ends at once and the
// effect stays empty.
bool K5DEffectX::LoadFromMemory(const uint8_t* data, size_t size, const char* name) {
  Unload();
  CChunkFile chunks;
  chunks.OpenMemory(data, size);
  Walk(chunks, name ? name : "");
  return true;
}

void K5DEffectX::Walk(CChunkFile& file, const char* name) {
  uint32_t motionCount = 0;
  uint32_t shapeMotionCount = 0;
  // A failed load, or a kind reaching its 32 slots, ends the reading; the
  // effect keeps what came before.
  while (file.Next()) {
    const bool known = Phy_ChunkTagOf(file) || file.IsTag("MOTI") || file.IsTag("PTCL") || file.IsTag("PTCX") ||
                       file.IsTag("PTC3") || file.IsTag("SHAP") || file.IsTag("SMOT");
    // An unknown chunk is stepped over without reading its body, because Next has already worked
    // out where the following head starts.
    if (!known) continue;
    CChunkReader body(nullptr, 0);
    if (!file.ReadBody(body)) break;
    // Points at the counter of the kind just read. It is raised only after a successful load, so
    // the slot at the counter is the next one to fill.
    uint32_t* count = nullptr;
    bool ok = true;
    if (const PhyChunkTag* mesh = Phy_ChunkTagOf(file)) {
      Phy_Unload(&m_phy[m_phyCount]);
      ok = Phy_Load(&m_phy[m_phyCount], body, nullptr, mesh->normals, false, mesh->morph);
      count = &m_phyCount;
    } else if (file.IsTag("MOTI")) {
      // Motions have a counter of their own that does not end the walk: a 33rd motion is passed
      // over with ok still true, and the chunks behind it are read.
      if (motionCount < kMaxEffectObjects) {
        ok = Motion_Load(&m_motions[motionCount], body);
        if (ok) ++motionCount;
      }
    } else if (file.IsTag("PTCL")) {
      ok = Ptcl_Load(&m_ptcl[m_ptclCount], body);
      count = &m_ptclCount;
    } else if (file.IsTag("PTCX")) {
      ok = Ptcl_Load(&m_ptcl2[m_ptcl2Count], body);
      count = &m_ptcl2Count;
    } else if (file.IsTag("PTC3")) {
      ok = Ptcl_Load(&m_ptcl3[m_ptcl3Count], body);
      count = &m_ptcl3Count;
    } else if (file.IsTag("SHAP")) {
      Shape_Unload(&m_shapes[m_shapeCount]);
      ok = Shape_Load(&m_shapes[m_shapeCount], false, body);
      if (!ok) LogMsg("Bad Shape Data in Effect [%s]", name);
      count = &m_shapeCount;
    } else if (file.IsTag("SMOT")) {
      if (shapeMotionCount < kMaxEffectObjects) {
        SMotion_Unload(&m_shapeMotions[shapeMotionCount]);
        ok = SMotion_Load(&m_shapeMotions[shapeMotionCount], body);
        if (ok) ++shapeMotionCount;
      }
    }
    if (!ok) break;
    // The 32nd success of a kind stops the walk here, which keeps the index of the next load
    // inside the array.
    if (count && ++*count >= kMaxEffectObjects) break;
  }
  // Pairing waits for the end of the walk because a motion chunk may stand before or after the
  // chunk it belongs to.
  PairMotions();
  // Remembering the number added lets Unload subtract exactly that, and nothing when it runs a
  // second time.
  m_countedMeshes = static_cast<int>(m_phyCount);
  g_nEffectModelCount += m_countedMeshes;
}

// Pairs by order within each kind: the third mesh takes the third motion, wherever the two stood
// in the file. An empty motion slot gives the mesh a null motion, and DrawMeshes then passes over
// it.
void K5DEffectX::PairMotions() {
  for (uint32_t j = 0; j < m_phyCount; ++j) m_phy[j]->motion = m_motions[j];
  for (uint32_t j = 0; j < m_shapeCount; ++j) m_shapes[j]->motion = m_shapeMotions[j];
}

void K5DEffectX::Unload() {
  g_nEffectModelCount -= m_countedMeshes;
  m_countedMeshes = 0;
  m_shapeCount = m_ptclCount = m_ptcl2Count = m_ptcl3Count = m_phyCount = 0;
  // Goes over all the slots and not just the counted ones, since the numbers of motions read are
  // known only inside Walk and may be higher than those of the meshes or ribbons.
  for (uint32_t i = 0; i < kMaxEffectObjects; ++i) {
    Shape_Unload(&m_shapes[i]);
    SMotion_Unload(&m_shapeMotions[i]);
    Ptcl_Unload(&m_ptcl[i]);
    Ptcl_Unload(&m_ptcl2[i]);
    Ptcl_Unload(&m_ptcl3[i]);
    Phy_Unload(&m_phy[i]);
    Motion_Unload(&m_motions[i]);
  }
}

bool K5DEffectX::Reload(const char* file) {
  Unload();
  return Load(file);
}

// Composes extra, then the part's bone, then the world matrix of the model's first mesh, in the
// order they act on a point. A null or empty part leaves the bone out. The result replaces the
// present world matrix, so moves made before this call are lost.
void K5DEffectX::Bind(K5DObj* obj, const char* part, bool identity, const D3DXMATRIX* extra) {
  // A missing model, mesh or motion stands as the identity.
  const bool hasMeshes = obj && obj->GetPhyAmount() > 0;
  D3DXMATRIX m = hasMeshes ? obj->GetWorldMatrix(0) : Identity();
  if (part && *part) {
    D3DXMATRIX base = Identity();
    if (!identity && hasMeshes) {
      // A name that is not found gives a negative index, which falls back to part 0.
      const int index = std::max(obj->GetIndexByName(part), 0);
      const K5MotionTracker tracker{obj->GetMotion(index), obj->GetBlendMotion(index)};
      // A failed call may have written to base, so it is set back to the identity.
      if (!Motion_GetMatrix_Blend(&tracker, 0, &base)) base = Identity();
    }
    m = base * m;
  }
  if (extra) m = *extra * m;
  SetMatrix(m);
}

// The point a billboarded effect turns about: the mean place of the meshes' first bones, or the
// effect's own position when it has no meshes.
D3DXVECTOR3 K5DEffectX::RotationCentre() const {
  D3DXVECTOR3 centre;
  if (!MeanBoneTranslation(&centre)) centre = TranslationOf(m_world);
  return centre;
}

bool K5DEffectX::GetAnimationCenter(D3DXVECTOR3* out) { return MeanBoneTranslation(out); }

// Takes each mesh's bone 0 as its motion stands now, so the result can change with the frame.
// Bones at (0, 0, 0) and (10, 0, 4) give (5, 0, 2). A null out still tells whether there are
// meshes.
bool K5DEffectX::MeanBoneTranslation(D3DXVECTOR3* out) const {
  if (m_phyCount == 0) return false;
  D3DXVECTOR3 sum;
  for (uint32_t j = 0; j < m_phyCount; ++j) {
    D3DXMATRIX bone;
    Motion_GetMatrix(m_phy[j]->motion, 0, &bone);
    sum = sum + TranslationOf(bone);
  }
  if (out) *out = sum / static_cast<float>(m_phyCount);
  return true;
}

void K5DEffectX::Draw(bool advance, int srcBlend, int dstBlend, bool depthWrite, uint32_t step, int billboard,
                      const D3DXVECTOR3* centre) {
  // The inverse view matrix takes the camera's origin into the world, so its translation is the
  // camera's position.
  const D3DXVECTOR3 camera = TranslationOf(Camera_GetInverseViewMatrix());
  D3DXMATRIX toCamera = Identity();
  D3DXVECTOR3 c;
  if (billboard != 0) {
    toCamera = Effect_BillboardMatrix(TranslationOf(m_world), camera, billboard);
    // Mode 3 ignores the caller's centre. With billboard 0 c is not worked out, and the branches
    // that use it are not taken.
    c = centre && billboard != 3 ? *centre : RotationCentre();
  }
  K5_PIPE_RENDER_DESC pipe;
  pipe.srcBlend = BlendCodeToGL(srcBlend);
  pipe.dstBlend = BlendCodeToGL(dstBlend);
  pipe.depthWrite = depthWrite;
  pipe.cullFront = false;
  const GLenum src = pipe.srcBlend;
  const GLenum dst = pipe.dstBlend;

  Device_EnterShowMode(SHOWMODE_SHAPE, Shape_Prepare);
  for (uint32_t j = 0; j < m_shapeCount; ++j) {
    m_shapes[j]->motion = m_shapeMotions[j];
    Shape_Draw(m_shapes[j], &m_world, src, dst);
  }

  Device_EnterShowMode(SHOWMODE_PARTICLE, Ptcl_Prepare);
  // These systems hold their own state, so Draw itself can move them on. It does so after drawing
  // and by one frame, whatever step says; step goes to the meshes.
  for (uint32_t j = 0; j < m_ptclCount; ++j) {
    Ptcl_Draw(m_ptcl[j], m_world, src, dst);
    if (advance) Ptcl_NextFrame(m_ptcl[j], 1);
  }
  // Systems with ids draw only for a user who installed its states.
  for (uint32_t j = 0; j < m_ptcl2Count; ++j) {
    if (m_ptcl2[j]->states) Ptcl_Draw(m_ptcl2[j], m_world, src, dst);
  }
  for (uint32_t j = 0; j < m_ptcl3Count; ++j) {
    K5Ptcl3* p = m_ptcl3[j];
    if (!p->states) continue;
    // Systems of billboard type 3 or 4 stay under the plain world matrix even when the whole
    // effect is turned to the camera.
    if (billboard != 0 && p->billboardType != 3 && p->billboardType != 4)
      Ptcl_Draw(p, toCamera, src, dst, &c);
    else
      Ptcl_Draw(p, m_world, src, dst, nullptr);
  }

  CMyBitmap::PrepareModel();
  DrawMeshes(pipe, toCamera, c, camera, billboard, step);
  D3DXMatrixIdentity(&m_world);
}

// Gives each mesh a world matrix, computes its pose and draws it. The three billboard kinds in the
// first branch face the camera one by one, each at its own bone; the others take the effect's
// matrix as a whole.
void K5DEffectX::DrawMeshes(const K5_PIPE_RENDER_DESC& pipe, const D3DXMATRIX& toCamera, const D3DXVECTOR3& c,
                            const D3DXVECTOR3& camera, int billboard, uint32_t step) {
  K5_TEX_SHADER_DESC shader;
  shader.mixMode = 4;
  const D3DXVECTOR3 minusC = c * -1.0f;

  for (uint32_t j = 0; j < m_phyCount; ++j) {
    K5Phy* mesh = m_phy[j];
    if (!mesh->motion) continue;
    const uint32_t mode = mesh->billboard;
    if (mode == PHY_BILB || mode == PHY_BIB2 || mode == PHY_BIB4) {
      // The bone places the mesh, the camera turns it, the bone's rotation
      // stays in R (skinning runs with bones at the identity).
      D3DXMATRIX a;
      Motion_GetMatrix(mesh->motion, 0, &a);
      D3DXMATRIX r = a;
      // Clearing the fourth row leaves the bone's rotation and scale. Its translation is already
      // in a, and keeping it here would apply it twice.
      r._41 = r._42 = r._43 = 0.0f;
      if (billboard != 0 && mode != PHY_BIB4) {
        // Turns the bone's place about c: move c to the origin, apply toCamera, move back.
        // toCamera also carries the effect's position, so with the effect at (100, 0, 0) and c at
        // (5, 0, 0) a bone at c ends at (105, 0, 0).
        AddTranslation(a, minusC);
        a = a * toCamera;
        AddTranslation(a, c);
      } else {
        a = a * m_world;
      }
      // Only the translation of a is used; the facing is worked out anew from that point. PHY_BIB4
      // turns by mode 1, while the other two pass their own value on as the mode.
      mesh->world = r * Effect_BillboardMatrix(TranslationOf(a), camera, mode == PHY_BIB4 ? 1 : static_cast<int>(mode));
      Phy_SetStepCount(mesh, step);
      Phy_Calculate_CPU(mesh, false, false);
    } else {
      // The same turn about c, without the bone, as this matrix places the mesh as a whole.
      // PHY_BIB3 keeps the plain world matrix even in a billboarded draw.
      if (billboard != 0 && mode != PHY_BIB3) {
        D3DXMATRIX toCentre = Identity();
        AddTranslation(toCentre, minusC);
        mesh->world = toCentre * toCamera;
        AddTranslation(mesh->world, c);
      } else {
        mesh->world = m_world;
      }
      Phy_SetStepCount(mesh, step);
      Phy_Calculate(mesh, false);
    }
    Phy_DrawNormal(mesh, &m_material, &shader, &pipe, nullptr);
    Phy_ClearMatrix(mesh);
  }
}

void K5DEffectX::SetTexture(K5DTexture* texture) {
  if (!texture) return;
  const int id = texture->GetTexID();
  // A negative id leaves the textures now in use in place.
  if (id >= 0) SetTexture(id);
}

void K5DEffectX::SetTexture(int id) {
  for (uint32_t j = 0; j < m_shapeCount; ++j) m_shapes[j]->textureId = id;
  for (uint32_t j = 0; j < m_ptclCount; ++j) m_ptcl[j]->textureId = id;
  for (uint32_t j = 0; j < m_ptcl2Count; ++j) m_ptcl2[j]->textureId = id;
  for (uint32_t j = 0; j < m_ptcl3Count; ++j) m_ptcl3[j]->textureId = id;
  for (uint32_t j = 0; j < m_phyCount; ++j) Phy_ChangeTexture(m_phy[j], id);
}

// The vertex pairs themselves are left as they are; the restart flag and the zero write position
// mark the ribbon as starting afresh.
void K5DEffectX::ResetShape() {
  for (uint32_t j = 0; j < m_shapeCount; ++j) {
    m_shapes[j]->restart = true;
    m_shapes[j]->writePos = 0;
  }
}

void K5DEffectX::Move(float x, float y, float z) { Common_Translate(&m_world, x, y, z); }
void K5DEffectX::Rotate(float x, float y, float z) { Common_Rotate(&m_world, x, y, z); }
void K5DEffectX::Scale(float x, float y, float z) { Common_Scale(&m_world, x, y, z); }

void K5DEffectX::SetColor(uint32_t argb) {
  // Splits the packed colour into floats from 0 to 1: 0x80FF0000 gives an alpha of about 0.5, red
  // 1, and green and blue 0. Phy_SetColor takes the alpha first.
  const D3DXCOLOR c(argb);
  for (uint32_t j = 0; j < m_phyCount; ++j) Phy_SetColor(m_phy[j], c.a, c.r, c.g, c.b);
}

// The index counts the PTCL systems alone, not those with ids, and one out of range is ignored.
void K5DEffectX::SetPtclCurFrame(uint32_t i, uint32_t frame) {
  if (i < m_ptclCount) Ptcl_SetFrame(m_ptcl[i], frame);
}

uint32_t K5DEffectX::GetPtclFrames(uint32_t i) { return i < m_ptclCount ? m_ptcl[i]->frameCount : 0; }

void K5DEffectX::SetPhyCurFrame(uint32_t i, uint32_t frame) {
  if (i < m_phyCount) Phy_SetFrame(m_phy[i], frame);
}

uint32_t K5DEffectX::GetPhyFrames(uint32_t i) { return i < m_phyCount ? MotionFrames(m_phy[i]->motion) : 0; }

// The longest length among all kinds: a particle system of 30 frames beside a mesh motion of 45
// gives 45. An empty effect, or one whose meshes and ribbons have no motion, adds nothing and can
// give 0.
uint32_t K5DEffectX::GetMaxFrames() {
  uint32_t most = 0;
  for (uint32_t j = 0; j < m_ptclCount; ++j) most = std::max(most, m_ptcl[j]->frameCount);
  for (uint32_t j = 0; j < m_ptcl2Count; ++j) most = std::max(most, m_ptcl2[j]->frameCount);
  for (uint32_t j = 0; j < m_ptcl3Count; ++j) most = std::max(most, m_ptcl3[j]->frameCount);
  for (uint32_t j = 0; j < m_phyCount; ++j) most = std::max(most, MotionFrames(m_phy[j]->motion));
  for (uint32_t j = 0; j < m_shapeCount; ++j) {
    if (m_shapes[j]->motion) most = std::max(most, m_shapes[j]->motion->frameCount);
  }
  return most;
}

// Hands the same number to each object, though their lengths may differ.
void K5DEffectX::SetFrame(uint32_t frame) {
  for (uint32_t j = 0; j < m_ptclCount; ++j) Ptcl_SetFrame(m_ptcl[j], frame);
  for (uint32_t j = 0; j < m_ptcl2Count; ++j) Ptcl_SetFrame(m_ptcl2[j], frame);
  for (uint32_t j = 0; j < m_ptcl3Count; ++j) Ptcl_SetFrame(m_ptcl3[j], frame);
  for (uint32_t j = 0; j < m_phyCount; ++j) Phy_SetFrame(m_phy[j], frame);
  for (uint32_t j = 0; j < m_shapeCount; ++j) Shape_SetFrame(m_shapes[j], frame);
}

std::unique_ptr<K5ShapeInfo> K5DEffectX::CreateShapeInfo() {
  if (m_shapeCount == 0) return nullptr;
  auto info = std::make_unique<K5ShapeInfo>();
  info->shapes.resize(m_shapeCount);
  for (uint32_t i = 0; i < m_shapeCount; ++i) {
    if (!ShapeSlotPresent(m_shapes[i], __LINE__)) continue;
    // Sizes the pairs to match the shape but copies no content; BackupShapeInfo fills them. The
    // size matters because ShapeInfoFits refuses a block whose pair counts differ.
    info->shapes[i].pairs.assign(m_shapes[i]->pairs.size(), K5ShapePair{});
  }
  return info;
}

bool K5DEffectX::ShapeInfoFits(const K5ShapeInfo* info, const char* operation) const {
  bool fits = info->shapes.size() == m_shapeCount;
  // Testing fits first ends the loop before a block with too few shapes is indexed. An empty slot
  // passes, since the copying skips it as well.
  for (uint32_t i = 0; fits && i < m_shapeCount; ++i) {
    fits = !m_shapes[i] || info->shapes[i].pairs.size() == m_shapes[i]->pairs.size();
  }
  if (!fits) LogMsg("%s: the shape state block was made for another effect.", operation);
  return fits;
}

// Copies the ribbons' current state out to the user's block; to keep a user's trail going, call it
// after that user's draw and before another user's state is restored.
void K5DEffectX::BackupShapeInfo(K5ShapeInfo* info) {
  if (!info || !ShapeInfoFits(info, "BackupShapeInfo")) return;
  for (uint32_t i = 0; i < m_shapeCount; ++i) {
    const K5Shape* shape = m_shapes[i];
    if (!ShapeSlotPresent(shape, __LINE__)) continue;
    K5ShapeState& state = info->shapes[i];
    state.pairs = shape->pairs;
    state.writePos = shape->writePos;
    state.restart = shape->restart;
    state.prevA = shape->prevA;
    state.prevB = shape->prevB;
  }
}

// The pairs are replaced as a whole, which keeps their number because the fit was checked first.
// In a ring of 64 pairs a write position of 70 comes back as 6, and a shape with no pairs gets 0,
// which avoids a division by zero.
void K5DEffectX::RestoreShapeInfo(const K5ShapeInfo* info) {
  if (!info || !ShapeInfoFits(info, "RestoreShapeInfo")) return;
  for (uint32_t i = 0; i < m_shapeCount; ++i) {
    K5Shape* shape = m_shapes[i];
    if (!ShapeSlotPresent(shape, __LINE__)) continue;
    const K5ShapeState& state = info->shapes[i];
    shape->pairs = state.pairs;
    // A write position from the block is kept inside this shape's ring.
    shape->writePos = shape->pairCount ? state.writePos % shape->pairCount : 0;
    shape->restart = state.restart;
    shape->prevA = state.prevA;
    shape->prevB = state.prevB;
  }
}

std::unique_ptr<K5PtclInfo> K5DEffectX::CreatePtclInfo() { return Ptcl_CreateInfo(static_cast<int>(m_ptcl2Count)); }

std::unique_ptr<K5Ptcl3Info> K5DEffectX::CreatePtcl3Info() {
  return Ptcl3_CreateInfo(static_cast<int>(m_ptcl3Count));
}

void K5DEffectX::SetPtclInfo(K5PtclInfo* info) { InstallStates(info, m_ptcl2, m_ptcl2Count, "SetPtclInfo"); }

void K5DEffectX::SetPtcl3Info(K5Ptcl3Info* info) { InstallStates(info, m_ptcl3, m_ptcl3Count, "SetPtcl3Info"); }

// Gravity and the external speed reach the PTC3 systems alone; the other two particle kinds are
// not touched.
void K5DEffectX::SetGravity(const D3DXVECTOR3& gravity) {
  for (uint32_t j = 0; j < m_ptcl3Count; ++j) Ptcl3_SetGravity(m_ptcl3[j], gravity);
}

void K5DEffectX::SetExternalSpeed(const D3DXVECTOR3& speed) {
  for (uint32_t j = 0; j < m_ptcl3Count; ++j) Ptrl3_SetExternalSpeed(m_ptcl3[j], speed);
}
