#include "engine/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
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

// Blocks (plain coloured quads) and combined quads (a picture with a second
// picture laid over it on the second texture unit) wait only in the frame
// record; elsewhere they go to GL at once.
enum class Kind : uint8_t { kPicture, kText, kLines, kBlocks, kCombined };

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
  // A combined quad's overlay.
  GLuint overlay = 0;
  K5Texture* overlayRecord = nullptr;
  bool overlayNearest = false;
  bool operator==(const Key& o) const {
    return kind == o.kind && texture == o.texture && nearest == o.nearest && source == o.source &&
           destination == o.destination && alphaTest == o.alphaTest && clip == o.clip && overlay == o.overlay &&
           overlayNearest == o.overlayNearest;
  }
};

struct Batch {
  Key key;
  PixelBox pixels;
  std::vector<K5SpriteVertex> under;  // text: outlines and shadows, before the glyphs; combined: the overlay's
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

// A box of buffer pixels, as glScissor takes it: columns x0..x1-1 and rows
// y0..y1-1 counted from the bottom; empty when x0 >= x1 or y0 >= y1.
struct BufferBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool Meets(const BufferBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Add(const BufferBox& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
  BufferBox Cut(const BufferBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool Holds(const BufferBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
};

// Where a frame changed: a few boxes apart (a cloud drifting at one side of
// the map and a flag waving at the other are drawn again apart). Boxes that
// meet become one box around both only when that box adds little to what
// the two hold: two clouds that touch a scrolling line at its two ends stay
// three boxes, not one around all three. Boxes kept apart may overlap; each
// is drawn again whole, so their overlap is drawn twice, and Area counts it
// twice. Past a handful, the two whose box around both adds the least
// become one.
struct DamageBoxes {
  static constexpr size_t kMost = 8;
  // What drawing a box on its own costs besides its pixels (going through
  // the frame's batches, a clear, showing it), as pixels.
  static constexpr int64_t kBoxCost = 64 * 64;
  std::vector<BufferBox> boxes;
  bool all = false;  // the whole buffer, drawn whole
  bool Empty() const { return boxes.empty(); }
  static int64_t AreaOf(const BufferBox& b) { return int64_t{b.x1 - b.x0} * (b.y1 - b.y0); }
  // The pixels drawn again: the boxes' areas, an overlap counted twice.
  int64_t Area() const {
    int64_t area = 0;
    for (const BufferBox& b : boxes) area += AreaOf(b);
    return area;
  }
  // What one box around a and b adds to drawing them apart.
  static int64_t Growth(const BufferBox& a, const BufferBox& b) {
    BufferBox both = a;
    both.Add(b);
    return AreaOf(both) - AreaOf(a) - AreaOf(b);
  }
  void Add(BufferBox box) {
    if (box.Empty()) return;
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].Holds(box)) return;
        if (!box.Meets(boxes[i]) || Growth(box, boxes[i]) > kBoxCost) continue;
        box.Add(boxes[i]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
    boxes.push_back(box);
    if (boxes.size() <= kMost) return;
    size_t a = 0, b = 1;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (Growth(boxes[i], boxes[j]) < Growth(boxes[a], boxes[b])) {
          a = i;
          b = j;
        }
      }
    }
    const BufferBox both = boxes[b];
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
    boxes[a].Add(both);
  }
  BufferBox Bounds() const {
    BufferBox all;
    for (const BufferBox& b : boxes) all.Add(b);
    return all;
  }
};

// While a frame is redrawn only where it changed, every draw is held to
// that box besides its own clip.
bool g_damageOn = false;
BufferBox g_damage;

void ApplyScissor(const Clip& clip) {
  if (g_damageOn) {
    BufferBox box = g_damage;
    if (clip.on) box = box.Cut({clip.box[0], clip.box[1], clip.box[0] + clip.box[2], clip.box[1] + clip.box[3]});
    glScissor(box.x0, box.y0, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0));
    glEnable(GL_SCISSOR_TEST);
  } else if (clip.on) {
    glScissor(clip.box[0], clip.box[1], clip.box[2], clip.box[3]);
    glEnable(GL_SCISSOR_TEST);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// The bounds of count (at least one) vertices.
void BoundsOf(const K5SpriteVertex* v, size_t count, float& minX, float& minY, float& maxX, float& maxY) {
  minX = maxX = v[0].x;
  minY = maxY = v[0].y;
  for (size_t i = 1; i < count; ++i) {
    minX = std::min(minX, v[i].x);
    maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
  }
}

// The pixels whose centres lie within the vertices' bounds: a superset of
// those their triangles cover.
PixelBox PixelsOf(const K5SpriteVertex* v, int count) {
  float minX, maxX, minY, maxY;
  BoundsOf(v, static_cast<size_t>(count), minX, minY, maxX, maxY);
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
    if (b.key == key && key.kind != Kind::kCombined && (key.kind == Kind::kPicture || !meets)) return &b;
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

// A combined quad as the combined-sprite family draws it: the overlay on
// the second unit in decal mode, then that unit as the family leaves it.
void DrawCombined(const Batch& b) {
  const GLsizei stride = sizeof(K5SpriteVertex);
  EnableTexture2D(1, true);
  EnableTexCoordArrayPointer(1, true);
  glActiveTexture(GL_TEXTURE1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  Texture_UseSampling(b.key.overlayRecord, b.key.overlayNearest);
  glBindTexture(GL_TEXTURE_2D, b.key.overlay);
  glActiveTexture(GL_TEXTURE0);
  Texture_UseSampling(b.key.record, b.key.nearest);
  glBindTexture(GL_TEXTURE_2D, b.key.texture);
  for (size_t first = 0; first + 4 <= b.quads.size() && first + 4 <= b.under.size(); first += 4) {
    glClientActiveTexture(GL_TEXTURE1);
    glTexCoordPointer(2, GL_FLOAT, stride, &b.under[first].u);
    glClientActiveTexture(GL_TEXTURE0);
    const K5SpriteVertex* v = &b.quads[first];
    glVertexPointer(2, GL_FLOAT, stride, &v->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->color);
    glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++Q().stats.draws;
    ++Q().stats.quads;
  }
  SpriteCombine_Exit();
}

void DrawBatch(const Batch& b, Clip& scissor, bool& lineState) {
  Queue& q = Q();
  // Blocks draw untextured, as lines do.
  const bool lines = b.key.kind == Kind::kLines || b.key.kind == Kind::kBlocks;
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
  if (b.key.kind == Kind::kLines) {
    DrawLines(b);
    return;
  }
  if (b.key.kind == Kind::kCombined) {
    DrawCombined(b);
    return;
  }
  if (b.key.kind != Kind::kBlocks) glBindTexture(GL_TEXTURE_2D, b.key.texture);
  // A picture's quad as its triangle strip drew it; a glyph's as the two
  // triangles text has always been drawn with.
  static const GLushort kPicture[6] = {0, 1, 2, 2, 1, 3};
  static const GLushort kText[6] = {0, 1, 2, 3, 2, 1};
  const bool text = b.key.kind == Kind::kText;
  if (b.key.kind == Kind::kPicture) Texture_UseSampling(b.key.record, b.key.nearest);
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


// ---- The frame record ----
//
// With the record on, a frame's batches do not go to GL as they are
// flushed: they wait, each with the content generation of its texture and
// the matrices and viewport it was flushed under, until the frame ends.
// Then the frame is set against the frame before: where every batch that
// touches a pixel is the same in both, in the same order, the pixel cannot
// differ, so only the box around the batches (or, within a batch of the same
// state, the quads) that differ is drawn again, over what the buffer kept.
// A frame that is the same throughout draws nothing. Anything drawn another
// way (a block, a model, a render target) ends the waiting: what waits is
// drawn whole at once, and the frame after is drawn whole.

// What maps a batch's vertices to the buffer's pixels.
struct View {
  GLfloat projection[16];
  GLfloat modelview[16];
  GLint viewport[4];
  // The projection times the model-view matrix (column-major, as GL keeps
  // them), made once for the boxes of every vertex drawn under the view.
  float product[16];
  bool operator==(const View& o) const {
    return std::memcmp(projection, o.projection, sizeof projection) == 0 &&
           std::memcmp(modelview, o.modelview, sizeof modelview) == 0 &&
           std::memcmp(viewport, o.viewport, sizeof viewport) == 0;
  }
};

struct Recorded {
  Batch batch;
  uint64_t generation = 0;  // of the batch's texture when it was flushed
  uint64_t overlayGeneration = 0;
  size_t view = 0;          // into the frame's views
  BufferBox box;            // the buffer pixels it may touch
};

struct FrameRecord {
  bool on = false;         // frames are recorded
  bool check = false;      // each frame is also drawn whole and compared
  std::vector<uint8_t> kept, whole;  // the check's two pictures
  bool deferring = false;  // this frame's batches wait in `now`
  bool lastValid = false;  // `last` holds the frame the buffer shows
  // Frames that changed throughout, one after another (a map dragged under
  // the finger): the record rests for a few frames, each drawn whole and
  // straight away, then looks again.
  int changedThroughout = 0;
  int restingFor = 0;  // frames left to draw without the record
  bool resting = false;  // this frame is one of them
  bool cleared = false;    // the frame began with a clear
  GLbitfield clearMask = 0;
  uint32_t clearColour = 0;
  bool lastCleared = false;
  GLbitfield lastClearMask = 0;
  uint32_t lastClearColour = 0;
  int bufferWidth = 0, bufferHeight = 0, lastBufferWidth = 0, lastBufferHeight = 0;
  std::vector<View> views, lastViews;
  std::vector<Recorded> now, last;  // the first nowUsed / lastUsed count
  size_t nowUsed = 0, lastUsed = 0;
  std::vector<BufferBox> shownBoxes;  // where the last frame changed; empty: anywhere
  Batch cut;  // the part of a batch a box of the damage is drawn with
  std::unordered_map<GLuint, uint64_t> generations;
  uint64_t counter = 0;
  FrameRecordStats stats;
};

// Frames of a rest, and the frames that changed throughout in a row that
// begin one (a window opening over the screen changes it throughout for a
// frame or two): a drag then costs the record one compared frame in ten.
constexpr int kRestFrames = 8;
constexpr int kChangedThroughoutToRest = 3;

FrameRecord& R() {
  static FrameRecord* record = new FrameRecord();
  return *record;
}

uint64_t GenerationOf(GLuint texture) {
  if (texture == 0) return 0;
  const auto found = R().generations.find(texture);
  return found == R().generations.end() ? 0 : found->second;
}

View CurrentView() {
  View v;
  glGetFloatv(GL_PROJECTION_MATRIX, v.projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, v.modelview);
  glGetIntegerv(GL_VIEWPORT, v.viewport);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += v.projection[k * 4 + r] * v.modelview[c * 4 + k];
      v.product[c * 4 + r] = sum;
    }
  }
  return v;
}

void LoadView(const View& v) {
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(v.projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(v.modelview);
  glMatrixMode(static_cast<GLenum>(mode));
  glViewport(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
}

// The buffer's size in pixels: a turned buffer is the landscape window.
void BufferSize(int& width, int& height) {
  width = g_CurBackBufferDesc.turned ? g_CurBackBufferDesc.height : g_CurBackBufferDesc.width;
  height = g_CurBackBufferDesc.turned ? g_CurBackBufferDesc.width : g_CurBackBufferDesc.height;
}

// The buffer pixels vertices may touch under a view and a clip: their
// bounds taken through the matrices and the viewport, widened by a pixel
// for lines and rounding, held to the clip and the buffer.
BufferBox BoxOf(const K5SpriteVertex* v, size_t count, const View& view, const Clip& clip, int width, int height) {
  const BufferBox whole = {0, 0, width, height};
  if (count == 0) return {};
  float minX, maxX, minY, maxY;
  BoundsOf(v, count, minX, minY, maxX, maxY);
  const float* m = view.product;
  BufferBox box;
  bool first = true;
  double lx = 0, ly = 0, hx = 0, hy = 0;
  const float xs[2] = {minX, maxX}, ys[2] = {minY, maxY};
  for (float x : xs) {
    for (float y : ys) {
      const double w = double{m[3]} * x + double{m[7]} * y + m[15];
      const double cx = double{m[0]} * x + double{m[4]} * y + m[12];
      const double cy = double{m[1]} * x + double{m[5]} * y + m[13];
      // Behind the eye, or not a number: anywhere, as far as we can tell.
      if (!(w > 1.0e-6) || !std::isfinite(cx / w) || !std::isfinite(cy / w)) return clip.on ? whole.Cut(
          {clip.box[0], clip.box[1], clip.box[0] + clip.box[2], clip.box[1] + clip.box[3]}) : whole;
      const double wx = view.viewport[0] + (cx / w + 1.0) * 0.5 * view.viewport[2];
      const double wy = view.viewport[1] + (cy / w + 1.0) * 0.5 * view.viewport[3];
      if (first || wx < lx) lx = wx;
      if (first || wx > hx) hx = wx;
      if (first || wy < ly) ly = wy;
      if (first || wy > hy) hy = wy;
      first = false;
    }
  }
  constexpr double kFar = 1.0e8;
  lx = std::max(lx, -kFar);
  ly = std::max(ly, -kFar);
  hx = std::min(hx, kFar);
  hy = std::min(hy, kFar);
  box = {static_cast<int>(std::floor(lx)) - 2, static_cast<int>(std::floor(ly)) - 2,
         static_cast<int>(std::ceil(hx)) + 2, static_cast<int>(std::ceil(hy)) + 2};
  box = box.Cut(whole);
  if (clip.on) box = box.Cut({clip.box[0], clip.box[1], clip.box[0] + clip.box[2], clip.box[1] + clip.box[3]});
  return box;
}

// The vertices of a batch in the order they are drawn: outlines, then the rest.
size_t VertexCount(const Batch& b) { return b.under.size() + b.quads.size(); }
const K5SpriteVertex& VertexAt(const Batch& b, size_t i) {
  return i < b.under.size() ? b.under[i] : b.quads[i - b.under.size()];
}

bool SameState(const Recorded& a, const View& aView, const Recorded& b, const View& bView) {
  return a.batch.key == b.batch.key && a.batch.key.record == b.batch.key.record && a.generation == b.generation &&
         a.batch.key.overlayRecord == b.batch.key.overlayRecord && a.overlayGeneration == b.overlayGeneration &&
         aView == bView;
}

bool SameVertices(const Batch& a, const Batch& b) {
  if (VertexCount(a) != VertexCount(b)) return false;
  for (size_t i = 0, n = VertexCount(a); i < n; ++i) {
    if (std::memcmp(&VertexAt(a, i), &VertexAt(b, i), sizeof(K5SpriteVertex)) != 0) return false;
  }
  return true;
}

// Two batches of the same state: the pixels of the primitives (quads, or
// lines) that differ, in both. With as many primitives in both, those at
// the same place that differ; else every one from the first that differs to
// the last that differs. Outside those, each pixel is drawn by the same
// primitives in the same order. Stops once the boxes hold `enough`: the
// frame is drawn whole then, and a batch of a map dragged under the finger
// need not be gone through to its end.
void AddChangedPrimitives(const Batch& a, const View& view, const Batch& b, int width, int height,
                          int64_t enough, DamageBoxes& damage) {
  const size_t each = a.key.kind == Kind::kLines ? 2 : 4;
  if (a.key.kind == Kind::kCombined) {
    // Its overlay's coordinates lie apart from its quads: the whole of both.
    damage.Add(BoxOf(a.quads.data(), a.quads.size(), view, a.key.clip, width, height));
    damage.Add(BoxOf(b.quads.data(), b.quads.size(), view, b.key.clip, width, height));
    return;
  }
  const size_t na = VertexCount(a) / each, nb = VertexCount(b) / each;
  const auto same = [&](size_t ia, size_t ib) {
    for (size_t k = 0; k < each; ++k) {
      if (std::memcmp(&VertexAt(a, ia * each + k), &VertexAt(b, ib * each + k), sizeof(K5SpriteVertex)) != 0)
        return false;
    }
    return true;
  };
  const auto addOne = [&](const Batch& batch, size_t index) {
    K5SpriteVertex v[4];
    for (size_t k = 0; k < each; ++k) v[k] = VertexAt(batch, index * each + k);
    damage.Add(BoxOf(v, each, view, batch.key.clip, width, height));
  };
  if (na == nb) {
    for (size_t i = 0; i < na; ++i) {
      if (same(i, i)) continue;
      addOne(a, i);
      addOne(b, i);
      if (damage.Area() >= enough) return;
    }
    return;
  }
  size_t head = 0;
  while (head < na && head < nb && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < na - head && tail < nb - head && same(na - 1 - tail, nb - 1 - tail)) ++tail;
  for (size_t i = head; i < na - tail && damage.Area() < enough; ++i) addOne(a, i);
  for (size_t i = head; i < nb - tail && damage.Area() < enough; ++i) addOne(b, i);
}

// The buffer pixels where this frame's record and the last one's may
// differ; the whole buffer when the last frame is not known, or as soon as
// the boxes hold half the buffer: drawing the frame whole then costs less
// than finding and drawing its parts.
DamageBoxes Damage() {
  FrameRecord& r = R();
  DamageBoxes whole;
  whole.Add({0, 0, r.bufferWidth, r.bufferHeight});
  whole.all = true;
  const int64_t half = int64_t{r.bufferWidth} * r.bufferHeight / 2;
  if (!r.lastValid || r.cleared != r.lastCleared || r.clearMask != r.lastClearMask ||
      r.clearColour != r.lastClearColour || r.bufferWidth != r.lastBufferWidth ||
      r.bufferHeight != r.lastBufferHeight)
    return whole;
  const size_t n = r.nowUsed, m = r.lastUsed;
  const auto same = [&](size_t i, size_t j) {
    const Recorded& a = r.now[i];
    const Recorded& b = r.last[j];
    return SameState(a, r.views[a.view], b, r.lastViews[b.view]) && SameVertices(a.batch, b.batch);
  };
  size_t head = 0;
  while (head < n && head < m && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
  DamageBoxes damage;
  // Between them, batches are paired in order: a pair of the same state
  // differs at most in its primitives; a batch that came or went (a sprite
  // shown, a dialog closed) is paired with nothing, within a few places
  // of where the other frame's sequence resumes, and is drawn again whole.
  // Any such pairing in order holds: a pixel outside the damage is drawn by
  // paired batches alone, in the same order, the same way.
  constexpr size_t kLookAhead = 8;
  const auto sameState = [&](size_t i, size_t j) {
    const Recorded& a = r.now[i];
    const Recorded& b = r.last[j];
    return SameState(a, r.views[a.view], b, r.lastViews[b.view]);
  };
  size_t i = head, j = head;
  const size_t nowEnd = n - tail, lastEnd = m - tail;
  while (i < nowEnd && j < lastEnd) {
    if (damage.Area() >= half) return whole;
    if (sameState(i, j)) {
      AddChangedPrimitives(r.now[i].batch, r.views[r.now[i].view], r.last[j].batch, r.bufferWidth, r.bufferHeight,
                           half, damage);
      ++i;
      ++j;
      continue;
    }
    bool resumed = false;
    for (size_t k = 1; k <= kLookAhead && !resumed; ++k) {
      if (i + k < nowEnd && sameState(i + k, j)) {
        for (size_t t = 0; t < k; ++t) damage.Add(r.now[i + t].box);
        i += k;
        resumed = true;
      } else if (j + k < lastEnd && sameState(i, j + k)) {
        for (size_t t = 0; t < k; ++t) damage.Add(r.last[j + t].box);
        j += k;
        resumed = true;
      }
    }
    if (!resumed) {
      damage.Add(r.now[i++].box);
      damage.Add(r.last[j++].box);
    }
  }
  for (; i < nowEnd; ++i) damage.Add(r.now[i].box);
  for (; j < lastEnd; ++j) damage.Add(r.last[j].box);
  return damage.Area() >= half ? whole : damage;
}

// A view without perspective (the flat views of pictures and text, turned
// with the window's buffer or not) maps vertices onto the buffer by an
// affine map alone. Then `area` gets the box in the view's clip space
// (left, bottom, right, top), widened beyond what BoxOf adds to a vertex's
// pixels, so that vertices whose clip-space bounds miss it have a box that
// misses the box too. False for any other view.
bool FlatArea(const View& view, const BufferBox& box, double area[4]) {
  const float* m = view.product;
  if (m[3] != 0.0f || m[7] != 0.0f || m[15] != 1.0f || view.viewport[2] <= 0 || view.viewport[3] <= 0) return false;
  constexpr double kMargin = 4.0;
  area[0] = (box.x0 - kMargin - view.viewport[0]) * 2.0 / view.viewport[2] - 1.0;
  area[1] = (box.y0 - kMargin - view.viewport[1]) * 2.0 / view.viewport[3] - 1.0;
  area[2] = (box.x1 + kMargin - view.viewport[0]) * 2.0 / view.viewport[2] - 1.0;
  area[3] = (box.y1 + kMargin - view.viewport[1]) * 2.0 / view.viewport[3] - 1.0;
  return true;
}

// Whether vertices of finite bounds, under a view FlatArea took, may reach
// its area: their bounds' clip-space bounds, each coordinate a sum of one
// term for x and one for y, meet it.
bool FlatMeets(const float* m, float minX, float minY, float maxX, float maxY, const double area[4]) {
  double lx = m[12], hx = m[12], ly = m[13], hy = m[13];
  const auto span = [](double k, float low, float high, double& l, double& h) {
    const double p = k * low, q = k * high;
    l += std::min(p, q);
    h += std::max(p, q);
  };
  span(m[0], minX, maxX, lx, hx);
  span(m[4], minY, maxY, lx, hx);
  span(m[1], minX, maxX, ly, hy);
  span(m[5], minY, maxY, ly, hy);
  // Not a number meets anything.
  return !(hx < area[0] || lx > area[2] || hy < area[1] || ly > area[3]);
}

// The primitives (quads, or lines) of a recorded batch that may touch the
// box, in their order, into `cut` under the batch's key; false when every
// one may, and the batch is drawn as it is. A primitive that touches no
// pixel of the box changes none of its pixels, whatever else is drawn
// there before or after it. A combined quad is never cut.
bool CutToBox(const Recorded& rec, const View& view, const BufferBox& box, int width, int height, Batch& cut) {
  const Batch& b = rec.batch;
  if (b.key.kind == Kind::kCombined || box.Holds(rec.box)) return false;
  const size_t each = b.key.kind == Kind::kLines ? 2 : 4;
  double area[4];
  const bool flat = FlatArea(view, box, area);
  const auto meets = [&](const K5SpriteVertex* v) {
    if (flat) {
      float minX, minY, maxX, maxY;
      BoundsOf(v, each, minX, minY, maxX, maxY);
      // A vertex far off or not a number goes as the view's box takes it.
      if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))
        return FlatMeets(view.product, minX, minY, maxX, maxY, area);
    }
    return BoxOf(v, each, view, b.key.clip, width, height).Meets(box);
  };
  bool dropped = false;
  const auto keep = [&](const std::vector<K5SpriteVertex>& from, std::vector<K5SpriteVertex>& to) {
    to.clear();
    for (size_t i = 0; i + each <= from.size(); i += each) {
      if (meets(&from[i])) {
        to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(i),
                  from.begin() + static_cast<std::ptrdiff_t>(i + each));
      } else {
        dropped = true;
      }
    }
  };
  keep(b.under, cut.under);
  keep(b.quads, cut.quads);
  cut.key = b.key;
  cut.pixels = b.pixels;
  return dropped;
}

// Draws the frame's record, within `damage` when it is not the whole buffer,
// and empties it; GL's state is as it was before.
void Replay(const DamageBoxes& damage, bool whole) {
  FrameRecord& r = R();
  Queue& q = Q();
  const View current = CurrentView();
  GLenum source, destination;
  GetBlendFunc(source, destination);
  const bool alphaTest = AlphaTestEnabled();
  bool lineState = false;
  const View* loaded = &current;
  const size_t passes = whole ? 1 : damage.boxes.size();
  for (size_t pass = 0; pass < passes; ++pass) {
    g_damageOn = !whole;
    if (!whole) g_damage = damage.boxes[pass];
    Clip scissor{};
    ApplyScissor(scissor);
    if (r.cleared) {
      // The depth buffer is cleared too, as at a frame's start, whatever
      // the family drawing last left the depth writes at.
      GLboolean depthWrites = GL_TRUE;
      glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
      glDepthMask(GL_TRUE);
      SetClearColor(r.clearColour);
      glClear(r.clearMask);
      glDepthMask(depthWrites);
      ++r.stats.clears;
    }
    for (size_t i = 0; i < r.nowUsed; ++i) {
      const Recorded& rec = r.now[i];
      if (!whole && !rec.box.Meets(g_damage)) continue;
      // Within a box, only what may touch it goes to GL.
      const Batch* batch = &rec.batch;
      if (!whole && CutToBox(rec, r.views[rec.view], g_damage, r.bufferWidth, r.bufferHeight, r.cut)) {
        r.stats.primitivesCut += static_cast<unsigned>(
            (VertexCount(rec.batch) - VertexCount(r.cut)) / (rec.batch.key.kind == Kind::kLines ? 2 : 4));
        if (r.cut.quads.empty() && r.cut.under.empty()) continue;
        batch = &r.cut;
      }
      if (!(r.views[rec.view] == *loaded)) {
        loaded = &r.views[rec.view];
        LoadView(*loaded);
      }
      DrawBatch(*batch, scissor, lineState);
      ++r.stats.batchesDrawn;
    }
  }
  if (lineState) UseLineState(false);
  if (!(*loaded == current)) LoadView(current);
  g_damageOn = false;
  SetBlendFunc(source, destination);
  EnableAlphaTest(alphaTest);
  ApplyScissor(q.clip);
}

// The buffer's colours (alpha aside, which no one sees).
void ReadColours(std::vector<uint8_t>& out) {
  const FrameRecord& r = R();
  out.resize(static_cast<size_t>(r.bufferWidth) * r.bufferHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, r.bufferWidth, r.bufferHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

// The check: the frame as the record draws it over the kept picture (only
// the damage, or nothing) against the frame drawn whole; the buffer is left
// with the whole one, so that each frame is checked on its own.
void CheckFrame(const DamageBoxes& damage, bool whole) {
  FrameRecord& r = R();
  if (!damage.Empty()) Replay(damage, whole);
  ReadColours(r.kept);
  Replay({}, true);
  ReadColours(r.whole);
  ++r.stats.checkedFrames;
  if (r.kept != r.whole) {
    size_t differ = 0;
    for (size_t i = 0; i < r.kept.size(); ++i) differ += r.kept[i] != r.whole[i];
    if (r.stats.mismatchedFrames++ == 0) r.stats.firstMismatch = r.stats.checkedFrames;
    r.stats.mismatchedBytes += differ;
  }
}

// This frame's record becomes the last frame's.
void KeepRecord() {
  FrameRecord& r = R();
  std::swap(r.now, r.last);
  std::swap(r.views, r.lastViews);
  r.lastUsed = r.nowUsed;
  r.nowUsed = 0;
  r.views.clear();
  r.lastCleared = r.cleared;
  r.lastClearMask = r.clearMask;
  r.lastClearColour = r.clearColour;
  r.lastBufferWidth = r.bufferWidth;
  r.lastBufferHeight = r.bufferHeight;
  r.cleared = false;
}

// Moves the flushed batches into the frame's record.
void RecordBatches(size_t used) {
  FrameRecord& r = R();
  Queue& q = Q();
  const View view = CurrentView();
  if (r.views.empty() || !(r.views.back() == view)) r.views.push_back(view);
  for (size_t i = 0; i < used; ++i) {
    if (r.nowUsed == r.now.size()) r.now.emplace_back();
    Recorded& rec = r.now[r.nowUsed++];
    std::swap(rec.batch, q.batches[i]);
    rec.generation = GenerationOf(rec.batch.key.texture);
    rec.overlayGeneration = GenerationOf(rec.batch.key.overlay);
    rec.view = r.views.size() - 1;
    const Batch& b = rec.batch;
    BufferBox box;
    if (!b.under.empty()) box = BoxOf(b.under.data(), b.under.size(), view, b.key.clip, r.bufferWidth, r.bufferHeight);
    box.Add(BoxOf(b.quads.data(), b.quads.size(), view, b.key.clip, r.bufferWidth, r.bufferHeight));
    rec.box = box;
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

bool DrawQueue_Recording() { return R().deferring && ClipComparable() && g_bInMainSceneCurrently; }

void DrawQueue_AddBlocks(const K5_RECT* rects, size_t count, uint32_t argb) {
  if (!rects || count == 0) return;
  EndTextRun();
  // Blended as the line family blends blocks.
  const Key key{Kind::kBlocks, 0, nullptr, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, AlphaTestEnabled(), Q().clip};
  const uint32_t colour = ArgbToRgbaBytes(argb);
  std::vector<K5SpriteVertex>& scratch = Q().lineScratch;
  scratch.clear();
  for (size_t i = 0; i < count; ++i) {
    const float l = static_cast<float>(rects[i].left), t = static_cast<float>(rects[i].top);
    const float r = static_cast<float>(rects[i].right), b = static_cast<float>(rects[i].bottom);
    const K5SpriteVertex quad[4] = {{l, t, colour, 0, 0}, {l, b, colour, 0, 0}, {r, t, colour, 0, 0},
                                    {r, b, colour, 0, 0}};
    scratch.insert(scratch.end(), quad, quad + 4);
  }
  Add(key, nullptr, 0, scratch.data(), static_cast<int>(scratch.size()));
}

void DrawQueue_AddCombined(K5Texture* record, bool nearest, K5Texture* overlay, bool overlayNearest,
                           const K5SpriteVertex* vertices, const K5SpriteVertex* overlayVertices) {
  if (!record || !overlay || !vertices || !overlayVertices) return;
  EndTextRun();
  // Without the alpha test, as the combined-sprite family draws.
  Key key{Kind::kCombined, record->id, record, nearest, 0, 0, false, Q().clip};
  key.overlay = overlay->id;
  key.overlayRecord = overlay;
  key.overlayNearest = overlayNearest;
  GetBlendFunc(key.source, key.destination);
  Add(key, overlayVertices, 4, vertices, 4);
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
  if (R().deferring) {
    RecordBatches(used);
    return;
  }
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

void DrawQueue_RecordFrames(bool on, bool check) {
  FrameRecord& r = R();
  if (r.deferring) DrawQueue_DrawNow();
  r.on = on;
  r.check = on && check;
  r.lastValid = false;
  r.changedThroughout = r.restingFor = 0;
}

bool DrawQueue_RecordsFrames() { return R().on; }

void DrawQueue_BeginFrame() {
  FrameRecord& r = R();
  if (r.deferring) DrawQueue_DrawNow();
  r.nowUsed = 0;
  r.views.clear();
  r.cleared = false;
  // Only the device's own buffer keeps its picture from frame to frame.
  r.deferring = r.on && ClipComparable() && DrawQueue_Empty();
  r.resting = r.deferring && r.restingFor > 0;
  if (r.resting) {
    --r.restingFor;
    r.deferring = false;
  }
  if (!r.deferring) r.lastValid = false;
  BufferSize(r.bufferWidth, r.bufferHeight);
}

bool DrawQueue_RecordClear(GLbitfield mask, uint32_t argb) {
  FrameRecord& r = R();
  if (!r.deferring || r.cleared || r.nowUsed != 0 || !DrawQueue_Empty()) return false;
  r.cleared = true;
  r.clearMask = mask;
  r.clearColour = argb;
  return true;
}

void DrawQueue_DrawNow() {
  FrameRecord& r = R();
  if (!r.deferring) return;
  DrawQueue_Flush();
  r.deferring = false;
  Replay({}, true);
  r.nowUsed = 0;
  r.cleared = false;
  r.lastValid = false;
  ++r.stats.wholeFrames;
}

bool DrawQueue_EndFrame() {
  FrameRecord& r = R();
  r.shownBoxes.clear();
  if (!r.deferring) {
    r.lastValid = false;
    if (r.resting) {
      ++r.stats.wholeFrames;
      ++r.stats.restedFrames;
    }
    r.resting = false;
    return true;
  }
  DrawQueue_Flush();
  r.deferring = false;
  const DamageBoxes damage = Damage();
  const bool whole = !r.lastValid || damage.all;
  // A few frames in a row that changed throughout rest the record; after a
  // rest, one more does (the finger is still dragging). A frame drawn whole
  // since the last one is not known says nothing either way.
  if (r.lastValid) r.changedThroughout = damage.all ? r.changedThroughout + 1 : 0;
  if (r.changedThroughout >= kChangedThroughoutToRest) {
    r.restingFor = kRestFrames;
    r.changedThroughout = kChangedThroughoutToRest - 1;
  }
  r.lastValid = true;
  if (r.check) CheckFrame(damage, whole);
  if (damage.Empty()) {
    ++r.stats.keptFrames;
    // The same frame: the last record stands for it.
    r.nowUsed = 0;
    r.cleared = false;
    return false;
  }
  if (!r.check) Replay(damage, whole);
  if (whole) {
    ++r.stats.wholeFrames;
  } else {
    ++r.stats.partFrames;
    r.shownBoxes = damage.boxes;
    const BufferBox all = damage.Bounds();
    r.stats.lastDamage[0] = all.x0;
    r.stats.lastDamage[1] = all.y0;
    r.stats.lastDamage[2] = all.x1 - all.x0;
    r.stats.lastDamage[3] = all.y1 - all.y0;
  }
  KeepRecord();
  return true;
}

void DrawQueue_TextureChanged(GLuint texture) {
  FrameRecord& r = R();
  r.generations[texture] = ++r.counter;
  if (!r.deferring) return;
  // What waits to be drawn with the texture must be drawn with what it
  // holds now, before it changes.
  bool waiting = false;
  const auto uses = [texture](const Batch& b) { return b.key.texture == texture || b.key.overlay == texture; };
  for (size_t i = 0; i < r.nowUsed && !waiting; ++i) waiting = uses(r.now[i].batch);
  for (size_t i = 0; i < Q().used && !waiting; ++i) waiting = uses(Q().batches[i]);
  if (waiting || Q().run.open) DrawQueue_DrawNow();
}

FrameRecordStats DrawQueue_GetFrameRecordStats() { return R().stats; }

std::vector<std::array<int, 4>> DrawQueue_ChangedBoxes() {
  std::vector<std::array<int, 4>> boxes;
  for (const BufferBox& b : R().shownBoxes) boxes.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return boxes;
}
