#pragma once
// Writes particle chunk bodies ("PTCL", "PTCX", "PTC3") field by field from
// the file layout, independently of the engine's loaders, so tests and fuzz
// seeds can describe particle systems in a few lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using Matrix16 = std::array<float, 16>;  // row after row, translation in row 4
Matrix16 IdentityMatrix16();
Matrix16 TranslationMatrix16(float x, float y, float z);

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

// Little-endian appenders for hand-made bodies.
void PutU8(std::string& out, uint8_t v);
void PutU16(std::string& out, uint16_t v);
void PutU32(std::string& out, uint32_t v);
void PutF32(std::string& out, float v);

}  // namespace testsupport
