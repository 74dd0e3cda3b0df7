#include "core/FrontWindow.h"

#include <algorithm>

#include "core/SceneBaseInfo.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "ui/MyDialog.h"
#include "ui/WndApp.h"

namespace {

bool SceneOwns(int sceneId, int templateId) {
  SCENE_BASEINFO info;
  getSysResManager()->getSceneInfo(sceneId, info);
  return std::find(info.vecDialogs.begin(), info.vecDialogs.end(), templateId) != info.vecDialogs.end();
}

void Visit(CWndObject* wnd, const K5_POS& parentOrigin, const K5_RECT& clip,
           const std::function<void(CWndObject*, const K5_RECT&)>& visit) {
  if (!wnd->IsVisible()) return;
  K5_RECT r = wnd->GetClientRect();
  const CWndObject* parent = wnd->GetParent();
  if (parent && !CWndObject::IsRoot(parent)) {
    r = {r.left - parent->GetViewPos().x, r.top - parent->GetViewPos().y, r.right - parent->GetViewPos().x,
         r.bottom - parent->GetViewPos().y};
  }
  const K5_RECT screen = {parentOrigin.x + r.left, parentOrigin.y + r.top, parentOrigin.x + r.right,
                          parentOrigin.y + r.bottom};
  const K5_RECT shown = {std::max(screen.left, clip.left), std::max(screen.top, clip.top),
                         std::min(screen.right, clip.right), std::min(screen.bottom, clip.bottom)};
  if (shown.left >= shown.right || shown.top >= shown.bottom) return;
  const int type = wnd->GetType();
  if (type != enWNDTYPE_WINDOW && type != enWNDTYPE_DIALOG && type != enWNDTYPE_LIST &&
      type != enWNDTYPE_COMBOLIST) {
    visit(wnd, shown);
  }
  // A visit may not change the window tree; a copy is walked all the same.
  const std::vector<CWndObject*> children = wnd->GetChildren();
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
  return shown.empty() ? nullptr : shown.back();
}

bool IsSceneOwnWindow(CWndObject* window) {
  ISceneController* scene = CSystemDirector::getActiveScene();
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
