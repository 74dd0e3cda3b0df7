#pragma once
// The font engine: TrueType faces opened through FreeType, fonts (a face at
// a pixel size), glyphs rendered once per font into shared 256 x 256 alpha
// textures, and text quads gathered per glyph texture and drawn with one
// call per texture. Text drawing (CMyBitmap's text half) is its only user.
//
// Glyphs are kept by Unicode code point: GBK characters (code page 936) are
// converted first, so that GBK and wide text drawn in one font never take
// each other's glyphs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/K5Types.h"

struct K5FontFace;

// A face at one pixel size, with the glyphs rendered for it so far.
struct K5Font {
  K5FontFace* face = nullptr;
  std::string file;  // as passed to Font_Create
  int size = 0;      // pixels
  int cellWidth = 0;  // advance of a double-byte character for fixed pitch
  bool fixedWidth = false;  // the face's glyphs all advance alike
  int descent = 0;     // pixels the face reaches below the baseline (size pixels below the top)
  bool antialias = false;
  // Code point (0 to 0xFFFF) -> index in the glyph list; 0 = not rendered.
  std::vector<uint32_t> glyphIndex;
};

// One rendered glyph: where it lies in its glyph texture and how it sits on
// the pen.
struct K5Char {
  float s0, t0, s1, t1;
  int16_t left;     // bitmap's left bearing
  int16_t top;      // font size minus the bitmap's top
  int16_t advance;  // pixels
  int16_t batch;    // index of its glyph texture in the batch list
  // Top left texel of the glyph's outline picture in the same glyph texture
  // (one pixel wider than the glyph on every side), -1 when it has none.
  int16_t outlineX = -1;
  int16_t outlineY = -1;
};

// Text styles.
enum RENDER_TEXT_STYLE {
  TEXT_STYLE_PLAIN = 0,
  TEXT_STYLE_SHADOW = 1,
  TEXT_STYLE_OUTLINE = 2,
  TEXT_STYLE_EXTRUDED = 3,
  TEXT_STYLE_CORNER_COLORS = 4,
};

// Returned instead of an advance when the font has no glyph for a character.
constexpr int kFontNoGlyph = -65536;

// Code page number of "ini/CodePage.ini"; drawing does not use it.
extern int g_nLocaleCodePage;
// Corner colours of style 4 (ARGB): top left, bottom left, top right,
// bottom right.
extern uint32_t g_clrTextCorners[4];

bool Font_InitSys();
// Glyph textures are shared by all fonts of one face whose size falls in
// the same size level (the first level >= the size).
void Font_AddFontSizeLevel(int level);
void Font_ClearFontSizeLevels();
int QueryTextureFontSize(int size);

// The face file is opened once ("/..." as given, else under the application
// folder); ".tzy" files are de-scrambled while read.
bool Font_Create(K5Font** font, const char* file, int size, bool antialias);
void Font_Release(K5Font** font);

// Draws one character at (x, y) (top left of the cell): a double-byte GBK
// character when isDoubleByte, else one byte. Returns the advance, or
// kFontNoGlyph when the face has no glyph for it. A space only advances.
int Font_Draw(K5Font* font, int x, int y, uint32_t argb, const char* text, bool isDoubleByte, int style,
              uint32_t argb2, int dx, int dy);
int Font_DrawW(K5Font* font, int x, int y, uint32_t argb, uint32_t ch, int style, uint32_t argb2, int dx,
               int dy);
int Font_GetStrShowLen(K5Font* font, const char* text, bool isDoubleByte);
int Font_GetStrShowLenW(K5Font* font, uint32_t ch);
// The glyph of one character, rendered on first use as drawing would; null
// when the face has none.
const K5Char* Font_GetChar(K5Font* font, const char* text, bool isDoubleByte);
const K5Char* Font_GetCharW(K5Font* font, uint32_t ch);

// GL state for text; then Font_DrawCommit draws and empties every batch.
void Font_Prepare();
void Font_DrawCommit(int x, int y);
// Counts a draw of text made elsewhere (the frame's draw queue) in the stats.
void Font_CountDraw();
// While on, quads reach GL in the order they are queued: queueing one for
// another glyph texture than the quads waiting draws those first, so the
// caller keeps the text GL state (Font_Prepare) meanwhile. Off, each commit
// draws the textures' batches one after another (queued text over earlier
// text of another texture may come out under it).
void Font_SetOrderedDraw(bool ordered);

// True when the byte cannot stand alone in code page 936: a lead byte of a
// double-byte character, or an invalid byte. The code page is not used.
bool IsDBCSLeadByteK5(int codePage, unsigned char byte);

// Where style 3 puts its shadow copies: from (dx, dy) stepping towards the
// glyph, reducing |dx| and |dy| by turns (starting with the larger, x on a
// tie). At most nine copies: the quads of one glyph must fit the scratch
// array of 64 vertices.
std::vector<K5_POS> Font_ExtrudedShadowSteps(int dx, int dy);

// Releases every font, face, glyph and glyph texture: the next text renders
// afresh. For tools and benchmarks; the program never tears text down.
void Font_DestroySys();

// Counters for tests and the benchmark: glyphs rendered so far, glyph
// textures made, and quads waiting in the batches.
struct FontEngineStats {
  uint32_t glyphsRendered = 0;
  uint32_t texturesCreated = 0;
  uint32_t queuedVertices = 0;
  uint32_t drawCalls = 0;  // glDrawArrays calls of all commits
};
FontEngineStats Font_GetStats();
// The glyph of a character of a font, null when never rendered (tests).
const K5Char* Font_FindChar(const K5Font* font, uint32_t codePoint);
