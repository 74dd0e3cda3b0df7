#pragma once
// A check box: a click flips it; its background shows frame 1 while checked
// and its caption sits right of the box in the colour of its state. The box
// (a background drawn at its own size) shows whole: in a control lower than
// it (a small screen's) it is drawn square at the control's height, and the
// caption starts past it, whatever its offset says.
#include <string>

#include "ui/StatusCtrl.h"
#include "ui/TextLayout.h"

class CCtrlCheckBox : public CStatusCtrl {
 public:
  CCtrlCheckBox() = default;
  ~CCtrlCheckBox() override = default;

  int GetType() const override { return enWNDTYPE_CHECKBOX; }
  void DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;

  // Fires no event.
  void SetChecked(bool checked);
  // A box that cannot be changed still shows whether it is ticked.
  void SetStatus(int status) override;
  bool GetChecked() const { return m_bChecked; }
  void SetWindowText(const char* gb18030);
  void SetWindowTextWithUTF8(const char* utf8);
  const char* GetWindowText() const { return m_pText.c_str(); }

  bool m_bChecked = false;
  std::string m_pText;
  bool m_bMultiLine = false;
  int m_nLeftOffset = 16;  // caption x
  int m_nTextWidth = 0;
  unsigned m_dwColor = kCaptionColor;         // unchecked caption
  unsigned m_dwColorChecked = kCaptionColor;  // checked caption

 protected:
  // Hovering shows only on an unchecked box.
  bool ShowsHover() const override { return !m_bChecked; }

 private:
  // Where the box is drawn in the control; empty when its background is
  // not a box drawn at its own size.
  K5_RECT MarkBox() const;

  CTextLayout m_layout;
};
