/*
 * Builds effect data in memory: particle bodies are appended here field by field, while mesh,
 * motion and ribbon bodies come from the chunk writers. Each body is returned without its tag or
 * length, which chunk::File adds. PtclBody picks its layout from the spec's tag but doesn't write
 * that tag, so the body has to be filed under the same one. SampleEffectFile joins all the kinds
 * into one file whose tracks share one frame count.
 */
#include "EffectChunkWriter.h"

#include <cmath>

namespace testsupport {

namespace {

using chunk::PutF32;
using chunk::PutU16;
using chunk::PutU32;

void PutU8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }

}  // namespace

std::string PtclBody(const PtclSpec& spec) {
  // Every tag except "PTCL" gets particle ids, but only "PTC3" gets the longer head below.
  const bool ids = spec.tag != "PTCL";
  std::string out;
  // Two length-prefixed blocks the engine reads past.
  PutU32(out, 3);
  // Must stay as long as the 3 written before it, or every later field shifts.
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
    // An empty frame is its zero count alone, with no arrays and no matrix.
    if (frame.particles.empty()) continue;
    if (ids) {
      for (const PtclParticle& p : frame.particles) PutU16(out, p.id);
    }
    // Values are grouped by field, not by particle. Two particles with ids take 4 + 4 + 24 + 8 + 8
    // + 64 = 112 bytes, count and matrix included.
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
  // Every frame repeats the same particle, id 1 at life 0.5; a count of zero or less leaves no
  // frames.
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
  // Both triangles wind the same way and share the diagonal from bottom left to top right.
  mesh.triangles = {{{3, 2, 1}}, {{3, 1, 0}}};
  // Written as minimum and maximum, so left must not exceed right, nor top exceed bottom: z grows
  // down the screen.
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

Matrix16 RotationY(float radians) {
  Matrix16 m = IdentityMatrix16();
  const float c = std::cos(radians), s = std::sin(radians);
  // The first row is (c, 0, -s), so a row vector along +x turns to -z after a quarter turn.
  m[0] = c;
  m[2] = -s;
  m[8] = s;
  m[10] = c;
  return m;
}

std::string SampleEffectFile(uint32_t frames) {
  // Keeps last at 1 or more, since the tracks below divide by it.
  if (frames < 2) frames = 2;
  const float last = static_cast<float>(frames - 1);
  const float pi = 3.14159265f;

  chunk::Motion crossing;
  crossing.frames = frames;
  for (uint32_t f = 0; f < frames; ++f) {
    // With 5 frames, x runs -180, -90, 0, 90, 180.
    const Matrix16 m = TranslationMatrix16(-180 + 360 * static_cast<float>(f) / last, 0, 120);
    crossing.keys.push_back({f, {{m.begin(), m.end()}}});
  }

  std::vector<Matrix16> sweep;
  // The last frame reaches a full turn, so the sweep ends where it began.
  for (uint32_t f = 0; f < frames; ++f) sweep.push_back(RotationY(2 * pi * static_cast<float>(f) / last));

  PtclSpec ring;
  ring.maxParticles = 12;
  ring.tilesPerRow = 1;
  PtclSpec spin;
  spin.tag = "PTC3";
  spin.maxParticles = 8;
  spin.third.rotationBase = 12;
  spin.third.rotationRange = 6;
  spin.third.systemAlphaStart = 0;
  // 30 frames give a fade-in end of 6 and a fade-out start of 24; below 5 frames these are 0 and
  // the frame count itself.
  spin.third.fadeInEndFrame = frames / 5;
  spin.third.fadeOutStartFrame = frames - frames / 5;
  spin.third.systemAlphaEnd = 0;
  spin.third.particleFadeOutStart = 0.6f;
  spin.third.particleAlphaDeath = 0.2f;
  for (uint32_t f = 0; f < frames; ++f) {
    const float t = static_cast<float>(f) / last;
    PtclFrameSpec spread, turning;
    for (uint16_t i = 0; i < 12; ++i) {
      const float a = 2 * pi * i / 12;
      // The radius grows from 30 to 150, where the ribbon's inner end lies.
      const float r = 30 + 120 * t;
      spread.particles.push_back({i, r * std::cos(a), 0, r * std::sin(a), t, 6 + 6 * t});
    }
    for (uint16_t i = 0; i < 8; ++i) {
      // Eight evenly spaced particles make half a turn over the run; each keeps its id from frame
      // to frame.
      const float a = 2 * pi * i / 8 + t * pi;
      turning.particles.push_back({i, 60 * std::cos(a), 0, -60 + 60 * std::sin(a), t, 14});
    }
    ring.frames.push_back(spread);
    spin.frames.push_back(turning);
  }

  return chunk::File({{"PHY3", SquareMeshBody("crossing", -30, -30, 30, 30)},
                      {"MOTI", chunk::MotionBody(crossing)},
                      {"SHAP", SegmentShapeBody({{150, 0, 0}}, {{190, 0, 0}}, 20)},
                      {"SMOT", chunk::ShapeMotionBody(sweep)},
                      {"PTCL", PtclBody(ring)},
                      {"PTC3", PtclBody(spin)}});
}

}  // namespace testsupport
