#include "ui/CtrlStatic.h"

#include <vector>

#include "ui/Caption.h"
#include "ui/FontSetInfo.h"
#include "ui/TextFit.h"
#include "ui/TextSplit.h"
#include "ui/UIRenderer.h"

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
                 m_nFontSize, false, &m_layout);
    return;
  }
  if (m_bFitToWidth) {
    const DrawnCaption& drawn = Drawn();
    DrawText(drawn.text.c_str(), screenOrigin, clip, rect, org, m_nVerAlign, m_nHerAlign, 0, 0, true, m_dwColor,
             drawn.size, drawn.width, (m_dwFontStyle & kUnderline) != 0, false, &m_layout);
    return;
  }
  // A caption wider than the visible part is aligned as if it just fitted.
  const int visible = clip.right - clip.left;
  const int width = m_nTextWidth > visible ? visible - 2 : m_nTextWidth;
  DrawText(m_pText.c_str(), screenOrigin, clip, rect, org, m_nVerAlign, m_nHerAlign, 0, 0, true, m_dwColor,
           m_nFontSize, width, (m_dwFontStyle & kUnderline) != 0, false, &m_layout);
}

const CCtrlStatic::DrawnCaption& CCtrlStatic::Drawn() {
  // The outline the text is drawn with reaches a pixel past its letters on
  // each side: a caption that filled its cell to the edge would join the
  // next cell's.
  const int available = GetWidth() - 2;
  if (m_fitText == m_pText && m_nFitSize == m_nFontSize && m_nFitWidth == available) return m_drawn;
  m_fitText = m_pText;
  m_nFitSize = m_nFontSize;
  m_nFitWidth = available;
  m_drawn.text = m_pText;
  m_drawn.size = m_nFontSize;
  int height = 0;
  GetStringWidth(m_drawn.text.c_str(), m_drawn.size, m_drawn.width, height);
  if (!m_bFitToWidth) return m_drawn;
  // Measured once per size: a caption is only a few words.
  while (m_drawn.width > available && m_drawn.size > kMinFitFontSize) {
    --m_drawn.size;
    GetStringWidth(m_drawn.text.c_str(), m_drawn.size, m_drawn.width, height);
  }
  if (m_drawn.width <= available || available <= 0) return m_drawn;
  if (m_bMarkShortened) {
    m_drawn.text = ShortenWithEllipsis(m_drawn.text, m_drawn.size, available, m_drawn.width);
    return m_drawn;
  }
  // Still too wide at the smallest size: the first line the text would break
  // into at this width, so that a word is never cut (only a single word
  // wider than the whole label).
  std::vector<std::string> lines;
  SplitText2MLine(m_drawn.text.c_str(), GetFontSetInfo()->szGUIFont, m_drawn.size, available, &lines,
                  GetUIRenderer().GetVersionInfo(), ' ', true, false);
  std::string first = lines.empty() ? std::string() : lines.front();
  while (!first.empty() && (first.back() == ' ' || first.back() == '\n' || first.back() == '\r')) first.pop_back();
  // The splitter keeps a line at least two characters wide; a label
  // narrower than that takes what fits.
  first.resize(FitPrefix(first, GetFontSetInfo()->szGUIFont, m_drawn.size, available, m_drawn.width));
  m_drawn.text = first;
  return m_drawn;
}
