// The text half of CMyBitmap: the default font from "ini/font.ini", the
// glyph-texture size levels from "ini/CodePage.ini", drawing and measuring
// GBK and wide strings in a face and size with one of five styles, lead-byte
// tests, and batching all text of a pass into one commit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ani.h"
#include "engine/BaseFunc.h"
#include "engine/DrawQueue.h"
#include "engine/FontEngine.h"
#include "engine/GameDataSet.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/SoftCheck.h"
#include "engine/Sprite.h"

namespace {

struct CMyFont {
  int size = 0;
  std::string name;
  K5Font* font = nullptr;  // owned
  uint32_t hash = 0;
};

// In creation order; the first is the default font. Kept to the end of the
// program, like the glyphs its fonts hold.
std::vector<std::unique_ptr<CMyFont>>& FontSet() {
  static auto* s_FontSet = new std::vector<std::unique_ptr<CMyFont>>();
  return *s_FontSet;
}

bool g_bBatchFontDraw = false;

constexpr int kDefaultIconWidth = 16;

uint32_t FontDesc2Hash(const char* name, int size, bool antialias) {
  uint32_t h = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) h = h * 33 + *p;
  return (antialias ? 1u : 0u) + h * 1089u + static_cast<uint32_t>(size) * 33u;
}

CMyFont* DefaultFont() { return FontSet().empty() ? nullptr : FontSet().front().get(); }

// The font of a face, size and flag, made on first use; a missing face
// gives the default font.
CMyFont* ClaimMyFont(const char* face, int size, bool antialias) {
  if (!face || !*face) return DefaultFont();
  const uint32_t hash = FontDesc2Hash(face, size, antialias);
  for (const auto& font : FontSet()) {
    if (font->hash == hash) return font.get();
  }
  auto font = std::make_unique<CMyFont>();
  if (!Font_Create(&font->font, face, size, antialias)) {
    LogMsg("Can not find font: [%s %d]", face, size);
    return nullptr;
  }
  font->size = size;
  font->name = face;
  font->hash = hash;
  FontSet().push_back(std::move(font));
  return FontSet().back().get();
}

void EnterTextMode() {
  if (g_nShowMode == SHOWMODE_TEXT) return;
  if (g_nShowMode == SHOWMODE_COMBINESPRITE) SpriteCombine_Exit();
  Font_Prepare();
  g_nShowMode = SHOWMODE_TEXT;
}

// How one walk over a text draws or measures it.
struct TextWalk {
  CMyFont* font = nullptr;
  bool antialias = false;
  bool draw = false;
  bool fixedPitch = false;  // ShowString: cell-width advances
  int x = 0, y = 0;
  uint32_t argb = 0, argb2 = 0;
  int style = 0;
  K5_POS offset{0, 0};
  IDataIcon* icons = nullptr;  // measuring only: "#nn" stands for an icon
  int iconWidth = 0;
  K5_RECT* ink = nullptr;  // measuring only: grows over each glyph's pixels
};

// One character: GBK bytes (one or two) or a wide code.
struct TextChar {
  const char* gbk = nullptr;
  bool isDoubleByte = false;
  uint32_t wide = 0;
};

// Adds a glyph's pixels at the pen to the walk's ink box.
void AddInk(const TextWalk& walk, const K5Char& glyph, int penX, int penY) {
  const int width = static_cast<int>((glyph.s1 - glyph.s0) * 256.0f + 0.5f);
  const int rows = static_cast<int>((glyph.t1 - glyph.t0) * 256.0f + 0.5f);
  if (width <= 0 || rows <= 0) return;
  const K5_RECT box = {penX + glyph.left, penY + glyph.top, penX + glyph.left + width, penY + glyph.top + rows};
  K5_RECT& ink = *walk.ink;
  if (ink.right <= ink.left) {
    ink = box;
    return;
  }
  ink = {std::min(ink.left, box.left), std::min(ink.top, box.top), std::max(ink.right, box.right),
         std::max(ink.bottom, box.bottom)};
}

