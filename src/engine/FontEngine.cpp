#include "engine/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <GLES/gl.h>
#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "engine/BaseFunc.h"
#include "engine/Camera.h"
#include "engine/DrawQueue.h"
#include "engine/FileFault.h"
#include "engine/FontCheck.h"
#include "engine/FontStream.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "engine/Sprite.h"

int g_nLocaleCodePage = 0;
uint32_t g_clrTextCorners[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

struct K5FontFace {
  FT_Face face = nullptr;
  int references = 0;
  int currentSize = 0;  // the pixel size last set on the face
};

namespace {

constexpr int kTextureSize = 256;
constexpr int kGlyphGap = 2;
constexpr uint32_t kTableSize = 0x10000;
// A glyph's quads are built here first: nine quads at most (outline style,
// or the extruded shadow's nine copies and the glyph).
constexpr int kScratchVertices = 64;
constexpr int kMaxExtrudedCopies = kScratchVertices / 6 - 1;
constexpr float kTexel = 1.0f / kTextureSize;
// The outline style's eight one-pixel moves.
constexpr int kAround[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

struct FontVertex {
  float x, y;
  uint32_t color;  // bytes R, G, B, A
  float u, v;
};
static_assert(sizeof(FontVertex) == 20, "GL reads the vertices with a 20-byte stride");

struct FONT_TEXTURE_KEY {
  std::string file;
  int level;
  bool antialias;
  bool operator<(const FONT_TEXTURE_KEY& other) const {
    return std::tie(level, antialias, file) < std::tie(other.level, other.antialias, other.file);
  }
};

struct FONT_TEXTURE_DESC {
  int level = 0;
  int x = 0;
  int y = 0;
  int rowHeight = 0;  // tallest glyph of the current row (at least the level)
  GLuint texture = 0;
};

struct FONT_TEXTURE_VERTEX_BATCH {
  bool antialias;
  int level;
  GLuint texture;
  std::vector<FontVertex> vertices;  // the glyphs themselves
  // Their outlines and shadows, drawn before the batch's glyphs: drawn
  // glyph by glyph, the next letter's outline covered the last column of a
  // round one at small sizes ("Overview" read "Cverview").
  std::vector<FontVertex> under = {};
};

struct FontSystem {
  FT_Library library = nullptr;
  iconv_t converter = reinterpret_cast<iconv_t>(-1);
  std::map<std::string, std::unique_ptr<K5FontFace>> faces;  // by lower-cased file name
  std::vector<K5Char> chars{K5Char{}};                         // entry 0 stays empty
  std::vector<int> sizeLevels;
  std::map<FONT_TEXTURE_KEY, FONT_TEXTURE_DESC> textures;
  std::vector<FONT_TEXTURE_VERTEX_BATCH> batches;
  // GBK key (lead x 256 + trail, or the byte) -> code point; 0 not yet
  // converted, kNoCodePoint when the bytes are no character.
  std::vector<uint16_t> gbkToUnicode = std::vector<uint16_t>(kTableSize, 0);
  signed char leadByte[256] = {};  // 0 unknown, 1 lead, -1 not
  FontEngineStats stats;
  // Ordered drawing: quads go to GL in the order they were queued (a quad
  // for another glyph texture than the waiting ones draws those first).
  bool ordered = false;
  int queuedBatch = -1;  // the glyph texture whose batch holds quads now, -1 none
};

constexpr uint16_t kNoCodePoint = 0xFFFF;

// Made once and never destroyed: faces, glyphs and glyph textures stay
// until the program ends (after the GL context that would free them).
FontSystem& Sys() {
  static FontSystem* system = new FontSystem();
  return *system;
}

std::string FontLower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Converts one or two GBK bytes to a code point; false when they are no
// character (a lone lead byte, an invalid byte).
bool ConvertGbk(const unsigned char* bytes, size_t count, uint32_t& codePoint) {
  FontSystem& sys = Sys();
  if (sys.converter == reinterpret_cast<iconv_t>(-1)) return false;
  char in[2] = {static_cast<char>(bytes[0]), count > 1 ? static_cast<char>(bytes[1]) : '\0'};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = count;
  size_t outLeft = sizeof out;
  iconv(sys.converter, nullptr, nullptr, nullptr, nullptr);
  const size_t result = iconv(sys.converter, &inPtr, &inLeft, &outPtr, &outLeft);
  if (result == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 2) return false;
  // The converter writes big-endian UTF-16.
  codePoint = static_cast<uint32_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
  return true;
}

// The code point of a GBK character (0 when it is none), through a table so
// that each key is converted once.
uint32_t GbkCodePoint(const char* text, bool isDoubleByte) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const uint32_t key = isDoubleByte ? (bytes[0] << 8 | bytes[1]) : bytes[0];
  uint16_t& cached = Sys().gbkToUnicode[key];
  if (cached == 0) {
    uint32_t codePoint = 0;
    const bool ok = ConvertGbk(bytes, isDoubleByte ? 2 : 1, codePoint);
    cached = !ok || codePoint == 0 || codePoint >= kNoCodePoint ? kNoCodePoint : static_cast<uint16_t>(codePoint);
  }
  return cached == kNoCodePoint ? 0 : cached;
}

bool SetFaceSize(K5FontFace* face, int size) {
  if (FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0) != 0) return false;
  face->currentSize = size;
  return true;
}

FONT_TEXTURE_DESC& CreateFontTexture(const FONT_TEXTURE_KEY& key) {
  FontSystem& sys = Sys();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  DrawQueue_TextureChanged(texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kTextureSize, kTextureSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
  sys.batches.push_back(FONT_TEXTURE_VERTEX_BATCH{key.antialias, key.level, texture, {}});
  ++sys.stats.texturesCreated;
  FONT_TEXTURE_DESC& desc = sys.textures[key];
  desc = FONT_TEXTURE_DESC{key.level, 0, 0, key.level, texture};
  return desc;
}

FONT_TEXTURE_DESC& ClaimFontTexture(const std::string& file, int size, bool antialias, bool forceNew) {
  const FONT_TEXTURE_KEY key{file, QueryTextureFontSize(size), antialias};
  FontSystem& sys = Sys();
  const auto it = sys.textures.find(key);
  if (it != sys.textures.end() && !forceNew) return it->second;
  return CreateFontTexture(key);
}

int BatchIndexOf(GLuint texture) {
  const auto& batches = Sys().batches;
  for (size_t i = 0; i < batches.size(); ++i) {
    if (batches[i].texture == texture) return static_cast<int>(i);
  }
  return -1;
}

// One byte per pixel, rows packed, from a rendered FreeType bitmap.
std::vector<uint8_t> GlyphPixels(const FT_Bitmap& bitmap) {
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * rows);
  for (int r = 0; r < rows; ++r) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
    uint8_t* out = pixels.data() + static_cast<size_t>(r) * width;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int c = 0; c < width; ++c) out[c] = (row[c >> 3] & (0x80 >> (c & 7))) ? 0xFF : 0x00;
    } else {
      std::memcpy(out, row, static_cast<size_t>(width));
    }
  }
  return pixels;
}

