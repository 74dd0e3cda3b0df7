#include "ui/TextFit.h"

#include <cstring>

#include "ui/UIRenderer.h"
#include "ui/UITextTools.h"

int MeasureChar(const char* character, size_t length, const char* face, int size) {
  char one[5] = {};
  std::memcpy(one, character, std::min(length, sizeof one - 1));
  return GetUIRenderer().CalcuTextExtent(one, face, size).width;
}

bool CTextPen::Step() {
  if (m_end >= m_text.size()) return false;
  m_start = m_end;
  const char* at = m_text.c_str() + m_start;
  // A character of the text's last bytes is no longer than they are.
  const size_t length = std::min(static_cast<size_t>(Gb18030CharLength(at)), m_text.size() - m_start);
  m_end = m_start + length;
  if (*at == '\n') {
    m_advance = 0;
    m_widest = Extent();
    m_pen = 0;
  } else {
    m_advance = MeasureChar(at, length, m_face, m_size);
    m_pen += m_advance;
  }
  return true;
}

size_t FitPrefix(const std::string& text, const char* face, int size, int room, int& width) {
  CTextPen pen(text, face, size);
  size_t fits = 0;
  width = 0;
  // The width never shrinks as the prefix grows: the first character past
  // the room ends the walk.
  while (pen.Step() && pen.Extent() <= room) {
    fits = pen.End();
    width = pen.Extent();
  }
  return fits;
}
