#pragma once
// A control whose status follows the finger: hovered on enter, pressed on
// down, normal on leave and up. The status is also the frame of its
// background image. A disabled control ignores every touch, though a down
// on it is still kept by the toolkit.
#include "ui/WndObject.h"

class CStatusCtrl : public CWndObject {
 public:
  // 0 normal (enabled), 1 pressed, 2 disabled, 3 hovered.
  virtual void SetStatus(int status) {
    m_nStatus = status;
    m_nBgFrame = status;
  }
  int GetStatus() const { return m_nStatus; }

  void MouseEnterHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseLeaveHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseMoveHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  int MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;

  int m_nStatus = enSTATUS_NORMAL;

 protected:
  bool IsDisabled() const { return m_nStatus == enSTATUS_DISABLED; }
  // Whether entering and leaving show the hover status.
  virtual bool ShowsHover() const { return true; }
};