// The outline picture of a glyph, one pixel larger on every side: how much
// of each pixel the glyph covers moved by one pixel in any of the eight
// directions. Drawn once in one colour it shows what the eight moved copies
// show drawn one over another in that colour, opaque: each copy lets
// (1 - coverage) of what lies under it through.
std::vector<uint8_t> OutlinePixels(const std::vector<uint8_t>& glyph, int width, int rows) {
  const int outlineWidth = width + 2;
  std::vector<uint8_t> outline(static_cast<size_t>(outlineWidth) * (rows + 2));
  for (int oy = 0; oy < rows + 2; ++oy) {
    for (int ox = 0; ox < outlineWidth; ++ox) {
      float through = 1.0f;
      for (const auto& offset : kAround) {
        // The copy moved by the offset puts glyph pixel (gx, gy) here.
        const int gx = ox - 1 - offset[0];
        const int gy = oy - 1 - offset[1];
        if (gx < 0 || gy < 0 || gx >= width || gy >= rows) continue;
        through *= 1.0f - glyph[static_cast<size_t>(gy) * width + gx] / 255.0f;
      }
      const long covered = std::lround((1.0f - through) * 255.0f);
      outline[static_cast<size_t>(oy) * outlineWidth + ox] = static_cast<uint8_t>(covered);
    }
  }
  return outline;
}

