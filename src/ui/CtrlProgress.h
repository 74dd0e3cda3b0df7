#pragma once
// A progress bar: a position in a range shown as a filled part, across when
// wider than high, else from the top down.
#include <string>

#include "ui/WndObject.h"

class CCtrlProgress : public CWndObject {
 public:
  CCtrlProgress() = default;
  ~CCtrlProgress() override = default;

  int GetType() const override { return enWNDTYPE_PROGRESS; }
  void DoCreated() override;
  void DoSized(const K5_RECT& rect) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  // Clamps the position to the range and recomputes the filled part.
  void SetPos(int pos);
  int GetPos() const { return m_nPos; }
  void SetProgressAni(const char* name) { m_pProgressAni = name ? name : ""; }
  void CaluForeRect();

  std::string m_pProgressAni;  // empty: no fill image
  int m_nProgressFrame = 0;
  int m_nPos = 0;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nBorder = 1;  // inset of the fill on every side
  bool m_bVertical = false;
  K5_RECT m_rcFore = {0, 0, -1, -1};
};
