/*
 * Reads ribbon trail shapes and their motions, sweeps the segment and draws the result. Shape_Draw
 * calls Shape_Advance to fill the ring of pairs, which DrawStrip hands to GL straight from client
 * memory, so Shape_Prepare must run first to unbind the buffers. Loading leaves the motion null
 * and the texture slot at -1; without a motion the trail can't advance. The current frame is kept
 * in the motion, so shapes sharing one also share its frame.
 */
#include "engine/3d/K5Shape.h"

#include <algorithm>

#include "engine/3d/ChunkReader.h"
#include "engine/Camera.h"
#include "engine/DrawQueue.h"
#include "engine/RenderState.h"
#include "engine/RenderDevice.h"
#include "engine/Texture.h"

int g_nShapeCount = 0;
int g_nSMotionCount = 0;

namespace {

// Each count is checked with Fits before the resize, at 4 bytes for a line's own count and 12 for
// a point, so a false count can't cause a huge allocation.
bool ReadShape(CChunkReader& body, bool allPoints, K5Shape& shape) {
  uint32_t nameLength = 0, lineCount = 0;
  if (!body.U32(nameLength) || !body.Skip(nameLength)) return false;
  if (!body.U32(lineCount) || !body.Fits(lineCount, 4)) return false;
  shape.lines.resize(lineCount);
  for (std::vector<D3DXVECTOR3>& line : shape.lines) {
    uint32_t pointCount = 0;
    if (!body.U32(pointCount) || !body.Fits(pointCount, 12)) return false;
    const uint32_t kept = allPoints ? pointCount : std::min<uint32_t>(pointCount, 2);
    line.resize(kept);
    // Dropped points are still read to reach the next line: of 5 points, 60 bytes are read and
    // perhaps 2 points kept.
    for (uint32_t i = 0; i < pointCount; ++i) {
      D3DXVECTOR3 p;
      body.F32(p.x);
      body.F32(p.y);
      body.F32(p.z);
      if (i < kept) line[i] = p;
    }
  }
  uint32_t textureNameLength = 0, segments = 0;
  if (!body.U32(textureNameLength) || !body.Skip(textureNameLength) || !body.U32(segments)) return false;
  // A count of 0 becomes 1, since AssignTexCoords divides by the segment count.
  return Shape_SetSegment(&shape, segments ? segments : 1, false);
}

void SetPair(K5ShapePair& pair, const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  pair.a[0] = a.x;
  pair.a[1] = a.y;
  pair.a[2] = a.z;
  pair.b[0] = b.x;
  pair.b[1] = b.y;
  pair.b[2] = b.z;
}

// Texture coordinates run from the oldest pair (at the write position) to
// the newest.
void AssignTexCoords(K5Shape& shape) {
  // With 20 segments the step is 0.0475, so u runs from 0 to 0.95 over the 21 pairs.
  const float scale = 0.95f / static_cast<float>(shape.segmentCount);
  uint32_t rank = 0;
  for (uint32_t n = 0; n < shape.pairCount; ++n) {
    K5ShapePair& pair = shape.pairs[(shape.writePos + n) % shape.pairCount];
    pair.a[3] = pair.b[3] = static_cast<float>(rank++) * scale;
    pair.a[4] = 0.0f;
    pair.b[4] = 1.0f;
  }
}

void DrawStrip(const K5Shape& shape, uint32_t first, uint32_t count) {
  const float* base = shape.pairs[first].a;
  // The 20-byte stride steps from a pair's a to its b, then to the next pair.
  glVertexPointer(3, GL_FLOAT, 20, base);
  glTexCoordPointer(2, GL_FLOAT, 20, base + 3);
  DrawQueue_DrawNow();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(count * 2));
}

}  // namespace

K5Shape::K5Shape() = default;

bool Shape_Load(K5Shape** shape, bool allPoints, CChunkReader& body) {
  if (!shape) return false;
  K5Shape* s = new K5Shape;
  if (!ReadShape(body, allPoints, *s)) {
    delete s;
    *shape = nullptr;
    return false;
  }
  *shape = s;
  ++g_nShapeCount;
  return true;
}

bool Shape_SetSegment(K5Shape* shape, uint32_t n, bool /*flag*/) {
  if (!shape) return false;
  // Multiplied in 64 bits: in 32 bits n = 858993460 would wrap to 4 instead of meeting the cap.
  shape->segmentCount = static_cast<uint32_t>(std::min<uint64_t>(5ull * n, kShapeMaxSegments));
  shape->pairCount = shape->segmentCount + 1;
  shape->stepsPerFrame = kShapeStepsPerFrame;
  shape->writePos = 0;
  shape->pairs.assign(shape->pairCount, K5ShapePair{});
  return true;
}

void Shape_Unload(K5Shape** shape) {
  if (!shape || !*shape) return;
  delete *shape;
  *shape = nullptr;
  --g_nShapeCount;
}

// Keeps the object and its place in g_nShapeCount. The motion is let go, not deleted.
void Shape_Clear(K5Shape* shape) {
  if (shape) *shape = K5Shape();
}

