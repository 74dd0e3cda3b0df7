/*
 * Ties a thumb's place on a track to a value in a range, in both directions. SetValue goes from
 * value to thumb; a drag or click moves the thumb first, then UpdateValue derives the value
 * through CaluValue and notifies if it changed. m_rcSlider and m_nValue hold the two sides, and
 * PlaceThumb alone leaves the value as it was.
 */
#include "ui/CtrlSlider.h"

#include <algorithm>
#include <cmath>

int CCtrlSlider::TrackLength() const { return (m_bVertical ? GetHeight() : GetWidth()) - m_nSliderSize; }

void CCtrlSlider::PlaceThumb(int start) {
  if (m_bVertical) {
    m_rcSlider.top = start;
    m_rcSlider.bottom = start + m_nSliderSize;
  } else {
    m_rcSlider.left = start;
    m_rcSlider.right = start + m_nSliderSize;
  }
}

void CCtrlSlider::DoCreated() {
  m_nBgMode = enBGMODE_STRETCH;
  m_nBgBorder = 0;
  m_bVertical = !(GetWidth() > GetHeight());
  // The sides across the track are set here because PlaceThumb writes only the two along it.
  m_rcSlider = m_bVertical ? K5_RECT{0, 0, GetWidth(), 0} : K5_RECT{0, 0, 0, GetHeight()};
  SetSliderSize(m_nSliderSize);
}

void CCtrlSlider::DoSized(const K5_RECT&) {
  if (m_bVertical) {
    m_rcSlider.left = 0;
    m_rcSlider.right = GetWidth();
  } else {
    m_rcSlider.top = 0;
    m_rcSlider.bottom = GetHeight();
  }
}

void CCtrlSlider::SetSliderSize(int size) {
  if (size < 0) return;
  m_nSliderSize = size;
  PlaceThumb(ThumbStart());
}

void CCtrlSlider::SetValue(int value) {
  m_nValue = value < m_nMin ? m_nMin : value > m_nMax ? m_nMax : value;
  const int length = TrackLength();
  int start;
  if (m_nValue == m_nMax) {
    start = length;
  } else if (m_nValue == m_nMin) {
    start = 0;
  } else {
    // Differences of the range in double: the ends may lie near INT_MIN and
    // INT_MAX.
    const float ratio = static_cast<float>(length) / static_cast<float>(static_cast<double>(m_nMax) - m_nMin);
    start = static_cast<int>(static_cast<float>(static_cast<double>(m_nValue) - m_nMin) * ratio);
  }
  PlaceThumb(start);
}

int CCtrlSlider::CaluValue() {
  const int start = ThumbStart();
  const int length = TrackLength();
  // Tested before the length, so a thumb at the start of an empty track yields the minimum.
  if (start == 0) return m_nMin;
  if (start == length) return m_nMax;
  if (length == 0) return m_nMin;
  const float ratio = static_cast<float>(static_cast<double>(m_nMax) - m_nMin) / static_cast<float>(length);
  // Truncates to whole steps: range 0 to 10, length 90 and start 50 give 5. The thumb stays at 50
  // after a drag, though SetValue(5) would put it at 45.
  const double value = m_nMin + std::trunc(static_cast<double>(static_cast<float>(start) * ratio));
  return static_cast<int>(std::max<double>(m_nMin, std::min<double>(m_nMax, value)));
}

void CCtrlSlider::OffSetSlider(int delta) {
  int start = ThumbStart() + delta;
  const int extent = m_bVertical ? GetHeight() : GetWidth();
  if (start + m_nSliderSize >= extent) start = extent - m_nSliderSize;
  // Comes after the far-end limit, so a thumb longer than the control starts at 0 rather than at a
  // negative place.
  if (start < 0) start = 0;
  PlaceThumb(start);
}

void CCtrlSlider::UserDragTo(int value) {
  if (IsDisabled()) return;
  const int old = m_nValue;
  SetValue(value);
  // SetValue itself is silent; comparing after its clamping means a drag beyond an end already
  // reached notifies nobody.
  if (m_nValue != old) m_OnValueChanged(static_cast<unsigned>(GetTemplateID()), m_nValue);
}

void CCtrlSlider::UpdateValue() {
  const int value = CaluValue();
  if (value == m_nValue) return;
  // Stored before the callback, so a handler that reads the value finds the new one.
  m_nValue = value;
  m_OnValueChanged(static_cast<unsigned>(GetTemplateID()), value);
}

void CCtrlSlider::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                    const K5_POS&) {
  if (m_pSliderAni.empty()) return;
  if (m_bSliderStretch) {
    DrawImgStretchEx(m_pSliderAni.c_str(), m_nSliderFrame, screenOrigin, clip, rect, {0, 0}, m_rcSlider);
  } else {
    DrawImgFixEx(m_pSliderAni.c_str(), m_nSliderFrame, screenOrigin, clip, rect, {0, 0}, m_rcSlider);
  }
}

int CCtrlSlider::MouseDragHandler(CWndObject*, int dx, int dy, const void*) {
  if (IsDisabled()) return 0;
  OffSetSlider(m_bVertical ? dy : dx);
  UpdateValue();
  return 0;  // the thumb takes every drag
}

void CCtrlSlider::MouseClickedHandler(CWndObject*, const K5_POS& pt, const void*) {
  if (IsDisabled()) return;
  // With a vertical thumb of 20, a touch at y 50 gives start 30, so the thumb spans 30 to 50.
  const K5_POS local = PointToCtrl(this, pt);
  // The thumb's bottom (down) or left (across) goes to the touch.
  int start = m_bVertical ? local.y - m_nSliderSize : local.x;
  const int length = TrackLength();
  if (start > length) start = length;
  if (start < 0) start = 0;
  PlaceThumb(start);
  UpdateValue();
}
