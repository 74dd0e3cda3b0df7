/*
 * Builds one controller per scene id and passes them on as unique_ptrs, so the caller owns them.
 * The making order and the registration order are separate lists of the same seven ids, and a new
 * scene needs an entry in both.
 */
#include "core/GameScenes.h"

#include "battle/BattleSceneController.h"
#include "city/ManorSceneController.h"
#include "core/scenes/CitySceneController.h"
#include "core/scenes/LoadingSceneController.h"
#include "core/scenes/LoginSceneController.h"
#include "core/scenes/MainSceneController.h"
#include "minigames/ShootingSceneController.h"

namespace {

std::unique_ptr<ISceneController> MakeScene(int id) {
  switch (id) {
    case SCENE_WORLDMAP:
      return std::make_unique<CMainSceneController>();
    case SCENE_LOGIN:
      return std::make_unique<CLoginSceneController>();
    case SCENE_LOADING:
      return std::make_unique<CLoadingSceneController>();
    case SCENE_CITY:
      return std::make_unique<CCitySceneController>();
    case SCENE_MANOR:
      return std::make_unique<CManorSceneController>();
    case SCENE_BATTLE:
      return std::make_unique<CBattleSceneController>();
    case SCENE_ARCHERY:
      return std::make_unique<CShootingSceneController>();
    default:
      // An id without a case still yields a controller, never null, and it reports that id from
      // getSceneID().
      return std::make_unique<CEmptySceneController>(id);
  }
}

}  // namespace

std::vector<std::unique_ptr<ISceneController>> CreateSceneControllers() {
  std::vector<std::unique_ptr<ISceneController>> scenes;
  // Positions in the vector follow this list: index 0 is the world map, while the registration
  // list starts with archery.
  for (int id : {SCENE_WORLDMAP, SCENE_BATTLE, SCENE_MANOR, SCENE_LOGIN, SCENE_LOADING, SCENE_CITY, SCENE_ARCHERY}) {
    scenes.push_back(MakeScene(id));
  }
  return scenes;
}

const std::vector<int>& SceneRegistrationOrder() {
  static const std::vector<int> order = {SCENE_ARCHERY, SCENE_CITY,    SCENE_BATTLE, SCENE_MANOR,
                                         SCENE_WORLDMAP, SCENE_LOADING, SCENE_LOGIN};
  return order;
}
