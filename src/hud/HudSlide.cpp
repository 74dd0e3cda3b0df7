/*
 * Slides a panel between a stowed and a shown position. Each direction starts only from the
 * opposite resting state and while no slide runs; Step flips m_bStowed when the slide has
 * finished. On an iPad both directions refuse.
 */
#include "hud/HudSlide.h"

#include "ui/UIServices.h"

bool CHudSlide::SlideOut(const CMyPos& stowed, const CMyPos& shown, int durationMs) {
  if (isIPAD() || !m_bStowed || IsSliding()) return false;
  m_pOut = get_MoveAction_2D(stowed.x, stowed.y, shown.x, shown.y, durationMs, m_pPanel, SPEED_EASE_OUT, false);
  return true;
}

bool CHudSlide::SlideIn(const CMyPos& shown, const CMyPos& stowed, int durationMs) {
  if (isIPAD() || m_bStowed || IsSliding()) return false;
  m_pIn = get_MoveAction_2D(shown.x, shown.y, stowed.x, stowed.y, durationMs, m_pPanel, SPEED_EASE_OUT, false);
  return true;
}

void CHudSlide::Reset() {
  // Only the state is reset; no position is set here.
  m_bStowed = true;
  Stop();
}

void CHudSlide::Step(IActionCtrl* action, bool finished) {
  if (!finished || !Owns(action)) return;
  if (action == m_pOut) {
    m_bStowed = false;
    IActionManager::KillAction(m_pOut);
  } else {
    m_bStowed = true;
    IActionManager::KillAction(m_pIn);
  }
}

void CHudSlide::Stop() {
  IActionManager::KillAction(m_pOut);
  IActionManager::KillAction(m_pIn);
}
