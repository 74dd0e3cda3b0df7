#include "core/GameScenes.h"

std::vector<std::unique_ptr<ISceneController>> CreateSceneControllers() {
  std::vector<std::unique_ptr<ISceneController>> scenes;
  for (int id : {SCENE_WORLDMAP, SCENE_BATTLE, SCENE_MANOR, SCENE_LOGIN, SCENE_LOADING, SCENE_CITY, SCENE_ARCHERY}) {
    scenes.push_back(std::make_unique<CEmptySceneController>(id));
  }
  return scenes;
}

const std::vector<int>& SceneRegistrationOrder() {
  static const std::vector<int> order = {SCENE_ARCHERY, SCENE_CITY,    SCENE_BATTLE, SCENE_MANOR,
                                         SCENE_WORLDMAP, SCENE_LOADING, SCENE_LOGIN};
  return order;
}
