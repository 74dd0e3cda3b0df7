#pragma once
// A push button: its background frame shows the touch status, its caption's
// letters are centred on it, and a click plays the click sound before the
// click delegate.
#include <string>

#include "ui/StatusCtrl.h"
#include "ui/TextLayout.h"

class CCtrlButton : public CStatusCtrl {
 public:
  CCtrlButton() = default;
  ~CCtrlButton() override = default;

  int GetType() const override { return enWNDTYPE_BUTTON; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;

  void SetWindowText(const char* gb18030);
  void SetWindowTextWithUTF8(const char* utf8);
  const char* GetWindowText() const { return m_pText.c_str(); }

  // How far in from each side the rim of the frame a button's picture draws
  // reaches: a caption kept within the face between the rims reads whole.
  static constexpr int kFrameRim = 4;
  // The smallest size a caption is drawn in to fit its button's face.
  static constexpr int kMinCaptionSize = 8;
  // The size and width the caption is drawn in at the button's current
  // width: its own, or smaller where it is wider than the face of the frame
  // the button's picture draws (a long caption on the small screen's
  // narrow buttons), down to kMinCaptionSize, and one still wider than the
  // whole button there (a long name) shortened to the face before an
  // ellipsis rather than cut by the button's sides; and where its line starts
  // below the button's top, so that its letters (from the top of a capital
  // to the tail of a "g", or the caption's own where they reach further)
  // lie in the middle of the button: a line set in the middle of the button
  // puts its letters low, a descender on the rim below.
  struct DrawnCaption {
    static constexpr int kUnmeasured = -100000;  // top where the renderer measures no letters
    std::string text;  // what is drawn: the caption, or its shortened form
    int size = 0;
    int width = 0;
    int top = kUnmeasured;
  };
  const DrawnCaption& Drawn();

  std::string m_pText;
  unsigned m_dwColor = kCaptionColor;
  int m_nTextWidth = 0;

 private:
  // The last fit and what it was made for: caption, size, face width and
  // button height.
  DrawnCaption m_drawn;
  std::string m_fitText;
  int m_nFitSize = -1;
  int m_nFitFace = -1;
  int m_nFitHeight = -1;
  CTextLayout m_layout;
};
