/*
 * Folds and unfolds a panel by moving one number, the cut, between the scaled full cut and 0.
 * SetRect must come first, since it works out the scaled cut and the offset that the other methods
 * use. The move actions report to OnAction, which passes pos.y to ApplyCut as the new cut.
 */
#include "battle/BattlePanelSlide.h"

#include "core/SysResManager.h"
#include "ui/MyDialog.h"
#include "ui/UIServices.h"

void CBattlePanelSlide::SetRect(const K5_RECT& rect) {
  m_rect = rect;
  m_wide = getSysResManager()->getScreenWidth() == 1024;
  // The offset and the cut belong to the layout: the small screen's scaled
  // panel stands as far right and folds away as far as the large one's.
  m_offset = LayoutX(kWideOffset);
  m_scaledCut = LayoutY(m_fullCut);
}

void CBattlePanelSlide::ApplyCut(int cut) {
  m_cut = cut;
  m_panel->SetViewPos(K5_POS{0, cut});
  // With a top of 100, a bottom of 400 and a cut of 250, the panel is 50 pixels high and shows its
  // content from row 250 on.
  m_panel->SetClientRect(
      K5_RECT{m_rect.left + m_offset, m_rect.top, m_rect.right + m_offset, m_rect.bottom - cut});
}

void CBattlePanelSlide::KillBoth() {
  IActionManager::KillAction(m_up);
  IActionManager::KillAction(m_down);
}

void CBattlePanelSlide::Reset() {
  ApplyCut(m_scaledCut);
  KillBoth();
  m_expanded = false;
}

void CBattlePanelSlide::DrawUp() {
  if (m_expanded || IsSliding()) return;
  m_up = get_MoveAction_2D(0, m_scaledCut, 0, 0, kSlideMs, m_panel, SPEED_EASE_IN, false);
}

void CBattlePanelSlide::DrawDown() {
  if (!m_expanded || IsSliding()) return;
  m_down = get_MoveAction_2D(0, 0, 0, m_scaledCut, kSlideMs, m_panel, SPEED_EASE_IN, false);
}

void CBattlePanelSlide::Toggle(CWndObject* toggle) {
  m_panel->BindToBack();
  if (m_expanded) {
    DrawDown();
  } else {
    DrawUp();
  }
  if (toggle) toggle->ExchangeAni();
}

bool CBattlePanelSlide::OnAction(IActionCtrl* action, const OBJ_ACTIONPOS_INFO& pos, bool finished) {
  if (!action || (action != m_up && action != m_down)) return false;
  m_lastPos = K5_POS{pos.x, pos.y};
  ApplyCut(pos.y);
  if (finished) {
    // The new state is read from the action's handle, so this comes before the kill.
    m_expanded = action == m_up;
    if (action == m_up) {
      IActionManager::KillAction(m_up);
    } else {
      IActionManager::KillAction(m_down);
    }
  }
  return true;
}
