// textwidth: how wide the game's text renderer draws texts, for the bundle's
// layout checks. Reads lines "SIZE<TAB>TEXT" (TEXT in UTF-8) on standard
// input and writes one line "WIDTH" per input line: the sum of the glyph
// advances of the face (the first of the file) at that pixel size, loaded
// as the font engine loads them. A character the face lacks counts as the
// size. The exit status is 1 when the face cannot be opened.
//   textwidth FONTFILE
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace textwidth_tool {

// The next code point of a UTF-8 text; a bad byte is taken as itself.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
  const unsigned char b = static_cast<unsigned char>(text[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  uint32_t cp = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : b;
  ++i;
  for (; extra > 0 && i < text.size(); --extra, ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) break;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  return cp;
}

long Width(FT_Face face, int size, const std::string& text) {
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0) != 0) return -1;
  long width = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodePoint(text, i);
    const FT_UInt glyph = FT_Get_Char_Index(face, cp);
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) {
      width += size;
      continue;
    }
    width += face->glyph->advance.x / 64;
  }
  return width;
}

}  // namespace textwidth_tool

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: textwidth FONTFILE < lines of SIZE<TAB>TEXT\n");
    return 2;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
    std::fprintf(stderr, "textwidth: cannot open the face %s\n", argv[1]);
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    const size_t tab = line.find('\t');
    const int size = std::atoi(line.substr(0, tab).c_str());
    const std::string text = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    std::printf("%ld\n", size > 0 ? textwidth_tool::Width(face, size, text) : -1L);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
