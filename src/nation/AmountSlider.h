#pragma once
// A slider and a number edit that choose one amount together: the edit is
// bound to the slider (the number pad moves both), its bounds are the
// slider's range, and a moved slider writes its value into the edit.
class CCtrlEdit;
class CCtrlSlider;

class CAmountSlider {
 public:
  void Bind(CCtrlSlider* slider, CCtrlEdit* edit);
  // A positive most sets the slider's range to 0..most (otherwise the
  // range stays as it was); the amount goes back to 0 and the edit is
  // bounded to 0..most.
  void SetRange(int most);
  // The slider moved: the edit shows its value.
  void OnSliderMoved();
  // The edit's number, within 0..most (0 when it holds none).
  int Amount() const;
  int Most() const { return m_nMost; }

 private:
  CCtrlSlider* m_pSlider = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  int m_nMost = 0;
};
