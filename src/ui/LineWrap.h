#pragma once
// Where a wrapping text ends a line. The edit control lays its lines out by
// this rule, and so does the text field laid over a wrapping edit while the
// player types, so that the lines typed stay the lines the edit shows when
// the keyboard closes.
#include <functional>

// What a piece of the text is to the rule.
enum class WrapPiece {
  kGlyph,      // a character a line may end after (a Chinese one)
  kLetter,     // a printable single-byte character: a word of them stays whole
  kBlank,      // a space
  kLineBreak,  // "\n" or "\r": ends its line
  kWindow,     // an inline window
};

// The kind of a text character of 1, 2 or 4 bytes.
WrapPiece WrapPieceOf(const char* character);

// One past the last piece of the line that starts at piece start, of count
// pieces, in a line room wide: width(i) is piece i's advance with the
// spacing after it, kind(i) what it is. A line break ends its line; a piece
// that does not fit starts the next line, unless it is a window, a blank
// or alone on its line (they end this one); a letter that does not fit
// takes the start of its word to the next line when the word fits a line.
int WrapLineEnd(int start, int count, int room, const std::function<int(int)>& width,
                const std::function<WrapPiece(int)>& kind);
