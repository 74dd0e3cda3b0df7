#include "ui/CtrlButton.h"

#include "ui/Caption.h"
#include "ui/FontSetInfo.h"
#include "ui/UIRenderer.h"

namespace {

// Letters from a capital's top to a descender's tail.
constexpr char kLetterSpan[] = "Hg";

}  // namespace

void CCtrlButton::SetWindowText(const char* gb18030) { SetCaption(m_pText, m_nTextWidth, m_nFontSize, gb18030); }

void CCtrlButton::SetWindowTextWithUTF8(const char* utf8) {
  if (utf8) SetWindowText(Utf8ToGb18030(utf8).c_str());
}

void CCtrlButton::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                    const K5_POS&) {
  if (m_pText.empty()) return;
  const int shift = m_nStatus == enSTATUS_PRESSED ? -1 : 0;
  const unsigned colour = m_nStatus == enSTATUS_DISABLED ? kDisabledCaptionColor : m_dwColor;
  const DrawnCaption& drawn = Drawn();
  // Unmeasured letters leave the line in the middle, as a label's.
  const bool measured = drawn.top != DrawnCaption::kUnmeasured;
  DrawText(drawn.text.c_str(), screenOrigin, clip, rect, {0, 0}, measured ? 0 : 1, 1, shift,
           (measured ? drawn.top : 0) + shift, true, colour, drawn.size, drawn.width, false, false, &m_layout);
}

const CCtrlButton::DrawnCaption& CCtrlButton::Drawn() {
  // A picture that draws no frame (none at all, or one at its own size)
  // leaves the whole button to the caption.
  const bool framed = GetBgAni() && m_nBgMode != enBGMODE_FIX && m_nBgMode != enBGMODE_TILE;
  const int face = GetWidth() - (framed ? 2 * kFrameRim : 0);
  if (m_fitText == m_pText && m_nFitSize == m_nFontSize && m_nFitFace == face && m_nFitHeight == GetHeight()) {
    return m_drawn;
  }
  m_fitText = m_pText;
  m_nFitSize = m_nFontSize;
  m_nFitFace = face;
  m_nFitHeight = GetHeight();
  m_drawn = {m_pText, m_nFontSize, m_nTextWidth, DrawnCaption::kUnmeasured};
  // Measured once per size: a caption is a word or two.
  int height = 0;
  while (m_drawn.width > face && m_drawn.size > kMinCaptionSize) {
    --m_drawn.size;
    GetStringWidth(m_pText.c_str(), m_drawn.size, m_drawn.width, height);
  }
  // One that the button's sides would still cut (a long name) shows its
  // start before an ellipsis, inside the face.
  if (m_drawn.width > GetWidth() && face > 0) {
    m_drawn.text = ShortenWithEllipsis(m_pText, m_drawn.size, face, m_drawn.width);
  }
  // The letters of every caption in a font span the same height, so that
  // captions side by side share their line.
  const UITypes::FONT_SET_INFO* fs = GetFontSetInfo();
  IUIRenderer& r = GetUIRenderer();
  const K5_RECT letters = JoinInk(r.CalcuTextInk(m_pText.c_str(), fs->szGUIFont, m_drawn.size, fs->bAlpha),
                                  r.CalcuTextInk(kLetterSpan, fs->szGUIFont, m_drawn.size, fs->bAlpha));
  // A pixel left over goes above: a pressed button's caption moves up one.
  if (letters.bottom > letters.top) {
    m_drawn.top = (GetHeight() - (letters.bottom - letters.top) + 1) / 2 - letters.top;
  }
  return m_drawn;
}

void CCtrlButton::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (m_nStatus == enSTATUS_DISABLED) return;
  PlayClickSound();
  CStatusCtrl::MouseClickedHandler(wnd, pt, data);
}
