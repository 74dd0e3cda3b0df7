#pragma once
// What a control measured to draw its text, kept from frame to frame until
// the text, its font or its box changes. A text from a server can be
// 100,000 characters long: measuring it, or handing every letter of it to
// the renderer, on every frame would take the frame rate down with it. A
// control keeps one layout and hands it to the drawing helpers
// (CWndObject::DrawText, DrawMuliText), which then draw of its text only
// the part its box can show.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/K5Types.h"

// The bytes [from, to) of a text, drawn with one call at an offset from
// where the whole text would be drawn.
struct TextPiece {
  size_t from = 0;
  size_t to = 0;
  K5_POS at = {0, 0};
};

// The pieces of a text drawn on one line (a line feed starts the next line
// lower, as the renderer draws it) whose characters' cells (their advance
// wide, size high) reach into window, a box in the coordinates of the
// text's origin: on each line that reaches into it, the characters from the
// first whose advance ends at or past the window's left to the last that
// starts at or before its right. What a letter draws past its cell is the
// caller's to allow for. Only those characters are measured, and
// the lines above and below the window are skipped unmeasured, so the cost
// follows what can show, not the text's length.
std::vector<TextPiece> PiecesWithin(const std::string& text, const char* face, int size, const K5_RECT& window);

// A text wrapped into lines: the lines, the box of their letters drawn one
// below the other, and the width of the block they make.
struct TextBlock {
  std::vector<std::string> lines;
  K5_RECT ink = {0, 0, 0, 0};
  int width = 0;
};

class CTextLayout {
 public:
  // The text and font the answers below are for: a different text, face or
  // size starts the layout over.
  void For(const char* text, const char* face, int size, bool antialias);
  const std::string& Text() const { return m_text; }

  // The box of the text's letters (IUIRenderer::CalcuTextInk).
  const K5_RECT& Ink();
  // PiecesWithin for the window.
  const std::vector<TextPiece>& Pieces(const K5_RECT& window);
  // The block make wraps the text into for a room (and what round the
  // letters the style draws, reach), made once for each room and reach.
  const TextBlock& Block(int room, const K5_RECT& reach, const std::function<TextBlock()>& make);

 private:
  std::string m_text;
  std::string m_face;
  int m_size = -1;
  bool m_antialias = false;

  bool m_inkMade = false;
  K5_RECT m_ink = {0, 0, 0, 0};

  bool m_piecesMade = false;
  K5_RECT m_window = {0, 0, 0, 0};
  std::vector<TextPiece> m_pieces;

  bool m_blockMade = false;
  int m_room = 0;
  K5_RECT m_reach = {0, 0, 0, 0};
  TextBlock m_block;
};