// Renders a character of the font into its glyph texture and records it.
// Returns the glyph's index in the glyph list, 0 when it cannot be made.
uint32_t MakeNewChar(K5Font* font, uint32_t codePoint) {
  FontSystem& sys = Sys();
  K5FontFace* face = font->face;
  if (face->currentSize != font->size && !SetFaceSize(face, font->size)) return 0;
  const FT_UInt glyphIndex = FT_Get_Char_Index(face->face, codePoint);
  if (glyphIndex == 0) return 0;

  const bool space = codePoint == 32;
  FT_Error error = FT_Load_Glyph(face->face, glyphIndex, font->antialias ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT);
  if (error == 0) {
    error = FT_Render_Glyph(face->face->glyph, font->antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
  }
  const FT_GlyphSlot slot = face->face->glyph;
  const bool rendered = error == 0 && slot->format == FT_GLYPH_FORMAT_BITMAP;
  if (!rendered && !space) return 0;

  const int width = rendered ? static_cast<int>(slot->bitmap.width) : 0;
  const int rows = rendered ? static_cast<int>(slot->bitmap.rows) : 0;
  if (width > kTextureSize || rows > kTextureSize || (rendered && slot->bitmap.pitch < 0)) {
    LogMsg("Glyph %u of %s at size %d does not fit a glyph texture", codePoint, font->file.c_str(), font->size);
    return 0;
  }
  if (sys.chars.size() >= UINT32_MAX) {
    LogMsg("Too many glyphs; %u of %s is not cached", codePoint, font->file.c_str());
    return 0;
  }

  K5Char glyph{};
  glyph.top = static_cast<int16_t>(font->size - (rendered ? slot->bitmap_top : 0));
  glyph.left = static_cast<int16_t>(rendered ? slot->bitmap_left : 0);
  glyph.advance = static_cast<int16_t>(slot->advance.x / 64);

  // Place the glyph and, to its right, its outline picture: rows are as
  // tall as their tallest picture (at least the size level) and two pixels
  // apart, pictures two pixels apart in a row. A glyph that does not fit
  // below opens a new texture for the key. A glyph too wide to sit beside
  // its outline goes alone, and its outline is drawn as eight copies.
  const bool drawn = width > 0 && rows > 0;
  const int outlineWidth = width + 2;
  const int outlineRows = rows + 2;
  const bool withOutline = drawn && width + kGlyphGap + outlineWidth <= kTextureSize - 1 &&
                           outlineRows <= kTextureSize - 1;
  const int cellWidth = withOutline ? width + kGlyphGap + outlineWidth : width;
  const int cellRows = withOutline ? outlineRows : rows;
  FONT_TEXTURE_DESC* desc = &ClaimFontTexture(font->file, font->size, font->antialias, false);
  if (cellWidth + desc->x > kTextureSize - 1) {
    desc->x = 0;
    desc->y += desc->rowHeight + kGlyphGap;
    desc->rowHeight = desc->level;
  }
  if (desc->y > 0 && desc->y + std::max(desc->level, cellRows) > kTextureSize - 1) {
    desc = &ClaimFontTexture(font->file, font->size, font->antialias, true);
  }

  if (drawn) {
    const std::vector<uint8_t> pixels = GlyphPixels(slot->bitmap);
    DrawQueue_TextureChanged(desc->texture);
    glBindTexture(GL_TEXTURE_2D, desc->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, desc->x, desc->y, width, rows, GL_ALPHA, GL_UNSIGNED_BYTE, pixels.data());
    if (withOutline) {
      glyph.outlineX = static_cast<int16_t>(desc->x + width + kGlyphGap);
      glyph.outlineY = static_cast<int16_t>(desc->y);
      const std::vector<uint8_t> outline = OutlinePixels(pixels, width, rows);
      glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.outlineX, glyph.outlineY, outlineWidth, outlineRows, GL_ALPHA,
                      GL_UNSIGNED_BYTE, outline.data());
    }
  }
  glyph.batch = static_cast<int16_t>(BatchIndexOf(desc->texture));
  glyph.s0 = desc->x * kTexel;
  glyph.t0 = desc->y * kTexel;
  glyph.s1 = (desc->x + width) * kTexel;
  glyph.t1 = (desc->y + rows) * kTexel;
  desc->x += cellWidth + kGlyphGap;
  desc->rowHeight = std::max(desc->rowHeight, cellRows);

  sys.chars.push_back(glyph);
  ++sys.stats.glyphsRendered;
  return static_cast<uint32_t>(sys.chars.size() - 1);
}

