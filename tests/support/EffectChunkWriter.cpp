#include "EffectChunkWriter.h"

namespace testsupport {

namespace {

using chunk::PutF32;
using chunk::PutU16;
using chunk::PutU32;

void PutU8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }

}  // namespace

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

PtclSpec OneParticle(const std::string& tag, float x, float y, float z, float size, int frames) {
  PtclSpec spec;
  spec.tag = tag;
  for (int i = 0; i < frames; ++i) spec.frames.push_back({{{1, x, y, z, 0.5f, size}}, IdentityMatrix16()});
  return spec;
}

std::string SquareMeshBody(const std::string& name, float left, float top, float right, float bottom) {
  chunk::Mesh mesh;
  mesh.tag = "PHY3";
  mesh.name = name;
  chunk::Vertex a, b, c, d;  // top left, top right, bottom right, bottom left on the screen
  a.x = left, a.z = top, a.u = 0, a.v = 0;
  b.x = right, b.z = top, b.u = 1, b.v = 0;
  c.x = right, c.z = bottom, c.u = 1, c.v = 1;
  d.x = left, d.z = bottom, d.u = 0, d.v = 1;
  mesh.vertices = {a, b, c, d};
  mesh.triangles = {{{3, 2, 1}}, {{3, 1, 0}}};
  mesh.boxA = {{left, 0, top}};
  mesh.boxB = {{right, 0, bottom}};
  return chunk::MeshBody(mesh);
}

std::string StillMotionBody(uint32_t frames, const Matrix16& m) {
  return chunk::MotionBody(chunk::UniformMotion(1, frames, m));
}

std::string SegmentShapeBody(const std::array<float, 3>& a, const std::array<float, 3>& b, uint32_t segments) {
  chunk::Shape shape;
  shape.lines = {{a, b}};
  shape.segments = segments;
  return chunk::ShapeBody(shape);
}

}  // namespace testsupport
