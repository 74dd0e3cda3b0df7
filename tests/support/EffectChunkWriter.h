#pragma once
// Writes particle chunk bodies ("PTCL", "PTCX", "PTC3") field by field from
// the file layout, independently of the engine's loaders, so tests and fuzz
// seeds can describe particle systems in a few lines. Whole effect and scene
// files are chunk::File of these bodies and the mesh, motion and ribbon
// bodies of ChunkWriter.h.
#include <cstdint>
#include <string>
#include <vector>

#include "ChunkWriter.h"

namespace testsupport {

using Matrix16 = chunk::Matrix;  // row after row, translation in row 4
inline Matrix16 IdentityMatrix16() { return chunk::Identity(); }
inline Matrix16 TranslationMatrix16(float x, float y, float z) { return chunk::Translation(x, y, z); }

struct PtclParticle {
  uint16_t id = 0;  // written for "PTCX" and "PTC3" only
  float x = 0, y = 0, z = 0;
  float life = 0;
  float size = 1;
};

struct PtclFrameSpec {
  std::vector<PtclParticle> particles;
  Matrix16 matrix = IdentityMatrix16();
};

// The fields of a "PTC3" head after the tiles per row; defaults as a system
// without fades, rotation or motion.
struct Ptcl3Head {
  uint8_t billboard = 0;
  uint8_t keepEmission = 0;
  float rotationBase = 0, rotationRange = 0;
  float systemAlphaStart = 1, systemAlphaMiddle = 1, systemAlphaEnd = 1;
  uint32_t fadeInEndFrame = 0;
  uint32_t fadeOutStartFrame = 0xFFFFFFFFu;
  float particleAlphaBirth = 1, particleAlphaMiddle = 1, particleAlphaDeath = 1;
  float particleFadeInEnd = 0, particleFadeOutStart = 1;
};

struct PtclSpec {
  std::string tag = "PTCL";  // "PTCL", "PTCX" or "PTC3"
  uint32_t tilesPerRow = 1;
  Ptcl3Head third;  // "PTC3" only
  uint32_t maxParticles = 16;
  std::vector<PtclFrameSpec> frames;
};

std::string PtclBody(const PtclSpec& spec);
// A system of one particle (id 1) at (x, y, z) in each of `frames` frames.
PtclSpec OneParticle(const std::string& tag, float x, float y, float z, float size, int frames = 1);

// A "PHY3" square in the y = 0 plane from (left, top) to (right, bottom) in
// x and z, on bone 0 and facing the game camera (which looks along +y with
// -z up the screen), its triangles counter-clockwise on the screen.
std::string SquareMeshBody(const std::string& name, float left, float top, float right, float bottom);
// A motion of one bone holding m in every one of `frames` frames.
std::string StillMotionBody(uint32_t frames, const Matrix16& m = chunk::Identity());
// A ribbon of one segment from a to b, each (x, y, z).
std::string SegmentShapeBody(const std::array<float, 3>& a, const std::array<float, 3>& b, uint32_t segments = 2);

// The rotation about the y axis by radians (turning x towards -z, as the
// game camera sees it: counter-clockwise on the screen).
Matrix16 RotationY(float radians);

// A sample effect of `frames` frames (at least 2) around its origin, as the
// game camera sees it: a square mesh crossing from left to right, a ribbon
// sweeping a ring, a plain system of particles spreading in a circle and a
// third-variant system of turning, falling particles that fade in and out.
std::string SampleEffectFile(uint32_t frames);

}  // namespace testsupport
