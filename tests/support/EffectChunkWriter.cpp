#include "EffectChunkWriter.h"

#include <cstring>

namespace testsupport {

Matrix16 IdentityMatrix16() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix16 TranslationMatrix16(float x, float y, float z) {
  Matrix16 m = IdentityMatrix16();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

void PutU8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }

void PutU16(std::string& out, uint16_t v) {
  PutU8(out, static_cast<uint8_t>(v));
  PutU8(out, static_cast<uint8_t>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutF32(std::string& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutU32(out, bits);
}

std::string PtclBody(const PtclSpec& spec) {
  const bool ids = spec.tag != "PTCL";
  std::string out;
  // Two length-prefixed blocks the engine reads past.
  PutU32(out, 3);
  out += "abc";
  PutU32(out, 0);
  PutU32(out, spec.tilesPerRow);
  if (spec.tag == "PTC3") {
    const Ptcl3Head& h = spec.third;
    PutU8(out, h.billboard);
    PutU8(out, h.keepEmission);
    for (float f : {h.rotationBase, h.rotationRange, h.systemAlphaStart, h.systemAlphaMiddle, h.systemAlphaEnd}) {
      PutF32(out, f);
    }
    PutU32(out, h.fadeInEndFrame);
    PutU32(out, h.fadeOutStartFrame);
    for (float f : {h.particleAlphaBirth, h.particleAlphaMiddle, h.particleAlphaDeath, h.particleFadeInEnd,
                    h.particleFadeOutStart}) {
      PutF32(out, f);
    }
  }
  PutU32(out, spec.maxParticles);
  PutU32(out, static_cast<uint32_t>(spec.frames.size()));
  for (const PtclFrameSpec& frame : spec.frames) {
    PutU32(out, static_cast<uint32_t>(frame.particles.size()));
    if (frame.particles.empty()) continue;
    if (ids) {
      for (const PtclParticle& p : frame.particles) PutU16(out, p.id);
    }
    for (const PtclParticle& p : frame.particles) {
      PutF32(out, p.x);
      PutF32(out, p.y);
      PutF32(out, p.z);
    }
    for (const PtclParticle& p : frame.particles) PutF32(out, p.life);
    for (const PtclParticle& p : frame.particles) PutF32(out, p.size);
    for (float f : frame.matrix) PutF32(out, f);
  }
  return out;
}

}  // namespace testsupport
