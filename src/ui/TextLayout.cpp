/*
 * Cuts a text into the pieces of its lines that meet a window, and caches measurements of the
 * text. For sets the text and its style and drops the cached results when any of them differs;
 * Ink, Pieces and Block then compute on first request. So For comes before the others, and a
 * reference they return holds its value only until the next recomputation.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cstring>

#include "ui/TextFit.h"
#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"

namespace {

bool SameRect(const K5_RECT& a, const K5_RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// How much lower the renderer starts the line after a line feed.
int LineFeedStep(const char* face, int size) {
  IUIRenderer& r = GetUIRenderer();
  return r.CalcuTextExtent("\n", face, size).height - r.CalcuTextExtent("", face, size).height;
}

}  // namespace

std::vector<TextPiece> PiecesWithin(const std::string& text, const char* face, int size, const K5_RECT& window) {
  std::vector<TextPiece> pieces;
  int step = -1;  // measured at the first line feed
  int top = 0;
  for (size_t start = 0; start <= text.size();) {
    if (top > window.bottom) break;
    // A byte search is enough: no byte inside a longer GB18030 character equals a line feed.
    const size_t feed = text.find('\n', start);
    const size_t end = feed == std::string::npos ? text.size() : feed;
    // A character's cell is size pixels high from its line's top.
    if (top + size >= window.top) {
      TextPiece piece;
      bool found = false;
      int pen = 0;
      // A piece runs from the first character whose right edge reaches window.left to the last one
      // starting at or before window.right. With advances of 10 and a window from 25 to 42, the
      // characters at 20, 30 and 40 are taken and piece.at.x is 20.
      for (size_t at = start; at < end && pen <= window.right;) {
        const size_t length = std::min(static_cast<size_t>(Gb18030CharLength(text.c_str() + at)), end - at);
        const int advance = MeasureChar(text.c_str() + at, length, face, size);
        if (!found && pen + advance >= window.left) {
          found = true;
          piece.from = at;
          piece.at = {pen, top};
        }
        pen += advance;
        at += length;
        if (found) piece.to = at;
      }
      if (found) pieces.push_back(piece);
    }
    if (feed == std::string::npos) break;
    if (step < 0) step = LineFeedStep(face, size);
    top += step;
    start = feed + 1;
  }
  return pieces;
}

void CTextLayout::For(const char* text, const char* face, int size, bool antialias) {
  if (!text) text = "";
  if (!face) face = "";
  const size_t length = std::strlen(text);
  // The cheap comparisons come first; memcmp runs only on equal lengths.
  if (m_size == size && m_antialias == antialias && m_face == face && m_text.size() == length &&
      std::memcmp(m_text.data(), text, length) == 0) {
    return;
  }
  m_text.assign(text, length);
  m_face = face;
  m_size = size;
  m_antialias = antialias;
  m_inkMade = m_piecesMade = m_blockMade = false;
}

const K5_RECT& CTextLayout::Ink() {
  if (!m_inkMade) {
    m_ink = GetUIRenderer().CalcuTextInk(m_text.c_str(), m_face.c_str(), m_size, m_antialias);
    m_inkMade = true;
  }
  return m_ink;
}

const std::vector<TextPiece>& CTextLayout::Pieces(const K5_RECT& window) {
  if (!m_piecesMade || !SameRect(window, m_window)) {
    m_pieces = PiecesWithin(m_text, m_face.c_str(), m_size, window);
    m_window = window;
    m_piecesMade = true;
  }
  return m_pieces;
}

// Only room and reach are compared, so anything else make depends on, apart from what For tracks,
// must not change between calls.
const TextBlock& CTextLayout::Block(int room, const K5_RECT& reach, const std::function<TextBlock()>& make) {
  if (!m_blockMade || room != m_room || !SameRect(reach, m_reach)) {
    m_block = make();
    m_room = room;
    m_reach = reach;
    m_blockMade = true;
  }
  return m_block;
}
