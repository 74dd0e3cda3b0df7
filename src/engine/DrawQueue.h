#pragma once
// The frame's textured screen quads (pictures and text) and lines on their
// way to GL.
// A quad waits in a batch of quads that share its texture, sampling, blend,
// alpha test and clip, and all of them go to GL as one draw when the queue is
// flushed, in the order the batches were opened. A quad joins the last batch
// of its kind, or an earlier one when it covers no pixel of anything queued
// after that batch: the two draws then touch different pixels and their
// order cannot show. A clip that holds a quad whole does not split batches
// for it, and a quad the clip cuts away entirely is not drawn at all.
#include <GLES/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/K5Types.h"
#include "engine/MyBitmap.h"
#include "engine/Sprite.h"

struct K5Texture;

// Quads of a picture: four vertices each (top left, bottom left, top right,
// bottom right), drawn as the triangles (0, 1, 2) and (2, 1, 3). The blend
// factors and the alpha test are the ones the render-state cache holds now.
void DrawQueue_AddQuads(K5Texture* record, GLuint texture, bool nearest, const K5SpriteVertex* vertices, int quads);

// Quads of text over one glyph texture, four vertices each, drawn as the
// triangles (0, 1, 2) and (3, 2, 1): first every outline and shadow of the
// string (and of earlier strings on the same texture), then every glyph.
void DrawQueue_AddText(GLuint texture, const K5SpriteVertex* under, int underQuads, const K5SpriteVertex* glyphs,
                       int glyphQuads);

// Ends a string's text: its letters, on however many glyph textures, go
// over every outline of the string; the next string's outlines go under
// them only when both lie on one glyph texture.
void DrawQueue_EndString();

// Lines (two vertices each, colours ARGB), drawn with the line family's
// GL state and blend.
void DrawQueue_AddLines(const K5LineVertex* vertices, int lines);

// The clip of the quads queued from now on: a screen rectangle and the
// scissor box it became in the buffer, or none.
void DrawQueue_SetClip(const K5_RECT& screen, const GLint box[4]);
void DrawQueue_ClearClip();

// Tells the draw probe, when one is installed (DrawProbe.h), the screen
// pixels these vertices may touch within the clip of the quads queued now;
// the draws that go to GL at once (blocks, a picture outside a frame's
// queue) tell it themselves.
void DrawQueue_Probe(const K5SpriteVertex* vertices, int count);
void DrawQueue_ProbeRect(const K5_RECT& rect);

// While a frame waits in the frame record (below) and draws on the device's
// buffer within a frame: blocks and combined quads may wait in the queue
// too (a family of queued quads having set up GL), drawn as their own
// families draw them.
bool DrawQueue_Recording();
// Plain blocks of an ARGB colour, blended as the line family blends.
void DrawQueue_AddBlocks(const K5_RECT* rects, size_t count, uint32_t argb);
// A quad of a picture (four vertices, as a sprite's) with an overlay laid
// over it corner to corner on the second texture unit (its vertices give
// the overlay's coordinates), with the blend the cache holds now.
void DrawQueue_AddCombined(K5Texture* record, bool nearest, K5Texture* overlay, bool overlayNearest,
                           const K5SpriteVertex* vertices, const K5SpriteVertex* overlayVertices);

// Draws every waiting batch in order and empties the queue; GL's blend,
// alpha test and scissor are as they were before.
void DrawQueue_Flush();
bool DrawQueue_Empty();

struct DrawQueueStats {
  unsigned draws = 0;    // draws the queue made
  unsigned quads = 0;    // quads (lines: lines) those draws held
  unsigned dropped = 0;  // quads its clip cut away whole
};
DrawQueueStats DrawQueue_GetStats();

// The frame record: in a frame begun with DrawQueue_BeginFrame, with the
// record on, the flushed batches wait (with the clear that began the frame)
// until DrawQueue_EndFrame, which sets them against the frame before and
// draws again only the boxes of the buffer's pixels that may differ, over
// the picture the buffer kept, each with only the quads and lines that may
// touch it; a frame the same as the one before draws nothing, and one that
// differs over half the buffer or more is drawn whole. Such frames in a row
// (a dragged map) rest the record: the next few frames are drawn whole
// straight away, as without the record, then it looks again. Only for a
// buffer that keeps its picture from frame to frame.
// With `check`, for tests: every frame the record ends is also drawn whole,
// and the two pictures are compared (FrameRecordStats).
void DrawQueue_RecordFrames(bool on, bool check = false);
bool DrawQueue_RecordsFrames();
void DrawQueue_BeginFrame();
// The frame's first clear waits with its batches; false when it must be
// made now.
bool DrawQueue_RecordClear(GLbitfield mask, uint32_t argb);
// Something is drawn now, not through the queue (a block, a model, another
// target): what waits is drawn whole first, and the frame and the one after
// it are drawn whole.
void DrawQueue_DrawNow();
// Ends a frame: true when it changed the buffer (it is to be shown), false
// when it drew nothing since nothing differs from the frame before.
bool DrawQueue_EndFrame();
// A texture's content changes (an upload, an update, drawing into it) or it
// is deleted: what waits to be drawn with it is drawn first, and every draw
// with it from now on differs from those before.
void DrawQueue_TextureChanged(GLuint texture);

struct FrameRecordStats {
  unsigned keptFrames = 0;    // frames the same as the one before: nothing drawn
  unsigned partFrames = 0;    // frames drawn within the box that changed
  unsigned wholeFrames = 0;   // frames (or parts of frames) drawn whole
  unsigned restedFrames = 0;  // of them, frames drawn straight away while the record rests
  unsigned batchesDrawn = 0;  // batches the record drew
  unsigned primitivesCut = 0;  // quads (lines) of them not drawn: they touch no changed box
  unsigned clears = 0;
  int lastDamage[4] = {};     // the last part frame's box: x, y, width, height
  unsigned checkedFrames = 0;     // the check: frames compared
  unsigned mismatchedFrames = 0;  // frames whose two pictures differ
  unsigned firstMismatch = 0;     // the first of them, counted from 1
  size_t mismatchedBytes = 0;
};
FrameRecordStats DrawQueue_GetFrameRecordStats();
// The boxes of the buffer (x, y from the bottom left, width, height) the
// last ended frame drew again; empty when it drew the whole buffer.
std::vector<std::array<int, 4>> DrawQueue_ChangedBoxes();