// The glyph of a character, rendered on first use; null when the font has
// none (the next call tries again).
const K5Char* ClaimChar(K5Font* font, uint32_t codePoint) {
  if (!font || codePoint == 0 || codePoint >= kTableSize) return nullptr;
  uint32_t& index = font->glyphIndex[codePoint];
  if (index == 0) index = MakeNewChar(font, codePoint);
  return index == 0 ? nullptr : &Sys().chars[index];
}

void SetQuad(FontVertex* v, float x0, float y0, const K5Char& glyph, uint32_t color) {
  const float x1 = x0 + (glyph.s1 - glyph.s0) * kTextureSize;
  const float y1 = y0 + (glyph.t1 - glyph.t0) * kTextureSize;
  v[0] = {x0, y0, color, glyph.s0, glyph.t0};
  v[1] = {x0, y1, color, glyph.s0, glyph.t1};
  v[2] = {x1, y0, color, glyph.s1, glyph.t0};
  v[3] = {x1, y1, color, glyph.s1, glyph.t1};
  v[4] = {x1, y0, color, glyph.s1, glyph.t0};
  v[5] = {x0, y1, color, glyph.s0, glyph.t1};
}

// Hands quads of six vertices (the first glyphAt of them under every glyph)
// to the frame's draw queue as quads of four.
void QueueFrameText(GLuint texture, const FontVertex* vertices, int glyphAt, int count) {
  static_assert(sizeof(FontVertex) == sizeof(K5SpriteVertex), "a glyph's vertex is a picture's");
  K5SpriteVertex quads[kScratchVertices / 6 * 4];
  int n = 0;
  for (int i = 0; i + 6 <= count; i += 6) {
    for (int k = 0; k < 4; ++k) {
      const FontVertex& f = vertices[i + k];
      quads[n++] = {f.x, f.y, f.color, f.u, f.v};
    }
  }
  const int underQuads = glyphAt / 6;
  DrawQueue_AddText(texture, quads, underQuads, quads + underQuads * 4, n / 4 - underQuads);
}

// Appends quads to the batch of a glyph texture, the first glyphAt of them
// (outlines, shadows) under every glyph; drawing in order, the quads of
// another texture waiting are drawn first.
void QueueQuads(int batch, const FontVertex* vertices, int glyphAt, int count) {
  FontSystem& sys = Sys();
  if (count <= 0 || batch < 0 || static_cast<size_t>(batch) >= sys.batches.size()) return;
  if (sys.ordered && g_bInMainSceneCurrently) {
    // Within a frame text waits among the frame's other quads.
    QueueFrameText(sys.batches[static_cast<size_t>(batch)].texture, vertices, glyphAt, count);
    sys.stats.queuedVertices += static_cast<uint32_t>(count);
    return;
  }
  if (sys.ordered && sys.queuedBatch >= 0 && sys.queuedBatch != batch) Font_DrawCommit(0, 0);
  FONT_TEXTURE_VERTEX_BATCH& queue = sys.batches[static_cast<size_t>(batch)];
  queue.under.insert(queue.under.end(), vertices, vertices + glyphAt);
  queue.vertices.insert(queue.vertices.end(), vertices + glyphAt, vertices + count);
  sys.stats.queuedVertices += static_cast<uint32_t>(count);
  sys.queuedBatch = batch;
}

