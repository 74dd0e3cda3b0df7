/*
 * Tells which dialogs are on screen, which of them belong to the active scene, where their
 * controls lie, and where a box could move to cover none of a given set. The dialogs are the
 * visible CMyDialog children of the root window, read afresh on each call and kept in child order.
 * Visit turns the control tree into clipped screen rectangles, and the box functions collect
 * these; NearestClearPlace works on plain rectangles alone.
 */
#include "core/FrontWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/SceneBaseInfo.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "ui/MyDialog.h"
#include "ui/WndApp.h"

namespace {

bool SceneOwns(int sceneId, int templateId) {
  SCENE_BASEINFO info;
  // If no dialogs are filled in for the scene, it owns none and every dialog counts as the
  // player's.
  getSysResManager()->getSceneInfo(sceneId, info);
  return std::find(info.vecDialogs.begin(), info.vecDialogs.end(), templateId) != info.vecDialogs.end();
}

void Visit(CWndObject* wnd, const K5_POS& parentOrigin, const K5_RECT& clip,
           const std::function<void(CWndObject*, const K5_RECT&)>& visit) {
  // Hiding a window hides its whole subtree, so the children are not walked either.
  if (!wnd->IsVisible()) return;
  K5_RECT r = wnd->GetClientRect();
  const CWndObject* parent = wnd->GetParent();
  // A child's rectangle is relative to its parent and shifts with the parent's view position. With
  // the parent at screen top 50 and its view position at y 30, a child with top 40 lands at 50 +
  // 40 - 30 = 60. The root's view position is left out.
  if (parent && !CWndObject::IsRoot(parent)) {
    r = {r.left - parent->GetViewPos().x, r.top - parent->GetViewPos().y, r.right - parent->GetViewPos().x,
         r.bottom - parent->GetViewPos().y};
  }
  const K5_RECT screen = {parentOrigin.x + r.left, parentOrigin.y + r.top, parentOrigin.x + r.right,
                          parentOrigin.y + r.bottom};
  const K5_RECT shown = {std::max(screen.left, clip.left), std::max(screen.top, clip.top),
                         std::min(screen.right, clip.right), std::min(screen.bottom, clip.bottom)};
  // Children are clipped to this same area, so once it is empty nothing below can show. Rectangles
  // that merely touch count as empty.
  if (shown.left >= shown.right || shown.top >= shown.bottom) return;
  const int type = wnd->GetType();
  // Containers are not reported themselves, but their children are still walked.
  if (type != enWNDTYPE_WINDOW && type != enWNDTYPE_DIALOG && type != enWNDTYPE_LIST &&
      type != enWNDTYPE_COMBOLIST) {
    visit(wnd, shown);
  }
  // A visit may not change the window tree; a copy is walked all the same.
  const std::vector<CWndObject*> children = wnd->GetChildren();
  // Children are placed from the unclipped corner but clipped to the shown part; using the clipped
  // corner would shift the children of a partly hidden window.
  for (CWndObject* child : children) Visit(child, {screen.left, screen.top}, shown, visit);
}

}  // namespace

std::vector<CMyDialog*> PlayerWindows() {
  std::vector<CMyDialog*> shown;
  ISceneController* scene = CSystemDirector::getActiveScene();
  if (!scene) return shown;
  const int sceneId = scene->getSceneID();
  for (CWndObject* window : CWndApp::GetApp()->GetRootWnd().GetChildren()) {
    auto* dlg = window->IsVisible() ? dynamic_cast<CMyDialog*>(window) : nullptr;
    if (dlg && !SceneOwns(sceneId, dlg->GetTemplateID())) shown.push_back(dlg);
  }
  return shown;
}

CMyDialog* PlayerWindowInFront() {
  const std::vector<CMyDialog*> shown = PlayerWindows();
  // The last child of the root is taken as the one in front.
  return shown.empty() ? nullptr : shown.back();
}

bool IsSceneOwnWindow(CWndObject* window) {
  ISceneController* scene = CSystemDirector::getActiveScene();
  // A null window, or one that is no CMyDialog, gives null here and so false below.
  auto* dlg = dynamic_cast<CMyDialog*>(window);
  return scene && dlg && SceneOwns(scene->getSceneID(), dlg->GetTemplateID());
}

void ForEachControl(CWndObject* window, const std::function<void(CWndObject*, const K5_RECT&)>& visit) {
  if (!window) return;
  const K5_RECT screen = {0, 0, CWndObject::GetScreenWidth(), CWndObject::GetScreenHeight()};
  Visit(window, {0, 0}, screen, visit);
}

std::vector<K5_RECT> ControlBoxes(CWndObject* window) {
  std::vector<K5_RECT> boxes;
  ForEachControl(window, [&boxes](CWndObject*, const K5_RECT& box) { boxes.push_back(box); });
  return boxes;
}

bool TakesTaps(CWndObject* control) {
  if (!control) return false;
  const int type = control->GetType();
  if (type != enWNDTYPE_STATIC && type != enWNDTYPE_IMAGE && type != enWNDTYPE_PROGRESS) return true;
  // Labels, pictures and progress bars count only if a click handler is set; every other type
  // counts regardless.
  return !control->m_OnClick.empty();
}