int GlyphAdvance(CMyFont* font, const TextWalk& walk, const TextChar& c, int penX, int penY) {
  K5Font* k5 = font->font;
  if (walk.ink) {
    const K5Char* glyph = c.gbk ? Font_GetChar(k5, c.gbk, c.isDoubleByte) : Font_GetCharW(k5, c.wide);
    if (!glyph) return kFontNoGlyph;
    AddInk(walk, *glyph, penX, penY);
    return glyph->advance;
  }
  if (!walk.draw) return c.gbk ? Font_GetStrShowLen(k5, c.gbk, c.isDoubleByte) : Font_GetStrShowLenW(k5, c.wide);
  const int dx = walk.offset.x, dy = walk.offset.y;
  return c.gbk ? Font_Draw(k5, penX, penY, walk.argb, c.gbk, c.isDoubleByte, walk.style, walk.argb2, dx, dy)
               : Font_DrawW(k5, penX, penY, walk.argb, c.wide, walk.style, walk.argb2, dx, dy);
}

// The advance of one character; a character the font lacks is taken from
// the default face at the same size, else leaves a blank of the cell width.
int CharAdvance(const TextWalk& walk, const TextChar& c, int penX, int penY) {
  int advance = GlyphAdvance(walk.font, walk, c, penX, penY);
  if (advance == kFontNoGlyph) {
    CMyFont* fallback = DefaultFont() ? ClaimMyFont(DefaultFont()->name.c_str(), walk.font->size, walk.antialias)
                                      : nullptr;
    if (fallback && fallback != walk.font) advance = GlyphAdvance(fallback, walk, c, penX, penY);
  }
  if (advance == kFontNoGlyph) advance = walk.font->font->cellWidth;
  // Fixed pitch is a fixed-width face's: in a proportional face the half
  // cell is narrower than a wide glyph ("W"), and the next glyph and its
  // outline would be drawn over it.
  if (walk.fixedPitch && walk.font->font->fixedWidth) {
    const int cell = walk.font->font->cellWidth;
    advance = c.isDoubleByte ? cell : static_cast<int>(cell * 0.5 + 0.5);
  }
  return advance;
}

int IconWidth(const TextWalk& walk, int index) {
  if (walk.iconWidth != 0) return walk.iconWidth;
  CAni* icon = walk.icons->GetIconAni(index);
  const int width = icon ? icon->GetSize(0).width : 0;
  return width != 0 ? width : kDefaultIconWidth;
}

bool IsDigitUnit(uint32_t unit) { return unit >= '0' && unit <= '9'; }

uint32_t Unit(const char* text, size_t i) { return static_cast<unsigned char>(text[i]); }
uint32_t Unit(const wchar_t* text, size_t i) { return static_cast<uint32_t>(text[i]); }

// Walks the text with a pen at (x, y): a newline starts the next line below;
// returns the extent (widest line; newlines x line height + size).
template <typename Char>
K5_SIZE WalkText(const Char* text, const TextWalk& walk) {
  const int size = walk.font->size;
  const int lineHeight = size + size / 4;
  int penX = walk.x, penY = walk.y, widest = 0, newlines = 0;
  for (size_t i = 0; text[i];) {
    const uint32_t unit = Unit(text, i);
    if (unit == '\n') {
      widest = std::max(widest, penX - walk.x);
      penX = walk.x;
      penY += lineHeight;
      ++newlines;
      ++i;
      continue;
    }
    // A control character is no letter of any face: it is drawn as nothing
    // and takes no room (a blank cell, as a missing letter leaves, would
    // show as a gap or, next to brackets, as a box).
    if (unit < 0x20 || unit == 0x7F) {
      ++i;
      continue;
    }
    // "#" and two digits (a third unit is only read when the second is one).
    if (walk.icons && unit == '#' && IsDigitUnit(Unit(text, i + 1)) && IsDigitUnit(Unit(text, i + 2))) {
      penX += IconWidth(walk, static_cast<int>((Unit(text, i + 1) - '0') * 10 + (Unit(text, i + 2) - '0')));
      i += 3;
      continue;
    }
    TextChar c;
    size_t step = 1;
    if constexpr (sizeof(Char) == 1) {
      c.gbk = text + i;
      c.isDoubleByte = IsDBCSLeadByteK5(g_nLocaleCodePage, static_cast<unsigned char>(unit));
      if (c.isDoubleByte && text[i + 1] == 0) {
        // A lead byte cut off by the end: one missing character, then stop.
        penX += walk.font->font->cellWidth;
        break;
      }
      step = c.isDoubleByte ? 2 : 1;
    } else {
      c.wide = unit;
    }
    penX += CharAdvance(walk, c, penX, penY);
    i += step;
  }
  widest = std::max(widest, penX - walk.x);
  return K5_SIZE{widest, newlines * lineHeight + size};
}

