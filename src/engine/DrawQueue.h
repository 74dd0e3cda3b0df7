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
