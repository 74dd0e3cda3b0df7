#pragma once
// The slide of a battlefield information panel: the panel hangs from its
// top edge and is "cut" by a number of pixels (its content scrolled up by
// the cut and its rectangle shortened by it), so that its lower strip stays
// in view while it is collapsed; a 200 ms move action runs the cut between
// the full cut and 0. The panel stands 544 pixels to the right of its
// laid-out place. Both distances are the large screen's: the small one's
// scaled layout scales them too.
#include "core/Action.h"
#include "core/MyPos.h"
#include "engine/K5Types.h"
#include "ui/UITypes.h"

class CMyDialog;
class CWndObject;

class CBattlePanelSlide {
 public:
  static constexpr int kSlideMs = 200;
  static constexpr int kWideOffset = 544;

  CBattlePanelSlide(CMyDialog* panel, int fullCut) : m_panel(panel), m_fullCut(fullCut) {}
  ~CBattlePanelSlide() { KillBoth(); }
  CBattlePanelSlide(const CBattlePanelSlide&) = delete;
  CBattlePanelSlide& operator=(const CBattlePanelSlide&) = delete;

  // The rectangle the cut shortens (before the wide-screen offset); takes
  // the wide-screen check.
  void SetRect(const K5_RECT& rect);
  void ApplyCut(int cut);
  // Collapsed at once, no action left running.
  void Reset();
  void DrawUp();
  void DrawDown();
  // To the back of its siblings, slide the other way, and swap the
  // toggle's image even when no slide could start.
  void Toggle(CWndObject* toggle);
  // True when the action was one of the slide's.
  bool OnAction(IActionCtrl* action, const OBJ_ACTIONPOS_INFO& pos, bool finished);

  bool IsExpanded() const { return m_expanded; }
  bool IsSliding() const { return m_up || m_down; }
  bool IsWide() const { return m_wide; }
  int Offset() const { return m_offset; }
  int Cut() const { return m_cut; }
  const K5_RECT& Rect() const { return m_rect; }

 private:
  void KillBoth();

  CMyDialog* m_panel;
  int m_fullCut;
  int m_scaledCut = 0;  // the full cut on this screen
  K5_RECT m_rect = {0, 0, 0, 0};
  IActionCtrl* m_up = nullptr;
  IActionCtrl* m_down = nullptr;
  K5_POS m_lastPos = {0, 0};
  bool m_expanded = false;
  bool m_wide = false;
  int m_offset = 0;
  int m_cut = 0;
};
