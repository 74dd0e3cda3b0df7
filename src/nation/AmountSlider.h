#pragma once
// A slider and a number edit that choose one amount together: the edit is
// bound to the slider (the number pad moves both), its bounds are the
// slider's range, and a moved slider writes its value into the edit. Bound
// with editSetsAmount false, the edit only follows the slider and the
// amount is the slider's value.
class CCtrlEdit;
class CCtrlSlider;

class CAmountSlider {
 public:
  void Bind(CCtrlSlider* slider, CCtrlEdit* edit, bool editSetsAmount = true);
  // A positive most sets the slider's range to 0..most (otherwise the
  // range stays as it was); the amount goes back to 0 and the edit is
  // bounded to 0..most.
  void SetRange(int most);
  // The slider moved: the edit shows its value.
  void OnSliderMoved();
  // The edit's number, within 0..most (0 when it holds none); the slider's
  // value when the edit only follows it.
  int Amount() const;
  int Most() const { return m_nMost; }

 private:
  CCtrlSlider* m_pSlider = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  int m_nMost = 0;
  bool m_bEditSetsAmount = true;
};
