#pragma once
// Fitting a GB18030 text to a width. The text is walked a character at a
// time and each character is measured once, alone, in the face and size; a
// prefix's width follows from those of its characters, as the renderer
// measures a text: the pen advances by each character and a line feed
// starts a new line. Finding where a text stops fitting so costs its
// length, never its length times the cuts tried (a name of 100,000
// characters once took minutes). A character of two or four bytes is
// walked whole, so no cut falls inside it.
#include <algorithm>
#include <cstddef>
#include <string>

// The advance of the character of length bytes at character, in face at
// size.
int MeasureChar(const char* character, size_t length, const char* face, int size);

// Walks a text character by character, keeping the width of the prefix
// walked.
class CTextPen {
 public:
  // The text is walked where it lies: it must outlive the pen.
  CTextPen(const std::string& text, const char* face, int size) : m_text(text), m_face(face), m_size(size) {}
  CTextPen(std::string&&, const char*, int) = delete;

  // Steps over the next character; false at the end of the text.
  bool Step();
  // The character stepped over last: its first byte, and one past its last.
  size_t Start() const { return m_start; }
  size_t End() const { return m_end; }
  // The last character's advance (a line feed's is 0).
  int Advance() const { return m_advance; }
  // The widest line a line feed ended, and the width of the last line.
  int Widest() const { return m_widest; }
  int Pen() const { return m_pen; }
  // The width of the walked prefix: its widest line.
  int Extent() const { return std::max(m_widest, m_pen); }

 private:
  const std::string& m_text;
  const char* m_face;
  int m_size;
  size_t m_start = 0;
  size_t m_end = 0;
  int m_advance = 0;
  int m_widest = 0;
  int m_pen = 0;
};

// The bytes of the longest prefix of text (whole characters) no wider than
// room; its width goes to width.
size_t FitPrefix(const std::string& text, const char* face, int size, int room, int& width);