template <typename Char>
K5_SIZE DrawText(int x, int y, uint32_t argb, const Char* text, const char* face, int size, bool antialias,
                 int style, uint32_t argb2, K5_POS offset, bool fixedPitch) {
  if (!text) return K5_SIZE{0, 0};
  if (!antialias) {
    argb |= 0xFF000000;
    argb2 |= 0xFF000000;
  }
  TextWalk walk;
  walk.font = ClaimMyFont(face, size, antialias);
  if (!walk.font) return K5_SIZE{0, 0};
  walk.antialias = antialias;
  walk.draw = true;
  walk.fixedPitch = fixedPitch;
  walk.x = x;
  walk.y = y;
  walk.argb = argb;
  walk.argb2 = argb2;
  walk.style = style;
  walk.offset = offset;
  // Outside a FontDrawBegin batch the quads reach GL in their order, with
  // the text GL state set before the walk. Within a frame they wait in the
  // frame's draw queue among the pictures (Device_FlushDraws draws them);
  // outside one, at once.
  const bool queued = g_bInMainSceneCurrently && !g_bBatchFontDraw;
  if (!queued) Sprite_FlushBatch();  // sprites gathered before go first: the text covers them
  if (!g_bBatchFontDraw) EnterTextMode();
  Font_SetOrderedDraw(!g_bBatchFontDraw);
  const K5_SIZE extent = WalkText(text, walk);
  if (queued) DrawQueue_EndString();
  Font_SetOrderedDraw(false);
  if (!g_bBatchFontDraw && !g_bInMainSceneCurrently) Font_DrawCommit(x, y);
  return extent;
}

template <typename Char>
K5_SIZE MeasureText(const Char* text, const char* face, int size, IDataIcon* icons, int iconWidth) {
  if (!text) return K5_SIZE{0, 0};
  TextWalk walk;
  walk.font = ClaimMyFont(face, size, false);
  if (!walk.font) return K5_SIZE{0, 0};
  walk.icons = icons;
  walk.iconWidth = iconWidth;
  return WalkText(text, walk);
}

// Reads the start of a file of the bundle (names are lower case on disk);
// false when it does not open.
bool ReadBundleText(const char* name, size_t limit, std::string& text, std::string& path) {
  std::string lower = name;
  strlwr(lower.data());
  path = Engine_AppFolder() + "/" + lower;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  text.assign(limit, '\0');
  text.resize(std::fread(text.data(), 1, limit, file));
  std::fclose(file);
  return true;
}

void AddDefaultSizeLevels() {
  for (int level : {16, 32, 64, 128}) Font_AddFontSizeLevel(level);
}

}  // namespace

bool CMyBitmap::GameFontCreate() {
  std::string text, path;
  if (!ReadBundleText("ini/font.ini", 256, text, path)) {
    LogMsg("%s open error.", path.c_str());
    return false;
  }
  const size_t space = text.rfind(' ');
  if (IF_NOT(space != std::string::npos)) {
    LogMsg("Wrong Font.ini settings!");
    return false;
  }
  const std::string face = text.substr(0, space);
  int size = std::atoi(text.c_str() + space + 1);
  if (size <= 0) {
    LogMsg("Wrong Font.ini settings!");
    size = 12;
  }
  if (!ClaimMyFont(face.c_str(), size, false)) return false;

  if (!ReadBundleText("ini/CodePage.ini", 1 << 16, text, path)) {
    AddDefaultSizeLevels();
    return true;
  }
  bool added = false;
  size_t start = 0;
  for (int line = 0; start < text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Lines are read up to 15 characters.
    const int value = std::atoi(text.substr(start, std::min<size_t>(end - start, 15)).c_str());
    if (line == 0) {
      g_nLocaleCodePage = value;
    } else if (value != 0) {
      Font_AddFontSizeLevel(value);
      added = true;
    }
    start = end + 1;
  }
  if (!added) AddDefaultSizeLevels();
  return true;
}

