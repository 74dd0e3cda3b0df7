#pragma once
// Skinned meshes: the body of a "PHY ", "PHY2", "PHY3" or "PHY4" chunk,
// skinned on the CPU by skeletal motions into a write-only vertex buffer,
// faded, hidden and re-textured by their key tracks, drawn with OpenGL ES 1.1
// (two-texture blending, planar shadow) and probed with rays. Plain
// functions over plain records; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/3d/K5Key.h"
#include "engine/3d/K5Motion.h"
#include "engine/D3DMath.h"

class CChunkReader;
class IPhyLoadConfig;

// Bone matrix tables hold this many matrices; bone ids must stay below.
constexpr uint32_t kPhyBoneTableSize = 256;

// A vertex in memory (52 bytes). The colour is kept but not drawn.
struct K5PhyVertex {
  float pos[3];
  float u, v;
  uint32_t color;
  uint32_t bone[2];
  float weight[2];
  float normal[3];  // zero when the chunk has none
};
static_assert(sizeof(K5PhyVertex) == 52, "vertex record is 52 bytes");

// Buffers carry 20 bytes per vertex: x, y, z, u, v.
constexpr int kPhyBufferStride = 20;

enum PhyBillboard : uint32_t { PHY_BILLBOARD_NONE = 0, PHY_BILB = 1, PHY_BIB2 = 2, PHY_BIB3 = 3, PHY_BIB4 = 4 };

struct K5Phy {
  K5Phy();

  std::string name;
  bool hasNormals = false;
  bool twoSided = false;  // drawn without face culling
  bool draw = true;       // set each frame by the draw track
  uint32_t vertexCount = 0;
  std::vector<K5PhyVertex> vertices;  // empty for a dummy mesh
  unsigned vertexBuffer = 0;
  uint32_t triangleCount = 0;
  std::vector<uint16_t> indices;  // 3 per triangle
  unsigned indexBuffer = 0;
  int textureId = -1;     // slot in the texture table
  int mixTextureId = -1;  // second texture
  D3DXVECTOR3 boxMin;
  D3DXVECTOR3 boxMax;
  K5Motion* motion = nullptr;       // not owned
  K5Motion* blendMotion = nullptr;  // not owned
  float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // r, g, b, a
  K5Key keys;
  // The world matrix places the mesh; its shadow is drawn with
  // preShadow * shadow projection * postShadow.
  D3DXMATRIX preShadow;
  D3DXMATRIX postShadow;
  D3DXMATRIX world;
  uint32_t textureTiles = 1;  // tiles per row and per column of an atlas
  uint32_t stepCount = 0;     // texture scrolling steps so far
  float stepU = 0.0f;
  float stepV = 0.0f;
  uint32_t billboard = PHY_BILLBOARD_NONE;
  std::vector<uint8_t> faceProperties;  // one per triangle, or empty
  std::vector<uint32_t> usedBones;      // ascending
  bool counted = false;                 // counted in g_nPhyCount
};

// Loaded meshes, for statistics.
extern int g_nPhyCount;

// Creates and loads a mesh from a chunk body. hasNormals and hasMorph give
// the vertex layout ("PHY " no normals and morph positions, "PHY2" both,
// "PHY3" normals, "PHY4" neither). A mesh whose name the config calls a
// dummy keeps counts, box, tiles, keys and tags only. A body that is short,
// lies about a count, indexes past its vertices or names a bone id of 256 or
// more is refused: false and the pointer null. flag is not read.
bool Phy_Load(K5Phy** phy, CChunkReader& body, IPhyLoadConfig* config, bool hasNormals, bool flag, bool hasMorph);
// Reads the rest of a body after its name as a dummy mesh.
bool Phy_LoadDummy(K5Phy* phy, CChunkReader& body, bool hasNormals, bool flag, bool hasMorph);
void Phy_Unload(K5Phy** phy);
void Phy_Clear(K5Phy* phy);
// A two-sided mesh of n unshared triangles and no motion (3n positions;
// uvs and normals may be null). Null when n is 0 or too large for 16-bit
// indices.
K5Phy* Phy_DynamicCreate(uint32_t n, const D3DXVECTOR3* positions, const D3DXVECTOR2* uvs,
                         const D3DXVECTOR3* normals);

void Phy_NextFrame(K5Phy* phy, uint32_t step);
void Phy_SetFrame(K5Phy* phy, uint32_t frame);
void Phy_SetBlendFrame(K5Phy* phy, uint32_t frame);
void Phy_SetStepCount(K5Phy* phy, uint32_t n);
void Phy_SetColor(K5Phy* phy, float a, float r, float g, float b);
void Phy_ClearMatrix(K5Phy* phy);
void Phy_Muliply(K5Phy* phy, const D3DXMATRIX* m);
void Phy_ChangeTexture(K5Phy* phy, int id);
void Phy_ChangeMixTexture(K5Phy* phy, int id);

// One property byte per triangle; false (and no table) for a null mesh or
// fewer bytes than triangles.
bool Phy_LoadFaceProperty(K5Phy* phy, CChunkReader& file);
uint8_t Phy_GetFaceProperty(const K5Phy* phy, int triangle);
uint32_t Phy_CalcuMemSize(const K5Phy* phy);

// Runs the key tracks and skins the vertices into the vertex buffer. A mesh
// without a motion is left as it is (drawn from its static buffer).
bool Phy_Calculate(K5Phy* phy, bool withLight);
bool Phy_Calculate_CPU(K5Phy* phy, bool useMotion, bool withLight);

// Nearest triangle hit by the ray: with useMotion and a motion, over the
// animated positions; otherwise over the stored ones, once the ray meets
// the bounding box.
bool Phy_ProbeIntersection(K5Phy* phy, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, bool useMotion,
                           float* dist, int* face);
// The box test of the static probe: whether the ray meets the mesh's
// bounding box, which need not lie ahead of the origin.
bool Phy_RayMeetsBox(const K5Phy* phy, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir);
