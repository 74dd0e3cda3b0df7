#include "ui/CtrlCheckBox.h"

#include "ui/Caption.h"

void CCtrlCheckBox::SetChecked(bool checked) {
  m_bChecked = checked;
  SetStatus(checked ? enSTATUS_PRESSED : enSTATUS_NORMAL);
}

void CCtrlCheckBox::SetWindowText(const char* gb18030) { SetCaption(m_pText, m_nTextWidth, m_nFontSize, gb18030); }

void CCtrlCheckBox::SetWindowTextWithUTF8(const char* utf8) {
  if (!utf8) return;
  SetWindowText(nullptr);
  SetWindowText(Utf8ToGb18030(utf8).c_str());
}

void CCtrlCheckBox::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS&) {
  if (m_pText.empty()) return;
  const unsigned colour = m_bChecked ? m_dwColorChecked : m_dwColor;
  if (m_bMultiLine) {
    DrawMuliText(m_pText.c_str(), screenOrigin, clip, rect, {0, 0}, 1, 0, m_nLeftOffset, 0, true, colour,
                 m_nFontSize, true);
  } else {
    DrawText(m_pText.c_str(), screenOrigin, clip, rect, {0, 0}, 1, 0, m_nLeftOffset, 0, true, colour, m_nFontSize,
             m_nTextWidth, false, false);
  }
}

void CCtrlCheckBox::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  SetChecked(!m_bChecked);
  CStatusCtrl::MouseClickedHandler(wnd, pt, data);
}
