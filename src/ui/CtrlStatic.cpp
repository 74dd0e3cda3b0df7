#include "ui/CtrlStatic.h"

#include "ui/Caption.h"

namespace {
constexpr unsigned kUnderline = 4;
}

void CCtrlStatic::SetWindowText(const char* gb18030) { SetCaption(m_pText, m_nTextWidth, m_nFontSize, gb18030); }

void CCtrlStatic::SetWindowTextWithUTF8(const char* utf8) {
  if (utf8) SetWindowText(Utf8ToGb18030(utf8).c_str());
}

void CCtrlStatic::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                    const K5_POS&) {
  if (m_pText.empty()) return;
  const K5_POS org = {0, 0};
  if (m_bMultiLine) {
    DrawMuliText(m_pText.c_str(), screenOrigin, clip, rect, org, m_nVerAlign, m_nHerAlign, 0, 0, true, m_dwColor,
                 m_nFontSize, false);
    return;
  }
  // A caption wider than the visible part is aligned as if it just fitted.
  const int visible = clip.right - clip.left;
  const int width = m_nTextWidth > visible ? visible - 2 : m_nTextWidth;
  DrawText(m_pText.c_str(), screenOrigin, clip, rect, org, m_nVerAlign, m_nHerAlign, 0, 0, true, m_dwColor,
           m_nFontSize, width, (m_dwFontStyle & kUnderline) != 0, false);
}
