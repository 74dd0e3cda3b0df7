/*
 * Paints the chosen part of a game image object when one is set, and otherwise leaves the
 * background to the base window, never drawing both.
 */
#include "ui/CtrlImage.h"

void CCtrlImage::SetImage(IImageObj* image, const tagRECT& src, bool stretch) {
  m_pImage = image;
  m_rcSrc = src;
  m_bStretch = stretch;
}

void CCtrlImage::DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                   const K5_POS& view) {
  if (m_pImage) {
    DrawImgWithImageInterface(m_pImage, m_rcSrc, screenOrigin, clip, rect, {0, 0}, m_bStretch);
    return;
  }
  CWndObject::DoPaintBackground(screenOrigin, clip, rect, view);
}