int CMyBitmap::ShowString(int x, int y, uint32_t argb, const char* text, const char* face, int size, bool antialias,
                          int style, uint32_t argb2, K5_POS offset) {
  return DrawText(x, y, argb, text, face, size, antialias, style, argb2, offset, true).width;
}

K5_SIZE CMyBitmap::ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size,
                                bool antialias, int style, uint32_t argb2, K5_POS offset) {
  return DrawText(x, y, argb, text, face, size, antialias, style, argb2, offset, false);
}

K5_SIZE CMyBitmap::ShowStringW(int x, int y, uint32_t argb, const wchar_t* text, const char* face, int size,
                               bool antialias, int style, uint32_t argb2, K5_POS offset) {
  return DrawText(x, y, argb, text, face, size, antialias, style, argb2, offset, false);
}

K5_SIZE CMyBitmap::CalcuTextExtent(const char* text, const char* face, int size, IDataIcon* icons, int iconWidth) {
  return MeasureText(text, face, size, icons, iconWidth);
}

K5_SIZE CMyBitmap::CalcuTextExtentW(const wchar_t* text, const char* face, int size, IDataIcon* icons,
                                    int iconWidth) {
  return MeasureText(text, face, size, icons, iconWidth);
}

K5_RECT CMyBitmap::CalcuTextInk(const char* text, const char* face, int size, bool antialias) {
  K5_RECT ink = {0, 0, 0, 0};
  if (!text) return ink;
  TextWalk walk;
  walk.font = ClaimMyFont(face, size, antialias);
  if (!walk.font) return ink;
  walk.antialias = antialias;
  walk.ink = &ink;
  WalkText(text, walk);
  return ink;
}

bool CMyBitmap::IsDBCSLeadByte(const char* text, int pos) {
  if (!text || pos < 0 || static_cast<size_t>(pos) >= std::strlen(text)) return false;
  if (!IsDBCSLeadByteK5(g_nLocaleCodePage, static_cast<unsigned char>(text[pos]))) return false;
  int lastLead = -1;
  for (int i = 0; i < pos;) {
    if (IsDBCSLeadByteK5(g_nLocaleCodePage, static_cast<unsigned char>(text[i]))) {
      lastLead = i;
      i += 2;
    } else {
      ++i;
    }
  }
  return pos == 0 || lastLead < pos - 1;
}

int CMyBitmap::GetFontSize() {
  if (IF_NOT(DefaultFont())) return 0;
  return DefaultFont()->size;
}

const char* CMyBitmap::GetDefaultFontName() {
  if (IF_NOT(DefaultFont())) return "";
  return DefaultFont()->name.c_str();
}

int CMyBitmap::GetFontDescent(const char* face, int size) {
  CMyFont* font = ClaimMyFont(face, size, false);
  return font ? font->font->descent : 0;
}

void CMyBitmap::FontDrawBegin() {
  // Text waiting from before goes first: the batch draws over it.
  Device_FlushQueued();
  g_bBatchFontDraw = true;
}

void CMyBitmap::FontDrawEnd() {
  if (!g_bBatchFontDraw) return;
  Sprite_FlushBatch();  // the pictures queued meanwhile go first
  EnterTextMode();
  g_bBatchFontDraw = false;
  Font_DrawCommit(0, 0);
}

void CMyBitmap::GameFontDestroy() {
  for (auto& font : FontSet()) Font_Release(&font->font);
  FontSet().clear();
  g_bBatchFontDraw = false;
  Font_DestroySys();
}