// Appends the quads of one glyph in the given style to its batch.
void Font_DrawChar(const K5Char& glyph, int x, int y, uint32_t argb, int style, uint32_t argb2, int dx, int dy) {
  FontVertex scratch[kScratchVertices];
  int count = 0;
  const uint32_t color = ArgbToRgbaBytes(argb);
  const uint32_t color2 = ArgbToRgbaBytes(argb2);
  const float x0 = static_cast<float>(x + glyph.left);
  const float y0 = static_cast<float>(y + glyph.top);
  const auto quad = [&](float ox, float oy, uint32_t c) {
    SetQuad(scratch + count, x0 + ox, y0 + oy, glyph, c);
    count += 6;
  };

  switch (style) {
    case TEXT_STYLE_PLAIN:
      quad(0, 0, color);
      break;
    case TEXT_STYLE_SHADOW:
      quad(static_cast<float>(dx), static_cast<float>(dy), color2);
      quad(0, 0, color);
      break;
    case TEXT_STYLE_OUTLINE:
      // A translucent outline stays eight copies: where they overlap they
      // darken one another, which one picture in that colour cannot show.
      if (glyph.outlineX >= 0 && (argb2 >> 24) == 0xFF) {
        // One quad of the outline picture stands for the eight copies.
        K5Char outline = glyph;
        outline.s0 = glyph.outlineX * kTexel;
        outline.t0 = glyph.outlineY * kTexel;
        outline.s1 = outline.s0 + (glyph.s1 - glyph.s0) + 2 * kTexel;
        outline.t1 = outline.t0 + (glyph.t1 - glyph.t0) + 2 * kTexel;
        SetQuad(scratch + count, x0 - 1, y0 - 1, outline, color2);
        count += 6;
      } else {
        for (const auto& offset : kAround) quad(static_cast<float>(offset[0]), static_cast<float>(offset[1]), color2);
      }
      quad(0, 0, color);
      break;
    case TEXT_STYLE_EXTRUDED:
      for (const K5_POS& step : Font_ExtrudedShadowSteps(dx, dy)) {
        quad(static_cast<float>(step.x), static_cast<float>(step.y), color2);
      }
      quad(0, 0, color);
      break;
    case TEXT_STYLE_CORNER_COLORS: {
      quad(0, 0, 0);
      FontVertex* v = scratch + count - 6;
      v[0].color = ArgbToRgbaBytes(g_clrTextCorners[0]);
      v[1].color = v[5].color = ArgbToRgbaBytes(g_clrTextCorners[1]);
      v[2].color = v[4].color = ArgbToRgbaBytes(g_clrTextCorners[2]);
      v[3].color = ArgbToRgbaBytes(g_clrTextCorners[3]);
      break;
    }
    default:
      return;
  }
  // The glyph is the last quad; the corner-coloured style has no other.
  const int glyphAt = style == TEXT_STYLE_CORNER_COLORS ? 0 : count - 6;
  QueueQuads(glyph.batch, scratch, glyphAt, count);
}

int DrawGlyph(K5Font* font, uint32_t codePoint, int x, int y, uint32_t argb, int style, uint32_t argb2, int dx,
              int dy) {
  const K5Char* glyph = ClaimChar(font, codePoint);
  if (!glyph) return kFontNoGlyph;
  if (codePoint != 32) Font_DrawChar(*glyph, x, y, argb, style, argb2, dx, dy);
  return glyph->advance;
}

}  // namespace

bool Font_InitSys() {
  FontSystem& sys = Sys();
  g_nLocaleCodePage = 0;
  if (!sys.library && FT_Init_FreeType(&sys.library) != 0) {
    LogMsg("FreeType could not be started");
    sys.library = nullptr;
    return false;
  }
  if (sys.converter == reinterpret_cast<iconv_t>(-1)) {
    // Big-endian UTF-16 names its byte order, so no byte-order mark comes
    // first and every character converts alike.
    sys.converter = iconv_open("UTF-16BE", "CP936");
    if (sys.converter == reinterpret_cast<iconv_t>(-1)) LogMsg("Fail to open the CP936 converter");
  }
  sys.chars.reserve(512);
  return true;
}

void Font_AddFontSizeLevel(int level) {
  auto& levels = Sys().sizeLevels;
  levels.insert(std::upper_bound(levels.begin(), levels.end(), level), level);
}

void Font_ClearFontSizeLevels() { Sys().sizeLevels.clear(); }