void Shape_SetFrame(K5Shape* shape, uint32_t frame) {
  if (!shape || !shape->motion) return;
  const uint32_t count = shape->motion->frameCount;
  shape->motion->frame = count ? std::min(frame, count - 1) : 0;
}

void Shape_Prepare() {
  EnableTexture2D(0, true);
  EnableDepthTest(true);
  EnableDepthWrite(false);
  EnableCullFace(0);
  EnableLighting(false);
  EnableAlphaTest(true);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  EnableColorArrayPointer(false);
  EnableTexCoordArrayPointer(0, true);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  Camera_EnsureExitFlatMode();
}

bool Shape_Advance(K5Shape* shape, const D3DXMATRIX* world) {
  if (!shape || !world || !shape->motion || shape->motion->matrices.empty() || shape->lines.empty() ||
      shape->lines[0].size() < 2 || shape->pairs.empty()) {
    return false;
  }
  const K5SMotion& motion = *shape->motion;
  const D3DXMATRIX& frameMatrix = motion.matrices[std::min<size_t>(motion.frame, motion.matrices.size() - 1)];
  const D3DXMATRIX m = frameMatrix * *world;
  D3DXVECTOR3 a, b;
  D3DXVec3TransformCoord(&a, &shape->lines[0][0], &m);
  D3DXVec3TransformCoord(&b, &shape->lines[0][1], &m);

  // A new trail has no previous position to sweep from, so this call only seeds pair 0 and the
  // prev points. Pairs still zeroed collapse to one point and cover no pixels.
  if (shape->restart) {
    shape->pairs.assign(shape->pairCount, K5ShapePair{});
    shape->restart = false;
    SetPair(shape->pairs[0], a, b);
    shape->pairs[0].a[3] = shape->pairs[0].a[4] = shape->pairs[0].b[3] = 0.0f;
    shape->pairs[0].b[4] = 1.0f;
    shape->writePos = 1;
  } else {
    // The swept segment keeps the current length.
    const D3DXVECTOR3 segment = a - b;
    const float width = D3DXVec3Length(&segment);
    for (uint32_t i = 1; i <= shape->stepsPerFrame; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(shape->stepsPerFrame);
      D3DXVECTOR3 p, q;
      D3DXVec3Lerp(&p, &shape->prevA, &a, t);
      D3DXVec3Lerp(&q, &shape->prevB, &b, t);
      const D3DXVECTOR3 along = p - q;
      const float length = D3DXVec3Length(&along);
      // Lerping both ends shortens a turning segment. In a quarter turn of length 1 about b, t =
      // 0.4 gives 0.72, so p is pushed out by 1 / 0.72 while q stays.
      if (length > 0.0f) p = q + along * (width / length);
      SetPair(shape->pairs[shape->writePos], p, q);
      // Pair 0 repeats the newest position so that the strip starting there meets the one ending
      // at pair S. After a restart with S = 20, writePos goes 1, 6, 11, 16 and wraps at 21, just
      // as the sweep reaches a and b.
      if (++shape->writePos >= shape->pairCount) {
        SetPair(shape->pairs[0], a, b);
        shape->writePos = 1;
      }
    }
    AssignTexCoords(*shape);
  }
  shape->prevA = a;
  shape->prevB = b;
  return true;
}

bool Shape_Draw(K5Shape* shape, const D3DXMATRIX* world, GLenum srcBlend, GLenum dstBlend) {
  // Read before the advance, which clears restart; one seeded pair makes no strip yet.
  const bool seeding = shape && shape->restart;
  if (!Shape_Advance(shape, world)) return false;
  if (seeding) return true;

  Device_FlushDraws();
  SetBlendFunc(srcBlend, dstBlend);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const K5Texture* texture = shape->textureId >= 0 ? Texture_FromSlot(shape->textureId) : nullptr;
  glBindTexture(GL_TEXTURE_2D, texture ? texture->id : 0);
  const uint32_t w = shape->writePos;
  const uint32_t s = shape->segmentCount;
  // With S = 20 and w = 6 the strips are pairs 0 to 5 and 7 to 20.
  if (w > 1) DrawStrip(*shape, 0, w);
  // The oldest pair, at the write position, joins neither strip.
  if (s > w + 1) DrawStrip(*shape, w + 1, s - w);
  return true;
}

bool SMotion_Load(K5SMotion** motion, CChunkReader& body) {
  if (!motion) return false;
  *motion = nullptr;
  uint32_t frames = 0;
  if (!body.U32(frames) || !body.Fits(frames, 64)) return false;
  K5SMotion* m = new K5SMotion;
  m->frameCount = frames;
  m->matrices.resize(frames);
  for (D3DXMATRIX& matrix : m->matrices) body.Floats(matrix.m, 16);
  *motion = m;
  ++g_nSMotionCount;
  return true;
}

// Shapes keep bare pointers to the motion, so none may still use it after this.
void SMotion_Unload(K5SMotion** motion) {
  if (!motion || !*motion) return;
  delete *motion;
  *motion = nullptr;
  --g_nSMotionCount;
}
