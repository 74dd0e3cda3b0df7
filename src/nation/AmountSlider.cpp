/*
 * Keeps a slider and a number edit in step and reads the chosen amount from one of them. Bind
 * stores the two pointers without owning them and must come before SetRange, which skips a control
 * that is null.
 */
#include "nation/AmountSlider.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/CtrlEdit.h"
#include "ui/CtrlSlider.h"

void CAmountSlider::Bind(CCtrlSlider* slider, CCtrlEdit* edit, bool editSetsAmount) {
  m_pSlider = slider;
  m_pEdit = edit;
  m_bEditSetsAmount = editSetsAmount;
}

void CAmountSlider::SetRange(int most) {
  m_nMost = std::max(most, 0);
  if (m_pSlider) {
    // At 0 the slider keeps its earlier range, but m_nMost is 0, so Amount clamps the edit's
    // number to 0.
    if (most > 0) {
      m_pSlider->m_nMin = 0;
      m_pSlider->m_nMax = most;
    }
    m_pSlider->SetValue(0);
  }
  if (m_pEdit) m_pEdit->SetWindowText("0");
  if (m_pEdit && m_bEditSetsAmount) {
    m_pEdit->BindSlider(m_pSlider);
    m_pEdit->SetMinValue(0);
    m_pEdit->SetMaxValue(m_nMost);
  }
}

void CAmountSlider::OnSliderMoved() {
  if (!m_pSlider || !m_pEdit) return;
  m_pEdit->SetWindowText(std::to_string(m_pSlider->GetValue()).c_str());
}

int CAmountSlider::Amount() const {
  if (!m_bEditSetsAmount) return m_pSlider ? m_pSlider->GetValue() : 0;
  if (!m_pEdit) return 0;
  // Text without a leading number gives 0; with m_nMost 50, "70" gives 50 and "-3" gives 0.
  const long value = std::strtol(m_pEdit->GetText().c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, 0, m_nMost));
}
