#pragma once
// The slide of a HUD panel between its stowed place and its shown place, one
// slide at a time, never on the large screen (where the panels stay put). The
// panel starts the slides with its two places, hands every action callback
// here first, and moves itself to each step's point (a panel may carry
// others along).
#include "core/Action.h"
#include "core/MyPos.h"

class CHudSlide {
 public:
  explicit CHudSlide(IActionListenner* panel) : m_pPanel(panel) {}
  ~CHudSlide() { Stop(); }
  CHudSlide(const CHudSlide&) = delete;
  CHudSlide& operator=(const CHudSlide&) = delete;

  bool IsStowed() const { return m_bStowed; }
  bool IsSliding() const { return m_pOut || m_pIn; }

  // From rest in the stowed place to the shown one; true when it started.
  bool SlideOut(const CMyPos& stowed, const CMyPos& shown, int durationMs);
  // From rest in the shown place back to the stowed one.
  bool SlideIn(const CMyPos& shown, const CMyPos& stowed, int durationMs);
  // At rest in the stowed place, any slide stopped.
  void Reset();

  // True when the action is one of this slide's.
  bool Owns(const IActionCtrl* action) const { return action && (action == m_pOut || action == m_pIn); }
  // A finished slide leaves the panel at rest in its new place.
  void Step(IActionCtrl* action, bool finished);

 private:
  void Stop();

  IActionListenner* m_pPanel;
  bool m_bStowed = true;
  IActionCtrl* m_pOut = nullptr;  // owned through IActionManager
  IActionCtrl* m_pIn = nullptr;
};
