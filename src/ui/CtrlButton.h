#pragma once
// A push button: its background frame shows the touch status, its caption
// is centred, and a click plays the click sound before the click delegate.
#include <string>

#include "ui/StatusCtrl.h"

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

  std::string m_pText;
  unsigned m_dwColor = kCaptionColor;
  int m_nTextWidth = 0;
};
