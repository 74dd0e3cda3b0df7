/*
 * Holds the scenes in one owning list and marks the active one by its index, so a switch moves no
 * ownership. Scenes are only appended until endScenes empties the list, which keeps that index
 * valid.
 */
#include "core/SystemDirector.h"

#include <cstddef>

#include "core/SceneController.h"

int CSystemDirector::g_SystemDirector_CurIndex = -1;

std::vector<std::unique_ptr<ISceneController>>& CSystemDirector::Scenes() {
  static auto* scenes = new std::vector<std::unique_ptr<ISceneController>>;
  return *scenes;
}

bool CSystemDirector::addScene(std::unique_ptr<ISceneController> scene) {
  if (!scene) return false;
  auto& scenes = Scenes();
  if (static_cast<int>(scenes.size()) >= kMaxScenes) return false;
  const int id = scene->getSceneID();
  for (const auto& s : scenes) {
    // The same object twice would be owned twice: it stays with the first.
    if (s == scene) {
      // Gives up this second owner without deleting; otherwise the parameter's destructor would
      // destroy the scene still in the list.
      scene.release();
      return false;
    }
    if (s->getSceneID() == id) return false;
  }
  scenes.push_back(std::move(scene));
  return true;
}

bool CSystemDirector::setActiveScene(int sceneId) {
  if (ISceneController* active = getActiveScene()) {
    if (active->getSceneID() == sceneId) return false;
    active->LeaveActive();
  }
  auto& scenes = Scenes();
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i]->getSceneID() == sceneId) {
      // Set before setActive, so a scene that asks for the active scene while starting gets
      // itself.
      g_SystemDirector_CurIndex = static_cast<int>(i);
      scenes[i]->setActive();
      return true;
    }
  }
  return false;
}

ISceneController* CSystemDirector::getActiveScene() {
  const int i = g_SystemDirector_CurIndex;
  auto& scenes = Scenes();
  if (i < 0 || i >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[i].get();
}

void CSystemDirector::endScenes() {
  // Cleared first, so getActiveScene returns null to any destructor run below.
  g_SystemDirector_CurIndex = -1;
  auto& scenes = Scenes();
  while (!scenes.empty()) {
    // Taken out of the list before it is destroyed, so its destructor never finds itself there.
    std::unique_ptr<ISceneController> last = std::move(scenes.back());
    scenes.pop_back();
    last.reset();
  }
}

IGameMapObj* Get_GameMap() {
  ISceneController* scene = CSystemDirector::getActiveScene();
  return scene ? scene->GetGameMapObj() : nullptr;
}
