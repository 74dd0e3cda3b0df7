#include "engine/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DrawProbe.h"
#include "engine/FontEngine.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "engine/Texture.h"

namespace {

// How far back a quad looks for a batch to join: far enough for a screen of
// controls, each a picture and a caption, short enough to stay cheap.
constexpr size_t kLookBack = 48;
// Quads of one draw: their vertices must be reachable by 16-bit indices.
constexpr int kDrawQuads = 16384;

enum class Kind : uint8_t { kPicture, kText, kLines };

// The pixels a draw may touch: columns x0..x1 and rows y0..y1 (inclusive)
// of the screen; empty when x0 > x1 or y0 > y1.
struct PixelBox {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 > x1 || y0 > y1; }
  bool Meets(const PixelBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  void Add(const PixelBox& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

struct Clip {
  bool on = false;
  K5_RECT screen{};
  GLint box[4] = {};
  bool operator==(const Clip& o) const {
    return on == o.on && (!on || (box[0] == o.box[0] && box[1] == o.box[1] && box[2] == o.box[2] &&
                                  box[3] == o.box[3]));
  }
};

struct Key {
  Kind kind;
  GLuint texture;
  K5Texture* record;
  bool nearest;
  GLenum source, destination;
  bool alphaTest;
  Clip clip;
  bool operator==(const Key& o) const {
    return kind == o.kind && texture == o.texture && nearest == o.nearest && source == o.source &&
           destination == o.destination && alphaTest == o.alphaTest && clip == o.clip;
  }
};

struct Batch {
  Key key;
  PixelBox pixels;
  std::vector<K5SpriteVertex> under;  // text: outlines and shadows, before the glyphs
  std::vector<K5SpriteVertex> quads;  // four vertices a quad; for lines two a line
};

// Consecutive strings with no other draw, clip or blend between them: they
// draw every outline and shadow under every glyph, as text always has, also
// where their letters lie on several glyph textures (a word's next letter
// on a fresh texture must not lay its outline over the last letter). A run
// enters the queue whole once it ends: a part for each glyph texture.
struct TextPart {
  Key key;
  std::vector<K5SpriteVertex> under, glyphs;
};

struct TextRun {
  bool open = false;
  // The run's last string has ended: the next joins only a run of one part
  // on its own texture, as strings of one glyph texture always have.
  bool ended = false;
  size_t used = 0;  // parts in use; the rest keep their buffers
  std::vector<TextPart> parts;
};

struct Queue {
  std::vector<Batch> batches;  // the first `used` wait; the rest keep their buffers
  size_t used = 0;
  TextRun run;
  Clip clip;  // of the quads queued from now on; GL's scissor outside a flush
  std::vector<K5SpriteVertex> joined;  // a text batch's vertices in drawing order
  std::vector<K5SpriteVertex> lineScratch;
  std::vector<GLushort> pictureIndices, textIndices;
  DrawQueueStats stats;
};

Queue& Q() {
  static Queue* queue = new Queue();
  return *queue;
}

void ApplyScissor(const Clip& clip) {
  if (clip.on) {
    glScissor(clip.box[0], clip.box[1], clip.box[2], clip.box[3]);
    glEnable(GL_SCISSOR_TEST);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// The pixels whose centres lie within the vertices' bounds: a superset of
// those their triangles cover.
PixelBox PixelsOf(const K5SpriteVertex* v, int count) {
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
  // Far off (or not a number): anywhere, as far as the queue can tell.
  constexpr float kLimit = 1.0e9f;
  constexpr int kFar = 1 << 30;
  if (!(minX > -kLimit && maxX < kLimit && minY > -kLimit && maxY < kLimit)) return {-kFar, -kFar, kFar, kFar};
  return {static_cast<int>(std::ceil(minX - 0.5f)), static_cast<int>(std::ceil(minY - 0.5f)),
          static_cast<int>(std::floor(maxX - 0.5f)), static_cast<int>(std::floor(maxY - 0.5f))};
}

// Clip tests compare screen pixels with the clip's screen rectangle; that
// holds for the device's buffer, which the flat projection turns like the
// clip. In a render target the clip is kept as it is.
bool ClipComparable() { return g_CurBackBufferDesc.framebuffer == g_DeviceBufferDesc.framebuffer; }

// Settles the clip of a draw: kept, or none when it holds the draw whole;
// false when it cuts the draw away entirely.
bool SettleClip(PixelBox& pixels, Clip& clip) {
  if (!clip.on || !ClipComparable()) return true;
  const PixelBox inside = {clip.screen.left, clip.screen.top, clip.screen.right - 1, clip.screen.bottom - 1};
  if (pixels.x0 >= inside.x0 && pixels.x1 <= inside.x1 && pixels.y0 >= inside.y0 && pixels.y1 <= inside.y1) {
    clip.on = false;
    return true;
  }
  PixelBox cut = {std::max(pixels.x0, inside.x0), std::max(pixels.y0, inside.y0), std::min(pixels.x1, inside.x1),
                  std::min(pixels.y1, inside.y1)};
  if (cut.Empty()) return false;
  pixels = cut;
  return true;
}

// The pixels a line may touch: those its diamonds cross lie within a pixel
// of the box of its ends.
PixelBox LinePixelsOf(const K5SpriteVertex* v, int count) {
  PixelBox box = PixelsOf(v, count);
  return {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
}

// Tells the probe the pixels a draw may touch on the screen within the
// clip; a draw into a render target touches none of the screen's.
void ProbePixels(const PixelBox& pixels) {
  IDrawProbe* probe = GetDrawProbe();
  if (!probe || !ClipComparable() || pixels.Empty()) return;
  PixelBox box = pixels;
  const Clip& clip = Q().clip;
  if (clip.on) {
    box = {std::max(box.x0, clip.screen.left), std::max(box.y0, clip.screen.top),
           std::min(box.x1, clip.screen.right - 1), std::min(box.y1, clip.screen.bottom - 1)};
    if (box.Empty()) return;
  }
  probe->Drawn({box.x0, box.y0, box.x1 + 1, box.y1 + 1});
}

// The batch the draw joins: the latest one of its key such that the draw
// meets nothing queued after it; null for a new batch. A picture joins such
// a batch over its pixels too (it is drawn after them); a text run does not,
// its outlines would go under the batch's glyphs.
Batch* BatchToJoin(const Key& key, const PixelBox& pixels) {
  Queue& q = Q();
  const size_t stop = q.used > kLookBack ? q.used - kLookBack : 0;
  for (size_t i = q.used; i-- > stop;) {
    Batch& b = q.batches[i];
    const bool meets = pixels.Meets(b.pixels);
    if (b.key == key && (key.kind == Kind::kPicture || !meets)) return &b;
    if (meets) return nullptr;
  }
  return nullptr;
}

// Queues vertices (for text, outlines and shadows under glyphs) under the
// clip the key names.
void Add(const Key& given, const K5SpriteVertex* under, int underCount, const K5SpriteVertex* vertices, int count) {
  if (underCount + count <= 0) return;
  Key key = given;
  const auto pixelsOf = key.kind == Kind::kLines ? LinePixelsOf : PixelsOf;
  PixelBox pixels = count > 0 ? pixelsOf(vertices, count) : pixelsOf(under, underCount);
  if (count > 0 && underCount > 0) pixels.Add(pixelsOf(under, underCount));
  Queue& q = Q();
  if (!SettleClip(pixels, key.clip)) {
    ++q.stats.dropped;
    return;
  }
  Batch* batch = BatchToJoin(key, pixels);
  if (batch) {
    batch->pixels.Add(pixels);
  } else {
    if (q.used == q.batches.size()) q.batches.emplace_back();
    batch = &q.batches[q.used++];
    batch->key = key;
    batch->pixels = pixels;
    batch->under.clear();
    batch->quads.clear();
  }
  if (underCount > 0) batch->under.insert(batch->under.end(), under, under + underCount);
  if (count > 0) batch->quads.insert(batch->quads.end(), vertices, vertices + count);
}

void EndTextRun() {
  TextRun& run = Q().run;
  if (!run.open) return;
  run.open = false;
  const auto count = [](const std::vector<K5SpriteVertex>& v) { return static_cast<int>(v.size()); };
  if (run.used == 1) {
    const TextPart& part = run.parts.front();
    Add(part.key, part.under.data(), count(part.under), part.glyphs.data(), count(part.glyphs));
    return;
  }
  // Letters on several glyph textures: every outline first, then every letter.
  for (size_t i = 0; i < run.used; ++i) {
    const TextPart& part = run.parts[i];
    Add(part.key, part.under.data(), count(part.under), nullptr, 0);
  }
  for (size_t i = 0; i < run.used; ++i) {
    const TextPart& part = run.parts[i];
    Add(part.key, nullptr, 0, part.glyphs.data(), count(part.glyphs));
  }
}

enum class Cut { kKept, kInside, kNothing };

// Cuts an upright quad of one colour whose corners lie on whole pixels to a
// screen rectangle, its texture coordinates with it; kKept when the quad is
// not such a quad.
Cut CutOnWholePixels(const K5SpriteVertex* v, const K5_RECT& clip, K5SpriteVertex* cut) {
  // Corners: top left, bottom left, top right, bottom right.
  const float x0 = v[0].x, y0 = v[0].y, x1 = v[3].x, y1 = v[3].y;
  const bool upright = v[1].x == x0 && v[2].x == x1 && v[2].y == y0 && v[1].y == y1 && x0 < x1 && y0 < y1;
  const bool whole = std::floor(x0) == x0 && std::floor(y0) == y0 && std::floor(x1) == x1 && std::floor(y1) == y1 &&
                     std::fabs(x0) < 1.0e7f && std::fabs(y0) < 1.0e7f && std::fabs(x1) < 1.0e7f &&
                     std::fabs(y1) < 1.0e7f;
  const bool mapped = v[1].u == v[0].u && v[3].u == v[2].u && v[2].v == v[0].v && v[3].v == v[1].v;
  const bool oneColour = v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color;
  if (!upright || !whole || !mapped || !oneColour) return Cut::kKept;
  const float l = std::max(x0, static_cast<float>(clip.left)), r = std::min(x1, static_cast<float>(clip.right));
  const float t = std::max(y0, static_cast<float>(clip.top)), b = std::min(y1, static_cast<float>(clip.bottom));
  if (l >= r || t >= b) return Cut::kNothing;
  // An edge the clip leaves keeps its coordinates as they were.
  const auto u = [&](float x) {
    return x == x0 ? v[0].u : x == x1 ? v[2].u : v[0].u + (x - x0) / (x1 - x0) * (v[2].u - v[0].u);
  };
  const auto w = [&](float y) {
    return y == y0 ? v[0].v : y == y1 ? v[1].v : v[0].v + (y - y0) / (y1 - y0) * (v[1].v - v[0].v);
  };
  const uint32_t c = v[0].color;
  cut[0] = {l, t, c, u(l), w(t)};
  cut[1] = {l, b, c, u(l), w(b)};
  cut[2] = {r, t, c, u(r), w(t)};
  cut[3] = {r, b, c, u(r), w(b)};
  return Cut::kInside;
}

// Indices of `quads` quads in a pattern of six per quad.
const GLushort* Indices(std::vector<GLushort>& indices, const GLushort (&pattern)[6], int quads) {
  const size_t wanted = static_cast<size_t>(quads) * 6;
  for (size_t q = indices.size() / 6; indices.size() < wanted; ++q) {
    const GLushort base = static_cast<GLushort>(q * 4);
    for (GLushort p : pattern) indices.push_back(static_cast<GLushort>(base + p));
  }
  return indices.data();
}

// GL as the families of textured quads leave it, or as lines need it.
void UseLineState(bool lines) {
  EnableTexture2D(0, !lines);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, lines ? GL_REPLACE : GL_MODULATE);
  EnableTexCoordArrayPointer(0, !lines);
  EnableColorArrayPointer(true);
}

void DrawLines(const Batch& b) {
  const K5SpriteVertex* v = b.quads.data();
  const GLsizei stride = sizeof(K5SpriteVertex);
  glVertexPointer(2, GL_FLOAT, stride, &v->x);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->color);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(b.quads.size()));
  ++Q().stats.draws;
  Q().stats.quads += static_cast<unsigned>(b.quads.size() / 2);
}

void DrawBatch(const Batch& b, Clip& scissor, bool& lineState) {
  Queue& q = Q();
  const bool lines = b.key.kind == Kind::kLines;
  if (lines != lineState) {
    UseLineState(lines);
    lineState = lines;
  }
  const K5SpriteVertex* vertices = b.quads.data();
  size_t total = b.quads.size() / 4;
  if (!b.under.empty()) {
    q.joined.assign(b.under.begin(), b.under.end());
    q.joined.insert(q.joined.end(), b.quads.begin(), b.quads.end());
    vertices = q.joined.data();
    total = q.joined.size() / 4;
  }
  SetBlendFunc(b.key.source, b.key.destination);
  EnableAlphaTest(b.key.alphaTest);
  if (!(scissor == b.key.clip)) {
    scissor = b.key.clip;
    ApplyScissor(scissor);
  }
  if (lines) {
    DrawLines(b);
    return;
  }
  if (b.key.kind == Kind::kPicture) Texture_UseSampling(b.key.record, b.key.nearest);
  glBindTexture(GL_TEXTURE_2D, b.key.texture);
  // A picture's quad as its triangle strip drew it; a glyph's as the two
  // triangles text has always been drawn with.
  static const GLushort kPicture[6] = {0, 1, 2, 2, 1, 3};
  static const GLushort kText[6] = {0, 1, 2, 3, 2, 1};
  const bool text = b.key.kind == Kind::kText;
  for (size_t first = 0; first < total; first += kDrawQuads) {
    const int quads = static_cast<int>(std::min<size_t>(kDrawQuads, total - first));
    const K5SpriteVertex* v = vertices + first * 4;
    const GLsizei stride = sizeof(K5SpriteVertex);
    glVertexPointer(2, GL_FLOAT, stride, &v->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->color);
    glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
    const GLushort* indices =
        text ? Indices(q.textIndices, kText, quads) : Indices(q.pictureIndices, kPicture, quads);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, indices);
    ++q.stats.draws;
    q.stats.quads += static_cast<unsigned>(quads);
    if (text) {
      g_dwTriTotal += static_cast<uint32_t>(quads * 2);
      Font_CountDraw();
    }
  }
}

}  // namespace

void DrawQueue_AddQuads(K5Texture* record, GLuint texture, bool nearest, const K5SpriteVertex* vertices, int quads) {
  if (!vertices || quads <= 0) return;
  DrawQueue_Probe(vertices, quads * 4);
  EndTextRun();
  Key key{Kind::kPicture, texture, record, nearest, 0, 0, AlphaTestEnabled(), Q().clip};
  GetBlendFunc(key.source, key.destination);
  if (!nearest || !key.clip.on || !ClipComparable()) {
    Add(key, nullptr, 0, vertices, quads * 4);
    return;
  }
  // Cut on whole pixels, a quad sampled texel for texel shows the same
  // texels on the same pixels without the scissor, so it needs no clip of
  // its own (the pieces of a dialog's frame, each clipped to its part, then
  // go to GL together).
  Key unclipped = key;
  unclipped.clip = Clip{};
  for (int i = 0; i < quads; ++i) {
    K5SpriteVertex cut[4];
    switch (CutOnWholePixels(vertices + i * 4, key.clip.screen, cut)) {
      case Cut::kKept:
        Add(key, nullptr, 0, vertices + i * 4, 4);
        break;
      case Cut::kInside:
        Add(unclipped, nullptr, 0, cut, 4);
        break;
      case Cut::kNothing:
        ++Q().stats.dropped;
        break;
    }
  }
}

void DrawQueue_AddText(GLuint texture, const K5SpriteVertex* under, int underQuads, const K5SpriteVertex* glyphs,
                       int glyphQuads) {
  if (underQuads < 0 || glyphQuads < 0 || (underQuads > 0 && !under) || (glyphQuads > 0 && !glyphs)) return;
  if (GetDrawProbe()) {
    DrawQueue_Probe(under, underQuads * 4);
    DrawQueue_Probe(glyphs, glyphQuads * 4);
  }
  Key key{Kind::kText, texture, nullptr, false, 0, 0, AlphaTestEnabled(), Q().clip};
  GetBlendFunc(key.source, key.destination);
  TextRun& run = Q().run;
  if (run.open) {
    Key other = run.parts.front().key;
    other.texture = texture;
    const bool sameString = !run.ended || (run.used == 1 && run.parts.front().key.texture == texture);
    if (!(other == key) || !sameString) EndTextRun();
  }
  if (!run.open) {
    run.open = true;
    run.used = 0;
  }
  run.ended = false;
  TextPart* part = nullptr;
  for (size_t i = 0; i < run.used && !part; ++i) {
    if (run.parts[i].key.texture == texture) part = &run.parts[i];
  }
  if (!part) {
    if (run.used == run.parts.size()) run.parts.emplace_back();
    part = &run.parts[run.used++];
    part->key = key;
    part->under.clear();
    part->glyphs.clear();
  }
  if (underQuads > 0) part->under.insert(part->under.end(), under, under + underQuads * 4);
  if (glyphQuads > 0) part->glyphs.insert(part->glyphs.end(), glyphs, glyphs + glyphQuads * 4);
}

void DrawQueue_EndString() { Q().run.ended = true; }

void DrawQueue_AddLines(const K5LineVertex* vertices, int lines) {
  if (!vertices || lines <= 0) return;
  EndTextRun();
  // Blended as the line family blends.
  const Key key{Kind::kLines, 0, nullptr, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, AlphaTestEnabled(), Q().clip};
  std::vector<K5SpriteVertex>& scratch = Q().lineScratch;
  scratch.clear();
  for (int i = 0; i < lines * 2; ++i)
    scratch.push_back({vertices[i].x, vertices[i].y, ArgbToRgbaBytes(vertices[i].color), 0.0f, 0.0f});
  if (GetDrawProbe()) {
    for (int i = 0; i < lines; ++i) ProbePixels(LinePixelsOf(&scratch[static_cast<size_t>(i) * 2], 2));
  }
  Add(key, nullptr, 0, scratch.data(), lines * 2);
}

void DrawQueue_Probe(const K5SpriteVertex* vertices, int count) {
  if (GetDrawProbe() && vertices && count > 0) ProbePixels(PixelsOf(vertices, count));
}

void DrawQueue_ProbeRect(const K5_RECT& rect) {
  if (GetDrawProbe()) ProbePixels({rect.left, rect.top, rect.right - 1, rect.bottom - 1});
}

void DrawQueue_SetClip(const K5_RECT& screen, const GLint box[4]) {
  EndTextRun();
  Queue& q = Q();
  q.clip.on = true;
  q.clip.screen = screen;
  std::copy(box, box + 4, q.clip.box);
  // Draws that do not wait (lines, blocks) clip at once.
  ApplyScissor(q.clip);
}

void DrawQueue_ClearClip() {
  EndTextRun();
  Queue& q = Q();
  q.clip = Clip{};
  ApplyScissor(q.clip);
}

void DrawQueue_Flush() {
  EndTextRun();
  Queue& q = Q();
  if (q.used == 0) return;
  GLenum source, destination;
  GetBlendFunc(source, destination);
  const bool alphaTest = AlphaTestEnabled();
  // Empty the queue first: a texture freed while drawing must not flush again.
  const size_t used = q.used;
  q.used = 0;
  Clip scissor = q.clip;
  bool lineState = false;
  for (size_t i = 0; i < used; ++i) DrawBatch(q.batches[i], scissor, lineState);
  if (lineState) UseLineState(false);
  SetBlendFunc(source, destination);
  EnableAlphaTest(alphaTest);
  if (!(scissor == q.clip)) ApplyScissor(q.clip);
}

bool DrawQueue_Empty() { return Q().used == 0 && !Q().run.open; }

DrawQueueStats DrawQueue_GetStats() { return Q().stats; }
