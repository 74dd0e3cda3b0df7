#pragma once
// A text label: one line or wrapped, aligned in its window.
#include <string>

#include "ui/TextLayout.h"
#include "ui/WndObject.h"

class CCtrlStatic : public CWndObject {
 public:
  CCtrlStatic() = default;
  ~CCtrlStatic() override = default;

  int GetType() const override { return enWNDTYPE_STATIC; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void SetWindowText(const char* gb18030);
  void SetWindowTextWithUTF8(const char* utf8);
  const char* GetWindowText() const { return m_pText.c_str(); }
  void SetFontStyle(unsigned style) { m_dwFontStyle = style; }

  // The smallest size a fitted caption is drawn in: the floor the small
  // screen's layout keeps its text sizes at.
  static constexpr int kMinFitFontSize = 10;
  // A one-line label that keeps its caption inside its width, as a table's
  // cells do (their columns narrow with the screen, the default text size
  // does not): a caption wider than the label is drawn smaller, down to
  // kMinFitFontSize, and one still too wide there shows the whole words that
  // fit (a text without spaces the characters that fit). With marked, such
  // a caption (a name: it has no words to spare) shows instead the
  // characters that fit before an ellipsis, which tells it is shortened.
  void SetFitToWidth(bool fit, bool marked = false) {
    m_bFitToWidth = fit;
    m_bMarkShortened = marked;
    m_nFitWidth = -1;
  }
  bool FitsToWidth() const { return m_bFitToWidth; }
  // The caption as it is drawn at the label's current width: its text, size
  // and width in pixels.
  struct DrawnCaption {
    std::string text;
    int size = 0;
    int width = 0;
  };
  const DrawnCaption& Drawn();

  std::string m_pText;
  unsigned m_dwColor = kCaptionColor;
  int m_nVerAlign = 1;  // 0 top, 1 middle, 2 bottom
  int m_nHerAlign = 0;  // 0 left, 1 centre, 2 right
  int m_nTextWidth = 0;
  bool m_bMultiLine = false;
  unsigned m_dwFontStyle = 0;  // bit 2: underline

 private:
  bool m_bFitToWidth = false;
  bool m_bMarkShortened = false;
  // The last fit and what it was made for: caption, size and label width.
  DrawnCaption m_drawn;
  std::string m_fitText;
  int m_nFitSize = -1;
  int m_nFitWidth = -1;
  CTextLayout m_layout;
};
