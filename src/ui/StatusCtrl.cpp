/*
 * Turns touch events into status changes and then hands each event to CWndObject, so the base
 * handler already finds the new status. A disabled control stops the event here.
 */
#include "ui/StatusCtrl.h"

void CStatusCtrl::MouseEnterHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  if (ShowsHover()) SetStatus(enSTATUS_HOVER);
  CWndObject::MouseEnterHandler(wnd, pt, data);
}

void CStatusCtrl::MouseLeaveHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  // Without hover, leaving a pressed control keeps it pressed until the up arrives.
  if (ShowsHover()) SetStatus(enSTATUS_NORMAL);
  CWndObject::MouseLeaveHandler(wnd, pt, data);
}

void CStatusCtrl::MouseMoveHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  CWndObject::MouseMoveHandler(wnd, pt, data);
}

int CStatusCtrl::MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return 0;
  SetStatus(enSTATUS_PRESSED);
  return CWndObject::MouseDownHandler(wnd, pt, data);
}

void CStatusCtrl::MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  // A control disabled while held must stay so: setting the normal status here would enable it
  // again.
  if (IsDisabled()) return;
  SetStatus(enSTATUS_NORMAL);
  CWndObject::MouseUpHandler(wnd, pt, data);
}

void CStatusCtrl::MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) {
  if (IsDisabled()) return;
  CWndObject::MouseClickedHandler(wnd, pt, data);
}