int QueryTextureFontSize(int size) {
  const auto& levels = Sys().sizeLevels;
  const auto it = std::lower_bound(levels.begin(), levels.end(), size);
  if (it != levels.end()) return *it;
  // Sizes above the largest level share the largest level's textures; rows
  // grow to the glyphs' real height.
  return levels.empty() ? size : levels.back();
}

bool Font_Create(K5Font** font, const char* file, int size, bool antialias) {
  if (!font || !file || !*file || size <= 0) return false;
  *font = nullptr;
  FontSystem& sys = Sys();
  if (!sys.library && !Font_InitSys()) return false;

  const std::string key = FontLower(file);
  auto it = sys.faces.find(key);
  if (it == sys.faces.end()) {
    // Asset names are lower case on disk.
    const std::string path = file[0] == '/' ? std::string(file) : Engine_AppFolder() + "/" + key;
    // Read whole once, when the face is first wanted: FreeType itself reads
    // only what it draws, and would draw nothing past a cut.
    const std::string fault = FontFileFault(path);
    if (!fault.empty()) {
      ReportFileFault(file, fault);
      return false;
    }
    FT_Face face = nullptr;
    if (FontFile_OpenFace(sys.library, path.c_str(), 0, &face) != 0) {
      ReportFileFault(file, "damaged (no font opens from it)");
      return false;
    }
    auto record = std::make_unique<K5FontFace>();
    record->face = face;
    it = sys.faces.emplace(key, std::move(record)).first;
  }
  K5FontFace* face = it->second.get();
  if (!SetFaceSize(face, size)) {
    if (face->references == 0) {
      FT_Done_Face(face->face);
      sys.faces.erase(it);
    }
    return false;
  }
  ++face->references;

  auto record = std::make_unique<K5Font>();
  record->face = face;
  record->file = file;
  record->size = size;
  record->antialias = antialias;
  record->glyphIndex.assign(kTableSize, 0);
  record->cellWidth = size;
  record->descent = static_cast<int>((-face->face->size->metrics.descender + 63) / 64);
  record->fixedWidth = FT_IS_FIXED_WIDTH(face->face);
  if (record->fixedWidth) {
    record->cellWidth = static_cast<int>(face->face->size->metrics.max_advance / 64);
    if (face->face->family_name && strcasecmp(face->face->family_name, "Courier New") == 0) record->cellWidth *= 2;
  }
  *font = record.release();
  return true;
}

void Font_Release(K5Font** font) {
  if (!font || !*font) return;
  FontSystem& sys = Sys();
  K5Font* record = *font;
  for (uint32_t index : record->glyphIndex) {
    if (index != 0 && index < sys.chars.size()) sys.chars[index] = K5Char{};
  }
  for (auto it = sys.faces.begin(); it != sys.faces.end(); ++it) {
    if (it->second.get() != record->face) continue;
    if (--it->second->references <= 0) {
      FT_Done_Face(it->second->face);
      sys.faces.erase(it);
    }
    break;
  }
  delete record;
  *font = nullptr;
}

int Font_Draw(K5Font* font, int x, int y, uint32_t argb, const char* text, bool isDoubleByte, int style,
              uint32_t argb2, int dx, int dy) {
  if (!font || !text) return kFontNoGlyph;
  return DrawGlyph(font, GbkCodePoint(text, isDoubleByte), x, y, argb, style, argb2, dx, dy);
}

int Font_DrawW(K5Font* font, int x, int y, uint32_t argb, uint32_t ch, int style, uint32_t argb2, int dx, int dy) {
  return DrawGlyph(font, ch, x, y, argb, style, argb2, dx, dy);
}

int Font_GetStrShowLen(K5Font* font, const char* text, bool isDoubleByte) {
  if (!font || !text) return kFontNoGlyph;
  const K5Char* glyph = ClaimChar(font, GbkCodePoint(text, isDoubleByte));
  return glyph ? glyph->advance : kFontNoGlyph;
}

int Font_GetStrShowLenW(K5Font* font, uint32_t ch) {
  const K5Char* glyph = ClaimChar(font, ch);
  return glyph ? glyph->advance : kFontNoGlyph;
}

