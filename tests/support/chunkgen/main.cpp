// chunkgen: writes the engine's chunked 3-D files with the test support's
// writer, for the snapshot tool and as fuzz seeds.
//
//   chunkgen model FILE [HALF_SIZE]       the sample square model
//   chunkgen motion FILE [FRAMES] [LIFT]  its two-bone motion
//   chunkgen effect FILE [FRAMES]         the sample effect
//   chunkgen seeds DIR                    seeds of the chunk3d fuzz target
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChunkWriter.h"
#include "EffectChunkWriter.h"

namespace {

namespace chunk = testsupport::chunk;

// Binary mode keeps newline bytes in the data as they are on every platform. A file that cannot be
// opened leaves the stream failed, so the write does nothing and the result is false.
bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

chunk::Mesh Triangle(const std::string& tag, const std::string& name) {
  chunk::Mesh mesh;
  mesh.tag = tag;
  mesh.name = name;
  chunk::Vertex a, b, c;
  b.x = 1, b.bone0 = 1;
  // This corner is shared half and half between its two bones, so a seed also covers blended
  // weights.
  c.z = 1, c.bone1 = 1, c.weight0 = 0.5f, c.weight1 = 0.5f;
  mesh.vertices = {a, b, c};
  mesh.firstGroupVertices = 1;
  mesh.triangles = {{{0, 1, 2}}};
  return mesh;
}

// A motion of two bones over four frames. The encoding picks the layout of a bone's record; any
// name but ZKEY and XKEY, the empty one too, gets a whole matrix.
chunk::Motion TwoKeys(const std::string& encoding) {
  chunk::Motion motion;
  motion.encoding = encoding;
  motion.bones = 2;
  motion.frames = 4;
  motion.morphs = 1;
  std::vector<float> record;
  if (encoding == "ZKEY") {
    // Four numbers of unit length (squared, 0.146 + 0.854 = 1), then the translation 1, 2, 3 that
    // the other layouts carry too.
    record = {0, 0, 0.38268343f, 0.9238795f, 1, 2, 3};
  } else if (encoding == "XKEY") {
    record = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
  } else {
    const chunk::Matrix m = chunk::Translation(1, 2, 3);
    record.assign(m.begin(), m.end());
  }
  // Keys stand at the first and last frame only, with one record for both bones, so frames 1 and 2
  // have no key of their own.
  for (uint32_t frame : {0u, 3u}) motion.keys.push_back({frame, {record, record}});
  return motion;
}

// Pairs of a file name and its bytes: well-formed files, some whose counts or indices contradict
// their contents, and one cut short.
std::vector<std::pair<std::string, std::string>> Seeds() {
  chunk::Shape shape;
  shape.lines = {{{{0, 0, 0}}, {{0, 1, 0}}}};
  shape.segments = 2;
  const std::string smot = chunk::ShapeMotionBody({chunk::Identity(), chunk::Translation(1, 0, 0)});

  chunk::Mesh keyed = Triangle("PHY2", "keyed");
  keyed.alphaKeys = {{0, 1.0f}, {3, 0.0f}};
  keyed.drawKeys = {{2, 0}};
  keyed.tileKeys = {{0, 1}, {2, 3}};
  keyed.tiles = 2;
  keyed.tail = chunk::StepTag(0.25f, 0) + "2SIDBIB2";
  chunk::Mesh morph = Triangle("PHY ", "morph");
  morph.tail = "BILB";
  chunk::Mesh dummy = Triangle("PHY4", "dummy");
  chunk::Mesh bone256 = Triangle("PHY3", "bone");
  // 256 is the first bone number that does not fit in a byte.
  bone256.vertices[2].bone1 = 256;
  chunk::Mesh pastEnd = Triangle("PHY3", "index");
  // The mesh has vertices 0 to 2, so index 3 is the first one past the end.
  pastEnd.triangles[0][1] = 3;
  chunk::Mesh hugeCount = Triangle("PHY3", "huge");
  // The largest signed 32-bit number as a count, while the mesh still holds three vertices.
  hugeCount.vertexCount1 = 0x7FFFFFFF;
  chunk::Motion bones1001 = TwoKeys("KKEY");
  // Each key still carries records for two bones only.
  bones1001.bones = 1001;
  chunk::Motion lyingKeys = TwoKeys("ZKEY");
  // Announces 65535 keys where two follow.
  lyingKeys.keyCount = 0xFFFF;

  const std::string mixed = chunk::File({{"PHY3", chunk::MeshBody(Triangle("PHY3", "body"))},
                                         {"PHY2", chunk::MeshBody(keyed)},
                                         {"MOTI", chunk::MotionBody(TwoKeys("KKEY"))},
                                         {"MOTI", chunk::MotionBody(TwoKeys("ZKEY"))},
                                         {"SHAP", chunk::ShapeBody(shape)},
                                         {"SMOT", smot}});
  // Without its last 30 bytes the file ends before its contents do.
  const std::string cut = mixed.substr(0, mixed.size() - 30);
  return {
      {"mixed", mixed},
      {"layouts", chunk::File({{"PHY ", chunk::MeshBody(morph)},
                               {"PHY4", chunk::MeshBody(dummy)},
                               {"MOTI", chunk::MotionBody(TwoKeys("XKEY"))},
                               {"MOTI", chunk::MotionBody(TwoKeys(""))}})},
      {"sample", chunk::SampleModelFile(100) + chunk::SampleMotionFile(10, 100).substr(16)},
      {"hostile_mesh", chunk::File({{"PHY3", chunk::MeshBody(bone256)},
                                    {"PHY3", chunk::MeshBody(pastEnd)},
                                    {"PHY3", chunk::MeshBody(hugeCount)}})},
      {"hostile_motion", chunk::File({{"MOTI", chunk::MotionBody(bones1001)}, {"MOTI", chunk::MotionBody(lyingKeys)}})},
      {"cut", cut},
      {"faces", chunk::FacePropertyFile({{1, "ab", "\x03"}, {1, "", "\x04"}})},
  };
}

// Returns 2, so that a caller can tell a wrong command line from a failed write, which exits with
// 1.
int Usage() {
  std::fprintf(stderr,
               "usage: chunkgen model FILE [HALF_SIZE]\n"
               "       chunkgen motion FILE [FRAMES] [LIFT]\n"
               "       chunkgen effect FILE [FRAMES]\n"
               "       chunkgen seeds DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  const std::string out = argv[2];
  if (what == "model") {
    const float size = argc > 3 ? std::strtof(argv[3], nullptr) : 100.0f;
    return Write(out, chunk::SampleModelFile(size)) ? 0 : 1;
  }
  if (what == "motion") {
    const long frames = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10;
    const float lift = argc > 4 ? std::strtof(argv[4], nullptr) : 100.0f;
    // Text that is no number reads as 0 and is refused here, as in "motion FILE abc". The check
    // comes before the cast, which would turn -1 into 4294967295.
    if (frames < 1) return Usage();
    return Write(out, chunk::SampleMotionFile(static_cast<uint32_t>(frames), lift)) ? 0 : 1;
  }
  if (what == "effect") {
    const long frames = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 30;
    // Both ends are accepted: 2 and 10000 pass, 1 and 10001 do not.
    if (frames < 2 || frames > 10000) return Usage();
    return Write(out, testsupport::SampleEffectFile(static_cast<uint32_t>(frames))) ? 0 : 1;
  }
  if (what == "seeds") {
    std::error_code ec;
    // A directory that already exists is no error. With the error code passed in, a failure does
    // not throw; it shows when the first seed cannot be written.
    std::filesystem::create_directories(out, ec);
    for (const auto& seed : Seeds()) {
      // Stops at the first failure; seeds written before it stay.
      if (!Write(out + "/" + seed.first, seed.second)) return 1;
    }
    return 0;
  }
  return Usage();
}
