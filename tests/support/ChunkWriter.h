#pragma once
// Writes the engine's chunked 3-D data files from the field tables of their
// format, independently of the loaders: a 16-byte file head, then chunks of
// a 4-character tag, a 32-bit little-endian body length and the body. Mesh
// ("PHY ", "PHY2", "PHY3", "PHY4"), motion ("MOTI", four key encodings),
// ribbon shape ("SHAP") and shape motion ("SMOT") bodies, and face-property
// files. Counts can be overridden to write bodies that lie.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {
namespace chunk {

using Matrix = std::array<float, 16>;  // row after row

Matrix Identity();
Matrix Translation(float x, float y, float z);
Matrix Scaling(float x, float y, float z);
// The rotation about the z axis by radians, rows (c, s, 0, 0), (-s, c, 0, 0).
Matrix RotationZ(float radians);

// Little-endian appenders.
void PutU16(std::string& out, uint16_t value);
void PutU32(std::string& out, uint32_t value);
void PutF32(std::string& out, float value);

struct Vertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
  uint32_t colour = 0xFFFFFFFF;
  uint32_t bone0 = 0, bone1 = 0;
  float weight0 = 1, weight1 = 0;
  float nx = 0, ny = 0, nz = 1;
};

struct Mesh {
  std::string tag = "PHY3";  // the vertex layout follows the tag
  std::string name = "mesh";
  std::vector<Vertex> vertices;
  size_t firstGroupVertices = SIZE_MAX;  // vertices in the first group; the rest in the second
  std::vector<std::array<uint16_t, 3>> triangles;
  size_t firstGroupTriangles = SIZE_MAX;
  std::string textureName = "texture.png";
  std::array<float, 3> boxA{{-1, -1, -1}};  // written as the minimum
  std::array<float, 3> boxB{{1, 1, 1}};     // written as the maximum
  Matrix initial = Identity();
  uint32_t tiles = 1;
  std::vector<std::pair<uint32_t, float>> alphaKeys;    // frame, alpha
  std::vector<std::pair<uint32_t, int32_t>> drawKeys;   // frame, flag
  std::vector<std::pair<uint32_t, int32_t>> tileKeys;   // frame, tile
  std::string tail;  // optional tags (and anything else) after the key tracks
  // Written in place of the true counts when set.
  std::optional<uint32_t> nameLength, vertexCount1, triangleCount1, textureNameLength, alphaKeyCount;
};

std::string MeshBody(const Mesh& mesh);
// The optional scroll tag with its two values.
std::string StepTag(float u, float v);

struct MotionKey {
  uint32_t frame = 0;
  // Per bone, its record in the encoding: 16 floats ("KKEY" and no tag),
  // 7 floats ("ZKEY": quaternion x, y, z, w and translation), 12 floats
  // ("XKEY": the first three columns of the four rows).
  std::vector<std::vector<float>> bones;
};

struct Motion {
  std::string encoding = "KKEY";  // "KKEY", "ZKEY", "XKEY", or "" for a key per frame
  uint32_t bones = 1;
  uint32_t frames = 1;
  std::vector<MotionKey> keys;  // with no tag, one per frame in order
  uint32_t morphs = 0;          // morph weights (zeros) after the keys
  // Written in place of keys.size() and morphs (no weights follow then).
  std::optional<uint32_t> keyCount, morphCount;
};

std::string MotionBody(const Motion& motion);
// Every bone of every key holds the same matrix: a one-key (per frame
// encoding: every frame) motion.
Motion UniformMotion(uint32_t bones, uint32_t frames, const Matrix& m);

struct Shape {
  std::string name = "trail";
  std::vector<std::vector<std::array<float, 3>>> lines;
  std::string textureName = "trail.png";
  uint32_t segments = 1;
};

std::string ShapeBody(const Shape& shape);
std::string ShapeMotionBody(const std::vector<Matrix>& frames);

struct FaceMesh {
  uint32_t triangles = 0;
  std::string skipped;      // the block of its own length that readers skip
  std::string properties;   // one byte per triangle
};

std::string FacePropertyFile(const std::vector<FaceMesh>& meshes, std::optional<uint16_t> meshCount = {});

// A whole file: the head and the chunks (tag, body) in order.
std::string File(const std::vector<std::pair<std::string, std::string>>& chunks);

// A small skinned model: one square mesh "body" of two triangles in the x-z
// plane around the origin (facing the game camera), half-size size, its
// bottom-left corner on bone 1 and its bottom-right corner halfway between
// bones 0 and 1.
std::string SampleModelFile(float size);
// Its motion: keys at frame 0 (both bones still) and at the last frame
// (bone 1 moved up the screen, -z, by lift).
std::string SampleMotionFile(uint32_t frames, float lift);

}  // namespace chunk
}  // namespace testsupport
