/*
 * Keeps a bar's filled rectangle in step with its position and paints an image stretched over it.
 * Creation, resizing and SetPos all end in CaluForeRect, which stores the rectangle in m_rcFore.
 * Painting only reads that rectangle, so a range, border or position written straight to the
 * fields shows only after CaluForeRect runs again.
 */
#include "ui/CtrlProgress.h"

void CCtrlProgress::DoCreated() {
  m_bVertical = GetHeight() >= GetWidth();
  m_nBgMode = enBGMODE_STRETCH;
  m_nBgBorder = 0;
  CaluForeRect();
}

void CCtrlProgress::DoSized(const K5_RECT&) { CaluForeRect(); }

void CCtrlProgress::SetPos(int pos) {
  m_nPos = pos < m_nMin ? m_nMin : pos > m_nMax ? m_nMax : pos;
  CaluForeRect();
}

void CCtrlProgress::CaluForeRect() {
  if (m_nMax == m_nMin) m_rcFore = {0, 0, -1, -1};
  const int length = (m_bVertical ? GetHeight() : GetWidth()) - 2 * m_nBorder;
  int filled;
  // Both ends skip the float arithmetic, so a full bar covers exactly the length inside the
  // borders.
  if (m_nPos == m_nMax) {
    filled = length;
  } else if (m_nPos == m_nMin) {
    filled = 0;
  } else {
    // Differences of the range in double: the ends may lie near INT_MIN and
    // INT_MAX.
    const float ratio = static_cast<float>(length) / static_cast<float>(static_cast<double>(m_nMax) - m_nMin);
    // The cast drops the fraction: length 50, range 0 to 100 and position 33 give 16.
    filled = static_cast<int>(static_cast<float>(static_cast<double>(m_nPos) - m_nMin) * ratio);
  }
  m_rcFore.left = m_nBorder;
  m_rcFore.top = m_nBorder;
  if (m_bVertical) {
    m_rcFore.right = GetWidth() - m_nBorder;
    m_rcFore.bottom = m_rcFore.top + filled;
  } else {
    m_rcFore.bottom = GetHeight() - m_nBorder;
    m_rcFore.right = m_rcFore.left + filled;
  }
}

void CCtrlProgress::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                      const K5_POS&) {
  if (m_pProgressAni.empty()) return;
  if (m_rcFore.right - m_rcFore.left < 1 || m_rcFore.bottom - m_rcFore.top < 1) return;
  DrawImgStretchEx(m_pProgressAni.c_str(), m_nProgressFrame, screenOrigin, clip, rect, {0, 0}, m_rcFore);
}
