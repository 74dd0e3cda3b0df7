#pragma once
// A text label: one line or wrapped, aligned in its window.
#include <string>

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

  std::string m_pText;
  unsigned m_dwColor = kCaptionColor;
  int m_nVerAlign = 1;  // 0 top, 1 middle, 2 bottom
  int m_nHerAlign = 0;  // 0 left, 1 centre, 2 right
  int m_nTextWidth = 0;
  bool m_bMultiLine = false;
  unsigned m_dwFontStyle = 0;  // bit 2: underline
};
