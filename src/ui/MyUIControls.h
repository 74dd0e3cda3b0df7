#pragma once
// Small control classes the dialogs declare as members: the button and
// image they bind by default, an image that plays a sprite over itself
// (soldier and hero pictures), an image with a caption and an optional
// substitute clip, and the slider of count choosers.
#include <string>

#include "core/MyPos.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlSlider.h"
#include "ui/TextLayout.h"

class CMySprite;

class CMyUIButton : public CCtrlButton {
 public:
  void ShowWindow(int show) { SetVisible(show != 0); }
};

class CMyUIImage : public CCtrlImage {};

class CMyUIImageEx : public CMyUIImage {
 public:
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // 0 for null; otherwise the sprite is drawn at its frame size, frame 0
  // (or the range 0..0 when playing).
  int AppendSprite(CMySprite* sprite);
  void SetDrawRect(const tagPOINT& offset, const CMySize& size) {
    m_ptDrawOffset = offset;
    m_sizeDraw = size;
  }

  CMySprite* m_pSprite = nullptr;  // not owned
  tagPOINT m_ptDrawOffset = {0, 0};
  CMySize m_sizeDraw;
  bool m_bStopAtEnd = true;  // a played range runs once, then the sprite hides
  bool m_bPlaying = false;
  bool m_bSpriteShown = true;
  int m_nSpriteFrame = 0;
  int m_nPlayFirst = 0;
  int m_nPlayCount = 1;
  tagPOINT m_ptExtraOffset = {0, 0};
};

class CCtrlImageEx : public CCtrlImage {
 public:
  void DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void SetWindowText(const char* gb18030, int vAlign, int hAlign);
  void SetWindowTextWithUTF8(const char* utf8, int vAlign, int hAlign);
  // Draws with clip and dst in place of the paint clip and the window;
  // a rectangle turned inside out switches the substitution off.
  void SetShowRect(const K5_RECT& clip, const K5_RECT& dst);

  int m_nCapVerAlign = 1;
  int m_nCapHerAlign = 1;
  K5_RECT m_rcShowClip = {0, 0, 0, 0};
  K5_RECT m_rcShowDst = {0, 0, 0, 0};
  bool m_bShowRect = false;
  // A stretched picture keeps its proportions: it is as large as fits the
  // window and stands in its middle (a caption still has the whole width).
  bool m_bKeepProportions = false;
  unsigned m_dwCapColor = kCaptionColor;
  std::string m_pCaption;
  int m_nCapWidth = 0;

 private:
  CTextLayout m_layout;
};

class CCountSlider : public CCtrlSlider {};
