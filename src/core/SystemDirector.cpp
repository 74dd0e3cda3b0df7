#include "core/SystemDirector.h"

#include <cstddef>

#include "core/SceneController.h"

std::vector<ISceneController*> CSystemDirector::g_SystemDirector_SceneObjs;
int CSystemDirector::g_SystemDirector_CurIndex = -1;

bool CSystemDirector::addScene(ISceneController* scene) {
  if (!scene) return false;
  auto& scenes = g_SystemDirector_SceneObjs;
  if (static_cast<int>(scenes.size()) >= kMaxScenes) return false;
  const int id = scene->getSceneID();
  for (ISceneController* s : scenes) {
    if (s == scene || s->getSceneID() == id) return false;
  }
  scenes.push_back(scene);
  return true;
}

bool CSystemDirector::setActiveScene(int sceneId) {
  if (ISceneController* active = getActiveScene()) {
    if (active->getSceneID() == sceneId) return false;
    active->LeaveActive();
  }
  auto& scenes = g_SystemDirector_SceneObjs;
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i]->getSceneID() == sceneId) {
      g_SystemDirector_CurIndex = static_cast<int>(i);
      scenes[i]->setActive();
      return true;
    }
  }
  return false;
}

ISceneController* CSystemDirector::getActiveScene() {
  const int i = g_SystemDirector_CurIndex;
  if (i < 0 || i >= static_cast<int>(g_SystemDirector_SceneObjs.size())) return nullptr;
  return g_SystemDirector_SceneObjs[i];
}

IGameMapObj* Get_GameMap() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene ? scene->GetGameMapObj() : nullptr;
}