std::vector<CMyDialog*> ShownWindows() {
  std::vector<CMyDialog*> shown;
  for (CWndObject* window : CWndApp::GetApp()->GetRootWnd().GetChildren()) {
    auto* dlg = window->IsVisible() ? dynamic_cast<CMyDialog*>(window) : nullptr;
    if (dlg) shown.push_back(dlg);
  }
  return shown;
}

std::vector<K5_RECT> ShownWindowBoxes() {
  std::vector<K5_RECT> boxes;
  // These are the whole client rectangles, not clipped to the screen as the control boxes are.
  for (CMyDialog* window : ShownWindows()) boxes.push_back(window->GetClientRect());
  return boxes;
}

std::vector<K5_RECT> ShownControlBoxes() {
  std::vector<K5_RECT> controls;
  for (CMyDialog* window : ShownWindows()) {
    const std::vector<K5_RECT> boxes = ControlBoxes(window);
    controls.insert(controls.end(), boxes.begin(), boxes.end());
  }
  return controls;
}

std::vector<K5_RECT> SceneOwnWindowCover() {
  std::vector<K5_RECT> cover;
  for (CMyDialog* window : ShownWindows()) {
    if (!IsSceneOwnWindow(window)) continue;
    // A window with a background covers its whole area; without one, only its controls cover
    // anything.
    if (window->GetBgAni()) cover.push_back(window->GetClientRect());
    const std::vector<K5_RECT> boxes = ControlBoxes(window);
    cover.insert(cover.end(), boxes.begin(), boxes.end());
  }
  return cover;
}

std::vector<K5_RECT> SceneFocusBoxes() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene ? scene->FocusBoxes() : std::vector<K5_RECT>{};
}

bool NearestClearPlace(const K5_RECT& box, const std::vector<K5_RECT>& taken, const K5_RECT& bounds,
                       K5_POS& offset) {
  // The nearest clear place leaves each coordinate where it is or sets the
  // box against an edge of a taken box or of the bounds: those are the only
  // offsets worth trying on each axis, and only those that keep the box
  // inside the bounds. Of places equally near, the first in the order the
  // edges are listed (each axis's own offset first) is taken.
  struct Step {
    int d;
    int order;  // where it was first listed
  };
  const auto steps = [](const std::vector<int>& listed, int least, int most) {
    std::vector<Step> kept;
    for (size_t i = 0; i < listed.size(); ++i) {
      const int d = listed[i];
      // A box wider or taller than the bounds has least above most, so no step is kept, the search
      // returns false and offset stays as the caller set it.
      if (d < least || d > most) continue;
      if (std::none_of(kept.begin(), kept.end(), [d](const Step& s) { return s.d == d; }))
        kept.push_back({d, static_cast<int>(i)});
    }
    // Shortest first, so that the search stops where places get farther
    // than the nearest clear one found.
    std::sort(kept.begin(), kept.end(), [](const Step& a, const Step& b) { return std::abs(a.d) < std::abs(b.d); });
    return kept;
  };
  std::vector<int> xs = {0, bounds.left - box.left, bounds.right - box.right};
  std::vector<int> ys = {0, bounds.top - box.top, bounds.bottom - box.bottom};
  for (const K5_RECT& t : taken) {
    xs.push_back(t.right - box.left);
    xs.push_back(t.left - box.right);
    ys.push_back(t.bottom - box.top);
    ys.push_back(t.top - box.bottom);
  }
  // Example: a 10 by 10 box at 0,0 in bounds of 100 by 100, with 0,0 to 30,20 taken. The steps are
  // 0, 30, 90 across and 0, 20, 90 down. 0,0 overlaps, 0,20 is clear at distance 400, and 30
  // across is already 900, so the offset is 0,20.
  const std::vector<Step> across = steps(xs, bounds.left - box.left, bounds.right - box.right);
  const std::vector<Step> down = steps(ys, bounds.top - box.top, bounds.bottom - box.bottom);
  bool found = false;
  int64_t best = 0;
  std::pair<int, int> bestOrder;
  for (const Step& x : across) {
    // Squared in 64 bits: a step of 50000 gives 2500000000, too much for a 32-bit int.
    const int64_t dx2 = static_cast<int64_t>(x.d) * x.d;
    if (found && dx2 > best) break;
    for (const Step& y : down) {
      const int64_t distance = dx2 + static_cast<int64_t>(y.d) * y.d;
      // Only a greater distance stops the loop; an equal one must still be compared by order.
      if (found && distance > best) break;
      const std::pair<int, int> order = {x.order, y.order};
      // std::sort may leave steps of equal length in either order, so a tie is settled by listing
      // position, across first and then down.
      if (found && distance == best && order > bestOrder) continue;
      const K5_RECT moved = {box.left + x.d, box.top + y.d, box.right + x.d, box.bottom + y.d};
      const bool clear = std::none_of(taken.begin(), taken.end(), [&moved](const K5_RECT& t) {
        // Strict comparisons let boxes share an edge: a left side at 30 is clear of a right side
        // at 30. Without this, the edge positions tried here would all be refused.
        return moved.left < t.right && t.left < moved.right && moved.top < t.bottom && t.top < moved.bottom;
      });
      if (!clear) continue;
      found = true;
      best = distance;
      bestOrder = order;
      offset = K5_POS{x.d, y.d};
    }
  }
  return found;
}
