/*
 * Draws two kinds of image control that lay something over their picture: a sprite, standing still
 * or playing a range of frames, and a caption. The public fields and what the setters store are
 * read at paint time, so a change shows with the next paint. For the captioned image the
 * background pass also chooses where the picture goes: the substitute rectangle comes first, then
 * the fitted one, then the plain window.
 */
#include "ui/MyUIControls.h"

#include "ui/Caption.h"
#include "ui/FontSetInfo.h"
#include "ui/MySprite.h"
#include "ui/UIRenderer.h"

// Null leaves the former sprite and its settings in place. A new sprite resets size, range and
// visibility, while m_bPlaying and both offsets stay as they were.
int CMyUIImageEx::AppendSprite(CMySprite* sprite) {
  if (!sprite) return 0;
  m_pSprite = sprite;
  m_sizeDraw.width = sprite->GetSpriteWidth();
  m_sizeDraw.height = sprite->GetSpriteHeight();
  m_nPlayFirst = 0;
  m_nPlayCount = 1;
  m_bSpriteShown = true;
  return 1;
}

void CMyUIImageEx::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT&, const K5_RECT&, const K5_POS&) {
  if (!m_pSprite || !m_bSpriteShown) return;
  tagPOINT at = {screenOrigin.x + m_ptDrawOffset.x + m_ptExtraOffset.x,
                 screenOrigin.y + m_ptDrawOffset.y + m_ptExtraOffset.y};
  if (!m_bPlaying) {
    m_pSprite->Draw(m_nSpriteFrame, &at, &m_sizeDraw, false);
    return;
  }
  const bool ended = m_pSprite->Play(m_nPlayFirst, m_nPlayCount, &at, &m_sizeDraw, m_bStopAtEnd, false);
  // After this the check at the top skips every paint until m_bSpriteShown is set again, by
  // AppendSprite or directly.
  if (ended && m_bStopAtEnd) {
    m_bSpriteShown = false;
    m_bPlaying = false;
  }
}

void CCtrlImageEx::SetWindowText(const char* gb18030, int vAlign, int hAlign) {
  m_nCapVerAlign = vAlign;
  m_nCapHerAlign = hAlign;
  SetCaption(m_pCaption, m_nCapWidth, m_nFontSize, gb18030);
}

void CCtrlImageEx::SetWindowTextWithUTF8(const char* utf8, int vAlign, int hAlign) {
  // Null keeps the old text and both alignments. The converted string is a temporary that lives
  // until SetWindowText returns.
  if (utf8) SetWindowText(Utf8ToGb18030(utf8).c_str(), vAlign, hAlign);
}

void CCtrlImageEx::SetShowRect(const K5_RECT& clip, const K5_RECT& dst) {
  // A rectangle of zero width or height still passes; only an inverted one fails, and then the
  // stored rectangles are kept but not used.
  const bool ok = clip.right >= clip.left && clip.bottom >= clip.top && dst.right >= dst.left && dst.bottom >= dst.top;
  m_bShowRect = ok;
  if (!ok) return;
  m_rcShowClip = clip;
  m_rcShowDst = dst;
}

void CCtrlImageEx::DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                     const K5_POS& view) {
  const int sw = m_rcSrc.right - m_rcSrc.left, sh = m_rcSrc.bottom - m_rcSrc.top;
  // Fits by width first, then by height if that is too tall. A 200x100 source in a 300x100 window
  // gives h = 150, over 100, so h = 100 and w = 200, and dst is {50, 0, 250, 100}. The tests on sw
  // and sh keep the divisions from dividing by zero.
  if (!m_bShowRect && m_bKeepProportions && m_pImage && m_bStretch && sw > 0 && sh > 0) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    int w = width, h = width * sh / sw;
    if (h > height) {
      h = height;
      w = height * sw / sh;
    }
    const K5_RECT dst = {(width - w) / 2, (height - h) / 2, (width - w) / 2 + w, (height - h) / 2 + h};
    DrawImgWithImageInterfaceEx(m_pImage, m_rcSrc, screenOrigin, clip, rect, {0, 0}, dst, true);
    return;
  }
  const K5_RECT& useClip = m_bShowRect ? m_rcShowClip : clip;
  const K5_RECT& useRect = m_bShowRect ? m_rcShowDst : rect;
  CCtrlImage::DoPaintBackground(screenOrigin, useClip, useRect, view);
}

void CCtrlImageEx::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                     const K5_POS&) {
  if (m_pCaption.empty()) return;
  // At the bottom the line stands on the picture's lower edge: the letters
  // that reach below the line would hang out of the picture.
  const int lift = m_nCapVerAlign == 2 ? GetUIRenderer().GetFontDescent(GetFontSetInfo()->szGUIFont, m_nFontSize) : 0;
  DrawText(m_pCaption.c_str(), screenOrigin, clip, rect, {0, 0}, m_nCapVerAlign, m_nCapHerAlign, 0, -lift, true,
           m_dwCapColor, m_nFontSize, m_nCapWidth, false, false, &m_layout);
}
