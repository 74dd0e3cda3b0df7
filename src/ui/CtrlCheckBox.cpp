/*
 * The tick is kept in m_bChecked and copied into the control's status, so the background frame
 * follows it. Both paint passes ask MarkBox for the box's rectangle, which makes the caption start
 * where the box as drawn ends. A click flips the tick before the base class handles it, so code
 * run from there reads the new state.
 */
#include "ui/CtrlCheckBox.h"

#include <algorithm>

#include "ui/Caption.h"

void CCtrlCheckBox::SetChecked(bool checked) {
  m_bChecked = checked;
  SetStatus(checked ? enSTATUS_PRESSED : enSTATUS_NORMAL);
}

void CCtrlCheckBox::SetStatus(int status) {
  CStatusCtrl::SetStatus(status);
  // The box's picture has a frame for each state of the tick; being
  // disabled only keeps it from changing.
  if (status == enSTATUS_DISABLED) m_nBgFrame = m_bChecked ? enSTATUS_PRESSED : enSTATUS_NORMAL;
}

void CCtrlCheckBox::SetWindowText(const char* gb18030) { SetCaption(m_pText, m_nTextWidth, m_nFontSize, gb18030); }

void CCtrlCheckBox::SetWindowTextWithUTF8(const char* utf8) {
  if (!utf8) return;
  SetWindowText(nullptr);
  SetWindowText(Utf8ToGb18030(utf8).c_str());
}

K5_RECT CCtrlCheckBox::MarkBox() const {
  if (m_pBgAni.empty() || m_nBgMode != enBGMODE_FIX) return {0, 0, 0, 0};
  int width = 0;
  int height = 0;
  GetImageSize(m_pBgAni.c_str(), m_nBgFrame, width, height);
  const int room = GetHeight();
  if (height > room && room > 0) {
    // The width comes first, while height still holds the picture's own: a 24 by 20 picture in a
    // control 16 high becomes 24 * 16 / 20 = 19 by 16.
    width = width * room / height;
    height = room;
  }
  return {0, 0, width, height};
}

void CCtrlCheckBox::DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS& view) {
  const K5_RECT mark = MarkBox();
  int width = 0;
  int height = 0;
  if (mark.bottom > 0) GetImageSize(m_pBgAni.c_str(), m_nBgFrame, width, height);
  // Only a box that MarkBox made lower than its picture is stretched here; with no such box both
  // heights are 0 and the base class paints.
  if (mark.bottom < height) {
    DrawImgStretchEx(m_pBgAni.c_str(), m_nBgFrame, screenOrigin, clip, rect, {0, 0}, mark);
    return;
  }
  CStatusCtrl::DoPaintBackground(screenOrigin, clip, rect, view);
}

void CCtrlCheckBox::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS&) {
  if (m_pText.empty()) return;
  const unsigned colour = m_bChecked ? m_dwColorChecked : m_dwColor;
  // A quarter of the box's width, at least three pixels, between the box
  // and the first letter.
  const K5_RECT mark = MarkBox();
  // With a box 16 wide and an offset of 16 the gap is max(3, 4) = 4, so the caption starts at
  // max(16, 20) = 20.
  const int left = mark.right > 0 ? std::max(m_nLeftOffset, mark.right + std::max(3, mark.right / 4)) : m_nLeftOffset;
  if (m_bMultiLine) {
    DrawMuliText(m_pText.c_str(), screenOrigin, clip, rect, {0, 0}, 1, 0, left, 0, true, colour, m_nFontSize, true,
                 &m_layout);
  } else {
    DrawText(m_pText.c_str(), screenOrigin, clip, rect, {0, 0}, 1, 0, left, 0, true, colour, m_nFontSize,
             m_nTextWidth, false, false, &m_layout);
  }
}

void CCtrlCheckBox::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  SetChecked(!m_bChecked);
  CStatusCtrl::MouseClickedHandler(wnd, pt, data);
}
