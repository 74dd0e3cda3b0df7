#include "ui/LineWrap.h"

namespace {

// Where a line starting at start ends when piece at does not fit: before
// the word that holds it when at lies inside a word of letters after a
// blank on the line and the word fits a line of its own, else at itself.
int WrapInsideWord(int start, int at, int count, int room, const std::function<int(int)>& width,
                   const std::function<WrapPiece(int)>& kind) {
  auto letter = [&](int k) { return kind(k) == WrapPiece::kLetter; };
  if (at <= start || !letter(at) || !letter(at - 1)) return at;
  int k = at - 1;
  while (k > start && kind(k) != WrapPiece::kBlank) --k;
  if (k == start) return at;
  // A word that would not fit a line of its own either is cut where this
  // line is full.
  int word = 0;
  for (int j = k + 1; j < count && letter(j); ++j) word += width(j);
  return word >= room ? at : k + 1;
}

}  // namespace

WrapPiece WrapPieceOf(const char* character) {
  const auto c = static_cast<unsigned char>(character[0]);
  if (character[1] != '\0') return WrapPiece::kGlyph;
  if (c == '\n' || c == '\r') return WrapPiece::kLineBreak;
  if (c == ' ') return WrapPiece::kBlank;
  return c > ' ' && c < 0x7F ? WrapPiece::kLetter : WrapPiece::kGlyph;
}

int WrapLineEnd(int start, int count, int room, const std::function<int(int)>& width,
                const std::function<WrapPiece(int)>& kind) {
  int left = room;
  for (int i = start; i < count; ++i) {
    const WrapPiece piece = kind(i);
    if (piece == WrapPiece::kLineBreak) return i + 1;
    if (width(i) >= left) {
      // A window still ends this line, and so does a blank (the next word
      // then starts the next line); a character starts the next one, unless
      // it would be alone there too (wider than the whole line). A word of
      // spaced text goes to the next line whole unless it fills a line.
      if (piece == WrapPiece::kWindow || i == start || piece == WrapPiece::kBlank) return i + 1;
      return WrapInsideWord(start, i, count, room, width, kind);
    }
    left -= width(i);
  }
  return count;
}
