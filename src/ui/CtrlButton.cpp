#include "ui/CtrlButton.h"

#include "ui/Caption.h"

void CCtrlButton::SetWindowText(const char* gb18030) { SetCaption(m_pText, m_nTextWidth, m_nFontSize, gb18030); }

void CCtrlButton::SetWindowTextWithUTF8(const char* utf8) {
  if (utf8) SetWindowText(Utf8ToGb18030(utf8).c_str());
}

void CCtrlButton::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                    const K5_POS&) {
  if (m_pText.empty()) return;
  const int shift = m_nStatus == enSTATUS_PRESSED ? -1 : 0;
  const unsigned colour = m_nStatus == enSTATUS_DISABLED ? kDisabledCaptionColor : m_dwColor;
  DrawText(m_pText.c_str(), screenOrigin, clip, rect, {0, 0}, 1, 1, shift, shift, true, colour, m_nFontSize,
           m_nTextWidth, false, false);
}

void CCtrlButton::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (m_nStatus == enSTATUS_DISABLED) return;
  PlayClickSound();
  CStatusCtrl::MouseClickedHandler(wnd, pt, data);
}
