#pragma once
// A window whose content may be larger than its frame: a drag moves the
// view origin within the content, and while a touch is down on it (or on a
// descendant) thin scroll-bar thumbs show where the view lies.
#include <string>

#include "ui/WndObject.h"

class CCtrlView : public CWndObject {
 public:
  CCtrlView() = default;
  ~CCtrlView() override = default;

  // The new view origin after a drag; false when the content fits and the
  // drag should go to the parent.
  virtual bool CaluViewPos(int dx, int dy, const void* data);
  virtual void DrawVerSlider(const K5_RECT& viewRect, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                             const K5_POS& view);
  virtual void DrawHerSlider(const K5_RECT& viewRect, const K5_POS& pos, const K5_RECT& clip, const K5_RECT& rect,
                             const K5_POS& view);

  int MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) override;
  int MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void MouseUpHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  void DoPaintSlider(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                     const K5_POS& view) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;

  void SetSliderAni(const char* name) { m_pVerSliderAni = name ? name : ""; }
  void SetHerSliderAni(const char* name) { m_pHerSliderAni = name ? name : ""; }
  int CaluViewX(int dx, const K5_RECT& viewRect);
  int CaluViewY(int dy, const K5_RECT& viewRect);

  bool m_bDragging = false;  // a touch is down on the view or a descendant
  bool m_bVerSlider = true;
  bool m_bHerSlider = true;
  std::string m_pVerSliderAni;  // empty: no thumb image
  std::string m_pHerSliderAni;
  int m_nBarSize = 4;
  bool m_bDragScroll = true;
};

// The container control: holds child controls, runs the creation sequence
// that binds a dialog's members and handlers, may be dragged around the
// screen and, at the top level, may let touches fall through to the scene.
class CCtrlDlg : public CCtrlView {
 public:
  CCtrlDlg() = default;
  ~CCtrlDlg() override = default;

  virtual void BindEvent() {}
  virtual void DoDataExchange(void* data) { (void)data; }
  virtual void OnCreated() {}

  int GetType() const override { return enWNDTYPE_DIALOG; }
  void DoCreated() override;
  void DoShow(bool) override {}
  int MouseDownHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;
  int MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) override;

  bool m_bTransparent = false;  // a top-level dialog passes touches on to the scene
  bool m_bDrag = false;         // dragging moves the dialog
};
