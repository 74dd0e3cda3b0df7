#pragma once
// A track with a draggable thumb that maps its position to an integer value
// in a range; across when wider than high, else down.
#include <string>

#include "ui/StatusCtrl.h"

class CCtrlSlider : public CStatusCtrl {
 public:
  CCtrlSlider() = default;
  ~CCtrlSlider() override = default;

  int GetType() const override { return enWNDTYPE_SLIDER; }
  void DoCreated() override;
  void DoSized(const K5_RECT& rect) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  int MouseDragHandler(CWndObject* wnd, int dx, int dy, const void* data) override;
  void MouseClickedHandler(CWndObject* wnd, const K5_POS& pt, const void* data) override;

  // Clamps the value to the range and moves the thumb; fires no delegate.
  void SetValue(int value);
  int GetValue() const { return m_nValue; }
  void SetSliderSize(int size);
  void SetSliderAni(const char* name) { m_pSliderAni = name ? name : ""; }
  // What a user's drag to value does: the thumb moves there (the value
  // clamped to the range) and the change handler hears of it. For tests and
  // input scripts; a disabled slider ignores it as it ignores a drag.
  void UserDragTo(int value);
  // The value of the thumb's position.
  int CaluValue();
  // Moves the thumb along the track, kept inside it.
  void OffSetSlider(int delta);
  // The status shows in the thumb's frame.
  void SetStatus(int status) override {
    m_nStatus = status;
    m_nSliderFrame = status;
  }

  // (template id, new value)
  FastDelegate2<unsigned, long> m_OnValueChanged;
  K5_RECT m_rcSlider = {0, 0, 16, 16};
  bool m_bVertical = false;
  int m_nSliderSize = 16;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nValue = 0;
  int m_nSliderFrame = 0;
  std::string m_pSliderAni;  // empty: no thumb image
  bool m_bSliderStretch = false;

 private:
  int TrackLength() const;
  int ThumbStart() const { return m_bVertical ? m_rcSlider.top : m_rcSlider.left; }
  void PlaceThumb(int start);
  void UpdateValue();
};