const K5Char* Font_GetChar(K5Font* font, const char* text, bool isDoubleByte) {
  if (!font || !text) return nullptr;
  return ClaimChar(font, GbkCodePoint(text, isDoubleByte));
}

const K5Char* Font_GetCharW(K5Font* font, uint32_t ch) { return ClaimChar(font, ch); }

void Font_Prepare() {
  EnableTexture2D(0, true);
  SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  EnableDepthWrite(false);
  EnableDepthTest(false);
  EnableCullFace(0);
  EnableAlphaTest(false);
  EnableLighting(false);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  EnableColorArrayPointer(true);
  EnableTexCoordArrayPointer(0, true);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  Camera_EnsureEnterFlatMode();
}

void Font_DrawCommit(int, int) {
  // (x, y) would centre a display scale, which stays 1.0.
  FontSystem& sys = Sys();
  for (FONT_TEXTURE_VERTEX_BATCH& batch : sys.batches) {
    // One draw: every outline and shadow of the batch, then its glyphs.
    if (!batch.under.empty()) {
      batch.under.insert(batch.under.end(), batch.vertices.begin(), batch.vertices.end());
      batch.vertices.swap(batch.under);
      batch.under.clear();
    }
    if (batch.vertices.empty()) continue;
    DrawQueue_DrawNow();
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    const FontVertex* v = batch.vertices.data();
    glVertexPointer(2, GL_FLOAT, sizeof(FontVertex), &v->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(FontVertex), &v->color);
    glTexCoordPointer(2, GL_FLOAT, sizeof(FontVertex), &v->u);
    const GLsizei count = static_cast<GLsizei>(batch.vertices.size());
    glDrawArrays(GL_TRIANGLES, 0, count);
    g_dwTriTotal += static_cast<uint32_t>(count / 3);
    ++sys.stats.drawCalls;
    batch.vertices.clear();
  }
  sys.stats.queuedVertices = 0;
  sys.queuedBatch = -1;
}

bool IsDBCSLeadByteK5(int, unsigned char byte) {
  FontSystem& sys = Sys();
  signed char& known = sys.leadByte[byte];
  if (known == 0) {
    if (sys.converter == reinterpret_cast<iconv_t>(-1)) Font_InitSys();
    uint32_t codePoint = 0;
    known = ConvertGbk(&byte, 1, codePoint) ? -1 : 1;
  }
  return known > 0;
}

std::vector<K5_POS> Font_ExtrudedShadowSteps(int dx, int dy) {
  long long ax = std::llabs(static_cast<long long>(dx));
  long long ay = std::llabs(static_cast<long long>(dy));
  const long long sx = dx < 0 ? -1 : 1;
  const long long sy = dy < 0 ? -1 : 1;
  const long long n = std::min<long long>(ax + ay, kMaxExtrudedCopies);
  std::vector<K5_POS> steps;
  bool reduceX = ax >= ay;
  for (long long k = 0; k < n; ++k) {
    steps.push_back(K5_POS{static_cast<int32_t>(sx * ax), static_cast<int32_t>(sy * ay)});
    if (reduceX) {
      --ax;
      reduceX = ay == 0;
    } else {
      --ay;
      reduceX = ax > 0;
    }
  }
  return steps;
}

void Font_DestroySys() {
  FontSystem& sys = Sys();
  for (const FONT_TEXTURE_VERTEX_BATCH& batch : sys.batches) {
    DrawQueue_TextureChanged(batch.texture);
    glDeleteTextures(1, &batch.texture);
  }
  sys.batches.clear();
  sys.textures.clear();
  for (auto& [name, face] : sys.faces) FT_Done_Face(face->face);
  sys.faces.clear();
  sys.chars.assign(1, K5Char{});
}

FontEngineStats Font_GetStats() { return Sys().stats; }

void Font_CountDraw() { ++Sys().stats.drawCalls; }

void Font_SetOrderedDraw(bool ordered) { Sys().ordered = ordered; }

const K5Char* Font_FindChar(const K5Font* font, uint32_t codePoint) {
  if (!font || codePoint >= kTableSize) return nullptr;
  const uint32_t index = font->glyphIndex[codePoint];
  return index == 0 ? nullptr : &Sys().chars[index];
}
