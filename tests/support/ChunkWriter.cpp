/*
 * Builds binary model, motion, shape and face property data in memory, so tests can hand readers
 * exact bytes. The Put helpers append to one string, low byte first, and the Body functions write
 * a chunk's fields in file order. File then puts a header in front and gives each body a tag and a
 * size. Optional counts and lengths replace only the number written, never the data, so a body can
 * announce more or less than it holds. FacePropertyFile has its own layout without that framing,
 * and the two Sample functions run the whole path.
 */
#include "ChunkWriter.h"

#include <cmath>
#include <cstring>

namespace testsupport {
namespace chunk {
namespace {

void PutFloats(std::string& out, const float* values, size_t count) {
  for (size_t i = 0; i < count; ++i) PutF32(out, values[i]);
}

// The length is a 32-bit prefix and no terminator follows. A given length changes the prefix
// alone; the whole text is still written.
void PutText(std::string& out, const std::string& text, std::optional<uint32_t> length) {
  PutU32(out, length ? *length : static_cast<uint32_t>(text.size()));
  out += text;
}

// The tag decides the record size: 40 bytes in common, 76 for "PHY ", 88 for "PHY2" and 52 for
// "PHY3". The trailing space in "PHY " counts, since the comparison is exact.
void PutVertex(std::string& out, const std::string& tag, const Vertex& v) {
  const float pos[3] = {v.x, v.y, v.z};
  PutFloats(out, pos, 3);
  if (tag == "PHY " || tag == "PHY2") {
    // Three further positions that readers skip: values no real vertex has,
    // so a reader that keeps them shows at once.
    for (int i = 0; i < 9; ++i) PutF32(out, 1.0e9f);
  }
  PutF32(out, v.u);
  PutF32(out, v.v);
  PutU32(out, v.colour);
  PutU32(out, v.bone0);
  PutU32(out, v.bone1);
  PutF32(out, v.weight0);
  PutF32(out, v.weight1);
  if (tag == "PHY2" || tag == "PHY3") {
    const float normal[3] = {v.nx, v.ny, v.nz};
    PutFloats(out, normal, 3);
  }
}

// Every key takes 16 bytes, and the parameters are named by byte offset. Each track keeps its
// value in a different slot and fills the others with markers, so a reader using the wrong offset
// gets a conspicuous number.
void PutKey(std::string& out, uint32_t frame, uint32_t at4, uint32_t at8, uint32_t at12) {
  PutU32(out, frame);
  PutU32(out, at4);
  PutU32(out, at8);
  PutU32(out, at12);
}

// Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000.
uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

}  // namespace

Matrix Identity() { return Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

// The offsets sit in elements 12 to 14, which suits points multiplied as row vectors from the
// left.
Matrix Translation(float x, float y, float z) {
  Matrix m = Identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Matrix Scaling(float x, float y, float z) {
  Matrix m = Identity();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

// Follows the same row-vector layout as Translation: a quarter turn takes (1, 0, 0) to (0, 1, 0).
Matrix RotationZ(float radians) {
  Matrix m = Identity();
  const float c = std::cos(radians), s = std::sin(radians);
  m[0] = c;
  m[1] = s;
  m[4] = -s;
  m[5] = c;
  return m;
}

void PutU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
  // Shifting makes the byte order independent of the host: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutF32(std::string& out, float value) { PutU32(out, FloatBits(value)); }

std::string MeshBody(const Mesh& mesh) {
  std::string out;
  PutText(out, mesh.name, mesh.nameLength);
  PutU32(out, 0);  // a value readers do not use
  // Vertices are stored in one run but counted as two groups. The clamp keeps the second count
  // from wrapping below zero: with 4 vertices, a first group of 2 gives 2 and 2, one of 10 gives 4
  // and 0.
  const size_t v1 = std::min(mesh.firstGroupVertices, mesh.vertices.size());
  PutU32(out, mesh.vertexCount1 ? *mesh.vertexCount1 : static_cast<uint32_t>(v1));
  PutU32(out, static_cast<uint32_t>(mesh.vertices.size() - v1));
  for (const Vertex& v : mesh.vertices) PutVertex(out, mesh.tag, v);
  const size_t t1 = std::min(mesh.firstGroupTriangles, mesh.triangles.size());
  // An overridden first count leaves the second as it was, so the two need not add up to the
  // triangles written.
  PutU32(out, mesh.triangleCount1 ? *mesh.triangleCount1 : static_cast<uint32_t>(t1));
  PutU32(out, static_cast<uint32_t>(mesh.triangles.size() - t1));
  for (const auto& t : mesh.triangles) {
    for (uint16_t index : t) PutU16(out, index);
  }
  PutText(out, mesh.textureName, mesh.textureNameLength);
  PutFloats(out, mesh.boxA.data(), 3);
  PutFloats(out, mesh.boxB.data(), 3);
  PutFloats(out, mesh.initial.data(), 16);
  PutU32(out, mesh.tiles);
  PutU32(out, mesh.alphaKeyCount ? *mesh.alphaKeyCount : static_cast<uint32_t>(mesh.alphaKeys.size()));
  for (const auto& k : mesh.alphaKeys) PutKey(out, k.first, FloatBits(k.second), 0xDEAD, 0xBEEF);
  PutU32(out, static_cast<uint32_t>(mesh.drawKeys.size()));
  for (const auto& k : mesh.drawKeys) PutKey(out, k.first, 0xDEAD, static_cast<uint32_t>(k.second), 0xBEEF);
  PutU32(out, static_cast<uint32_t>(mesh.tileKeys.size()));
  for (const auto& k : mesh.tileKeys) PutKey(out, k.first, 0xDEAD, 0xBEEF, static_cast<uint32_t>(k.second));
  out += mesh.tail;
  return out;
}

std::string StepTag(float u, float v) {
  std::string out = "STEP";
  PutF32(out, u);
  PutF32(out, v);
  return out;
}

// Without an encoding no key count is written, so an overridden keyCount has no effect there.
std::string MotionBody(const Motion& motion) {
  std::string out;
  PutU32(out, motion.bones);
  PutU32(out, motion.frames);
  const uint32_t keyCount = motion.keyCount ? *motion.keyCount : static_cast<uint32_t>(motion.keys.size());
  if (motion.encoding.empty()) {
    // Every frame is a key, stored bone by bone.
    for (uint32_t b = 0; b < motion.bones; ++b) {
      // Bones are the outer loop here, while encoded keys below hold all bones of one key
      // together. A key with too few bones adds nothing, which shortens the data.
      for (const MotionKey& key : motion.keys) {
        if (b < key.bones.size()) PutFloats(out, key.bones[b].data(), key.bones[b].size());
      }
    }
  } else {
    out += motion.encoding;
    PutU32(out, keyCount);
    for (const MotionKey& key : motion.keys) {
      if (motion.encoding == "KKEY") {
        PutU32(out, key.frame);
      } else {
        // Encodings other than "KKEY" store the frame in 16 bits, so numbers above 65535 lose
        // their high bits.
        PutU16(out, static_cast<uint16_t>(key.frame));
      }
      for (const auto& bone : key.bones) PutFloats(out, bone.data(), bone.size());
    }
  }
  if (motion.morphCount) {
    // An overridden count is written alone, with no morph data behind it.
    PutU32(out, *motion.morphCount);
  } else {
    PutU32(out, motion.morphs);
    // One zeroed 4-byte value per morph and frame: 2 morphs over 3 frames take 24 bytes.
    out.append(static_cast<size_t>(motion.morphs) * motion.frames * 4, '\0');
  }
  return out;
}

Motion UniformMotion(uint32_t bones, uint32_t frames, const Matrix& m) {
  Motion motion;
  // The empty encoding makes MotionBody store plain matrices, which is why each frame needs its
  // own key here.
  motion.encoding = "";
  motion.bones = bones;
  motion.frames = frames;
  for (uint32_t f = 0; f < frames; ++f) {
    MotionKey key;
    key.frame = f;
    key.bones.assign(bones, std::vector<float>(m.begin(), m.end()));
    motion.keys.push_back(key);
  }
  return motion;
}

std::string ShapeBody(const Shape& shape) {
  std::string out;
  PutText(out, shape.name, {});
  PutU32(out, static_cast<uint32_t>(shape.lines.size()));
  for (const auto& line : shape.lines) {
    PutU32(out, static_cast<uint32_t>(line.size()));
    for (const auto& p : line) PutFloats(out, p.data(), 3);
  }
  PutText(out, shape.textureName, {});
  PutU32(out, shape.segments);
  return out;
}

std::string ShapeMotionBody(const std::vector<Matrix>& frames) {
  std::string out;
  PutU32(out, static_cast<uint32_t>(frames.size()));
  for (const Matrix& m : frames) PutFloats(out, m.data(), 16);
  return out;
}

std::string FacePropertyFile(const std::vector<FaceMesh>& meshes, std::optional<uint16_t> meshCount) {
  std::string out;
  PutU16(out, meshCount ? *meshCount : static_cast<uint16_t>(meshes.size()));
  PutU16(out, 0);
  for (const FaceMesh& mesh : meshes) {
    PutU32(out, mesh.triangles);
    PutU16(out, 0);
    // Only the skipped block gets a stored length; the properties follow it with none.
    PutU16(out, static_cast<uint16_t>(mesh.skipped.size()));
    out += mesh.skipped;
    out += mesh.properties;
  }
  return out;
}

std::string File(const std::vector<std::pair<std::string, std::string>>& chunks) {
  std::string out = "K5 3D DATA FILE";
  // The text has 15 characters, so one zero byte fills the 16-byte header.
  out.resize(16, '\0');
  for (const auto& chunk : chunks) {
    std::string tag = chunk.first;
    // Tags take exactly four bytes: "PHY" is padded to "PHY ", a longer one is cut. MeshBody does
    // no such padding, so its mesh needs the full tag.
    tag.resize(4, ' ');
    out += tag;
    PutU32(out, static_cast<uint32_t>(chunk.second.size()));
    out += chunk.second;
  }
  return out;
}

std::string SampleModelFile(float size) {
  // Seen from the game camera (looking along +y, -z up on the screen) the
  // square's corners are A top left, B top right, C bottom right, D bottom
  // left; its triangles run counter-clockwise on the screen.
  Mesh mesh;
  mesh.tag = "PHY3";
  mesh.name = "body";
  mesh.textureName = "model.png";
  const float s = size;
  Vertex a, b, c, d;
  a.x = -s, a.z = -s, a.u = 0, a.v = 0;
  b.x = s, b.z = -s, b.u = 1, b.v = 0;
  c.x = s, c.z = s, c.u = 1, c.v = 1;
  d.x = -s, d.z = s, d.u = 0, d.v = 1;
  c.bone1 = 1, c.weight0 = 0.5f, c.weight1 = 0.5f;
  d.bone0 = 1;
  mesh.vertices = {a, b, c, d};
  // Splitting vertices 2 and 2, and triangles 1 and 1, leaves neither group empty. Indices run
  // through the whole vertex list, so the first triangle (D, C, B) already uses both groups.
  mesh.firstGroupVertices = 2;
  mesh.triangles = {{{3, 2, 1}}, {{3, 1, 0}}};
  mesh.firstGroupTriangles = 1;
  mesh.boxA = {{s, 0, s}};
  mesh.boxB = {{-s, 0, -s}};
  return File({{"PHY3", MeshBody(mesh)}});
}

std::string SampleMotionFile(uint32_t frames, float lift) {
  // Bone 0 stays; bone 1 lifts what it carries by lift at the last key.
  Motion motion;
  motion.encoding = "KKEY";
  motion.bones = 2;
  motion.frames = frames;
  const Matrix still = Identity();
  // Up is -z, hence the negated lift.
  const Matrix lifted = Translation(0, 0, -lift);
  motion.keys.push_back({0, {{still.begin(), still.end()}, {still.begin(), still.end()}}});
  // The last key falls on the last frame, 29 for 30 frames. The check for 0 stops the unsigned
  // subtraction from wrapping; with 0 or 1 frames both keys land on frame 0.
  motion.keys.push_back({frames ? frames - 1 : 0, {{still.begin(), still.end()}, {lifted.begin(), lifted.end()}}});
  return File({{"MOTI", MotionBody(motion)}});
}

}  // namespace chunk
}  // namespace testsupport
